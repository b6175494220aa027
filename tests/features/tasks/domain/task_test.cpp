/*
 * Pins down the rules of the task value types: what the constructor rejects and in which order,
 * what equality compares, how copies treat omitted and cleared fields, and how reminder times,
 * overdue state and active versions are derived. Tests fill a TaskFields from sample data, change
 * what matters and build a Task from it. Copies pass through the same checks as new tasks, so a
 * rule tested on the constructor holds for copyWith() too. Enum names and labels and the emptiness
 * of filters are covered at the end.
 */
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_filter.h"

#include "core/errors/core_error.h"
#include "features/tasks/task_samples.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QSet>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::sampleFields;
using testing::sampleTask;

// One change to valid sample fields and the error it must cause. Since the sample itself is valid,
// the change alone explains the outcome.
struct ConstructorCase {
    const char *name;
    std::function<void(TaskFields &)> change;
    const char *message; // nullptr: accepted
};

class TaskConstructorTest : public ::testing::TestWithParam<ConstructorCase> {};

TEST_P(TaskConstructorTest, ChecksInOrder)
{
    TaskFields fields = sampleFields();
    GetParam().change(fields);
    if (!GetParam().message) {
        EXPECT_NO_THROW(Task{fields});
        return;
    }
    // Uses try and catch because the message matters as well as the type. Another exception type
    // is not caught here and fails the test.
    try {
        Task task(fields);
        // Reached only when the constructor did not throw; without it, a missing check would pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskConstructorTest,
    ::testing::Values(
        ConstructorCase{"spacesTitle", [](TaskFields &f) { f.title = u"   \t"_s; }, "Title is required."},
        ConstructorCase{"zeroEstimate", [](TaskFields &f) { f.estimatedDuration = 0s; }, "Must be positive."},
        ConstructorCase{"negativeEstimate", [](TaskFields &f) { f.estimatedDuration = -1s; }, "Must be positive."},
        ConstructorCase{"negativeDefer", [](TaskFields &f) { f.deferCount = -1; }, "Invalid task counters."},
        ConstructorCase{"revisionZero", [](TaskFields &f) { f.revision = 0; }, "Invalid task counters."},
        ConstructorCase{"blankTitleAndZeroEstimate",
                        [](TaskFields &f) {
                            // All three rules are broken at once, so the message shows that the
                            // title is checked first.
                            f.title = u" "_s;
                            f.estimatedDuration = 0s;
                            f.revision = 0;
                        },
                        "Title is required."},
        ConstructorCase{"zeroEstimateAndBadCounters",
                        [](TaskFields &f) {
                            // With a valid title, the estimate is reported ahead of the counters,
                            // which completes the order: title, estimate, counters.
                            f.estimatedDuration = 0s;
                            f.deferCount = -2;
                        },
                        "Must be positive."},
        ConstructorCase{"noEstimate", [](TaskFields &f) { f.estimatedDuration.reset(); }, nullptr},
        ConstructorCase{"oneMicrosecondEstimate", [](TaskFields &f) { f.estimatedDuration = 1us; }, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Task, TagsKeepFirstSeenOrderWithoutDuplicates)
{
    TaskFields fields = sampleFields();
    // The second b and the second a are dropped, and the order is not sorted: b, a, c.
    fields.tags = QStringList{u"b"_s, u"a"_s, u"b"_s, u"c"_s, u"a"_s};
    const Task task(fields);
    EXPECT_EQ(task.tags(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));

    QStringList many;
    // Values run 0 to 6 and then repeat, so 20 entries shrink to the first seven.
    for (int i = 0; i < 20; ++i)
        many << QString::number(i % 7);
    fields.tags = many;
    EXPECT_EQ(Task(fields).tags(), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));

    // The caller's list stays its own.
    QStringList callers{u"x"_s};
    fields.tags = callers;
    const Task kept(fields);
    // Appending after construction must not show up in the task, which has to hold its own list
    // value.
    callers.append(u"y"_s);
    EXPECT_EQ(kept.tags(), QStringList{u"x"_s});
}

TEST(Task, EqualityAndHashFollowIdAndRevision)
{
    TaskFields a = sampleFields(u"same"_s, u"One"_s);
    TaskFields b = sampleFields(u"same"_s, u"Other"_s);
    b.description = u"different"_s;
    // Title and description differ, yet the tasks are equal because id and revision match.
    EXPECT_EQ(Task(a), Task(b));
    // Equal tasks must hash alike, or QSet and QHash would keep both.
    EXPECT_EQ(qHash(Task(a)), qHash(Task(b)));
    a.revision = 3;
    b.revision = 4;
    EXPECT_NE(Task(a), Task(b));
    TaskFields c = sampleFields(u"other"_s, u"One"_s);
    // Same revision as a, so only the id can make the two differ.
    c.revision = 3;
    EXPECT_NE(Task(a), Task(c));
    // Revisions 3 and 4 of one id count as two entries, and the repeated a is merged, which leaves
    // two.
    QSet<Task> set{Task(a), Task(b), Task(a)};
    EXPECT_EQ(set.size(), 2);
}

TEST(Task, CopyClearsKeepsAndReplacesAndChecksAgain)
{
    TaskFields fields = sampleFields();
    fields.scheduledAt = DateTime::utc(2024, 3, 2, 9, 0);
    fields.dueAt = DateTime::utc(2024, 3, 3, 9, 0);
    fields.goalId = u"g1"_s;
    fields.noteId = u"n1"_s;
    fields.description = u"keep me"_s;
    const Task task(fields);

    // Naming a field with nullopt clears it, while a field left out of the patch keeps its value.
    // The patch therefore has to tell "not given" from "given as empty".
    const Task cleared = task.copyWith({.scheduledAt = std::nullopt});
    EXPECT_FALSE(cleared.scheduledAt().has_value());
    EXPECT_EQ(cleared.dueAt(), fields.dueAt);
    EXPECT_EQ(cleared.goalId(), fields.goalId);

    const Task kept = task.copyWith({.title = u"New"_s});
    EXPECT_EQ(kept.scheduledAt(), fields.scheduledAt);
    EXPECT_EQ(kept.title(), u"New"_s);
    EXPECT_EQ(kept.description(), u"keep me"_s);
    EXPECT_EQ(kept.noteId(), fields.noteId);
    EXPECT_EQ(kept.createdAt(), fields.createdAt);

    const DateTime later = DateTime::utc(2024, 4, 1, 8, 0);
    // Sets, clears and replaces in a single patch, so the fields must be handled independently of
    // each other.
    const Task moved = task.copyWith({.scheduledAt = later, .goalId = std::nullopt, .revision = 2});
    EXPECT_EQ(moved.scheduledAt(), later);
    EXPECT_FALSE(moved.goalId().has_value());
    EXPECT_EQ(moved.revision(), 2);

    // A bad patch throws and gives no copy; a task that breaks the rules cannot be made this way
    // either.
    EXPECT_THROW(task.copyWith({.title = u"  "_s}), ArgumentError);
    EXPECT_THROW(task.copyWith({.estimatedDuration = Duration(0)}), ArgumentError);
    EXPECT_THROW(task.copyWith({.revision = 0}), ArgumentError);
}

TEST(Task, ActiveVersion)
{
    TaskFields fields = sampleFields();
    // Without versions there is nothing to fall back on, so the result is empty.
    EXPECT_FALSE(Task(fields).activeVersion().has_value());
    fields.versions = {TaskVersion{.id = u"v1"_s, .estimatedDuration = 10min},
                       TaskVersion{.id = u"v2"_s, .estimatedDuration = 5min, .isMinimum = true}};
    fields.activeVersionId = u"v2"_s;
    EXPECT_EQ(Task(fields).activeVersion()->id, u"v2"_s);
    fields.activeVersionId = u"nope"_s;
    // An id that matches no version falls back to the first in the list, v1, and so does a missing
    // id below. The isMinimum flag on v2 plays no part in that choice.
    EXPECT_EQ(Task(fields).activeVersion()->id, u"v1"_s);
    fields.activeVersionId.reset();
    EXPECT_EQ(Task(fields).activeVersion()->id, u"v1"_s);
}

TEST(Task, OverdueOnlyWhenOpenAndPastDue)
{
    testing::FakeClockService clock(DateTime::utc(2024, 3, 20, 8, 30));
    TaskFields fields = sampleFields();
    // A task without a due date is not overdue.
    EXPECT_FALSE(Task(fields).isOverdue(clock));
    fields.dueAt = clock.peek().subtract(1min);
    EXPECT_TRUE(Task(fields).isOverdue(clock));
    // The due time is still a minute in the past, so only the closed status can turn the result to
    // false.
    fields.status = TaskStatus::archived;
    EXPECT_FALSE(Task(fields).isOverdue(clock));
    fields.status = TaskStatus::planned;
    fields.dueAt = clock.peek().add(1min);
    EXPECT_FALSE(Task(fields).isOverdue(clock));
}

TEST(TaskReminder, Resolve)
{
    const TaskReminder on{.enabled = true, .offsetMinutes = 15, .minuteOfDay = 540};
    // With a time of day the lead is subtracted: 14:30 less 15 minutes is 14:15, and minuteOfDay
    // is ignored.
    EXPECT_EQ(on.resolve(DateTime::local(2024, 3, 5, 14, 30)), DateTime::local(2024, 3, 5, 14, 15));
    // Exactly local midnight means a date without a time, so the lead is ignored and minute 540
    // gives 09:00 on that day.
    EXPECT_EQ(on.resolve(DateTime::local(2024, 3, 5, 0, 0)), DateTime::local(2024, 3, 5, 9, 0));
    // A UTC value counts by its local time of day.
    EXPECT_EQ(on.resolve(DateTime::local(2024, 3, 5, 0, 0).toUtc()), DateTime::local(2024, 3, 5, 9, 0));
    // Thirty seconds past midnight is already a real time, so the 15 minute lead applies and
    // crosses into the previous day: 23:45:30 on the 4th.
    EXPECT_EQ(on.resolve(DateTime::local(2024, 3, 5, 0, 0, 30)), DateTime::local(2024, 3, 4, 23, 45, 30));
    // 1439 is the last minute of a day, 23 * 60 + 59, and must not spill into the next date.
    EXPECT_EQ((TaskReminder{.enabled = true, .minuteOfDay = 1439}).resolve(DateTime::local(2024, 3, 5)),
              DateTime::local(2024, 3, 5, 23, 59));
    EXPECT_FALSE(on.resolve(std::nullopt).has_value());
    EXPECT_FALSE(on.withEnabled(false).resolve(DateTime::local(2024, 3, 5, 14, 30)).has_value());
    // Switching off keeps the other values, so switching on again restores the same lead.
    EXPECT_EQ(on.withEnabled(false).offsetMinutes, 15);
}

TEST(TaskValues, BlockAndVersionEqualityAndBlockCopy)
{
    const TaskBlock block{.id = u"b1"_s,
                          .taskId = u"t1"_s,
                          .title = u"Step"_s,
                          .order = 1,
                          .estimatedDuration = 5min,
                          .scheduledStart = DateTime::utc(2024, 3, 1, 9, 0)};
    // Only the id matches here: the task id, title, order and times differ, and the blocks still
    // compare equal. Checks on a copy therefore have to look at its fields one by one.
    EXPECT_EQ(block, (TaskBlock{.id = u"b1"_s, .title = u"Other"_s}));
    const TaskBlock copy =
        block.copyWith({.title = u"Renamed"_s, .isCompleted = true, .estimatedDuration = std::nullopt});
    EXPECT_EQ(copy.title, u"Renamed"_s);
    EXPECT_TRUE(copy.isCompleted);
    EXPECT_EQ(copy.order, 1);
    EXPECT_FALSE(copy.estimatedDuration.has_value());
    EXPECT_EQ(copy.scheduledStart, block.scheduledStart);
    // An empty patch keeps the estimate, which also shows that the earlier copy left the original
    // block unchanged.
    EXPECT_EQ(block.copyWith({}).estimatedDuration, 5min);
    EXPECT_EQ((TaskVersion{.id = u"v"_s, .title = u"a"_s}), (TaskVersion{.id = u"v"_s, .title = u"b"_s}));
}

TEST(TaskEnums, NamesRanksLevelsAndLabels)
{
    EXPECT_EQ(enumName(TaskStatus::notCompleted), u"notCompleted"_s);
    // An unknown name gives the fallback passed in and does not throw.
    EXPECT_EQ(enumFromName(u"bogus", TaskStatus::inbox), TaskStatus::inbox);
    // Ranks start at 0 and rise with urgency, while the energy levels below start at 1.
    EXPECT_EQ(taskPriorityRank(TaskPriority::low), 0);
    EXPECT_EQ(taskPriorityRank(TaskPriority::critical), 3);
    EXPECT_EQ(taskEnergyLevel(TaskEnergyRequirement::recovery), 1);
    EXPECT_EQ(taskEnergyLevel(TaskEnergyRequirement::deep), 3);
    EXPECT_PERSIAN_EQ(taskStatusLabel(TaskStatus::planned), u"برنامهریزیشده"_s);
    // Compared with plain EXPECT_EQ and an escaped U+200C, so the zero-width non-joiner itself
    // must be present in the label.
    EXPECT_EQ(taskStatusLabel(TaskStatus::completed), u"انجام\u200Cشده"_s);
    EXPECT_PERSIAN_EQ(taskPriorityLabel(TaskPriority::critical), u"فوری"_s);
    EXPECT_PERSIAN_EQ(taskEnergyLabel(TaskEnergyRequirement::deep), u"عمیق"_s);
    EXPECT_TRUE(isClosedTaskStatus(TaskStatus::cancelled));
    // Not completed still counts as open, unlike cancelled, so code that asks for closed tasks
    // must not include it.
    EXPECT_FALSE(isClosedTaskStatus(TaskStatus::notCompleted));
}

TEST(TaskFilter, CopyAndEmptiness)
{
    TaskFilter filter;
    EXPECT_TRUE(filter.isEmpty());
    // A query of blanks narrows nothing and counts as no query.
    EXPECT_TRUE(filter.copyWith({.query = u"   "_s}).isEmpty());
    EXPECT_FALSE(filter.copyWith({.query = u"a"_s}).isEmpty());
    EXPECT_FALSE(filter.copyWith({.statuses = EnumSet<TaskStatus>{TaskStatus::inbox}}).isEmpty());
    TaskFilter withGoal = filter.copyWith({.goalId = u"g"_s});
    withGoal.includeArchived = true;
    withGoal.sortField = TaskSortField::title;
    EXPECT_FALSE(withGoal.isEmpty());
    // Clearing the goal must not reset the archive flag or the sort field, which were set outside
    // the patch.
    const TaskFilter cleared = withGoal.copyWith({.goalId = std::nullopt});
    EXPECT_FALSE(cleared.goalId.has_value());
    EXPECT_TRUE(cleared.includeArchived);
    EXPECT_EQ(cleared.sortField, TaskSortField::title);
    TaskFilter sortedOnly;
    sortedOnly.sortField = TaskSortField::priority;
    // Sorting changes the order but not which tasks match, so the filter still counts as empty.
    EXPECT_TRUE(sortedOnly.isEmpty());
}

} // namespace
} // namespace vevuvi
