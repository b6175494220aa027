// Walks: the stored map with its route, the point rules and the derived speed and pace.
#include "features/fitness/data/models/walking_session_model.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks the speed and pace derived from a walk, then how its stored map and route read back.
// walk() varies the distance and the active time, point() builds a stored route point, and with()
// replaces one map entry. A position or accuracy out of range costs only that point, while a bad
// field of the walk itself fails the whole read. This start time is constant, so the tests can
// share it.
const DateTime start = DateTime::local(2024, 5, 1, 7);

// The end is one hour after the start whatever the active time is, so a result that used the
// elapsed hour by mistake would differ from one based on the active time.
WalkingSession walk(double meters, Duration active)
{
    return WalkingSession{.id = u"w-1"_s,
                          .userId = u"u-1"_s,
                          .startedAt = start,
                          .endedAt = start.add(1h),
                          .activeDuration = active,
                          .steps = 1200,
                          .distanceMeters = meters,
                          .route = {WalkingRoutePoint{.latitude = 35.7,
                                                      .longitude = 51.4,
                                                      .recordedAt = start.add(1min),
                                                      .accuracyMeters = 5.0,
                                                      .altitudeMeters = 1200.0}},
                          .createdAt = start.add(1h),
                          .updatedAt = start.add(1h)};
}

// The longitude is fixed and valid, so latitude, accuracy and time decide whether the point is
// kept. An empty Value as the time stands for a point that has none.
Value point(double latitude, double accuracy, Value recordedAt = Value(u"2024-05-01T04:00:00.000Z"_s))
{
    return ValueMap{{"latitude", latitude},
                    {"longitude", 51.0},
                    {"accuracyMeters", accuracy},
                    {"recordedAt", std::move(recordedAt)}};
}

// Works on its own copy of the map, so one stored walk can serve a whole table of cases.
ValueMap with(ValueMap map, const char *key, Value value)
{
    map.insert(Value(key), std::move(value));
    return map;
}

TEST(WalkingSessionTest, SpeedAndPaceThresholds)
{
    // 40 m in 30 s are 1.333 m/s, and times 3.6 that is 4.8 km/h.
    EXPECT_DOUBLE_EQ(*walk(40.0, 30s).averageSpeedKilometersPerHour(), 4.8);
    // Pace needs a longer distance than speed: 40 m give a speed but no pace, and 50 m give both.
    EXPECT_FALSE(walk(40.0, 30s).averagePaceMinutesPerKilometer().has_value());
    EXPECT_TRUE(walk(50.0, 30s).averagePaceMinutesPerKilometer().has_value());
    // Below a second of active time, or at half a metre, there is no speed at all.
    EXPECT_FALSE(walk(500.0, 999ms).averageSpeedKilometersPerHour().has_value());
    EXPECT_FALSE(walk(0.5, 30s).averageSpeedKilometersPerHour().has_value());
}

TEST(WalkingSessionModelTest, RoundTripCutsActiveTime)
{
    // 1500 ms are stored as one whole second. The walk read back therefore differs from the one
    // written, and its fields are compared singly.
    const ValueMap map = WalkingSessionModel{walk(2000.0, 1500ms)}.toMap();
    EXPECT_EQ(map.value(Value("activeDurationSeconds")), Value(1));
    const WalkingSession read = WalkingSessionModel::fromMap(map).entity;
    EXPECT_EQ(read.activeDuration, Duration(1s));
    // The route does not depend on the two arguments, so any call of walk() supplies the expected
    // one.
    EXPECT_EQ(read.route, walk(0, 0s).route);
    EXPECT_TRUE(read.startedAt.isAtSameMomentAs(start));
    // The moment is unchanged, but the reader hands it out in local time.
    EXPECT_FALSE(read.startedAt.isUtc());
}

TEST(WalkingSessionModelTest, BadPointsAreDroppedAndTheRestStays)
{
    const ValueMap stored = WalkingSessionModel{walk(2000.0, 10min)}.toMap();
    // One of the four remains. A latitude of exactly 90 is allowed and 90.0001 is not, an accuracy
    // of 0 is refused, and the stray text is no point.
    const Value route = ValueList{point(90.0, 5.0), point(90.0001, 5.0), point(10.0, 0.0), Value(u"stray"_s)};
    EXPECT_EQ(WalkingSessionModel::fromMap(with(stored, "route", route)).entity.route.size(), 1);
    EXPECT_TRUE(WalkingSessionModel::fromMap(with(stored, "route", 4)).entity.route.isEmpty());
    EXPECT_EQ(WalkingSessionModel::fromMap(with(stored, "steps", 12.9)).entity.steps, 12);
    ValueMap noSteps = stored;
    noSteps.remove(Value("steps"));
    EXPECT_EQ(WalkingSessionModel::fromMap(noSteps).entity.steps, 0);
}

TEST(WalkingSessionModelTest, WalksThatFailToRead)
{
    const ValueMap stored = WalkingSessionModel{walk(2000.0, 10min)}.toMap();
    // The step count and the active time have no empty state to fall back to, so numbers that do
    // not fit fail the walk. The point without a time passes the position and accuracy rules, so
    // it is not dropped quietly; its missing time fails the read.
    const std::pair<const char *, ValueMap> cases[] = {
        {"negative steps", with(stored, "steps", -3)},
        {"steps beyond any whole number", with(stored, "steps", 1e300)},
        {"active time beyond what a duration holds", with(stored, "activeDurationSeconds", 1e13)},
        {"end before start", with(stored, "endedAt", u"2000-01-01T00:00:00.000Z"_s)},
        {"a good point without a time", with(stored, "route", ValueList{point(10.0, 5.0, Value())})},
        {"id not a text", with(stored, "id", 1)},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(WalkingSessionModel::fromMap(map), core::Error);
    }
    // An end equal to the start is accepted; only an earlier one is refused.
    EXPECT_NO_THROW(WalkingSessionModel::fromMap(with(stored, "endedAt", stored.value(Value("startedAt")))));
}

} // namespace
} // namespace vevuvi
