/*
 * Keeps named zones in a vector searched by id and turns a zone into its UTC offset at an instant.
 * The constructor fills the registry through registerZone() and then checks the current id against
 * it. Lookups return copies, so changing a returned zone leaves the registry as it was.
 */
#include "core/notifications/timezone_service.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString TimezoneService::initialZoneId = u"Asia/Tehran"_s;

AppTimeZone AppTimeZone::fixed(QString id, Duration offset)
{
    return AppTimeZone(std::move(id), offset);
}

Duration AppTimeZone::offsetAt(const DateTime &instant) const
{
    // A fixed zone ignores the instant. A device zone converts it first, so two instants on either
    // side of a clock change can give different offsets.
    return _offset ? *_offset : instant.toLocal().timeZoneOffset();
}

// An empty utcNow function is replaced by the system clock, so utcNow() has something to call.
TimezoneService::TimezoneService(std::function<DateTime()> utcNow)
    : _utcNow(utcNow ? std::move(utcNow) : [] { return DateTime::now().toUtc(); }), _currentZoneId(initialZoneId)
{
    registerZone(AppTimeZone::fixed(u"UTC"_s, Duration::zero()));
    registerZone(AppTimeZone::fixed(u"Etc/UTC"_s, Duration::zero()));
    // 12600 s is 3 * 3600 + 30 * 60, the same at every instant.
    registerZone(AppTimeZone::fixed(u"Asia/Tehran"_s, std::chrono::seconds(12600)));
    registerZone(AppTimeZone(u"device-local"_s));
    if (!isRegistered(_currentZoneId))
        throw ArgumentValueError(_currentZoneId, u"initialZoneId"_s, u"Timezone has not been registered."_s);
}

void TimezoneService::registerZone(AppTimeZone zone, bool replace)
{
    // The trimmed copy is the key, but the zone keeps its own id: " X " is found as "X" while its
    // id() still has the blanks. Matching is case-sensitive.
    const QString id = zone.id().trimmed();
    if (id.isEmpty())
        throw ArgumentValueError(zone.id(), u"zone.id"_s, u"Zone id cannot be empty."_s);
    const auto found = std::find_if(_zones.begin(), _zones.end(), [&id](const Registered &r) { return r.id == id; });
    if (found == _zones.end()) {
        _zones.push_back(Registered{id, std::move(zone)});
        return;
    }
    if (!replace)
        throw StateError(u"Timezone \"%1\" is already registered."_s.arg(id));
    // Replacing in place keeps the zone's position in zoneIds().
    found->zone = std::move(zone);
}

std::optional<AppTimeZone> TimezoneService::zone(const QString &id) const
{
    const auto found = std::find_if(_zones.begin(), _zones.end(), [&id](const Registered &r) { return r.id == id; });
    if (found == _zones.end())
        return std::nullopt;
    return found->zone;
}

QStringList TimezoneService::zoneIds() const
{
    QStringList ids;
    for (const Registered &registered : _zones)
        ids.append(registered.id);
    return ids;
}

AppTimeZone TimezoneService::currentZone() const
{
    // Dereferenced without a check: the constructor throws when the current id is not registered,
    // and zones can be replaced but not removed.
    return *zone(_currentZoneId);
}

} // namespace vevuvi
