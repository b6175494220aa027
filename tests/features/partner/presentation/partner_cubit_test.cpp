// The partner space machine over scripted partner services.
#include "features/partner/presentation/partner_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/shared/shared_future.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/domain/partner_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QMap>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// The server as the machine sees it: each call logged, a failure used once, a gate held.
struct ScriptedPartnerServer {
    QStringList calls;
    std::optional<PartnerSpace> space;
    QList<PartnerBlock> blocks;
    QMap<QString, std::exception_ptr> failures;
    QMap<QString, SharedFuture<void>> gates;

    // Each repository method goes through here first. The call is logged before any waiting, so a
    // held call already shows in `calls`, and the failure is looked up after the gate, so one
    // inserted during the wait still applies. Names carry the argument, as in "pause s1", and a
    // gate or failure must be keyed by exactly that text.
    QCoro::Task<void> enter(QString name)
    {
        calls << name;
        // `take` removes the gate from the map, so it holds one call and later calls of the same
        // name pass freely. The local copy keeps the future alive during the wait.
        const std::optional<SharedFuture<void>> gate =
            gates.contains(name) ? std::optional(gates.take(name)) : std::nullopt;
        if (gate)
            co_await *gate;
        if (failures.contains(name))
            std::rethrow_exception(failures.take(name));
    }
};

// Answers the cubit from the shared script. Only `acceptInvite` writes back to the script's space;
// pausing, resuming, disconnecting, blocking and unblocking leave `space` and `blocks` as they
// were, so a later load brings the script's values back.
class ScriptedPartnerRepository final : public PartnerRepository {
public:
    explicit ScriptedPartnerRepository(ScriptedPartnerServer *server) : _s(server) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        co_await _s->enter(u"space"_s);
        // Read after `enter` has returned, so a gated call answers with the space as it stands
        // when the gate opens, not as it stood when the call was made.
        std::optional<PartnerSpace> copy = _s->space;
        co_return copy;
    }
    QCoro::Task<QList<PartnerBlock>> listBlocks() override
    {
        co_await _s->enter(u"blocks"_s);
        QList<PartnerBlock> copy = _s->blocks;
        co_return copy;
    }
    QCoro::Task<PartnerInvite> createInvite() override
    {
        co_await _s->enter(u"create"_s);
        co_return PartnerInvite{u"i1"_s, u"ABCD-EFGH-JKLM-NPQR"_s, DateTime::utc(2024, 3, 22, 8, 30)};
    }
    QCoro::Task<PartnerInvitePreview> previewInvite(QString code) override
    {
        co_await _s->enter(u"preview "_s + code);
        co_return PartnerInvitePreview{u"Sara"_s};
    }
    QCoro::Task<PartnerSpace> acceptInvite(QString code) override
    {
        co_await _s->enter(u"accept "_s + code);
        _s->space = PartnerSpace{.id = u"s1"_s, .partnerDisplayName = u"Sara"_s};
        PartnerSpace copy = *_s->space;
        co_return copy;
    }
    QCoro::Task<void> revokeInvite(QString id) override { co_await _s->enter(u"revoke "_s + id); }
    QCoro::Task<PartnerSpace> pauseSpace(QString id) override
    {
        co_await _s->enter(u"pause "_s + id);
        // The new status exists just in this answer. A test that wants to see it must check the
        // cubit before the next load.
        co_return PartnerSpace{.id = id, .status = PartnerSpaceStatus::paused, .pausedByMe = true};
    }
    QCoro::Task<PartnerSpace> resumeSpace(QString id) override
    {
        co_await _s->enter(u"resume "_s + id);
        co_return PartnerSpace{.id = id};
    }
    QCoro::Task<void> disconnectSpace(QString id) override { co_await _s->enter(u"disconnect "_s + id); }
    QCoro::Task<PartnerBlock> blockPartner(QString id) override
    {
        co_await _s->enter(u"block "_s + id);
        // Not added to the script's `blocks`, so the cubit has to put the new block into its own
        // list.
        co_return PartnerBlock{u"b-new"_s, u"Sara"_s};
    }
    QCoro::Task<void> unblock(QString id) override { co_await _s->enter(u"unblock "_s + id); }

private:
    // Not owned. The script must outlive the repository and any call still waiting in it.
    ScriptedPartnerServer *_s;
};

class MemoryPartnerInviteStore final : public PartnerInviteStore {
public:
    // Keyed by user id. Tests write here directly to stage an invite saved earlier, and read it to
    // see whether the cubit cleaned up.
    QMap<QString, PartnerInvite> invites;
    QCoro::Task<std::optional<PartnerInvite>> read(QString userId) override
    {
        co_return invites.contains(userId) ? std::optional(invites.value(userId)) : std::nullopt;
    }
    QCoro::Task<void> write(QString userId, PartnerInvite invite) override
    {
        invites.insert(userId, invite);
        co_return;
    }
    QCoro::Task<void> clear(QString userId) override
    {
        invites.remove(userId);
        co_return;
    }
};

class CubitInvalidations final : public PartnerInvalidationSource {
public:
    Broadcast<PartnerInvalidation> changes{BroadcastDelivery::sync};
    Subscription listen(OnChange onChange, OnError) override { return changes.listen(std::move(onChange)); }
};

// Both texts are "x", so a readable sentence in the state can come only from the cubit's own
// mapping of the failure.
std::exception_ptr partnerHttpFailure(NetworkFailureKind kind, int status)
{
    return std::make_exception_ptr(NetworkException(u"x"_s, u"x"_s, kind, status));
}

class PartnerCubitTest : public ::testing::Test {
protected:
    // Declared before `cubit`, whose repository points at it, so it is destroyed after the cubit
    // is released.
    ScriptedPartnerServer server;
    std::shared_ptr<CubitInvalidations> invalidations = std::make_shared<CubitInvalidations>();
    std::shared_ptr<MemoryPartnerInviteStore> invites = std::make_shared<MemoryPartnerInviteStore>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    // The spaces around the user id are deliberate input: the store is read and written under the
    // trimmed "u1" in the tests below.
    std::shared_ptr<PartnerCubit> cubit = std::make_shared<PartnerCubit>(
        invalidations, invites, std::make_shared<ScriptedPartnerRepository>(&server), u" u1 "_s, timers, clock);

    // Closes the cubit while the script and the fakes still exist.
    // AutoRefreshOnConnectionChanges_AndNothingAfterClose has closed it by then, so `close` must
    // accept a second call.
    void TearDown() override { cubit->close(); }

    // Still valid by the fixture's clock, unlike the invite expiring on 20 March 2024 at 08:30 UTC
    // that the first test stages.
    const PartnerInvite stored{u"i0"_s, u"CODE"_s, DateTime::utc(2024, 3, 21)};
};

TEST_F(PartnerCubitTest, LoadDropsAnExpiredInvite_AndAnInviteOnceASpaceExists)
{
    // An id of spaces is empty once trimmed, and the constructor refuses it.
    EXPECT_THROW(PartnerCubit(invalidations, invites, nullptr, u"  "_s, timers, clock), ArgumentError);

    // Expired, so the load must both leave it out of the state and delete it from the store;
    // otherwise it would come back to be checked at each load.
    invites->invites.insert(u"u1"_s, PartnerInvite{u"old"_s, u"C"_s, DateTime::utc(2024, 3, 20, 8, 30)});
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, PartnerStatus::ready);
    EXPECT_FALSE(cubit->state().activeInvite);
    EXPECT_TRUE(invites->invites.isEmpty());

    invites->invites.insert(u"u1"_s, stored);
    wait(cubit->load());
    ASSERT_TRUE(cubit->state().activeInvite);
    EXPECT_EQ(cubit->state().activeInvite->id, u"i0"_s);

    // The invite is still valid here, but an existing space outranks it: it leaves the state and
    // the store alike.
    server.space = PartnerSpace{.id = u"s1"_s};
    server.blocks = {{u"b1"_s, std::nullopt}};
    wait(cubit->load());
    EXPECT_TRUE(cubit->state().space);
    EXPECT_FALSE(cubit->state().activeInvite);
    EXPECT_TRUE(invites->invites.isEmpty());
    EXPECT_EQ(cubit->state().blocks.size(), 1);
}

TEST_F(PartnerCubitTest, FailedLoads_VisibleShowsFailure_SilentOverReadyKeepsAll_SecondLoadRefused)
{
    server.failures.insert(u"space"_s, partnerHttpFailure(NetworkFailureKind::server, 503));
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, PartnerStatus::failure);
    EXPECT_EQ(cubit->state().errorMessage, u"خطایی در سرور رخ داد؛ کمی بعد دوباره تلاش کنید."_s);

    // The scripted failure was used up by the load before, so this one succeeds and gives the
    // ready state that the silent load needs.
    server.space = PartnerSpace{.id = u"s1"_s};
    wait(cubit->load());
    ASSERT_EQ(cubit->state().status, PartnerStatus::ready);
    server.failures.insert(u"blocks"_s, partnerHttpFailure(NetworkFailureKind::server, 500));
    int changes = 0;
    QObject::connect(cubit.get(), &PartnerCubit::changed, [&] { ++changes; });
    wait(cubit->load(true));
    // Not one change is signalled: a silent load that fails over ready content shows neither a
    // loading state nor an error.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(cubit->state().space);

    SharedFuture<void> gate;
    server.gates.insert(u"space"_s, gate);
    // A QCoro task starts running at once, so this load is already held at the gate, with its call
    // logged, when the snapshot below is taken.
    QCoro::Task<void> first = cubit->load();
    const QStringList before = server.calls;
    wait(cubit->load());
    EXPECT_EQ(server.calls, before);
    gate.complete();
    // The held load is finished before the test returns, so no coroutine is left over the fixture.
    wait(std::move(first));
}

TEST_F(PartnerCubitTest, EachActionItsNotice)
{
    wait(cubit->load());
    wait(cubit->createInvite());
    EXPECT_EQ(cubit->state().noticeMessage, u"کد دعوت آماده شد."_s);
    // The new invite is saved as well as shown, so that a later load can find it again.
    EXPECT_EQ(invites->invites.value(u"u1"_s).id, u"i1"_s);

    wait(cubit->revokeInvite());
    EXPECT_EQ(cubit->state().noticeMessage, u"کد دعوت لغو شد."_s);
    EXPECT_FALSE(cubit->state().activeInvite);
    EXPECT_TRUE(invites->invites.isEmpty());

    wait(cubit->previewInvite(u"abcd"_s));
    EXPECT_EQ(cubit->state().invitePreview, PartnerInvitePreview{u"Sara"_s});
    // The preview also clears the notice left by the revoke before it.
    EXPECT_FALSE(cubit->state().noticeMessage);
    cubit->clearInvitePreview();
    EXPECT_FALSE(cubit->state().invitePreview);

    // Put straight into the store, past the cubit's state. Accepting must clear the stored invite
    // even though the cubit shows none.
    invites->invites.insert(u"u1"_s, stored);
    wait(cubit->acceptInvite(u"abcd"_s));
    EXPECT_EQ(cubit->state().noticeMessage, u"همراهی با موفقیت فعال شد."_s);
    EXPECT_TRUE(invites->invites.isEmpty());
    ASSERT_TRUE(cubit->state().space);

    // With a space, no invite is made.
    const QStringList before = server.calls;
    // Refused before the server is reached: the log of calls does not grow.
    wait(cubit->createInvite());
    EXPECT_EQ(server.calls, before);

    wait(cubit->pause());
    EXPECT_EQ(cubit->state().noticeMessage, u"همراهی موقتاً متوقف شد."_s);
    EXPECT_EQ(cubit->state().space->status, PartnerSpaceStatus::paused);
    wait(cubit->resume());
    EXPECT_EQ(cubit->state().noticeMessage, u"همراهی دوباره فعال شد."_s);
    cubit->clearMessages();
    EXPECT_FALSE(cubit->state().noticeMessage);

    server.blocks = {{u"b1"_s, std::nullopt}, {u"b2"_s, std::nullopt}};
    // The script still holds the space from `acceptInvite`, so the cubit has a space to block
    // after this load, along with b1 and b2.
    wait(cubit->load());
    wait(cubit->block());
    EXPECT_EQ(cubit->state().noticeMessage, u"این شخص مسدود شد."_s);
    EXPECT_FALSE(cubit->state().space);
    // The new block goes to the front: b-new, b1, b2.
    ASSERT_EQ(cubit->state().blocks.size(), 3);
    EXPECT_EQ(cubit->state().blocks.first().id, u"b-new"_s);

    // The script accepts an unknown id, so the notice appears as usual while the list, having
    // nothing to remove, stays at 3.
    wait(cubit->unblock(u"unknown"_s));
    EXPECT_EQ(cubit->state().noticeMessage, u"مسدودسازی برداشته شد."_s);
    EXPECT_EQ(cubit->state().blocks.size(), 3);
    wait(cubit->unblock(u"b1"_s));
    EXPECT_EQ(cubit->state().blocks.size(), 2);
    EXPECT_TRUE(server.calls.contains(u"unblock unknown"_s));

    server.space = PartnerSpace{.id = u"s2"_s};
    wait(cubit->load());
    wait(cubit->disconnect());
    EXPECT_EQ(cubit->state().noticeMessage, u"همراهی قطع شد."_s);
    EXPECT_FALSE(cubit->state().space);
    // These two are b1 and b2, read again from the script by the last load, not the b-new and b2
    // left by the unblocking. Disconnecting does not touch the list.
    EXPECT_EQ(cubit->state().blocks.size(), 2);
}

TEST_F(PartnerCubitTest, RevokingACodeTheServerNoLongerKnows_RemovesItLocally)
{
    wait(cubit->load());
    // Both answers mean that the code cannot be used any more, so the cubit treats the revoke as
    // done: a notice instead of an error, and the invite gone from state and store.
    for (const int status : {404, 422}) {
        wait(cubit->createInvite());
        server.failures.insert(
            u"revoke i1"_s,
            partnerHttpFailure(status == 404 ? NetworkFailureKind::notFound : NetworkFailureKind::validation, status));
        wait(cubit->revokeInvite());
        EXPECT_EQ(cubit->state().noticeMessage, u"این کد دیگر فعال نیست."_s) << status;
        EXPECT_FALSE(cubit->state().errorMessage);
        EXPECT_FALSE(cubit->state().activeInvite);
        EXPECT_TRUE(invites->invites.isEmpty());
    }
    wait(cubit->createInvite());
    // A 500 says nothing about the code itself. The invite stays in the state and the store so
    // that the user can try again.
    server.failures.insert(u"revoke i1"_s, partnerHttpFailure(NetworkFailureKind::server, 500));
    wait(cubit->revokeInvite());
    EXPECT_TRUE(cubit->state().errorMessage);
    EXPECT_TRUE(cubit->state().activeInvite);
    EXPECT_FALSE(invites->invites.isEmpty());
}

// One row of the failure table. The exception is held as a pointer, so a row can carry a network,
// timeout, validation or standard exception alike.
struct PartnerFailureCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    std::exception_ptr error;
    QString sentence;
};

class PartnerCubitFailures : public PartnerCubitTest, public ::testing::WithParamInterface<PartnerFailureCase> {};

// The load succeeds first, so there is content to lose. A failed action must return to `ready`,
// not `failure`, with the same space and blocks and just the sentence added.
TEST_P(PartnerCubitFailures, AFailedActionKeepsWhatWasShownWithItsSentence)
{
    server.space = PartnerSpace{.id = u"s1"_s};
    server.blocks = {{u"b1"_s, std::nullopt}};
    wait(cubit->load());
    server.failures.insert(u"pause s1"_s, GetParam().error);
    wait(cubit->pause());
    EXPECT_EQ(cubit->state().status, PartnerStatus::ready);
    EXPECT_EQ(cubit->state().errorMessage, GetParam().sentence);
    EXPECT_FALSE(cubit->state().noticeMessage);
    EXPECT_EQ(cubit->state().space, server.space);
    EXPECT_EQ(cubit->state().blocks.size(), 1);
}

// Network failures are told apart by kind. For a validation error the field's own text wins, as in
// "codeField"; without field errors, as in "blankId", the exception's message is passed over for a
// general sentence. "gone" shares that sentence through its validation kind, and an exception of
// no known type gets the last, most general one.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerCubitFailures,
    ::testing::Values(
        PartnerFailureCase{"timeout", std::make_exception_ptr(AppTimeoutException(u"t"_s)),
                           u"پاسخ سرور طول کشید. دوباره تلاش کنید."_s},
        PartnerFailureCase{
            "conflict", partnerHttpFailure(NetworkFailureKind::conflict, 409),
            u"وضعیت همراهی تغییر کرده یا یکی از حساب‌ها همراه فعال دیگری دارد."_s},
        PartnerFailureCase{"notFound", partnerHttpFailure(NetworkFailureKind::notFound, 404),
                           u"کد دعوت یا همراهی موردنظر پیدا نشد."_s},
        PartnerFailureCase{"forbidden", partnerHttpFailure(NetworkFailureKind::forbidden, 403),
                           u"اجازه انجام این کار برای این همراهی وجود ندارد."_s},
        PartnerFailureCase{"unauthorized", partnerHttpFailure(NetworkFailureKind::unauthorized, 401),
                           u"نشست شما به پایان رسیده است. دوباره وارد حساب شوید."_s},
        PartnerFailureCase{
            "rateLimited", partnerHttpFailure(NetworkFailureKind::rateLimited, 429),
            u"تعداد درخواست‌ها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s},
        PartnerFailureCase{"malformed", partnerHttpFailure(NetworkFailureKind::malformedResponse, 200),
                           u"پاسخ سرور قابل خواندن نبود. کمی بعد دوباره تلاش کنید."_s},
        PartnerFailureCase{"offline", partnerHttpFailure(NetworkFailureKind::noConnection, 0),
                           u"ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."_s},
        PartnerFailureCase{"codeField",
                           std::make_exception_ptr(ValidationException(
                               u"کد دعوت معتبر نیست."_s, u"partner_invite_invalid"_s,
                               FieldErrors{{u"inviteCode"_s, u"کد ۱۶ کاراکتری را کامل وارد کنید."_s}})),
                           u"کد ۱۶ کاراکتری را کامل وارد کنید."_s},
        PartnerFailureCase{
            "blankId",
            std::make_exception_ptr(ValidationException(u"شناسه همراه معتبر نیست."_s, u"partner_id_invalid"_s)),
            u"کد یا اطلاعات واردشده معتبر نیست."_s},
        PartnerFailureCase{"gone", partnerHttpFailure(NetworkFailureKind::validation, 410),
                           u"کد یا اطلاعات واردشده معتبر نیست."_s},
        PartnerFailureCase{"unexpected", std::make_exception_ptr(std::runtime_error("x")),
                           u"انجام این عملیات ممکن نشد. دوباره تلاش کنید."_s}),
    [](const ::testing::TestParamInfo<PartnerFailureCase> &info) { return std::string(info.param.name); });

TEST_F(PartnerCubitTest, ActionsRefusedWhileBusy)
{
    server.space = PartnerSpace{.id = u"s1"_s};
    wait(cubit->load());
    SharedFuture<void> gate;
    // Keyed with the space id, so it holds just the pause of s1.
    server.gates.insert(u"pause s1"_s, gate);
    QCoro::Task<void> pausing = cubit->pause();
    EXPECT_EQ(cubit->state().status, PartnerStatus::working);
    wait(cubit->resume());
    wait(cubit->disconnect());
    // Refused actions are dropped, not queued: neither reaches the server, then or after the pause
    // ends.
    EXPECT_EQ(server.calls.filter(u"resume"_s).size() + server.calls.filter(u"disconnect"_s).size(), 0);
    gate.complete();
    wait(std::move(pausing));
    EXPECT_EQ(cubit->state().status, PartnerStatus::ready);
}

// Guards against stale answers. A silent load does not block actions, so an accept can finish
// while the load is still waiting, and the older request must not overwrite the newer result.
TEST_F(PartnerCubitTest, ASilentLoadRunningAcrossAnAcceptDropsItsResult)
{
    wait(cubit->load());
    SharedFuture<void> gate;
    server.gates.insert(u"space"_s, gate);
    QCoro::Task<void> silent = cubit->load(true);
    wait(cubit->acceptInvite(u"ABCDEFGHJKMNPQRS"_s));
    ASSERT_TRUE(cubit->state().space);
    // The load read "no space" before the accept; its answer arrives after.
    server.space.reset();
    // The space has to be reset before this line, because the repository reads it when the gate
    // opens. The load then ends with "no space", which the cubit must throw away.
    gate.complete();
    wait(std::move(silent));
    EXPECT_TRUE(cubit->state().space);
    EXPECT_EQ(cubit->state().noticeMessage, u"همراهی با موفقیت فعال شد."_s);
}

TEST_F(PartnerCubitTest, AutoRefreshOnConnectionChanges_AndNothingAfterClose)
{
    wait(cubit->load());
    cubit->startAutoRefresh();
    const qsizetype loads = server.calls.count(u"space"_s);
    // Not a topic this cubit reloads on. The 400 ms exceed the 350 ms debounce, so a reload would
    // have been asked for by now.
    invalidations->changes.add(PartnerInvalidation{{u"shared_tasks"_s}});
    timers->advance(400ms);
    EXPECT_EQ(server.calls.count(u"space"_s), loads);
    // Each signal comes 100 ms after the last and restarts the debounce, so 500 ms pass without a
    // reload. At the end the last signal is 100 ms old, and 250 ms more complete the 350.
    for (int i = 0; i < 5; ++i) {
        invalidations->changes.add(PartnerInvalidation{{u"connection"_s}});
        timers->advance(100ms);
    }
    EXPECT_EQ(server.calls.count(u"space"_s), loads);
    timers->advance(250ms);
    EXPECT_TRUE(testing::pumpUntil([&] { return server.calls.count(u"space"_s) == loads + 1; }));
    // No signal now: this reload comes from the 300 s fallback period.
    timers->advance(300s);
    EXPECT_TRUE(testing::pumpUntil([&] { return server.calls.count(u"space"_s) == loads + 2; }));

    cubit->close();
    invalidations->changes.add(PartnerInvalidation{{u"connection"_s}});
    timers->advance(600s);
    // Gives any reload that was still started a chance to run, so that the unchanged count means
    // something.
    testing::pumpTurns();
    EXPECT_EQ(server.calls.count(u"space"_s), loads + 2);
    EXPECT_FALSE(invalidations->changes.hasListener());
}

} // namespace
} // namespace vevuvi
