// The cycle-sharing machine over scripted repositories whose answers the test may hold back.
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The calls made, and a gate per call name that holds its answer until opened.
struct PeriodSharingServer {
    // Names are stored with their argument, such as "snapshot v1", so a gate or a failure can be
    // aimed at one connection. Reads of the invite and of the space are not recorded.
    QStringList calls;
    QList<PeriodPartnerPermissions> sentPermissions;
    QHash<QString, SharedFuture<void>> gates;
    QHash<QString, std::exception_ptr> failures;
    QList<PeriodPartnerConnection> connections;
    std::optional<PartnerSpace> space;
    std::optional<PeriodPartnerInvite> storedInvite;

    // Must run before the call it should stop, since a call looks for its gate once, on entry. The
    // returned future and the one in the hash share their state, so completing the returned one
    // lets the call go on.
    SharedFuture<void> hold(const QString &name)
    {
        SharedFuture<void> gate;
        gates.insert(name, gate);
        return gate;
    }

    // Order matters here: the call is recorded first, then waits at its gate, then fails if a
    // failure is scripted. A held call is therefore already visible in calls. The name is taken by
    // value because it is read again after the suspension.
    QCoro::Task<void> enter(QString name)
    {
        calls << name;
        if (gates.contains(name)) {
            // Taking the gate out makes it hold one call only; the next call with the same name
            // runs straight through.
            const SharedFuture<void> gate = gates.take(name);
            co_await gate;
        }
        // Looked up after the gate, so a test may script the failure while the call is held.
        // Taking it out makes the failure happen once, and a repeated call succeeds.
        if (failures.contains(name))
            std::rethrow_exception(failures.take(name));
    }
};

class ScriptedPeriodSharing final : public PeriodPartnerRepository {
public:
    // The server is borrowed, not owned, and must outlive this repository and the coroutines it
    // has started.
    explicit ScriptedPeriodSharing(PeriodSharingServer *server) : _s(server) {}

    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        co_await _s->enter(u"list"_s);
        // The copy is made after the gate, so a held call answers with the connections as they are
        // when it is released. The server keeps its own list for the next load.
        QList<PeriodPartnerConnection> copy = _s->connections;
        co_return copy;
    }
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString id) override
    {
        co_await _s->enter(u"snapshot "_s + id);
        co_return PeriodPartnerSnapshot{.connectionId = id};
    }
    QCoro::Task<void> revokeConnection(QString id) override
    {
        co_await _s->enter(u"revoke "_s + id);
        // Reached only when enter did not throw, so a scripted failure leaves the connection on
        // the server.
        _s->connections.removeIf([&](const PeriodPartnerConnection &c) { return c.id == id; });
    }
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString code) override
    {
        co_await _s->enter(u"accept "_s + code);
        // Answers with the first scripted connection whatever the code is, so the list must not be
        // empty.
        co_return _s->connections.first();
    }
    QCoro::Task<void> revokeInvite(QString id) override { co_await _s->enter(u"revokeInvite "_s + id); }
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString id, PeriodPartnerPermissions permissions) override
    {
        // Recorded before enter, so a request that is held or fails still counts as sent. The
        // tests rely on this to tell a request that failed from one that was never made.
        _s->sentPermissions << permissions;
        co_await _s->enter(u"permissions "_s + id);
        // Echoes the permissions asked for and leaves the scripted connections untouched, so a
        // later load would still return the old permissions.
        PeriodPartnerConnection answer{.id = id, .role = PeriodPartnerRole::owner, .permissions = permissions};
        co_return answer;
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions) override
    {
        co_await _s->enter(u"enable"_s);
        // The new connection is only returned, not added to the list that listConnections serves.
        co_return PeriodPartnerConnection{.id = u"new"_s, .partnerSpaceLinked = true};
    }

private:
    PeriodSharingServer *_s;
};

class ScriptedPeriodInvites final : public PeriodPartnerInviteStore {
public:
    explicit ScriptedPeriodInvites(PeriodSharingServer *server) : _s(server) {}
    QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString) override
    {
        std::optional<PeriodPartnerInvite> copy = _s->storedInvite;
        co_return copy;
    }
    QCoro::Task<void> clear(QString) override
    {
        // Recorded directly instead of through enter, so clearing can be neither held nor made to
        // fail.
        _s->calls << u"clearInvite"_s;
        _s->storedInvite.reset();
        co_return;
    }

private:
    PeriodSharingServer *_s;
};

class ScriptedPeriodSpace final : public PartnerRepository {
public:
    explicit ScriptedPeriodSpace(PeriodSharingServer *server) : _s(server) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        std::optional<PartnerSpace> copy = _s->space;
        co_return copy;
    }

private:
    PeriodSharingServer *_s;
};

// Every connection belongs to the linked space s1. Without a status the space's state is simply
// unknown, which still lets the snapshot be fetched; only the paused test passes one.
PeriodPartnerConnection periodConnection(const QString &id, PeriodPartnerRole role,
                                         std::optional<PeriodPartnerSpaceStatus> status = std::nullopt)
{
    return {
        .id = id, .role = role, .partnerSpaceId = u"s1"_s, .partnerSpaceLinked = true, .partnerSpaceStatus = status};
}

class PeriodPartnerCubitTest : public ::testing::Test {
protected:
    // Must stay declared before the cubit: the cubit's initializer takes its address for the three
    // fakes, and members are destroyed in reverse order, so the server outlives those that point
    // at it.
    PeriodSharingServer server;
    // Time stands at 06:30 UTC on 15 June 2025, and the invite expiry dates in the tests are
    // chosen around this moment.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 6, 30));
    std::shared_ptr<PeriodPartnerCubit> cubit = std::make_shared<PeriodPartnerCubit>(
        std::make_shared<ScriptedPeriodInvites>(&server), std::make_shared<ScriptedPeriodSpace>(&server),
        std::make_shared<ScriptedPeriodSharing>(&server), u" u1 "_s, clock);

    void TearDown() override
    {
        // Reaches only gates that no call has taken yet. A gate in use has left the hash, so the
        // test holding it must complete it itself.
        for (SharedFuture<void> gate : std::as_const(server.gates))
            gate.complete();
        cubit->close();
    }

    // Looks the connection up by id in the cubit's state, not in the server's list, so it tells
    // what the page would show. An unknown id throws, which fails the test at once.
    const PeriodPartnerConnection &shown(const QString &id) const
    {
        for (const PeriodPartnerConnection &connection : cubit->state().connections)
            if (connection.id == id)
                return connection;
        throw std::runtime_error("no such connection");
    }
};

const PeriodPartnerPermissions periodPhase{.shareCyclePhase = true};
const PeriodPartnerPermissions periodPhaseMood{.shareCyclePhase = true, .shareMood = true};
// Filled by position, so this value turns on all six flags; the two above name theirs and leave
// the rest at their defaults.
const PeriodPartnerPermissions periodAll{true, true, true, true, true, true};

// While one request is under way, later changes only replace the value waiting to go next. Of
// phase, phase with mood, and all, the first is sent at once, the second is overwritten by the
// third, and the server sees two requests.
TEST_F(PeriodPartnerCubitTest, ABurstOfSwitchesSendsTwoRequests_TheLatestWins_OneNotice)
{
    server.connections = {periodConnection(u"o1"_s, PeriodPartnerRole::owner)};
    wait(cubit->load());
    const PeriodPartnerConnection owner = cubit->state().connections.first();

    // The gate has to exist before the first change, because the coroutine starts running when it
    // is called and reaches the repository before it returns.
    SharedFuture<void> first = server.hold(u"permissions o1"_s);
    QCoro::Task<void> running = cubit->updatePermissions(owner, periodPhase);
    QCoro::Task<void> second = cubit->updatePermissions(owner, periodPhaseMood);
    EXPECT_EQ(shown(u"o1"_s).permissions, periodPhaseMood) << "every change shows at once";
    QCoro::Task<void> third = cubit->updatePermissions(owner, periodAll);
    EXPECT_EQ(shown(u"o1"_s).permissions, periodAll);
    // Progress is tracked per connection, while the general status stays ready, so a switch in
    // flight does not block the rest of the page.
    EXPECT_TRUE(cubit->state().isUpdatingPermissions(u"o1"_s));
    EXPECT_EQ(cubit->state().status, PeriodPartnerStatus::ready);

    // Only the first request is held. Its gate was used up on entry, so the follow-up request sent
    // after this passes without waiting.
    first.complete();
    // All three tasks are awaited because the checks below need the whole queue drained, whichever
    // of them does the sending.
    wait(running);
    wait(second);
    wait(third);
    EXPECT_EQ(server.sentPermissions, (QList<PeriodPartnerPermissions>{periodPhase, periodAll}));
    EXPECT_EQ(shown(u"o1"_s).permissions, periodAll);
    EXPECT_FALSE(cubit->state().hasPermissionUpdates());
    EXPECT_EQ(cubit->state().noticeMessage, u"دسترسی‌های همراه به‌روزرسانی شد."_s);
}

TEST_F(PeriodPartnerCubitTest, AFailedFirstRequestRollsBack_AndDropsTheQueuedValue)
{
    // Starts with everything shared, so the value to roll back to differs from both values
    // requested below.
    PeriodPartnerConnection before = periodConnection(u"o1"_s, PeriodPartnerRole::owner);
    before.permissions = periodAll;
    server.connections = {before};
    wait(cubit->load());

    SharedFuture<void> first = server.hold(u"permissions o1"_s);
    // The failure stays unused while the first request is held and is thrown once the gate opens,
    // by which time the second change is already queued.
    server.failures.insert(u"permissions o1"_s, std::make_exception_ptr(NetworkException(u"slow"_s, u"timeout"_s,
                                                                                         NetworkFailureKind::timeout)));
    QCoro::Task<void> running = cubit->updatePermissions(before, periodPhase);
    QCoro::Task<void> queued = cubit->updatePermissions(before, periodPhaseMood);
    first.complete();
    wait(running);
    wait(queued);
    // The scripted failure works once, so a second request would have succeeded and been recorded.
    // A single entry therefore proves that the queued value was dropped, not that it failed too.
    EXPECT_EQ(server.sentPermissions, (QList<PeriodPartnerPermissions>{periodPhase}));
    // Back to the value from before the burst, not to the first or second requested one.
    EXPECT_EQ(shown(u"o1"_s).permissions, periodAll);
    EXPECT_FALSE(cubit->state().hasPermissionUpdates());
    EXPECT_EQ(cubit->state().errorMessage, u"پاسخ سرور طول کشید. دوباره تلاش کنید."_s);
    // A failed update must not leave the success notice behind.
    EXPECT_EQ(cubit->state().noticeMessage, std::nullopt);
}

TEST_F(PeriodPartnerCubitTest, ALateDrainAnswerAfterCloseChangesNothing)
{
    server.connections = {periodConnection(u"o1"_s, PeriodPartnerRole::owner)};
    wait(cubit->load());
    SharedFuture<void> first = server.hold(u"permissions o1"_s);
    QCoro::Task<void> running = cubit->updatePermissions(server.connections.first(), periodPhase);
    // Already holds periodPhase, because the first request is recorded before it waits at its
    // gate.
    const QList<PeriodPartnerPermissions> sentBefore = server.sentPermissions;
    // Queued behind the held request and not awaited: its visible effect, the new value on the
    // connection, is there as soon as the call returns.
    cubit->updatePermissions(server.connections.first(), periodAll);
    cubit->close();
    // The answer arrives only now, after close, and the coroutine still has to run to its end
    // without sending the queued value.
    first.complete();
    wait(running);
    EXPECT_EQ(server.sentPermissions, sentBefore) << "nothing more is sent after close";
    // The state stays as it was at close: the last chosen value is still shown and the connection
    // still counts as updating, because a closed cubit neither confirms nor rolls back.
    EXPECT_EQ(shown(u"o1"_s).permissions, periodAll);
    EXPECT_TRUE(cubit->state().isUpdatingPermissions(u"o1"_s));
}

// Three changes that must not reach the server: a viewer connection passed off as an owner one, an
// id the cubit does not know, and a plain viewer connection.
TEST_F(PeriodPartnerCubitTest, RefusedPermissionChanges)
{
    server.connections = {periodConnection(u"v1"_s, PeriodPartnerRole::viewer),
                          periodConnection(u"o1"_s, PeriodPartnerRole::owner)};
    wait(cubit->load());
    PeriodPartnerConnection posing = server.connections.first();
    // Only the argument is altered; the cubit's own entry for v1 is still a viewer. The role must
    // be taken from the state, or this copy would get through.
    posing.role = PeriodPartnerRole::owner;
    wait(cubit->updatePermissions(posing, periodAll));
    wait(cubit->updatePermissions(periodConnection(u"gone"_s, PeriodPartnerRole::owner), periodAll));
    wait(cubit->updatePermissions(server.connections.first(), periodAll));
    EXPECT_TRUE(server.sentPermissions.isEmpty());
}

TEST_F(PeriodPartnerCubitTest, PausedSpaceSnapshotFailsWithoutRequest)
{
    server.connections = {periodConnection(u"v1"_s, PeriodPartnerRole::viewer, PeriodPartnerSpaceStatus::paused)};
    wait(cubit->load());
    // Loading selects the first viewer connection and fetches its snapshot by itself, so without
    // the check for a paused space the call would be recorded here.
    EXPECT_FALSE(server.calls.contains(u"snapshot v1"_s));
    EXPECT_EQ(cubit->state().snapshotStatus, PeriodPartnerSnapshotStatus::failure);
    EXPECT_TRUE(cubit->state().snapshotErrorMessage->startsWith(u"همراهی فعلاً متوقف شده است."_s));
    // Snapshot trouble has its own status and message; the general error stays empty because the
    // list itself loaded.
    EXPECT_EQ(cubit->state().errorMessage, std::nullopt);
}

// A refresh that fails keeps the snapshot shown, unless the server says the share is gone.
TEST_F(PeriodPartnerCubitTest, ARefreshOfAnEndedShareClearsTheSnapshot_AnyOtherFailureKeepsIt)
{
    server.connections = {periodConnection(u"v1"_s, PeriodPartnerRole::viewer)};
    wait(cubit->load());
    // The load has already fetched a snapshot. Without one the checks below would say nothing
    // about keeping or clearing it.
    ASSERT_TRUE(cubit->state().snapshot);

    // Scripted after the load, which fetches the same snapshot and would otherwise use the failure
    // up.
    server.failures.insert(u"snapshot v1"_s, std::make_exception_ptr(NetworkException(u"slow"_s, u"timeout"_s,
                                                                                      NetworkFailureKind::timeout)));
    wait(cubit->refreshSnapshot());
    EXPECT_TRUE(cubit->state().snapshot);
    EXPECT_EQ(cubit->state().snapshotStatus, PeriodPartnerSnapshotStatus::failure);

    // The earlier failure was used up by the last refresh, so this one takes its place. Not found
    // means the share has ended, and data that is no longer shared must leave the screen.
    server.failures.insert(u"snapshot v1"_s, std::make_exception_ptr(NetworkException(
                                                 u"gone"_s, u"not_found"_s, NetworkFailureKind::notFound, 404)));
    wait(cubit->refreshSnapshot());
    EXPECT_FALSE(cubit->state().snapshot);
    EXPECT_EQ(cubit->state().snapshotStatus, PeriodPartnerSnapshotStatus::failure);
    EXPECT_EQ(cubit->state().snapshotErrorMessage, u"اشتراک موردنظر پیدا نشد یا دیگر فعال نیست."_s);
    // Even an ended share is a snapshot failure only: the page goes back to ready and can be used.
    EXPECT_EQ(cubit->state().status, PeriodPartnerStatus::ready);
    EXPECT_EQ(cubit->state().errorMessage, std::nullopt);
}

// Covers two kinds of fetch. The one made by load runs quietly and allows a switch, so its late
// answer has to be recognised as old; a refresh asked for by the user makes the cubit busy, and a
// switch is refused.
TEST_F(PeriodPartnerCubitTest, SwitchingDuringAQuietFetchDropsTheOldAnswer)
{
    server.connections = {periodConnection(u"a"_s, PeriodPartnerRole::viewer),
                          periodConnection(u"b"_s, PeriodPartnerRole::viewer)};
    // Load selects "a", the first viewer, so this gate stops the load at its snapshot step, after
    // the connections are in the state.
    SharedFuture<void> quietA = server.hold(u"snapshot a"_s);
    QCoro::Task<void> loading = cubit->load();
    EXPECT_EQ(cubit->state().status, PeriodPartnerStatus::ready) << "a quiet fetch is not busy";
    wait(cubit->selectViewerConnection(u"b"_s));
    EXPECT_EQ(cubit->state().snapshot->connectionId, u"b"_s);
    // The answer for "a" comes after "b" is on screen. Waiting for the load to finish makes sure
    // that answer has been handled before the state is checked again.
    quietA.complete();
    wait(loading);
    EXPECT_EQ(cubit->state().snapshot->connectionId, u"b"_s);
    EXPECT_EQ(cubit->state().selectedViewerConnectionId, u"b"_s);

    SharedFuture<void> loud = server.hold(u"snapshot b"_s);
    QCoro::Task<void> refreshing = cubit->refreshSnapshot();
    EXPECT_EQ(cubit->state().status, PeriodPartnerStatus::working);
    wait(cubit->selectViewerConnection(u"a"_s));
    // The snapshot of "a" is not held, so an accepted switch would have finished within the wait
    // above and would show here.
    EXPECT_EQ(cubit->state().selectedViewerConnectionId, u"b"_s) << "busy refuses a switch";
    loud.complete();
    wait(refreshing);
    EXPECT_EQ(cubit->state().snapshotStatus, PeriodPartnerSnapshotStatus::ready);
}

// The rows are measured against the fixed 06:30 UTC: one invite ran out a minute ago, one has a
// day left and is kept, and the same live one is dropped once an owner connection exists.
TEST_F(PeriodPartnerCubitTest, LoadClearsAnExpiredInvite_AndALiveOneOnceSharing)
{
    const struct {
        DateTime expiresAt;
        bool owns;
        bool kept;
    } rows[] = {
        {DateTime::utc(2025, 6, 15, 6, 29), false, false},
        {DateTime::utc(2025, 6, 16, 6, 30), false, true},
        {DateTime::utc(2025, 6, 16, 6, 30), true, false},
    };
    for (const auto &row : rows) {
        server.storedInvite = PeriodPartnerInvite{u"i1"_s, u"CODE"_s, row.expiresAt};
        // Cubit and server are shared by all rows, so the connections of the row before must go
        // first.
        server.connections.clear();
        if (row.owns)
            server.connections << periodConnection(u"o1"_s, PeriodPartnerRole::owner);
        wait(cubit->load());
        EXPECT_EQ(cubit->state().activeInvite.has_value(), row.kept);
        // The store has to agree with the state, otherwise a dropped invite would come back with
        // the next load.
        EXPECT_EQ(server.storedInvite.has_value(), row.kept);
    }
}

TEST_F(PeriodPartnerCubitTest, RevokingTheSelectedViewerSelectsTheNext_InviteGoneIsANotice)
{
    server.connections = {periodConnection(u"a"_s, PeriodPartnerRole::viewer),
                          periodConnection(u"b"_s, PeriodPartnerRole::viewer)};
    // Still valid at the fixed time, and viewer connections do not use an invite up, so it
    // survives the load and both revocations below.
    server.storedInvite = PeriodPartnerInvite{u"i1"_s, u"CODE"_s, DateTime::utc(2025, 6, 16, 0, 0)};
    wait(cubit->load());
    wait(cubit->revokeConnection(u"a"_s));
    EXPECT_EQ(cubit->state().selectedViewerConnectionId, u"b"_s);
    // Selecting the next viewer also fetches its snapshot; the one for "a" must not stay under the
    // selection of "b".
    EXPECT_EQ(cubit->state().snapshot->connectionId, u"b"_s);
    wait(cubit->revokeConnection(u"b"_s));
    // With no viewer left there is nothing to fetch, which is idle and not a failure.
    EXPECT_EQ(cubit->state().snapshotStatus, PeriodPartnerSnapshotStatus::idle);
    EXPECT_EQ(cubit->state().noticeMessage, u"اشتراک پریود قطع شد."_s);

    // The server no longer knows the invite, which is what revoking wanted. The cubit therefore
    // clears it in the state and in the store and gives a notice, not an error.
    server.failures.insert(u"revokeInvite i1"_s, std::make_exception_ptr(NetworkException(
                                                     u"gone"_s, u"not_found"_s, NetworkFailureKind::notFound)));
    ASSERT_TRUE(cubit->state().activeInvite);
    wait(cubit->revokeInvite());
    EXPECT_EQ(cubit->state().activeInvite, std::nullopt);
    EXPECT_EQ(cubit->state().noticeMessage, u"این کد دیگر فعال نیست."_s);
    EXPECT_EQ(cubit->state().errorMessage, std::nullopt);
    EXPECT_FALSE(server.storedInvite);
}

TEST_F(PeriodPartnerCubitTest, EnablingNeedsAnActiveSpace)
{
    server.space = PartnerSpace{.id = u"s1"_s, .status = PartnerSpaceStatus::paused};
    wait(cubit->load());
    // The space is linked but paused, so the cubit must refuse before it calls the repository.
    wait(cubit->enableSharingWithCurrentPartner(periodPhase));
    EXPECT_FALSE(server.calls.contains(u"enable"_s));
    server.space->status = PartnerSpaceStatus::active;
    // Loads again so that the cubit can read the changed space before the second attempt.
    wait(cubit->load());
    wait(cubit->enableSharingWithCurrentPartner(periodPhase));
    EXPECT_EQ(cubit->state().noticeMessage, u"اشتراک پریود با همراه فعال شد."_s);
}

} // namespace
} // namespace vevuvi
