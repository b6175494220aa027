#pragma once

#include <QCoroTask>

#include <functional>
#include <vector>

namespace vevuvi {

// Reminder families that re-plan everything from the active data scope: each cancels the
// reminders it has scheduled and plans again from the scope's records. The root view runs
// them every time a scope becomes active, so an account's reminders never outlive it.
struct ScopeReminderReconcilers {
    std::vector<std::function<QCoro::Task<void>()>> reconcileAll;
};

} // namespace vevuvi
