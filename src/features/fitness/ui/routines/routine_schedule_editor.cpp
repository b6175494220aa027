/*
 * Edits an optional weekly schedule through a switch and a group of fields, with _shown as the one
 * value the controls are drawn from. A control's callback runs one of the action methods, which
 * makes a changed copy of _shown and hands it to update(); that stores it, redraws the controls
 * through refresh() and then tells the owner. A value from the owner comes in through
 * setSchedule() and is drawn without being reported back. An empty _shown means no schedule, and
 * the actions that change a field do nothing then.
 */
#include "features/fitness/ui/routines/routine_schedule_editor.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Kept in ascending order: durationChoices() sorts again only when it adds a value, so these would
// show in the order written here.
const QList<int> nineChoices{15, 30, 45, 60, 75, 90, 120, 150, 180};

// The switch has no default branch; a value outside the seven days falls through to the empty
// string at the end.
QString weekdayLabel(RoutineWeekday day)
{
    switch (day) {
    case RoutineWeekday::saturday:
        return u"شنبه"_s;
    case RoutineWeekday::sunday:
        return u"یکشنبه"_s;
    case RoutineWeekday::monday:
        return u"دوشنبه"_s;
    case RoutineWeekday::tuesday:
        return u"سه‌شنبه"_s;
    case RoutineWeekday::wednesday:
        return u"چهارشنبه"_s;
    case RoutineWeekday::thursday:
        return u"پنج‌شنبه"_s;
    case RoutineWeekday::friday:
        return u"جمعه"_s;
    }
    return {};
}

// Cuts a moment down to local midnight, so that comparing two results compares days and not hours:
// 18:45 and 07:10 of one local day both become 00:00 of that day.
DateTime calendarDay(const DateTime &t)
{
    const DateTime local = t.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// Wraps minutes since midnight in a DateTime for the time picker: 1080 gives 18:00 (1080 / 60 =
// 18, remainder 0). Today's date is just a carrier, as the picker's callback reads back the hour
// and the minute alone.
DateTime timeOfDay(int minuteOfDay)
{
    const DateTime today = DateTime::now().toLocal();
    return DateTime::local(today.year(), today.month(), today.day(), minuteOfDay / 60, minuteOfDay % 60);
}

} // namespace

// A stored 50 gives 15, 30, 45, 50, 60 and so on, while a stored 60 gives the nine unchanged, with
// no duplicate.
QList<int> RoutineScheduleEditor::durationChoices(int stored)
{
    QList<int> choices = nineChoices;
    if (!choices.contains(stored)) {
        choices << stored;
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}

QString RoutineScheduleEditor::durationLabel(int minutes)
{
    return StringX::persianNumber(minutes) + u" دقیقه"_s;
}

// Builds the controls with neutral values and leaves filling them to the refresh() at the end.
// That call also creates the duration dropdown, so it has to come after the holder, the pickers
// and both presences exist.
RoutineScheduleEditor::RoutineScheduleEditor(std::optional<RoutineSchedule> schedule, OnChanged onChanged,
                                             std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _shown(std::move(schedule)), _onChanged(std::move(onChanged)), _clock(std::move(clock))
{
    setObjectName(u"routineScheduleEditor"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(u"زمان‌بندی در تقویم"_s, TypeRole::titleSmall));
    AppText *subtitle = appWrappedText(
        u"روز و ساعت را خودت تعیین کن؛ تارنل فقط همان برنامه را نمایش می‌دهد."_s,
        TypeRole::bodySmall);
    subtitle->setMuted(true);
    texts->addWidget(subtitle);
    head->addLayout(texts, 1);
    _switch = new AppSwitch(_shown.has_value());
    _switch->setObjectName(u"routineScheduleSwitch"_s);
    _switch->setAccessibleName(u"زمان‌بندی در تقویم"_s);
    // toggled also fires when code changes the switch, so the handler acts only if the switch
    // disagrees with _shown. Without the comparison, a switch merely brought in line with _shown
    // could replace the stored schedule with the defaults.
    connect(_switch, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != _shown.has_value())
            setScheduled(on);
    });
    head->addWidget(_switch, 0, Qt::AlignVCenter);
    column->addLayout(head);

    _hint = appWrappedText(
        u"بدون زمان‌بندی هم می‌توانی هر زمان از «برنامه من» جلسه را شروع کنی."_s,
        TypeRole::bodySmall);
    _hint->setMuted(true);

    _fields = new QWidget;
    auto *fields = new QVBoxLayout(_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    fields->addWidget(appBoldText(u"روزهای هفته"_s, TypeRole::labelLarge));
    auto *days = new WrappingRow(8);
    days->setPackedAtStart(true);
    // This list sets the order of the chips on screen, with the week starting on Saturday. The
    // chips start unselected; refresh() marks the chosen days.
    for (const RoutineWeekday day :
         {RoutineWeekday::saturday, RoutineWeekday::sunday, RoutineWeekday::monday, RoutineWeekday::tuesday,
          RoutineWeekday::wednesday, RoutineWeekday::thursday, RoutineWeekday::friday}) {
        auto *chip = new AppSelectionChip(weekdayLabel(day), false, [this, day](bool on) { toggleDay(day, on); });
        _chips.append({day, chip});
        days->addWidget(chip);
    }
    fields->addWidget(days);

    _timeRow = new QBoxLayout(QBoxLayout::TopToBottom);
    _timeRow->setSpacing(12);
    _time = new DateTimePicker(DateTimePickerMode::time);
    _time->setObjectName(u"routineScheduleTime"_s);
    _time->setLabel(u"ساعت شروع"_s);
    _time->setOnChanged([this](std::optional<DateTime> t) {
        if (t)
            setStartTime(t->toLocal().hour(), t->toLocal().minute());
    });
    _timeRow->addWidget(_time, 1);
    // The dropdown may be replaced later, so it sits in a holder of its own: the new one lands in
    // the same place in the row without touching the time picker.
    _durationHolder = new QWidget;
    new QVBoxLayout(_durationHolder);
    _durationHolder->layout()->setContentsMargins(0, 0, 0, 0);
    _timeRow->addWidget(_durationHolder, 1);
    fields->addLayout(_timeRow);

    _startsOn = new DateTimePicker(DateTimePickerMode::date);
    _startsOn->setObjectName(u"routineScheduleStartsOn"_s);
    _startsOn->setLabel(u"شروع زمان‌بندی"_s);
    _startsOn->setCalendarSystem(DateCalendarSystem::persian);
    _startsOn->setOnChanged([this](std::optional<DateTime> day) {
        if (day)
            setStartsOn(*day);
    });
    fields->addWidget(_startsOn);
    _endsOn = new DateTimePicker(DateTimePickerMode::date);
    _endsOn->setObjectName(u"routineScheduleEndsOn"_s);
    _endsOn->setLabel(u"پایان زمان‌بندی (اختیاری)"_s);
    _endsOn->setPlaceholder(u"بدون تاریخ پایان"_s);
    _endsOn->setCalendarSystem(DateCalendarSystem::persian);
    _endsOn->setAllowClear(true);
    // Unlike the two pickers above, an empty value is passed on here, because it means that the
    // end day was cleared.
    _endsOn->setOnChanged([this](std::optional<DateTime> day) { setEndsOn(std::move(day)); });
    fields->addWidget(_endsOn);
    // The hint and the fields cross-fade as the switch turns.
    AppMotionPresence::Options fade;
    fade.duration = crossFade;
    _hintPresence = new AppMotionPresence(!_shown, _hint, fade);
    _fieldsPresence = new AppMotionPresence(_shown.has_value(), _fields, fade);
    column->addWidget(_hintPresence);
    column->addWidget(_fieldsPresence);

    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    refresh();
}

// Does not call _onChanged, so a value set by the owner cannot bounce back to it. An owner that
// answers a report by passing the same schedule in again ends at the comparison.
void RoutineScheduleEditor::setSchedule(const std::optional<RoutineSchedule> &schedule)
{
    if (schedule == _shown)
        return;
    _shown = schedule;
    refresh();
}

AppSelectionChip *RoutineScheduleEditor::dayChip(RoutineWeekday day) const
{
    for (const auto &[d, chip] : _chips) {
        if (d == day)
            return chip;
    }
    return nullptr;
}

// Turning off drops the whole schedule. Turning on again starts from the defaults and not from the
// earlier choices: today's weekday, 18:00 (minute 1080), 60 minutes, starting today with no end
// day set here.
void RoutineScheduleEditor::setScheduled(bool on)
{
    if (!on) {
        update(std::nullopt);
        return;
    }
    // The clock may be null, as it is by default in the constructor; the system time is used then.
    const DateTime today = calendarDay(_clock ? _clock->now() : DateTime::now());
    RoutineSchedule schedule;
    schedule.weekdays = {routineWeekday(today.weekday())};
    schedule.startMinuteOfDay = 1080;
    schedule.plannedDurationMinutes = 60;
    schedule.startsOn = today;
    update(schedule.validated());
}

// A call that asks for the state a day already has returns early, so it adds no duplicate and
// sends no report.
void RoutineScheduleEditor::toggleDay(RoutineWeekday day, bool selected)
{
    if (!_shown)
        return;
    QList<RoutineWeekday> days = _shown->weekdays;
    if (selected) {
        if (days.contains(day))
            return;
        days << day;
    } else {
        if (!days.contains(day))
            return;
        // The last remaining day cannot be taken away. _shown stays as it is and nothing is
        // reported, but the chip may already look unselected from the click, so refresh() sets it
        // from _shown again before the message is shown.
        if (days.size() == 1) {
            refresh();
            SnackBarRequest request;
            request.text = u"برای زمان‌بندی حداقل یک روز لازم است."_s;
            request.duration = 4000ms;
            AppFeedbackMessenger::of(this).showSnackBar(request);
            return;
        }
        days.removeAll(day);
    }
    update(_shown->copyWith({.weekdays = days}));
}

// Stores the time as minutes since midnight, so 7:30 becomes 7 * 60 + 30 = 450. timeOfDay() is the
// way back.
void RoutineScheduleEditor::setStartTime(int hour, int minute)
{
    if (_shown)
        update(_shown->copyWith({.startMinuteOfDay = hour * 60 + minute}));
}

// The comparison stops a choice equal to the stored length from causing another redraw and report.
void RoutineScheduleEditor::setDuration(int minutes)
{
    if (_shown && minutes != _shown->plannedDurationMinutes)
        update(_shown->copyWith({.plannedDurationMinutes = minutes}));
}

// Moving the start past the end removes the end in the same change, so the owner gets no schedule
// with the two reversed. With an end on the 10th, a start on the 11th clears it, while a start on
// the 10th keeps it as a one-day span.
void RoutineScheduleEditor::setStartsOn(const DateTime &day)
{
    if (!_shown)
        return;
    const DateTime start = calendarDay(day);
    const bool endBefore = _shown->endsOn && _shown->endsOn->isBefore(start);
    update(_shown->copyWith({.startsOn = start, .clearEndsOn = endBefore}));
}

void RoutineScheduleEditor::setEndsOn(std::optional<DateTime> day)
{
    if (!_shown)
        return;
    if (!day) {
        update(_shown->copyWith({.clearEndsOn = true}));
        return;
    }
    // Reduced to a day before the comparison, so an end on the start day itself is accepted
    // whatever its hour. An earlier day is dropped without a report.
    const DateTime end = calendarDay(*day);
    if (end.isBefore(_shown->startsOn))
        return;
    update(_shown->copyWith({.endsOn = end}));
}

// The order matters: refresh() reads _shown, so the value is stored first, and the owner is told
// last, when the controls already agree with it. Within this class the name hides
// QWidget::update(), so a repaint request has to name the base class.
void RoutineScheduleEditor::update(std::optional<RoutineSchedule> next)
{
    _shown = std::move(next);
    refresh();
    if (_onChanged)
        _onChanged(_shown);
}

// Keeps the dropdown while the list of choices stays the same and replaces it otherwise. Going
// from 60 to 90 just sets the value; going from 50 to 60 builds a new one, since 50 is no longer
// among the choices.
void RoutineScheduleEditor::rebuildDuration()
{
    const int stored = _shown ? _shown->plannedDurationMinutes : 60;
    const QList<int> choices = durationChoices(stored);
    // _durationFor holds the length the present dropdown was last set to, and -1 until there is
    // one. Its list is worked out again from that number instead of being stored.
    if (_duration && _durationFor >= 0 && durationChoices(_durationFor) == choices) {
        // The cast holds because _duration is assigned in this method alone, from an
        // AppDropdown<int>.
        static_cast<AppDropdown<int> *>(_duration)->setValue(stored);
        _durationFor = stored;
        return;
    }
    // The old one may be the sender of this change: it goes on the next loop turn.
    if (_duration) {
        // Hidden and taken out of the layout right away, so that the old and the new dropdown are
        // not seen together until the deletion happens.
        _duration->hide();
        _durationHolder->layout()->removeWidget(_duration);
        _duration->deleteLater();
    }
    auto *dropdown = new AppDropdown<int>(
        std::vector<int>(choices.begin(), choices.end()), [](const int &m) { return durationLabel(m); }, stored,
        [this](const int &m) { setDuration(m); });
    dropdown->setObjectName(u"routineScheduleDuration"_s);
    dropdown->setLabel(u"مدت تقریبی"_s);
    _duration = dropdown;
    _durationFor = stored;
    _durationHolder->layout()->addWidget(_duration);
}

// Copies _shown into the controls and changes nothing in it. Callers must have stored the new
// value before.
void RoutineScheduleEditor::refresh()
{
    const bool on = _shown.has_value();
    {
        // Keeps setChecked() from emitting toggled, which the constructor connects to
        // setScheduled().
        const QSignalBlocker block(_switch);
        _switch->setChecked(on);
    }
    _hintPresence->setPresent(!on);
    _fieldsPresence->setPresent(on);
    // With no schedule there is nothing to fill in, and the fields keep their last values while
    // they fade out.
    if (!on)
        return;
    for (const auto &[day, chip] : _chips)
        chip->setSelected(_shown->weekdays.contains(day));
    _time->setValue(timeOfDay(_shown->startMinuteOfDay));
    rebuildDuration();
    _startsOn->setValue(_shown->startsOn);
    // The end picker gets its earliest day before its value, so the value is set against the new
    // start and not the previous one.
    _endsOn->setFirstDate(_shown->startsOn);
    _endsOn->setValue(_shown->endsOn);
}

// The 32 is the card's padding of 16 on both sides. A width of 552 leaves 520 and puts time and
// duration side by side; 551 stacks them.
void RoutineScheduleEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Side by side from 520 of room (the card's padding aside).
    _timeRow->setDirection(event->size().width() - 32 >= 520 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

} // namespace vevuvi
