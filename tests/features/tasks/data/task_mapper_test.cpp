/*
 * Pins down how tasks turn into stored maps and back. Writing is strict: toModel puts down a fixed
 * list of keys in a fixed order under schema version 5. Reading is lenient and depends on the
 * version: most tests lay odd values over a minimal record, pass it to read and look at the
 * default, clamp or conversion that comes out. Leniency ends where the resulting values break a
 * rule of Task itself, and then reading throws ArgumentError.
 */
#include "features/tasks/data/mappers/task_mapper.h"

#include "core/errors/core_error.h"
#include "features/tasks/task_samples.h"
#include "support/fake_clock.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeClockService;
using testing::sampleFields;

// A minimal record of the given schema version, with extra keys laid over it.
ValueMap record(qint64 schemaVersion, std::initializer_list<std::pair<Value, Value>> extra = {})
{
    // Holds just the keys needed to form a task, so what a test sees in other fields comes from
    // its extras or from the mapper's defaults.
    ValueMap map{{u"schemaVersion"_s, schemaVersion},
                 {u"id"_s, u"r1"_s},
                 {u"title"_s, u"Read"_s},
                 {u"createdAt"_s, u"2024-03-01T10:00:00.000Z"_s},
                 {u"updatedAt"_s, u"2024-03-01T10:00:00.000Z"_s}};
    // Inserting under a key that is already there replaces its value, which lets a test swap the
    // title or createdAt for a bad one.
    for (const auto &[key, value] : extra)
        map.insert(key, value);
    return map;
}

// Reads through fromMap, as for a stored map, and then toEntity. The clock is fixed at 08:30 UTC
// on 20 March 2024, the time that turns up as createdAt when the stored one cannot be read.
Task read(const ValueMap &map)
{
    static const FakeClockService clock(DateTime::utc(2024, 3, 20, 8, 30));
    return TaskMapper::toEntity(TaskModel::fromMap(map), clock);
}

// Fills the fields with values that differ from the mapper's defaults, so that one lost on the way
// shows up as a mismatch. Times are mostly UTC and durations carry fractions of a second on
// purpose, because both change form in a round trip.
Task fullTask()
{
    TaskFields f = sampleFields(u"full"_s, u"Full task"_s);
    f.description = u"desc"_s;
    f.status = TaskStatus::inProgress;
    f.priority = TaskPriority::critical;
    f.energyRequirement = TaskEnergyRequirement::deep;
    f.estimatedDuration = 90s + 700ms;
    f.actualDuration = 45s + 999ms;
    f.scheduledAt = DateTime::utc(2024, 3, 5, 6, 30);
    // A local time with microseconds tests two things at once: the conversion to UTC on writing
    // and the survival of all six fractional digits.
    f.dueAt = DateTime::local(2024, 3, 6, 18, 0, 0, 123, 456);
    f.reminder = {.enabled = true, .offsetMinutes = 20, .minuteOfDay = 600};
    f.startedAt = DateTime::utc(2024, 3, 5, 6, 31);
    f.completedAt = DateTime::utc(2024, 3, 5, 7, 0);
    f.cancelledAt = DateTime::utc(2024, 3, 5, 7, 1);
    f.createdAt = DateTime::utc(2024, 3, 1, 10, 0);
    f.updatedAt = DateTime::utc(2024, 3, 5, 7, 2);
    f.deferCount = 2;
    f.kanbanOrder = 1709287200000000.0;
    f.tags = {u"work"_s, u"milestone:m9"_s};
    f.versions = {TaskVersion{.id = u"v1"_s,
                              .title = u"Light"_s,
                              .description = u"d"_s,
                              .estimatedDuration = 600s,
                              .energyRequirement = TaskEnergyRequirement::recovery,
                              .isMinimum = true,
                              .steps = {u"one"_s, u"two"_s}}};
    f.activeVersionId = u"v1"_s;
    f.blocks = {TaskBlock{.id = u"b1"_s,
                          .taskId = u"full"_s,
                          .title = u"Step"_s,
                          .order = 2,
                          .estimatedDuration = 120s + 500ms,
                          .isCompleted = true,
                          .scheduledStart = DateTime::utc(2024, 3, 5, 6, 30),
                          .scheduledEnd = std::nullopt}};
    f.goalId = u"g1"_s;
    f.milestoneId = u"m9"_s;
    f.noteId = u"n1"_s;
    f.revision = 7;
    return Task(f);
}

TEST(TaskMapper, WritesEveryKeyInOrder)
{
    const ValueMap map = TaskMapper::toModel(testing::sampleTask()).map();
    QStringList keys;
    // Iterating over a ValueMap gives the entries in the order they were inserted, so the joined
    // keys show the order of writing too.
    for (const auto &entry : map)
        keys << entry.key.toString();
    EXPECT_EQ(keys.join(u','),
              u"schemaVersion,id,title,description,status,priority,energyRequirement,estimatedDurationSeconds,"
              "actualDurationSeconds,scheduledAt,dueAt,reminder,startedAt,completedAt,cancelledAt,createdAt,"
              "updatedAt,deferCount,kanbanOrder,tags,versions,activeVersionId,blocks,goalId,milestoneId,noteId,"
              "revision"_s);
    EXPECT_EQ(map.value(u"schemaVersion"_s), Value(5));
    // Absent optional values are written as null under their key, not left out. The key list above
    // would be shorter otherwise.
    EXPECT_TRUE(map.value(u"estimatedDurationSeconds"_s).isNull());
    EXPECT_TRUE(map.value(u"scheduledAt"_s).isNull());
    EXPECT_TRUE(map.value(u"goalId"_s).isNull());
    EXPECT_EQ(map.value(u"reminder"_s),
              Value(ValueMap{{u"enabled"_s, false}, {u"offsetMinutes"_s, 0}, {u"minuteOfDay"_s, 540}}));
    EXPECT_EQ(map.value(u"kanbanOrder"_s), Value(0.0));
}

TEST(TaskMapper, RoundTripKeepsValuesCutsDurationsAndReadsLocalTimes)
{
    const Task task = fullTask();
    const ValueMap map = TaskMapper::toModel(task).map();
    EXPECT_EQ(map.value(u"scheduledAt"_s), Value(u"2024-03-05T06:30:00.000Z"_s));
    // The expected text is computed, not spelled out, because the UTC form of a local time depends
    // on the time zone of the machine running the test.
    EXPECT_EQ(map.value(u"dueAt"_s), Value(DateTime::local(2024, 3, 6, 18, 0, 0, 123, 456).toUtc().toIso8601String()));
    EXPECT_TRUE(map.value(u"dueAt"_s).toString().endsWith(u".123456Z"_s));
    // Durations are cut to whole seconds, not rounded: 90.7 s is stored as 90 and 45.999 s as 45.
    EXPECT_EQ(map.value(u"estimatedDurationSeconds"_s), Value(90));
    EXPECT_EQ(map.value(u"actualDurationSeconds"_s), Value(45));

    const Task back = read(map);
    // Equality holds although 90.7 s went in and 90 s came back, so this check alone does not
    // prove that each field survived. That is why the fields are compared one by one below.
    EXPECT_EQ(back, task);
    EXPECT_EQ(back.title(), task.title());
    EXPECT_EQ(back.description(), task.description());
    EXPECT_EQ(back.status(), task.status());
    EXPECT_EQ(back.priority(), task.priority());
    EXPECT_EQ(back.energyRequirement(), task.energyRequirement());
    EXPECT_EQ(back.estimatedDuration(), Duration(90s));
    EXPECT_EQ(back.actualDuration(), Duration(45s));
    // Compares instants and then requires local time on the read side, since the originals are
    // partly UTC. The ASSERT leaves only the lambda, which is enough to keep *b from being read
    // when just one side has a value.
    const auto sameLocal = [](const std::optional<DateTime> &a, const std::optional<DateTime> &b) {
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            EXPECT_TRUE(a->isAtSameMomentAs(*b));
            EXPECT_FALSE(a->isUtc());
        }
    };
    sameLocal(back.scheduledAt(), task.scheduledAt());
    sameLocal(back.dueAt(), task.dueAt());
    sameLocal(back.startedAt(), task.startedAt());
    sameLocal(back.completedAt(), task.completedAt());
    sameLocal(back.cancelledAt(), task.cancelledAt());
    sameLocal(back.createdAt(), task.createdAt());
    sameLocal(back.updatedAt(), task.updatedAt());
    EXPECT_EQ(back.reminder(), task.reminder());
    EXPECT_EQ(back.deferCount(), 2);
    EXPECT_EQ(back.kanbanOrder(), task.kanbanOrder());
    EXPECT_EQ(back.tags(), task.tags());
    ASSERT_EQ(back.versions().size(), 1);
    const TaskVersion &version = back.versions().first();
    EXPECT_EQ(version.title, u"Light"_s);
    EXPECT_EQ(version.description, u"d"_s);
    EXPECT_EQ(version.estimatedDuration, Duration(600s));
    EXPECT_EQ(version.energyRequirement, TaskEnergyRequirement::recovery);
    EXPECT_TRUE(version.isMinimum);
    EXPECT_EQ(version.steps, (QStringList{u"one"_s, u"two"_s}));
    EXPECT_EQ(back.activeVersionId(), task.activeVersionId());
    ASSERT_EQ(back.blocks().size(), 1);
    const TaskBlock &block = back.blocks().first();
    EXPECT_EQ(block.taskId, u"full"_s);
    EXPECT_EQ(block.title, u"Step"_s);
    // The order comes back as the stored 2, not as the block's position in the list, which would
    // be 0.
    EXPECT_EQ(block.order, 2);
    EXPECT_EQ(block.estimatedDuration, Duration(120s));
    EXPECT_TRUE(block.isCompleted);
    sameLocal(block.scheduledStart, task.blocks().first().scheduledStart);
    EXPECT_FALSE(block.scheduledEnd.has_value());
    EXPECT_EQ(back.goalId(), task.goalId());
    EXPECT_EQ(back.milestoneId(), task.milestoneId());
    EXPECT_EQ(back.noteId(), task.noteId());
    EXPECT_EQ(back.revision(), 7);
    // Written again, the record is the same.
    EXPECT_TRUE(TaskMapper::toModel(back).map().equalsInOrder(map));
}

// One stored estimate and the duration it should read as. An absent key and a key holding null are
// kept apart by the two levels of the estimate field: std::nullopt leaves the key out, Value()
// stores a null.
struct EstimateCase {
    const char *name;
    qint64 schemaVersion;
    std::optional<Value> estimate; // none: key absent
    // None means that the task has no estimate at all, which is distinct from an estimate of zero.
    std::optional<Duration> expected;
};

class TaskMapperEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(TaskMapperEstimateTest, VersionRules)
{
    const EstimateCase &c = GetParam();
    ValueMap map = record(c.schemaVersion);
    if (c.estimate)
        map.insert(u"estimatedDurationSeconds"_s, *c.estimate);
    EXPECT_EQ(read(map).estimatedDuration(), c.expected);
}

// In version 3 a missing, null or zero estimate becomes 1800 s, while in version 5 a missing, zero
// or negative one means no estimate. Usable values need not be integers: the text "600" gives 600
// s and the double 61.9 is cut to 61 s.
INSTANTIATE_TEST_SUITE_P(Cases, TaskMapperEstimateTest,
                         ::testing::Values(EstimateCase{"v3Missing", 3, std::nullopt, Duration(1800s)},
                                           EstimateCase{"v3Null", 3, Value(), Duration(1800s)},
                                           EstimateCase{"v5Missing", 5, std::nullopt, std::nullopt},
                                           EstimateCase{"v5Zero", 5, Value(0), std::nullopt},
                                           EstimateCase{"v5Negative", 5, Value(-20), std::nullopt},
                                           EstimateCase{"v3Zero", 3, Value(0), Duration(1800s)},
                                           EstimateCase{"v5Text", 5, Value(u"600"_s), Duration(600s)},
                                           EstimateCase{"v5Double", 5, Value(61.9), Duration(61s)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TaskMapper, BlockEstimateFollowsTheRecordVersion)
{
    // Has no estimate key, so what is read below is purely the version's default: 300 s in a
    // version 4 record, none in version 5. The version sits on the task record, and the block
    // takes its rule from there.
    const Value block(ValueMap{{u"id"_s, u"b"_s}, {u"title"_s, u"s"_s}});
    EXPECT_EQ(read(record(4, {{u"blocks"_s, ValueList{block}}})).blocks().first().estimatedDuration, Duration(300s));
    EXPECT_FALSE(read(record(5, {{u"blocks"_s, ValueList{block}}})).blocks().first().estimatedDuration.has_value());
    // Elements that are not maps are skipped; a value that is not a list gives none.
    const Task mixed = read(record(5, {{u"blocks"_s, ValueList{u"x"_s, block, 3}}, {u"versions"_s, u"nope"_s}}));
    EXPECT_EQ(mixed.blocks().size(), 1);
    EXPECT_TRUE(mixed.versions().isEmpty());
    // A version without estimate takes five minutes.
    EXPECT_EQ(read(record(5, {{u"versions"_s, ValueList{Value(ValueMap{{u"id"_s, u"v"_s}})}}}))
                  .versions()
                  .first()
                  .estimatedDuration,
              Duration(300s));
}

TEST(TaskMapper, LenientReads)
{
    // The text "true" does not count as true, and numbers outside the range are clamped instead of
    // being replaced by the default: 20000 becomes 10080 and -5 becomes 0.
    const Task reminder = read(
        record(5, {{u"reminder"_s,
                    Value(ValueMap{{u"enabled"_s, u"true"_s}, {u"offsetMinutes"_s, 20000}, {u"minuteOfDay"_s, -5}})}}));
    EXPECT_FALSE(reminder.reminder().enabled);
    EXPECT_EQ(reminder.reminder().offsetMinutes, 10080);
    EXPECT_EQ(reminder.reminder().minuteOfDay, 0);
    // A reminder that is not a map at all reads as a default one.
    EXPECT_EQ(read(record(5, {{u"reminder"_s, u"on"_s}})).reminder(), TaskReminder{});

    const Task counters = read(record(5, {{u"deferCount"_s, u"3"_s}, {u"revision"_s, u"abc"_s}}));
    EXPECT_EQ(counters.deferCount(), 3);
    EXPECT_EQ(counters.revision(), 1);

    // Numbers that cannot be whole numbers read as the key's default.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Covers NaN, infinity, doubles too large for an integer, a bool, a map and a text with a
    // fraction. The same value goes into four fields, because each has its own default: 0, 1, zero
    // duration and 540.
    for (const Value &bad : {Value(nan), Value(1e30), Value(-1e30), Value(std::numeric_limits<double>::infinity()),
                             Value(true), Value(ValueMap{}), Value(u"2.5"_s)}) {
        const Task task = read(record(5, {{u"deferCount"_s, bad},
                                          {u"revision"_s, bad},
                                          {u"actualDurationSeconds"_s, bad},
                                          {u"reminder"_s, Value(ValueMap{{u"minuteOfDay"_s, bad}})}}));
        EXPECT_EQ(task.deferCount(), 0) << bad.debugString().toStdString();
        EXPECT_EQ(task.revision(), 1) << bad.debugString().toStdString();
        EXPECT_EQ(task.actualDuration(), Duration(0));
        EXPECT_EQ(task.reminder().minuteOfDay, 540);
    }
    // A fraction is cut when it arrives as a double, 2.9 to 2, whereas the text "2.5" in the loop
    // above falls back to the default.
    EXPECT_EQ(read(record(5, {{u"deferCount"_s, 2.9}})).deferCount(), 2);
    // 2^40 cut down to 32 bits would be 0, a revision that Task refuses. Reading the default 1
    // shows that the value is rejected for its size and not wrapped around.
    EXPECT_EQ(read(record(5, {{u"revision"_s, qint64(1) << 40}})).revision(), 1);

    // The board order is a real number, so its rules differ from the counters: the text "2.5"
    // parses, and a stored NaN is kept. Code that sorts by this field has to cope with NaN.
    EXPECT_EQ(read(record(5, {{u"kanbanOrder"_s, 7}})).kanbanOrder(), 7.0);
    EXPECT_EQ(read(record(5, {{u"kanbanOrder"_s, u"2.5"_s}})).kanbanOrder(), 2.5);
    EXPECT_EQ(read(record(5, {{u"kanbanOrder"_s, u"x"_s}})).kanbanOrder(), 0.0);
    EXPECT_TRUE(std::isnan(read(record(5, {{u"kanbanOrder"_s, nan}})).kanbanOrder()));

    // An unknown name, a number and a null each lead to the field's default and not to a failure.
    const Task named =
        read(record(5, {{u"status"_s, u"done"_s}, {u"priority"_s, 3}, {u"energyRequirement"_s, Value()}}));
    EXPECT_EQ(named.status(), TaskStatus::inbox);
    EXPECT_EQ(named.priority(), TaskPriority::medium);
    EXPECT_EQ(named.energyRequirement(), TaskEnergyRequirement::routine);

    // Text forms: numbers become their text, null is absent.
    const Task texts = read(record(5, {{u"goalId"_s, 42}, {u"noteId"_s, Value()}, {u"description"_s, Value()}}));
    EXPECT_EQ(texts.goalId(), u"42"_s);
    EXPECT_FALSE(texts.noteId().has_value());
    EXPECT_EQ(texts.description(), u""_s);
    // The number 1 becomes the tag "1" and the repeated "a" is dropped, with the first occurrence
    // keeping its place. A text in place of the list is not split at commas but gives no tags.
    EXPECT_EQ(read(record(5, {{u"tags"_s, ValueList{u"a"_s, 1, u"a"_s}}})).tags(), (QStringList{u"a"_s, u"1"_s}));
    EXPECT_TRUE(read(record(5, {{u"tags"_s, u"a,b"_s}})).tags().isEmpty());
}

TEST(TaskMapper, MilestoneFromFieldOrTags)
{
    // The first tag with something after the prefix wins: "milestone:" is empty and passed over,
    // "milestone: m1 " is trimmed to m1, and m2 is never reached. A filled milestoneId field goes
    // before the tags and is trimmed as well; a blank one counts as missing.
    const Value tags = Value::stringList({u"a", u"milestone:", u"milestone: m1 ", u"milestone:m2"});
    EXPECT_EQ(read(record(2, {{u"tags"_s, tags}})).milestoneId(), u"m1"_s);
    EXPECT_EQ(read(record(2, {{u"tags"_s, tags}, {u"milestoneId"_s, u"  "_s}})).milestoneId(), u"m1"_s);
    EXPECT_EQ(read(record(2, {{u"tags"_s, tags}, {u"milestoneId"_s, u" direct "_s}})).milestoneId(), u"direct"_s);
    EXPECT_FALSE(
        read(record(2, {{u"tags"_s, Value::stringList({u"milestone:", u"milestone:   "})}})).milestoneId().has_value());
}

TEST(TaskMapper, DatesParseOrFallBack)
{
    // Text without a zone is taken as local time. An unreadable optional date becomes absent, but
    // createdAt must have a value and so falls back to the clock. A DateTime stored directly, not
    // as text, is accepted too.
    const Task task = read(record(5, {{u"scheduledAt"_s, u"2024-03-05T10:00:00"_s},
                                      {u"dueAt"_s, u"not a date"_s},
                                      {u"startedAt"_s, DateTime::utc(2024, 3, 5, 6, 0)},
                                      {u"createdAt"_s, u"bad"_s}}));
    EXPECT_EQ(task.scheduledAt(), DateTime::local(2024, 3, 5, 10, 0));
    EXPECT_FALSE(task.dueAt().has_value());
    EXPECT_EQ(task.startedAt(), DateTime::utc(2024, 3, 5, 6, 0).toLocal());
    EXPECT_EQ(task.createdAt(), DateTime::utc(2024, 3, 20, 8, 30));
    // The offset is applied: 10:00 at +03:30 is 06:30 UTC, then given as local time.
    EXPECT_EQ(read(record(5, {{u"dueAt"_s, u"2024-03-05T10:00:00+03:30"_s}})).dueAt(),
              DateTime::utc(2024, 3, 5, 6, 30).toLocal());
}

TEST(TaskMapper, RecordThatCannotFormATaskFails)
{
    // These values read without trouble, -1 and 0 being whole numbers, so no default steps in and
    // the Task's own rules reject them.
    EXPECT_THROW(read(record(5, {{u"title"_s, u"  "_s}})), ArgumentError);
    EXPECT_THROW(read(record(5, {{u"deferCount"_s, -1}})), ArgumentError);
    EXPECT_THROW(read(record(5, {{u"revision"_s, 0}})), ArgumentError);
}

TEST(TaskModel, FromMapTurnsKeysIntoText)
{
    // The integer key 1 becomes the text "1" so that lookups by text find it, and id() likewise
    // gives a stored number as text.
    const TaskModel model = TaskModel::fromMap(ValueMap{{1, u"a"_s}, {u"id"_s, 5}});
    EXPECT_EQ(model.map().keyAt(0), Value(u"1"_s));
    EXPECT_EQ(model.id(), u"5"_s);
}

} // namespace
} // namespace vevuvi
