/*
 * Turns scheduled payments into local notifications and takes them away again. A payment is mapped
 * to at most one wanted notification, and the resulting list is handed to a shared helper that
 * reconciles it with what is already planned; cancelling instead selects notifications by their
 * payload. The local coordinator's tasks return early without a ready service and log whatever is
 * thrown. They use the coordinator across suspension points, so it must outlive them.
 */
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"

#include "core/extensions/string_x.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_batch.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"

#include <exception>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The wanted notification of a payment: none when it is inactive, its reminder off or its
// moment not after now.
std::optional<NotificationScheduleItem> wantedOf(const BudgetCommitment &c, const DateTime &now)
{
    if (!c.isActive || !c.reminderEnabled)
        return std::nullopt;
    const DateTime at = LocalBudgetCommitmentReminderCoordinator::reminderTimeOf(c);
    // A moment equal to now is dropped too: with the reminder on the due day itself, planning at
    // 09:00 sharp or later gives none.
    if (!at.isAfter(now))
        return std::nullopt;
    const bool dueDay = c.reminderDaysBefore == 0;
    const QString title = dueDay ? u"پرداخت امروز"_s : u"یادآوری پرداخت پیش رو"_s;
    const QString days = c.reminderDaysBefore == 1
                             ? u"یک روز"_s
                             : u"%1 روز"_s.arg(StringX::toPersianDigits(QString::number(c.reminderDaysBefore)));
    // Both values go in through one arg() call, which fills the places in a single pass, so a
    // title that itself contains "%2" is left as written.
    const QString body = dueDay ? u"«%1» برای امروز برنامه‌ریزی شده است."_s.arg(c.title)
                                : u"«%1» %2 دیگر موعد دارد."_s.arg(c.title, days);
    // The type and id set here are what the cancelling predicates below compare, so the two must
    // stay in step.
    NotificationPayload payload(LocalBudgetCommitmentReminderCoordinator::route,
                                {.entityType = LocalBudgetCommitmentReminderCoordinator::entityType, .entityId = c.id});
    return NotificationScheduleItem{
        AppNotificationRequest(LocalBudgetCommitmentReminderCoordinator::notificationIdOf(c.id), title, body,
                               std::move(payload), AppNotificationChannel::general, AppNotificationPriority::normal),
        at,
        {}};
}

bool isBudgetReminder(const NotificationPayload &payload)
{
    return payload.entityType() == LocalBudgetCommitmentReminderCoordinator::entityType;
}

// Rethrows the exception in flight to learn its type, so call it only from inside a catch block;
// with none in flight, the bare throw ends the program.
void logFailure(const char *what)
{
    try {
        throw;
    } catch (const std::exception &error) {
        qWarning("Budget payment reminders could not be %s: %s", what, error.what());
    } catch (...) {
        qWarning("Budget payment reminders could not be %s", what);
    }
}

} // namespace

QCoro::Task<void> BudgetCommitmentReminderCoordinator::syncAll(QList<BudgetCommitment> commitments, DateTime now)
{
    // The list is this coroutine's own copy, so its elements can be moved out. An exception from
    // one payment ends the loop before the next.
    for (BudgetCommitment &commitment : commitments) {
        QCoro::Task<void> planned = sync(std::move(commitment), now);
        co_await std::move(planned);
    }
}

const QString LocalBudgetCommitmentReminderCoordinator::entityType = u"budgetCommitment"_s;
const QString LocalBudgetCommitmentReminderCoordinator::route = u"/life/budget/commitments"_s;

LocalBudgetCommitmentReminderCoordinator::LocalBudgetCommitmentReminderCoordinator(
    std::shared_ptr<NotificationService> service)
    : _service(std::move(service))
{
}

int LocalBudgetCommitmentReminderCoordinator::notificationIdOf(const QString &commitmentId)
{
    return int(NotificationScheduler::stableId(QString(u"budget:"_s + commitmentId)));
}

DateTime LocalBudgetCommitmentReminderCoordinator::reminderTimeOf(const BudgetCommitment &c)
{
    const DateTime due = c.nextDueDate;
    // The day number can drop to 0 or below, for example 3 - 5 = -2, and DateTime::local is relied
    // on to carry it into the previous month. Counting days instead of 24-hour spans keeps 09:00
    // when the clocks change.
    return DateTime::local(due.year(), due.month(), due.day() - c.reminderDaysBefore, 9, 0);
}

QCoro::Task<void> LocalBudgetCommitmentReminderCoordinator::sync(BudgetCommitment commitment, DateTime now)
{
    if (!_service || !_service->isInitialized())
        co_return;
    try {
        // Stays empty when no reminder is wanted; the call below still runs, so that an earlier
        // reminder of this payment goes.
        QList<NotificationScheduleItem> wanted;
        if (std::optional<NotificationScheduleItem> item = wantedOf(commitment, now))
            wanted.append(std::move(*item));
        // The predicate is true for payloads of other payments, so that this list of at most one
        // item does not make their reminders unwanted.
        const QString id = commitment.id;
        // Named, not built inside the co_await: g++ 12 destroys such a temporary twice.
        std::function<bool(const NotificationPayload &)> others = [id](const NotificationPayload &p) {
            return p.entityId() != id;
        };
        QCoro::Task<NotificationSyncOutcome> syncing =
            syncNotificationsOfEntityType(*_service, entityType, std::move(wanted), std::move(others));
        co_await std::move(syncing);
    } catch (...) {
        logFailure("planned");
    }
}

QCoro::Task<void> LocalBudgetCommitmentReminderCoordinator::syncAll(QList<BudgetCommitment> commitments, DateTime now)
{
    if (!_service || !_service->isInitialized())
        co_return;
    try {
        QList<NotificationScheduleItem> wanted;
        for (const BudgetCommitment &commitment : commitments) {
            if (std::optional<NotificationScheduleItem> item = wantedOf(commitment, now))
                wanted.append(std::move(*item));
        }
        // No predicate here, so the list stands for all payments: a reminder whose payment the
        // caller left out counts as no longer wanted.
        QCoro::Task<NotificationSyncOutcome> syncing =
            syncNotificationsOfEntityType(*_service, entityType, std::move(wanted));
        co_await std::move(syncing);
    } catch (...) {
        logFailure("planned");
    }
}

QCoro::Task<void> LocalBudgetCommitmentReminderCoordinator::cancel(QString commitmentId)
{
    if (!_service || !_service->isInitialized())
        co_return;
    try {
        // Both tests are needed, since a notification of another kind could carry the same entity
        // id.
        std::function<bool(const NotificationPayload &)> match = [commitmentId](const NotificationPayload &p) {
            return isBudgetReminder(p) && p.entityId() == commitmentId;
        };
        QCoro::Task<int> cancelling = cancelNotificationsWhere(*_service, std::move(match));
        co_await std::move(cancelling);
    } catch (...) {
        logFailure("cancelled");
    }
}

QCoro::Task<void> LocalBudgetCommitmentReminderCoordinator::suspendAll()
{
    if (!_service || !_service->isInitialized())
        co_return;
    try {
        // Matches on the type alone, so it also covers reminders whose payment no longer exists.
        QCoro::Task<int> cancelling = cancelNotificationsWhere(*_service, isBudgetReminder);
        co_await std::move(cancelling);
    } catch (...) {
        logFailure("cancelled");
    }
}

} // namespace vevuvi
