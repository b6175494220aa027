/*
 * Sends account switches through the isolation manager with a fake timer source, so a deadline
 * passes when a test advances the time. A request runs the registered participants one after
 * another and then changes the store's scope; one that fails or overruns ends the request with the
 * old scope still active. Requests made meanwhile wait for their turn under a separate limit.
 * Tests hold requests as shared futures to keep several pending, then advance the timer or open
 * gates and look at call counts and scopes. The last fixture writes unscoped data before
 * initialising, to follow which account receives it.
 */
#include "core/database/account_data_isolation_manager.h"
#include "core/database/database_keys.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "support/fake_timer_source.h"
#include "support/store_scope_fixture.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using ::testing::ElementsAre;
using testing::FakeTimerSource;

const QString tasksName = u"vevuvi_tasks"_s;
const QString metadataName = QString::fromUtf16(DatabaseBoxes::metadata);

// Takes the gate by value, so the suspended coroutine holds its own copy. Copies share one state:
// completing the probe's gate resumes this wait.
QCoro::Task<void> awaitGate(SharedFuture<void> gate)
{
    co_await gate;
}

// A before-switch participant that counts its calls and can hang on a gate or fail.
struct ProbeParticipant {
    int calls = 0;
    // Empty means the probe does not hang.
    std::optional<SharedFuture<void>> gate;
    // Takes precedence over the gate when both are set.
    std::exception_ptr failure;
    // Hang only on the first call.
    bool hangOnce = false;

    // The participant keeps a pointer to this probe, so the probe must stay at its address while
    // the manager may still call it. Gate and failure are read at each call, so a test can change
    // them after registering.
    AccountDataIsolationManager::Participant make()
    {
        return std::make_shared<const AccountDataIsolationManager::BeforeSwitch>([this]() -> QCoro::Task<void> {
            ++calls;
            if (failure)
                return [](std::exception_ptr e) -> QCoro::Task<void> {
                    std::rethrow_exception(e);
                    // Not reached, but it makes the lambda a coroutine, so the exception is
                    // delivered through the task instead of leaving the call directly. The
                    // exception is passed as a parameter, not captured, because the temporary
                    // lambda does not live as long as the task may.
                    co_return;
                }(failure);
            if (gate && (!hangOnce || calls == 1))
                return awaitGate(*gate);
            return awaitGate(SharedFuture<void>::fromTask([]() -> QCoro::Task<void> { co_return; }()));
        });
    }
};

class AccountDataIsolationManagerTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    // Opens every gate still shut, so no participant stays suspended after the test.
    void TearDown() override
    {
        // A gate that a test has opened itself is completed a second time here, so complete() has
        // to bear being repeated.
        for (ProbeParticipant &p : probes)
            if (p.gate)
                p.gate->complete();
    }

    // Registers the probes in order, so probes[0] runs before probes[1]. A test that sees no call
    // on probes[1] knows that the switch stopped at the first one.
    std::shared_ptr<AccountDataIsolationManager> makeManager(AccountTransitionLimits limits = {})
    {
        manager = std::make_shared<AccountDataIsolationManager>(initializer, scopes, timers, limits);
        for (ProbeParticipant &p : probes)
            manager->registerBeforeSwitch(p.make());
        return manager;
    }

    // Waits for the future and returns a copy of its error for closer checks. An exception of
    // another type is not caught here and fails the test by itself.
    template <typename E>
    static E errorOf(const SharedFuture<void> &future)
    {
        try {
            testing::waitFor(future);
        } catch (const E &error) {
            return error;
        }
        ADD_FAILURE() << "expected a failure";
        // There is no E to return at this point, so the helper has to leave by throwing.
        throw std::logic_error("no failure");
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    // Sized once and not grown afterwards, as the participants point at its elements.
    std::vector<ProbeParticipant> probes = std::vector<ProbeParticipant>(2);
    std::shared_ptr<AccountDataIsolationManager> manager;
};

TEST_F(AccountDataIsolationManagerTest, BlankUserId_IsRefusedBeforeAnything)
{
    makeManager();
    try {
        testing::waitFor(manager->activateAccount(u"  "_s));
        FAIL();
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), u"userId"_s);
        EXPECT_EQ(error.message(), u"Must not be blank."_s);
    }
    EXPECT_EQ(probes[0].calls, 0);
}

TEST_F(AccountDataIsolationManagerTest, SameAccountTwice_SwitchesOnceAndGuestAtStartDoesNothing)
{
    makeManager();
    // The guest scope is already active after initialising, so there is nothing to prepare.
    testing::waitFor(manager->activateGuest());
    EXPECT_EQ(probes[0].calls, 0);

    // The id is trimmed, which makes the next request one for the account already active.
    testing::waitFor(manager->activateAccount(u" user-1 "_s));
    testing::waitFor(manager->activateAccount(u"user-1"_s));
    EXPECT_EQ(probes[0].calls, 1);
    EXPECT_EQ(probes[1].calls, 1);
    EXPECT_EQ(manager->activeAccount(), u"user-1"_s);
    EXPECT_EQ(scopes->activeScope(), DatabaseScopeDescriptor::forAccount(u"user-1"_s));

    testing::waitFor(manager->activateGuest());
    EXPECT_TRUE(scopes->activeScope().isGuest());
    EXPECT_FALSE(manager->activeAccount());
    // Going back to the guest is a real switch, so the participants run again.
    EXPECT_EQ(probes[0].calls, 2);
}

TEST_F(AccountDataIsolationManagerTest, SameParticipantRegisteredTwice_RunsOnce)
{
    makeManager();
    ProbeParticipant extra;
    // Made once and registered twice, because each make() allocates a new participant.
    const auto participant = extra.make();
    manager->registerBeforeSwitch(participant);
    manager->registerBeforeSwitch(participant);
    testing::waitFor(manager->activateAccount(u"user-1"_s));
    EXPECT_EQ(extra.calls, 1);
}

TEST_F(AccountDataIsolationManagerTest, ParticipantOverItsLimit_TimesOutAndNoScopeChanges)
{
    probes[0].gate = SharedFuture<void>();
    makeManager();
    const auto request = SharedFuture<void>::fromTask(manager->activateAccount(u"user-1"_s));
    // The default limit for a participant is six seconds: at 5999 ms the request is still pending,
    // and one more millisecond ends it.
    timers->advance(5999ms);
    EXPECT_FALSE(request.isCompleted());
    timers->advance(1ms);
    const auto error = errorOf<TimeoutError>(request);
    EXPECT_EQ(error.message(), u"Account switch preparation did not finish before the deadline."_s);
    EXPECT_EQ(error.durationMs(), 6000);
    EXPECT_EQ(probes[1].calls, 0);
    EXPECT_TRUE(scopes->activeScope().isGuest());
    EXPECT_FALSE(scopes->isSwitching());
    // The store refuses writes during a scope switch, so this put shows that none was left open.
    database->put(tasksName, u"t"_s, u"usable"_s);

    // A later request runs normally.
    probes[0].gate->complete();
    testing::waitFor(manager->activateAccount(u"user-1"_s));
    EXPECT_EQ(manager->activeAccount(), u"user-1"_s);
}

TEST_F(AccountDataIsolationManagerTest, ParticipantFailures_TimeoutsAreRewordedOthersPassUnchanged)
{
    // The participant's own timeout of 4000 ms is reported with the manager's message and its
    // limit of 6000 ms.
    probes[0].failure = std::make_exception_ptr(TimeoutError(u"sync did not stop"_s, 4000));
    makeManager();
    auto error = errorOf<TimeoutError>(SharedFuture<void>::fromTask(manager->activateAccount(u"user-1"_s)));
    EXPECT_EQ(error.message(), u"Account switch preparation did not finish before the deadline."_s);
    EXPECT_EQ(error.durationMs(), 6000);

    // Replaces the failure for the second request; the registered participant picks it up at its
    // next call.
    probes[0].failure = std::make_exception_ptr(StateError(u"support broke"_s));
    const auto state = errorOf<StateError>(SharedFuture<void>::fromTask(manager->activateAccount(u"user-1"_s)));
    EXPECT_EQ(state.message(), u"support broke"_s);
    EXPECT_EQ(probes[1].calls, 0);
    EXPECT_TRUE(scopes->activeScope().isGuest());
}

TEST_F(AccountDataIsolationManagerTest, Waiter_WaitsForTheEndNotTheFailureOfTheRunningTransition)
{
    probes[0].gate = SharedFuture<void>();
    // The gate stays shut, so without this the second request would hang on the same probe.
    probes[0].hangOnce = true;
    makeManager();
    const auto first = SharedFuture<void>::fromTask(manager->activateAccount(u"user-1"_s));
    const auto second = SharedFuture<void>::fromTask(manager->activateAccount(u"user-2"_s));
    EXPECT_EQ(probes[0].calls, 1);

    // Ends the first request by its participant limit. The second has waited just as long, so its
    // own waiting limit must be longer than six seconds for it to go on.
    timers->advance(6s);
    EXPECT_THROW(testing::waitFor(first), TimeoutError);
    testing::waitFor(second);
    EXPECT_EQ(manager->activeAccount(), u"user-2"_s);
    // One call for each request: the waiter prepares anew instead of relying on the failed
    // preparation.
    EXPECT_EQ(probes[0].calls, 2);
}

TEST_F(AccountDataIsolationManagerTest, WaiterOverItsLimit_TimesOutWhileTheRunningOneGoesOn)
{
    probes[0].gate = SharedFuture<void>();
    // The participant limit is raised to 60 s so that the first request is still hanging when the
    // second has waited its 10 s.
    makeManager({.participantTimeout = 60s, .transitionWaitTimeout = 10s});
    const auto first = SharedFuture<void>::fromTask(manager->activateAccount(u"user-1"_s));
    const auto second = SharedFuture<void>::fromTask(manager->activateAccount(u"user-2"_s));
    timers->advance(9999ms);
    EXPECT_FALSE(second.isCompleted());
    timers->advance(1ms);
    const auto error = errorOf<TimeoutError>(second);
    EXPECT_EQ(error.message(), u"Previous account transition did not finish before the deadline."_s);
    EXPECT_EQ(error.durationMs(), 10000);
    EXPECT_FALSE(first.isCompleted());
    // The waiter gave up before preparing, so the one call belongs to the first request.
    EXPECT_EQ(probes[0].calls, 1);

    probes[0].gate->complete();
    testing::waitFor(first);
    EXPECT_EQ(manager->activeAccount(), u"user-1"_s);
}

TEST_F(AccountDataIsolationManagerTest, Transitions_RunStrictlyOneAfterAnother)
{
    // On the second probe, so the first request gets past probes[0] and stops there; the count of
    // probes[0] then shows how many requests have begun preparing.
    probes[1].gate = SharedFuture<void>();
    makeManager();
    QStringList activated;
    // Keeping the subscription in a variable keeps the listener connected while the switches run.
    const auto subscription =
        scopes->activations().listen([&](const DatabaseScopeDescriptor &scope) { activated.append(scope.scopeId()); });

    const auto a = SharedFuture<void>::fromTask(manager->activateAccount(u"user-1"_s));
    const auto b = SharedFuture<void>::fromTask(manager->activateAccount(u"user-2"_s));
    const auto guest = SharedFuture<void>::fromTask(manager->activateGuest());
    EXPECT_EQ(probes[0].calls, 1) << "later requests wait before preparing";
    EXPECT_TRUE(manager->isTransitionRunning());

    // An opened gate stays open, so this one call lets all three requests through in turn.
    probes[1].gate->complete();
    testing::waitFor(a);
    testing::waitFor(b);
    testing::waitFor(guest);
    EXPECT_EQ(probes[0].calls, 3);
    EXPECT_EQ(activated, (QStringList{DatabaseScopeDescriptor::forAccount(u"user-1"_s).scopeId(),
                                      DatabaseScopeDescriptor::forAccount(u"user-2"_s).scopeId(), u"guest"_s}));
    EXPECT_FALSE(manager->isTransitionRunning());
}

class LegacyClaimTest : public AccountDataIsolationManagerTest {
protected:
    // Does not call the base SetUp(): the engine is started alone, so the old data is in place
    // before initialize() looks at the store.
    void SetUp() override
    {
        initEngine();
        const auto meta = vorrel->openBox(metadataName);
        // Schema version 1 marks the data as old, so the copy an account receives has to be
        // migrated. The tag "milestone: m1" then becomes a milestoneId of "m1".
        meta->put(DatabaseKeys::schemaVersion, 1);
        meta->close();
        writeLegacyBox(tasksName,
                       {{u"t1"_s, ValueMap{{u"id"_s, u"t1"_s}, {u"tags"_s, Value::stringList({u"milestone: m1"_s})}}}});
        initialize();
    }
};

TEST_F(LegacyClaimTest, FirstAccountOwnsTheUnscopedDataOthersAndTheGuestGetNone)
{
    makeManager();
    EXPECT_TRUE(database->isEmpty(tasksName)) << "the guest never receives the unscoped data";

    const auto first = DatabaseScopeDescriptor::forAccount(u"user-1"_s);
    testing::waitFor(manager->activateAccount(u"user-1"_s));
    const auto task = database->get<ValueMap>(tasksName, u"t1"_s);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->value(u"milestoneId"_s), Value(u"m1"_s)) << "the copy is migrated from the legacy version";
    EXPECT_EQ(task->value(u"schemaVersion"_s), Value(2));
    // The first account to switch in is recorded as owner by its scope id, and its scope is marked
    // as migrated.
    EXPECT_EQ(meta(DatabaseKeys::legacyOwnerFingerprint), Value(first.scopeId()));
    EXPECT_EQ(meta(DatabaseKeys::scopeMigratedMark(first.scopeId())), Value(true));
    // Deletes the account's copy, so a second claim would show up as t1 coming back.
    database->deleteKey(tasksName, u"t1"_s);

    const auto second = DatabaseScopeDescriptor::forAccount(u"user-2"_s);
    testing::waitFor(manager->activateAccount(u"user-2"_s));
    EXPECT_TRUE(database->isEmpty(tasksName));
    // The second scope is marked too although it received nothing, and the recorded owner stays
    // the first.
    EXPECT_EQ(meta(DatabaseKeys::scopeMigratedMark(second.scopeId())), Value(true));
    EXPECT_EQ(meta(DatabaseKeys::legacyOwnerFingerprint), Value(first.scopeId()));

    testing::waitFor(manager->activateGuest());
    EXPECT_TRUE(database->isEmpty(tasksName));

    testing::waitFor(manager->activateAccount(u"user-1"_s));
    EXPECT_TRUE(database->isEmpty(tasksName)) << "the claim runs once per scope";
    // The claim copies instead of moving, so the unscoped box still holds its one task after the
    // account's copy was deleted.
    EXPECT_EQ(vorrel->openBox(tasksName)->length(), 1) << "the unscoped layout stays";
}

} // namespace
} // namespace vevuvi
