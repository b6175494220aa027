/*
 * Runs TaskPartnerCubit against fake services that share one PartnerServer, and checks the states
 * it emits, the calls it sends and the messages it leaves. The server records calls by name, and a
 * test can make a named call fail or hold it behind a gate to fix how loads and changes overlap.
 * The fixture collects a state on each changed signal, so a test can compare the whole sequence
 * and not just the end. Time moves only through the fake timers, which makes the debounce and the
 * periodic refresh exact.
 */
#include "features/tasks/presentation/partner/task_partner_cubit.h"

#include "features/tasks/presentation/partner_service_fakes.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"
#include "core/shared/broadcast.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeInvalidations;
using testing::FakePartners;
using testing::FakeSharedLife;
using testing::FakeSharing;
using testing::PartnerServer;
using testing::wait;

// Wrapped as an exception_ptr because both the server's failure table and errorMessageOf take that
// form. The retryable flag also picks the status code: 503 if set, 404 if not.
std::exception_ptr networkError(bool retryable, NetworkFailureKind kind = NetworkFailureKind::server)
{
    return std::make_exception_ptr(
        NetworkException(u"server said no"_s, u"server_error"_s, kind, retryable ? 503 : 404, retryable));
}

// The calls of one complete load, in order. The space is asked for first, since without one the
// other four are not sent.
const QStringList loadCalls{u"space"_s, u"tasks"_s, u"overview"_s, u"items tasks 1"_s, u"feed tasks 1"_s};

// Several passes, because work handled in one may queue more for the next. The fixed number lets
// this return while a gated request is still pending, which tests use to look at a state midway.
void runLoop()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class TaskPartnerCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The habits policy comes first and has another mode, so a cubit that took the first
        // policy instead of the one for tasks would show mode all.
        server.overview.policies = {
            PartnerSharePolicy{.feature = {.id = u"habits"_s}, .mode = PartnerShareMode::all},
            PartnerSharePolicy{.feature = {.id = u"tasks"_s}, .mode = PartnerShareMode::selected}};
        server.sharedTasks = {PartnerSharedTask{.id = u"s1"_s, .title = u"Shop"_s}};
        // One item hidden from the partner and one visible, so the toggle tests can start from
        // either side.
        server.items = {item(u"own1"_s, false), item(u"own2"_s, true)};
        server.feed = {item(u"theirs"_s, true)};
        cubit = std::make_shared<TaskPartnerCubit>(std::make_shared<FakePartners>(&server),
                                                   std::make_shared<FakeSharedLife>(&server),
                                                   std::make_shared<FakeSharing>(&server), invalidations, timers);
        // Keeps a copy of the state at each signal, so later changes do not alter what was
        // recorded.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { states << cubit->state(); });
    }
    void TearDown() override
    {
        // Close first, then drain the loop, so that leftover handlers run while the server and the
        // recorded states still exist.
        cubit->close();
        runLoop();
    }

    static PartnerShareItem item(const QString &id, bool shared)
    {
        return PartnerShareItem{.featureId = u"tasks"_s, .recordId = id, .effectiveShared = shared};
    }

    // Reduces the recorded states to their statuses, in order of emission.
    QList<TaskPartnerStatus> statuses() const
    {
        QList<TaskPartnerStatus> out;
        for (const TaskPartnerState &s : states)
            out << s.status;
        return out;
    }

    // Brings the cubit to ready, then forgets the calls and states of that load, so a test sees
    // only what it causes itself.
    void loadReady()
    {
        wait(cubit->load());
        ASSERT_EQ(cubit->state().status, TaskPartnerStatus::ready);
        server.calls.clear();
        states.clear();
    }

    // Declared before the cubit and so destroyed after it, because the fakes handed to the cubit
    // hold a plain pointer to this object.
    PartnerServer server;
    std::shared_ptr<FakeInvalidations> invalidations = std::make_shared<FakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<TaskPartnerCubit> cubit;
    QList<TaskPartnerState> states;
};

TEST_F(TaskPartnerCubitTest, Load_ReadyWithEverythingAndTheTasksPolicy)
{
    wait(cubit->load());
    // Just two states: the lists arrive together with ready, not one by one.
    EXPECT_EQ(statuses(), (QList{TaskPartnerStatus::loading, TaskPartnerStatus::ready}));
    EXPECT_EQ(server.calls, loadCalls);
    const TaskPartnerState &s = cubit->state();
    EXPECT_EQ(s.space->id, u"space"_s);
    EXPECT_EQ(s.sharedTasks.size(), 1);
    EXPECT_EQ(s.ownTaskItems.size(), 2);
    EXPECT_EQ(s.receivedTasks.size(), 1);
    ASSERT_TRUE(s.taskPolicy);
    EXPECT_EQ(s.taskPolicy->mode, PartnerShareMode::selected);
    EXPECT_FALSE(cubit->isLoadRunning());
}

TEST_F(TaskPartnerCubitTest, NoSpace_DisconnectedWithNothingElseSent)
{
    loadReady();
    // The earlier load filled the state, so the empty fields checked below show that losing the
    // space clears old data.
    server.space.reset();
    wait(cubit->load());
    EXPECT_EQ(server.calls, QStringList{u"space"_s});
    const TaskPartnerState &s = cubit->state();
    EXPECT_EQ(s.status, TaskPartnerStatus::disconnected);
    // One expression for three optionals: a value in any of them fails it.
    EXPECT_FALSE(s.space || s.taskPolicy || s.errorMessage);
    EXPECT_TRUE(s.sharedTasks.isEmpty() && s.ownTaskItems.isEmpty() && s.receivedTasks.isEmpty());
}

TEST_F(TaskPartnerCubitTest, OneFailingRequestOfFour_AllEndedThenFailureKeepingLists)
{
    loadReady();
    SharedFuture<> slowFeed;
    // Holds back the last request while the overview fails, so the load has a failure in hand and
    // a request still open.
    server.gates[u"feed tasks 1"_s] = slowFeed;
    server.failures[u"overview"_s] = std::make_exception_ptr(std::runtime_error("boom"));
    // This request succeeds with an empty list. The one task still present at the end shows that a
    // partly failed load stores none of its results.
    server.sharedTasks.clear();
    auto loading = cubit->load();
    runLoop();
    EXPECT_EQ(cubit->state().status, TaskPartnerStatus::loading); // waits for the feed despite the failure
    slowFeed.complete();
    wait(std::move(loading));
    const TaskPartnerState &s = cubit->state();
    EXPECT_EQ(s.status, TaskPartnerStatus::failure);
    EXPECT_PERSIAN_EQ(*s.errorMessage, u"کارهای همراه تازه نشد. دوباره تلاش کن."_s);
    EXPECT_EQ(s.sharedTasks.size(), 1);
    EXPECT_EQ(s.ownTaskItems.size(), 2);
    // The flag must drop after a failure too, as a load that finds another one running returns at
    // once.
    EXPECT_FALSE(cubit->isLoadRunning());
}

TEST_F(TaskPartnerCubitTest, SilentFailureWhileReady_EmitsNothing_ElseFailure)
{
    loadReady();
    server.failures[u"space"_s] = networkError(true);
    // The argument makes the load silent. When it fails in ready, the shown data stays and no
    // state is emitted.
    wait(cubit->load(true));
    EXPECT_TRUE(states.isEmpty());

    server.failures[u"space"_s] = networkError(true);
    wait(cubit->load()); // not silent: through loading to failure
    EXPECT_EQ(statuses(), (QList{TaskPartnerStatus::loading, TaskPartnerStatus::failure}));
}

TEST_F(TaskPartnerCubitTest, OverlappingLoad_ReturnsAtOnce)
{
    SharedFuture<> gate;
    server.gates[u"space"_s] = gate;
    auto first = cubit->load();
    // This wait ends while the first load is still held at the gate, so the second call neither
    // joins it nor sends a request.
    wait(cubit->load());
    EXPECT_EQ(server.calls, QStringList{u"space"_s});
    gate.complete();
    wait(std::move(first));
    EXPECT_EQ(server.calls.count(u"space"_s), 1);
}

TEST_F(TaskPartnerCubitTest, MutationWhileLoading_IgnoredWithoutMessage)
{
    SharedFuture<> gate;
    server.gates[u"space"_s] = gate;
    auto loading = cubit->load();
    const std::optional<QString> outcome =
        wait(cubit->createSharedTask(u"t"_s, {}, PartnerSharedTaskAssignment::anyone, std::nullopt));
    // An empty result also means success, so it cannot show that the change was ignored. The
    // missing "create" call and the lack of a saving state do.
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(server.calls.contains(u"create"_s));
    EXPECT_EQ(statuses(), QList{TaskPartnerStatus::loading});
    gate.complete();
    wait(std::move(loading));
}

TEST_F(TaskPartnerCubitTest, FreshInstance_AcceptsCreateAndEndsReadyWithNotice)
{
    // Called with no load before it: the initial state accepts changes, unlike loading in the test
    // above.
    const std::optional<QString> outcome =
        wait(cubit->createSharedTask(u"Cook"_s, u"pasta"_s, PartnerSharedTaskAssignment::together, std::nullopt));
    EXPECT_FALSE(outcome);
    // The first ready comes from the silent reload after the change, the second adds the notice.
    // The reload runs in saving and shows no loading.
    EXPECT_EQ(statuses(), (QList{TaskPartnerStatus::saving, TaskPartnerStatus::ready, TaskPartnerStatus::ready}));
    const TaskPartnerState &s = cubit->state();
    EXPECT_PERSIAN_EQ(*s.noticeMessage, u"کار مشترک اضافه شد."_s);
    EXPECT_FALSE(s.errorMessage);
    // The task from SetUp plus the created one, which the cubit knows from the reload.
    EXPECT_EQ(s.sharedTasks.size(), 2);
    EXPECT_EQ(server.calls.first(), u"create"_s);
}

TEST_F(TaskPartnerCubitTest, FailedReloadAfterMutation_EndsReadyWithNoticeAndError)
{
    loadReady();
    // Fails the reload, not the deletion.
    server.failures[u"tasks"_s] = networkError(true);
    const std::optional<QString> outcome = wait(cubit->deleteSharedTask(server.sharedTasks.first()));
    EXPECT_FALSE(outcome); // the change itself went through
    // The silent reload reports failure here because the status is saving, not ready. The last
    // state returns to ready and carries both the notice for the change and the error of the
    // reload.
    EXPECT_EQ(statuses(), (QList{TaskPartnerStatus::saving, TaskPartnerStatus::failure, TaskPartnerStatus::ready}));
    const TaskPartnerState &s = cubit->state();
    EXPECT_PERSIAN_EQ(*s.noticeMessage, u"کار مشترک حذف شد."_s);
    EXPECT_PERSIAN_EQ(*s.errorMessage, u"اتصال پایدار نبود. تغییرات همراه تازه نشد؛ دوباره تلاش کن."_s);
}

TEST_F(TaskPartnerCubitTest, FailedMutation_ReturnsItsErrorAndKeepsLists)
{
    loadReady();
    // The key includes the id, here "accept s1", so only accepting this task fails.
    server.failures[u"accept "_s + server.sharedTasks.first().id] = networkError(true, NetworkFailureKind::timeout);
    const std::optional<QString> outcome = wait(cubit->acceptSharedTask(server.sharedTasks.first()));
    ASSERT_TRUE(outcome);
    EXPECT_PERSIAN_EQ(*outcome, u"اتصال پایدار نبود. تغییرات همراه تازه نشد؛ دوباره تلاش کن."_s);
    // A failed change goes from saving straight back to ready, with no reload state in between.
    EXPECT_EQ(statuses(), (QList{TaskPartnerStatus::saving, TaskPartnerStatus::ready}));
    // The caller and the state get the same text.
    EXPECT_EQ(cubit->state().errorMessage, outcome);
    EXPECT_FALSE(cubit->state().noticeMessage);
    EXPECT_EQ(cubit->state().sharedTasks.size(), 1);

    // An app exception keeps its own message, whereas the network error above was replaced by a
    // general connection text.
    server.failures[u"create"_s] = std::make_exception_ptr(ConflictException(u"تکراری است."_s));
    const std::optional<QString> created =
        wait(cubit->createSharedTask(u"x"_s, {}, PartnerSharedTaskAssignment::me, std::nullopt));
    ASSERT_TRUE(created);
    EXPECT_PERSIAN_EQ(*created, u"تکراری است."_s);
}

TEST_F(TaskPartnerCubitTest, ErrorTexts_NetworkMappedAppOwnOtherGeneric)
{
    const NetworkException notFound(u"gone"_s, u"not_found"_s, NetworkFailureKind::notFound, 404, false);
    QString mapped;
    // The mapper returns an exception_ptr, so its message can be read only by rethrowing. Taking
    // the expected text from the mapper keeps this check valid if its wording changes.
    try {
        std::rethrow_exception(ApiErrorMapper::toAppException(notFound));
    } catch (const AppException &e) {
        mapped = e.message();
    }
    EXPECT_EQ(TaskPartnerCubit::errorMessageOf(std::make_exception_ptr(notFound)), mapped);
    // Retryable errors get the connection text instead of the mapped one; the status 404 error
    // above is not retryable.
    EXPECT_PERSIAN_EQ(TaskPartnerCubit::errorMessageOf(networkError(true)),
                      u"اتصال پایدار نبود. تغییرات همراه تازه نشد؛ دوباره تلاش کن."_s);
    EXPECT_EQ(TaskPartnerCubit::errorMessageOf(std::make_exception_ptr(NotFoundException(u"پیدا نشد"_s))),
              u"پیدا نشد"_s);
    EXPECT_PERSIAN_EQ(TaskPartnerCubit::errorMessageOf(std::make_exception_ptr(std::runtime_error("x"))),
                      u"کارهای همراه تازه نشد. دوباره تلاش کن."_s);
}

// Without a policy, the overview has none for tasks. Without a sent decision, the toggle must do
// nothing, and the notice is not compared.
struct ToggleCase {
    const char *name;
    std::optional<PartnerShareMode> policy;
    QString taskId;
    std::optional<PartnerShareDecision> sent;
    QString notice;
};

// Uses WithParamInterface because the cubit fixture already derives from Test; TestWithParam would
// bring in a second Test base.
class TaskPartnerToggleTest : public TaskPartnerCubitTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(TaskPartnerToggleTest, SendsTheDecision)
{
    // Set before loading, since the cubit takes the policy from the overview it loads. The case
    // without a tasks policy still gets one for habits in mode all: mistaking it for the tasks
    // policy would send inherit instead of shared.
    if (GetParam().policy)
        server.overview.policies = {PartnerSharePolicy{.feature = {.id = u"tasks"_s}, .mode = *GetParam().policy}};
    else
        server.overview.policies = {PartnerSharePolicy{.feature = {.id = u"habits"_s}, .mode = PartnerShareMode::all}};
    loadReady();
    wait(cubit->togglePersonalTaskVisibility(GetParam().taskId));
    if (!GetParam().sent) {
        EXPECT_TRUE(server.calls.isEmpty());
        EXPECT_TRUE(states.isEmpty());
        return;
    }
    // Exactly one decision is sent for one toggle.
    EXPECT_EQ(server.decisions, QList{*GetParam().sent});
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, GetParam().notice);
}

// "own1" is hidden, so toggling makes it visible: inherit is enough when the mode is all,
// otherwise shared is sent. "own2" is visible, so it turns private even though the mode is all.
// The names become test name suffixes and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskPartnerToggleTest,
    ::testing::Values(ToggleCase{"noPolicySendsShared", std::nullopt, u"own1"_s, PartnerShareDecision::shared,
                                 u"این کار برای همراهت قابل مشاهده شد."_s},
                      ToggleCase{"selectedSendsShared", PartnerShareMode::selected, u"own1"_s,
                                 PartnerShareDecision::shared, u"این کار برای همراهت قابل مشاهده شد."_s},
                      ToggleCase{"modeAllSendsInherit", PartnerShareMode::all, u"own1"_s, PartnerShareDecision::inherit,
                                 u"این کار برای همراهت قابل مشاهده شد."_s},
                      ToggleCase{"visibleSendsPrivate", PartnerShareMode::all, u"own2"_s,
                                 PartnerShareDecision::private_, u"این کار فقط برای خودت ماند."_s},
                      ToggleCase{"unknownIdSendsNothing", PartnerShareMode::all, u"nope"_s, std::nullopt, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskPartnerCubitTest, Notices_OfEachSharedTaskChange)
{
    loadReady();
    // A copy, so it stays valid while the changes below alter the server's list.
    const PartnerSharedTask task = server.sharedTasks.first();
    wait(cubit->updateSharedTask(task, u"New"_s, {}, PartnerSharedTaskAssignment::me, std::nullopt));
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"کار مشترک به‌روز شد."_s);
    wait(cubit->declineSharedTask(task));
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"واگذاری رد شد."_s);
    wait(cubit->completeSharedTask(task));
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"انجام کار مشترک ثبت شد."_s);
    wait(cubit->acceptSharedTask(task));
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"این کار را پذیرفتی."_s);
    // Clears the texts only; the status stays ready.
    cubit->clearMessages();
    EXPECT_FALSE(cubit->state().noticeMessage || cubit->state().errorMessage);
    EXPECT_EQ(cubit->state().status, TaskPartnerStatus::ready);
}

TEST_F(TaskPartnerCubitTest, CreateDuringSilentLoad_EndsWithTheNewTaskListed)
{
    loadReady();
    SharedFuture<> slow;
    server.gates[u"tasks"_s] = slow; // the silent load reads the list before the create
    auto silent = cubit->load(true);
    runLoop();
    // Accepted although a load is running, because a silent load leaves the status at ready.
    auto creating = cubit->createSharedTask(u"Cook"_s, {}, PartnerSharedTaskAssignment::anyone, std::nullopt);
    runLoop();
    slow.complete();
    EXPECT_FALSE(wait(std::move(creating)));
    wait(std::move(silent));
    const TaskPartnerState &s = cubit->state();
    EXPECT_EQ(s.status, TaskPartnerStatus::ready);
    ASSERT_EQ(s.sharedTasks.size(), 2);
    EXPECT_EQ(s.sharedTasks.last().id, u"new"_s);
    EXPECT_PERSIAN_EQ(*s.noticeMessage, u"کار مشترک اضافه شد."_s);
    // One for the silent load and one for the reload. The answer to the silent load may lack the
    // new task, so joining that load instead of starting another could leave the list at one.
    EXPECT_EQ(server.calls.count(u"space"_s), 2); // the mutation loaded once more after it
}

TEST_F(TaskPartnerCubitTest, LiveRefresh_TopicsDebounceFallbackAndCloseStops)
{
    loadReady();
    cubit->startAutoRefresh();
    cubit->startAutoRefresh(); // one instance, restarted
    invalidations->stream.add(PartnerInvalidation{{u"habits"_s}});
    // Longer than the 350 ms debounce, so the silence shows that the habits topic is ignored and
    // not merely delayed.
    timers->advance(400ms);
    EXPECT_TRUE(server.calls.isEmpty());

    invalidations->stream.add(PartnerInvalidation{{u"shared_tasks"_s}});
    timers->advance(300ms);
    invalidations->stream.add(PartnerInvalidation{{u"sharing_tasks"_s}}); // restarts the debounce
    // 600 ms after the first event but only 300 ms after the second, so nothing may be sent yet.
    // The next 50 ms complete the 350 ms.
    timers->advance(300ms);
    EXPECT_TRUE(server.calls.isEmpty());
    timers->advance(50ms);
    runLoop();
    EXPECT_EQ(server.calls, loadCalls);
    // A silent refresh may emit nothing or a new ready state; both are accepted.
    EXPECT_TRUE(states.isEmpty() || states.last().status == TaskPartnerStatus::ready);
    EXPECT_FALSE(statuses().contains(TaskPartnerStatus::loading)); // silent

    server.calls.clear();
    invalidations->stream.add(PartnerInvalidation{{u"connection"_s}});
    timers->advance(350ms);
    runLoop();
    EXPECT_EQ(server.calls.count(u"space"_s), 1);

    server.calls.clear();
    // The clock has moved 1.4 s since startAutoRefresh, so this step ends 301.05 s after it and
    // exactly 300 s after the connection event. One load is expected in that span, with no event
    // to cause it.
    timers->advance(300s - 350ms);
    runLoop();
    EXPECT_EQ(server.calls.count(u"space"_s), 1); // the fallback

    // TearDown closes the cubit again, so close must bear a second call.
    cubit->close();
    EXPECT_EQ(timers->activeTimerCount(), 0);
    server.calls.clear();
    invalidations->stream.add(PartnerInvalidation{{u"connection"_s}});
    // Long enough for both the debounce and the periodic refresh to have fired, had either
    // survived the close.
    timers->advance(301s);
    runLoop();
    EXPECT_TRUE(server.calls.isEmpty());
}

} // namespace
} // namespace vevuvi
