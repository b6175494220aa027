/*
 * Runs a GoalConnectionsCubit on the fixture's repositories and checks the states it emits, the
 * outcomes it returns and the records left in the store. The cubit reads connections through
 * GatedTaskList, which counts listings and can hold one, so a test can act while a reload is
 * pending. Tests that need a loaded goal store their records first, call loaded() to reach ready
 * with cleared counters, and then act. Link events go out on the same bus the cubit was given, so
 * a refresh they cause shows up as one more listing.
 */
#include "core/events/goal_connection_changed_event.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/goals/goal_use_case_fixture.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::habitFields;
using testing::wait;

// The store's tasks; once a gate is set, the next listing waits for it. Counts listings.
class GatedTaskList final : public TaskRepository {
public:
    explicit GatedTaskList(std::shared_ptr<TaskRepository> inner) : _inner(std::move(inner)) {}

    // Taken and cleared by the next getTasks call, so one gate holds one listing.
    std::optional<SharedFuture<>> gate;
    // Raised when a listing starts, before any wait, so a held listing already counts.
    int listings = 0;

    QCoro::Task<QList<Task>> getTasks(TaskFilter filter = {}) override
    {
        // Copied into the coroutine before it can suspend, so nothing after the wait reads a
        // member through this.
        const std::shared_ptr<TaskRepository> inner = _inner;
        // The gate is emptied before the wait, so another listing started while this one is held
        // passes straight through.
        const std::optional<SharedFuture<>> held = std::exchange(gate, std::nullopt);
        ++listings;
        if (held)
            co_await *held;
        // The inner read starts after the gate opens, so a held listing returns the tasks as they
        // are then, not as they were when it was asked for.
        QCoro::Task<QList<Task>> reading = inner->getTasks(std::move(filter));
        co_return co_await std::move(reading);
    }
    // Watches and the calls below go straight to the inner repository, neither held nor counted.
    TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError = {}) override
    {
        return _inner->watchTasks(std::move(filter), std::move(onData), std::move(onError));
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override { return _inner->getTaskById(std::move(id)); }
    QCoro::Task<Task> createTask(Task task) override { return _inner->createTask(std::move(task)); }
    QCoro::Task<Task> updateTask(Task task) override { return _inner->updateTask(std::move(task)); }
    QCoro::Task<void> deleteTask(QString id) override { return _inner->deleteTask(std::move(id)); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) override
    {
        return _inner->reorderKanbanTask(status, std::move(taskId), kanbanOrder);
    }

private:
    std::shared_ptr<TaskRepository> _inner;
};

class GoalConnectionsCubitTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        // Base setup goes first, since the lines below use the repositories, clock and bus that
        // the base class provides.
        GoalUseCaseFixture::SetUp();
        listed = std::make_shared<GatedTaskList>(tasks);
        // getConnections alone gets the gated list. The mutations write to the bare task
        // repository, so a gate holds the reload after a write but not the write itself, and
        // listings counts loads and reloads.
        cubit = std::make_shared<GoalConnectionsCubit>(GoalConnectionsCubit::Dependencies{
            .getConnections = std::make_shared<GetGoalConnections>(goals, listed, habits, clock),
            .linkTask = std::make_shared<LinkTaskToGoal>(goals, tasks, clock),
            .unlinkTask = std::make_shared<UnlinkTaskFromGoal>(goals, tasks, clock),
            .linkHabit = std::make_shared<LinkHabitToGoal>(goals, habits, clock),
            .unlinkHabit = std::make_shared<UnlinkHabitFromGoal>(habits, clock),
            .completeTask = std::make_shared<CompleteTask>(tasks, clock),
            .completeHabit = std::make_shared<CompleteHabit>(habits, uuid, clock),
            .habits = habits,
            .clock = clock,
            .eventBus = bus,
        });
        // Connected before any load, so the loading state is recorded too. The lambda copies the
        // cubit's current state at each change.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { states.append(cubit->state()); });
        storeGoal(goalFields(u"g1"_s));
        storeGoal(goalFields(u"g2"_s, u"Read"_s));
    }
    void TearDown() override
    {
        // The cubit is closed and released here because states is declared after it and so would
        // be destroyed first, while the lambda from SetUp still appends to it.
        cubit->close();
        cubit.reset();
    }

    // Loads g1 and then forgets what the load recorded, so a test counts what follows from zero.
    // It returns void because ASSERT macros need that, and a failed one leaves this helper, not
    // the calling test.
    void loaded()
    {
        wait(cubit->load(u"g1"_s));
        ASSERT_EQ(cubit->state().status, GoalConnectionsStatus::ready);
        states.clear();
        listed->listings = 0;
    }
    GoalConnectionsOutcome outcome(QCoro::Task<GoalConnectionsOutcome> task) { return wait(std::move(task)); }

    // Local midnight of the fixture clock's day. An advanced completion is expected to carry this
    // date, and todaysCompletions starts its range here.
    DateTime todayMidnight() const
    {
        const DateTime now = clock->now();
        return DateTime::local(now.year(), now.month(), now.day());
    }
    void storeHabitWithTarget(const QString &id, double target)
    {
        HabitFields f = habitFields(id);
        f.goalId = u"g1"_s;
        f.targetValue = target;
        wait(habits->createHabit(Habit(f)));
    }
    // Written past the store's one-record-a-day rule, as older versions left them.
    void storeRawCompletion(const QString &id, const QString &habitId, double value, const DateTime &at)
    {
        // The minimum level and the note are marks: after an advance the tests expect the level to
        // have changed and the note to have stayed, which tells an updated record from a new one.
        HabitCompletion c;
        c.id = id;
        c.habitId = habitId;
        c.date = at;
        c.value = value;
        c.level = HabitCompletionLevel::minimum;
        c.note = u"kept"_s;
        c.createdAt = DateTime::utc(2024, 3, 1);
        VorrelHabitLocalDataSource(database).putCompletion(HabitMapper::completionToModel(c));
    }
    QList<HabitCompletion> todaysCompletions(const QString &habitId)
    {
        // The range runs 24 hours from local midnight, so it covers both a raw record stored at
        // 03:00 and an advanced one dated midnight.
        return wait(habits->getCompletions(habitId, todayMidnight(), todayMidnight().add(std::chrono::hours(24))));
    }
    // Publishes the event alone and changes no stored task, so a refresh that follows can come
    // only from the goal ids it carries. Null stands for no goal on that side.
    void publishLink(std::optional<QString> previousGoalId, std::optional<QString> currentGoalId)
    {
        bus->publish(GoalConnectionChangedEvent({.itemType = GoalConnectionItemType::task,
                                                 .itemId = u"t9"_s,
                                                 .changeType = GoalConnectionChangeType::transferred,
                                                 .previousGoalId = std::move(previousGoalId),
                                                 .currentGoalId = std::move(currentGoalId)}));
    }

    std::shared_ptr<GatedTaskList> listed;
    std::shared_ptr<GoalConnectionsCubit> cubit;
    QList<GoalConnectionsState> states;
};

TEST_F(GoalConnectionsCubitTest, Load_GoesThroughOneLoadingStateToTheConnections)
{
    storeTask(u"t1"_s, u"g1"_s);
    wait(cubit->load(u"g1"_s));
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].status, GoalConnectionsStatus::loading);
    EXPECT_EQ(states[0].goalId, u"g1"_s);
    const GoalConnectionsState &s = cubit->state();
    EXPECT_EQ(s.status, GoalConnectionsStatus::ready);
    ASSERT_TRUE(s.connections);
    ASSERT_EQ(s.connections->linkedTasks.size(), 1);
    EXPECT_EQ(s.connections->linkedTasks[0].id(), u"t1"_s);
}

// Requests made during a running refresh collapse into one follow-up: four calls give two
// listings, the held one and one more.
TEST_F(GoalConnectionsCubitTest, RefreshesDuringARefresh_RunExactlyOneMore)
{
    loaded();
    SharedFuture<> gate;
    // The local and the stored gate share one completion, so gate.complete() below releases the
    // listing that took it.
    listed->gate = gate;
    QCoro::Task<> first = cubit->refresh();
    for (int i = 0; i < 3; ++i)
        wait(cubit->refresh()); // each returns at once
    // The three calls above have returned without starting a listing, and the first is still held.
    EXPECT_EQ(listed->listings, 1);
    gate.complete();
    wait(std::move(first));
    // Waiting for the first refresh also covers the follow-up, which finds no gate and runs
    // through.
    EXPECT_EQ(listed->listings, 2);
    EXPECT_EQ(states.size(), 2); // two ready states, no loading
    for (const GoalConnectionsState &s : states)
        EXPECT_EQ(s.status, GoalConnectionsStatus::ready);
}

TEST_F(GoalConnectionsCubitTest, AMutationWhileSaving_IsNotRun_AndSaysSo)
{
    storeTask(u"t1"_s);
    storeTask(u"t2"_s);
    loaded();
    SharedFuture<> gate;
    listed->gate = gate; // holds the reload after the first link
    // A QCoro task starts running when it is called, so the cubit is already saving when this line
    // returns.
    QCoro::Task<GoalConnectionsOutcome> first = cubit->linkTask(u"t1"_s);
    ASSERT_EQ(cubit->state().status, GoalConnectionsStatus::saving);
    // This wait ends while the first link is still held, which shows that a second mutation is
    // turned away, not queued.
    const GoalConnectionsOutcome second = outcome(cubit->linkTask(u"t2"_s));
    EXPECT_TRUE(second.dropped());
    gate.complete();
    const GoalConnectionsOutcome done = wait(std::move(first));
    EXPECT_TRUE(done.done);
    EXPECT_PERSIAN_EQ(cubit->state().message.value_or(QString()), u"کار به هدف متصل شد."_s);
    EXPECT_EQ(task(u"t1"_s).goalId(), u"g1"_s);
    EXPECT_FALSE(task(u"t2"_s).goalId());
}

TEST_F(GoalConnectionsCubitTest, AFailingLink_KeepsTheOldConnections_AndReturnsTheFailure)
{
    storeTask(u"t1"_s, u"g1"_s);
    loaded();
    // No task has this id, so the link fails. The state then carries the failure beside the
    // connections loaded earlier, still with t1 in them.
    const GoalConnectionsOutcome result = outcome(cubit->linkTask(u"missing"_s));
    ASSERT_TRUE(result.failure);
    EXPECT_PERSIAN_EQ(result.failure->message(), u"کار پیدا نشد."_s);
    const GoalConnectionsState &s = cubit->state();
    EXPECT_EQ(s.status, GoalConnectionsStatus::failure);
    EXPECT_PERSIAN_EQ(s.failure->message(), u"کار پیدا نشد."_s);
    ASSERT_TRUE(s.connections);
    EXPECT_EQ(s.connections->linkedTasks.size(), 1);
}

TEST_F(GoalConnectionsCubitTest, LinkChanges_RefreshFromEitherSideOfTheHeldGoal_OnlyThose)
{
    loaded();
    // The held goal g1 is the one losing the link, which is enough for a refresh.
    publishLink(u"g1"_s, u"g2"_s);
    // An event gives no task to wait for, so the event loop is pumped until the listing is
    // counted.
    ASSERT_TRUE(testing::pumpUntil([this] { return listed->listings == 1; }));
    publishLink(u"g2"_s, std::nullopt);
    publishLink(std::nullopt, u"g3"_s);
    // Neither of the last two events names g1. Pumping some turns gives an unwanted refresh the
    // time to show itself.
    testing::pumpTurns();
    EXPECT_EQ(listed->listings, 1);
    // One state for one refresh: no loading state comes before it.
    EXPECT_EQ(states.size(), 1);
}

TEST_F(GoalConnectionsCubitTest, Unlinks_AndCompletingATask_ReturnDone)
{
    storeTask(u"t1"_s, u"g1"_s);
    storeTask(u"t2"_s, u"g1"_s);
    storeHabit(u"h1"_s, u"g1"_s);
    loaded();
    // Each call is waited for before the next starts, since a mutation begun while another is
    // saving would be dropped.
    EXPECT_TRUE(outcome(cubit->unlinkTask(u"t1"_s)).done);
    EXPECT_TRUE(outcome(cubit->unlinkHabit(u"h1"_s)).done);
    EXPECT_TRUE(outcome(cubit->completeTask(u"t2"_s)).done);
    // The message belongs to the latest action, so the texts of the two unlinks are gone by now.
    EXPECT_PERSIAN_EQ(cubit->state().message.value_or(QString()), u"کار انجام شد."_s);
    EXPECT_FALSE(task(u"t1"_s).goalId());
    EXPECT_FALSE(habit(u"h1"_s).goalId());
    EXPECT_EQ(task(u"t2"_s).status(), TaskStatus::completed);
    EXPECT_EQ(cubit->state().connections->linkedHabits.size(), 0);
}

TEST_F(GoalConnectionsCubitTest, AdvancingAHabit_KeepsTheLargestOfTheDay_UnderItsId)
{
    // With 1.0 and 2.0 stored on the same day, the larger is the base: 2.0 + 1 = 3.0 is written
    // under c2, and c1 disappears.
    storeHabitWithTarget(u"h1"_s, 3.0);
    const DateTime midnight = todayMidnight();
    storeRawCompletion(u"c1"_s, u"h1"_s, 1.0, midnight.add(std::chrono::hours(1)));
    storeRawCompletion(u"c2"_s, u"h1"_s, 2.0, midnight.add(std::chrono::hours(2)));
    loaded();
    EXPECT_TRUE(outcome(cubit->toggleHabitToday(u"h1"_s)).done);
    const QList<HabitCompletion> today = todaysCompletions(u"h1"_s);
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today[0].id, u"c2"_s);
    EXPECT_EQ(today[0].value, 3.0);
    EXPECT_EQ(today[0].level, HabitCompletionLevel::standard);
    EXPECT_EQ(today[0].note, u"kept"_s);
    // The kept record was dated 02:00 and is moved to midnight.
    EXPECT_TRUE(today[0].date.isAtSameMomentAs(midnight));
    EXPECT_PERSIAN_EQ(cubit->state().message.value_or(QString()), u"۳ از ۳ بار ثبت شد."_s);
}

struct AdvanceCase {
    double target;
    // Null means that the habit has no completion today.
    std::optional<double> existing;
    double written;
    // Zero-terminated UTF-16 text, turned into a QString where it is compared.
    const char16_t *message;
};

// Adds the parameter interface that TEST_P needs and takes setup and helpers from the base
// fixture.
class GoalConnectionsAdvanceTest : public GoalConnectionsCubitTest,
                                   public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(GoalConnectionsAdvanceTest, AdvancingAHabit_AddsOneUnitUpToTheTarget)
{
    const AdvanceCase &c = GetParam();
    storeHabitWithTarget(u"h1"_s, c.target);
    // Stored at 03:00, so the midnight check below shows that the date is rewritten.
    if (c.existing)
        storeRawCompletion(u"c1"_s, u"h1"_s, *c.existing, todayMidnight().add(std::chrono::hours(3)));
    loaded();
    const GoalConnectionsOutcome result = outcome(cubit->toggleHabitToday(u"h1"_s));
    EXPECT_TRUE(result.done);
    const QList<HabitCompletion> today = todaysCompletions(u"h1"_s);
    ASSERT_EQ(today.size(), 1);
    EXPECT_DOUBLE_EQ(today[0].value, c.written);
    EXPECT_TRUE(today[0].date.isAtSameMomentAs(todayMidnight()));
    EXPECT_PERSIAN_EQ(cubit->state().message.value_or(QString()), QString::fromUtf16(c.message));
}

// 2.0 + 1 would be 3.0 and is capped at the target 2.5. Without a record the count starts at 0,
// giving 1.0 of 5.0, while a target of 0.5 caps the first unit at 0.5. Whole amounts are shown
// without a fraction.
INSTANTIATE_TEST_SUITE_P(Amounts, GoalConnectionsAdvanceTest,
                         ::testing::Values(AdvanceCase{2.5, 2.0, 2.5, u"۲٫۵ از ۲٫۵ بار ثبت شد."},
                                           AdvanceCase{5.0, std::nullopt, 1.0, u"۱ از ۵ بار ثبت شد."},
                                           AdvanceCase{0.5, std::nullopt, 0.5, u"۰٫۵ از ۰٫۵ بار ثبت شد."}));

TEST_F(GoalConnectionsCubitTest, AHabitAtItsTarget_WritesNothing_AndSaysTheDayIsComplete)
{
    storeHabitWithTarget(u"h1"_s, 2.0);
    storeRawCompletion(u"c1"_s, u"h1"_s, 2.0, todayMidnight().add(std::chrono::hours(3)));
    loaded();
    const GoalConnectionsOutcome result = outcome(cubit->toggleHabitToday(u"h1"_s));
    // The record already equals the target of 2.0, so the outcome is dropped, yet the state stays
    // ready and carries a message for the user.
    EXPECT_TRUE(result.dropped());
    EXPECT_EQ(todaysCompletions(u"h1"_s)[0].value, 2.0);
    EXPECT_EQ(cubit->state().status, GoalConnectionsStatus::ready);
    EXPECT_PERSIAN_EQ(cubit->state().message.value_or(QString()), u"هدف این عادت برای این روز کامل شده است."_s);

    // A habit that is gone is silent.
    states.clear();
    // The outcome is the same as for a full day, so the difference lies in the states: here none
    // is emitted.
    EXPECT_TRUE(outcome(cubit->toggleHabitToday(u"nope"_s)).dropped());
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(GoalConnectionsCubitTest, BeforeALoad_NothingRuns)
{
    // Without a load there is no held goal, so the link is dropped, the refresh lists nothing and
    // the event for g1 matches nothing.
    EXPECT_TRUE(outcome(cubit->linkTask(u"t1"_s)).dropped());
    wait(cubit->refresh());
    publishLink(std::nullopt, u"g1"_s);
    testing::pumpTurns();
    EXPECT_EQ(listed->listings, 0);
    EXPECT_TRUE(states.isEmpty());
}

} // namespace
} // namespace vevuvi
