// Workouts: their nested stored map, the readers' defaults and the derived values.
#include "features/fitness/data/models/workout_session_model.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks workouts in their nested stored map and in the records' own rules and copies. session()
// builds a workout with chosen numbers of sets, and withFirstSetField() reaches through the nested
// map to change one entry of a set. An unknown or absent name gets a default, whereas one set that
// breaks a rule fails the whole session. The tests further down skip the map and look at the field
// an error names, at copies and at the elapsed time. This constant start anchors the times of the
// samples.
const DateTime start = DateTime::local(2024, 3, 21, 18);

// A set counts as done through its completion time alone: five minutes after the start when done,
// none otherwise.
WorkoutSet set(const QString &id, bool done)
{
    return WorkoutSet{.id = id,
                      .weightKg = 60.0,
                      .reps = 10,
                      .completedAt = done ? std::optional<DateTime>(start.add(5min)) : std::nullopt};
}

// The list gives the number of sets for each exercise; done counts completed sets across the whole
// workout, not per exercise.
WorkoutSession session(QList<int> setsPerExercise, int done)
{
    WorkoutSession w{.id = u"w-1"_s,
                     .userId = u"u-1"_s,
                     .title = u"Legs"_s,
                     .startedAt = start,
                     .endedAt = start.add(1h),
                     .status = WorkoutSessionStatus::completed,
                     .origin = WorkoutSessionOrigin::routine,
                     .sourceRoutineId = u"r-1"_s,
                     .createdAt = start,
                     .updatedAt = start.add(1h)};
    // Runs on from one exercise to the next, so set ids stay unique and the first sets are the
    // completed ones. With {3, 0, 2} and 4, the ids s0 to s3 are done, s3 being the first set of
    // the third exercise, and s4 is open.
    int n = 0;
    for (int i = 0; i < setsPerExercise.size(); ++i) {
        WorkoutExercise e{.id = u"x"_s + QString::number(i),
                          .exerciseId = u"e"_s,
                          .exerciseNameSnapshot = u"Squat"_s,
                          .orderIndex = i,
                          .restSeconds = 90};
        for (int j = 0; j < setsPerExercise[i]; ++j, ++n)
            e.sets.append(set(u"s"_s + QString::number(n), n < done));
        w.exercises.append(e);
    }
    return w;
}

// The map must hold at least one exercise, and its first exercise at least one set, because both
// lists are read at index 0.
Value firstSet(const ValueMap &map)
{
    return map.value(Value("exercises")).toList().at(0).toMap().value(Value("sets")).toList().at(0);
}

// Rebuilds the map from the set outwards. The result keeps just the first exercise with just its
// first set: a workout of two sets comes back with one. Use it where the other sets do not matter.
ValueMap withFirstSetField(const ValueMap &map, const char *key, Value value)
{
    ValueMap setMap = firstSet(map).toMap();
    setMap.insert(Value(key), std::move(value));
    ValueMap exercise = map.value(Value("exercises")).toList().at(0).toMap();
    exercise.insert(Value("sets"), ValueList{Value(setMap)});
    ValueMap next = map;
    next.insert(Value("exercises"), ValueList{Value(exercise)});
    return next;
}

TEST(WorkoutSessionModelTest, RoundTripAndCounts)
{
    // The exercise without sets sits between two filled ones, so both the count and the stored map
    // have to cope with an empty list.
    const WorkoutSession w = session({3, 0, 2}, 4);
    EXPECT_EQ(w.completedSetCount(), 4);
    EXPECT_EQ(w.elapsedDuration(), Duration(1h));
    const ValueMap map = WorkoutSessionModel{w}.toMap();
    EXPECT_EQ(map.value(Value("schemaVersion")), Value(2));
    EXPECT_EQ(WorkoutSessionModel::fromMap(map).entity, w);
}

TEST(WorkoutSessionModelTest, SetFieldsReadLeniently)
{
    const ValueMap stored = WorkoutSessionModel{session({1}, 1)}.toMap();
    // A fractional count is cut, so 7.9 gives 7. The text "7" further down is not parsed and
    // leaves the count absent.
    const WorkoutSet cut =
        WorkoutSessionModel::fromMap(withFirstSetField(stored, "reps", 7.9)).entity.exercises.at(0).sets.at(0);
    EXPECT_EQ(cut.reps, 7);
    EXPECT_FALSE(WorkoutSessionModel::fromMap(withFirstSetField(stored, "reps", u"7"_s))
                     .entity.exercises.at(0)
                     .sets.at(0)
                     .reps.has_value());
    WorkoutSet timed = set(u"t"_s, true);
    // 95.7 seconds are stored as 95, not rounded up to 96, and come back as exactly 95 seconds.
    timed.duration = 95700ms;
    WorkoutSession w = session({}, 0);
    w.exercises = {
        WorkoutExercise{.id = u"x"_s, .exerciseId = u"e"_s, .exerciseNameSnapshot = u"Plank"_s, .sets = {timed}}};
    const ValueMap timedMap = WorkoutSessionModel{w}.toMap();
    EXPECT_EQ(firstSet(timedMap).toMap().value(Value("durationSeconds")), Value(95));
    EXPECT_EQ(WorkoutSessionModel::fromMap(timedMap).entity.exercises.at(0).sets.at(0).duration, Duration(95s));
    // As 1e19 microseconds this exceeds a signed 64-bit count. The duration of a set is optional,
    // so it reads as absent and the session survives.
    EXPECT_FALSE(WorkoutSessionModel::fromMap(withFirstSetField(timedMap, "durationSeconds", 1e13))
                     .entity.exercises.at(0)
                     .sets.at(0)
                     .duration.has_value());
}

TEST(WorkoutSessionModelTest, DefaultsForUnknownNamesAndStrayItems)
{
    ValueMap stored = WorkoutSessionModel{session({1}, 1)}.toMap();
    // The sample is completed and comes from a routine, so the draft and free-workout results
    // below can only be defaults.
    stored.insert(Value("status"), u"paused"_s);
    stored.remove(Value("origin"));
    ValueMap exercise = stored.value(Value("exercises")).toList().at(0).toMap();
    exercise.remove(Value("measurementTypeSnapshot"));
    // The stray text stands before the real exercise, so the reader has to skip it and go on, not
    // stop at the first bad item.
    stored.insert(Value("exercises"), ValueList{Value(u"stray"_s), Value(exercise)});
    const WorkoutSession read = WorkoutSessionModel::fromMap(stored).entity;
    EXPECT_EQ(read.status, WorkoutSessionStatus::draft);
    EXPECT_EQ(read.origin, WorkoutSessionOrigin::freeWorkout);
    ASSERT_EQ(read.exercises.size(), 1);
    EXPECT_EQ(read.exercises.at(0).measurementTypeSnapshot, ExerciseMeasurementType::weightAndReps);
}

TEST(WorkoutSessionModelTest, OneBadSetFailsTheSession)
{
    const ValueMap stored = WorkoutSessionModel{session({2}, 1)}.toMap();
    // Unlike the optional values that turn absent, a number that reads well but breaks a rule is
    // refused, and a set's id has to be a text.
    const std::pair<const char *, ValueMap> cases[] = {
        {"negative reps", withFirstSetField(stored, "reps", -1)},
        {"rpe of 11", withFirstSetField(stored, "rpe", 11)},
        {"set id not a text", withFirstSetField(stored, "id", 4)},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(WorkoutSessionModel::fromMap(map), core::Error);
    }
    ValueMap endsEarly = stored;
    // The text is a sound time that lies before the start, so the error comes from the rule about
    // order and not from parsing.
    endsEarly.insert(Value("endedAt"), u"2000-01-01T00:00:00.000Z"_s);
    EXPECT_THROW(WorkoutSessionModel::fromMap(endsEarly), ArgumentError);
}

TEST(WorkoutRecordsTest, ChecksNameTheField)
{
    struct Case {
        const char *name;
        // The record is built and checked only when this is called, inside expectThrows. Otherwise
        // the error would escape while the table is being set up.
        std::function<void()> build;
        // Empty for the rule that compares start and end, since no single field is at fault.
        const char *field;
        const char *message;
    };
    const Case cases[] = {
        {"rpe above 10", [] { WorkoutSet{.id = u"s"_s, .rpe = 10.5}.validated(); }, "rpe",
         "Must be finite and between 0 and 10."},
        {"negative weight", [] { WorkoutSet{.id = u"s"_s, .weightKg = -1.0}.validated(); }, "weightKg",
         "Must be finite and non-negative."},
        {"negative duration", [] { WorkoutSet{.id = u"s"_s, .duration = -1s}.validated(); }, "duration",
         "Cannot be negative."},
        {"blank superset group",
         [] {
             WorkoutExercise{
                 .id = u"x"_s, .exerciseId = u"e"_s, .exerciseNameSnapshot = u"n"_s, .supersetGroupId = u"  "_s}
                 .validated();
         },
         "supersetGroupId", ""},
        {"blank title", [] { WorkoutSession{.id = u"w"_s, .userId = u"u"_s, .title = u" "_s}.validated(); }, "title",
         ""},
        {"end before start",
         [] {
             WorkoutSession{
                 .id = u"w"_s, .userId = u"u"_s, .title = u"t"_s, .startedAt = start, .endedAt = start.subtract(1s)}
                 .validated();
         },
         "", "endedAt cannot be before startedAt."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = testing::expectThrows<ArgumentError>(c.build);
        EXPECT_EQ(error.name(), QString::fromLatin1(c.field));
        // The whole message is compared, so an empty entry in the table means that the error must
        // have no message of its own.
        EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
    }
    // The limit itself is allowed: 10.0 passes where 10.5 was refused.
    EXPECT_NO_THROW((WorkoutSet{.id = u"s"_s, .rpe = 10.0}.validated()));
    // A negative count is reported as a RangeError, so it is checked apart from the table.
    const auto negativeReps =
        testing::expectThrows<RangeError>([] { WorkoutSet{.id = u"s"_s, .reps = -1}.validated(); });
    EXPECT_EQ(negativeReps.name(), u"reps"_s);
}

TEST(WorkoutRecordsTest, CopiesKeepTheEndAndClearsWin)
{
    const WorkoutSession w = session({1}, 1);
    // A copy that does not mention the end keeps it; leaving a field out never clears it here.
    EXPECT_EQ(w.copyWith({.title = u"New"_s}).endedAt, w.endedAt);
    // A new weight and the clear flag together leave no weight.
    const WorkoutSet s = set(u"s"_s, true).copyWith({.weightKg = 50.0, .clearWeight = true});
    EXPECT_FALSE(s.weightKg.has_value());
    WorkoutSession running = w;
    running.endedAt = std::nullopt;
    // With no end and a last update one minute before the start, the elapsed time is zero, not
    // minus one minute.
    running.updatedAt = start.subtract(1min);
    EXPECT_EQ(running.elapsedDuration(), Duration(0));
}

} // namespace
} // namespace vevuvi
