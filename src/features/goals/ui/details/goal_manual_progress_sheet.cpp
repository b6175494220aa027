/*
 * Builds the form in which a user records progress on a goal, either as a raw number or as a
 * percentage, with an optional note. The static show checks that the goal supports the requested
 * mode, opens the form in a bottom sheet and hands the caller a draft or an empty optional. The
 * mode is fixed at construction and decides which input widgets exist, so later code has to branch
 * on it before touching them. Submitting reads the current input into a draft and closes the
 * surface with it; the close row closes with an empty value instead.
 */
#include "features/goals/ui/details/goal_manual_progress_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/presentation/goal_progress_presentation.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString percentBadge(int percent)
{
    return StringX::toPersianDigits(QString::number(percent)) + u"٪"_s;
}

// Must run while the goal is still intact, so show calls it before moving the goal into its
// builder. The constructor does not repeat the check.
bool supports(const Goal &goal, GoalProgressEntryMode mode)
{
    const GoalProgressPresentation presentation(goal);
    return mode == GoalProgressEntryMode::numeric ? presentation.supportsNumericProgressEntry()
                                                  : presentation.supportsManualProgressEntry();
}

} // namespace

// The argument is moved into _goal first, so the body must read _goal and not the parameter.
// Numeric mode creates _value and, for a goal with a unit, _unit; the other mode creates _slider
// and _badge. The note and the submit button exist in both.
GoalManualProgressSheet::GoalManualProgressSheet(Goal goal, GoalProgressEntryMode mode, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _mode(mode)
{
    setObjectName(u"goal-manual-progress-sheet"_s);
    const bool numeric = _mode == GoalProgressEntryMode::numeric;
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(goal_details::closeRow([this] { goal_details::closeSurface(this, std::any()); }, this));
    column->addWidget(goal_details::text(_goal.title(), TypeRole::titleSmall, this));
    column->addWidget(goal_details::text(
        numeric
            ? u"فقط مقدار فعلی را وارد کن؛ درصد پیشرفت را تارنل از مقدار شروع تا مقصد محاسبه می‌کند."_s
            : u"این هدف معیار خودکار ندارد. درصد را بر اساس وضعیت واقعی هدف ثبت کن."_s,
        TypeRole::bodySmall, this, true));

    if (numeric) {
        _value = new AppTextField(goalValueText(_goal.currentValue()), this);
        _value->setObjectName(u"progress-value"_s);
        _value->setLabel(u"مقدار فعلی"_s);
        _value->setShowClearButton(false);
        QLineEdit *edit = _value->lineEdit();
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setLayoutDirection(Qt::LeftToRight);
        // A unit made only of spaces trims to empty and gets no label, no text margin and no event
        // filter.
        const QString unit = _goal.unit().trimmed();
        if (!unit.isEmpty()) {
            auto *suffix = new QLabel(unit, edit);
            suffix->setTextFormat(Qt::PlainText);
            suffix->setObjectName(u"progress-value-unit"_s);
            // The hint is taken before the label gets its own 8 pixel margin below, so the 8 is
            // added by hand: a 30 pixel hint reserves 38 pixels, and typed text stops short of the
            // unit. Measuring after that margin is set would count it twice.
            edit->setTextMargins(0, 0, suffix->sizeHint().width() + 8, 0);
            suffix->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
            suffix->setContentsMargins(0, 0, 8, 0);
            suffix->setGeometry(edit->rect());
            // The label lies over the field outside any layout, so eventFilter has to stretch it
            // again whenever the field is resized.
            edit->installEventFilter(this);
            _unit = suffix;
        }
        // Typing and pasting keep only the characters a value is made of; a validator would
        // refuse the input instead of dropping the rest.
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString &typed) {
            const QString kept = goal_progress_input::filterValueText(typed);
            if (kept != typed) {
                // The cursor is read before setText, which moves it to the end. If "12a3" is typed
                // with the cursor at 3 and the "a" is dropped, the sizes differ by 1 and the
                // cursor lands at 2, still between 2 and 3. setText does not emit textEdited, so
                // this handler is not entered again.
                const int cursor = edit->cursorPosition() - int(typed.size() - kept.size());
                edit->setText(kept);
                edit->setCursorPosition(std::clamp(cursor, 0, int(kept.size())));
            }
            // Runs on every edit, filtered or not, so an old error message does not stay beside
            // changed text.
            _value->setErrorText(std::nullopt);
        });
        _value->setValidator([](const QString &text) { return goal_progress_input::valueError(text); });
        column->addWidget(_value);
        column->addWidget(
            goal_details::text(goal_progress_input::valueFiguresLine(_goal), TypeRole::bodySmall, this, true));
        // Focus waits for the event loop, when construction has finished. With the field as
        // context, the call is dropped if the field is destroyed first.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    } else {
        _manualPercent = goal_progress_input::latestManualPercent(_goal);
        auto *head = new QHBoxLayout;
        head->addWidget(goal_details::text(u"میزان پیشرفت"_s, TypeRole::titleSmall, this), 1);
        auto *badgeLine = new QHBoxLayout;
        badgeLine->setContentsMargins(10, 4, 10, 4);
        _badge = goal_details::text(percentBadge(_manualPercent), TypeRole::labelLarge, nullptr, false, false);
        _badge->setObjectName(u"progress-percent-badge"_s);
        _badge->setColor(scheme.onPrimaryContainer);
        badgeLine->addWidget(_badge);
        head->addWidget(goal_details::box(badgeLine, scheme.primaryContainer.value_or(scheme.secondaryContainer),
                                          QColor(), 12, this));
        column->addLayout(head);
        _slider = new QSlider(Qt::Horizontal, this);
        _slider->setObjectName(u"progress-percent-slider"_s);
        _slider->setRange(0, 100);
        _slider->setSingleStep(1);
        _slider->setPageStep(1);
        // Set before valueChanged is connected, so the handler does not run for the starting
        // value; the badge and tooltip are given it directly.
        _slider->setValue(_manualPercent);
        _slider->setAccessibleName(u"میزان پیشرفت"_s);
        _slider->setToolTip(percentBadge(_manualPercent));
        // The style sheet's pages are the handle's left and right; right to left, the filled
        // part is the right one.
        const QString track = goal_details::withAlpha(scheme.primary, 0.18).name(QColor::HexArgb);
        const QString fill = scheme.primary.name();
        const bool rtl = _slider->isRightToLeft();
        _slider->setStyleSheet(
            u"QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: %1; }"
            u"QSlider::sub-page:horizontal { border-radius: 3px; background: %2; }"
            u"QSlider::add-page:horizontal { border-radius: 3px; background: %3; }"
            u"QSlider::handle:horizontal { width: 20px; height: 20px; margin: -7px 0; border-radius: 10px; background: %4; }"_s
                .arg(track, rtl ? track : fill, rtl ? fill : track, fill));
        connect(_slider, &QSlider::valueChanged, this, [this](int value) {
            // submit reads this field and not the slider, so it has to follow each change.
            _manualPercent = value;
            _badge->setText(percentBadge(value));
            _slider->setToolTip(percentBadge(value));
        });
        column->addWidget(_slider);
        auto *ends = new QHBoxLayout;
        ends->addWidget(goal_details::text(u"۰٪"_s, TypeRole::bodySmall, this, true, false));
        ends->addStretch(1);
        ends->addWidget(goal_details::text(u"۱۰۰٪"_s, TypeRole::bodySmall, this, true, false));
        column->addLayout(ends);
    }

    column->addWidget(goal_details::text(u"چه چیزی تغییر کرد؟ (اختیاری)"_s, TypeRole::labelLarge, this));
    _note = new QPlainTextEdit(this);
    _note->setObjectName(u"progress-note"_s);
    _note->setPlaceholderText(numeric ? u"مثلاً ۳ ساعت دیگر مطالعه کردم."_s : u"مثلاً فصل نظری تقریباً تمام شد."_s);
    _note->setAccessibleName(u"چه چیزی تغییر کرد؟ (اختیاری)"_s);
    const int line = _note->fontMetrics().lineSpacing();
    // The note takes between two and five text lines plus 16 pixels: with 20 pixel line spacing,
    // 56 to 116.
    _note->setMinimumHeight(line * 2 + 16);
    _note->setMaximumHeight(line * 5 + 16);
    column->addWidget(_note);

    _submit = new AppButton(
        AppButtonVariant::primary, numeric ? u"ثبت مقدار"_s : u"ثبت پیشرفت"_s, [this] { submit(); }, this);
    _submit->setIconName(numeric ? u"save_rounded"_s : u"insights_rounded"_s);
    column->addWidget(_submit);
}

QCoro::Task<std::optional<GoalProgressDraft>> GoalManualProgressSheet::show(QWidget *context, Goal goal,
                                                                            GoalProgressEntryMode mode)
{
    // An unsupported mode ends here with an empty optional, before any sheet opens.
    if (!supports(goal, mode))
        co_return std::nullopt;
    const QString title = mode == GoalProgressEntryMode::numeric ? u"ثبت مقدار جدید"_s : u"ثبت پیشرفت دستی"_s;
    QCoro::Task<std::optional<GoalProgressDraft>> shown =
        BottomSheetContainer::show<GoalProgressDraft>(context, title, [goal = std::move(goal), mode]() -> QWidget * {
            // The lambda is not mutable, so its captured goal is const and is copied into the
            // sheet.
            return new GoalManualProgressSheet(goal, mode);
        });
    co_return co_await std::move(shown);
}

void GoalManualProgressSheet::submit()
{
    const QString note = _note->toPlainText().trimmed();
    GoalProgressDraft draft;
    draft.note = note;
    if (_mode == GoalProgressEntryMode::numeric) {
        // A failed check returns with the sheet still open and the input kept.
        if (!_value->validate())
            return;
        const std::optional<double> value = goal_progress_input::parseValue(_value->text());
        if (!value)
            return;
        draft.numericValue = value;
    } else {
        // Dividing by 100.0 keeps the fraction: 45 becomes 0.45, where integer division would give
        // 0. Only one of numericValue and resultRatio is filled in here, according to the mode.
        draft.resultRatio = _manualPercent / 100.0;
    }
    _result = draft;
    // The std::any holds a GoalProgressDraft, the same type show passes as its template argument;
    // the two must change together.
    goal_details::closeSurface(this, std::any(draft));
}

bool GoalManualProgressSheet::eventFilter(QObject *watched, QEvent *event)
{
    // _unit is tested first because _value exists only in numeric mode. The event is then passed
    // on to the base class, so the field still handles its own resize.
    if (_unit && watched == _value->lineEdit() && event->type() == QEvent::Resize)
        _unit->setGeometry(_value->lineEdit()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
