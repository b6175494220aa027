// The workout services: the last performance of each exercise, the lifted volume, which
// unfinished workout to resume and whether to ask, and a routine made into a workout.
#include "features/fitness/domain/services/workout_services.h"

#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Midnight at the start of the day, so today.add(8h) reads as 08:00 and a negative offset falls on
// an earlier day.
const DateTime today = DateTime::local(2024, 3, 21);

// A completion time is what makes a set done; there is no separate flag. Weight and reps may be
// absent independently of it.
WorkoutSet set(const QString &id, std::optional<double> kg, std::optional<int> reps, bool done)
{
    return WorkoutSet{
        .id = id, .weightKg = kg, .reps = reps, .completedAt = done ? std::optional<DateTime>(today) : std::nullopt};
}

// The update time equals the start time here. Tests about idle time have to overwrite updatedAt
// afterwards.
WorkoutSession session(const QString &id, WorkoutSessionStatus status, const DateTime &start,
                       QList<WorkoutExercise> exercises = {})
{
    return WorkoutSession{.id = id,
                          .userId = u"u1"_s,
                          .title = u"Legs"_s,
                          .startedAt = start,
                          .status = status,
                          .exercises = std::move(exercises),
                          .createdAt = start,
                          .updatedAt = start};
}

// The exercise id is the same for every call while the entry id varies, so entries from different
// workouts count as one exercise in the history.
WorkoutExercise squat(const QString &id, QList<WorkoutSet> sets)
{
    return WorkoutExercise{.id = id, .exerciseId = u"squat"_s, .exerciseNameSnapshot = u"Squat"_s, .sets = sets};
}

TEST(WorkoutHistoryAnalyzerTest, TheNewestWorkoutWithADoneSetWins)
{
    const auto done = WorkoutSessionStatus::completed;
    // The newest completed workout has no done set and is passed over. The open one has a done set
    // but is not completed, so it does not count either. That leaves the oldest, from 48 hours
    // before.
    const QList<WorkoutSession> sessions{
        session(u"old"_s, done, today.add(-48h),
                {squat(u"e1"_s, {set(u"s1"_s, 50, 8, true), set(u"s2"_s, 55, 8, false)})}),
        session(u"new"_s, done, today.add(-24h), {squat(u"e2"_s, {set(u"s3"_s, 60, 8, false)})}),
        session(u"open"_s, WorkoutSessionStatus::inProgress, today, {squat(u"e3"_s, {set(u"s4"_s, 70, 8, true)})})};
    const auto previous = WorkoutHistoryAnalyzer().previousByExercise(sessions);
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_EQ(previous.front().first, u"squat"_s);
    // The entry comes back with its done sets only: s2 was not completed and is dropped.
    ASSERT_EQ(previous.front().second.sets.size(), 1);
    EXPECT_EQ(previous.front().second.sets.first().id, u"s1"_s);
    // The second argument leaves out one workout by id. Without "old" no completed workout with a
    // done set remains, so the exercise has no entry at all.
    EXPECT_TRUE(WorkoutHistoryAnalyzer().previousByExercise(sessions, u"old"_s).empty());
}

TEST(WorkoutMetricsCalculatorTest, VolumeCountsDoneSetsWithWeightAndReps)
{
    const WorkoutMetricsCalculator calculator;
    // Only the first set counts: 60 * 10 = 600. The second is not done and would have added 400,
    // and the third has no reps. The workout is still in progress, so volume does not wait for its
    // completion.
    EXPECT_EQ(calculator.completedVolumeKg(session(
                  u"w"_s, WorkoutSessionStatus::inProgress, today,
                  {squat(u"e"_s, {set(u"a"_s, 60, 10, true), set(u"b"_s, 80, 5, false), set(u"c"_s, 100, {}, true)})})),
              600.0);
}

TEST(FitnessWorkoutRecoveryServiceTest, TheLatestUnfinishedWorkout_AskedAfterSixIdleHoursOrAnotherDay)
{
    const FitnessWorkoutRecoveryService recovery;
    WorkoutSession older = session(u"a"_s, WorkoutSessionStatus::inProgress, today.add(8h));
    // A copy with the same start, so the later update time alone decides between the two.
    WorkoutSession newer = older;
    newer.id = u"b"_s;
    newer.updatedAt = today.add(13h);
    // The completed workout has the latest update of the three, at 20:00, and still must not be
    // picked.
    EXPECT_EQ(
        recovery.mostRecentInProgress({older, newer, session(u"c"_s, WorkoutSessionStatus::completed, today.add(20h))})
            ->id,
        u"b"_s);
    EXPECT_FALSE(recovery.mostRecentInProgress({session(u"c"_s, WorkoutSessionStatus::completed, today)}).has_value());

    struct Case {
        DateTime startedAt;
        DateTime updatedAt;
        DateTime now;
        bool asks;
    };
    // With the last update at 13:00, 18:59 is 5 h 59 min idle and does not ask, while 19:00 is
    // exactly six hours and does. The third case is idle for ten minutes but began at 23:50 the
    // day before, so the day is compared with the start, not the update. In the last case now lies
    // before the update, and the negative idle time does not ask.
    for (const Case &c : {Case{today.add(8h), today.add(13h), today.add(18h + 59min), false},
                          Case{today.add(8h), today.add(13h), today.add(19h), true},
                          Case{today.add(-10min), today, today.add(10min), true},
                          Case{today.add(8h), today.add(13h), today.add(12h), false}}) {
        WorkoutSession s = session(u"s"_s, WorkoutSessionStatus::inProgress, c.startedAt);
        s.updatedAt = c.updatedAt;
        EXPECT_EQ(recovery.requiresConfirmation(s, c.now), c.asks) << c.now.toIso8601String().toStdString();
    }
}

TEST(RoutineWorkoutBuilderTest, ARoutineBecomesAFreshWorkoutWithItsGroupsRenamedTogether)
{
    Routine routine{.id = u"r"_s, .userId = u"u1"_s, .title = u"Push"_s, .note = u"n"_s};
    // Two pairs and one exercise without a group, so the test can tell apart staying together,
    // staying separate and having no group.
    const QList<std::optional<QString>> groups{u"g1"_s, u"g1"_s, u"g2"_s, u"g2"_s, std::nullopt};
    // The order starts at 10 on purpose of the check below: the built workout must number its
    // exercises from 0 by position instead of copying 10 to 14.
    for (int i = 0; i < groups.size(); ++i)
        routine.exercises.append(RoutineExerciseTemplate{
            .id = u"t"_s + QString::number(i),
            .exerciseId = u"e"_s + QString::number(i),
            .exerciseNameSnapshot = u"Press"_s,
            .orderIndex = 10 + i,
            .sets = {RoutineSetTemplate{.id = u"p"_s, .type = WorkoutSetType::warmUp, .targetWeightKg = 40},
                     RoutineSetTemplate{.id = u"q"_s}},
            .supersetGroupId = groups[i]});
    const testing::FakeUuidService uuids;
    const DateTime now = today.add(9h);
    const WorkoutSession built = RoutineWorkoutBuilder().build(routine, now, uuids);
    EXPECT_EQ(built.status, WorkoutSessionStatus::inProgress);
    EXPECT_EQ(built.origin, WorkoutSessionOrigin::routine);
    EXPECT_EQ(built.sourceRoutineId, u"r"_s);
    EXPECT_EQ(built.startedAt, now);
    EXPECT_FALSE(built.endedAt.has_value());
    ASSERT_EQ(built.exercises.size(), 5);
    const auto &e = built.exercises;
    // Renaming must go by group, not by exercise. Both members of a pair get the same new id, the
    // two pairs get different ones, and the template's "g1" is not reused.
    EXPECT_EQ(e[0].supersetGroupId, e[1].supersetGroupId);
    EXPECT_EQ(e[2].supersetGroupId, e[3].supersetGroupId);
    EXPECT_NE(e[0].supersetGroupId, e[2].supersetGroupId);
    EXPECT_NE(e[0].supersetGroupId, std::optional<QString>(u"g1"_s));
    EXPECT_FALSE(e[4].supersetGroupId.has_value());
    for (int i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].orderIndex, i);
        ASSERT_EQ(e[i].sets.size(), 2);
        EXPECT_EQ(e[i].sets[0].type, WorkoutSetType::warmUp);
        // The template's target of 40 kg is a plan, not a result. It must not show up as lifted
        // weight, and the set must start as not done.
        EXPECT_FALSE(e[i].sets[0].weightKg.has_value());
        EXPECT_FALSE(e[i].sets[0].completedAt.has_value());
        // Neither template set is given an order, so the second one gets its index from its
        // position in the list.
        EXPECT_EQ(e[i].sets[1].orderIndex, 1);
    }
    // The same routine at the same time still gives a new workout id, so starting it twice does
    // not produce two workouts under one id.
    EXPECT_NE(RoutineWorkoutBuilder().build(routine, now, uuids).id, built.id);
}

} // namespace
} // namespace vevuvi
