#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class NotificationScheduler;
class SettingsRepository;
class Task;
class TaskRepository;

// Turns the reminders of the stored tasks into scheduled notifications, all at once. The
// scheduled notifications are the only state.
//
// One reconcile runs at a time: a call made while one runs waits for one more run that
// starts after the current one ends, shared by every caller that comes meanwhile.
class TaskReminderCoordinator {
public:
    TaskReminderCoordinator(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<SettingsRepository> settings,
                            std::shared_ptr<NotificationScheduler> scheduler, std::shared_ptr<ClockService> clock);
    ~TaskReminderCoordinator();
    TaskReminderCoordinator(const TaskReminderCoordinator &) = delete;
    TaskReminderCoordinator &operator=(const TaskReminderCoordinator &) = delete;

    // Reads the settings and the open tasks, then replaces every task reminder with those
    // still ahead. Never fails: a failed read leaves the scheduled reminders as they were,
    // and a task whose reminder cannot be scheduled is passed over.
    QCoro::Task<void> reconcileAll();

    // Plans the reminders of one task again from its stored record (cancelled when it is gone
    // or gets none), for a change of that task alone. Queued like a reconcile; a full reconcile
    // waiting or running covers it.
    QCoro::Task<void> reconcileTask(QString taskId);

    // What a run works with; shared with the runs in progress.
    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
