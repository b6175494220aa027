/*
 * Runs a ConnectivitySyncFeedback view against a fake network and a fake sync source, and checks
 * the messages that reach the feedback controller as well as its persistent status text. A test
 * fills in the first network reading before start(), then pushes link and sync events through
 * change() and report(). Both helpers also run the Qt event loop, and advance() moves fake time,
 * so the time limits are checked without real waiting.
 */
#include "core/connectivity/network_info.h"
#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/feedback/connectivity_sync_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/shared/enum_names.h"
#include "feedback_fixture.h"
#include "support/persian_text.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using Tone = AppDynamicIslandTone;
using Type = NetworkConnectionType;

class FakeNetwork final : public NetworkInfo {
public:
    std::optional<ConnectivitySnapshot> initial;
    Broadcast<ConnectivitySnapshot> stream{BroadcastDelivery::sync};

    QCoro::Task<ConnectivitySnapshot> current() override
    {
        // This is a coroutine, so the exception is kept in the task and rethrown where the task is
        // awaited, not at the call itself. A test that leaves initial empty uses this to play a
        // failed query.
        if (!initial)
            throw std::runtime_error("no reading");
        co_return *initial;
    }
    // An empty reading gives false here, whereas current() fails on it.
    QCoro::Task<bool> hasNetworkInterface() override { co_return initial && initial->hasNetworkInterface(); }
    Broadcast<ConnectivitySnapshot> &changes() override { return stream; }
};

class FakeSync final : public SyncProgressSource {
public:
    SyncProgress current;
    bool paused = false;
    Broadcast<SyncProgress> stream{BroadcastDelivery::sync};

    SyncProgress currentProgress() const override { return current; }
    bool isPaused() const override { return paused; }
    Broadcast<SyncProgress> &changes() override { return stream; }

    // Stores the progress before sending it, so a listener that asks currentProgress() during the
    // event gets the same value it was handed.
    void report(SyncStatus status, std::optional<QString> message = std::nullopt)
    {
        current = SyncProgress{.status = status, .message = std::move(message)};
        stream.add(current);
    }
};

// A message as the pill got it.
struct Shown {
    QString message;
    Tone tone;
};

class ConnectivityFeedbackTest : public testing::FeedbackTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it creates the controller connected to below and the
        // timers that start() hands to the view.
        FeedbackTest::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        // Adds an entry per changed signal that finds a current item, so a second signal for the
        // same item would show up as a duplicate. A change that leaves no current item adds
        // nothing.
        QObject::connect(controller.get(), &AppFeedbackController::changed, [this] {
            if (const auto &item = controller->currentItem())
                messages.push_back({item->message, item->tone});
        });
    }

    void TearDown() override
    {
        // The view goes first, while the facade still has its controller and the timers are still
        // there.
        view.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
        FeedbackTest::TearDown();
    }

    // Builds the view on the fakes and runs the event loop once, so the tests look at its state
    // after the first reading has been handled. Whatever the view must find at start has to be set
    // before this call.
    void start()
    {
        view = std::make_unique<ConnectivitySyncFeedback>(network, sync, new QWidget, timers);
        QApplication::processEvents();
    }

    void change(ConnectivitySnapshot snapshot)
    {
        network->stream.add(snapshot);
        QApplication::processEvents();
    }

    void report(SyncStatus status, std::optional<QString> message = std::nullopt)
    {
        sync->report(status, std::move(message));
        QApplication::processEvents();
    }

    QString status() const { return controller->persistentItem().message; }

    // Non-joiners are taken out of the recorded texts, so the expected strings must go through
    // bare() to compare equal.
    QStringList texts() const
    {
        QStringList out;
        for (const Shown &shown : messages)
            out << withoutNonJoiners(shown.message);
        return out;
    }

    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::shared_ptr<FakeSync> sync = std::make_shared<FakeSync>();
    std::unique_ptr<ConnectivitySyncFeedback> view;
    std::vector<Shown> messages;
    const ConnectivitySnapshot offline{};
    const ConnectivitySnapshot wifi{Type::wifi};
    const ConnectivitySnapshot ethernet{Type::ethernet};
};

QString bare(const QString &text)
{
    return withoutNonJoiners(text);
}

// The link is reported offline twice, by the first reading and by a change event, yet only one
// message may come out.
TEST_F(ConnectivityFeedbackTest, StartingOfflineAnnouncesOnceAndShowsOffline)
{
    network->initial = offline;
    start();
    change(offline);
    EXPECT_EQ(texts(), QStringList{bare(u"اینترنت در دسترس نیست."_s)});
    EXPECT_EQ(messages.at(0).tone, Tone::offline);
    EXPECT_PERSIAN_EQ(status(), u"آفلاین"_s);
    EXPECT_TRUE(view->isOfflineAnnounced());
}

TEST_F(ConnectivityFeedbackTest, ReconnectWhileSyncRunsShowsSyncingThenSynced)
{
    network->initial = wifi;
    start();
    EXPECT_TRUE(messages.empty());
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
    change(offline);
    advance(3000);
    // The return of the link alone must switch the status to syncing: no sync report has been sent
    // at this point.
    change(wifi);
    EXPECT_PERSIAN_EQ(status(), u"در حال همگامسازی"_s);
    EXPECT_TRUE(controller->persistentItem().busy);
    report(SyncStatus::syncing);
    report(SyncStatus::succeeded);
    // Three entries for four events: the plain syncing report adds none, because the reconnect
    // message already said so.
    EXPECT_EQ(texts(), (QStringList{bare(u"اینترنت در دسترس نیست."_s), bare(u"اتصال برگشت؛ در حال همگامسازی"_s),
                                    bare(u"همگامسازی شد."_s)}));
    EXPECT_EQ(messages.at(1).tone, Tone::loading);
    EXPECT_EQ(messages.at(2).tone, Tone::success);
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
}

TEST_F(ConnectivityFeedbackTest, ReconnectWhilePausedOnlySaysTheLinkIsBack)
{
    network->initial = offline;
    start();
    // Set after start(), so the view has to look at the pause when the link returns and not only
    // when it is built.
    sync->paused = true;
    change(wifi);
    // A sync that succeeds after a paused reconnect adds no third message, as no reconnect sync
    // was being followed.
    report(SyncStatus::succeeded);
    EXPECT_EQ(texts(), (QStringList{bare(u"اینترنت در دسترس نیست."_s), bare(u"اتصال اینترنت برقرار شد."_s)}));
    EXPECT_EQ(messages.at(1).tone, Tone::online);
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
}

// One way a sync can end after a reconnect: message is the text the source reports, shown the text
// the user must get.
struct FailureCase {
    SyncStatus status;
    std::optional<QString> message;
    QString shown;
    Tone tone;
};

class ConnectivityFinishes : public ConnectivityFeedbackTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConnectivityFinishes, AfterAReconnectTheResultIsShown)
{
    network->initial = offline;
    start();
    change(wifi);
    // Drops the offline and reconnect messages, so the size check below counts the result alone.
    messages.clear();
    report(GetParam().status, GetParam().message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_PERSIAN_EQ(messages.at(0).message, GetParam().shown);
    EXPECT_EQ(messages.at(0).tone, GetParam().tone);
    EXPECT_FALSE(view->isReconnectSyncing());
}

// The first row brings its own text, which is shown as it is; the rows with nullopt expect a
// built-in text for their status. Waiting also counts as an end, so it too must switch reconnect
// syncing off.
INSTANTIATE_TEST_SUITE_P(
    Results, ConnectivityFinishes,
    ::testing::Values(
        FailureCase{SyncStatus::failed, u"سرور پاسخ نداد"_s, u"سرور پاسخ نداد"_s, Tone::error},
        FailureCase{SyncStatus::failed, std::nullopt, u"همگامسازی کامل نشد؛ تغییرات محلی محفوظاند."_s, Tone::error},
        FailureCase{SyncStatus::partiallySucceeded, std::nullopt, u"بخشی از تغییرات همگام شد."_s, Tone::warning},
        FailureCase{
            SyncStatus::waiting, std::nullopt,
            u"تغییرات باقی‌مانده کمی بعد دوباره فرستاده می‌شوند."_s,
            Tone::info}));

TEST_F(ConnectivityFeedbackTest, SyncFinishingWithoutAReconnectOrALinkChangeShowsNothing)
{
    network->initial = wifi;
    start();
    report(SyncStatus::syncing);
    report(SyncStatus::failed, u"خطا"_s);
    // Moving from wifi to ethernet, then to both together, never leaves the device without a link,
    // so nothing is announced.
    change(ethernet);
    change(ConnectivitySnapshot{Type::wifi, Type::ethernet});
    EXPECT_TRUE(messages.empty());
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
}

TEST_F(ConnectivityFeedbackTest, AFirstSyncInsideTheStartupWindowShowsSyncingUntil7Seconds)
{
    // Progress must be in place before start(): no report is sent, so the view can learn of the
    // scheduled sync only by asking for it.
    sync->current = SyncProgress{.status = SyncStatus::scheduled};
    network->initial = wifi;
    start();
    EXPECT_TRUE(view->isStartupSyncing());
    EXPECT_PERSIAN_EQ(status(), u"در حال همگامسازی"_s);
    // 6999 ms is still inside the window; the 1 ms below makes it 7000 and closes it.
    advance(6999);
    EXPECT_PERSIAN_EQ(status(), u"در حال همگامسازی"_s);
    advance(1);
    EXPECT_FALSE(view->isStartupWindowOpen());
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
    // After the window a running sync no longer counts.
    report(SyncStatus::syncing);
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConnectivityFeedbackTest, AFirstSyncThatFinishesClosesTheStartupWindow)
{
    network->initial = wifi;
    start();
    report(SyncStatus::syncing);
    EXPECT_PERSIAN_EQ(status(), u"در حال همگامسازی"_s);
    // No time is advanced in this test, so the window closes because of the result and not because
    // of its timer.
    report(SyncStatus::succeeded);
    EXPECT_FALSE(view->isStartupWindowOpen());
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConnectivityFeedbackTest, APauseAfterAReconnectStopsTheSyncingStatusSilently)
{
    network->initial = offline;
    start();
    change(wifi);
    messages.clear();
    // The pause carries a text, but it must end the syncing status without showing that text.
    report(SyncStatus::paused, u"نشست منقضی شد"_s);
    EXPECT_FALSE(view->isReconnectSyncing());
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
    EXPECT_TRUE(messages.empty());
}

// The two losses lie 2000 + 2000 = 4000 ms apart, inside the 8 seconds, so the second one stays
// quiet.
TEST_F(ConnectivityFeedbackTest, LosingTheLinkTwiceWithin8SecondsAnnouncesOnceAndAFailedQueryIsIgnored)
{
    start(); // no initial reading
    EXPECT_FALSE(view->lastSnapshot());
    EXPECT_PERSIAN_EQ(status(), u"آنلاین"_s);
    change(wifi);
    change(offline);
    advance(2000);
    change(wifi);
    advance(2000);
    change(offline);
    // The reconnects leave messages of their own in the list, so only the offline text is counted.
    QStringList offlineShown = texts().filter(bare(u"اینترنت در دسترس نیست."_s));
    EXPECT_EQ(offlineShown.size(), 1);
}

} // namespace
} // namespace vevuvi
