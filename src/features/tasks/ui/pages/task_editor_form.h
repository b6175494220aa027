#pragma once

#include "core/datetime/date_time.h"
#include "core/datetime/time_of_day.h"
#include "features/alarms/domain/linked_alarm_draft.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/usecases/create_task_input.h"
#include "features/tasks/presentation/models/task_list_modes.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// What the task editor was opened with; fixed for its life.
struct TaskEditorInputs {
    std::optional<Task> task;
    std::optional<QString> initialGoalId;
    std::optional<QString> initialMilestoneId;
    std::optional<TaskEditorPrefill> prefill;

    bool isEditing() const noexcept { return task.has_value(); }
};

// The values the task editor edits, with what it derives from them. Widget-free, so the
// rules can be checked on their own.
struct TaskEditorForm {
    static constexpr double minEstimate = 15;
    static constexpr double maxEstimate = 960;

    QString title;
    QString description;
    TaskPriority priority = TaskPriority::medium;
    TaskEnergyRequirement energyRequirement = TaskEnergyRequirement::routine;
    bool hasEstimate = false;
    double estimateMinutes = 30;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;

    bool hasDate = false;
    // Local midnight of the chosen day.
    std::optional<DateTime> date;
    bool hasTime = false;
    std::optional<TimeOfDay> time;
    bool reminderEnabled = false;
    int reminderOffsetMinutes = 0;
    int reminderMinuteOfDay = 540;
    bool alarmEnabled = false;
    int alarmOffsetMinutes = 0;
    int alarmMinuteOfDay = 540;
    AlarmPrivacyMode alarmPrivacy = AlarmPrivacyMode::discreet;

    static TaskEditorForm initial(const TaskEditorInputs &inputs);

    bool hasDay() const noexcept { return hasDate && date.has_value(); }
    std::optional<DateTime> scheduledAt() const;
    TaskReminder taskReminder() const;
    std::optional<DateTime> alarmAt() const;
    LinkedAlarmDraft linkedAlarmDraft() const;
    void applyAlarmDraft(const LinkedAlarmDraft &draft);

    // Sets the day (its local midnight) and turns the day on.
    void setDay(const DateTime &day);
    // Day, time, reminder and alarm off; offsets, minutes of day and privacy kept.
    void removeDay();
    void setTime(TimeOfDay value);
    void removeTime();
    void setGoal(std::optional<QString> id);

    // Rounded whole minutes, when the estimate is on.
    std::optional<int> estimateWholeMinutes() const;
    QStringList tags(const TaskEditorInputs &inputs) const;

    CreateTaskInput createInput(const TaskEditorInputs &inputs) const;
    // The update of `current` (the task as held now) changing only the editor's fields.
    Task updatedTask(const Task &current, const TaskEditorInputs &inputs) const;
};

// Local hour, minute or second not zero.
bool isTimedSchedule(const DateTime &scheduledAt);
// "۴۵ دقیقه", "۱٫۵ ساعت", "۲ ساعت"; the decimal rounds half up (75 → ۱٫۳).
QString taskEditorDurationLabel(int minutes);
// The reminder offset choices of a timed schedule, and the alarm's.
struct TaskEditorOffsetChoice {
    int minutes;
    QString label;
};
QList<TaskEditorOffsetChoice> taskReminderOffsetChoices();
QList<TaskEditorOffsetChoice> taskAlarmOffsetChoices();
QString alarmPrivacyChipLabel(AlarmPrivacyMode mode);
QString alarmPrivacyExplanation(AlarmPrivacyMode mode);

} // namespace vevuvi
