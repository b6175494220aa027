#pragma once

#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// Plans the reminders of scheduled payments as local notifications.
class BudgetCommitmentReminderCoordinator {
public:
    virtual ~BudgetCommitmentReminderCoordinator() = default;

    // Plans the reminder of one scheduled payment.
    virtual QCoro::Task<void> sync(BudgetCommitment commitment, DateTime now) = 0;
    // Removes the reminder of one scheduled payment.
    virtual QCoro::Task<void> cancel(QString commitmentId) = 0;
    // Cancels every pending commitment reminder.
    virtual QCoro::Task<void> suspendAll() = 0;

    // sync() for each, in order, one after another.
    QCoro::Task<void> syncAll(QList<BudgetCommitment> commitments, DateTime now);
};

// Plans and cancels nothing.
class IdleBudgetCommitmentReminderCoordinator final : public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<void> sync(BudgetCommitment commitment, DateTime now) override;
    QCoro::Task<void> cancel(QString commitmentId) override;
    QCoro::Task<void> suspendAll() override;
};

} // namespace vevuvi
