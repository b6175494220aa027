// Routines: the stored map with its schedule and templates, the readers' defaults and refusals.
#include "features/fitness/data/models/routine_model.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Fills a routine with a schedule, an exercise and a set template, then drives it through
// RoutineModel's stored map and through the records' own checks. The model tests turn the routine
// into a map, change one entry and read it back, so a different outcome comes from that entry. The
// record tests skip the map and call validated() and copyWith() directly. The routine is built
// anew on each call, so the tests share no state and can run in any order.
Routine legs()
{
    const RoutineSetTemplate set{.id = u"s-1"_s,
                                 .type = WorkoutSetType::warmUp,
                                 .targetWeightKg = 40.0,
                                 .minReps = 8,
                                 .maxReps = 12,
                                 .targetDuration = 30s,
                                 .note = u"slow"_s};
    const RoutineExerciseTemplate exercise{.id = u"x-1"_s,
                                           .exerciseId = u"e-1"_s,
                                           .exerciseNameSnapshot = u"Squat"_s,
                                           .sets = {set},
                                           .supersetGroupId = u"g"_s,
                                           .restSeconds = 90};
    return Routine{.id = u"r-1"_s,
                   .userId = u"u-1"_s,
                   .title = u"Legs"_s,
                   .origin = RoutineOrigin::trainerProvided,
                   .exercises = {exercise},
                   .schedule = RoutineSchedule{.weekdays = {RoutineWeekday::monday, RoutineWeekday::thursday},
                                               .startMinuteOfDay = 9 * 60,
                                               .plannedDurationMinutes = 60,
                                               .startsOn = DateTime::local(2024, 3, 18),
                                               .endsOn = DateTime::local(2024, 6, 1)},
                   .createdAt = DateTime::local(2024, 3, 1),
                   .updatedAt = DateTime::local(2024, 3, 2)};
}

// Takes the schedule out of the routine's map, lets the callback edit that copy and inserts it
// over the old entry. Without the insert the edit would end with the local copy. The other entries
// stay readable, so a refusal can be put down to the edit.
ValueMap withSchedule(const std::function<void(ValueMap &)> &change)
{
    ValueMap map = RoutineModel{legs()}.toMap();
    ValueMap schedule = map.value(Value("schedule")).toMap();
    change(schedule);
    map.insert(Value("schedule"), schedule);
    return map;
}

TEST(RoutineModelTest, RoundTrip)
{
    const ValueMap map = RoutineModel{legs()}.toMap();
    EXPECT_EQ(map.value(Value("schemaVersion")), Value(2));
    // The stored day is local midnight written as a UTC moment, so its text depends on the
    // machine's time zone. At an offset of +03:30, midnight of 18 March becomes
    // 2024-03-17T20:30:00.000Z. The expected text is therefore computed, not spelled out.
    EXPECT_EQ(map.value(Value("schedule")).toMap().value(Value("startsOn")),
              Value(DateTime::local(2024, 3, 18).toUtc().toIso8601String()));
    EXPECT_EQ(RoutineModel::fromMap(map).entity, legs());
}

TEST(RoutineModelTest, ScheduleDefaults)
{
    // Three items give two days. The exact name "friday" is kept, while the capitalised name and
    // the number leave a single saturday between them.
    const Value mixed = ValueList{Value(u"friday"_s), Value(u"Friday"_s), Value(3)};
    EXPECT_EQ(RoutineModel::fromMap(withSchedule([&](ValueMap &s) {
                  s.insert(Value("weekdays"), mixed);
              })).entity.schedule->weekdays,
              (QList<RoutineWeekday>{RoutineWeekday::friday, RoutineWeekday::saturday}));
    // An empty list also reads as saturday. The default matters because validated() refuses a
    // schedule with no weekdays.
    EXPECT_EQ(RoutineModel::fromMap(withSchedule([](ValueMap &s) {
                  s.insert(Value("weekdays"), ValueList{});
              })).entity.schedule->weekdays,
              QList<RoutineWeekday>{RoutineWeekday::saturday});
    // With both keys gone the start becomes 18 * 60 = 1080, which is 18:00. The routine's own
    // start is 540, so the value read cannot be left over from it.
    const RoutineSchedule plain = *RoutineModel::fromMap(withSchedule([](ValueMap &s) {
                                       s.remove(Value("startMinuteOfDay"));
                                       s.remove(Value("plannedDurationMinutes"));
                                   })).entity.schedule;
    EXPECT_EQ(plain.startMinuteOfDay, 18 * 60);
    EXPECT_EQ(plain.plannedDurationMinutes, 60);
    // A schedule that is not a map counts as no schedule, and the routine is still read. A
    // schedule map that lacks its start day, by contrast, fails the whole read.
    ValueMap textSchedule = RoutineModel{legs()}.toMap();
    textSchedule.insert(Value("schedule"), u"weekly"_s);
    EXPECT_FALSE(RoutineModel::fromMap(textSchedule).entity.schedule.has_value());
}

TEST(RoutineModelTest, TargetTimeBeyondADurationIsNone)
{
    // The nested maps are copies, so the change is carried back from the inside out: the set into
    // the exercise, then the exercise into the routine.
    ValueMap map = RoutineModel{legs()}.toMap();
    ValueMap exercise = map.value(Value("exercises")).toList().at(0).toMap();
    ValueMap set = exercise.value(Value("sets")).toList().at(0).toMap();
    // 1e13 seconds are 1e19 microseconds, more than a signed 64-bit count can hold (about
    // 9.22e18).
    set.insert(Value("targetDurationSeconds"), 1e13);
    exercise.insert(Value("sets"), ValueList{Value(set)});
    map.insert(Value("exercises"), ValueList{Value(exercise)});
    const RoutineSetTemplate read = RoutineModel::fromMap(map).entity.exercises.at(0).sets.at(0);
    EXPECT_FALSE(read.targetDuration.has_value());
    // The target time is dropped alone; the rep range next to it survives.
    EXPECT_EQ(read.minReps, 8);
}

TEST(RoutineModelTest, RecordsThatFailToRead)
{
    ValueMap badSet = RoutineModel{legs()}.toMap();
    ValueMap exercise = badSet.value(Value("exercises")).toList().at(0).toMap();
    ValueMap set = exercise.value(Value("sets")).toList().at(0).toMap();
    // The stored 8 and 12 are swapped. Each number is acceptable by itself, so what is refused is
    // their order.
    set.insert(Value("minReps"), 12);
    set.insert(Value("maxReps"), 8);
    exercise.insert(Value("sets"), ValueList{Value(set)});
    badSet.insert(Value("exercises"), ValueList{Value(exercise)});
    // The day's minutes run from 0 to 1439, so 1440 is the first value outside them. The early end
    // is a well-formed time, which leaves its order against the start of 18 March as the reason
    // for the refusal.
    const std::pair<const char *, ValueMap> cases[] = {
        {"min above max", badSet},
        {"schedule without a start", withSchedule([](ValueMap &s) { s.remove(Value("startsOn")); })},
        {"start minute of 1440", withSchedule([](ValueMap &s) { s.insert(Value("startMinuteOfDay"), 1440); })},
        {"end before start",
         withSchedule([](ValueMap &s) { s.insert(Value("endsOn"), u"2024-01-01T00:00:00.000Z"_s); })},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        // Derived error types satisfy this check too, so the cases need not fail with the same
        // one.
        EXPECT_THROW(RoutineModel::fromMap(map), core::Error);
    }
}

TEST(RoutineRecordsTest, ScheduleChecksAndDays)
{
    // By the clock the end, 9:00, lies before the start, 14:30, yet the schedule passes:
    // validated() cuts both to midnight of 18 March, and an end on the start day is allowed. 1439
    // is the last start minute that passes, and a planned length may fill the whole 1440 minutes.
    const RoutineSchedule edges = RoutineSchedule{.weekdays = {RoutineWeekday::sunday},
                                                  .startMinuteOfDay = 1439,
                                                  .plannedDurationMinutes = 1440,
                                                  .startsOn = DateTime::local(2024, 3, 18, 14, 30),
                                                  .endsOn = DateTime::local(2024, 3, 18, 9)}
                                      .validated();
    EXPECT_EQ(edges.startsOn, DateTime::local(2024, 3, 18));
    EXPECT_EQ(edges.endsOn, DateTime::local(2024, 3, 18));
    struct Case {
        const char *name;
        RoutineSchedule schedule;
        // Empty where the rule concerns two fields together, so that the error names neither.
        const char *field;
        // Only the beginning of the error's text, as the check below uses startsWith.
        const char *message;
    };
    const DateTime day = DateTime::local(2024, 3, 18);
    // The last case ends at 23:00 on the 17th, one hour before the start. That hour crosses
    // midnight, so the end falls on an earlier day and is refused.
    const Case cases[] = {
        {"no weekdays", {.startsOn = day}, "weekdays", "At least one weekday is required."},
        {"start at 1440",
         {.weekdays = {RoutineWeekday::monday}, .startMinuteOfDay = 1440, .startsOn = day},
         "startMinuteOfDay",
         "Invalid value"},
        {"zero minutes",
         {.weekdays = {RoutineWeekday::monday}, .plannedDurationMinutes = 0, .startsOn = day},
         "plannedDurationMinutes",
         "Invalid value"},
        {"end before start",
         {.weekdays = {RoutineWeekday::monday}, .startsOn = day, .endsOn = DateTime::local(2024, 3, 17, 23)},
         "",
         "endsOn cannot be before startsOn."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The result is dropped because the error alone matters. validated() returns the checked
        // record and leaves its own object as it was, so it can run on a const case.
        const auto error = testing::expectThrows<ArgumentError>([&] { c.schedule.validated(); });
        EXPECT_EQ(error.name(), QString::fromLatin1(c.field));
        EXPECT_TRUE(error.message().startsWith(QString::fromLatin1(c.message))) << error.message().toStdString();
    }
}

TEST(RoutineRecordsTest, CopiesAndWeekdayMapping)
{
    // The copy is given a schedule and told to clear it at once; the clear wins.
    const Routine unscheduled = legs().copyWith({.schedule = legs().schedule, .clearSchedule = true});
    EXPECT_FALSE(unscheduled.schedule.has_value());
    const RoutineSetTemplate set = legs().exercises.at(0).sets.at(0).copyWith({.targetWeightKg = 45.0});
    EXPECT_EQ(set.targetWeightKg, 45.0);
    EXPECT_EQ(set.note, u"slow"_s);
    // The rules run on the merged record, not just on the given field: the new minimum of 20 meets
    // the kept maximum of 12.
    EXPECT_THROW(legs().exercises.at(0).sets.at(0).copyWith({.minReps = 20}), ArgumentError);
    // A routine may carry a blank title, while a workout session may not. The extra parentheses
    // keep the macro from splitting its argument at the commas between the braces.
    EXPECT_NO_THROW((Routine{.id = u"r"_s, .userId = u"u"_s, .title = u" "_s}.validated()));
    const std::pair<RoutineWeekday, int> days[] = {{RoutineWeekday::saturday, DateTime::saturday},
                                                   {RoutineWeekday::sunday, DateTime::sunday},
                                                   {RoutineWeekday::monday, DateTime::monday},
                                                   {RoutineWeekday::friday, DateTime::friday}};
    // Both directions are checked for the same pair, so the two mappings have to stay inverse to
    // each other when one of them changes.
    for (const auto &[day, iso] : days) {
        EXPECT_EQ(isoWeekday(day), iso);
        EXPECT_EQ(routineWeekday(iso), day);
    }
}

} // namespace
} // namespace vevuvi
