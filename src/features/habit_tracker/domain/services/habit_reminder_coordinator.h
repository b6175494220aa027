#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class HabitRepository;
class NotificationScheduler;
class SettingsRepository;

// Turns the stored habits' reminder times into planned notifications, rebuilt from
// scratch on every run. Holds no state but its run queue.
//
// One reconcile runs at a time: a call made while one runs waits for one more run that
// starts after the current one ends, shared by every caller that comes meanwhile.
class HabitReminderCoordinator {
public:
    // The most occurrences a monthly habit is planned ahead, and the days looked at.
    static constexpr int monthlyOccurrenceLimit = 32;
    static constexpr int monthlyDayWindow = 371;

    HabitReminderCoordinator(std::shared_ptr<HabitRepository> habits, std::shared_ptr<SettingsRepository> settings,
                             std::shared_ptr<NotificationScheduler> scheduler, std::shared_ptr<ClockService> clock);
    virtual ~HabitReminderCoordinator();
    HabitReminderCoordinator(const HabitReminderCoordinator &) = delete;
    HabitReminderCoordinator &operator=(const HabitReminderCoordinator &) = delete;

    // Reads the settings, the habits and today's completions, then cancels every habit
    // reminder and plans them again (none when reminders are off). Never fails: a failed
    // read leaves the planned reminders as they were, and a habit whose planning fails is
    // passed over.
    virtual QCoro::Task<void> reconcileAll();

    // Plans the reminders of one habit again from its stored record (cancelled when it is gone
    // or gets none), for a change of that habit alone. Queued like a reconcile; a full reconcile
    // waiting or running covers it.
    virtual QCoro::Task<void> reconcileHabit(QString habitId);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
