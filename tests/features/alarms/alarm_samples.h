/*
 * Stands in for the alarm platform in tests and builds the alarms they feed it. The list, the
 * failure switches and the save counter are public, so a test arranges them directly and reads
 * them back after the calls. A switch that is set makes its operation throw before the list is
 * touched.
 */
#pragma once

#include "core/errors/core_error.h"
#include "features/alarms/domain/alarm_platform_bridge.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi::testing {

// A bridge over a list in memory, with failures on request and, when asked, saves that wait
// until `release()`.
class MemoryAlarmBridge : public AlarmPlatformBridge {
public:
    QList<AlarmEntry> stored;
    bool failLoad = false;
    bool failSave = false;
    bool failDelete = false;
    bool failPrivacy = false;
    int saves = 0;
    AlarmPlatformCapabilities reported;

    // An explicit copy, as in `loadAlarms`, so that `reported` can be asked for again.
    QCoro::Task<AlarmPlatformCapabilities> capabilities() override { co_return AlarmPlatformCapabilities(reported); }
    QCoro::Task<QList<AlarmEntry>> loadAlarms() override
    {
        if (failLoad)
            throw StateError(QStringLiteral("load"));
        co_return QList<AlarmEntry>(stored); // a copy: co_return moves from an lvalue
    }
    QCoro::Task<void> saveAlarm(AlarmEntry alarm) override
    {
        // Counted before the failure check, so failed attempts are included.
        ++saves;
        if (failSave)
            throw StateError(QStringLiteral("An account is required to save an alarm on this platform."));
        // Removing by id before appending keeps ids unique and moves a saved alarm to the end:
        // saving a into [a, b] gives [b, a].
        stored.removeIf([&](const AlarmEntry &a) { return a.id == alarm.id; });
        stored.append(alarm);
        co_return;
    }
    QCoro::Task<void> deleteAlarm(QString id) override
    {
        if (failDelete)
            throw StateError(QStringLiteral("delete"));
        stored.removeIf([&](const AlarmEntry &a) { return a.id == id; });
        co_return;
    }
    // The mode is not kept; only success or failure can be seen from outside.
    QCoro::Task<void> setDefaultLinkedPrivacy(AlarmPrivacyMode) override
    {
        if (failPrivacy)
            throw StateError(QStringLiteral("privacy"));
        co_return;
    }
};

// The label repeats the id, and the defaults give an enabled daily alarm, so a call names only
// what its test depends on.
inline AlarmEntry sampleAlarm(const QString &id, int hour, int minute = 0, bool enabled = true,
                              AlarmRepeatMode mode = AlarmRepeatMode::daily)
{
    AlarmEntry a;
    a.id = id;
    a.label = id;
    a.hour = hour;
    a.minute = minute;
    a.enabled = enabled;
    a.repeatMode = mode;
    return a;
}

} // namespace vevuvi::testing
