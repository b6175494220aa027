#pragma once

#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QList>

#include <memory>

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
    virtual QCoro::Task<void> syncAll(QList<BudgetCommitment> commitments, DateTime now);
};

class NotificationService;

// One local notification per active payment with its reminder on: at 09:00 on the reminder
// day, under the stable id of "budget:" and the payment's id, its payload naming the payment.
// Cancels go by payload. The notification service cannot repeat, so a recurring payment's next
// reminder is planned when it is paid and at each re-planning. Nothing is planned while the
// service is missing or not initialised; failures are logged and swallowed.
class LocalBudgetCommitmentReminderCoordinator final : public BudgetCommitmentReminderCoordinator {
public:
    static const QString entityType;
    static const QString route;

    explicit LocalBudgetCommitmentReminderCoordinator(std::shared_ptr<NotificationService> service);

    QCoro::Task<void> sync(BudgetCommitment commitment, DateTime now) override;
    // All payments' reminders in one batch: those no longer wanted go, new or changed ones come.
    QCoro::Task<void> syncAll(QList<BudgetCommitment> commitments, DateTime now) override;
    QCoro::Task<void> cancel(QString commitmentId) override;
    QCoro::Task<void> suspendAll() override;

    static int notificationIdOf(const QString &commitmentId);
    // The reminder's moment: 09:00 `reminderDaysBefore` calendar days before the due day.
    static DateTime reminderTimeOf(const BudgetCommitment &commitment);

private:
    std::shared_ptr<NotificationService> _service;
};

} // namespace vevuvi
