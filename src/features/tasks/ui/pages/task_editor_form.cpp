/*
 * Holds the task editor's values apart from its widgets and converts them to and from tasks.
 * TaskEditorForm::initial fills a form from an existing task or from the values for a new one, the
 * setters keep day, time, goal and milestone consistent, and createInput or updatedTask turns the
 * result into what is saved. Day and time are stored separately and joined by scheduledAt, which
 * the alarm and status rules build on. The linked alarm travels on its own as a LinkedAlarmDraft.
 * Free functions at the end supply labels and choices.
 */
#include "features/tasks/ui/pages/task_editor_form.h"

#include "core/extensions/string_x.h"
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vevuvi {

namespace {

// Marks the tag that carries the milestone link; tags() strips and rebuilds the tags that start
// with it.
const QString milestonePrefix = QStringLiteral("milestone:");

DateTime localMidnight(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

// An existing task wins outright: prefill and the initial goal and milestone are read just for a
// new one. The alarm fields keep their defaults here and arrive later through applyAlarmDraft.
TaskEditorForm TaskEditorForm::initial(const TaskEditorInputs &inputs)
{
    TaskEditorForm form;
    std::optional<int> estimate;
    if (inputs.task) {
        const Task &task = *inputs.task;
        form.title = task.title();
        form.description = task.description();
        form.priority = task.priority();
        form.energyRequirement = task.energyRequirement();
        if (task.estimatedDuration())
            estimate = int(std::chrono::duration_cast<std::chrono::minutes>(*task.estimatedDuration()).count());
        form.goalId = task.goalId();
        form.milestoneId = task.milestoneId();
        if (task.scheduledAt()) {
            const DateTime local = task.scheduledAt()->toLocal();
            form.date = localMidnight(local);
            form.hasDate = true;
            // The time is filled even for a date-only task, where it is 0:00; hasTime is what
            // tells whether it counts. Local midnight stands for no time, so a task set to exactly
            // 0:00 opens as date-only.
            form.time = TimeOfDay{local.hour(), local.minute()};
            form.hasTime = local.hour() != 0 || local.minute() != 0;
        }
        form.reminderEnabled = task.reminder().enabled;
        form.reminderOffsetMinutes = task.reminder().offsetMinutes;
        form.reminderMinuteOfDay = task.reminder().minuteOfDay;
    } else {
        if (inputs.prefill) {
            form.title = inputs.prefill->title;
            form.description = inputs.prefill->description;
            // Zero or less means the prefill brings no estimate.
            if (inputs.prefill->estimatedMinutes > 0)
                estimate = inputs.prefill->estimatedMinutes;
        }
        form.goalId = inputs.initialGoalId;
        form.milestoneId = inputs.initialMilestoneId;
    }
    form.hasEstimate = estimate.has_value();
    // Kept within the range even when the estimate is off, so turning it on starts from a valid
    // value. No estimate gives 30, 5 becomes 15 and 2000 becomes 960.
    form.estimateMinutes = std::clamp(double(estimate.value_or(30)), minEstimate, maxEstimate);
    return form;
}

std::optional<DateTime> TaskEditorForm::scheduledAt() const
{
    // A time without a day yields no schedule, whatever hasTime says.
    if (!hasDay())
        return std::nullopt;
    const int hour = hasTime && time ? time->hour : 0;
    const int minute = hasTime && time ? time->minute : 0;
    return DateTime::local(date->year(), date->month(), date->day(), hour, minute);
}

TaskReminder TaskEditorForm::taskReminder() const
{
    return TaskReminder{reminderEnabled, reminderOffsetMinutes, reminderMinuteOfDay};
}

std::optional<DateTime> TaskEditorForm::alarmAt() const
{
    const std::optional<DateTime> schedule = scheduledAt();
    if (!alarmEnabled || !schedule)
        return std::nullopt;
    const DateTime local = schedule->toLocal();
    // A task at 14:30 with an offset of 30 rings at 14:00, and an offset longer than the time
    // since midnight moves it to the day before. A date-only task falls through to the minute of
    // the day, where 540 gives 9:00.
    if (isTimedSchedule(local))
        return local - std::chrono::minutes(alarmOffsetMinutes);
    return DateTime::local(local.year(), local.month(), local.day(), alarmMinuteOfDay / 60, alarmMinuteOfDay % 60);
}

LinkedAlarmDraft TaskEditorForm::linkedAlarmDraft() const
{
    return LinkedAlarmDraft{alarmEnabled, alarmOffsetMinutes, alarmMinuteOfDay, alarmPrivacy};
}

// Counterpart of linkedAlarmDraft: both carry the same four fields, so a new alarm field has to be
// added in both or it is lost on the way.
void TaskEditorForm::applyAlarmDraft(const LinkedAlarmDraft &draft)
{
    alarmEnabled = draft.enabled;
    alarmOffsetMinutes = draft.offsetMinutes;
    alarmMinuteOfDay = draft.minuteOfDay;
    alarmPrivacy = draft.privacyMode;
}

// A time already chosen is left alone, so moving the task to another day keeps its hour.
void TaskEditorForm::setDay(const DateTime &day)
{
    date = localMidnight(day);
    hasDate = true;
}

void TaskEditorForm::removeDay()
{
    hasDate = false;
    hasTime = false;
    // Reminder and alarm go off with the day because both are worked out from the schedule.
    reminderEnabled = false;
    alarmEnabled = false;
    date.reset();
    time.reset();
}

void TaskEditorForm::setTime(TimeOfDay value)
{
    time = value;
    hasTime = true;
}

// The reminder and alarm stay on; without a time they switch from their offset to their minute of
// the day.
void TaskEditorForm::removeTime()
{
    hasTime = false;
    time.reset();
}

// A milestone belongs to a goal, so clearing the goal clears it too.
void TaskEditorForm::setGoal(std::optional<QString> id)
{
    goalId = std::move(id);
    if (!goalId)
        milestoneId.reset();
}

// The stored value is a double and is rounded to the nearest minute: 44.6 gives 45.
std::optional<int> TaskEditorForm::estimateWholeMinutes() const
{
    if (!hasEstimate)
        return std::nullopt;
    return int(std::lround(estimateMinutes));
}

QStringList TaskEditorForm::tags(const TaskEditorInputs &inputs) const
{
    QStringList result;
    if (inputs.task) {
        for (const QString &tag : inputs.task->tags())
            if (!tag.startsWith(milestonePrefix))
                result << tag;
    } else if (inputs.prefill) {
        result = QStringList(inputs.prefill->tags.begin(), inputs.prefill->tags.end());
        // Sorting gives the same order whatever order the prefill's tags came in.
        result.sort();
    }
    if (goalId && milestoneId)
        result << milestonePrefix + *milestoneId;
    return result;
}

CreateTaskInput TaskEditorForm::createInput(const TaskEditorInputs &inputs) const
{
    CreateTaskInput input;
    input.title = title;
    input.description = description;
    input.priority = priority;
    input.energyRequirement = energyRequirement;
    if (const auto minutes = estimateWholeMinutes())
        input.estimatedDuration = std::chrono::duration_cast<Duration>(std::chrono::minutes(*minutes));
    input.scheduledAt = scheduledAt();
    input.reminder = taskReminder();
    input.tags = tags(inputs);
    input.goalId = goalId;
    input.milestoneId = milestoneId;
    return input;
}

Task TaskEditorForm::updatedTask(const Task &current, const TaskEditorInputs &inputs) const
{
    const std::optional<DateTime> schedule = scheduledAt();
    TaskStatus status = current.status();
    // Inbox and planned follow the schedule, so adding a day plans an inbox task and removing it
    // sends the task back. Completed, cancelled and archived tasks keep their status when edited.
    if (status == TaskStatus::inbox || status == TaskStatus::planned)
        status = schedule ? TaskStatus::planned : TaskStatus::inbox;

    // Tags are read from the task as it is now and not as it was when the editor opened, so a tag
    // added meanwhile survives.
    TaskEditorInputs tagSource = inputs;
    tagSource.task = current;

    TaskPatch patch;
    patch.title = title;
    patch.description = description;
    patch.priority = priority;
    patch.energyRequirement = energyRequirement;
    const std::optional<int> minutes = estimateWholeMinutes();
    // An emptied field is sent as an explicit clear, so switching the estimate off removes the
    // stored duration. Schedule, goal and milestone work the same way.
    patch.estimatedDuration =
        minutes ? Clearable<Duration>(std::chrono::duration_cast<Duration>(std::chrono::minutes(*minutes)))
                : Clearable<Duration>::clear();
    patch.scheduledAt = schedule ? Clearable<DateTime>(*schedule) : Clearable<DateTime>::clear();
    patch.reminder = taskReminder();
    patch.status = status;
    patch.goalId = goalId ? Clearable<QString>(*goalId) : Clearable<QString>::clear();
    patch.milestoneId = goalId && milestoneId ? Clearable<QString>(*milestoneId) : Clearable<QString>::clear();
    patch.tags = tags(tagSource);
    return current.copyWith(patch);
}

bool isTimedSchedule(const DateTime &scheduledAt)
{
    const DateTime local = scheduledAt.toLocal();
    // Seconds count too: 0:00:30 is a timed schedule even though hour and minute are zero.
    return local.hour() != 0 || local.minute() != 0 || local.second() != 0;
}

QString taskEditorDurationLabel(int minutes)
{
    if (minutes < 60)
        return StringX::toPersianDigits(QString::number(minutes)) + QStringLiteral(" دقیقه");
    if (minutes % 60 == 0)
        return StringX::toPersianDigits(QString::number(minutes / 60)) + QStringLiteral(" ساعت");
    // Tenths of an hour, half up, in whole numbers so 1.25 does not fall to 1.2.
    const int tenths = (minutes * 10 + 30) / 60;
    // A whole number of hours after rounding drops its decimal: 119 minutes gives (1190 + 30) / 60
    // = 20 tenths and reads as 2 hours, not 2.0.
    const QString text = StringX::toPersianNumberText(
        tenths % 10 == 0 ? QString::number(tenths / 10) : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10));
    return text + QStringLiteral(" ساعت");
}

QList<TaskEditorOffsetChoice> taskReminderOffsetChoices()
{
    return {{0, QStringLiteral("سر وقت")},        {10, QStringLiteral("۱۰ دقیقه قبل")},
            {30, QStringLiteral("۳۰ دقیقه قبل")}, {60, QStringLiteral("۱ ساعت قبل")},
            {120, QStringLiteral("۲ ساعت قبل")},  {1440, QStringLiteral("۱ روز قبل")}};
}

// Shorter than the reminder's list: the longest offset offered for an alarm is one hour.
QList<TaskEditorOffsetChoice> taskAlarmOffsetChoices()
{
    return {{0, QStringLiteral("سر وقت")},
            {10, QStringLiteral("۱۰ دقیقه قبل")},
            {30, QStringLiteral("۳۰ دقیقه قبل")},
            {60, QStringLiteral("۱ ساعت قبل")}};
}

QString alarmPrivacyChipLabel(AlarmPrivacyMode mode)
{
    switch (mode) {
    case AlarmPrivacyMode::full:
        return QStringLiteral("عنوان کامل");
    case AlarmPrivacyMode::discreet:
        return QStringLiteral("خصوصی");
    case AlarmPrivacyMode::private_:
        return QStringLiteral("کاملاً خصوصی");
    }
    // A value outside the enumerators gives an empty label; alarmPrivacyExplanation ends the same
    // way.
    return {};
}

QString alarmPrivacyExplanation(AlarmPrivacyMode mode)
{
    switch (mode) {
    case AlarmPrivacyMode::full:
        return QStringLiteral("عنوان مورد متصل روی صفحه قفل دیده می‌شود.");
    case AlarmPrivacyMode::discreet:
        return QStringLiteral(
            "جزئیات حساس را پنهان می‌کند و فقط نوع یادآوری را نشان می‌دهد.");
    case AlarmPrivacyMode::private_:
        return QStringLiteral("فقط نام تارنل نمایش داده می‌شود.");
    }
    return {};
}

} // namespace vevuvi
