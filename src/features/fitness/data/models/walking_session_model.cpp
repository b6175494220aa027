/*
 * Stores a finished walk with its route as a list of point maps, and reads it back with a
 * different strictness for each part. A point with unusable coordinates is left out and the rest
 * of the route is kept, but a bad time in an otherwise usable point fails the walk. Steps and
 * active time read as zero when absent, yet throw when they are numbers too large or not finite.
 * The walk is validated once everything is filled in.
 */
#include "features/fitness/data/models/walking_session_model.h"

#include "core/errors/core_error.h"
#include "features/fitness/data/models/fitness_model_codec.h"

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
using C = FitnessModelCodec;

Value optionalReal(const std::optional<double> &number)
{
    return number ? Value(*number) : Value();
}

Value routePointToMap(const WalkingRoutePoint &p)
{
    return ValueMap{
        {"latitude", p.latitude},
        {"longitude", p.longitude},
        {"accuracyMeters", p.accuracyMeters},
        {"altitudeMeters", optionalReal(p.altitudeMeters)},
        {"speedMetersPerSecond", optionalReal(p.speedMetersPerSecond)},
        {"recordedAt", C::encodeTimestamp(p.recordedAt)},
    };
}

// None means that the caller should drop this point and go on. An exception from the timestamp is
// not caught and ends the whole read.
std::optional<WalkingRoutePoint> routePointFromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    const std::optional<double> latitude = C::asDouble(at("latitude"));
    const std::optional<double> longitude = C::asDouble(at("longitude"));
    const std::optional<double> accuracy = C::asDouble(at("accuracyMeters"));
    // The finite test is needed besides the range test below: NaN compares false with every bound
    // and would pass as in range.
    if (!latitude || !longitude || !accuracy || !std::isfinite(*latitude) || !std::isfinite(*longitude)
        || !std::isfinite(*accuracy))
        return std::nullopt;
    // The limits themselves are allowed, so latitude 90 and longitude -180 are kept, while an
    // accuracy of 0 drops the point.
    if (*latitude < -90.0 || *latitude > 90.0 || *longitude < -180.0 || *longitude > 180.0 || *accuracy <= 0.0)
        return std::nullopt;
    WalkingRoutePoint point{.latitude = *latitude,
                            .longitude = *longitude,
                            .accuracyMeters = *accuracy,
                            .altitudeMeters = C::asDouble(at("altitudeMeters")),
                            .speedMetersPerSecond = C::asDouble(at("speedMetersPerSecond"))};
    // Read only after the coordinates have passed, so a point that is dropped anyway cannot fail
    // the walk with a bad time.
    point.recordedAt = C::decodeTimestamp(at("recordedAt"));
    return point;
}

// A number cut to whole; 0 when missing or not a number, and a number that cannot be cut
// (not finite, beyond 64 bits) fails the walk.
qint64 wholeOrZero(const Value *value, const QString &name)
{
    // asWhole answers none both for a value that is no number and for a number that cannot be cut.
    // This test separates them: the text "600" gives 0, while an infinite real goes on and throws.
    if (!value || !value->isNumber())
        return 0;
    const std::optional<qint64> whole = C::asWhole(value);
    if (!whole)
        throw ArgumentError(u"Must be a finite whole number."_s, name);
    return *whole;
}

// As wholeOrZero, as seconds; a count beyond what a duration holds cannot be cut either.
Duration secondsOrZero(const Value *value, const QString &name)
{
    // The range is narrower than for steps: a count of 1e13 fits in 64 bits but not in a duration,
    // so it throws.
    if (!value || !value->isNumber())
        return Duration::zero();
    const std::optional<Duration> seconds = C::asSeconds(value);
    if (!seconds)
        throw ArgumentError(u"Must be a finite whole number."_s, name);
    return *seconds;
}

} // namespace

ValueMap WalkingSessionModel::toMap() const
{
    const WalkingSession &w = entity;
    ValueList route;
    route.reserve(w.route.size());
    for (const WalkingRoutePoint &point : w.route)
        route.append(routePointToMap(point));
    // Active time is cut to whole seconds, so 59.9 s is stored as 59, while the distance stays a
    // real number.
    return ValueMap{
        {"schemaVersion", 1},
        {"id", w.id},
        {"userId", w.userId},
        {"startedAt", C::encodeTimestamp(w.startedAt)},
        {"endedAt", C::encodeTimestamp(w.endedAt)},
        {"activeDurationSeconds", qint64(std::chrono::duration_cast<std::chrono::seconds>(w.activeDuration).count())},
        {"steps", w.steps},
        {"distanceMeters", w.distanceMeters},
        {"route", Value(std::move(route))},
        {"createdAt", C::encodeTimestamp(w.createdAt)},
        {"updatedAt", C::encodeTimestamp(w.updatedAt)},
    };
}

WalkingSessionModel WalkingSessionModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    WalkingSession w;
    // The route is read before the ids, so when both are faulty the error of a point's time is the
    // one reported. Kept points stay in their stored order.
    for (const ValueMap &point : C::mapList(at("route"))) {
        if (std::optional<WalkingRoutePoint> read = routePointFromMap(point))
            w.route.append(*read);
    }
    w.id = C::requiredText(at("id"), "id");
    w.userId = C::requiredText(at("userId"), "userId");
    w.startedAt = C::decodeTimestamp(at("startedAt"));
    w.endedAt = C::decodeTimestamp(at("endedAt"));
    w.activeDuration = secondsOrZero(at("activeDurationSeconds"), u"activeDurationSeconds"_s);
    w.steps = wholeOrZero(at("steps"), u"steps"_s);
    // Not cut to a whole number like the steps. A missing or non-numeric distance becomes 0.0, and
    // other values are left to validation.
    w.distanceMeters = C::asDouble(at("distanceMeters")).value_or(0.0);
    w.createdAt = C::decodeTimestamp(at("createdAt"));
    w.updatedAt = C::decodeTimestamp(at("updatedAt"));
    return {w.validated()};
}

} // namespace vevuvi
