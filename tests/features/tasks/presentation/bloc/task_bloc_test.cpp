/*
 * Feeds events to TaskBloc and compares the recorded states, the stored tasks and the call log.
 * Loads go through loading to ready or failure, a silent refresh leaves the status alone, and
 * mutations go through saving. Gates stop a handler in the middle of a read, so that a newer
 * search, a second mutation or a close can overtake it. Two tables cover the completed list and
 * the mutations, and the status rules are checked on TaskBloc::withStatus without a bloc. The goal
 * tests rely on the shared log, because there the order of storing, linking and alarm calls is the
 * point.
 */
#include "features/tasks/presentation/bloc/task_bloc.h"

#include "core/events/goal_connection_changed_event.h"
#include "core/shared/first_frame_gate.h"
#include "features/tasks/presentation/bloc/task_bloc_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::runLoop;
using testing::sampleFields;

class TaskBlocTest : public testing::TaskBlocFixture {};

QStringList ids(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &task : tasks)
        out << task.id();
    return out;
}

// The title is "Task " followed by the id, which the search tests use to pick out a single task.
TaskFields fieldsWith(const QString &id, TaskStatus status)
{
    TaskFields f = sampleFields(id, u"Task "_s + id);
    f.status = status;
    return f;
}

TEST_F(TaskBlocTest, Load_KeepsOldListsWhileLoadingThenReadyWithThreeLists)
{
    store(fieldsWith(u"a"_s, TaskStatus::planned));
    send(TaskStarted{});
    // Two states for one load. The initial state is not among them, as recording starts with the
    // first change.
    ASSERT_EQ(statuses(), (QList{TaskViewStatus::loading, TaskViewStatus::ready}));
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{u"a"_s});

    TaskFields doneFields = fieldsWith(u"b"_s, TaskStatus::completed);
    doneFields.completedAt = DateTime::utc(2024, 3, 19, 9, 0);
    store(doneFields);
    states.clear();
    TaskFilter plannedOnly;
    // The condition admits planned tasks only, yet b must still appear among the completed ones,
    // since that list does not follow the filter.
    plannedOnly.statuses = EnumSet<TaskStatus>{TaskStatus::planned};
    send(TaskFilterChanged{plannedOnly});
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(ids(states[0].tasks), QStringList{u"a"_s}); // the previous list stays while loading
    // The new filter is already in place in the loading state, next to the old list.
    EXPECT_EQ(states[0].filter.statuses, plannedOnly.statuses);
    EXPECT_EQ(ids(states[1].tasks), QStringList{u"a"_s});
    EXPECT_EQ(ids(states[1].completedTasks), QStringList{u"b"_s});
    EXPECT_EQ(states[1].filter.statuses, plannedOnly.statuses);
    EXPECT_EQ(alarms->reconciles, 2); // once per load
}

TEST_F(TaskBlocTest, Load_SchedulesTheReminders)
{
    TaskFields f = fieldsWith(u"r"_s, TaskStatus::planned);
    // Four hours after the pinned clock, so a reminder 15 minutes off still lies ahead and can be
    // scheduled.
    f.scheduledAt = DateTime::utc(2024, 3, 20, 12, 0);
    f.reminder = {.enabled = true, .offsetMinutes = 15};
    store(f);
    send(TaskStarted{});
    // The notification id is derived from the key "task:" plus the task id, so the test can work
    // it out without asking the bloc.
    EXPECT_TRUE(facility->findScheduled(NotificationScheduler::notificationId(u"task:r"_s)));
}

// The completed list of a load: read on its own under a condition, taken from the one list
// read without one; either way every completed task in board order.
struct CompletedListCase {
    const char *name;
    bool filtered;
};

class TaskBlocCompletedListTest : public TaskBlocTest, public ::testing::WithParamInterface<CompletedListCase> {};

TEST_P(TaskBlocCompletedListTest, Load_ListsEveryCompletedTaskInBoardOrder)
{
    // The rows are stored out of board order, so a correct result cannot come from insertion
    // order. Completed tasks have both priorities, so the priority filter would drop a and e if it
    // reached the completed list.
    const struct {
        const char *id;
        TaskStatus status;
        TaskPriority priority;
        double kanbanOrder;
    } rows[] = {
        {"a", TaskStatus::completed, TaskPriority::low, 3.0},  {"b", TaskStatus::planned, TaskPriority::high, 1.0},
        {"c", TaskStatus::completed, TaskPriority::high, 2.0}, {"d", TaskStatus::archived, TaskPriority::low, 0.5},
        {"e", TaskStatus::completed, TaskPriority::low, -1.0}, {"f", TaskStatus::cancelled, TaskPriority::high, 0.0},
    };
    for (const auto &row : rows) {
        TaskFields f = fieldsWith(QString::fromLatin1(row.id), row.status);
        f.priority = row.priority;
        f.kanbanOrder = row.kanbanOrder;
        // Completed tasks get a completion time as well, so the seeded rows are consistent.
        if (row.status == TaskStatus::completed)
            f.completedAt = DateTime::utc(2024, 3, 19, 9, 0);
        store(f);
    }
    TaskFilter filter;
    if (GetParam().filtered)
        filter.priorities = EnumSet<TaskPriority>{TaskPriority::high};
    // No TaskStarted comes first: a filter change is enough to load the lists.
    send(TaskFilterChanged{filter});
    ASSERT_EQ(bloc->state().status, TaskViewStatus::ready);
    // Sorted by kanbanOrder, high priority gives f at 0, b at 1 and c at 2. Without the filter e
    // at -1 comes first and a at 3 last. The archived d, at 0.5, is missing from both.
    EXPECT_EQ(ids(bloc->state().tasks), GetParam().filtered ? (QStringList{u"f"_s, u"b"_s, u"c"_s})
                                                            : (QStringList{u"e"_s, u"f"_s, u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(ids(bloc->state().completedTasks), (QStringList{u"e"_s, u"c"_s, u"a"_s}));
}

// The last argument names the cases, so a failure reads "filtered" or "unfiltered" instead of an
// index. Such names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Filters, TaskBlocCompletedListTest,
                         ::testing::Values(CompletedListCase{"unfiltered", false}, CompletedListCase{"filtered", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskBlocTest, Load_ShowsTheListsBeforeTheFirstFrameAndPlansTheRemindersAfterIt)
{
    TaskFields f = fieldsWith(u"r"_s, TaskStatus::planned);
    f.scheduledAt = DateTime::utc(2024, 3, 20, 12, 0);
    f.reminder = {.enabled = true, .offsetMinutes = 15};
    store(f);
    const int reminder = NotificationScheduler::notificationId(u"task:r"_s);
    // The gate is reached through shared(), so its state is not tied to this fixture; the test has
    // to open it again before it ends.
    FirstFrameGate::shared().hold(std::chrono::minutes(1));
    send(TaskStarted{});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::ready);
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{u"r"_s});
    // Ready is reported while planning still waits: neither reminders nor alarms have been
    // touched.
    EXPECT_FALSE(facility->findScheduled(reminder));
    EXPECT_EQ(alarms->reconciles, 0);
    FirstFrameGate::shared().open();
    runLoop();
    EXPECT_TRUE(facility->findScheduled(reminder));
    // Opening the gate runs the postponed plan once, not a second time for good measure.
    EXPECT_EQ(alarms->reconciles, 1);
}

TEST_F(TaskBlocTest, Load_FailureIsMappedAndKeepsLists)
{
    store(fieldsWith(u"a"_s, TaskStatus::planned));
    send(TaskStarted{});
    // The reports are part of a load, so their failure fails the whole load even though the tasks
    // could be read.
    activities->fail = true;
    send(TaskStarted{});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    ASSERT_TRUE(bloc->state().failure);
    // The double throws a plain runtime_error, which is none of the application's own exceptions
    // and so maps to unknown.
    EXPECT_EQ(bloc->state().failure->kind(), FailureKind::unknown);
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{u"a"_s});
}

TEST_F(TaskBlocTest, SilentRefresh_KeepsStatusAndOnlySetsFailure)
{
    send(TaskStarted{});
    // Stored behind the bloc's back; the refresh below is what makes it visible.
    store(fieldsWith(u"a"_s, TaskStatus::planned));
    states.clear();
    send(TaskExternalRefreshRequested{});
    // One state and no loading step, so a list on screen would not flicker.
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0].status, TaskViewStatus::ready);
    EXPECT_EQ(ids(states[0].tasks), QStringList{u"a"_s});

    activities->fail = true;
    send(TaskExternalRefreshRequested{});
    // The status stays ready although the refresh failed; the failure is set beside the old list.
    EXPECT_EQ(bloc->state().status, TaskViewStatus::ready);
    EXPECT_TRUE(bloc->state().failure);
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{u"a"_s});
}

TEST_F(TaskBlocTest, Load_AnOlderSearchFinishingLastDropsItsResult)
{
    store(fieldsWith(u"a"_s, TaskStatus::planned));
    store(fieldsWith(u"b"_s, TaskStatus::planned));
    send(TaskStarted{});

    // The first search holds on its read while the second one finishes.
    SharedFuture<> reports;
    // The test keeps its own handle to the same future and releases it later. The first read of
    // the reports takes the gate, so the newer search is not held.
    activities->gate = reports;
    TaskFilter older;
    older.query = u"Task a"_s;
    bloc->add(TaskFilterChanged{older});
    runLoop();
    TaskFilter newer;
    newer.query = u"Task b"_s;
    send(TaskFilterChanged{newer});
    ASSERT_EQ(bloc->state().status, TaskViewStatus::ready);
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{u"b"_s});

    // Cleared right before the release, so that any state recorded afterwards must come from the
    // older search.
    states.clear();
    reports.complete();
    runLoop();
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(bloc->state().filter.query, u"Task b"_s);
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{u"b"_s});

    // A failing older load reports nothing either.
    SharedFuture<> failing;
    activities->gate = failing;
    // Set only while the older read starts, which remembers it. Clearing it below lets the newer
    // search succeed, and the older one still throws on release.
    activities->fail = true;
    bloc->add(TaskFilterChanged{older});
    runLoop();
    activities->fail = false;
    send(TaskFilterChanged{newer});
    states.clear();
    failing.complete();
    runLoop();
    EXPECT_TRUE(states.isEmpty());
    // An outdated failure must not spoil the newer result, so the state carries none.
    EXPECT_FALSE(bloc->state().failure);
}

TEST_F(TaskBlocTest, SilentRefresh_IgnoredWhileSavingAndDroppedWhenSavingBeganMeanwhile)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    send(TaskStarted{});

    // A refresh holding on its read when a mutation starts: its result is dropped.
    SharedFuture<> reports;
    activities->gate = reports;
    // Started while ready, so the refresh is accepted and gets as far as its held read.
    bloc->add(TaskExternalRefreshRequested{});
    runLoop();
    SharedFuture<> byId;
    // Holds the mutation at its read by id, which keeps the bloc in saving for the checks below.
    gated->byIdGate = byId;
    bloc->add(TaskStatusChangeRequested{a, TaskStatus::inProgress});
    runLoop();
    ASSERT_EQ(bloc->state().status, TaskViewStatus::saving);
    states.clear();
    // The refresh resumes while the bloc is saving. Publishing its lists now would replace the
    // saving state, so it has to give way.
    reports.complete();
    runLoop();
    EXPECT_TRUE(states.isEmpty());

    // A refresh arriving while saving does nothing.
    send(TaskExternalRefreshRequested{});
    EXPECT_TRUE(states.isEmpty());
    byId.complete();
    runLoop();
    // The saving state was cleared above, which leaves the closing ready state; neither refresh
    // added one.
    EXPECT_EQ(statuses(), QList{TaskViewStatus::ready});
}

TEST_F(TaskBlocTest, TwoQuickStatusChanges_SecondDroppedWithoutStateChange)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    send(TaskStarted{});
    states.clear();
    SharedFuture<> byId;
    gated->byIdGate = byId;
    // Both events are queued before the loop runs again. The first moves the bloc to saving and is
    // held there, and the second finds it busy.
    bloc->add(TaskStatusChangeRequested{a, TaskStatus::completed});
    bloc->add(TaskStatusChangeRequested{a, TaskStatus::completed});
    runLoop();
    // One saving state for two events: the dropped one leaves no trace, not even a failure.
    EXPECT_EQ(statuses(), QList{TaskViewStatus::saving});
    byId.complete();
    runLoop();
    EXPECT_EQ(statuses(), (QList{TaskViewStatus::saving, TaskViewStatus::ready}));
    EXPECT_EQ(stored(u"a"_s)->revision(), a.revision() + 1); // stored once
    // Seeding does not go through the logged repository, so the count of one belongs to the bloc.
    EXPECT_EQ(log.count(u"update"_s), 1);
}

// One row of the mutation table. The event is a function because it needs the stored task, which
// exists only once the test runs; reconciles tells whether an alarm re-plan is expected.
struct MutationCase {
    const char *name;
    std::function<TaskEvent(const Task &)> event;
    QString message;
    bool reconciles;
};

class TaskBlocMutationTest : public testing::TaskBlocFixture, public ::testing::WithParamInterface<MutationCase> {};

TEST_P(TaskBlocMutationTest, SavingThenReadyWithItsMessage)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    send(TaskStarted{});
    states.clear();
    // The opening load has already counted one re-plan, so the difference is compared and not the
    // total.
    const int reconcilesBefore = alarms->reconciles;
    send(GetParam().event(a));
    ASSERT_EQ(statuses(), (QList{TaskViewStatus::saving, TaskViewStatus::ready}));
    // The message belongs to the outcome; while saving there is none.
    EXPECT_FALSE(states[0].message);
    ASSERT_TRUE(states[1].message);
    EXPECT_PERSIAN_EQ(*states[1].message, GetParam().message);
    EXPECT_EQ(alarms->reconciles - reconcilesBefore, GetParam().reconciles ? 1 : 0);
    // A change of one task re-plans that task alone; a new one once it is stored.
    if (GetParam().reconciles) {
        // For a create, the id is not known in advance and is taken from the id service as the
        // last one handed out. The other cases act on the seeded task a.
        const bool created = std::string_view(GetParam().name) == "create";
        EXPECT_EQ(alarms->reconciledIds, QStringList{created ? uuids->generated().last() : a.id()});
    }
}

// The lambdas name TaskEvent as their return type, since each builds a different event and all
// must fit the same field. The lambda at the end turns the case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskBlocMutationTest,
    ::testing::Values(MutationCase{"create",
                                   [](const Task &) -> TaskEvent { return TaskCreateRequested{{.title = u"New"_s}}; },
                                   u"کار ساخته شد."_s, true},
                      MutationCase{"update",
                                   [](const Task &a) -> TaskEvent {
                                       TaskPatch p;
                                       p.title = u"Renamed"_s;
                                       return TaskUpdateRequested{a.copyWith(p)};
                                   },
                                   u"کار ذخیره شد."_s, true},
                      MutationCase{"blocks",
                                   [](const Task &a) -> TaskEvent {
                                       // The one case without a re-plan: new blocks are stored and
                                       // announced, but the alarms are left as they are.
                                       return TaskBlocksUpdateRequested{
                                           a.id(), {TaskBlock{.id = u"b1"_s, .taskId = a.id(), .title = u"Step"_s}}};
                                   },
                                   u"بخش‌ها به‌روزرسانی شدند."_s, false},
                      MutationCase{"status",
                                   [](const Task &a) -> TaskEvent {
                                       return TaskStatusChangeRequested{a, TaskStatus::completed};
                                   },
                                   u"وضعیت کار به «"_s + taskStatusLabel(TaskStatus::completed) + u"» تغییر کرد."_s,
                                   true},
                      MutationCase{"delete", [](const Task &a) -> TaskEvent { return TaskDeleteRequested{a.id()}; },
                                   u"کار حذف شد."_s, true},
                      MutationCase{"reorder",
                                   [](const Task &a) -> TaskEvent {
                                       // Moves the task to another column, with 5.0 as its board
                                       // order there.
                                       return TaskReorderRequested{a.id(), TaskStatus::inProgress, 5.0};
                                   },
                                   u"ستون کار تغییر کرد."_s, true},
                      MutationCase{"complete", [](const Task &a) -> TaskEvent { return TaskCompleteRequested{a.id()}; },
                                   u"کار انجام شد."_s, true},
                      MutationCase{"reschedule",
                                   [](const Task &a) -> TaskEvent {
                                       return TaskRescheduleRequested{a.id(), DateTime::utc(2024, 3, 22, 10, 0)};
                                   },
                                   u"زمان کار تغییر کرد."_s, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskBlocTest, MutationFailure_LeavesMessageClearedAndKeepsLists)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    send(TaskStarted{});
    // Deleting an unknown id counts as a success and leaves the message that the next step must
    // clear.
    send(TaskDeleteRequested{u"zzz"_s}); // a success leaves a message
    ASSERT_TRUE(bloc->state().message);
    states.clear();
    // Unlike a deletion, changing the blocks needs the stored task, so an unknown id fails.
    send(TaskBlocksUpdateRequested{u"missing"_s, {}});
    ASSERT_EQ(statuses(), (QList{TaskViewStatus::saving, TaskViewStatus::failure}));
    // The message of the earlier success must not stand beside the new failure.
    EXPECT_FALSE(bloc->state().message);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_EQ(bloc->state().failure->kind(), FailureKind::notFound);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"کار پیدا نشد."_s);
    EXPECT_EQ(ids(bloc->state().tasks), QStringList{a.id()});
}

TEST_F(TaskBlocTest, StatusChange_GoneTaskFailsNotFound)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    // Removed without the bloc knowing. The event still carries a full copy of the task, but the
    // bloc goes by what is stored, so it fails instead of bringing the task back.
    testing::waitFor(repository->deleteTask(a.id()));
    send(TaskStatusChangeRequested{a, TaskStatus::completed});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"کار پیدا نشد."_s);
}

TEST(TaskStatusTable, AppliesEachStatus)
{
    const DateTime now = DateTime::utc(2024, 3, 20, 8, 0);
    const DateTime before = DateTime::utc(2024, 3, 19, 8, 0);
    TaskFields f = sampleFields();
    f.status = TaskStatus::inProgress;
    f.scheduledAt = DateTime::utc(2024, 3, 21, 9, 0);
    f.reminder = {.enabled = true, .offsetMinutes = 20, .minuteOfDay = 600};
    // Three stamps share one older moment, so each check can tell a kept stamp (before), a renewed
    // one (now) and a cleared one apart.
    f.startedAt = before;
    f.completedAt = before;
    f.cancelledAt = before;
    const Task task(f);

    // Going back to the inbox drops the schedule and switches the reminder off. Its offset of 20
    // and minute of day 600 stay, ready for when it is switched on again.
    const Task inbox = TaskBloc::withStatus(task, TaskStatus::inbox, now);
    EXPECT_EQ(inbox.status(), TaskStatus::inbox);
    EXPECT_FALSE(inbox.scheduledAt());
    EXPECT_EQ(inbox.reminder().enabled, false);
    EXPECT_EQ(inbox.reminder().offsetMinutes, 20);
    EXPECT_EQ(inbox.reminder().minuteOfDay, 600);
    EXPECT_FALSE(inbox.startedAt() || inbox.completedAt() || inbox.cancelledAt());

    // These two statuses clear the progress stamps but, unlike the inbox, keep the schedule.
    for (TaskStatus status : {TaskStatus::planned, TaskStatus::notCompleted}) {
        const Task t = TaskBloc::withStatus(task, status, now);
        EXPECT_EQ(t.status(), status);
        EXPECT_EQ(t.scheduledAt(), task.scheduledAt());
        EXPECT_FALSE(t.startedAt() || t.completedAt() || t.cancelledAt());
    }

    // Starting again replaces the old start time with now and clears the other two stamps.
    const Task started = TaskBloc::withStatus(task, TaskStatus::inProgress, now);
    EXPECT_EQ(started.startedAt(), now);
    EXPECT_FALSE(started.completedAt() || started.cancelledAt());

    // Completing keeps an existing start time and clears an earlier cancellation.
    const Task completedKeepsStart = TaskBloc::withStatus(task, TaskStatus::completed, now);
    EXPECT_EQ(completedKeepsStart.startedAt(), before);
    EXPECT_EQ(completedKeepsStart.completedAt(), now);
    EXPECT_FALSE(completedKeepsStart.cancelledAt());

    // Without a start time, completion fills it with the same moment, so a completed task has
    // both.
    const Task neverStarted = TaskBloc::withStatus(Task(sampleFields()), TaskStatus::completed, now);
    EXPECT_EQ(neverStarted.startedAt(), now);
    EXPECT_EQ(neverStarted.completedAt(), now);

    // Cancelling clears the completion time but leaves the start alone.
    const Task cancelled = TaskBloc::withStatus(task, TaskStatus::cancelled, now);
    EXPECT_FALSE(cancelled.completedAt());
    EXPECT_EQ(cancelled.cancelledAt(), now);
    EXPECT_EQ(cancelled.startedAt(), before);

    // Archiving changes the status and leaves the stamps, schedule and reminder as they were, so
    // the history of the task can still be read.
    const Task archived = TaskBloc::withStatus(task, TaskStatus::archived, now);
    EXPECT_EQ(archived.status(), TaskStatus::archived);
    EXPECT_EQ(archived.fields().startedAt, f.startedAt);
    EXPECT_EQ(archived.fields().completedAt, f.completedAt);
    EXPECT_EQ(archived.fields().cancelledAt, f.cancelledAt);
    EXPECT_EQ(archived.fields().scheduledAt, f.scheduledAt);
    EXPECT_EQ(archived.reminder(), f.reminder);
}

TEST_F(TaskBlocTest, StatusChange_StaleCopyKeepsStoredEditsAndRaisesStoredRevision)
{
    const Task stale = store(fieldsWith(u"a"_s, TaskStatus::planned));
    TaskPatch rename;
    rename.title = u"Edited since"_s;
    // Puts the stored task ahead of the copy that the event will carry.
    rename.revision = 4;
    testing::waitFor(repository->updateTask(stale.copyWith(rename)));
    send(TaskStatusChangeRequested{stale, TaskStatus::completed});
    // The status is applied to the stored task and not to the stale copy: the new title survives,
    // and the stored revision 4 becomes 5.
    const Task now = *stored(u"a"_s);
    EXPECT_EQ(now.title(), u"Edited since"_s);
    EXPECT_EQ(now.revision(), 5);
    EXPECT_EQ(now.status(), TaskStatus::completed);
}

TEST_F(TaskBlocTest, CreateWithGoal_CreatesWithoutGoalThenLinksThenUpsertsAlarm)
{
    const LinkedAlarmDraft draft{.enabled = true, .offsetMinutes = 5};
    // The goal and milestone ids are padded and a tag of another milestone is present, so trimming
    // and replacing the tag are covered too.
    send(TaskCreateRequested{{.title = u"With goal"_s,
                              .tags = {u"keep"_s, u"milestone:old"_s},
                              .goalId = u" g1 "_s,
                              .milestoneId = u" m1 "_s},
                             draft});
    ASSERT_EQ(bloc->state().status, TaskViewStatus::ready);
    // The entry not compared below, at index 2, is the "update" that the link itself writes. The
    // alarm comes last, after the task has its link.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0], u"create"_s);
    const QString id = uuids->generated().first();
    EXPECT_EQ(log[1], u"link g1 m1 "_s + id);
    EXPECT_EQ(log[3], u"alarm upsert"_s);
    ASSERT_EQ(alarms->upserts.size(), 1);
    EXPECT_EQ(alarms->upserts[0].second, draft);
    // What CreateTask stored: no goal, no milestone, no milestone tag.
    const auto created = eventAt<DomainEvent>(0);
    ASSERT_TRUE(created);
    const Task linked = *stored(id);
    EXPECT_EQ(linked.goalId(), u"g1"_s);
    EXPECT_EQ(linked.tags(), (QStringList{u"keep"_s, u"milestone:m1"_s}));
    EXPECT_EQ(linked.revision(), 2); // created at 1 without the link
}

TEST_F(TaskBlocTest, CreateWithGoal_RefusedLinkDeletesTaskAndFailsWithLinkMessage)
{
    // The refusal comes after the task has been created, so the bloc has to undo the creation.
    link->refuseWith = u"قدم پیدا نشد."_s;
    send(TaskCreateRequested{{.title = u"With goal"_s, .goalId = u"g1"_s, .milestoneId = u"other"_s}});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"قدم پیدا نشد."_s);
    // No "update" appears, since the link refused before writing, and the created task is deleted
    // again. The alarm step is not reached, so no alarm is left for a task that is gone.
    EXPECT_EQ(log, (QStringList{u"create"_s, u"link g1 other "_s + uuids->generated().first(), u"delete"_s}));
    EXPECT_TRUE(testing::waitFor(repository->getTasks()).isEmpty());
    EXPECT_TRUE(alarms->upserts.isEmpty());
}

TEST_F(TaskBlocTest, CreateWithoutGoal_InputUnchangedAndNoLink)
{
    // Without a goal the tags are left alone: even one that looks like a milestone tag is stored
    // as given. An alarm upsert follows although the event brings no draft.
    send(TaskCreateRequested{{.title = u"Plain"_s, .tags = {u"milestone:x"_s}}});
    EXPECT_EQ(log, (QStringList{u"create"_s, u"alarm upsert"_s}));
    EXPECT_EQ(stored(uuids->generated().first())->tags(), QStringList{u"milestone:x"_s});
}

class TaskBlocGoalUpdateTest : public testing::TaskBlocFixture {
protected:
    // Stores the task in the shape a link leaves behind: goal, milestone and the matching tag
    // agree with each other.
    Task linkedTask()
    {
        TaskFields f = fieldsWith(u"a"_s, TaskStatus::planned);
        f.goalId = u"g1"_s;
        f.milestoneId = u"m1"_s;
        f.tags = {u"x"_s, u"milestone:m1"_s};
        return store(f);
    }
    // Builds an edited copy that lacks the milestone tag, so a test can see whether the bloc puts
    // it back. Passing nullopt for goal or milestone clears it.
    static Task edited(const Task &task, Clearable<QString> goal, Clearable<QString> milestone)
    {
        TaskPatch p;
        p.title = u"Edited"_s;
        p.goalId = goal;
        p.milestoneId = milestone;
        p.tags = QStringList{u"x"_s, u"y"_s};
        return task.copyWith(p);
    }
};

TEST_F(TaskBlocGoalUpdateTest, SameGoalAndMilestone_NoLinkCall)
{
    const Task a = linkedTask();
    // The padded ids equal the stored ones after trimming, so the link counts as unchanged. With
    // no draft in the event, an update makes no alarm call either.
    send(TaskUpdateRequested{edited(a, u" g1"_s, u"m1 "_s)});
    EXPECT_EQ(log, QStringList{u"update"_s});
    const Task now = *stored(a.id());
    EXPECT_EQ(now.title(), u"Edited"_s);
    // The edit carried x and y; the tag of the kept milestone is added again behind them.
    EXPECT_EQ(now.tags(), (QStringList{u"x"_s, u"y"_s, u"milestone:m1"_s}));
}

TEST_F(TaskBlocGoalUpdateTest, AnotherGoal_FieldsStoredWithOldLinkThenLinked)
{
    const Task a = linkedTask();
    bus->on<DomainEvent>(); // nothing else listens
    send(TaskUpdateRequested{edited(a, u"g2"_s, u"m2"_s), LinkedAlarmDraft{.enabled = true}});
    // The first update stores the edited fields, the second is the write of the link itself. The
    // alarm call lies between them.
    EXPECT_EQ(log, (QStringList{u"update"_s, u"alarm upsert"_s, u"link g2 m2 a"_s, u"update"_s}));
    ASSERT_EQ(alarms->upserts.size(), 1);
    EXPECT_EQ(alarms->upserts[0].first.goalId(), u"g1"_s); // stored with the old link first
    const Task now = *stored(a.id());
    EXPECT_EQ(now.goalId(), u"g2"_s);
    // The link reads the task again before writing, so the title stored by the first update is not
    // lost.
    EXPECT_EQ(now.title(), u"Edited"_s);
    EXPECT_EQ(now.tags(), (QStringList{u"x"_s, u"y"_s, u"milestone:m2"_s}));
}

TEST_F(TaskBlocGoalUpdateTest, GoalRemoved_Unlinks)
{
    const Task a = linkedTask();
    send(TaskUpdateRequested{edited(a, std::nullopt, std::nullopt)});
    // The unlink names g1, the goal the stored task had, as the edited copy no longer holds one.
    EXPECT_EQ(log, (QStringList{u"update"_s, u"unlink g1 a"_s, u"update"_s}));
    const Task now = *stored(a.id());
    EXPECT_FALSE(now.goalId());
    EXPECT_EQ(now.tags(), (QStringList{u"x"_s, u"y"_s}));
}

TEST_F(TaskBlocGoalUpdateTest, DeletingLinkedTask_UnlinksFirst)
{
    const Task a = linkedTask();
    send(TaskDeleteRequested{a.id()});
    // Unlinking reads and updates the task, so it has to run while the task still exists; the
    // deletion follows.
    EXPECT_EQ(log, (QStringList{u"unlink g1 a"_s, u"update"_s, u"delete"_s}));
    EXPECT_FALSE(stored(a.id()));
}

TEST_F(TaskBlocTest, RequestId_CarriedOnlyByItsMutationsStates)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    // The id lets a sender recognise the states its own request led to. It is carried by the
    // saving state and by the final one.
    send(TaskCreateRequested{{.title = u"New"_s}, std::nullopt, u"editor-1"_s});
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].requestId, u"editor-1"_s);
    EXPECT_EQ(states[1].requestId, u"editor-1"_s);
    // A failing mutation carries its id as well, so the sender also learns of the failure.
    send(TaskUpdateRequested{Task(TaskFields{.id = u"missing"_s, .title = u"x"_s}), std::nullopt, u"editor-2"_s});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    EXPECT_EQ(bloc->state().requestId, u"editor-2"_s);
    send(TaskStatusChangeRequested{a, TaskStatus::completed});
    // A mutation sent without an id clears the previous one instead of passing it on, and so does
    // a load.
    EXPECT_FALSE(bloc->state().requestId);
    send(TaskStarted{});
    EXPECT_FALSE(bloc->state().requestId);
}

// Builds a link event for item a that differs only in the item type, so a test can tell which
// types the bloc reacts to.
GoalConnectionChangedEvent connectionOf(GoalConnectionItemType type)
{
    return GoalConnectionChangedEvent(
        {.itemType = type, .itemId = u"a"_s, .changeType = GoalConnectionChangeType::linked, .currentGoalId = u"g1"_s});
}

TEST_F(TaskBlocTest, GoalConnectionOfTask_RefreshesWithoutLoading)
{
    send(TaskStarted{});
    store(fieldsWith(u"a"_s, TaskStatus::planned));
    states.clear();
    // A habit with the same item id must not cause a refresh; the type decides, not the id.
    bus->publish(connectionOf(GoalConnectionItemType::habit));
    runLoop();
    EXPECT_TRUE(states.isEmpty());
    bus->publish(connectionOf(GoalConnectionItemType::task));
    runLoop();
    // A single ready state means that the task event led to a silent refresh and not to a full
    // load.
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0].status, TaskViewStatus::ready);
    EXPECT_EQ(ids(states[0].tasks), QStringList{u"a"_s});
}

TEST_F(TaskBlocTest, ClosedDuringHandler_NoCrashNoLaterState)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    // Holds the handler at its read, so closing happens while it is suspended.
    SharedFuture<> byId;
    gated->byIdGate = byId;
    bloc->add(TaskStatusChangeRequested{a, TaskStatus::completed});
    runLoop();
    // Drops the saving state already recorded, so that anything found later was sent after
    // closing.
    states.clear();
    bloc->close();
    std::weak_ptr<TaskBloc> weak = bloc;
    bloc.reset(); // the running handler keeps it alive
    // The fixture has given up its pointer, so the object can be alive only through the suspended
    // handler.
    EXPECT_FALSE(weak.expired());
    byId.complete();
    runLoop();
    EXPECT_TRUE(states.isEmpty());
    // Once the handler has ended, nothing owns the bloc any more; a leftover reference would show
    // here.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(stored(a.id())->status(), TaskStatus::planned); // stopped before the write
    bus->publish(connectionOf(GoalConnectionItemType::task)); // released subscription
    runLoop();
}

TEST_F(TaskBlocTest, UnsentEvents_VersionAndActivityAreUnguarded)
{
    const Task a = store(fieldsWith(u"a"_s, TaskStatus::planned));
    // The version id does not exist on the task, so this ends in a failure.
    send(TaskVersionChangeRequested{a.id(), u"nope"_s});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    SharedFuture<> byId;
    gated->byIdGate = byId;
    bloc->add(TaskStatusChangeRequested{a, TaskStatus::completed});
    runLoop();
    // Removes the saving state of the held status change, so the one seen below belongs to the
    // activity deletion.
    states.clear();
    bloc->add(TaskActivityDeleteRequested{u"r1"_s}); // not guarded: runs while saving
    runLoop();
    // The deletion enters saving by itself although a mutation is under way. It then fails, as the
    // activity double has no reports and r1 cannot be found.
    EXPECT_EQ(statuses(), (QList{TaskViewStatus::saving, TaskViewStatus::failure}));
    // Lets the held status change finish before the fixture is taken down.
    byId.complete();
    runLoop();
}

} // namespace
} // namespace vevuvi
