#pragma once

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class BudgetCommitmentReminderCoordinator;
class BudgetRepository;
class ClockService;

// Plans the commitment reminders again from the stored commitments, in their order.
QCoro::Task<void> reconcileBudgetReminders(std::shared_ptr<BudgetRepository> repository,
                                           std::shared_ptr<BudgetCommitmentReminderCoordinator> reminders,
                                           std::shared_ptr<ClockService> clock);

} // namespace vevuvi
