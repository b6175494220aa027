#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

class ServiceLocator;

// Where the tasks and the habits features put the re-planning of their reminders, so the
// notification settings can run it without knowing either feature. An empty slot is skipped.
struct SettingsReminderReconcilers {
    using Reconcile = std::function<QCoro::Task<void>()>;
    Reconcile reconcileTaskReminders;
    Reconcile reconcileHabitReminders;

    // The container's slots, registered on first use.
    static std::shared_ptr<SettingsReminderReconcilers> of(ServiceLocator &container);
};

} // namespace vevuvi
