#pragma once

#include "core/notifications/notification_facility.h"
#include "core/notifications/pending_notification_table.h"

#include <QHash>

#include <chrono>
#include <memory>

namespace vevuvi {

class ClockService;
class NotificationDisplay;
class Timer;
class TimerSource;

// The notification facility of the desktop: scheduled notifications wait in a pending
// table in the application's data folder and are shown through a NotificationDisplay
// when due. One single-shot timer serves the earliest entry; long waits are armed in
// steps of at most `maxTimerStep` and recomputed from the wall clock, so suspend and
// clock changes delay a notification by one step at most. Taps on notifications shown by
// this process come back with their payload text. There is no launch by a tap here.
class DesktopNotificationFacility final : public NotificationFacility {
public:
    static constexpr Duration defaultMaxTimerStep = std::chrono::minutes(1);
    static const QString tableFileName;

    // `dataFolder` empty: the application's data location.
    DesktopNotificationFacility(std::shared_ptr<NotificationDisplay> display, std::shared_ptr<ClockService> clock,
                                std::shared_ptr<TimerSource> timers, QString dataFolder = {},
                                Duration maxTimerStep = defaultMaxTimerStep);
    ~DesktopNotificationFacility() override;
    DesktopNotificationFacility(const DesktopNotificationFacility &) = delete;
    DesktopNotificationFacility &operator=(const DesktopNotificationFacility &) = delete;

    // The facility of the running application: the desktop's notification service on the
    // session bus, Qt timers and the application's data folder.
    static std::shared_ptr<DesktopNotificationFacility> createForDesktop(std::shared_ptr<ClockService> clock);

    static QString defaultDataFolder();
    const QString &tableFilePath() const noexcept { return _table.filePath(); }

    // Loads the pending table (dropping entries that fell due while the application was
    // not running) and arms the timer. False when the data folder cannot be created.
    QCoro::Task<bool> initialize(NotificationFacilitySettings settings, TapHandler onTap) override;
    QCoro::Task<NotificationLaunchDetails> launchDetails() override;
    QCoro::Task<void> show(PlatformNotification notification) override;
    QCoro::Task<void> zonedSchedule(PlatformNotification notification, DateTime at) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationRequests() override;
    // One write of the pending table, none when nothing changes.
    QCoro::Task<void> applyBatch(QList<int> cancelIds, QList<ScheduledPlatformNotification> schedules) override;

    const PendingNotificationTable &pendingTable() const noexcept { return _table; }

private:
    void requireInitialized() const;
    void display(int id, const QString &title, const QString &body, bool silent, const std::optional<QString> &payload,
                 const std::optional<PlatformNotificationDetails> &details = std::nullopt);
    void onActivated(int id);
    void onClosed(int id);
    void onTimer();
    void arm();

    std::shared_ptr<NotificationDisplay> _display;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    QString _dataFolder;
    Duration _maxTimerStep;
    PendingNotificationTable _table;
    std::unique_ptr<Timer> _timer;
    TapHandler _onTap;
    // Payload texts of the notifications on screen, for their taps.
    QHash<int, std::optional<QString>> _shown;
    bool _initialized = false;
};

} // namespace vevuvi
