#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class MedicationReminderCoordinator;

// Keeps the medication reminders with the active account: none while no account is active, and
// on a change of account the previous one's go before the new one's are planned (even when
// planning them fails).
class MedicationAccountReminders {
public:
    using Plan = std::function<QCoro::Task<void>()>;

    MedicationAccountReminders(std::function<std::shared_ptr<MedicationReminderCoordinator>()> reminders, Plan plan);

    // The account became or stays the active one; none: no account is active.
    QCoro::Task<void> follow(std::optional<QString> userId);

private:
    struct State {
        std::function<std::shared_ptr<MedicationReminderCoordinator>()> reminders;
        Plan plan;
        // The account whose reminders may be pending; none when nothing is known.
        std::optional<QString> planned;
    };
    static QCoro::Task<void> run(std::shared_ptr<State> state, std::optional<QString> userId);

    std::shared_ptr<State> _state;
};

} // namespace vevuvi
