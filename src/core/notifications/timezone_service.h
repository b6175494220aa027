#pragma once

#include "core/datetime/date_time.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vevuvi {

// A named time zone: a fixed offset from UTC, or the device's own zone.
class AppTimeZone {
public:
    // The zone of the device, under the given id.
    explicit AppTimeZone(QString id) : _id(std::move(id)) {}
    static AppTimeZone fixed(QString id, Duration offset);

    const QString &id() const noexcept { return _id; }
    bool isDeviceLocal() const noexcept { return !_offset.has_value(); }
    // The offset from UTC at the instant (the device's offset for a device zone).
    Duration offsetAt(const DateTime &instant) const;

    bool operator==(const AppTimeZone &) const = default;

private:
    AppTimeZone(QString id, Duration offset) : _id(std::move(id)), _offset(offset) {}

    QString _id;
    std::optional<Duration> _offset;
};

// The registry of named time zones, with "Asia/Tehran" as the current zone.
class TimezoneService {
public:
    static const QString initialZoneId;

    // Registers "UTC", "Etc/UTC", "Asia/Tehran" (+03:30) and "device-local".
    explicit TimezoneService(std::function<DateTime()> utcNow);

    // Adds the zone under its trimmed id. ArgumentValueError ("zone.id") for a blank id;
    // StateError when the id is taken and `replace` is false.
    void registerZone(AppTimeZone zone, bool replace = false);

    std::optional<AppTimeZone> zone(const QString &id) const;
    bool isRegistered(const QString &id) const { return zone(id).has_value(); }
    // In registration order.
    QStringList zoneIds() const;
    const QString &currentZoneId() const noexcept { return _currentZoneId; }
    AppTimeZone currentZone() const;
    DateTime utcNow() const { return _utcNow(); }

private:
    struct Registered {
        QString id;
        AppTimeZone zone;
    };

    std::function<DateTime()> _utcNow;
    std::vector<Registered> _zones;
    QString _currentZoneId;
};

} // namespace vevuvi
