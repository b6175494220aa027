/*
 * Provides the weekly review of a goal as three widgets: a form in a bottom sheet, a summary card
 * and a history list. The form starts from the week's existing review if there is one, keeps the
 * chosen adjustment and date in members, and redraws its options through renderChoice() whenever
 * either changes. submit() turns them and the note into a draft, which show() returns to its
 * caller. The card and the history hold no review data of their own: setData() and setReviews()
 * clear their layouts and rebuild them from the arguments, and the card reports a click through
 * its onReview callback. Formatting helpers, chips and severity colours are shared between them.
 */
#include "features/goals/ui/details/goal_weekly_review.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The options appear in the sheet in this order. An adjustment left out of this array cannot be
// picked there.
constexpr GoalReviewAdjustment adjustments[] = {GoalReviewAdjustment::noChange, GoalReviewAdjustment::lighten,
                                                GoalReviewAdjustment::intensify, GoalReviewAdjustment::changeDeadline,
                                                GoalReviewAdjustment::pause};

// Any exception from the formatter becomes an empty string, so a range that cannot be formatted
// leaves a blank label and the rest of the widget is still built.
QString weekRange(const DateTime &start, const DateTime &end)
{
    try {
        return DateFormatter::formatRange(start, end);
    } catch (...) {
        return QString();
    }
}

// Same fallback as weekRange(): if formatting throws, the deadline button shows its prefix with no
// date after it.
QString compactDate(const DateTime &date)
{
    try {
        return DateFormatter::format(date, AppDateFormatStyle::compact);
    } catch (...) {
        return QString();
    }
}

// Persian digits followed by the Persian percent sign: 45 becomes "۴۵٪". The number is not
// clamped, so 120 would read "۱۲۰٪".
QString percentText(int percent)
{
    return StringX::toPersianDigits(QString::number(percent)) + u"٪"_s;
}

// Icon name and accent colour for one severity. The card uses both, while the sheet's insight tile
// takes just the tone.
struct SeverityLook {
    QString icon;
    QColor tone;
};

SeverityLook severityLook(GoalInsightSeverity severity, const AppColorScheme &scheme)
{
    switch (severity) {
    case GoalInsightSeverity::attention:
        return {u"error_outline_rounded"_s, scheme.secondary};
    case GoalInsightSeverity::suggestion:
        return {u"lightbulb_outline_rounded"_s, scheme.tertiary};
    // Severities without a case above get the neutral information look, so a newly added one still
    // renders.
    default:
        return {u"info_outline_rounded"_s, scheme.primary};
    }
}

// "label: value" in a rounded chip.
QWidget *metricChip(const QString &label, const QString &value, const AppColorScheme &scheme, QWidget *parent)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(10, 6, 10, 6);
    line->addWidget(goal_details::text(label + u": "_s + value, TypeRole::labelMedium, nullptr, false, false));
    QWidget *chip = goal_details::box(line, goal_details::withAlpha(scheme.primary, 0.08), QColor(), 10, parent);
    return chip;
}

// A line one pixel high. HexArgb keeps the colour's alpha, which the default name() format would
// drop.
QFrame *divider(const AppColorScheme &scheme, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1;"_s.arg(scheme.outlineVariant.name(QColor::HexArgb)));
    return line;
}

// One adjustment as a radio option: its title and description.
class AdjustmentOption final : public QWidget {
public:
    // `selected` is fixed for the widget's lifetime: icon and background are chosen here once. A
    // new choice is shown by building new options in renderChoice(), not by updating this one.
    AdjustmentOption(GoalReviewAdjustment adjustment, bool selected, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _onTap(std::move(onTap))
    {
        setObjectName(u"goal-review-option"_s);
        setCursor(Qt::PointingHandCursor);
        // Lets the option take focus by Tab as well as by click; without it keyPressEvent() would
        // not be reached from the keyboard.
        setFocusPolicy(Qt::StrongFocus);
        // A QWidget subclass does not paint a style sheet background unless this attribute is set.
        setAttribute(Qt::WA_StyledBackground, true);
        setAccessibleName(goal_review::optionTitle(adjustment));
        const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
        // Selecting by object name confines the rule to this widget, so the labels and icon inside
        // do not inherit the fill or the rounded corners.
        setStyleSheet(u"#goal-review-option { background: %1; border-radius: 12px; }"_s.arg(
            selected ? goal_details::withAlpha(scheme.primary, 0.10).name(QColor::HexArgb) : u"transparent"_s));
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(10, 8, 10, 8);
        line->setSpacing(10);
        auto *icon =
            new AppIconView(selected ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s, 20, this);
        if (selected)
            icon->setColor(scheme.primary);
        line->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(goal_details::text(goal_review::optionTitle(adjustment), TypeRole::bodyMedium, this));
        texts->addWidget(
            goal_details::text(goal_review::optionDescription(adjustment), TypeRole::bodySmall, this, true));
        line->addLayout(texts, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space and both Enter keys act like a click. Returning without calling the base leaves
        // the event accepted, so the key does not travel on to the parent.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && _onTap) {
            _onTap();
            return;
        }
        // The base implementation ignores keys it has no use for, which lets them propagate to the
        // parent widget.
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _onTap;
};

// One tone colours the title, the fill at 8 percent and the border at 24 percent, so the severity
// shows without an icon.
QWidget *insightTile(const GoalInsight &insight, const AppColorScheme &scheme, QWidget *parent)
{
    const SeverityLook look = severityLook(insight.severity, scheme);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    AppText *title = goal_details::text(insight.title, TypeRole::titleSmall, nullptr);
    title->setColor(look.tone);
    column->addWidget(title);
    column->addWidget(goal_details::text(insight.body, TypeRole::bodySmall, nullptr));
    return goal_details::box(column, goal_details::withAlpha(look.tone, 0.08), goal_details::withAlpha(look.tone, 0.24),
                             12, parent);
}

} // namespace

// The sheet.

GoalWeeklyReviewSheet::GoalWeeklyReviewSheet(Goal goal, GoalWeeklyReviewSummary summary, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _summary(std::move(summary))
{
    setObjectName(u"goal-weekly-review-sheet"_s);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // Editing continues from the saved choice and date. Without a review for this week both
    // members keep their initial values. This must come before renderChoice() at the end, which
    // reads them.
    if (_summary.currentReview) {
        _adjustment = _summary.currentReview->fields().adjustment;
        _date = _summary.currentReview->fields().proposedTargetDate;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(goal_details::text(_goal.title(), TypeRole::titleMedium, this));
    column->addWidget(
        goal_details::text(weekRange(_summary.weekStart, _summary.weekEnd), TypeRole::bodySmall, this, true));

    auto *metrics = new WrappingRow(8, this);
    metrics->setPackedAtStart(true);
    metrics->addWidget(metricChip(u"پیشرفت کل"_s, percentText(_summary.progress.percentage()), scheme, metrics));
    // A fall is shown as no growth: a delta of -0.05 is raised to 0 and gives 0, while 0.126
    // becomes 12.6 and rounds to 13.
    metrics->addWidget(metricChip(u"رشد این هفته"_s,
                                  goal_review::growthText(int(std::round(std::max(0.0, _summary.progressDelta) * 100))),
                                  scheme, metrics));
    // The ratio is a fraction here, so it is scaled before rounding: 0.675 becomes 68.
    metrics->addWidget(metricChip(
        u"پایبندی"_s, percentText(int(std::round(_summary.currentWeekAdherenceRatio() * 100))), scheme, metrics));
    metrics->addWidget(metricChip(u"کارهای برنامه"_s,
                                  StringX::toPersianDigits(QString::number(_summary.completedTasks)) + u" از "_s
                                      + StringX::toPersianDigits(QString::number(_summary.plannedTasks)),
                                  scheme, metrics));
    metrics->addWidget(metricChip(u"نوبت‌های عادت"_s,
                                  StringX::toPersianDigits(QString::number(_summary.completedHabitOccurrences))
                                      + u" از "_s
                                      + StringX::toPersianDigits(QString::number(_summary.plannedHabitOccurrences)),
                                  scheme, metrics));
    column->addWidget(metrics);

    // Unlike the card, which stops at four, the sheet lists every insight. With none, the heading
    // is left out too.
    if (!_summary.insights.isEmpty()) {
        column->addWidget(goal_details::text(u"جمع‌بندی الگوریتمی"_s, TypeRole::titleSmall, this));
        for (const GoalInsight &insight : _summary.insights)
            column->addWidget(insightTile(insight, scheme, this));
    }

    column->addWidget(goal_details::text(u"برنامه هفته بعد چه تغییری کند؟"_s, TypeRole::titleSmall, this));
    // Holds just the options and the deadline button, so renderChoice() can rebuild them while the
    // note below keeps its text and cursor.
    _options = new QVBoxLayout;
    _options->setSpacing(4);
    column->addLayout(_options);

    column->addWidget(goal_details::text(u"یادداشت مرور"_s, TypeRole::labelLarge, this));
    _note = new QPlainTextEdit(this);
    _note->setObjectName(u"review-note"_s);
    _note->setPlaceholderText(u"این هفته چه چیزی خوب پیش رفت و چه چیزی باید تغییر کند؟"_s);
    _note->setAccessibleName(u"یادداشت مرور"_s);
    if (_summary.currentReview)
        _note->setPlainText(_summary.currentReview->fields().note);
    // The height follows the font: between three and six lines plus 16 pixels. With a line spacing
    // of 20 that is 76 to 136; longer notes scroll.
    const int line = _note->fontMetrics().lineSpacing();
    _note->setMinimumHeight(line * 3 + 16);
    _note->setMaximumHeight(line * 6 + 16);
    column->addWidget(_note);

    _submit = new AppButton(
        AppButtonVariant::primary, _summary.currentReview ? u"ذخیره تغییرات مرور"_s : u"ثبت مرور هفتگی"_s,
        [this] { submit(); }, this);
    _submit->setIconName(u"save_rounded"_s);
    column->addWidget(_submit);
    // Fills the options for the first time. It needs _options and the values loaded from the
    // current review, both set above.
    renderChoice();
}

// Completes with the submitted draft, or with no value if the container ends without one. The
// factory lambda owns the goal and summary, so they outlive the caller's arguments.
QCoro::Task<std::optional<GoalWeeklyReviewDraft>> GoalWeeklyReviewSheet::show(QWidget *context, Goal goal,
                                                                              GoalWeeklyReviewSummary summary)
{
    QCoro::Task<std::optional<GoalWeeklyReviewDraft>> shown = BottomSheetContainer::show<GoalWeeklyReviewDraft>(
        context, u"مرور هفتگی هدف"_s, [goal = std::move(goal), summary = std::move(summary)]() -> QWidget * {
            return new GoalWeeklyReviewSheet(goal, summary);
        });
    co_return co_await std::move(shown);
}

void GoalWeeklyReviewSheet::setAdjustment(GoalReviewAdjustment adjustment)
{
    // The held date stays whatever the choice.
    _adjustment = adjustment;
    renderChoice();
}

// Stores the date and redraws, since the deadline button's caption contains it. Passing no value
// brings back the "choose" caption.
void GoalWeeklyReviewSheet::setProposedDate(std::optional<DateTime> date)
{
    _date = std::move(date);
    renderChoice();
}

void GoalWeeklyReviewSheet::submit()
{
    // A deadline change without a date is refused with a message, and the sheet stays open with
    // everything entered. The other adjustments need no date.
    if (_adjustment == GoalReviewAdjustment::changeDeadline && !_date) {
        AppFeedbackMessenger::of(this).showSnackBar(
            SnackBarRequest{.text = u"مهلت جدید را انتخاب کن."_s, .duration = std::chrono::seconds(4)});
        return;
    }
    // The held date goes into the draft whatever the adjustment, so a reader of the draft must
    // look at the adjustment first. Trimming turns a note of blanks into an empty one.
    GoalWeeklyReviewDraft draft{_adjustment, _date, _note->toPlainText().trimmed()};
    _result = draft;
    // The std::any must hold exactly a GoalWeeklyReviewDraft, the type show() names when it opens
    // the container; a value wrapped as another type could not be cast back.
    goal_details::closeSurface(this, std::any(draft));
}

QCoro::Task<> GoalWeeklyReviewSheet::pickDeadline()
{
    // The sheet may be closed and destroyed while the calendar is open. The guard is checked after
    // the await, before any member is used.
    QPointer<GoalWeeklyReviewSheet> self(this);
    // The goal, the date already chosen and the current time determine the picker's first, last
    // and initially shown day.
    const goal_review::DeadlineBounds bounds = goal_review::deadlineBounds(_goal, _date, DateTime::now());
    QCoro::Task<std::optional<DateTime>> picked = AppCalendarPicker::show(
        this, bounds.initial, u"مهلت جدید هدف"_s, bounds.first, bounds.last, DateCalendarSystem::persian);
    const std::optional<DateTime> date = co_await std::move(picked);
    // Dismissing the picker yields no date, and the earlier choice is kept.
    if (!self || !date)
        co_return;
    setProposedDate(date);
}

// Rebuilds the radio list so that the one option equal to _adjustment is drawn selected. Called at
// construction and after each change of adjustment or date.
void GoalWeeklyReviewSheet::renderChoice()
{
    goal_details::clearLayout(_options);
    // Reset first, so the pointer stays null when the choice is not changeDeadline and no button
    // is created below.
    _deadline = nullptr;
    for (const GoalReviewAdjustment adjustment : adjustments) {
        _options->addWidget(new AdjustmentOption(
            adjustment, adjustment == _adjustment, [this, adjustment] { setAdjustment(adjustment); }, this));
    }
    if (_adjustment != GoalReviewAdjustment::changeDeadline)
        return;
    // The caption doubles as the display of the chosen date. The picker is a coroutine, so the
    // click hands its task to spawnReported() instead of awaiting it.
    _deadline = new AppButton(
        AppButtonVariant::secondary, _date ? u"مهلت جدید: "_s + compactDate(*_date) : u"انتخاب مهلت جدید"_s,
        [this] { spawnReported(pickDeadline()); }, this);
    _deadline->setObjectName(u"review-deadline"_s);
    _deadline->setIconName(u"calendar_month_rounded"_s);
    _options->addWidget(_deadline);
}

// The card.

GoalWeeklyReviewCard::GoalWeeklyReviewCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-weekly-review-card"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(16, 14, 16, 14);
    _column->setSpacing(10);
}

// Can be called repeatedly: the old content is cleared and the card is built again from the
// arguments. Nothing of goal or summary is kept, so a change in them shows after the next call.
void GoalWeeklyReviewCard::setData(const Goal &goal, const GoalWeeklyReviewSummary &summary, bool busy)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    setStyleSheet(u"#goal-weekly-review-card { background: %1; border-radius: 18px; }"_s.arg(
        goal_details::withAlpha(goal_details::goalColour(goal.colorValue()), 0.06).name(QColor::HexArgb)));
    goal_details::clearLayout(_column);
    _button = nullptr;
    // The presence of a review for the current week decides the pill, the decision block and the
    // button's caption and icon.
    const bool reviewed = summary.currentReview.has_value();

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *iconLine = new QHBoxLayout;
    iconLine->setContentsMargins(8, 8, 8, 8);
    auto *icon = new AppIconView(u"event_repeat_rounded"_s, 22);
    icon->setColor(scheme.onPrimaryContainer);
    iconLine->addWidget(icon);
    header->addWidget(
        goal_details::box(iconLine, scheme.primaryContainer.value_or(scheme.secondaryContainer), QColor(), 12, this), 0,
        Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(goal_details::text(u"مرور هفتگی هدف"_s, TypeRole::titleSmall, this));
    titles->addWidget(
        goal_details::text(weekRange(summary.weekStart, summary.weekEnd), TypeRole::bodySmall, this, true));
    header->addLayout(titles, 1);
    header->addWidget(
        reviewed ? goal_details::pill(u"انجام شد"_s, scheme.primaryContainer.value_or(scheme.secondaryContainer),
                                      scheme.onPrimaryContainer, this)
                 : goal_details::pill(u"نیاز به مرور"_s, scheme.secondaryContainer, scheme.onSecondaryContainer, this),
        0, Qt::AlignTop);
    _column->addLayout(header);

    auto *metrics = new WrappingRow(8, this);
    metrics->setPackedAtStart(true);
    metrics->addWidget(metricChip(u"پیشرفت کل"_s, percentText(summary.progress.percentage()), scheme, metrics));
    metrics->addWidget(
        metricChip(u"رشد این هفته"_s, goal_review::growthText(summary.progressDeltaPercentage()), scheme, metrics));
    metrics->addWidget(
        metricChip(u"پایبندی"_s, percentText(summary.currentWeekAdherencePercentage()), scheme, metrics));
    // This chip takes the whole progress value, not a percentage, because the text is worked out
    // from it in routeDifferenceText().
    metrics->addWidget(
        metricChip(u"اختلاف مسیر"_s, goal_review::routeDifferenceText(summary.progress), scheme, metrics));
    _column->addWidget(metrics);

    if (summary.insights.isEmpty()) {
        auto *calm = new QHBoxLayout;
        auto *check = new AppIconView(u"check_circle_rounded"_s, 18, this);
        check->setColor(scheme.primary);
        calm->addWidget(check);
        calm->addWidget(goal_details::text(
                            u"در حال حاضر هشدار الگوریتمی مهمی دیده نمی‌شود."_s,
                            TypeRole::bodySmall, this, true),
                        1);
        _column->addLayout(calm);
    } else {
        _column->addWidget(goal_details::text(u"موارد نیازمند توجه"_s, TypeRole::labelLarge, this));
        // At most four insights are listed. The explicit template argument is needed because the
        // literal 4 is an int and size() is a qsizetype, which std::min cannot deduce together.
        for (qsizetype i = 0; i < std::min<qsizetype>(4, summary.insights.size()); ++i) {
            const GoalInsight &insight = summary.insights[i];
            const SeverityLook look = severityLook(insight.severity, scheme);
            auto *row = new QHBoxLayout;
            row->setSpacing(8);
            auto *severity = new AppIconView(look.icon, 18, this);
            severity->setColor(look.tone);
            row->addWidget(severity, 0, Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(goal_details::text(insight.title, TypeRole::bodyMedium, this));
            texts->addWidget(goal_details::text(insight.body, TypeRole::bodySmall, this, true));
            row->addLayout(texts, 1);
            _column->addLayout(row);
        }
        // Says how many were left out: 6 insights give four rows and a count of 2, while exactly 4
        // give no extra line.
        if (summary.insights.size() > 4)
            _column->addWidget(goal_details::text(
                StringX::toPersianDigits(QString::number(summary.insights.size() - 4))
                    + u" مورد دیگر در فرم مرور نمایش داده می‌شود."_s,
                TypeRole::bodySmall, this, true));
    }

    if (reviewed) {
        _column->addWidget(divider(scheme, this));
        _column->addWidget(goal_details::text(
            u"تصمیم این هفته: "_s + goal_review::cardDecision(summary.currentReview->fields().adjustment),
            TypeRole::bodyMedium, this));
        // An empty note adds no label, which would otherwise leave a blank gap under the decision.
        if (!summary.currentReview->fields().note.isEmpty())
            _column->addWidget(
                goal_details::text(summary.currentReview->fields().note, TypeRole::bodySmall, this, true));
    }

    // A finished goal cannot be reviewed from here, and a busy card takes no further click. In
    // both cases the button is given an empty function.
    const bool enabled = !goal.isFinished() && !busy;
    _button = new AppButton(AppButtonVariant::secondary, reviewed ? u"ویرایش مرور این هفته"_s : u"مرور این هفته"_s,
                            enabled ? std::function<void()>([this] {
                                // The callback is looked up at click time, so it may be assigned
                                // or replaced after setData(). With none set, the click does
                                // nothing.
                                if (onReview)
                                    onReview();
                            })
                                    : std::function<void()>(),
                            this);
    _button->setObjectName(u"weekly-review-button"_s);
    _button->setIconName(reviewed ? u"edit_note_rounded"_s : u"checklist_rounded"_s);
    _button->setFullWidth(false);
    // Loading depends on `busy` alone, so a finished goal has a button without an action but no
    // loading look.
    _button->setLoading(busy);
    _column->addWidget(_button, 0, Qt::AlignLeading);
    _column->addStretch(1);
}

// The history.

GoalWeeklyReviewHistory::GoalWeeklyReviewHistory(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-weekly-review-history"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(goal_details::text(u"تاریخچه مرورها"_s, TypeRole::titleSmall, this));
    // Rows have their own layout, so setReviews() can replace them and leave the heading in place.
    _rows = new QVBoxLayout;
    _rows->setSpacing(8);
    column->addLayout(_rows);
    column->addStretch(1);
}

// Replaces the rows with those for the given reviews. If none are left to show, the heading
// remains by itself.
void GoalWeeklyReviewHistory::setReviews(const QList<GoalWeeklyReview> &reviews)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    setStyleSheet(u"#goal-weekly-review-history { background: %1; border-radius: 18px; }"_s.arg(
        scheme.surfaceContainerLow.value_or(scheme.surface).name(QColor::HexArgb)));
    goal_details::clearLayout(_rows);
    // Which reviews appear, and in what order, is settled by latestReviews(); the loop follows its
    // result as it is.
    const QList<GoalWeeklyReview> newest = goal_review::latestReviews(reviews);
    for (qsizetype i = 0; i < newest.size(); ++i) {
        const GoalWeeklyReview &review = newest[i];
        // Dividers go between rows, never before the first: 3 reviews get 2 lines.
        if (i > 0)
            _rows->addWidget(divider(scheme, this));
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        // The ring is drawn from the ratio and labelled with the review's own percentage, so the
        // two values come from separate getters.
        row->addWidget(new goal_details::RatioRing(review.resultRatio(), scheme.primary,
                                                   percentText(review.resultPercentage()), 44, this),
                       0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            goal_details::text(weekRange(review.weekStart(), review.weekEnd()), TypeRole::bodyMedium, this));
        texts->addWidget(
            goal_details::text(u"رشد "_s + goal_review::growthText(review.progressDeltaPercentage()) + u" • پایبندی "_s
                                   + StringX::toPersianDigits(QString::number(review.adherencePercentage())) + u"٪ • "_s
                                   + goal_review::shortLabel(review.fields().adjustment),
                               TypeRole::bodySmall, this, true));
        if (!review.fields().note.isEmpty()) {
            AppText *note = goal_details::text(review.fields().note, TypeRole::bodySmall, this);
            // Keeps a long note from stretching its row; the card, by contrast, sets no line limit
            // on the note.
            note->setMaxLines(2);
            texts->addWidget(note);
        }
        row->addLayout(texts, 1);
        _rows->addLayout(row);
    }
}

} // namespace vevuvi
