/*
 * Tests the task repository on a real local store, watching both what is stored and which events
 * go out. A change is announced first by task.data_changed and then, where it applies, by a more
 * specific event about creation, completion, rescheduling or the goal link. Tests therefore set up
 * tasks with create, which empties the event list, make one change and read events by position.
 * The later tests cover filtering, sorting, board moves, stored values that form no task, and live
 * watching.
 */
#include "features/tasks/data/repositories/task_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/events/task_events.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/task_repository_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::sampleFields;
using testing::sampleTask;
using testing::wait;

// Both absent, or the same instant.
bool sameInstant(const std::optional<DateTime> &a, const std::optional<DateTime> &b)
{
    // Ignores whether a time is UTC or local. The order of the tests matters: once both sides
    // agree on having a value, an empty a means that b is empty too, so *b is read only when it
    // exists.
    return a.has_value() == b.has_value() && (!a || a->isAtSameMomentAs(*b));
}

class TaskRepositoryImplTest : public testing::TaskRepositoryFixture {
protected:
    // Stores the task and then drops the events this caused, so that position 0 is the first event
    // of the change under test. Returns the task as it was passed in, not as read back from the
    // store.
    Task create(TaskFields fields)
    {
        Task task(std::move(fields));
        wait(repository->createTask(task));
        events.clear();
        return task;
    }

    QStringList ids(const QList<Task> &tasks) const
    {
        QStringList result;
        for (const Task &task : tasks)
            result << task.id();
        return result;
    }
};

TEST_F(TaskRepositoryImplTest, CreatePublishesChangeCreatedAndGoalLinkInOrder)
{
    // With a goal set, creation gives three events, and the link is announced last. The second
    // task further down has no goal and stops after two.
    TaskFields fields = sampleFields(u"t1"_s);
    fields.goalId = u"g1"_s;
    fields.milestoneId = u"m1"_s;
    fields.dueAt = DateTime::utc(2024, 3, 9, 12, 0);
    const Task task(fields);
    EXPECT_EQ(wait(repository->createTask(task)), task);
    EXPECT_EQ(eventNames(), (QStringList{u"task.data_changed"_s, u"task.created"_s, u"goal.connection_changed"_s}));
    const auto change = eventAt<FeatureDataChangedEvent>(0);
    EXPECT_EQ(change->changeType(), u"created"_s);
    EXPECT_EQ(change->entityId(), u"t1"_s);
    // No scheduled time is set, so the due date is the effective time. The second task has neither
    // and falls back to its creation time.
    EXPECT_EQ(change->effectiveAt(), fields.dueAt);
    EXPECT_EQ(eventAt<TaskCreatedEvent>(1)->title(), u"Write"_s);
    const auto link = eventAt<GoalConnectionChangedEvent>(2);
    EXPECT_EQ(link->changeType(), GoalConnectionChangeType::linked);
    EXPECT_EQ(link->currentGoalId(), u"g1"_s);
    EXPECT_EQ(link->currentMilestoneId(), u"m1"_s);
    EXPECT_FALSE(link->previousGoalId().has_value());
    EXPECT_EQ(wait(repository->getTaskById(u"t1"_s))->goalId(), u"g1"_s);

    events.clear();
    wait(repository->createTask(sampleTask(u"t2"_s)));
    EXPECT_EQ(eventNames(), (QStringList{u"task.data_changed"_s, u"task.created"_s}));
    EXPECT_EQ(eventAt<FeatureDataChangedEvent>(0)->effectiveAt(), sampleTask().createdAt());
}

TEST_F(TaskRepositoryImplTest, CreateWithTakenIdWritesNothing)
{
    create(sampleFields(u"t1"_s, u"Original"_s));
    try {
        // An id already in use must neither overwrite the stored task nor publish anything, so
        // both the event list and the stored title are checked after the failure.
        wait(repository->createTask(sampleTask(u"t1"_s, u"Copy"_s)));
        ADD_FAILURE() << "created twice";
    } catch (const ConflictException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"کاری با شناسهٔ t1 وجود دارد."_s);
        EXPECT_EQ(error.code(), u"conflict"_s);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(wait(repository->getTaskById(u"t1"_s))->title(), u"Original"_s);
}

TEST_F(TaskRepositoryImplTest, CompletionIsAnnouncedOnce)
{
    const Task task = create(sampleFields());
    const DateTime done = DateTime::utc(2024, 3, 5, 7, 0);
    // Moves from an open status to completed with a completion time, which together trigger
    // task.completed. The actual duration travels along in the event.
    const Task completed = task.copyWith({.status = TaskStatus::completed,
                                          .actualDuration = 1500s,
                                          .completedAt = done,
                                          .updatedAt = done,
                                          .revision = 2});
    wait(repository->updateTask(completed));
    EXPECT_EQ(eventNames(), (QStringList{u"task.data_changed"_s, u"task.completed"_s}));
    EXPECT_EQ(eventAt<FeatureDataChangedEvent>(0)->changeType(), u"updated"_s);
    EXPECT_EQ(eventAt<FeatureDataChangedEvent>(0)->effectiveAt(), done);
    const auto event = eventAt<TaskCompletedEvent>(1);
    EXPECT_EQ(event->completedAt(), done);
    EXPECT_EQ(event->actualDuration(), Duration(1500s));
    EXPECT_FALSE(event->wasMinimumVersion());

    events.clear();
    // The task was already completed before this update, so only the change itself is announced.
    // Without that comparison to the stored status, each edit of a finished task would count as a
    // new completion.
    wait(repository->updateTask(completed.copyWith({.title = u"Again"_s, .revision = 3})));
    EXPECT_EQ(eventNames(), QStringList{u"task.data_changed"_s});

    // Completed without a completion time: no completion event.
    const Task other = create(sampleFields(u"t2"_s));
    wait(repository->updateTask(other.copyWith({.status = TaskStatus::completed})));
    EXPECT_EQ(eventNames(), QStringList{u"task.data_changed"_s});
}

// One change of the scheduled time together with the defer count, and the reason expected in the
// event. The times are optional because scheduling for the first time and clearing a schedule are
// cases of their own.
struct RescheduleCase {
    const char *name;
    std::optional<DateTime> before;
    std::optional<DateTime> after;
    int deferBefore;
    int deferAfter;
    const char *reason; // nullptr: no event
};

// Takes the fixture from the repository tests and adds the case as a parameter through
// WithParamInterface, since TestWithParam would bring in a second Test base class.
class TaskRepositoryRescheduleTest : public TaskRepositoryImplTest,
                                     public ::testing::WithParamInterface<RescheduleCase> {};

TEST_P(TaskRepositoryRescheduleTest, ReasonFollowsTheDeferCount)
{
    const RescheduleCase &c = GetParam();
    TaskFields fields = sampleFields();
    fields.scheduledAt = c.before;
    fields.deferCount = c.deferBefore;
    const Task task = create(fields);
    // Patches time and count in the same update; the repository finds out what changed by
    // comparing with the stored task.
    wait(repository->updateTask(task.copyWith({.scheduledAt = c.after, .deferCount = c.deferAfter})));
    const auto event = eventAt<TaskRescheduledEvent>(1);
    if (!c.reason) {
        EXPECT_EQ(eventNames(), QStringList{u"task.data_changed"_s});
        return;
    }
    ASSERT_TRUE(event);
    EXPECT_EQ(event->reason(), QString::fromUtf8(c.reason));
    // The previous time comes from the stored record, which reads as local time, so it is compared
    // by instant. The new time is the one passed in and can be compared directly.
    EXPECT_TRUE(sameInstant(event->previousScheduledAt(), c.before));
    EXPECT_EQ(event->newScheduledAt(), *c.after);
    EXPECT_EQ(event->deferCount(), c.deferAfter);
}

const DateTime kMonday = DateTime::utc(2024, 3, 4, 9, 0);
const DateTime kTuesday = DateTime::utc(2024, 3, 5, 9, 0);

// A move with a higher defer count, 1 to 2, is "deferred"; with the count unchanged it is
// "rescheduled", as is a first schedule. Clearing the time gives no event even though the count
// rises. The last case keeps the instant and switches from UTC to local, which must not count as a
// move.
INSTANTIATE_TEST_SUITE_P(Cases, TaskRepositoryRescheduleTest,
                         ::testing::Values(RescheduleCase{"deferred", kMonday, kTuesday, 1, 2, "deferred"},
                                           RescheduleCase{"rescheduled", kMonday, kTuesday, 1, 1, "rescheduled"},
                                           RescheduleCase{"firstSchedule", std::nullopt, kTuesday, 0, 0, "rescheduled"},
                                           RescheduleCase{"cleared", kMonday, std::nullopt, 0, 1, nullptr},
                                           RescheduleCase{"sameInstantOtherKind", kMonday, kMonday.toLocal(), 0, 1,
                                                          nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

// Goal and milestone before and after an update, with the kind of link change that should be
// announced. No expected value means that no link event may follow the data change.
struct GoalCase {
    const char *name;
    std::optional<QString> goalBefore, milestoneBefore, goalAfter, milestoneAfter;
    std::optional<GoalConnectionChangeType> expected;
};

class TaskRepositoryGoalTest : public TaskRepositoryImplTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(TaskRepositoryGoalTest, ChangeType)
{
    const GoalCase &c = GetParam();
    TaskFields fields = sampleFields();
    fields.goalId = c.goalBefore;
    fields.milestoneId = c.milestoneBefore;
    const Task task = create(fields);
    // The title changes in each case, so that even a task whose link stays the same has a real
    // update to announce.
    wait(repository->updateTask(
        task.copyWith({.title = u"Changed"_s, .goalId = c.goalAfter, .milestoneId = c.milestoneAfter})));
    if (!c.expected) {
        EXPECT_EQ(eventNames(), QStringList{u"task.data_changed"_s});
        return;
    }
    ASSERT_EQ(events.size(), 2u);
    const auto event = eventAt<GoalConnectionChangedEvent>(1);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->changeType(), *c.expected);
    EXPECT_EQ(event->previousGoalId(), c.goalBefore);
    EXPECT_EQ(event->currentGoalId(), c.goalAfter);
    EXPECT_EQ(event->previousMilestoneId(), c.milestoneBefore);
    EXPECT_EQ(event->currentMilestoneId(), c.milestoneAfter);
}

const QString g1 = u"g1"_s, g2 = u"g2"_s, m1 = u"m1"_s, m2 = u"m2"_s;

// The goal decides first: gained is linked, lost is unlinked, replaced is transferred, whatever
// happens to the milestone. Only with the same goal does the milestone count, and gaining one is
// milestoneChanged just like swapping it. If both are unchanged, the goal is still told with
// itemUpdated; without a goal on either side there is nothing to tell.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRepositoryGoalTest,
    ::testing::Values(GoalCase{"noGoal", {}, {}, {}, {}, std::nullopt},
                      GoalCase{"itemUpdated", g1, m1, g1, m1, GoalConnectionChangeType::itemUpdated},
                      GoalCase{"linked", {}, {}, g1, m1, GoalConnectionChangeType::linked},
                      GoalCase{"unlinked", g1, m1, {}, {}, GoalConnectionChangeType::unlinked},
                      GoalCase{"transferred", g1, m1, g2, {}, GoalConnectionChangeType::transferred},
                      GoalCase{"milestoneChanged", g1, m1, g1, m2, GoalConnectionChangeType::milestoneChanged},
                      GoalCase{"milestoneAdded", g1, {}, g1, m1, GoalConnectionChangeType::milestoneChanged}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskRepositoryImplTest, UpdateOrMoveOfAnAbsentTaskFailsWithoutWriting)
{
    // Takes the call as a lambda so that the exception is thrown inside the try block and not
    // while the argument is being evaluated.
    const auto expectNotFound = [&](auto call) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const NotFoundException &error) {
            EXPECT_PERSIAN_EQ(error.message(), u"کار پیدا نشد."_s);
            EXPECT_EQ(error.code(), u"not_found"_s);
        }
    };
    expectNotFound([&] { wait(repository->updateTask(sampleTask(u"ghost"_s))); });
    expectNotFound([&] { wait(repository->reorderKanbanTask(TaskStatus::planned, u"ghost"_s, 1.0)); });
    EXPECT_TRUE(events.empty());
    // An update must not act as an insert: the store stays empty after both failures.
    EXPECT_TRUE(local->getAll().isEmpty());
}

TEST_F(TaskRepositoryImplTest, EffectiveTimeOfUpdateAndDelete)
{
    TaskFields fields = sampleFields();
    fields.goalId = u"g1"_s;
    fields.milestoneId = u"m1"_s;
    const Task task = create(fields);
    const DateTime updated = DateTime::utc(2024, 3, 7, 8, 0);
    const DateTime due = DateTime::utc(2024, 3, 8, 8, 0);
    const DateTime scheduled = DateTime::utc(2024, 3, 9, 8, 0);
    const DateTime completed = DateTime::utc(2024, 3, 7, 9, 0);

    // Each patch is applied to the original task, not to the result of the previous call, so the
    // dates of one step do not leak into the next. Reading position 0 relies on the data change
    // being published first.
    const auto effectiveOfUpdate = [&](const TaskPatch &patch) {
        events.clear();
        wait(repository->updateTask(task.copyWith(patch)));
        return eventAt<FeatureDataChangedEvent>(0)->effectiveAt();
    };
    // Each step adds a date that ranks higher: the scheduled time goes before the due date, then
    // the completion time, then the time of the update. The values are chosen so that the latest
    // date does not simply win: due (8 March) beats completed (7 March), yet scheduled (9 March)
    // beats both.
    EXPECT_EQ(effectiveOfUpdate({.updatedAt = updated}), updated);
    EXPECT_EQ(effectiveOfUpdate({.completedAt = completed, .updatedAt = updated}), completed);
    EXPECT_EQ(effectiveOfUpdate({.dueAt = due, .completedAt = completed, .updatedAt = updated}), due);
    EXPECT_EQ(effectiveOfUpdate({.scheduledAt = scheduled, .dueAt = due, .updatedAt = updated}), scheduled);

    events.clear();
    wait(repository->deleteTask(u"t1"_s));
    EXPECT_EQ(eventNames(), (QStringList{u"task.data_changed"_s, u"goal.connection_changed"_s}));
    EXPECT_EQ(eventAt<FeatureDataChangedEvent>(0)->changeType(), u"deleted"_s);
    // Deletion takes its effective time from the stored task, which after the last update has a
    // schedule of 9 March. Since that was read back as local time, it is compared by instant.
    EXPECT_TRUE(eventAt<FeatureDataChangedEvent>(0)->effectiveAt()->isAtSameMomentAs(scheduled));
    const auto unlinked = eventAt<GoalConnectionChangedEvent>(1);
    EXPECT_EQ(unlinked->changeType(), GoalConnectionChangeType::unlinked);
    EXPECT_EQ(unlinked->previousGoalId(), u"g1"_s);
    EXPECT_EQ(unlinked->previousMilestoneId(), u"m1"_s);
    EXPECT_FALSE(unlinked->currentGoalId().has_value());
    EXPECT_FALSE(wait(repository->getTaskById(u"t1"_s)).has_value());

    events.clear();
    // Deleting an id that does not exist is neither a failure nor an event.
    wait(repository->deleteTask(u"unknown"_s));
    EXPECT_TRUE(events.empty());
}

TEST_F(TaskRepositoryImplTest, FilterConditions)
{
    // The word "garden" is spread over the fields on purpose: here in the title, in the next task
    // only inside a tag, and in goal only in the description and in capitals.
    TaskFields title = sampleFields(u"title"_s, u"plan the garden"_s);
    title.tags = {u"A"_s};
    TaskFields tag = sampleFields(u"tag"_s, u"other"_s);
    tag.tags = {u"A"_s, u"B"_s, u"gardening"_s};
    TaskFields archived = sampleFields(u"archived"_s, u"garden archive"_s);
    archived.status = TaskStatus::archived;
    TaskFields goal = sampleFields(u"goal"_s, u"goal task"_s);
    // The spaces around the stored goal id, and those in the filter below, must not prevent a
    // match.
    goal.goalId = u" g1 "_s;
    goal.description = u"In the GARDEN"_s;
    TaskFields blankGoal = sampleFields(u"blankGoal"_s, u"blank goal"_s);
    blankGoal.goalId = u"  "_s;
    TaskFields dated = sampleFields(u"dated"_s, u"dated"_s);
    // Scheduled on 2 March but created on 1 March, while undated has only the creation date of 1
    // March. The range filter at the end tells them apart.
    dated.scheduledAt = DateTime::local(2024, 3, 2, 10, 0);
    dated.createdAt = DateTime::local(2024, 3, 1, 12, 0);
    TaskFields undated = sampleFields(u"undated"_s, u"undated"_s);
    undated.createdAt = DateTime::local(2024, 3, 1, 12, 0);
    for (const TaskFields &f : {title, tag, archived, goal, blankGoal, dated, undated})
        create(f);

    const auto find = [&](TaskFilter filter) { return ids(wait(repository->getTasks(filter))); };
    // Equal board keys keep the store's order (by key).
    EXPECT_EQ(find({.query = u"  GARDEN "_s}), (QStringList{u"goal"_s, u"tag"_s, u"title"_s}));
    EXPECT_EQ(find({.query = u"GARDEN"_s, .includeArchived = true}),
              (QStringList{u"archived"_s, u"goal"_s, u"tag"_s, u"title"_s}));
    // A task needs all the tags asked for, so title, with A alone, drops out. Tags are matched by
    // case, unlike the query text: "a" finds nothing.
    EXPECT_EQ(find({.tags = {u"A"_s, u"B"_s}}), QStringList{u"tag"_s});
    EXPECT_EQ(find({.tags = {u"a"_s}}), QStringList{});
    EXPECT_FALSE(find({}).contains(u"archived"_s));
    EXPECT_EQ(find({.goalId = u"  g1"_s}), QStringList{u"goal"_s});
    // A blank goal id filters nothing: of the seven tasks only the archived one is missing.
    EXPECT_EQ(find({.goalId = u"  "_s}).size(), 6);
    EXPECT_FALSE(find({.onlyWithoutGoal = true}).contains(u"goal"_s));
    // A goal id of blanks counts as having no goal.
    EXPECT_TRUE(find({.onlyWithoutGoal = true}).contains(u"blankGoal"_s));
    // Asking for the archived status is not enough by itself; includeArchived has to be set as
    // well.
    EXPECT_EQ(find({.statuses = {TaskStatus::archived}}), QStringList{});
    EXPECT_EQ(find({.statuses = {TaskStatus::archived}, .includeArchived = true}), QStringList{u"archived"_s});
    const DateRange march1(DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 1, 23, 59, 59));
    // The query matches both dated and undated, so the range decides. The scheduled time goes
    // before the creation time, which puts dated on 2 March and outside, and leaves undated.
    EXPECT_EQ(find({.query = u"dated"_s, .dateRange = march1}), QStringList{u"undated"_s});
}

TEST_F(TaskRepositoryImplTest, SortOrders)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char *id;
        double order;
        std::optional<DateTime> scheduled;
        TaskPriority priority;
        const char *title;
    };
    // Each column gives a different order, so sorting by the wrong field cannot pass by chance.
    // NaN and the two zeros are there because a plain < does not order them: NaN compares false
    // with everything and -0.0 equals 0.0.
    const Row rows[] = {
        {"nan", nan, std::nullopt, TaskPriority::high, "b"},
        {"plusZero", 0.0, kTuesday, TaskPriority::low, "C"},
        {"minusZero", -0.0, std::nullopt, TaskPriority::critical, "a"},
        {"big", 5.0, kMonday, TaskPriority::low, "D"},
        {"negative", -3.0, std::nullopt, TaskPriority::medium, "c"},
    };
    int minute = 0;
    for (const Row &row : rows) {
        TaskFields f = sampleFields(QString::fromUtf8(row.id), QString::fromUtf8(row.title));
        f.kanbanOrder = row.order;
        f.scheduledAt = row.scheduled;
        f.priority = row.priority;
        // Counts the minutes down from 10:10 to 10:06, so that the order of creation time is the
        // reverse of the order of insertion.
        f.createdAt = DateTime::utc(2024, 3, 1, 10, 10 - minute++);
        create(f);
    }
    const auto order = [&](TaskSortField field) { return ids(wait(repository->getTasks({.sortField = field}))); };
    // NaN goes behind all the numbers, and negative zero ahead of positive zero.
    EXPECT_EQ(order(TaskSortField::manual),
              (QStringList{u"negative"_s, u"minusZero"_s, u"plusZero"_s, u"big"_s, u"nan"_s}));
    // Tasks without a scheduled time come last, in the store's key order: minusZero, nan,
    // negative.
    EXPECT_EQ(order(TaskSortField::scheduledAt),
              (QStringList{u"big"_s, u"plusZero"_s, u"minusZero"_s, u"nan"_s, u"negative"_s}));
    // Runs from low to critical. The two low ones, big and plusZero, keep their key order,
    // although their board orders 5.0 and 0.0 would put them the other way round.
    EXPECT_EQ(order(TaskSortField::priority),
              (QStringList{u"big"_s, u"plusZero"_s, u"negative"_s, u"nan"_s, u"minusZero"_s}));
    // Case is ignored: by character code the capitals C and D would come before a. The tie between
    // c and C is left to the key order.
    EXPECT_EQ(order(TaskSortField::title),
              (QStringList{u"minusZero"_s, u"nan"_s, u"negative"_s, u"plusZero"_s, u"big"_s}));
    EXPECT_EQ(order(TaskSortField::createdAt),
              (QStringList{u"negative"_s, u"big"_s, u"minusZero"_s, u"plusZero"_s, u"nan"_s}));
}

TEST_F(TaskRepositoryImplTest, BoardMoveKeepsSetsOrClearsTheCompletion)
{
    const DateTime yesterday = DateTime::utc(2024, 3, 19, 18, 0);
    TaskFields done = sampleFields(u"done"_s);
    done.status = TaskStatus::completed;
    done.completedAt = yesterday;
    create(done);
    create(sampleFields(u"open"_s));

    // Moving a completed task within the completed column keeps its old completion time and
    // changes only order, revision and update time. No second task.completed follows.
    const Task kept = wait(repository->reorderKanbanTask(TaskStatus::completed, u"done"_s, 42.0));
    EXPECT_TRUE(sameInstant(kept.completedAt(), yesterday));
    EXPECT_EQ(kept.kanbanOrder(), 42.0);
    EXPECT_EQ(kept.revision(), 2);
    // Only a lower limit is checked, because this test does not set the clock itself.
    EXPECT_TRUE(kept.updatedAt().isAfter(DateTime::utc(2024, 3, 20, 8, 29)));
    EXPECT_EQ(eventNames(), QStringList{u"task.data_changed"_s});

    const Task reopened = wait(repository->reorderKanbanTask(TaskStatus::inProgress, u"done"_s, 43.0));
    EXPECT_FALSE(reopened.completedAt().has_value());
    // Read back from the store as well, to show that the completion time was removed from the
    // record and not just from the returned task.
    EXPECT_FALSE(wait(repository->getTaskById(u"done"_s))->completedAt().has_value());

    events.clear();
    const Task finished = wait(repository->reorderKanbanTask(TaskStatus::completed, u"open"_s, 44.0));
    ASSERT_TRUE(finished.completedAt().has_value());
    // A move into the completed column stamps the completion with the same time as the update, and
    // this time the completion is announced.
    EXPECT_EQ(finished.completedAt(), finished.updatedAt());
    EXPECT_EQ(eventNames(), (QStringList{u"task.data_changed"_s, u"task.completed"_s}));
}

TEST_F(TaskRepositoryImplTest, StoredValuesThatAreNotTasks)
{
    create(sampleFields(u"good"_s));
    putRaw(u"text"_s, u"just text"_s);
    // A value that is no record is left out of the list, but asking for it by its key fails.
    EXPECT_EQ(ids(wait(repository->getTasks())), QStringList{u"good"_s});
    EXPECT_THROW(wait(repository->getTaskById(u"text"_s)), CacheException);

    // This one is a proper record that cannot form a task because of its blank title. It is not
    // skipped: a single such record makes the whole list fail.
    ValueMap blank = TaskMapper::toModel(sampleTask(u"blank"_s)).map();
    blank.insert(u"title"_s, u"  "_s);
    putRaw(u"blank"_s, blank);
    EXPECT_THROW(wait(repository->getTasks()), ArgumentError);
    // Deleting fails in the same way, and the record is still in the store afterwards.
    EXPECT_THROW(wait(repository->deleteTask(u"blank"_s)), ArgumentError);
    EXPECT_TRUE(local->getById(u"blank"_s).has_value());
}

TEST_F(TaskRepositoryImplTest, WatchTasksFiltersEachEmissionAndReportsBadRecords)
{
    create(sampleFields(u"a"_s, u"alpha"_s));
    QList<QStringList> seen;
    int errors = 0;
    TaskWatch watch = repository->watchTasks(
        {.query = u"alp"_s}, [&](const QList<Task> &tasks) { seen.append(ids(tasks)); },
        [&](std::exception_ptr) { ++errors; });
    // The first emission comes during watchTasks itself; later ones need the event loop to turn,
    // hence pumpUntil below.
    EXPECT_EQ(seen, QList<QStringList>{QStringList{u"a"_s}});

    wait(repository->createTask(sampleTask(u"b"_s, u"alpine"_s)));
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.last(), (QStringList{u"a"_s, u"b"_s}));

    ValueMap bad = TaskMapper::toModel(sampleTask(u"c"_s)).map();
    // Revision 0 breaks a rule of Task, so turning the records into tasks throws. In a watch this
    // reaches the error callback, and no list is emitted for that change, which is why seen stays
    // at 2.
    bad.insert(u"revision"_s, 0);
    putRaw(u"c"_s, bad);
    ASSERT_TRUE(testing::pumpUntil([&] { return errors == 1; }));
    EXPECT_EQ(seen.size(), 2);
}

} // namespace
} // namespace vevuvi
