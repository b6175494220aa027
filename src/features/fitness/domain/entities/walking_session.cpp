/*
 * Checks a recorded walk and derives its average speed and pace. Both averages use the active
 * duration, not the span from start to end, and their minimum distance and time also keep zero out
 * of the divisions.
 */
#include "features/fitness/domain/entities/walking_session.h"

#include "core/errors/core_error.h"

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// Drops the fraction: 59.9 s count as 59, and less than one second gives 0.
qint64 wholeSeconds(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}
} // namespace

WalkingSession WalkingSession::validated() const
{
    if (id.trimmed().isEmpty())
        throw ArgumentError(QString(), u"id"_s);
    if (userId.trimmed().isEmpty())
        throw ArgumentError(QString(), u"userId"_s);
    if (endedAt.isBefore(startedAt))
        throw ArgumentError(u"Cannot precede startedAt."_s, u"endedAt"_s);
    if (activeDuration < Duration{0})
        throw ArgumentError(QString(), u"activeDuration"_s);
    if (steps < 0)
        throw ArgumentError(QString(), u"steps"_s);
    if (!std::isfinite(distanceMeters) || distanceMeters < 0.0)
        throw ArgumentError(QString(), u"distanceMeters"_s);
    return *this;
}

std::optional<double> WalkingSession::averageSpeedKilometersPerHour() const
{
    const qint64 seconds = wholeSeconds(activeDuration);
    if (distanceMeters < 1.0 || seconds <= 0)
        return std::nullopt;
    // 5000 m in 3600 s is 5 km / 1 h = 5 km/h.
    return (distanceMeters / 1000.0) / (double(seconds) / 3600.0);
}

std::optional<double> WalkingSession::averagePaceMinutesPerKilometer() const
{
    const qint64 seconds = wholeSeconds(activeDuration);
    // Pace divides by distance, so very short walks give huge figures: 1 m in 60 s would be 1000
    // minutes per km.
    if (distanceMeters < 50.0 || seconds <= 0)
        return std::nullopt;
    return (double(seconds) / 60.0) / (distanceMeters / 1000.0);
}

} // namespace vevuvi
