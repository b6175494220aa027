#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/message_number.h"
#include "core/shared/shared_future.h"
#include "core/shared/state_machine.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class CompleteHabit;
class CreateHabit;
class DeleteHabit;
class EventBus;
class GetHabits;
class HabitAlarmCoordinator;
class HabitReminderCoordinator;
class HabitRepository;
class LinkHabitToGoal;
class StreakCalculator;
class UnlinkHabitFromGoal;
class UpdateHabit;
class UseMinimumHabitVersion;

// Drives the habit screens: loads the habits and the last 31 days' completions, keeps a
// selected day and habit, and runs every change as saving, use case, reminder and alarm
// reconcile, fresh load and a Persian message. Follows goal-link changes made elsewhere.
//
// Handlers run side by side; the day steps (toggles and completes) run one at a time in
// their own lane, so quick taps add up.
class HabitBloc final : public Bloc<HabitState, HabitEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetHabits> getHabits;
        std::shared_ptr<CreateHabit> createHabit;
        std::shared_ptr<UpdateHabit> updateHabit;
        std::shared_ptr<DeleteHabit> deleteHabit;
        std::shared_ptr<CompleteHabit> completeHabit;
        std::shared_ptr<UseMinimumHabitVersion> useMinimumVersion;
        std::shared_ptr<HabitRepository> repository;
        std::shared_ptr<StreakCalculator> streakCalculator;
        std::shared_ptr<LinkHabitToGoal> linkHabitToGoal;
        std::shared_ptr<UnlinkHabitFromGoal> unlinkHabitFromGoal;
        std::shared_ptr<EventBus> eventBus;
        std::shared_ptr<HabitReminderCoordinator> reminders;
        std::shared_ptr<HabitAlarmCoordinator> alarms;
        std::shared_ptr<ClockService> clock;
    };

    explicit HabitBloc(Dependencies dependencies);
    ~HabitBloc() override;

    const Dependencies &dependencies() const noexcept { return _d; }

    // A whole number without decimals, anything else with one (rounded half away from 0).
    static QString formatProgress(double value);

protected:
    QCoro::Task<> onEvent(HabitEvent event) override;
    void onClose() override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(HabitState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    struct Lists {
        QList<Habit> habits;
        QList<HabitCompletion> completions;
    };
    // A change; yields its success message.
    using Action = std::function<QCoro::Task<QString>()>;

    QCoro::Task<> load(std::optional<DateTime> date);
    QCoro::Task<> externalRefresh();
    // `habitId` names the one habit the action changes, whose reminders alone are planned again.
    // `completionsOnly`: the action wrote that habit's completions and nothing else. An action
    // that makes the habit names it in `createdId` once it is stored.
    QCoro::Task<> run(Action action, std::optional<QString> requestId = std::nullopt,
                      std::optional<QString> habitId = std::nullopt, bool completionsOnly = false,
                      std::shared_ptr<QString> createdId = nullptr);
    QCoro::Task<> inStepLane(HabitToggleRequested event);
    QCoro::Task<> toggle(HabitToggleRequested event);
    QCoro::Task<> select(QString habitId);
    QCoro::Task<Lists> readLists();
    // The lists shown with one habit's completions read again (the whole lists when none
    // were read yet today).
    QCoro::Task<Lists> readListsOfHabit(QString habitId);
    // Every habit's reminders, or those of the one named.
    QCoro::Task<void> reconcile(std::optional<QString> habitId = std::nullopt);

    QCoro::Task<QString> create(HabitCreateRequested event, std::shared_ptr<QString> createdId);
    QCoro::Task<QString> update(HabitUpdateRequested event);
    QCoro::Task<QString> useMinimum(QString habitId);

    HabitDay today() const;
    void emitMessage(HabitState next, QString message);
    void emitFailure(std::exception_ptr error, std::optional<QString> requestId);

    Dependencies _d;
    Subscription _goalConnections;
    // The day whose 31 days the last lists read end with.
    std::optional<HabitDay> _listsDay;
    // Completes when the last step queued has run.
    std::optional<SharedFuture<void>> _stepTail;
};

} // namespace vevuvi
