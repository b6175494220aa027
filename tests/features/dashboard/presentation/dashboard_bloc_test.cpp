/*
 * Drives the dashboard bloc over real repositories, with a fake timer source in place of waiting
 * and an event loop that is pumped by hand. The first group wraps the repository to delay, fail
 * and mark results, and checks which states are shown and when a stored change leads to a silent
 * refresh. The second group gives the bloc the apply use case as well and changes one stored
 * record at a time. It then compares the day held in the bloc with one built again from the
 * stores. In both groups a change passes through the same steps: write, let the box events arrive,
 * advance the timers, wait for the state.
 */
#include "core/errors/app_database_exception.h"
#include "features/dashboard/dashboard_fixture.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"

#include <QCoroTimer>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The real dashboard repository, recording each build, holding it back for a while or
// failing it when told to. Its results carry which call made them in their focus minutes.
class ScriptedDashboards final : public DashboardRepository {
public:
    explicit ScriptedDashboards(std::shared_ptr<DashboardRepository> inner) : _inner(std::move(inner)) {}

    // Holds one entry per call, made as the call begins, so a call that is still held back or
    // later fails is listed too.
    QStringList calls;
    // Counts builds that have ended, failed ones included. startAndWait does not reset it, so it
    // stands at 1 when a test begins its own part and the next build makes it 2.
    int finished = 0;
    // Delays getDailyDashboard only. A refresh has no delay and can therefore overtake a start.
    int startDelayMs = 0;
    bool failRefresh = false;

    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) override
    {
        calls << u"get "_s + userId;
        // Read before the first suspension, so a later change to startDelayMs does not touch a
        // call already under way.
        const int delay = startDelayMs;
        co_return co_await built(_inner->getDailyDashboard(date, userId), delay, false, 1);
    }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) override
    {
        calls << u"refresh "_s + userId;
        co_return co_await built(_inner->refreshDashboard(date, userId), 0, failRefresh, 2);
    }

private:
    // Shared tail of both calls. The inner task is taken by value, which keeps it alive in this
    // coroutine's frame across the suspensions. The mark is 1 for a start and 2 for a refresh.
    QCoro::Task<DailyDashboard> built(QCoro::Task<DailyDashboard> building, int delayMs, bool fail, int mark)
    {
        DailyDashboard d = co_await std::move(building);
        d.progress.focusMinutes = mark;
        // This waits in real time on the event loop and is not moved by the fake timers, so a test
        // has to pump until it is over.
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        // Counted before the throw, so that a test can wait for the end of a build that fails.
        ++finished;
        if (fail)
            throw AppDatabaseException(DatabaseFailureType::read, u"خواندن ناموفق بود."_s, u"read values"_s,
                                       u"vevuvi_preferences"_s);
        co_return d;
    }

    std::shared_ptr<DashboardRepository> _inner;
};

class DashboardBlocTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        scripted = std::make_shared<ScriptedDashboards>(repository);
        // No apply use case is given here, so a stored change leads to a full refresh, which is
        // what the recorded calls show.
        bloc = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
            .clock = clock,
            .getDashboard = std::make_shared<GetDailyDashboard>(scripted, goalRows),
            .refresh = std::make_shared<RefreshDashboard>(scripted, goalRows),
            .changes = std::make_shared<WatchDashboardChanges>(database),
            .timers = timers,
        });
        // Connected before any event is added, so the list holds every status signalled from the
        // start on, repeats included.
        QObject::connect(bloc.get(), &DashboardBloc::changed, [this] { statuses << bloc->state().status; });
    }
    void TearDown() override
    {
        // The bloc is closed and released while the database and repositories of the base fixture
        // still stand.
        bloc->close();
        bloc.reset();
        DashboardFixture::TearDown();
    }

    // Brings the bloc to a loaded day and then forgets the calls and statuses of the load, so a
    // test sees just what it causes itself. The ASSERT returns from this helper only; the test
    // would go on after a failure.
    void startAndWait(const QString &userId = u"local-user"_s)
    {
        bloc->add(DashboardStarted{userId});
        ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == DashboardViewStatus::ready; }));
        scripted->calls.clear();
        statuses.clear();
    }
    void writeTask(const QString &id)
    {
        storeTask(id);
        pumpTurns(0, 3); // the box's change events arrive on the loop
    }

    // Time for the bloc moves only when a test calls advance, which makes the delay exact to the
    // millisecond.
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<ScriptedDashboards> scripted;
    std::shared_ptr<DashboardBloc> bloc;
    QList<DashboardViewStatus> statuses;
};

TEST_F(DashboardBlocTest, ABurstOfChangesGivesOneSilentRefreshAfterTheLast)
{
    startAndWait();
    // Ten writes, each followed by 10 ms. Every write has to start the wait anew: at the check
    // below 229 ms have passed since the first write but 139 since the last, so a wait counted
    // from the first would have fired already.
    for (int i = 0; i < 10; ++i) {
        writeTask(u"t%1"_s.arg(i));
        timers->advance(std::chrono::milliseconds(10));
    }
    timers->advance(std::chrono::milliseconds(129)); // 139 ms after the last write
    pumpTurns(0, 3);
    EXPECT_TRUE(scripted->calls.isEmpty());

    // The last millisecond brings the wait to 140 ms after the final write.
    timers->advance(std::chrono::milliseconds(1));
    // The second finished build is the refresh, the first was the start. Waiting for a status as
    // well makes sure that the result has reached the state.
    ASSERT_TRUE(pumpUntil([&] { return scripted->finished == 2 && !statuses.isEmpty(); }));
    EXPECT_EQ(scripted->calls, QStringList{u"refresh local-user"_s});
    // A single ready with no refreshing before it is what makes the refresh silent.
    EXPECT_EQ(statuses, QList<DashboardViewStatus>{DashboardViewStatus::ready});
    EXPECT_EQ(bloc->state().dashboard->progress.focusMinutes, 2);
}

// Not watched before the first event: nothing is waited for, and the boxes stay unread.
TEST_F(DashboardBlocTest, AChangeBeforeTheFirstDashboardLoadsNothing)
{
    writeTask(u"t1"_s);
    EXPECT_EQ(timers->activeTimerCount(), 0);
    timers->advance(std::chrono::milliseconds(200));
    pumpTurns();
    EXPECT_TRUE(scripted->calls.isEmpty());
    EXPECT_EQ(bloc->state().status, DashboardViewStatus::initial);
}

TEST_F(DashboardBlocTest, ClosingWithAPendingChangeSendsNothing)
{
    startAndWait();
    writeTask(u"t1"_s);
    // Shows that the change did arrive and is waiting; otherwise the test would pass without
    // anything to cancel.
    EXPECT_EQ(timers->activeTimerCount(), 1);
    // TearDown closes the bloc once more, so close has to bear a second call.
    bloc->close();
    EXPECT_EQ(timers->activeTimerCount(), 0);
    timers->advance(std::chrono::milliseconds(200));
    pumpTurns();
    EXPECT_TRUE(scripted->calls.isEmpty());
}

TEST_F(DashboardBlocTest, ARefreshDuringAStartShowsOnlyTheRefresh)
{
    // Holds the start's result back for 60 ms so that the refresh can finish first and the older
    // day arrives late.
    scripted->startDelayMs = 60;
    bloc->add(DashboardStarted{u"local-user"_s});
    bloc->add(DashboardRefreshRequested{u"local-user"_s});
    // Both builds must have ended, and the turns after that give the late result its chance to
    // show. Without them the test could pass before the start's day came in.
    ASSERT_TRUE(pumpUntil([&] { return scripted->finished == 2; }));
    pumpTurns();
    // Ready appears once: the start's day must neither add a second ready nor replace the day of
    // the refresh.
    EXPECT_EQ(statuses, (QList<DashboardViewStatus>{DashboardViewStatus::loading, DashboardViewStatus::refreshing,
                                                    DashboardViewStatus::ready}));
    ASSERT_TRUE(bloc->state().dashboard);
    EXPECT_EQ(bloc->state().dashboard->progress.focusMinutes, 2); // the refresh's
}

TEST_F(DashboardBlocTest, AFailingRefreshKeepsTheDashboard)
{
    startAndWait();
    scripted->failRefresh = true;
    bloc->add(DashboardRefreshRequested{u"local-user"_s});
    // A refresh the user asked for reports its failure, but the day loaded before stays in the
    // state beside it.
    ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == DashboardViewStatus::failure; }));
    EXPECT_TRUE(bloc->state().dashboard);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_FALSE(bloc->state().failure->message().isEmpty());
    EXPECT_EQ(bloc->state().selectedDate, clock->now());

    // A failing silent refresh changes nothing.
    statuses.clear();
    bloc->add(DashboardDependenciesChanged{u"local-user"_s});
    // The third build, after the start and the failed refresh. failRefresh is still set, so this
    // one fails as well, and the status list must stay empty.
    ASSERT_TRUE(pumpUntil([&] { return scripted->finished == 3; }));
    pumpTurns();
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(DashboardBlocTest, ASignedInUsersCheckInIsFoundAndKeptForChangeRefreshes)
{
    // Stored under the same user id that the start event carries; a lookup under the default id
    // would not find it.
    storeCheckIn(u"account-7"_s, DateTime::local(2025, 6, 15, 7), 8, 6);
    startAndWait(u"account-7"_s);
    ASSERT_TRUE(bloc->state().dashboard->morningCheckIn);
    EXPECT_EQ(bloc->state().dashboard->morningCheckIn->energyScore, 8);

    writeTask(u"t1"_s);
    // Exactly the bloc's own delay. The change itself names no user, so the id in the refresh must
    // be the one remembered from the start.
    timers->advance(DashboardBloc::changeDelay);
    ASSERT_TRUE(pumpUntil([&] { return !scripted->calls.isEmpty(); }));
    EXPECT_EQ(scripted->calls, QStringList{u"refresh account-7"_s});
}

// The real dashboard repository, counting the days it builds and the changes it applies.
class CountingDashboards final : public DashboardRepository {
public:
    explicit CountingDashboards(std::shared_ptr<DashboardRepository> inner) : _inner(std::move(inner)) {}

    // Counts a first load and a refresh alike, since both build the whole day. It goes up when the
    // call is made, not when it ends.
    int builds = 0;
    int applies = 0;

    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) override
    {
        ++builds;
        return _inner->getDailyDashboard(date, userId);
    }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) override
    {
        ++builds;
        return _inner->refreshDashboard(date, userId);
    }
    // Passed on to the wrapped repository, so its own way of applying changes is what runs.
    // ScriptedDashboards does not override this call.
    QCoro::Task<DailyDashboard> applyChanges(DailyDashboard day, DashboardChanges changes, QString userId) override
    {
        ++applies;
        return _inner->applyChanges(std::move(day), std::move(changes), userId);
    }

private:
    std::shared_ptr<DashboardRepository> _inner;
};

// The texts keep the order of the list, so comparing two results checks order, title and status at
// once and prints readable differences.
QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &t : tasks)
        ids << t.id() + u':' + t.title() + u':' + enumName(t.status());
    return ids;
}

QStringList idsOf(const QList<Habit> &habits)
{
    QStringList ids;
    for (const Habit &h : habits)
        ids << h.id();
    return ids;
}

// Flattens a row for comparison. QString::number keeps six significant digits, so tiny rounding
// differences between two ways of computing progress do not count. A missing optional becomes
// empty text. Days remaining are not part of it; the test for the next day checks them itself.
QStringList rowsOf(const QList<DashboardGoalOverview> &rows)
{
    QStringList texts;
    for (const DashboardGoalOverview &r : rows)
        texts << u"%1|%2|%3|%4|%5|%6"_s.arg(r.goalId, r.title, QString::number(r.progress),
                                            r.progressDetail.value_or(QString()), r.milestoneTitle.value_or(QString()),
                                            r.nextAction ? r.nextAction->itemId + r.nextAction->title : QString());
    return texts;
}

// What the machine holds after applying one change equals the day built again from scratch:
// tasks in order, due habits, completions, counters, recent days and goal rows.
class DashboardApplyTest;

// A change to the stored records, made through the repositories as the program makes it.
struct RecordChange {
    const char *name;
    // Takes the fixture by reference, for which the forward declaration is enough. The lambdas can
    // use only its public helpers, which is why those stand apart from the protected members.
    std::function<void(DashboardApplyTest &)> change;
};

// GoogleTest finds this through the namespace of RecordChange and uses it when it prints a
// parameter. Without it, the raw bytes of the struct would be printed.
void PrintTo(const RecordChange &c, std::ostream *os)
{
    *os << c.name;
}

// Serves TEST_P and TEST_F alike. GetParam is valid only in the TEST_P tests; the others share the
// same stored records but bring their own change.
class DashboardApplyTest : public DashboardFixture, public ::testing::WithParamInterface<RecordChange> {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        counting = std::make_shared<CountingDashboards>(repository);
        bloc = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
            .clock = clock,
            .getDashboard = std::make_shared<GetDailyDashboard>(counting, goalRows),
            .refresh = std::make_shared<RefreshDashboard>(counting, goalRows),
            .changes = std::make_shared<WatchDashboardChanges>(database),
            .timers = timers,
            .apply = std::make_shared<ApplyDashboardChanges>(counting, goalRows, tasks, habits),
        });

        // Two goals with different target dates, so a change to one leaves the other as a row that
        // can be checked for staying the same.
        GoalFields first = goalFields(u"g1"_s, u"First"_s);
        first.milestones = {milestone(u"m1"_s, 0.5), milestone(u"m2"_s, 0.5)};
        first.targetDate = DateTime::local(2025, 7, 1);
        storeGoal(first);
        GoalFields second = goalFields(u"g2"_s, u"Second"_s);
        second.targetDate = DateTime::local(2025, 8, 1);
        storeGoal(second);
        // Of the four tasks, t1 and t2 fall on 15 June and make up the day's list. t3 is on the
        // next day and t4 five days back; they matter only through their goals, g2 and g1.
        storeTaskAt(u"t1"_s, DateTime::local(2025, 6, 15, 9), u"g1"_s, u"m1"_s);
        storeTaskAt(u"t2"_s, DateTime::local(2025, 6, 15, 14));
        storeTaskAt(u"t3"_s, DateTime::local(2025, 6, 16, 9), u"g2"_s);
        storeTaskAt(u"t4"_s, DateTime::local(2025, 6, 10, 9), u"g1"_s, u"m2"_s);
        storeHabit(u"h1"_s, u"g1"_s);
        storeHabit(u"h2"_s);
        // h2 starts out ticked and h1 does not, so the cases can tick, tick again and untick.
        wait(habits->saveCompletion(completion(u"c1"_s, u"h2"_s, DateTime::local(2025, 6, 15, 8))));
        // Lets the events of the writes above arrive before the start, so they are not taken for
        // changes to the loaded day.
        pumpTurns(0, 3);

        bloc->add(DashboardStarted{u"local-user"_s});
        ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == DashboardViewStatus::ready; }));
        // The first load has built the day and may have read every task. Both counters go back to
        // zero so that a test counts only what its change causes.
        counting->builds = 0;
        tasks->listReads = 0;
        shown = *bloc->state().dashboard;
    }
    void TearDown() override
    {
        bloc->close();
        bloc.reset();
        DashboardFixture::TearDown();
    }

    // Carries a stored change up to the apply. The order matters: the events must arrive first,
    // because they start the delay that the timers then run out. The last turns let the work
    // begin.
    void settle()
    {
        pumpTurns(0, 3); // the box's change events arrive on the loop
        timers->advance(DashboardBloc::changeDelay);
        pumpTurns(0, 5);
    }

    // The apply counter goes up as the call begins, when the state may still be ready from before.
    // The extra turns at the end give the new day time to reach the state.
    void waitApplied(int applies = 1)
    {
        ASSERT_TRUE(pumpUntil(
            [&] { return counting->applies == applies && bloc->state().status == DashboardViewStatus::ready; }));
        pumpTurns(0, 3);
    }
    // The pointer leads into the list of the day passed in, so that day must be a named object
    // that outlives it. A goal without a row gives null.
    const DashboardGoalOverview *row(const DailyDashboard &day, const QString &goalId)
    {
        for (const DashboardGoalOverview &r : day.activeGoals) {
            if (r.goalId == goalId)
                return &r;
        }
        return nullptr;
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<CountingDashboards> counting;
    std::shared_ptr<DashboardBloc> bloc;
    // The day as first shown.
    DailyDashboard shown;

public:
    Task storeTaskAt(const QString &id, const DateTime &at, std::optional<QString> goalId = {},
                     std::optional<QString> milestoneId = {})
    {
        TaskFields f = sampleFields(id);
        f.scheduledAt = at;
        f.goalId = std::move(goalId);
        f.milestoneId = std::move(milestoneId);
        return wait(taskStore->createTask(Task(f)));
    }
    // Starts from the task as it is stored now, so fields that the patch leaves out keep their
    // present values.
    void changeTask(const QString &id, TaskPatch patch) { wait(taskStore->updateTask(task(id).copyWith(patch))); }
    void deleteTask(const QString &id) { wait(taskStore->deleteTask(id)); }
    void tick(const QString &id, const QString &habitId)
    {
        wait(habits->saveCompletion(completion(id, habitId, DateTime::local(2025, 6, 15, 9))));
    }
    void untick(const QString &id) { wait(habits->deleteCompletion(id)); }
    void archiveHabit(const QString &id)
    {
        HabitFields fields = habit(id).fields();
        fields.isArchived = true;
        wait(habits->updateHabit(Habit(fields)));
    }
    void pauseGoal(const QString &id)
    {
        GoalFields fields = goal(id).fields();
        fields.status = GoalStatus::paused;
        goals->update(Goal::create(fields));
    }
    void completeMilestone(const QString &goalId, const QString &milestoneId)
    {
        GoalFields fields = goal(goalId).fields();
        // Replaces the milestone in place, which keeps the order of the list. Status, progress and
        // completion time are set together, as one completed milestone.
        for (Milestone &m : fields.milestones) {
            if (m.id() != milestoneId)
                continue;
            MilestoneFields done = m.fields();
            done.status = MilestoneStatus::completed;
            done.progress = 1.0;
            done.completedAt = DateTime::local(2025, 6, 15, 9);
            m = Milestone(done);
        }
        goals->update(Goal::create(fields));
    }
    void createGoal(const QString &id)
    {
        GoalFields fields = goalFields(id, u"Third"_s);
        fields.targetDate = DateTime::local(2025, 6, 20);
        storeGoal(fields);
    }
};

TEST_P(DashboardApplyTest, TheHeldDayMatchesOneBuiltAgain)
{
    GetParam().change(*this);
    settle();
    waitApplied();
    // Both counters are checked before the fresh build further down, whose own reads could
    // otherwise be mistaken for those of the apply.
    EXPECT_EQ(counting->builds, 0) << "the change was applied, not built again";
    EXPECT_EQ(tasks->listReads, 0) << "the goal rows were built from the day's items, not from every task";
    const DailyDashboard held = *bloc->state().dashboard;
    const DailyDashboard built = wait(refresh->call(held.date, u"local-user"_s));

    EXPECT_EQ(idsOf(held.tasks), idsOf(built.tasks));
    EXPECT_EQ(idsOf(held.habits), idsOf(built.habits));
    // Equal sizes, together with each key of the built day being found in the held one with the
    // same id, rule out a missing completion as well as a leftover one.
    EXPECT_EQ(held.completions.keys().size(), built.completions.keys().size());
    for (auto it = built.completions.cbegin(); it != built.completions.cend(); ++it)
        EXPECT_EQ(held.completions.value(it.key()).id, it->id);
    EXPECT_EQ(held.progress.completedTasks, built.progress.completedTasks);
    EXPECT_EQ(held.progress.totalTasks, built.progress.totalTasks);
    EXPECT_EQ(held.progress.completedHabits, built.progress.completedHabits);
    EXPECT_EQ(held.progress.totalHabits, built.progress.totalHabits);
    ASSERT_EQ(held.recentSummaries.size(), built.recentSummaries.size());
    EXPECT_EQ(held.recentSummaries.first().completedTasks, built.recentSummaries.first().completedTasks);
    EXPECT_EQ(rowsOf(held.activeGoals), rowsOf(built.activeGoals));
}

// Each case runs against a fresh set of the records stored in SetUp. Between them a task enters,
// leaves or stays in the day, a goal gains or loses an item, and goals themselves change, appear
// or drop out. HabitTickedAgain gives h2 a second completion on a day where it already has c1.
INSTANTIATE_TEST_SUITE_P(
    Changes, DashboardApplyTest,
    ::testing::Values(
        RecordChange{"TitleOfATodayTask",
                     [](DashboardApplyTest &t) { t.changeTask(u"t1"_s, TaskPatch{.title = u"Renamed"_s}); }},
        RecordChange{"TaskCompletedToday",
                     [](DashboardApplyTest &t) {
                         t.changeTask(u"t1"_s, TaskPatch{.status = TaskStatus::completed,
                                                         .completedAt = DateTime::local(2025, 6, 15, 9, 30)});
                     }},
        RecordChange{"TaskMovedIntoToday",
                     [](DashboardApplyTest &t) {
                         // Moved from the 16th to seven in the morning, earlier than t1 at nine
                         // and t2 at fourteen, so its place in the list is tested as well as its
                         // presence.
                         t.changeTask(u"t3"_s, TaskPatch{.scheduledAt = DateTime::local(2025, 6, 15, 7)});
                     }},
        RecordChange{"TaskMovedOutOfToday",
                     [](DashboardApplyTest &t) {
                         // The task leaves the day's list but still belongs to g1, whose row must
                         // go on counting with it.
                         t.changeTask(u"t1"_s, TaskPatch{.scheduledAt = DateTime::local(2025, 6, 20, 9)});
                     }},
        RecordChange{"TaskOfAnotherDayMovedToTheOtherGoal",
                     [](DashboardApplyTest &t) {
                         // t4 is not in the day's list, before or after. Only the goal rows can
                         // show this change, and both are affected: g1 loses the task and g2 gains
                         // it.
                         t.changeTask(u"t4"_s, TaskPatch{.goalId = u"g2"_s, .milestoneId = std::nullopt});
                     }},
        RecordChange{"TaskDeleted", [](DashboardApplyTest &t) { t.deleteTask(u"t1"_s); }},
        RecordChange{"TaskCreatedForAGoal",
                     [](DashboardApplyTest &t) { t.storeTaskAt(u"t9"_s, DateTime::local(2025, 6, 15, 11), u"g2"_s); }},
        RecordChange{"HabitOfAGoalTicked", [](DashboardApplyTest &t) { t.tick(u"c2"_s, u"h1"_s); }},
        RecordChange{"HabitTickedAgain", [](DashboardApplyTest &t) { t.tick(u"c3"_s, u"h2"_s); }},
        RecordChange{"HabitUnticked", [](DashboardApplyTest &t) { t.untick(u"c1"_s); }},
        RecordChange{"HabitArchived", [](DashboardApplyTest &t) { t.archiveHabit(u"h1"_s); }},
        RecordChange{"TaskOfAnotherDayWithoutAGoalRenamed",
                     [](DashboardApplyTest &t) {
                         // Two writes before the timers move fall into one batch, which is why a
                         // single apply is still expected. Neither the day nor a goal is
                         // concerned, so nothing visible should differ.
                         t.storeTaskAt(u"t5"_s, DateTime::local(2025, 6, 18, 9));
                         t.changeTask(u"t5"_s, TaskPatch{.title = u"Later"_s});
                     }},
        RecordChange{"TaskLinkedToAGoal",
                     [](DashboardApplyTest &t) { t.changeTask(u"t2"_s, TaskPatch{.goalId = u"g2"_s}); }},
        RecordChange{"TaskUnlinkedFromItsGoal",
                     [](DashboardApplyTest &t) {
                         // t3 is the only task of g2, so that row loses its next action along with
                         // the link.
                         t.changeTask(u"t3"_s, TaskPatch{.goalId = std::nullopt, .milestoneId = std::nullopt});
                     }},
        RecordChange{"GoalProgressed", [](DashboardApplyTest &t) { t.completeMilestone(u"g1"_s, u"m1"_s); }},
        RecordChange{"GoalPaused", [](DashboardApplyTest &t) { t.pauseGoal(u"g2"_s); }},
        RecordChange{"GoalCreated", [](DashboardApplyTest &t) { t.createGoal(u"g3"_s); }}),
    [](const ::testing::TestParamInfo<RecordChange> &info) { return std::string(info.param.name); });

TEST_F(DashboardApplyTest, AChangeOutsideTheDayLeavesItsListsAndOtherRowsAsTheyWere)
{
    // Stored for the 20th, so it is no part of the held day, but it does belong to g2. The row of
    // g1 must come out as it was first shown.
    storeTaskAt(u"t7"_s, DateTime::local(2025, 6, 20, 9), u"g2"_s);
    settle();
    waitApplied();
    const DailyDashboard held = *bloc->state().dashboard;
    EXPECT_EQ(idsOf(held.tasks), idsOf(shown.tasks));
    EXPECT_EQ(idsOf(held.habits), idsOf(shown.habits));
    EXPECT_EQ(held.progress.totalTasks, shown.progress.totalTasks);
    ASSERT_TRUE(row(held, u"g1"_s) && row(shown, u"g1"_s));
    EXPECT_EQ(rowsOf({*row(held, u"g1"_s)}), rowsOf({*row(shown, u"g1"_s)}));
    // The goal it joined knows of it.
    ASSERT_TRUE(held.goalItems);
    EXPECT_TRUE(held.goalItems->tasksByGoal.value(u"g2"_s).contains(u"t7"_s));
    EXPECT_EQ(held.goalItems->goalOfTask.value(u"t7"_s), u"g2"_s);
}

TEST_F(DashboardApplyTest, AChangeOnTheNextDayBuildsEveryRowForThatDay)
{
    // Copied by value, so the old count of days is at hand once the bloc holds a new day.
    const DashboardGoalOverview before = *row(shown, u"g2"_s);
    // The clock moves past midnight before the write, so the change is applied on the 16th to a
    // day loaded for the 15th.
    clock->setNow(DateTime::local(2025, 6, 16, 0, 30));
    changeTask(u"t1"_s, TaskPatch{.title = u"After midnight"_s});
    settle();
    waitApplied();
    EXPECT_EQ(counting->builds, 0);
    const DailyDashboard held = *bloc->state().dashboard;
    EXPECT_EQ(held.date, shown.date) << "the held day stays";
    ASSERT_TRUE(held.goalItems);
    EXPECT_EQ(held.goalItems->builtOn, DateTime::local(2025, 6, 16));
    // The untouched goal's row counts up to the new day too.
    ASSERT_TRUE(row(held, u"g2"_s));
    ASSERT_TRUE(before.daysRemaining);
    // The target of g2 is 1 August: 47 calendar days from 15 June, 46 from the 16th. A row carried
    // over unchanged would still show the old number.
    EXPECT_EQ(row(held, u"g2"_s)->daysRemaining, *before.daysRemaining - 1);
    const DailyDashboard built = wait(refresh->call(held.date, u"local-user"_s));
    EXPECT_EQ(rowsOf(held.activeGoals), rowsOf(built.activeGoals));
}

TEST_F(DashboardApplyTest, ADayWithoutItsItemsBuildsEveryRowFromTheStores)
{
    // A repository that keeps nothing gives the day back without the items.
    DailyDashboard day = shown;
    day.goalItems.reset();
    // The timers are never advanced here, so the bloc does not act on this write. The use case is
    // called directly below, with a list of changes made by hand.
    changeTask(u"t4"_s, TaskPatch{.goalId = u"g2"_s, .milestoneId = std::nullopt});
    pumpTurns(0, 3);
    // Built on the plain repository instead of the counting one, so this call leaves builds and
    // applies alone.
    ApplyDashboardChanges apply(repository, goalRows, tasks, habits);
    DashboardChanges changes;
    changes.taskIds = {u"t4"_s};
    const DailyDashboard applied = wait(apply.call(day, changes, u"local-user"_s));
    // Without the items there is nothing to build the rows from but the stores, so a read of the
    // whole task list is expected here, where the other tests forbid it. The result carries the
    // items again, with t4 under its new goal.
    EXPECT_GT(tasks->listReads, 0);
    ASSERT_TRUE(applied.goalItems);
    EXPECT_EQ(applied.goalItems->goalOfTask.value(u"t4"_s), u"g2"_s);
    const DailyDashboard built = wait(refresh->call(applied.date, u"local-user"_s));
    EXPECT_EQ(rowsOf(applied.activeGoals), rowsOf(built.activeGoals));
}

TEST_F(DashboardApplyTest, ABatchOverTheLimitBuildsTheDayAgain)
{
    // The bound is inclusive, so this stores one task more than the limit, the smallest batch that
    // must lead to a rebuild.
    for (int i = 0; i <= DashboardChanges::rebuildLimit; ++i)
        storeTaskAt(u"n%1"_s.arg(i), DateTime::local(2025, 6, 15, 12));
    settle();
    ASSERT_TRUE(pumpUntil([&] { return counting->builds == 1 && bloc->state().status == DashboardViewStatus::ready; }));
    EXPECT_EQ(counting->applies, 0);
    // The two tasks of the day from SetUp plus the limit + 1 stored above.
    EXPECT_EQ(bloc->state().dashboard->tasks.size(), 2 + DashboardChanges::rebuildLimit + 1);
}

TEST_F(DashboardApplyTest, AChangeDuringALoadIsAppliedToTheLoadedDay)
{
    // The refresh is asked for first and the task stored after it, so the change can come in while
    // a load is under way and must not be lost.
    bloc->add(DashboardRefreshRequested{u"local-user"_s});
    storeTaskAt(u"t8"_s, DateTime::local(2025, 6, 15, 16));
    settle();
    // Only the outcome is checked: t1, t2 and t8 make three tasks, whether the load had already
    // read t8 or it was applied afterwards.
    ASSERT_TRUE(pumpUntil([&] {
        return bloc->state().status == DashboardViewStatus::ready && bloc->state().dashboard->tasks.size() == 3;
    }));
}

} // namespace
} // namespace vevuvi::testing
