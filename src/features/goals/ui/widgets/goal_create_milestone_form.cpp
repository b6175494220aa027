/*
 * Builds a form that collects a title, an optional description and an optional day, and hands them
 * over as one draft through a callback. The constructor lays out the fields and wires them up; a
 * press on the date row starts pickDate, which asks a calendar for a day within a computed range
 * and passes the answer to setDate. The stored date changes in setDate alone, together with the
 * widgets that show it. submit reads the fields at that moment and leaves them as they are, so
 * closing or clearing the form is up to the callback.
 */
#include "features/goals/ui/widgets/goal_create_milestone_form.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"

#include <QAbstractButton>
#include <QPointer>

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_milestone {
namespace {

// Converts to local time before taking the date, so an instant late in the UTC day counts as the
// day the user sees: 22:00 UTC at an offset of +03:30 is 01:30 on the next day, and that next day
// is returned.
DateTime localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// A row that runs its action on a press anywhere outside its own child buttons.
class TappableRow final : public QAbstractButton {
public:
    explicit TappableRow(QWidget *parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // Strong focus lets the row be reached with Tab as well as by click, so the keyboard can
        // trigger it too.
        setFocusPolicy(Qt::StrongFocus);
    }
    // Both hints come from the layout the form installs on the row; until then an invalid QSize
    // states no preference.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so it has to be defined; the row's look
    // comes from its child widgets.
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

GoalMilestoneDateRange GoalMilestoneDateRange::of(const DateTime &now, const std::optional<DateTime> &chosen,
                                                  const std::optional<DateTime> &goalTargetDate)
{
    // The comparisons below are between local days, so a target earlier on the current day still
    // counts as today and not as past.
    const DateTime today = localDay(now);
    const std::optional<DateTime> target = goalTargetDate ? std::optional(localDay(*goalTargetDate)) : std::nullopt;
    DateTime initial = chosen   ? localDay(*chosen)
                       : target ? *target
                                : localDay(today.add(std::chrono::seconds(2'592'000)));
    // A chosen day or target that has passed is raised to today: with today 10 May and a target of
    // 1 May the initial day is 10 May, and the range below runs far ahead instead of ending before
    // it starts.
    if (initial.isBefore(today))
        initial = today;
    const DateTime last =
        target && !target->isBefore(today) ? *target : localDay(today.add(std::chrono::seconds(3'153'600'000LL)));
    // Lowering to the last day cannot undo the raise above, as last is not before today. Today 10
    // May, chosen 30 May and target 20 May give a range of 10 to 20 May with 20 May selected.
    if (initial.isAfter(last))
        initial = last;
    return {initial, today, last};
}

GoalCreateMilestoneForm::GoalCreateMilestoneForm(std::optional<DateTime> goalTargetDate,
                                                 std::function<void(GoalMilestoneDraft)> onSubmit,
                                                 std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent),
      _goalTargetDate(std::move(goalTargetDate)),
      _onSubmit(std::move(onSubmit)),
      _onCancel(std::move(onCancel))
{
    setObjectName(u"goal-create-milestone-form"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (_onCancel) {
        // The button is made without a parent and gets the form as its parent when this row joins
        // the column.
        auto *head = new QHBoxLayout;
        _back = new AppButton(AppButtonVariant::text, u"بازگشت"_s, [this] {
            if (_onCancel)
                _onCancel();
        });
        _back->setIconName(u"arrow_forward_rounded"_s);
        _back->setFullWidth(false);
        head->addWidget(_back);
        auto *heading = new AppText(u"قدم جدید"_s, TypeRole::titleSmall, this);
        AppTextStyle style = AppTheme::of(this).textTheme.style(TypeRole::titleSmall);
        style.weight = 700;
        heading->setTextStyle(style);
        head->addWidget(heading, 1, Qt::AlignVCenter);
        column->addLayout(head);
    }
    auto *intro = new AppText(
        u"این قدم یکی از بخش‌های اصلی مسیر هدف است. اگر برایش کار بسازی، پیشرفت این قدم از همان کارها خودکار محاسبه می‌شود."_s,
        TypeRole::bodyMedium, this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    _title = new AppTextField(QString(), this);
    _title->setObjectName(u"milestone-title"_s);
    _title->setLabel(u"عنوان قدم"_s);
    _title->setHint(u"مثلاً مطالعه منابع"_s);
    _title->setPrefixIcon(u"flag_outlined"_s);
    _title->setMaxLength(100);
    // The error set by a blank submit goes away as soon as the title is edited, not at the next
    // submit.
    _title->setOnChanged([this](const QString &) { _title->setErrorText(std::nullopt); });
    column->addWidget(_title);
    _description = new AppTextField(QString(), this);
    _description->setLabel(u"توضیح کوتاه (اختیاری)"_s);
    _description->setHint(u"این قدم شامل چه چیزهایی است؟"_s);
    _description->setPrefixIcon(u"note_alt_rounded"_s);
    _description->setMaxLength(300);
    column->addWidget(_description);
    auto *rowButton = new TappableRow(this);
    rowButton->setObjectName(u"milestone-date-row"_s);
    rowButton->setAccessibleName(u"تاریخ قدم (اختیاری)"_s);
    // A click handler cannot await a coroutine, so the task is handed to spawnReported.
    connect(rowButton, &QAbstractButton::clicked, this, [this] { spawnReported(pickDate()); });
    _dateRow = rowButton;
    auto *dateRow = new QHBoxLayout(rowButton);
    dateRow->setContentsMargins(0, 4, 0, 4);
    dateRow->setSpacing(10);
    dateRow->addWidget(new AppIconView(u"calendar_today_rounded"_s, 20, rowButton));
    auto *dateTexts = new QVBoxLayout;
    dateTexts->setSpacing(0);
    dateTexts->addWidget(new AppText(u"تاریخ قدم (اختیاری)"_s, TypeRole::bodyMedium, rowButton));
    _dateText = new AppText(QString(), TypeRole::bodySmall, rowButton);
    _dateText->setMuted(true);
    dateTexts->addWidget(_dateText);
    dateRow->addLayout(dateTexts, 1);
    _clearDate = new AppButton(
        AppButtonVariant::text, u"حذف تاریخ"_s, [this] { setDate(std::nullopt); }, rowButton);
    _clearDate->setToolTip(u"حذف تاریخ"_s);
    _clearDate->setFullWidth(false);
    dateRow->addWidget(_clearDate);
    _chevron =
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20, rowButton);
    dateRow->addWidget(_chevron);
    column->addWidget(rowButton);
    _submit = new AppButton(AppButtonVariant::primary, u"ساخت قدم"_s, [this] { submit(); });
    _submit->setObjectName(u"milestone-submit"_s);
    column->addWidget(_submit);
    // Any height beyond what the fields need stays below them.
    column->addStretch(1);
    // Has to come after the date row is built: it writes to the date text, the clear button and
    // the chevron, and gives them their dateless look.
    setDate(std::nullopt);
}

void GoalCreateMilestoneForm::setDate(std::optional<DateTime> date)
{
    _date = std::move(date);
    _dateText->setText(_date ? DateFormatter::format(*_date, AppDateFormatStyle::weekdayLong) : u"بدون تاریخ مشخص"_s);
    // The clear button and the chevron share the end of the row; their conditions are opposites,
    // so one of the two is shown at a time.
    _clearDate->setVisible(_date.has_value());
    _chevron->setVisible(!_date.has_value());
}

void GoalCreateMilestoneForm::setClock(std::shared_ptr<ClockService> clock)
{
    _clock = std::move(clock);
}

QCoro::Task<void> GoalCreateMilestoneForm::pickDate()
{
    // The form can be destroyed while the calendar is open, so after the await the code goes
    // through this guarded pointer, which becomes null with the form, and not through `this`.
    QPointer<GoalCreateMilestoneForm> self(this);
    const DateTime now = _clock ? _clock->now() : SystemClockService::shared()->now();
    const GoalMilestoneDateRange range = GoalMilestoneDateRange::of(now, _date, _goalTargetDate);
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(this, range.initial, u"تاریخ قدم"_s, range.first, range.last);
    const std::optional<DateTime> day = co_await std::move(picking);
    if (!self || !day)
        co_return;
    self->setDate(*day);
}

void GoalCreateMilestoneForm::submit()
{
    // Trimmed before the check, so a title of three spaces counts as blank and "  Read  " is
    // handed over as "Read". The description is trimmed too but may be empty, and the date may be
    // unset.
    const QString title = _title->text().trimmed();
    if (title.isEmpty()) {
        _title->setErrorText(u"عنوان قدم را وارد کن."_s);
        return;
    }
    if (_onSubmit)
        _onSubmit(GoalMilestoneDraft{title, _description->text().trimmed(), _date});
}

} // namespace vevuvi::goal_milestone
