#pragma once

#include "boxstore/change_notifier.h"
#include "core/shared/broadcast.h"
#include "features/alarms/domain/alarm_privacy_mode.h"
#include "features/alarms/domain/entities/alarm_entry.h"
#include "features/alarms/domain/entities/alarm_enums.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class AppDatabase;
class ClockService;
class EventBus;

// What the alarm engine of this device offers.
struct AlarmPlatformCapabilities {
    bool supported = false;
    bool exactAlarmsAllowed = false;
    bool fullScreenAllowed = false;
    bool batteryUnrestricted = true;

    friend bool operator==(const AlarmPlatformCapabilities &, const AlarmPlatformCapabilities &) = default;
};

// A picked ringtone.
struct AlarmSoundSelection {
    std::optional<QString> uri;
    QString label;
};

// What a rung alarm asked to open.
struct AlarmSourceDestination {
    AlarmSourceType sourceType = AlarmSourceType::personal;
    QString sourceId;
};

// The one gateway to alarms. This platform has no alarm engine: nothing rings, and the bridge
// keeps the signed-in account's list as one synced record of its preferences box. Every
// read-modify-write of the list runs without a suspension between read and write, so
// overlapping saves cannot drop each other.
class AlarmPlatformBridge {
public:
    // The fixed record key in "vevuvi_preferences" of each account scope.
    static QString recordKey();

    AlarmPlatformBridge(std::shared_ptr<EventBus> bus, std::shared_ptr<AppDatabase> database,
                        std::shared_ptr<ClockService> clock);
    virtual ~AlarmPlatformBridge();
    AlarmPlatformBridge(const AlarmPlatformBridge &) = delete;
    AlarmPlatformBridge &operator=(const AlarmPlatformBridge &) = delete;

    virtual QCoro::Task<AlarmPlatformCapabilities> capabilities();
    // Always discreet here.
    virtual QCoro::Task<AlarmPrivacyMode> defaultLinkedPrivacy();
    // Accepted and forgotten.
    virtual QCoro::Task<void> setDefaultLinkedPrivacy(AlarmPrivacyMode mode);
    // Accepted and ignored: the list follows the active data scope.
    virtual QCoro::Task<void> setActiveAccount(std::optional<QString> userId);
    // As stored; empty without an account, a record or a readable list.
    virtual QCoro::Task<QList<AlarmEntry>> loadAlarms();
    // Replaces every alarm with the id and appends it, then publishes "saved". StateError
    // without an account; a failed read of the record fails the save and writes nothing.
    virtual QCoro::Task<void> saveAlarm(AlarmEntry alarm);
    // Drops every alarm with the id, then publishes "deleted" (also without a list).
    virtual QCoro::Task<void> deleteAlarm(QString id);
    // Follows the active account's record: one notice now, one per change of the record.
    // Without an account it only drops the previous subscription.
    virtual QCoro::Task<void> watchAccount();
    virtual QCoro::Task<void> reconcileAccount();
    // Always none: nothing has rung here.
    virtual QCoro::Task<std::optional<AlarmSourceDestination>> consumePendingSourceOpen();
    // Always fails with UnsupportedError "Alarm engine is available on Android.".
    virtual QCoro::Task<void> testAlarm(AlarmEntry alarm, QString label);
    // Always none: there is no sound chooser.
    virtual QCoro::Task<std::optional<AlarmSoundSelection>> pickAlarmSound();
    virtual QCoro::Task<void> openExactAlarmSettings();
    virtual QCoro::Task<void> openFullScreenSettings();
    virtual QCoro::Task<void> openBatteryOptimizationSettings();

    // A notice after every change of the followed record; never closed.
    Broadcast<std::monostate> &changes() noexcept { return _changes; }

protected:
    // For stand-ins that override every operation.
    AlarmPlatformBridge();

private:
    std::optional<QString> activeUserId() const;
    // Throws when the record cannot be read; none for a record of another shape.
    std::optional<QList<AlarmEntry>> readList() const;
    void writeList(const QList<AlarmEntry> &alarms);
    DateTime now() const;

    std::shared_ptr<EventBus> _bus;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
    boxstore::BoxSubscription _subscription;
    Broadcast<std::monostate> _changes;
};

} // namespace vevuvi
