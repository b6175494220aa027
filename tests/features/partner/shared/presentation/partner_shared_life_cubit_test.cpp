// The shared-life machine over a scripted shared-life server.
#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "features/partner/shared/presentation/scripted_shared_life.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// The fake clock starts at this moment, so 15 June 2025 is today in each test that doesn't move
// the clock. The toggle test builds its day key from the same value, so the two must stay in step.
const DateTime sharedLifeNow = DateTime::local(2025, 6, 15, 10, 0);

// Expected for the no-connection, time-out and retryable server errors built below. It replaces
// the message that the exception itself carries.
const QString unsteadyText =
    u"اتصال پایدار نبود. چیزی تکراری ساخته نمی‌شود؛ با برگشت اینترنت دوباره تلاش کن."_s;
// Expected only when the error code is shared_revision_conflict. A conflict with another code
// keeps the server's own message.
const QString conflictText = u"این مورد همزمان تغییر کرده بود. نسخه تازه را آوردیم؛ تغییرت را دوباره بررسی کن."_s;

// Returns an exception_ptr because the script stores failures in that form and rethrows them
// later. The default message is the text a test expects when the cubit passes the server's wording
// through. The 400 is the same for every kind, so the cases differ by kind, code, message and
// retryable flag alone.
std::exception_ptr sharedNetworkError(NetworkFailureKind kind, bool retryable, const QString &code = u"x"_s,
                                      const QString &message = u"سرور نپذیرفت"_s)
{
    return std::make_exception_ptr(NetworkException(message, code, kind, 400, retryable));
}

// Holds one script, clock, timer source and invalidation stream, which each cubit built by make()
// shares. A test that makes several cubits therefore carries over the call log, the recorded
// statuses and any unused failure or gate unless it clears them.
class PartnerSharedLifeCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One record per list is enough to tell loaded from empty. The ids matter, because writes
        // are logged with them, as in "updateTask t1". script.today is left unset on purpose: it
        // stands for a day without a plan.
        script.tasks = {PartnerSharedTask{.id = u"t1"_s, .title = u"خرید"_s}};
        script.habits = {PartnerSharedHabit{.id = u"h1"_s, .title = u"پیاده‌روی"_s, .daysOfWeek = {1, 2, 3}}};
        script.goals = {PartnerSharedGoal{.id = u"g1"_s, .title = u"سفر"_s, .progress = 40}};
        script.events = {PartnerSharedEvent{.id = u"e1"_s, .title = u"شام"_s}};
        script.statuses = {PartnerSharedStatus{.id = u"s1"_s, .isMine = true}};
    }
    // Builds a fresh cubit over a new repository object, but that repository points at the
    // fixture's one script. Nothing is loaded yet; the test calls load() itself.
    std::shared_ptr<PartnerSharedLifeCubit> make()
    {
        auto cubit = std::make_shared<PartnerSharedLifeCubit>(std::make_shared<testing::ScriptedSharedLife>(&script),
                                                              invalidations, clock, timers);
        // Each changed signal adds one entry, so two emissions with the same status give two
        // entries. The lambda captures a raw pointer, since a captured shared_ptr would let the
        // cubit's own connection keep it alive. With the cubit as context object, the connection
        // ends with it.
        QObject::connect(cubit.get(), &StateMachineBase::changed, cubit.get(),
                         [this, raw = cubit.get()] { statuses.append(raw->state().status); });
        return cubit;
    }
    // Adds up the six reads by their exact logged names, so writes such as "deleteGoal g1" don't
    // count. One full load gives 6; a load that was dropped gives 0.
    int readCount() const
    {
        int n = 0;
        for (const QString &name : {u"tasks"_s, u"events"_s, u"today"_s, u"goals"_s, u"habits"_s, u"statuses"_s})
            n += script.count(name);
        return n;
    }

    // The repositories keep only a pointer to this member. The cubits are locals of the test
    // bodies, so they are released before the fixture and its script go away.
    testing::SharedLifeScript script;
    std::shared_ptr<testing::FakeInvalidations> invalidations = std::make_shared<testing::FakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(sharedLifeNow);
    // Filled by all cubits from make(), in order of emission. Tests clear it just before the step
    // whose emissions they check.
    QList<PartnerSharedLifeStatus> statuses;
};

// The expected list has just two entries, so building the cubit and its initial state must emit
// nothing. An unset today has to arrive as an empty optional without turning the load into a
// failure.
TEST_F(PartnerSharedLifeCubitTest, ALoadShowsLoadingThenEverything_ADayWithoutPlanIsNone)
{
    const auto cubit = make();
    wait(cubit->load());
    EXPECT_EQ(statuses, (QList{PartnerSharedLifeStatus::loading, PartnerSharedLifeStatus::ready}));
    const PartnerSharedLifeState &s = cubit->state();
    EXPECT_EQ(s.tasks.size(), 1);
    EXPECT_EQ(s.events.size(), 1);
    EXPECT_EQ(s.goals.size(), 1);
    EXPECT_EQ(s.habits.size(), 1);
    EXPECT_EQ(s.statuses.size(), 1);
    EXPECT_FALSE(s.today.has_value());
    EXPECT_FALSE(s.errorMessage.has_value());
}

TEST_F(PartnerSharedLifeCubitTest, TwoLoadsInARowSendOneSetOfSixRequests)
{
    SharedFuture<void> gate;
    // Holds the first load inside its tasks read, so the second load meets one that is still
    // running.
    script.gates.insert(u"tasks"_s, gate);
    const auto cubit = make();
    QCoro::Task<void> first = cubit->load();
    QCoro::Task<void> second = cubit->load();
    // The gate opens only after this wait, so the second load has to return at once. If it joined
    // the first load instead, this wait could not finish.
    wait(second);
    gate.complete();
    wait(first);
    EXPECT_EQ(readCount(), 6);
    EXPECT_EQ(cubit->state().status, PartnerSharedLifeStatus::ready);
}

// Each round starts with a good load on a new cubit and then breaks a single read. The script
// drops a failure once it is thrown, so the next round's first load succeeds again.
TEST_F(PartnerSharedLifeCubitTest, AnyOneOfTheSixReadsFailingAloneShowsFailureWithItsMessage_ListsStay)
{
    for (const QString &read : {u"tasks"_s, u"events"_s, u"today"_s, u"goals"_s, u"habits"_s, u"statuses"_s}) {
        SCOPED_TRACE(read.toStdString());
        const auto cubit = make();
        wait(cubit->load());
        // Inserted after the good load, so the cubit already holds data when the read fails. The
        // same message is used for all six reads, which shows that the text comes from the
        // exception and not from the name of the read.
        script.failures.insert(read, std::make_exception_ptr(AppException(u"عادت‌ها نیامد"_s, u"x"_s)));
        wait(cubit->load());
        EXPECT_EQ(cubit->state().status, PartnerSharedLifeStatus::failure);
        EXPECT_EQ(cubit->state().errorMessage, u"عادت‌ها نیامد"_s);
        // The task from the first load must survive the failed one, even in the round where the
        // tasks read itself fails.
        EXPECT_EQ(cubit->state().tasks.size(), 1);
    }
}

// The range runs from the first day of the previous month to the first day of the month two ahead,
// at midnight. For 15 January 2025 that is 1 December 2024 to 1 March 2025, so the year must roll
// back; for 30 November 2025 the end rolls forward to 1 January 2026.
TEST_F(PartnerSharedLifeCubitTest, TheEventsAreAskedFromLastMonthToTheMonthAfterNext_AcrossYears)
{
    struct Case {
        DateTime now, from, to;
    };
    const QList<Case> cases{
        {DateTime::local(2025, 1, 15, 9), DateTime::local(2024, 12, 1), DateTime::local(2025, 3, 1)},
        {DateTime::local(2025, 11, 30, 23), DateTime::local(2025, 10, 1), DateTime::local(2026, 1, 1)},
        {DateTime::local(2025, 12, 1), DateTime::local(2025, 11, 1), DateTime::local(2026, 2, 1)},
        {DateTime::local(2025, 6, 15, 10), DateTime::local(2025, 5, 1), DateTime::local(2025, 8, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // Has to come before the load, which takes its month from the clock.
        clock->setNow(c.now);
        const auto cubit = make();
        wait(cubit->load());
        // Stops the test before an empty optional is dereferenced. The range persists between
        // rounds, so from the second round on it is the differing dates that show a new request
        // was made.
        ASSERT_TRUE(script.eventRange.has_value());
        EXPECT_EQ(script.eventRange->first, c.from);
        EXPECT_EQ(script.eventRange->second, c.to);
    }
}

TEST_F(PartnerSharedLifeCubitTest, ASilentLoadFailingWhileReadyEmitsNothing_BeforeDataItShowsTheFailure)
{
    const auto shown = make();
    wait(shown->load());
    // Drops the entries of the visible load, so the emptiness check below covers the silent load
    // alone.
    statuses.clear();
    script.failures.insert(u"goals"_s, sharedNetworkError(NetworkFailureKind::server, true));
    // Passing true makes the load silent. With data already on screen, its failure must leave both
    // the status and the error message untouched.
    wait(shown->load(true));
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_FALSE(shown->state().errorMessage.has_value());

    const auto empty = make();
    statuses.clear();
    // The first failure was used up by the load above, so this cubit needs its own. It has never
    // loaded, so there is no data to keep showing.
    script.failures.insert(u"goals"_s, sharedNetworkError(NetworkFailureKind::server, true));
    wait(empty->load(true));
    // Failure is the only emission: a silent load skips the loading status even when it is the
    // first one.
    EXPECT_EQ(statuses, QList{PartnerSharedLifeStatus::failure});
    EXPECT_EQ(empty->state().errorMessage, unsteadyText);
}

// Needs no fixture, because messageOf and isRevisionConflict are static and work on the exception
// alone.
TEST(PartnerSharedLifeMessageTest, EachFailureHasItsPersianText)
{
    struct Case {
        const char *name;
        std::exception_ptr error;
        QString text;
        bool conflict;
    };
    // The conflict kind is not enough to get the conflict text; the code decides. Kind conflict
    // with code "conflict" keeps the server's message and is no revision conflict, while a
    // ConflictException with the revision code is one. An exception from outside the app's own
    // types gets a general text, so "boom" never reaches the user.
    const QList<Case> cases{
        {"revision conflict from the server",
         sharedNetworkError(NetworkFailureKind::conflict, false, u"shared_revision_conflict"_s), conflictText, true},
        {"revision conflict mapped",
         std::make_exception_ptr(ConflictException(u"پیام"_s, u"shared_revision_conflict"_s)), conflictText, true},
        {"another conflict code", sharedNetworkError(NetworkFailureKind::conflict, false, u"conflict"_s),
         u"سرور نپذیرفت"_s, false},
        {"no connection", sharedNetworkError(NetworkFailureKind::noConnection, true), unsteadyText, false},
        {"time-out", sharedNetworkError(NetworkFailureKind::timeout, true), unsteadyText, false},
        {"not found", sharedNetworkError(NetworkFailureKind::notFound, false, u"not_found"_s, u"پیدا نشد"_s),
         u"پیدا نشد"_s, false},
        {"a core failure", std::make_exception_ptr(AppException(u"نشد"_s, u"x"_s)), u"نشد"_s, false},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")),
         u"اتصال فضای مشترک تازه نشد. دوباره تلاش کن."_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartnerSharedLifeCubit::messageOf(c.error), c.text);
        EXPECT_EQ(PartnerSharedLifeCubit::isRevisionConflict(c.error), c.conflict);
    }
}

// Runs each change against a loaded cubit and checks the whole path: the write goes out first,
// then a full visible reload, then the notice.
TEST_F(PartnerSharedLifeCubitTest, EveryChangeCallsItsServerCallReloadsAndShowsItsNotice)
{
    using Change = std::function<QCoro::Task<PartnerChangeOutcome>(PartnerSharedLifeCubit &)>;
    // Copies taken before the loop. The create cases append to the script's lists as they run, and
    // the lambdas below capture these copies by value.
    const PartnerSharedTask task = script.tasks.first();
    const PartnerSharedEvent event = script.events.first();
    const PartnerSharedGoal goal = script.goals.first();
    const PartnerSharedHabit habit = script.habits.first();
    const PartnerSharedStatus status = script.statuses.first();
    const DateTime at = sharedLifeNow;
    struct Case {
        QString call;
        QString notice;
        Change change;
    };
    // Each call holds the name the script logs, with the record's id for changes to an existing
    // record. toggleHabitToday is expected to go out as setHabitDayCompletion, not as
    // toggleHabitDay.
    const QList<Case> cases{
        {u"createTask"_s, u"کار مشترک اضافه شد."_s,
         [](auto &c) { return c.createTask(PartnerSharedTaskAssignment::me, {}, std::nullopt, u"کار"_s); }},
        {u"updateTask t1"_s, u"کار مشترک به‌روز شد."_s,
         [task](auto &c) { return c.updateTask(task, PartnerSharedTaskAssignment::me, {}, std::nullopt, u"کار"_s); }},
        {u"deleteTask t1"_s, u"کار مشترک حذف شد."_s, [task](auto &c) { return c.deleteTask(task); }},
        {u"acceptTask t1"_s, u"این کار را پذیرفتی."_s, [task](auto &c) { return c.acceptTask(task); }},
        {u"declineTask t1"_s, u"واگذاری رد شد."_s, [task](auto &c) { return c.declineTask(task); }},
        {u"completeTask t1"_s, u"انجام کار ثبت شد."_s, [task](auto &c) { return c.completeTask(task); }},
        {u"createEvent"_s, u"برنامه مشترک اضافه شد."_s,
         [at](auto &c) { return c.createEvent({}, at.add(1h), false, std::nullopt, at, u"شام"_s); }},
        {u"updateEvent e1"_s, u"برنامه مشترک به‌روز شد."_s,
         [event, at](auto &c) { return c.updateEvent(event, {}, at.add(1h), false, std::nullopt, at, u"شام"_s); }},
        {u"deleteEvent e1"_s, u"برنامه مشترک حذف شد."_s, [event](auto &c) { return c.deleteEvent(event); }},
        {u"createGoal"_s, u"هدف مشترک اضافه شد."_s, [](auto &c) { return c.createGoal({}, std::nullopt, u"هدف"_s); }},
        {u"updateGoal g1"_s, u"هدف مشترک به‌روز شد."_s,
         [goal](auto &c) { return c.updateGoal(goal, {}, std::nullopt, u"هدف"_s); }},
        {u"setGoalProgress g1"_s, u"پیشرفت هدف ثبت شد."_s, [goal](auto &c) { return c.setGoalProgress(goal, 55); }},
        {u"deleteGoal g1"_s, u"هدف مشترک حذف شد."_s, [goal](auto &c) { return c.deleteGoal(goal); }},
        {u"createHabit"_s, u"عادت مشترک اضافه شد."_s,
         [](auto &c) { return c.createHabit({1}, {}, PartnerSharedHabitMode::anyone, u"عادت"_s); }},
        {u"updateHabit h1"_s, u"عادت مشترک به‌روز شد."_s,
         [habit](auto &c) { return c.updateHabit(habit, {1}, {}, PartnerSharedHabitMode::anyone, u"عادت"_s); }},
        {u"deleteHabit h1"_s, u"عادت مشترک حذف شد."_s, [habit](auto &c) { return c.deleteHabit(habit); }},
        {u"setHabitDayCompletion h1"_s, u"ثبت امروز به‌روز شد."_s,
         [habit](auto &c) { return c.toggleHabitToday(habit); }},
        {u"setStatus"_s, u"وضعیت دستی به‌روز شد."_s,
         [](auto &c) { return c.setStatus(120, PartnerSharedStatusKind::busy, u"جلسه"_s); }},
        {u"clearStatus s1"_s, u"وضعیت پاک شد."_s, [status](auto &c) { return c.clearStatus(status); }},
        {u"setReaction g1"_s, u"واکنش به‌روز شد."_s,
         [](auto &c) { return c.setReaction(true, PartnerSharedReaction::hug, u"g1"_s); }},
    };
    // Catches a case that gets lost from the table; raise the number when a change is added.
    ASSERT_EQ(cases.size(), 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        // A new cubit per case keeps the notice of the previous case from satisfying this one.
        const auto cubit = make();
        wait(cubit->load());
        // Without this the log would begin with the reads of the first load, and readCount() would
        // give 12 instead of 6.
        script.calls.clear();
        statuses.clear();
        const PartnerChangeOutcome outcome = wait(c.change(*cubit));
        EXPECT_TRUE(outcome.succeeded());
        ASSERT_FALSE(script.calls.isEmpty());
        EXPECT_EQ(script.calls.first(), c.call);
        EXPECT_EQ(readCount(), 6);
        // Saving covers the write, loading and the first ready come from the reload, and the
        // second ready is the emission that follows it at the end of the change.
        EXPECT_EQ(statuses, (QList{PartnerSharedLifeStatus::saving, PartnerSharedLifeStatus::loading,
                                   PartnerSharedLifeStatus::ready, PartnerSharedLifeStatus::ready}));
        EXPECT_EQ(cubit->state().noticeMessage, c.notice);
    }
}

TEST_F(PartnerSharedLifeCubitTest, AChangeWhileAnotherRunsSendsNothingAndShowsNothing)
{
    const auto cubit = make();
    wait(cubit->load());
    SharedFuture<void> gate;
    script.gates.insert(u"createTask"_s, gate);
    // A QCoro task starts running at the call, so the create is already held at its gate when the
    // next line runs.
    QCoro::Task<PartnerChangeOutcome> running =
        cubit->createTask(PartnerSharedTaskAssignment::anyone, {}, std::nullopt, u"اول"_s);
    // Taken after the create has started, so its own emissions are not blamed on the dropped
    // change.
    const int emitted = int(statuses.size());
    // This wait ends while the create is still held, so the second change is refused at once and
    // not queued.
    const PartnerChangeOutcome dropped = wait(cubit->deleteTask(script.tasks.first()));
    // ran is what tells a change that was never sent from one that was sent and failed.
    EXPECT_FALSE(dropped.ran);
    EXPECT_EQ(script.count(u"deleteTask t1"_s), 0);
    EXPECT_EQ(statuses.size(), emitted);
    gate.complete();
    EXPECT_TRUE(wait(running).succeeded());
}

TEST_F(PartnerSharedLifeCubitTest, ACreateFailingWithoutConnectionEndsReadyWithTheUnsteadyLinkText)
{
    const auto cubit = make();
    wait(cubit->load());
    // The second attempt shows that a failed change leaves the cubit free to run another. The
    // failure is inserted in each round because the script throws it only once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        script.failures.insert(u"createTask"_s, sharedNetworkError(NetworkFailureKind::noConnection, true));
        const PartnerChangeOutcome outcome =
            wait(cubit->createTask(PartnerSharedTaskAssignment::anyone, {}, std::nullopt, u"کار"_s));
        EXPECT_TRUE(outcome.ran);
        EXPECT_EQ(outcome.error, unsteadyText);
        // A failed change ends in ready, not failure, since the loaded lists are still good to
        // show.
        EXPECT_EQ(cubit->state().status, PartnerSharedLifeStatus::ready);
        EXPECT_EQ(cubit->state().errorMessage, unsteadyText);
        EXPECT_EQ(cubit->state().tasks.size(), 1);
    }
}

TEST_F(PartnerSharedLifeCubitTest, ARevisionConflictReloadsThenShowsTheConflictText)
{
    const auto cubit = make();
    wait(cubit->load());
    script.calls.clear();
    // Changes the server's copy after the cubit has loaded, so the cubit still holds the old title
    // and only a reload can bring the new one.
    script.tasks.first().title = u"نسخه همراه"_s;
    script.failures.insert(u"updateTask t1"_s,
                           sharedNetworkError(NetworkFailureKind::conflict, false, u"shared_revision_conflict"_s));
    const PartnerChangeOutcome outcome = wait(cubit->updateTask(
        cubit->state().tasks.first(), PartnerSharedTaskAssignment::me, {}, std::nullopt, u"نسخه من"_s));
    EXPECT_EQ(outcome.error, conflictText);
    // The write failed, yet all six reads ran: this is the reload that a revision conflict asks
    // for.
    EXPECT_EQ(readCount(), 6);
    EXPECT_EQ(cubit->state().status, PartnerSharedLifeStatus::ready);
    EXPECT_EQ(cubit->state().errorMessage, conflictText);
    // The server's title must win over both the old one and the one this change tried to send.
    EXPECT_EQ(cubit->state().tasks.first().title, u"نسخه همراه"_s);
}

TEST_F(PartnerSharedLifeCubitTest, TheLiveRefreshLoadsSilentlyOnItsTopics_NotWhileSaving)
{
    const auto cubit = make();
    wait(cubit->load());
    cubit->startAutoRefresh();
    script.calls.clear();
    // The plain habits topic is not one the cubit listens to, so it must cause no reads.
    invalidations->stream.add(PartnerInvalidation{{u"habits"_s}});
    // Moves the fake timers past the refresh delay and then lets the event loop run. Without both
    // steps, a count of zero would prove nothing, because a refresh could still be pending.
    timers->advance(400ms);
    testing::pumpTurns();
    EXPECT_EQ(readCount(), 0);

    invalidations->stream.add(PartnerInvalidation{{u"shared_reactions"_s}});
    timers->advance(400ms);
    testing::pumpTurns();
    EXPECT_EQ(readCount(), 6);

    script.calls.clear();
    SharedFuture<void> gate;
    // Keeps the cubit in its saving state while a topic it does listen to arrives.
    script.gates.insert(u"createGoal"_s, gate);
    QCoro::Task<PartnerChangeOutcome> saving = cubit->createGoal({}, std::nullopt, u"هدف"_s);
    invalidations->stream.add(PartnerInvalidation{{u"shared_goals"_s}});
    timers->advance(400ms);
    testing::pumpTurns();
    EXPECT_EQ(readCount(), 0);
    gate.complete();
    wait(saving);
    cubit->close();
}

// Guards the reload that follows a change. If it were dropped because another load is running, as
// a second plain load is, the new task could be missing from the list.
TEST_F(PartnerSharedLifeCubitTest, AChangeMeetingARunningSilentLoadWaitsForItThenListsTheNewTask)
{
    const auto cubit = make();
    wait(cubit->load());
    SharedFuture<void> gate;
    script.gates.insert(u"tasks"_s, gate);
    QCoro::Task<void> silent = cubit->load(true);
    QCoro::Task<PartnerChangeOutcome> create =
        cubit->createTask(PartnerSharedTaskAssignment::together, {}, std::nullopt, u"تازه"_s);
    // Lets the change get as far as it can while the silent load is still held.
    testing::pumpTurns();
    gate.complete();
    wait(silent);
    EXPECT_TRUE(wait(create).succeeded());
    const PartnerSharedLifeState &s = cubit->state();
    // One task from the fixture and one appended by the scripted createTask. The gate was used up
    // by the silent load, so the reload's tasks read is not held.
    ASSERT_EQ(s.tasks.size(), 2);
    EXPECT_EQ(s.tasks.last().title, u"تازه"_s);
    EXPECT_EQ(s.status, PartnerSharedLifeStatus::ready);
    EXPECT_EQ(s.noticeMessage, u"کار مشترک اضافه شد."_s);
}

TEST_F(PartnerSharedLifeCubitTest, ToggleTodaySendsTheOppositeOfTodaysOwnCheckIn)
{
    for (const bool me : {true, false}) {
        PartnerSharedHabit habit = script.habits.first();
        // Only this local copy gets the check-in, so the answer has to come from the habit passed
        // in, not from the loaded list. The partner's flag is true in both rounds: with me = false
        // the cubit must send true, while reading the partner's flag by mistake would send false.
        habit.completionDays.insert(PartnerSharedHabit::dayKey(sharedLifeNow), {.me = me, .partner = true});
        const auto cubit = make();
        wait(cubit->load());
        EXPECT_TRUE(wait(cubit->toggleHabitToday(habit)).succeeded());
        EXPECT_EQ(script.lastCompletion, !me);
    }
}

TEST_F(PartnerSharedLifeCubitTest, ASucceededChangeWhoseReloadFailsEndsInFailureWithTheNotice_ClearKeepsData)
{
    const auto cubit = make();
    wait(cubit->load());
    // Only the reload after the change reads events again, so the delete itself succeeds and the
    // failure hits the reload.
    script.failures.insert(u"events"_s,
                           std::make_exception_ptr(AppException(u"برنامه‌ها نیامد"_s, u"x"_s)));
    // The outcome speaks for the write alone; the failed reload shows up in the state instead,
    // next to the notice.
    EXPECT_TRUE(wait(cubit->deleteGoal(script.goals.first())).succeeded());
    EXPECT_EQ(cubit->state().status, PartnerSharedLifeStatus::failure);
    EXPECT_EQ(cubit->state().errorMessage, u"برنامه‌ها نیامد"_s);
    EXPECT_EQ(cubit->state().noticeMessage, u"هدف مشترک حذف شد."_s);
    cubit->clearMessages();
    EXPECT_FALSE(cubit->state().errorMessage.has_value());
    EXPECT_FALSE(cubit->state().noticeMessage.has_value());
    // Clearing removes both texts but doesn't pretend that the reload worked: the status stays at
    // failure and the lists stay as they were.
    EXPECT_EQ(cubit->state().status, PartnerSharedLifeStatus::failure);
    EXPECT_EQ(cubit->state().goals.size(), 1);
}

} // namespace
} // namespace vevuvi
