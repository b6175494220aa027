/*
 * Feeds hand-built tasks and states to the helpers behind the task list and compares what they
 * return: sections and their order, the source a task came from, view labels and prefill,
 * ownership segments, and lookup by id. Tasks for the section tests go from a short spec through a
 * builder into a list, and the result is reduced to ids, so one comparison covers both membership
 * and order. The current time is a constant passed in, so what counts as today or overdue does not
 * depend on when the tests run.
 */
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/presentation/models/task_list_modes.h"
#include "features/tasks/presentation/models/task_list_sections.h"
#include "features/tasks/presentation/models/task_lookup.h"
#include "features/tasks/presentation/models/task_ownership_segments.h"
#include "features/tasks/presentation/models/task_source_context.h"
#include "features/tasks/presentation/partner/task_partner_state.h"

#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::sampleFields;

// Noon leaves room on both sides within the same day: 08:00 is past but still today, and now - 1h
// is 11:00 on the same date.
const DateTime now = DateTime::local(2024, 3, 20, 12, 0);

// A case names just the fields that matter to it. Designated initializers must follow the
// declaration order, so moving a field here breaks the cases that name it together with a
// neighbour. The defaults matter too: a task given only an id is planned, medium and undated, and
// so lands in the unscheduled list.
struct Spec {
    QString id;
    TaskStatus status = TaskStatus::planned;
    TaskPriority priority = TaskPriority::medium;
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> dueAt;
    std::optional<DateTime> completedAt;
    DateTime updatedAt = DateTime::local(2024, 3, 1, 10, 0);
};

// The sample supplies the fields that Spec lacks. The title is built from the id, so "a" becomes
// "Task a", which the lookup test relies on.
Task make(const Spec &s)
{
    TaskFields f = sampleFields(s.id, u"Task "_s + s.id);
    f.status = s.status;
    f.priority = s.priority;
    f.scheduledAt = s.scheduledAt;
    f.dueAt = s.dueAt;
    f.completedAt = s.completedAt;
    f.updatedAt = s.updatedAt;
    return Task(f);
}

QStringList ids(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &task : tasks)
        out << task.id();
    return out;
}

TEST(TaskListSections, DueAnHourAgoScheduledToday_OverdueAndInTodaysGroupNotToday)
{
    // Both tasks were scheduled before noon, but only "late" has a due time, 11:00, which has
    // passed. A past scheduled time on the current day is not enough to be overdue.
    const auto s = TaskListSections::fromTasks(
        {make({.id = u"late"_s, .scheduledAt = DateTime::local(2024, 3, 20, 8, 0), .dueAt = now - 1h}),
         make({.id = u"earlier"_s, .scheduledAt = DateTime::local(2024, 3, 20, 9, 0)})},
        now);
    EXPECT_EQ(ids(s.overdue()), QStringList{u"late"_s});
    EXPECT_EQ(ids(s.today()), QStringList{u"earlier"_s}); // scheduled earlier today is not overdue
    // The group is found by calendar day: asking with 23:00 gives the group dated 00:00 of 20
    // March. It holds the overdue task as well, although today() leaves it out.
    const auto group = s.groupForDay(DateTime::local(2024, 3, 20, 23, 0));
    ASSERT_TRUE(group);
    EXPECT_EQ(ids(group->tasks), (QStringList{u"late"_s, u"earlier"_s}));
    EXPECT_EQ(group->date, DateTime::local(2024, 3, 20));
    // A day without tasks gives no group rather than an empty one.
    EXPECT_FALSE(s.groupForDay(DateTime::local(2024, 3, 21)));
}

TEST(TaskListSections, ClosedTasks_CompletedTodayOnlyAndCancelledOnlyActive)
{
    // "yesterday" was completed 14 hours before now, so a rolling 24-hour window would wrongly let
    // it in; the calendar date decides. "noTime" is completed without a completion time and
    // appears in neither completedToday() nor active().
    const auto s = TaskListSections::fromTasks(
        {make({.id = u"noTime"_s, .status = TaskStatus::completed}),
         make({.id = u"yesterday"_s,
               .status = TaskStatus::completed,
               .completedAt = DateTime::local(2024, 3, 19, 22, 0)}),
         make({.id = u"late"_s, .status = TaskStatus::completed, .completedAt = DateTime::local(2024, 3, 20, 11, 0)}),
         make({.id = u"early"_s, .status = TaskStatus::completed, .completedAt = DateTime::local(2024, 3, 20, 7, 0)}),
         make(
             {.id = u"cancelled"_s, .status = TaskStatus::cancelled, .scheduledAt = DateTime::local(2024, 3, 1, 9, 0)}),
         make({.id = u"archived"_s, .status = TaskStatus::archived})},
        now);
    // Earliest completion first: 07:00 comes before 11:00 although the input has them the other
    // way round.
    EXPECT_EQ(ids(s.completedToday()), (QStringList{u"early"_s, u"late"_s}));
    // Cancelled and archived tasks stay in active(), but the scheduled time of 1 March makes the
    // cancelled one neither overdue nor part of a day group.
    EXPECT_EQ(ids(s.active()), (QStringList{u"cancelled"_s, u"archived"_s}));
    EXPECT_TRUE(s.overdue().isEmpty());
    EXPECT_TRUE(s.today().isEmpty());
    EXPECT_TRUE(s.unscheduled().isEmpty());
    EXPECT_TRUE(s.dayGroups().isEmpty());
}

TEST(TaskListSections, ActiveOrder_UndatedUrgentThenDatedThenUndatedRest)
{
    // "dated1" is low and "dated2" medium, yet 21 March precedes 22 March because both have a
    // scheduled time. "dueOnly" has none, so its high priority puts it ahead of both, even though
    // it is due as late as 25 March.
    const auto s = TaskListSections::fromTasks(
        {make({.id = u"medium"_s}), make({.id = u"low"_s, .priority = TaskPriority::low}),
         make({.id = u"dated2"_s, .scheduledAt = DateTime::local(2024, 3, 22, 9, 0)}),
         make({.id = u"dated1"_s, .priority = TaskPriority::low, .scheduledAt = DateTime::local(2024, 3, 21, 9, 0)}),
         make({.id = u"dueOnly"_s, .priority = TaskPriority::high, .dueAt = DateTime::local(2024, 3, 25, 9, 0)}),
         make({.id = u"critical"_s, .priority = TaskPriority::critical}),
         make({.id = u"high"_s, .priority = TaskPriority::high})},
        now);
    // Dated tasks compare by scheduled time only when both have one, else by priority.
    EXPECT_EQ(ids(s.active()),
              (QStringList{u"critical"_s, u"high"_s, u"dueOnly"_s, u"dated1"_s, u"dated2"_s, u"medium"_s, u"low"_s}));
    // A due time alone takes a task out of this list, so "dueOnly" is absent. The rest go by
    // priority.
    EXPECT_EQ(ids(s.unscheduled()), (QStringList{u"critical"_s, u"high"_s, u"medium"_s, u"low"_s}));
}

TEST(TaskListSections, WithinDayAndOverdueOrders)
{
    // Midnight of the next day, so the hour offsets below read as clock times: day + 9h is 09:00
    // on 21 March.
    const DateTime day = DateTime::local(2024, 3, 21);
    const auto s = TaskListSections::fromTasks(
        {make({.id = u"untimedOld"_s, .dueAt = day + 20h, .updatedAt = DateTime::local(2024, 3, 1)}),
         make({.id = u"untimedNew"_s, .dueAt = day + 20h, .updatedAt = DateTime::local(2024, 3, 2)}),
         make({.id = u"untimedEarlyDue"_s, .dueAt = day + 18h}),
         make({.id = u"untimedHigh"_s, .priority = TaskPriority::high, .dueAt = day + 23h}),
         make({.id = u"at10"_s, .scheduledAt = day + 10h}),
         make({.id = u"at9"_s, .priority = TaskPriority::low, .scheduledAt = day + 9h}),
         // overdue: by priority, then by due, else scheduled, else update time
         make({.id = u"odLowDue"_s, .priority = TaskPriority::low, .dueAt = now - 5h}),
         make({.id = u"odScheduled"_s, .scheduledAt = DateTime::local(2024, 3, 18, 9, 0)}),
         make({.id = u"odDue"_s, .scheduledAt = DateTime::local(2024, 3, 10, 9, 0), .dueAt = now - 2h})},
        now);
    const auto group = s.groupForDay(day);
    ASSERT_TRUE(group);
    // Tasks with a scheduled time come first, by that time, so low "at9" precedes medium "at10".
    // The others go by priority, then due time, then latest update: high wins although due at
    // 23:00, 18:00 beats 20:00, and the tie at 20:00 goes to the update of 2 March over that of 1
    // March.
    EXPECT_EQ(ids(group->tasks), (QStringList{u"at9"_s, u"at10"_s, u"untimedHigh"_s, u"untimedEarlyDue"_s,
                                              u"untimedNew"_s, u"untimedOld"_s}));
    // "odDue" counts from its due time, 10:00 today, not from its schedule of 10 March, so
    // "odScheduled" of 18 March precedes it. "odLowDue" was due at 07:00 but comes last for its
    // low priority.
    EXPECT_EQ(ids(s.overdue()), (QStringList{u"odScheduled"_s, u"odDue"_s, u"odLowDue"_s}));
    // With fewer than two groups the loop below would compare nothing and still pass. The strict
    // isBefore also rules out two groups for one date.
    ASSERT_GE(s.dayGroups().size(), 2);
    for (qsizetype i = 1; i < s.dayGroups().size(); ++i)
        EXPECT_TRUE(s.dayGroups()[i - 1].date.isBefore(s.dayGroups()[i].date));
}

TEST(TaskListSections, CompletedHistory_NewestCompletionElseUpdateFirst)
{
    // "open" is dropped because it is not completed. "byUpdate" has no completion time, so its
    // update of 10 March places it between 15 March and 1 March.
    const QList<Task> history = TaskListSections::sortCompletedHistory(
        {make({.id = u"open"_s}),
         make({.id = u"old"_s, .status = TaskStatus::completed, .completedAt = DateTime::local(2024, 3, 1)}),
         make({.id = u"byUpdate"_s, .status = TaskStatus::completed, .updatedAt = DateTime::local(2024, 3, 10)}),
         make({.id = u"new"_s, .status = TaskStatus::completed, .completedAt = DateTime::local(2024, 3, 15)})});
    EXPECT_EQ(ids(history), (QStringList{u"new"_s, u"byUpdate"_s, u"old"_s}));
}

// An empty kind means that no source is expected; the label is then not compared.
struct SourceCase {
    QStringList tags;
    std::optional<QString> noteId;
    std::optional<QString> goalId;
    std::optional<TaskSourceKind> kind;
    QString label;
};

class TaskSourceContextTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TaskSourceContextTest, FirstMatchingSourceWins)
{
    TaskFields f = sampleFields();
    f.tags = GetParam().tags;
    f.noteId = GetParam().noteId;
    f.goalId = GetParam().goalId;
    const std::optional<TaskSourceContext> source = TaskSourceContext::fromTask(Task(f));
    // Comparing presence first makes both dereferences below valid: past the early return, source
    // and the expected kind each hold a value.
    ASSERT_EQ(source.has_value(), GetParam().kind.has_value());
    if (!source)
        return;
    EXPECT_EQ(source->kind, *GetParam().kind);
    EXPECT_PERSIAN_EQ(source->label, GetParam().label);
    EXPECT_FALSE(source->icon.isEmpty());
}

// Rows mix several sources to pin the precedence: education, book, travel, template, note, goal.
// The position of a tag in the list does not count, as the first row has the book tag first and
// still gives education. A bare "education" tag is no match, so that row falls through to its
// note, and a blank note or goal id counts as absent.
INSTANTIATE_TEST_SUITE_P(
    Precedence, TaskSourceContextTest,
    ::testing::Values(
        SourceCase{{u"book:1"_s, u"source:education"_s}, std::nullopt, u"g"_s, TaskSourceKind::education, u"تحصیل"_s},
        SourceCase{
            {u"education:course:c1"_s, u"travel"_s}, std::nullopt, std::nullopt, TaskSourceKind::education, u"تحصیل"_s},
        SourceCase{{u"travel:t1"_s, u"book-reading"_s}, std::nullopt, std::nullopt, TaskSourceKind::book, u"کتاب"_s},
        SourceCase{{u"template:x"_s, u"book:b1"_s}, std::nullopt, std::nullopt, TaskSourceKind::book, u"کتاب"_s},
        SourceCase{{u"template:x"_s, u"travel"_s}, u"n1"_s, std::nullopt, TaskSourceKind::travel, u"سفر"_s},
        SourceCase{{u"travel:t1"_s}, std::nullopt, std::nullopt, TaskSourceKind::travel, u"سفر"_s},
        SourceCase{{u"template:x"_s}, u"n1"_s, u"g"_s, TaskSourceKind::template_, u"قالب"_s},
        SourceCase{{u"education"_s}, u"n1"_s, u"g"_s, TaskSourceKind::note, u"یادداشت"_s},
        SourceCase{{}, u"  "_s, u"g"_s, TaskSourceKind::goal, u"هدف"_s},
        SourceCase{{}, std::nullopt, u"   "_s, std::nullopt, {}}));

TEST(TaskListModes, LabelsAndCoursePrefill)
{
    EXPECT_PERSIAN_EQ(taskListViewModeLabel(TaskListViewMode::today), u"امروز"_s);
    EXPECT_PERSIAN_EQ(taskListViewModeLabel(TaskListViewMode::days), u"روزها"_s);
    EXPECT_PERSIAN_EQ(taskListViewModeLabel(TaskListViewMode::all), u"همه"_s);
    const TaskEditorPrefill prefill = TaskEditorPrefill::forCourse(u"ریاضی"_s, {u"education:course:c1"_s});
    // The course name goes into the source label only, so the title is left for the user to fill
    // in.
    EXPECT_TRUE(prefill.title.isEmpty());
    EXPECT_EQ(prefill.estimatedMinutes, 45);
    EXPECT_EQ(prefill.tags, QSet<QString>{u"education:course:c1"_s});
    EXPECT_PERSIAN_EQ(prefill.sourceLabel, u"درس • ریاضی"_s);
}

PartnerSharedTask sharedTask(PartnerSharedTaskStatus status)
{
    PartnerSharedTask task;
    task.status = status;
    return task;
}

TEST(TaskOwnershipSegments, NothingWithoutSpace_CountsInPersianDigits)
{
    // A default state has no space, which gives an empty list whatever scope is asked for.
    TaskPartnerState partner;
    EXPECT_TRUE(taskOwnershipSegments(partner, TaskOwnershipScope::personal).isEmpty());

    partner.space = PartnerSpace{.id = u"s"_s};
    // Two of the three shared tasks are open, so the label shows 2. The four received items are
    // counted as they are, giving 4.
    partner.sharedTasks = {sharedTask(PartnerSharedTaskStatus::open), sharedTask(PartnerSharedTaskStatus::completed),
                           sharedTask(PartnerSharedTaskStatus::open)};
    partner.receivedTasks = {PartnerShareItem{}, PartnerShareItem{}, PartnerShareItem{}, PartnerShareItem{}};
    const auto segments = taskOwnershipSegments(partner, TaskOwnershipScope::shared);
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0].scope, TaskOwnershipScope::personal);
    EXPECT_PERSIAN_EQ(segments[0].label, u"کارهای من"_s);
    EXPECT_PERSIAN_EQ(segments[1].label, u"مشترک ۲"_s);
    EXPECT_PERSIAN_EQ(segments[2].label, u"همراه ۴"_s);
    // The selection follows the scope passed in, here the middle segment.
    EXPECT_EQ((QList<bool>{segments[0].selected, segments[1].selected, segments[2].selected}),
              (QList<bool>{false, true, false}));
}

TEST(TaskLookupTest, OpenListFirstThenCompleted)
{
    TaskState state;
    Task open = make({.id = u"a"_s});
    // Built without make() because it needs a title other than the one derived from the id.
    TaskFields done = sampleFields(u"b"_s, u"Done"_s);
    done.status = TaskStatus::completed;
    state.tasks = {open};
    state.completedTasks = {Task(done)};
    ASSERT_TRUE(findTask(state, u"b"_s));
    EXPECT_EQ(findTask(state, u"b"_s)->status(), TaskStatus::completed);
    EXPECT_EQ(findTask(state, u"a"_s)->title(), u"Task a"_s);
    EXPECT_FALSE(findTask(state, u"c"_s));
    // The same id in both lists: the open list wins.
    TaskFields twin = sampleFields(u"a"_s, u"Twin"_s);
    // The twin differs from the open task in title, so the title found below tells which list it
    // came from.
    twin.status = TaskStatus::completed;
    state.completedTasks.append(Task(twin));
    EXPECT_EQ(findTask(state, u"a"_s)->title(), u"Task a"_s);
}

} // namespace
} // namespace vevuvi
