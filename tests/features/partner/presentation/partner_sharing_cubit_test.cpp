// The selective sharing machine over a scripted sharing repository.
#include "features/partner/presentation/partner_sharing_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/shared/broadcast.h"
#include "core/shared/shared_future.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QMap>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// The id doubles as the label and the mode defaults to off, so a test that needs another mode must
// pass it.
PartnerSharePolicy sharingPolicy(const QString &featureId, PartnerShareMode mode = PartnerShareMode::off)
{
    return PartnerSharePolicy{.feature = PartnerShareFeature{.id = featureId, .label = featureId}, .mode = mode};
}

// Just the two ids are set; every other field keeps its default, which is enough because the tests
// compare record ids and list sizes.
PartnerShareItem sharingItem(const QString &featureId, const QString &recordId)
{
    return PartnerShareItem{.featureId = featureId, .recordId = recordId};
}

// The sharing server as the machine sees it: each call logged, a failure used once, a gate held.
struct SharingServerScript {
    // Filled before a call waits or fails, so a held or failing call shows up here too. The
    // entries double as the keys of failures and gates, which must match them to the letter.
    QStringList calls;
    PartnerSharingOverview overview{.sharingPaused = false,
                                    .policies = {sharingPolicy(u"tasks"_s), sharingPolicy(u"notes"_s)}};
    QList<PartnerShareItem> feed;
    QList<PartnerShareItem> items;
    QMap<QString, std::exception_ptr> failures;
    QMap<QString, SharedFuture<void>> gates;

    // The one path through which every repository method goes: log, wait at the gate if there is
    // one, then throw if a failure is scripted. The name is taken by value because the coroutine
    // may stay suspended long after the caller's temporary string is gone.
    QCoro::Task<void> enter(QString name)
    {
        calls << name;
        // Taken out of the map before the wait, so a gate holds one call. A second call of the
        // same name passes straight through while the first still hangs.
        const std::optional<SharedFuture<void>> gate =
            gates.contains(name) ? std::optional(gates.take(name)) : std::nullopt;
        if (gate)
            co_await *gate;
        // Looked up after the gate, so a failure added while the call is held still strikes it.
        // Taking it out lets the next call of that name succeed.
        if (failures.contains(name))
            std::rethrow_exception(failures.take(name));
    }
};

class ScriptedSharingRepository final : public PartnerSharingRepository {
public:
    // Keeps a bare pointer, so the script must outlive the repository and any task still suspended
    // in it.
    explicit ScriptedSharingRepository(SharingServerScript *server) : _s(server) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override
    {
        co_await _s->enter(u"overview"_s);
        // Read after enter returns: a held call answers with what the script holds at its release,
        // not at its start.
        PartnerSharingOverview copy = _s->overview;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll) override
    {
        // The flag prints as 1 or 0, so a full fetch for tasks is logged as "items tasks 1".
        co_await _s->enter(u"items %1 %2"_s.arg(featureId).arg(fetchAll));
        QList<PartnerShareItem> copy = _s->items;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll) override
    {
        // Same shape as the items key. With no feature id nothing stands between the two spaces,
        // which is why the tests spell the whole feed as "feed  1" with a double space.
        co_await _s->enter(u"feed %1 %2"_s.arg(featureId).arg(fetchAll));
        QList<PartnerShareItem> copy = _s->feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem item, PartnerShareDecision decision) override
    {
        co_await _s->enter(u"decision %1 %2"_s.arg(item.recordId, enumName(decision)));
    }
    QCoro::Task<PartnerSharingOverview> setPaused(bool paused) override
    {
        // Runs before the overview is touched, so a scripted failure leaves the pause flag as it
        // was and a held pause has not taken effect yet.
        co_await _s->enter(u"pause %1"_s.arg(paused));
        _s->overview.sharingPaused = paused;
        PartnerSharingOverview copy = _s->overview;
        co_return copy;
    }
    QCoro::Task<PartnerSharePolicy> setPolicy(PartnerSharePolicy policy, PartnerShareMode mode, bool includeFuture,
                                              PartnerShareDetailLevel detailLevel) override
    {
        // The first arg fills %1 and %2 together, and each later one takes the lowest placeholder
        // left: tasks, selected, false and standard give "policy tasks selected 0 standard".
        co_await _s->enter(u"policy %1 %2 %3 %4"_s.arg(policy.feature.id, enumName(mode))
                               .arg(includeFuture)
                               .arg(enumName(detailLevel)));
        // Changes the returned copy alone. The scripted overview keeps its old mode, so a reload
        // after this write does not show the new one.
        policy.mode = mode;
        co_return policy;
    }
    QCoro::Task<void> setItemsBulk(QString featureId,
                                   QList<std::pair<QString, PartnerShareDecision>> decisions) override
    {
        // Logs how many decisions came, not which: one pair for tasks reads "bulk tasks 1".
        co_await _s->enter(u"bulk %1 %2"_s.arg(featureId).arg(decisions.size()));
    }

private:
    SharingServerScript *_s;
};

// Lets a test push invalidations by hand through the public stream. Delivery is synchronous, so
// the listener has run by the time add returns and the fake timers can be advanced at once. The
// error callback is ignored, so this source never reports one.
class SharingInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

// Kind, code and status stay the same for both values of retryable, so a difference in the shown
// text comes from that flag and the message.
std::exception_ptr sharingFailure(bool retryable, const QString &message = u"دسترسی ممکن نیست."_s)
{
    return std::make_exception_ptr(
        NetworkException(message, u"forbidden"_s, NetworkFailureKind::forbidden, 403, retryable));
}

class PartnerSharingCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cubit = std::make_shared<PartnerSharingCubit>(std::make_shared<ScriptedSharingRepository>(&server),
                                                      invalidations, timers);
        // Records the status at each change signal, which lets a test check the steps in between
        // and not just the end state. The cubit is also the context object, so the connection ends
        // with it.
        QObject::connect(cubit.get(), &StateMachineBase::changed, cubit.get(),
                         [this] { seen.append(cubit->state().status); });
    }
    void TearDown() override { cubit->close(); }

    // Declared before the cubit and therefore destroyed after it, which keeps the repository's
    // pointer to the script valid for the cubit's whole life.
    SharingServerScript server;
    std::shared_ptr<SharingInvalidations> invalidations = std::make_shared<SharingInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<PartnerSharingCubit> cubit;
    QList<PartnerSharingStatus> seen;
};

// Pins the order of choice in messageFor: a retryable network failure gets the fixed unsteady text
// whatever its own message says, a final one shows its message, another app exception shows its
// message too, and a format error falls back to a general text.
TEST(PartnerSharingMessageTest, EachFailureHasItsText)
{
    const QString unsteady = u"اتصال پایدار نبود. تنظیمات اشتراک تغییر نکرد؛ دوباره تلاش کن."_s;
    const QList<std::pair<std::exception_ptr, QString>> cases{
        {sharingFailure(true), unsteady},
        {sharingFailure(false, u"این کار مجاز نیست."_s), u"این کار مجاز نیست."_s},
        {std::make_exception_ptr(AppException(u"خطای برنامه"_s, u"app"_s)), u"خطای برنامه"_s},
        {std::make_exception_ptr(FormatError(u"Invalid companion sharing pagination."_s)),
         u"نمایش به همراه تازه نشد. دوباره تلاش کن."_s},
    };
    for (const auto &[error, expected] : cases)
        EXPECT_EQ(PartnerSharingCubit::messageFor(error), expected);
}

TEST_F(PartnerSharingCubitTest, ALoadReadsTheOverviewAndTheWholeFeed_ASilentFailureOverReadyChangesNothing)
{
    server.feed = {sharingItem(u"tasks"_s, u"r1"_s)};
    wait(cubit->load());
    // Exactly two changes: the overview and the feed arrive together in the ready state, with no
    // half-loaded state between them.
    EXPECT_EQ(seen, (QList{PartnerSharingStatus::loading, PartnerSharingStatus::ready}));
    EXPECT_EQ(server.calls, (QStringList{u"overview"_s, u"feed  1"_s}));
    ASSERT_TRUE(cubit->state().policyFor(u"notes"_s));
    EXPECT_FALSE(cubit->state().policyFor(u"goals"_s));
    EXPECT_EQ(cubit->state().feed.size(), 1);

    seen.clear();
    // The overview call still succeeds here and the feed call fails, so the unchanged state also
    // shows that a silent load does not publish the first half of its result.
    server.failures.insert(u"feed  1"_s, sharingFailure(true));
    wait(cubit->load(true));
    EXPECT_TRUE(seen.isEmpty());

    // Not silent, it fails through loading; a silent one over a failure fails again.
    server.failures.insert(u"overview"_s, sharingFailure(false, u"یک"_s));
    // The feed from the first load survives the failure, so its one item can still be shown beside
    // the error.
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, PartnerSharingStatus::failure);
    EXPECT_EQ(cubit->state().errorMessage, u"یک"_s);
    EXPECT_EQ(cubit->state().feed.size(), 1);
    server.failures.insert(u"overview"_s, sharingFailure(false, u"دو"_s));
    wait(cubit->load(true));
    EXPECT_EQ(cubit->state().errorMessage, u"دو"_s);

    // A load while another runs sends nothing.
    SharedFuture<void> gate;
    // The gate must be in place before load is called. The task starts running at once and has
    // logged its overview call when load returns, so the count taken next already includes it.
    server.gates.insert(u"overview"_s, gate);
    QCoro::Task<void> running = cubit->load();
    const qsizetype calls = server.calls.size();
    wait(cubit->load());
    EXPECT_EQ(server.calls.size(), calls);
    // Released before the first task is waited for; the other way round the wait could never end.
    gate.complete();
    wait(std::move(running));
    EXPECT_EQ(cubit->state().status, PartnerSharingStatus::ready);
}

// Runs every write through one table. Policy, decision and bulk writes are followed by the
// overview, the feed and the items of their feature. Pause and resume get the new overview as
// their answer, so they fetch the feed alone.
TEST_F(PartnerSharingCubitTest, EachWriteSavesThenReloads_WithItsNotice)
{
    server.items = {sharingItem(u"tasks"_s, u"r1"_s)};
    wait(cubit->load());
    struct Case {
        const char *name;
        std::function<QCoro::Task<void>()> write;
        QStringList calls;
        QString notice;
    };
    const QList<Case> cases{
        {"selected policy",
         [&] {
             return cubit->updatePolicy(sharingPolicy(u"tasks"_s), PartnerShareMode::selected, false,
                                        PartnerShareDetailLevel::standard);
         },
         {u"policy tasks selected 0 standard"_s, u"overview"_s, u"feed  1"_s, u"items tasks 1"_s},
         u"اشتراک انتخابی این بخش فعال شد."_s},
        {"whole feature",
         [&] {
             return cubit->updatePolicy(sharingPolicy(u"tasks"_s), PartnerShareMode::all, true,
                                        PartnerShareDetailLevel::details);
         },
         {u"policy tasks all 1 details"_s, u"overview"_s, u"feed  1"_s, u"items tasks 1"_s},
         u"کل بخش برای همراه قابل مشاهده شد."_s},
        {"off",
         [&] {
             return cubit->updatePolicy(sharingPolicy(u"tasks"_s), PartnerShareMode::off, false,
                                        PartnerShareDetailLevel::summary);
         },
         {u"policy tasks off 0 summary"_s, u"overview"_s, u"feed  1"_s, u"items tasks 1"_s},
         u"اشتراک این بخش خاموش شد."_s},
        {"private item",
         [&] { return cubit->setItemDecision(sharingItem(u"tasks"_s, u"r1"_s), PartnerShareDecision::private_); },
         {u"decision r1 private"_s, u"overview"_s, u"feed  1"_s, u"items tasks 1"_s},
         u"این مورد خصوصی ماند."_s},
        {"inherit item",
         [&] { return cubit->setItemDecision(sharingItem(u"tasks"_s, u"r1"_s), PartnerShareDecision::inherit); },
         {u"decision r1 inherit"_s, u"overview"_s, u"feed  1"_s, u"items tasks 1"_s},
         u"این مورد دوباره از تنظیم کلی پیروی می‌کند."_s},
        {"bulk",
         [&] {
             return cubit->setItemsBulk(u"tasks"_s, {{u"r1"_s, PartnerShareDecision::shared}});
         },
         {u"bulk tasks 1"_s, u"overview"_s, u"feed  1"_s, u"items tasks 1"_s},
         u"انتخاب‌ها یکجا برای همراه ذخیره شد."_s},
        {"pause",
         [&] { return cubit->setPaused(true); },
         {u"pause 1"_s, u"feed  1"_s},
         u"نمایش‌های شخصی موقتاً متوقف شد."_s},
        {"resume",
         [&] { return cubit->setPaused(false); },
         {u"pause 0"_s, u"feed  1"_s},
         u"نمایش‌های شخصی دوباره فعال شد."_s},
    };
    for (const Case &c : cases) {
        // Names the failing row in the output, since all rows share the same expectations below.
        SCOPED_TRACE(c.name);
        // Cleared at the start of a round, so neither the initial load nor the clearMessages of
        // the round before counts towards this one.
        server.calls.clear();
        seen.clear();
        wait(c.write());
        EXPECT_EQ(server.calls, c.calls);
        // The first change must be saving, then the run has to end in ready. The steps between are
        // left open.
        EXPECT_EQ(seen.first(), PartnerSharingStatus::saving);
        EXPECT_EQ(cubit->state().status, PartnerSharingStatus::ready);
        EXPECT_EQ(cubit->state().noticeMessage, c.notice);
        EXPECT_FALSE(cubit->state().errorMessage);
        // Without this a notice left from one row could still stand in the next and hide a write
        // that sets none.
        cubit->clearMessages();
    }
    // No test step opened tasks: the writes selected it themselves, and the two pause rows at the
    // end left the selection and its item alone.
    EXPECT_EQ(cubit->state().selectedFeatureId, u"tasks"_s);
    EXPECT_EQ(cubit->state().selectedItems.size(), 1);

    // An empty bulk does nothing at all.
    server.calls.clear();
    seen.clear();
    wait(cubit->setItemsBulk(u"tasks"_s, {}));
    EXPECT_TRUE(server.calls.isEmpty());
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(PartnerSharingCubitTest, APauseWhoseFeedFailsKeepsTheNewOverview_AndAWriteDuringASaveSendsNothing)
{
    wait(cubit->load());
    // Aimed at the feed, so the pause itself goes through and just the fetch after it fails. The
    // machine must then take over the paused overview, stay ready and show the error in place of a
    // notice.
    server.failures.insert(u"feed  1"_s, sharingFailure(true));
    wait(cubit->setPaused(true));
    EXPECT_EQ(cubit->state().status, PartnerSharingStatus::ready);
    ASSERT_TRUE(cubit->state().overview);
    EXPECT_TRUE(cubit->state().overview->sharingPaused);
    EXPECT_EQ(cubit->state().errorMessage, u"اتصال پایدار نبود. تنظیمات اشتراک تغییر نکرد؛ دوباره تلاش کن."_s);
    EXPECT_FALSE(cubit->state().noticeMessage);

    SharedFuture<void> gate;
    // Holds the resume in the saving state, giving the two calls below a save to run into.
    server.gates.insert(u"pause 0"_s, gate);
    QCoro::Task<void> saving = cubit->setPaused(false);
    // A precondition of what follows: if the save were not running, the calls below would be
    // ordinary ones and prove nothing.
    ASSERT_EQ(cubit->state().status, PartnerSharingStatus::saving);
    server.calls.clear();
    seen.clear();
    wait(cubit->setItemDecision(sharingItem(u"tasks"_s, u"r1"_s), PartnerShareDecision::shared));
    wait(cubit->openFeature(u"notes"_s));
    EXPECT_TRUE(server.calls.isEmpty());
    EXPECT_TRUE(seen.isEmpty());
    gate.complete();
    wait(std::move(saving));
    // The script flips the flag after the gate, so false here means the held resume ran to its end
    // and its answer was adopted, in spite of the two ignored calls.
    EXPECT_FALSE(cubit->state().overview->sharingPaused);
}

TEST_F(PartnerSharingCubitTest, AFeatureThatFailsToOpenKeepsItsIdWithNoItems)
{
    server.items = {sharingItem(u"notes"_s, u"n1"_s)};
    wait(cubit->openFeature(u"notes"_s));
    EXPECT_EQ(cubit->state().selectedItems.size(), 1);
    // The key carries the feature id, so opening tasks fails whatever happened to notes before.
    server.failures.insert(u"items tasks 1"_s, sharingFailure(false, u"پیدا نشد"_s));
    seen.clear();
    wait(cubit->openFeature(u"tasks"_s));
    // Ends in ready, not in failure: a feature that cannot be opened does not take the rest of the
    // page down.
    EXPECT_EQ(seen, (QList{PartnerSharingStatus::loading, PartnerSharingStatus::ready}));
    EXPECT_EQ(cubit->state().selectedFeatureId, u"tasks"_s);
    // The item of notes must be gone, or it would be shown under tasks.
    EXPECT_TRUE(cubit->state().selectedItems.isEmpty());
    EXPECT_EQ(cubit->state().errorMessage, u"پیدا نشد"_s);
}

TEST_F(PartnerSharingCubitTest, ASilentLoadEndingDuringASaveIsDropped_TheSaveReloadsItself)
{
    wait(cubit->load());
    // Set before the silent feed is released, so the silent load really does come back with "old"
    // and the empty feed below shows that it was thrown away.
    server.feed = {sharingItem(u"tasks"_s, u"old"_s)};
    SharedFuture<void> silentFeed;
    // Used up by the silent load. The save's own feed call later has the same name but finds no
    // gate and runs freely.
    server.gates.insert(u"feed  1"_s, silentFeed);
    // Being silent, it leaves the status at ready, so the save below is allowed to start while
    // this load still hangs.
    QCoro::Task<void> silent = cubit->load(true);
    SharedFuture<void> decision;
    server.gates.insert(u"decision r1 shared"_s, decision);
    QCoro::Task<void> saving = cubit->setItemDecision(sharingItem(u"tasks"_s, u"r1"_s), PartnerShareDecision::shared);
    ASSERT_EQ(cubit->state().status, PartnerSharingStatus::saving);
    silentFeed.complete();
    wait(std::move(silent));
    EXPECT_EQ(cubit->state().status, PartnerSharingStatus::saving);
    EXPECT_TRUE(cubit->state().feed.isEmpty());
    // Changed before the decision is released, so the reload inside the save reads "new". Had the
    // silent answer been kept instead, the last check would find "old".
    server.feed = {sharingItem(u"tasks"_s, u"new"_s)};
    decision.complete();
    wait(std::move(saving));
    EXPECT_EQ(cubit->state().status, PartnerSharingStatus::ready);
    ASSERT_EQ(cubit->state().feed.size(), 1);
    EXPECT_EQ(cubit->state().feed.first().recordId, u"new"_s);
}

// An invalidation does not reload at once but through a timer, so the test moves the fake time
// after each one.
TEST_F(PartnerSharingCubitTest, TheLiveRefreshReloadsOnSharingTopicsOnly)
{
    wait(cubit->load());
    cubit->startAutoRefresh();
    server.calls.clear();
    invalidations->stream.add(PartnerInvalidation{.topics = {u"shared_tasks"_s}});
    // Longer than the 350 ms that are enough for the matching topic below, so the silence comes
    // from the topic and not from a timer that was not due yet.
    timers->advance(400ms);
    testing::pumpTurns();
    EXPECT_TRUE(server.calls.isEmpty());
    invalidations->stream.add(PartnerInvalidation{.topics = {u"sharing_tasks"_s}});
    timers->advance(350ms);
    // Two calls, the overview and the feed. No feature was opened, so there are no items to fetch
    // again.
    ASSERT_TRUE(testing::pumpUntil([&] { return server.calls.size() == 2; }));
}

} // namespace
} // namespace vevuvi
