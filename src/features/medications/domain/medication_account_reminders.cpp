/*
 * Suspends all pending reminders unless the given account is the one last planned for, then plans
 * again if there is an account. The account last planned for lives in a shared state that each run
 * holds and updates.
 */
#include "features/medications/domain/medication_account_reminders.h"

#include "features/medications/domain/medication_reminder_coordinator.h"

namespace vevuvi {

MedicationAccountReminders::MedicationAccountReminders(
    std::function<std::shared_ptr<MedicationReminderCoordinator>()> reminders, Plan plan)
    : _state(std::make_shared<State>(State{std::move(reminders), std::move(plan), std::nullopt}))
{
}

QCoro::Task<void> MedicationAccountReminders::follow(std::optional<QString> userId)
{
    // The coroutine gets its own reference to the state, so it can finish after this object is
    // destroyed.
    return run(_state, std::move(userId));
}

QCoro::Task<void> MedicationAccountReminders::run(std::shared_ptr<State> state, std::optional<QString> userId)
{
    const std::shared_ptr<MedicationReminderCoordinator> reminders = state->reminders();
    if (!userId || state->planned != userId) {
        // What is pending may be another account's (or, at start, unknown).
        state->planned.reset();
        // The record is cleared first, so if suspending throws, the next call suspends again.
        QCoro::Task<void> suspending = reminders->suspendAll();
        co_await std::move(suspending);
    }
    if (!userId)
        co_return;
    // Set before planning: if the plan throws, some reminders may already be pending, and a switch
    // to another account must still suspend them.
    state->planned = userId;
    QCoro::Task<void> planning = state->plan();
    co_await std::move(planning);
}

} // namespace vevuvi
