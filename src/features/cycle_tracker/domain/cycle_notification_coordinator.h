#pragma once

#include "core/shared/coalescing_runner.h"
#include "core/shared/shared_future.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi {

class NotificationService;

// Plans the user's cycle reminders as local notifications: before the predicted period, the
// daily log, the period end check, the next contraception action and the fertile window. Keeps
// no record of what it planned: each reminder's id comes from the user and its kind. Failures
// of the notification service reach the caller; nothing happens while it is not initialised.
class CycleNotificationCoordinator {
public:
    // The kinds whose ids a user's reminders take; "contraception_daily" is only cancelled.
    static const QStringList ownedKeys;

    explicit CycleNotificationCoordinator(std::shared_ptr<NotificationService> service);
    virtual ~CycleNotificationCoordinator();
    CycleNotificationCoordinator(const CycleNotificationCoordinator &) = delete;
    CycleNotificationCoordinator &operator=(const CycleNotificationCoordinator &) = delete;

    // Replaces the user's cycle reminders by those the settings ask for. One pass at a time:
    // a call during a pass is kept (a later one replaces it) and runs after it, and its task
    // ends at once.
    virtual QCoro::Task<void> sync(std::optional<MenstrualCycle> ongoingPeriod,
                                   std::optional<CyclePrediction> prediction, CycleSettings settings, DateTime now,
                                   QString userId);
    // Cancels every pending cycle reminder of any user (found by the payload's entity type),
    // once the passes that run have ended.
    virtual QCoro::Task<void> suspendAll();
    // Cancels the ids of the user's owned kinds, one after another.
    virtual QCoro::Task<void> cancelAllForUser(QString userId);

    // The notification id of a user's reminder kind.
    static int notificationId(const QString &userId, const QString &key);

private:
    struct SyncRequest {
        std::optional<MenstrualCycle> ongoingPeriod;
        std::optional<CyclePrediction> prediction;
        CycleSettings settings;
        DateTime now;
        QString userId;
    };
    // The pass that runs, while one does.
    struct Passes {
        std::optional<SharedFuture<void>> current;
    };
    static QCoro::Task<void> runPass(std::shared_ptr<NotificationService> service, std::shared_ptr<Passes> passes,
                                     SyncRequest request);
    static QCoro::Task<void> syncNow(std::shared_ptr<NotificationService> service, SyncRequest request);
    static QCoro::Task<void> cancelOwned(std::shared_ptr<NotificationService> service, QString userId);

    std::shared_ptr<NotificationService> _service;
    std::shared_ptr<Passes> _passes = std::make_shared<Passes>();
    CoalescingRunner<SyncRequest> _syncs;
};

} // namespace vevuvi
