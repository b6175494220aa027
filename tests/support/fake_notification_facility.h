#pragma once

#include "core/notifications/notification_facility.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vevuvi::testing {

// A notification facility in memory, with the interface of the platform layer. It keeps
// scheduled notifications until fireDue() or a cancel, records every call, and lets a
// test tap notifications or fail operations.
class FakeNotificationFacility final : public NotificationFacility {
public:
    struct Scheduled {
        PlatformNotification notification;
        DateTime at;
    };

    // What initialize() answers.
    bool initializeResult = true;
    // What launchDetails() answers.
    NotificationLaunchDetails launch;
    // Called with the operation's name ("show", "zonedSchedule", "cancel", "cancelAll",
    // "pendingNotificationRequests") and the id (or -1) before it acts; may throw.
    std::function<void(const QString &operation, int id)> beforeEach;

    int initializeCount = 0;
    NotificationFacilitySettings settings;
    // Every notification shown, directly or by fireDue(), in order.
    QList<PlatformNotification> shown;
    // Pending ones, in the order scheduled (a new schedule with a known id replaces it in place).
    QList<Scheduled> scheduled;
    QList<int> cancelled;
    int cancelAllCount = 0;
    // "<operation>" or "<operation>:<id>" for every call that got past beforeEach.
    QStringList calls;

    QCoro::Task<bool> initialize(NotificationFacilitySettings settings, TapHandler onTap) override;
    QCoro::Task<NotificationLaunchDetails> launchDetails() override;
    QCoro::Task<void> show(PlatformNotification notification) override;
    QCoro::Task<void> zonedSchedule(PlatformNotification notification, DateTime at) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationRequests() override;

    // Shows and removes every scheduled notification due at or before `now`.
    void fireDue(const DateTime &now);
    // Taps the last shown notification with that id (its payload text); false when none.
    bool tap(int id);
    // A tap with any payload text.
    void tapWithPayload(std::optional<QString> payload, int id = 0);

    const Scheduled *findScheduled(int id) const;
    QList<int> scheduledIds() const;
    // Every scheduled notification as "id at title body", sorted: two plans compare as lists.
    QStringList scheduledAsText() const;

private:
    void enter(const QString &operation, int id);

    TapHandler _onTap;
};

} // namespace vevuvi::testing
