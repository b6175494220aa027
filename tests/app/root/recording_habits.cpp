#include "app/root/recording_habits.h"

#include "core/events/event_bus.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "support/fake_clock.h"
#include "support/goal_doubles.h"

namespace vevuvi {

namespace {

// The base gets no collaborators, so both reconcile calls are overridden to finish at once without
// using them.
class QuietReminders final : public HabitReminderCoordinator {
public:
    QuietReminders() : HabitReminderCoordinator(nullptr, nullptr, nullptr, nullptr) {}
    QCoro::Task<void> reconcileAll() override { co_return; }
    QCoro::Task<void> reconcileHabit(QString) override { co_return; }
};

} // namespace

HabitViewStatus RecordingHabitStore::status() const
{
    // Until a bloc is attached, a read is recorded as "external-refresh", since this is not
    // loading.
    return bloc ? bloc->state().status : HabitViewStatus::initial;
}

std::shared_ptr<HabitBloc> recordingHabits(std::shared_ptr<RecordingHabitStore> store)
{
    auto clock = std::make_shared<testing::FakeClockService>();
    HabitBloc::Dependencies d;
    d.getHabits = std::make_shared<GetHabits>(store);
    d.repository = store;
    d.streakCalculator = std::make_shared<StreakCalculator>(clock);
    d.linkHabitToGoal = std::make_shared<testing::GoalMissingLinkHabit>();
    d.eventBus = std::make_shared<EventBus>();
    d.reminders = std::make_shared<QuietReminders>();
    d.alarms = std::make_shared<HabitAlarmCoordinator>(nullptr, nullptr, nullptr);
    d.clock = clock;
    auto bloc = std::make_shared<HabitBloc>(std::move(d));
    // A plain pointer, because the bloc already shares ownership of the store and a shared one
    // back would keep both alive. It is valid only while the bloc lives.
    store->bloc = bloc.get();
    return bloc;
}

} // namespace vevuvi
