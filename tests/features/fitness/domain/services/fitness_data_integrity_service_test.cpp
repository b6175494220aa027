// The rules records pass before they are stored.
#include "features/fitness/domain/services/fitness_data_integrity_service.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Shared by all tests in the file and constant, so the rules are called without changing it and no
// test can affect another through it.
const FitnessDataIntegrityService rules;
// The other times in the file are mostly offsets from this one, which keeps the order of creation,
// completion and end easy to see.
const DateTime start = DateTime::local(2024, 3, 21, 18);

// A set counts as done because it has a completion time. The time is ten minutes in, within the
// hour that the workout below lasts.
WorkoutSet doneSet(const QString &id, int order)
{
    return WorkoutSet{.id = id, .orderIndex = order, .reps = 5, .completedAt = start.add(10min)};
}

// The order index is passed in freely and need not match the position in the list, which the
// renumbering test depends on.
WorkoutExercise exercise(const QString &id, int order, QList<WorkoutSet> sets,
                         std::optional<QString> group = std::nullopt)
{
    return WorkoutExercise{.id = id,
                           .exerciseId = u"e"_s,
                           .exerciseNameSnapshot = u"Squat"_s,
                           .orderIndex = order,
                           .sets = std::move(sets),
                           .supersetGroupId = std::move(group)};
}

// Completed and ended by default, so the strictest rules apply: it needs an end and at least one
// set done. Called with no exercises it passes only after the caller has changed the status.
WorkoutSession workout(QList<WorkoutExercise> exercises)
{
    return WorkoutSession{.id = u"w"_s,
                          .userId = u"u"_s,
                          .title = u"Legs"_s,
                          .startedAt = start,
                          .endedAt = start.add(1h),
                          .status = WorkoutSessionStatus::completed,
                          .exercises = std::move(exercises),
                          .createdAt = start,
                          .updatedAt = start.add(1h)};
}

// The smallest completed workout that passes. The refusals start from it, so a case that throws
// does so for what it changed.
WorkoutSession oneSetWorkout()
{
    return workout({exercise(u"x1"_s, 0, {doneSet(u"s1"_s, 0)})});
}

// A single change to a valid workout with the error it must cause. The field is empty for rules
// that concern the workout as a whole or compare two of its fields.
struct WorkoutRefusal {
    const char *name;
    std::function<void(WorkoutSession &)> spoil;
    QString message;
    QString field;
};

TEST(FitnessDataIntegrityServiceTest, WorkoutRefusals)
{
    // The lengths are each one past the limit: 121 for a title, 101 for an exercise name and 4001
    // for a note. A set without a completion time does not count as done, so a completed workout
    // holding just that one is refused.
    const WorkoutRefusal cases[] = {
        {"title of 121 characters", [](WorkoutSession &w) { w.title = QString(121, u'a'); }, u"Value is too long."_s,
         u"title"_s},
        {"title of blanks", [](WorkoutSession &w) { w.title = u"   "_s; }, u"Value is required."_s, u"title"_s},
        {"note too long", [](WorkoutSession &w) { w.note = QString(4001, u'n'); }, u"Value is too long."_s, u"note"_s},
        {"update before creation", [](WorkoutSession &w) { w.updatedAt = w.createdAt.subtract(1s); },
         u"updatedAt cannot be before createdAt."_s, QString()},
        {"running with an end", [](WorkoutSession &w) { w.status = WorkoutSessionStatus::inProgress; },
         u"Active workout cannot contain endedAt."_s, QString()},
        {"completed without an end", [](WorkoutSession &w) { w.endedAt = std::nullopt; },
         u"Completed workout requires endedAt."_s, QString()},
        {"completed with no set done",
         [](WorkoutSession &w) { w.exercises = {exercise(u"x1"_s, 0, {WorkoutSet{.id = u"s1"_s}})}; },
         u"Completed workout requires a completed set."_s, QString()},
        {"one set id in two exercises",
         [](WorkoutSession &w) {
             // The exercise ids differ, so the clash is in the sets alone. Set ids must be unique
             // in the whole workout and not just within their exercise.
             w.exercises = {exercise(u"x1"_s, 0, {doneSet(u"s1"_s, 0)}), exercise(u"x2"_s, 1, {doneSet(u"s1"_s, 0)})};
         },
         u"Duplicate workout set id: s1"_s, QString()},
        {"one exercise id twice",
         [](WorkoutSession &w) {
             // The second exercise has no sets, so there is no repeated set id that could be
             // reported in place of the exercise id.
             w.exercises = {exercise(u"x1"_s, 0, {doneSet(u"s1"_s, 0)}), exercise(u"x1"_s, 1, {})};
         },
         u"Duplicate workout exercise id: x1"_s, QString()},
        {"name snapshot of 101 characters",
         [](WorkoutSession &w) { w.exercises[0].exerciseNameSnapshot = QString(101, u'n'); }, u"Value is too long."_s,
         u"exerciseNameSnapshot"_s},
        {"set note too long", [](WorkoutSession &w) { w.exercises[0].sets[0].note = QString(4001, u'n'); },
         u"Value is too long."_s, u"setNote"_s},
    };
    for (const WorkoutRefusal &c : cases) {
        SCOPED_TRACE(c.name);
        WorkoutSession w = oneSetWorkout();
        c.spoil(w);
        const auto error = testing::expectThrows<ArgumentError>([&] { rules.normalizeWorkout(w); });
        EXPECT_EQ(error.message(), c.message);
        // A note on a set is reported as setNote, which tells it apart from the workout's own
        // note.
        EXPECT_EQ(error.name(), c.field);
    }
}

TEST(FitnessDataIntegrityServiceTest, WorkoutsThatPass)
{
    WorkoutSession edge = oneSetWorkout();
    // 123 characters in all but 120 without the outer blanks, so the length is measured after
    // trimming. The title still comes back with its blanks: the rules measure a trimmed copy and
    // store what was typed.
    edge.title = u"  "_s + QString(120, u'a') + u" "_s;
    EXPECT_EQ(rules.normalizeWorkout(edge).title, edge.title);
    // A cancelled workout may or may not have an end, and needs no exercises, unlike a completed
    // one.
    for (const bool withEnd : {true, false}) {
        WorkoutSession cancelled = workout({});
        cancelled.status = WorkoutSessionStatus::cancelled;
        if (!withEnd)
            cancelled.endedAt = std::nullopt;
        EXPECT_NO_THROW(rules.normalizeWorkout(cancelled));
    }
    // A draft passes with neither an end nor any exercise.
    WorkoutSession draft = workout({});
    draft.status = WorkoutSessionStatus::draft;
    draft.endedAt = std::nullopt;
    EXPECT_NO_THROW(rules.normalizeWorkout(draft));
}

TEST(FitnessDataIntegrityServiceTest, RenumbersInListOrder)
{
    const WorkoutSession normalized =
        rules.normalizeWorkout(workout({exercise(u"a"_s, 5, {doneSet(u"s1"_s, 3), doneSet(u"s2"_s, 3)}),
                                        exercise(u"b"_s, 2, {}), exercise(u"c"_s, 9, {})}));
    QList<int> orders;
    for (const WorkoutExercise &e : normalized.exercises)
        orders.append(e.orderIndex);
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro.
    EXPECT_EQ(orders, (QList<int>{0, 1, 2}));
    EXPECT_EQ(normalized.exercises[0].sets[1].orderIndex, 1);
    EXPECT_EQ(normalized.exercises[1].id, u"b"_s);
}

TEST(FitnessDataIntegrityServiceTest, SupersetsKeptOnlyForTwoNeighbours)
{
    struct Case {
        const char *name;
        // One entry per exercise, in list order; empty means the exercise is in no group.
        QList<std::optional<QString>> groups;
        QList<bool> kept;
    };
    const std::optional<QString> g = u"g"_s, h = u"h"_s, none;
    // A group survives only as exactly two exercises next to each other. Three members lose it
    // altogether, and are not cut down to a pair. In g, h, h the lone g is cleared while the two h
    // stay, so one bad group does not affect another.
    const Case cases[] = {
        {"two neighbours", {g, g, none}, {true, true, false}},
        {"three members", {g, g, g}, {false, false, false}},
        {"two with one between", {g, none, g}, {false, false, false}},
        {"a group of one", {g, h, h}, {false, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<WorkoutExercise> items;
        // The first exercise gets a completed set because the workout is completed and would be
        // refused without one. The ids take the index so that they do not clash.
        for (int i = 0; i < c.groups.size(); ++i)
            items.append(exercise(u"x"_s + QString::number(i), i,
                                  i == 0 ? QList{doneSet(u"s"_s, 0)} : QList<WorkoutSet>{}, c.groups[i]));
        const WorkoutSession normalized = rules.normalizeWorkout(workout(items));
        // Only whether a group is left is compared, not its id.
        for (int i = 0; i < c.groups.size(); ++i)
            EXPECT_EQ(normalized.exercises[i].supersetGroupId.has_value(), c.kept[i]) << i;
    }
}

// A routine has no status or end, so besides its texts and times the rules look at its exercises.
// An empty list is accepted here and refused by the service.
Routine routine(QList<RoutineExerciseTemplate> exercises)
{
    return Routine{.id = u"r"_s,
                   .userId = u"u"_s,
                   .title = u"Plan"_s,
                   .exercises = std::move(exercises),
                   .createdAt = start,
                   .updatedAt = start};
}

// Sets are optional: an exercise without any is accepted in a routine.
RoutineExerciseTemplate planned(const QString &id, int order, QList<RoutineSetTemplate> sets = {},
                                std::optional<QString> group = std::nullopt)
{
    return RoutineExerciseTemplate{.id = id,
                                   .exerciseId = u"e"_s,
                                   .exerciseNameSnapshot = u"Row"_s,
                                   .orderIndex = order,
                                   .sets = std::move(sets),
                                   .supersetGroupId = std::move(group)};
}

TEST(FitnessDataIntegrityServiceTest, Routines)
{
    const auto empty = testing::expectThrows<ArgumentError>([] { rules.normalizeRoutine(routine({})); });
    EXPECT_EQ(empty.message(), u"Routine must contain at least one exercise."_s);
    // The same rule as for workouts: the two exercises have different ids, but a set id may not be
    // used twice in the routine.
    const auto twice = testing::expectThrows<ArgumentError>([] {
        rules.normalizeRoutine(routine({planned(u"a"_s, 0, {RoutineSetTemplate{.id = u"s"_s}}),
                                        planned(u"b"_s, 1, {RoutineSetTemplate{.id = u"s"_s}})}));
    });
    EXPECT_EQ(twice.message(), u"Duplicate routine set id: s"_s);
    // Indexes 7, 3 and 1 become 0, 1 and 2 by position. The group g has two neighbours and is
    // kept, although one of them has no sets; z has one member and is cleared. The set is
    // renumbered from 4 to 0 without losing its note.
    const Routine normalized = rules.normalizeRoutine(
        routine({planned(u"a"_s, 7, {RoutineSetTemplate{.id = u"s1"_s, .orderIndex = 4, .note = u"keep"_s}}, u"g"_s),
                 planned(u"b"_s, 3, {}, u"g"_s), planned(u"c"_s, 1, {}, u"z"_s)}));
    EXPECT_EQ(normalized.exercises[0].orderIndex, 0);
    EXPECT_EQ(normalized.exercises[2].orderIndex, 2);
    EXPECT_EQ(normalized.exercises[0].sets[0].orderIndex, 0);
    EXPECT_EQ(normalized.exercises[0].sets[0].note, u"keep"_s);
    EXPECT_EQ(normalized.exercises[1].supersetGroupId, u"g"_s);
    EXPECT_FALSE(normalized.exercises[2].supersetGroupId.has_value());
}

TEST(FitnessDataIntegrityServiceTest, ActivityDurationsAndTexts)
{
    const FitnessActivity base{.id = u"a"_s,
                               .userId = u"u"_s,
                               .type = FitnessActivityType::walking,
                               .startedAt = start,
                               .duration = 30min,
                               .createdAt = start,
                               .updatedAt = start};
    struct Case {
        Duration duration;
        bool passes;
    };
    // The duration must be above zero and at most 24 hours, exact to the microsecond. This is
    // stricter than the activity's own validation, which accepts zero, so an activity that can be
    // built may still be refused here.
    for (const Case &c : {Case{24h, true}, Case{24h + 1us, false}, Case{0us, false}, Case{1us, true}}) {
        FitnessActivity a = base;
        a.duration = c.duration;
        if (c.passes) {
            EXPECT_NO_THROW(rules.validateActivity(a));
        } else {
            const auto error = testing::expectThrows<ArgumentError>([&] { rules.validateActivity(a); });
            EXPECT_EQ(error.name(), u"duration"_s);
        }
    }
    FitnessActivity longLabel = base;
    // The activity is a walk, which needs no label, yet one that is given must still keep to the
    // length limit.
    longLabel.customTypeLabel = QString(101, u'x');
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { rules.validateActivity(longLabel); }).name(),
              u"customTypeLabel"_s);
    // An exercise name has the same limit, so 101 characters are too many.
    Exercise spare{.id = u"e"_s, .userId = u"u"_s, .name = QString(101, u'x'), .createdAt = start, .updatedAt = start};
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { rules.validateExercise(spare); }).message(),
              u"Value is too long."_s);
}

TEST(FitnessDataIntegrityServiceTest, StepMerges)
{
    // Validated first, so that the later comparison with the result is against a record in the
    // form the entity itself returns.
    const StepDailyRecord stored =
        StepDailyRecord{.userId = u"u"_s, .date = DateTime::local(2024, 3, 21), .steps = 5000, .updatedAt = start}
            .validated();
    // Same user, day and update time with other steps. On equal times the incoming record wins, so
    // 6000 replaces 5000.
    StepDailyRecord same = stored;
    same.steps = 6000;
    EXPECT_EQ(rules.mergeStepRecord(stored, same).steps, 6000);
    // One second older than the stored record, so it is dropped and the stored one comes back
    // unchanged, even though the older one has more steps.
    StepDailyRecord older = same;
    older.updatedAt = start.subtract(1s);
    EXPECT_EQ(rules.mergeStepRecord(stored, older), stored);
    // With nothing stored there is nothing to compare the time with, so the incoming record is
    // taken as it is.
    EXPECT_EQ(rules.mergeStepRecord(std::nullopt, older), older);
    // A different day is an error and not a reason to keep the stored record: merging it would put
    // one day's steps on another.
    StepDailyRecord nextDay = same;
    nextDay.date = DateTime::local(2024, 3, 22);
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { rules.mergeStepRecord(stored, nextDay); }).message(),
              u"Step records must belong to the same user and day."_s);
    // The incoming record is range-checked too, so a negative count cannot get in through a merge.
    StepDailyRecord negative = same;
    negative.steps = -1;
    EXPECT_THROW(rules.mergeStepRecord(stored, negative), RangeError);
}

} // namespace
} // namespace vevuvi
