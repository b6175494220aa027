/*
 * Shows a form that creates, edits or deletes a course's study plan, and opens it as a dialog or a
 * bottom sheet. The inputs for dates, length and weekdays change members and call refresh(), which
 * writes them and the bloc's state back to the widgets with a fresh session count from the
 * scheduler. save() and remove() set _submitted and add an event to the shared EducationBloc
 * instead of changing the plan themselves. The answer arrives in onState(), which closes the
 * surface with true on success; after a failure the form stays open and shows the message.
 */
#include "features/education/ui/editors/education_study_plan_builder.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/education/domain/education_study_plan_scheduler.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/education_look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Display order of the day chips: the row starts with 6 (ش) and ends with 5 (ج). The numbers are
// the values kept in _weekdays and sent with the plan, so reordering this array changes only the
// look.
constexpr int dayOrder[] = {6, 7, 1, 2, 3, 4, 5};
// Shortcuts in minutes, not the full set of legal lengths: the text field below the chips takes
// other values, and save() checks the range.
constexpr int lengthOptions[] = {30, 45, 60, 90};

// Day 5 has no case of its own and gets its label from the default branch, as would a number
// outside 1 to 7.
QString dayLabel(int weekday)
{
    switch (weekday) {
    case 6:
        return u"ش"_s;
    case 7:
        return u"ی"_s;
    case 1:
        return u"د"_s;
    case 2:
        return u"س"_s;
    case 3:
        return u"چ"_s;
    case 4:
        return u"پ"_s;
    default:
        return u"ج"_s;
    }
}

// The change to local time must come before the calendar fields are read. At an offset of +03:30,
// 22:30 UTC is already 02:00 on the next day, and the result must be the midnight of that next
// day.
DateTime midnight(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

// Leaves out the part that is zero: 45 gives minutes alone, 120 gives "2 hours" and 135 gives "2
// hours and 15 minutes", with the digits formatted by education_ui::number.
QString EducationStudyPlanBuilder::durationLabel(int minutes)
{
    if (minutes < 60)
        return education_ui::number(minutes) + u" دقیقه"_s;
    const int h = minutes / 60;
    const int r = minutes % 60;
    if (r == 0)
        return education_ui::number(h) + u" ساعت"_s;
    return education_ui::number(h) + u" ساعت و "_s + education_ui::number(r) + u" دقیقه"_s;
}

// Fills the form's members first, since the widgets below take their first values from them, then
// connects to the bloc and ends with refresh(), which sets the texts and enabled states that
// depend on the whole form.
EducationStudyPlanBuilder::EducationStudyPlanBuilder(std::shared_ptr<EducationBloc> education, EducationCourse course,
                                                     std::optional<EducationAgendaItem> target,
                                                     std::optional<EducationStudyPlan> plan, DateTime now,
                                                     QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _course(std::move(course)),
      _target(std::move(target)),
      _plan(std::move(plan)),
      _now(now.toLocal())
{
    setObjectName(u"education-study-plan-builder"_s);
    // An existing plan takes precedence over the target: its dates, length and weekdays fill the
    // form even when a target is passed as well.
    if (_plan) {
        _startsOn = _plan->startsOn.toLocal();
        _targetDate = _plan->targetDate.toLocal();
        _minutes = _plan->minutesPerSession;
        _weekdays = QSet<int>(_plan->weekdays.begin(), _plan->weekdays.end());
    } else {
        _startsOn = midnight(_now);
        // Two weeks of calendar days ahead, at the same wall-clock time.
        _targetDate = _target ? _target->scheduledAt.toLocal()
                              : DateTime::local(_now.year(), _now.month(), _now.day() + 14, _now.hour(), _now.minute(),
                                                _now.second());
        // A new plan starts with each day selected except 5 (ج).
        _weekdays = {6, 7, 1, 2, 3, 4};
    }
    const QString initialTitle =
        _plan ? _plan->title : (_target ? u"آمادگی "_s + _target->title : u"برنامه "_s + _course.title);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    AppText *heading =
        education_ui::text(isEditing() ? u"ویرایش برنامه مطالعه"_s : u"برنامه مطالعه"_s, TypeRole::titleLarge, true);
    // showEducationStudyPlanBuilder() finds the heading by this exact name to hide it in the
    // bottom sheet, so the two strings must change together.
    heading->setObjectName(u"education-plan-heading"_s);
    column->addWidget(heading);
    AppText *subtitle = education_ui::text(
        u"فقط زمان هدفت را مشخص کن؛ برنامه جلسه‌ها را خودش مرتب می‌کند."_s,
        TypeRole::bodySmall, false, true);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    _title = new AppTextField(initialTitle, this);
    _title->setLabel(u"نام برنامه"_s);
    _title->setPrefixIcon(u"menu_book_rounded"_s);
    _title->setMaxLength(120);
    // Typing a title refreshes the form only when there is an error to clear, because neither the
    // summary nor the session count depends on the title.
    _title->setOnChanged([this](const QString &) {
        if (_titleError) {
            _titleError.reset();
            refresh();
        }
    });
    column->addWidget(_title);

    // Makes a date-only picker with the Persian calendar. Clearing is turned off and an empty
    // choice is ignored, so _startsOn and _targetDate hold a date at all times.
    auto picker = [this](const QString &label, const DateTime &value, std::function<void(DateTime)> onPick) {
        auto *p = new DateTimePicker(DateTimePickerMode::date, this);
        p->setLabel(label);
        p->setCalendarSystem(DateCalendarSystem::persian);
        p->setAllowClear(false);
        p->setValue(value);
        p->setOnChanged([onPick = std::move(onPick)](std::optional<DateTime> chosen) {
            if (chosen)
                onPick(*chosen);
        });
        return p;
    };
    _start = picker(u"شروع برنامه"_s, _startsOn, [this](DateTime d) { setStartsOn(d); });
    column->addWidget(_start);
    _end = picker(_target ? u"تاریخ امتحان"_s : u"تاریخ هدف"_s, _targetDate, [this](DateTime d) { setTargetDate(d); });
    column->addWidget(_end);

    column->addWidget(education_ui::text(u"مدت هر جلسه"_s, TypeRole::titleSmall, true));
    auto *lengths = new EducationFlowRow(8, this);
    for (int option : lengthOptions) {
        auto *chip =
            new AppSelectionChip(education_ui::number(option) + u" دقیقه"_s, option == _minutes, [this, option](bool) {
                AppHaptics::play(AppHapticKind::selection);
                chooseMinutes(option);
            });
        // refresh() reads this property to decide which chip is selected, so the chip needs no
        // index into lengthOptions.
        chip->setProperty("minutes", option);
        lengths->addWidget(chip);
        _minuteChips.append(chip);
    }
    column->addWidget(lengths);
    _minutesField = new AppTextField(StringX::persianNumber(_minutes), this);
    _minutesField->setLabel(u"مدت دلخواه (دقیقه)"_s);
    _minutesField->setHint(u"مثلاً ۷۵"_s);
    _minutesField->setPrefixIcon(u"timer_rounded"_s);
    _minutesField->setMaxLength(3);
    // Text that cannot be parsed, such as an empty field, sets the length to 0. No chip matches 0
    // and save() refuses it as below 10, so half-typed input is never sent.
    _minutesField->setOnChanged([this](const QString &text) {
        _minutes = education_capture::parseCount(text).value_or(0);
        _minutesError.reset();
        refresh();
    });
    column->addWidget(_minutesField);
    column->addWidget(education_ui::text(u"بین ۱۰ تا ۲۴۰ دقیقه"_s, TypeRole::labelSmall, false, true));

    column->addWidget(education_ui::text(u"روزهای مطالعه"_s, TypeRole::titleSmall, true));
    auto *days = new EducationFlowRow(8, this);
    for (int day : dayOrder) {
        auto *chip =
            new AppSelectionChip(dayLabel(day), _weekdays.contains(day), [this, day](bool) { toggleWeekday(day); });
        // Read back by refresh(), which compares it with _weekdays; the chip's place in the row
        // differs from its day number.
        chip->setProperty("weekday", day);
        days->addWidget(chip);
        _dayChips.append(chip);
    }
    column->addWidget(days);

    // Created empty, like the failure text below; refresh() fills both at the end of the
    // constructor.
    _summary = education_ui::text({}, TypeRole::bodyMedium, true);
    _summary->setWordWrap(true);
    _summary->setObjectName(u"education-plan-summary"_s);
    column->addWidget(new EducationGlassCard(_summary, QMargins(14, 12, 14, 12)));
    _failure = education_ui::text({}, TypeRole::bodySmall);
    _failure->setColor(AppTheme::of(this).colorScheme.error);
    _failure->setWordWrap(true);
    column->addWidget(_failure);
    _save = new PrimaryButton(
        isEditing() ? u"ذخیره تغییرات"_s : u"ساخت برنامه"_s, [this] { save(); }, this);
    _save->setObjectName(u"education-plan-save"_s);
    column->addWidget(_save);
    // The delete button exists only for a stored plan, so _delete stays null in a new one and
    // refresh() has to test it.
    if (isEditing()) {
        _delete = new AppTextButton(
            u"حذف برنامه"_s, [this] { spawnReported(remove()); }, this);
        _delete->setIconName(u"delete_outline_rounded"_s);
        _delete->setColors(std::nullopt, AppTheme::of(this).colorScheme.error);
        column->addWidget(_delete);
    }
    column->addStretch(1);

    // Passing this as the context object makes Qt drop the connection when the form is destroyed,
    // while the bloc may live on through its other owners.
    connect(_education.get(), &StateMachineBase::changed, this, &EducationStudyPlanBuilder::onState);
    const EducationState &state = _education->state();
    // Remembers the mutation state found on opening, so that onState() reacts to later changes and
    // not to a result that was there before the form. The value -1 stands for "no kind".
    _seenStatus = int(state.mutationStatus);
    _seenKind = state.mutationKind ? int(*state.mutationKind) : -1;
    refresh();
}

// The order of start and target is not checked here. A pair that leaves no sessions shows up in
// the preview count, which then disables saving.
void EducationStudyPlanBuilder::setStartsOn(const DateTime &day)
{
    _startsOn = day.toLocal();
    refresh();
}

void EducationStudyPlanBuilder::setTargetDate(const DateTime &day)
{
    _targetDate = day.toLocal();
    refresh();
}

// Ignored while saving, so that the form keeps showing the values that were sent. The text written
// to the field is parsed again by its change handler, so parseCount has to read the digits that
// persianNumber writes.
void EducationStudyPlanBuilder::chooseMinutes(int minutes)
{
    if (isSaving())
        return;
    _minutes = minutes;
    _minutesError.reset();
    // The field hears its own change and keeps `_minutes`.
    _minutesField->setText(StringX::persianNumber(minutes));
    refresh();
}

// The last selected day may be removed too; the empty set is allowed while editing and is refused
// in save().
void EducationStudyPlanBuilder::toggleWeekday(int weekday)
{
    if (isSaving())
        return;
    if (_weekdays.contains(weekday))
        _weekdays.remove(weekday);
    else
        _weekdays.insert(weekday);
    refresh();
}

// The link stored in the plan wins over the target passed to the form, so editing does not move a
// plan to another agenda item. With neither, the plan stands alone.
std::optional<QString> EducationStudyPlanBuilder::targetItemId() const
{
    if (_plan && _plan->targetAgendaItemId)
        return _plan->targetAgendaItemId;
    if (_target)
        return _target->id;
    return std::nullopt;
}

// Builds a plan from the current inputs without storing it. A new plan gets the placeholder id
// "preview", and an empty title is replaced by a general one, so a preview is possible before the
// form is complete. Dates are converted to UTC here, while the form's members stay local.
EducationStudyPlan EducationStudyPlanBuilder::previewPlan() const
{
    EducationStudyPlan p;
    p.id = _plan ? _plan->id : u"preview"_s;
    p.courseId = _course.id;
    const QString title = _title->text().trimmed();
    p.title = title.isEmpty() ? u"برنامه مطالعه"_s : title;
    p.startsOn = _startsOn.toUtc();
    p.targetDate = _targetDate.toUtc();
    p.minutesPerSession = _minutes;
    // QSet has no fixed order, so the days are sorted to give the same list for the same
    // selection.
    QList<int> days(_weekdays.begin(), _weekdays.end());
    std::sort(days.begin(), days.end());
    p.weekdays = days;
    p.createdAt = _plan ? _plan->createdAt : _now.toUtc();
    p.updatedAt = _now.toUtc();
    p.targetAgendaItemId = targetItemId();
    return p;
}

// Asks the scheduler for the dates instead of estimating them. The last argument tells it whether
// the plan is tied to an agenda item. The list is computed anew on each call, and refresh() causes
// two such calls.
qsizetype EducationStudyPlanBuilder::previewCount() const
{
    const EducationStudyPlan p = previewPlan();
    return EducationStudyPlanScheduler::scheduledDates(p.startsOn, p.targetDate, p.weekdays,
                                                       p.targetAgendaItemId.has_value())
        .size();
}

// Multiplies the session count by the length: 8 sessions of 45 minutes make 360, shown as 6 hours.
// With no sessions it returns an explanation, and the save button is disabled by the same count.
QString EducationStudyPlanBuilder::summary() const
{
    const qsizetype n = previewCount();
    if (n < 1)
        return u"با این انتخاب‌ها جلسه‌ای تا تاریخ هدف باقی نمی‌ماند."_s;
    return education_ui::number(n) + u" جلسه • "_s + durationLabel(int(n) * _minutes) + u" تا "_s
           + DateFormatter::format(_targetDate, AppDateFormatStyle::compact);
}

// Tells whether the bloc's latest mutation could be this form's. The bloc is shared, so an edit or
// delete must also carry this plan's id. A create has no id to compare, which is why callers test
// _submitted as well.
bool EducationStudyPlanBuilder::matches() const
{
    const EducationState &state = _education->state();
    if (!state.mutationKind)
        return false;
    if (!_plan)
        return *state.mutationKind == EducationMutationKind::createStudyPlan;
    return (*state.mutationKind == EducationMutationKind::updateStudyPlan
            || *state.mutationKind == EducationMutationKind::deleteStudyPlan)
           && state.mutationTargetId == _plan->id;
}

// Derived from the bloc on each call and not stored, so a failure reported there unlocks the form
// without any reset here.
bool EducationStudyPlanBuilder::isSaving() const
{
    return _submitted && matches() && _education->state().mutationStatus == EducationMutationStatus::saving;
}

// Empty unless this form submitted something and that mutation failed, so an earlier failure from
// elsewhere is not shown here.
QString EducationStudyPlanBuilder::failureText() const
{
    const EducationState &state = _education->state();
    if (_submitted && matches() && state.mutationStatus == EducationMutationStatus::failure && state.failure)
        return state.failure->message();
    return {};
}

// Brings the widgets in line with the members and the bloc's state. It is called after each change
// of either, so new inputs must be added here to be locked during a save.
void EducationStudyPlanBuilder::refresh()
{
    const bool saving = isSaving();
    for (AppSelectionChip *chip : _minuteChips) {
        chip->setSelected(chip->property("minutes").toInt() == _minutes);
        chip->setEnabled(!saving);
    }
    for (AppSelectionChip *chip : _dayChips) {
        chip->setSelected(_weekdays.contains(chip->property("weekday").toInt()));
        chip->setEnabled(!saving);
    }
    _title->setErrorText(_titleError);
    _title->setEnabled(!saving);
    _minutesField->setErrorText(_minutesError);
    _minutesField->setEnabled(!saving);
    _start->setEnabled(!saving);
    _end->setEnabled(!saving);
    _summary->setText(summary());
    const QString failure = failureText();
    _failure->setText(failure);
    _failure->setVisible(!failure.isEmpty());
    const bool any = previewCount() >= 1;
    const QString label = isEditing() ? u"ذخیره تغییرات"_s : u"ساخت برنامه"_s;
    _save->setLabel(label);
    _save->setLoading(saving);
    _save->setIconName(saving ? std::nullopt : std::optional<QString>(u"check_rounded"_s));
    _save->setEnabled(!saving && any);
    // The action is removed as well as the button disabled; save() repeats the same tests because
    // it is public and can be called without the button.
    _save->setAction(saving || !any ? std::function<void()>() : [this] { save(); });
    if (_delete) {
        _delete->setEnabled(!saving);
        _delete->setAction(saving ? std::function<void()>() : [this] { spawnReported(remove()); });
    }
}

// Checks the input in order and stops at the first problem, so one error is reported at a time.
// Nothing reaches the bloc until each check has passed.
void EducationStudyPlanBuilder::save()
{
    if (_closed || isSaving() || previewCount() < 1)
        return;
    const QString title = _title->text().trimmed();
    // The title was trimmed first, so one made of spaces counts as empty.
    if (title.isEmpty()) {
        _titleError = u"نام برنامه را وارد کن."_s;
        refresh();
        return;
    }
    // Both ends are allowed: 10 and 240 pass, 9 and 241 do not. The field itself admits three
    // characters, so a value such as 999 is stopped here.
    if (_minutes < 10 || _minutes > 240) {
        _minutesError = u"مدت هر جلسه باید بین ۱۰ تا ۲۴۰ دقیقه باشد."_s;
        AppHaptics::play(AppHapticKind::warning);
        refresh();
        return;
    }
    if (_weekdays.isEmpty()) {
        AppHaptics::play(AppHapticKind::warning);
        AppFeedback::dismiss();
        AppFeedback::show(u"حداقل یک روز را انتخاب کن."_s);
        return;
    }
    // Must be set before the event is added: isSaving(), failureText() and onState() ignore the
    // bloc's answer until it is true.
    _submitted = true;
    AppHaptics::play(AppHapticKind::selection);
    QList<int> days(_weekdays.begin(), _weekdays.end());
    std::sort(days.begin(), days.end());
    // An update carries the stored plan along with the new values, a create just the course id.
    // The dates go out as local times here, unlike in previewPlan().
    if (_plan)
        _education->add(EducationStudyPlanUpdateRequested{
            UpdateEducationStudyPlanInput{*_plan, title, _startsOn, _targetDate, _minutes, days, targetItemId()}});
    else
        _education->add(EducationStudyPlanCreateRequested{
            CreateEducationStudyPlanInput{_course.id, title, _startsOn, _targetDate, _minutes, days, targetItemId()}});
    refresh();
}

// Asks for confirmation, then hands the deletion to the bloc; like a save, its result is handled
// in onState(). Returns at once for a new plan, which has nothing to delete.
QCoro::Task<> EducationStudyPlanBuilder::remove()
{
    if (_closed || !_plan || isSaving())
        co_return;
    // The form can be destroyed while the dialog is open. After the co_await, members are reached
    // only through this guarded pointer.
    QPointer<EducationStudyPlanBuilder> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"برنامه مطالعه حذف شود؟"_s,
        u"سابقه مطالعه‌ات باقی می‌ماند؛ فقط خود برنامه حذف می‌شود."_s,
        u"حذف برنامه"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    // The pointer is tested first, since reading _closed through a null self would crash. The form
    // may also have closed itself during the wait.
    if (!self || !confirmed || self->_closed)
        co_return;
    self->_submitted = true;
    self->_education->add(EducationStudyPlanDeleteRequested{self->_plan->id});
    self->refresh();
}

// Refreshes on each notification, then goes on only if the mutation's status or kind differs from
// the last one seen, so one success is handled once.
void EducationStudyPlanBuilder::onState()
{
    refresh();
    const EducationState &state = _education->state();
    const int status = int(state.mutationStatus);
    const int kind = state.mutationKind ? int(*state.mutationKind) : -1;
    if (status == _seenStatus && kind == _seenKind)
        return;
    _seenStatus = status;
    _seenKind = kind;
    if (_closed || !_submitted || !matches() || state.mutationStatus != EducationMutationStatus::success)
        return;
    // The result is acknowledged to the bloc before the form closes, since no later step of this
    // form would do it.
    _education->add(EducationMutationAcknowledged{});
    close(true);
}

// _closed is set first and never reset, so save(), remove() and onState() do nothing more while
// the surface goes away. The result must be a bool inside std::any, because the opener casts to
// exactly that type.
void EducationStudyPlanBuilder::close(bool done)
{
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(done));
}

namespace {

// The dialog's panel: the builder in a scroll, at most 620 wide.
class PlanBuilderPanel final : public QWidget {
public:
    // Takes over the builder: adding it to the inner layout makes it a child of the panel, which
    // then destroys it.
    explicit PlanBuilderPanel(QWidget *builder)
    {
        setObjectName(u"education-plan-builder-dialog"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *inner = new QWidget;
        auto *innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(22, 22, 22, 22);
        innerColumn->addWidget(builder);
        _scroll = makeScrollColumn(inner, ScrollColumnBackground::transparent, this);
        column->addWidget(_scroll);
    }
    // Asks for the content's height at the fixed width, because wrapped text and chip rows grow
    // taller when narrow. QWidget returns -1 if the layout has no such height, and the lower limit
    // of 200 covers that. The placement function in the opener cuts a hint that is too tall, and
    // the rest scrolls.
    QSize sizeHint() const override
    {
        const int content = _scroll->widget() ? _scroll->widget()->heightForWidth(620) : 640;
        return {620, std::max(content, 200)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 28, 28);
        p.fillPath(path, AppTheme::of(this).colorScheme.surface);
    }

private:
    QScrollArea *_scroll;
};

} // namespace

// Returns true only if the form closed itself after a success. A missing context, bloc or overlay
// host gives false, as does dismissal of the dialog.
QCoro::Task<bool> showEducationStudyPlanBuilder(QWidget *context, std::shared_ptr<EducationBloc> education,
                                                EducationCourse course, std::optional<EducationAgendaItem> target,
                                                std::optional<EducationStudyPlan> plan, std::optional<DateTime> now)
{
    if (!context || !education)
        co_return false;
    const DateTime at = now.value_or(DateTime::now());
    // Read once on opening: if the bloc is already saving something at that moment, the surface
    // cannot be dismissed by the user.
    const bool dismissible = education->state().mutationStatus != EducationMutationStatus::saving;
    std::any result;
    if (AppBreakpoints::windowWidth(context) >= 1024) {
        OverlayHost *host = OverlayHost::of(context);
        if (!host)
            co_return false;
        auto *panel = new PlanBuilderPanel(new EducationStudyPlanBuilder(education, course, target, plan, at));
        OverlaySurfaceOptions options;
        options.barrierLabel = u"بستن"_s;
        options.dismissible = dismissible;
        options.dismissedResult = std::any(false);
        // Centres the panel within a margin of 28 on each side. An area of 1280 by 800 leaves 1224
        // by 744, so the panel is 620 wide and at most 744 high; in a smaller area both sides
        // shrink to fit.
        options.placement = [](const QRect &area, QWidget *shown) {
            const QRect inner = area.adjusted(28, 28, -28, -28);
            const QSize hint = shown->sizeHint();
            const QSize size(std::min(620, inner.width()), std::min(inner.height(), hint.height()));
            return QRect(inner.center() - QPoint(size.width() / 2, size.height() / 2), size);
        };
        QCoro::Task<std::any> opened = host->open(panel, std::move(options));
        result = co_await std::move(opened);
    } else {
        // The arguments are captured by value, so the function owns what it needs whenever the
        // sheet calls it.
        std::function<QWidget *()> builder = [education, course, target, plan, at] {
            auto *b = new EducationStudyPlanBuilder(education, course, target, plan, at);
            // The sheet's bar carries the heading.
            if (auto *heading = b->findChild<AppText *>(u"education-plan-heading"_s))
                heading->hide();
            return static_cast<QWidget *>(b);
        };
        QCoro::Task<std::any> opened = BottomSheetContainer::showAny(
            context, plan ? u"ویرایش برنامه مطالعه"_s : u"برنامه مطالعه"_s, std::move(builder), true, dismissible);
        result = co_await std::move(opened);
    }
    // The pointer form of any_cast gives null for an empty result or another type instead of
    // throwing, so both count as "not done".
    const bool *done = std::any_cast<bool>(&result);
    co_return done &&*done;
}

} // namespace vevuvi
