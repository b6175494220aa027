// The ongoing focus notification through the local notification service and a fake platform.
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"

#include "core/notifications/dbus_notification_display.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"

#include "support/event_pump.h"
#include "support/fake_notification_server.h"
#include "support/fake_timer_source.h"

#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

const DateTime kStart = DateTime::utc(2024, 3, 20, 8, 0);

class FocusNotificationCoordinatorTest : public ::testing::Test {
protected:
    // The service has to be initialised before the first sync; without that the coordinator shows
    // nothing, as the last test in this file checks.
    void SetUp() override { vevuvi::testing::waitFor(service->initialize()); }

    // Waits for the coroutine to finish, so a test can read what the facility recorded straight
    // afterwards.
    void sync(std::optional<FocusSession> session) { vevuvi::testing::waitFor(coordinator.sync(std::move(session))); }

    // Round 2 of 4 is what the expected bodies spell out. The status and phase defaults make it a
    // running focus phase.
    static FocusSession session(Duration planned = 25min)
    {
        FocusSession s;
        s.id = u"s1"_s;
        s.startedAt = kStart;
        s.phaseStartedAt = kStart;
        s.plannedDuration = planned;
        s.shortBreakDuration = 5min;
        s.longBreakDuration = 15min;
        s.totalRounds = 4;
        s.currentRound = 2;
        return s;
    }

    // Members are initialised in this order: the service takes the facility and clock, and the
    // coordinator takes the service and the same clock. Reordering them would hand over empty
    // pointers.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(kStart);
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    FocusNotificationCoordinator coordinator{service, clock};
};

TEST_F(FocusNotificationCoordinatorTest, ShowsTheRunningPhaseWithMinutesRoundedUp)
{
    // 25:00 less 59 seconds leaves 24:01. The body rounds that up to 25 minutes, while the payload
    // keeps the exact 1441 seconds.
    clock->setNow(kStart + 59s);
    sync(session());
    ASSERT_EQ(facility->shown.size(), 1);
    const PlatformNotification &shown = facility->shown.last();
    EXPECT_EQ(shown.id, 41001);
    EXPECT_THAT(shown.title, PersianTextEq(u"تمرکز در حال اجرا"_s));
    EXPECT_THAT(shown.body, PersianTextEq(u"۲۵ دقیقه باقی‌مانده · راند ۲ از ۴"_s));
    EXPECT_EQ(shown.details.priority, AppNotificationPriority::low);
    EXPECT_TRUE(shown.details.silent);
    // Decoding can yield nothing, so the result is asserted before it is dereferenced.
    const std::optional<NotificationPayload> payload = NotificationPayload::tryDecode(shown.payload);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->route(), u"/focus/timer"_s);
    EXPECT_EQ(payload->entityId(), u"s1"_s);
    EXPECT_EQ(payload->data().value(u"remainingSeconds"_s), Value(1441));
    EXPECT_EQ(payload->data().value(u"paused"_s), Value(false));
}

TEST_F(FocusNotificationCoordinatorTest, MinutesLeftStayWithinZeroAndNineHundredSixty)
{
    // 16 h 30 min is 990 minutes, which the text caps at 960.
    sync(session(16h + 30min));
    EXPECT_THAT(facility->shown.last().body,
                PersianTextEq(u"۹۶۰ دقیقه باقی‌مانده · راند ۲ از ۴"_s));
    // Half an hour past the planned end, the minutes stop at zero instead of going negative.
    clock->setNow(kStart + 17h);
    sync(session(16h + 30min));
    EXPECT_THAT(facility->shown.last().body,
                PersianTextEq(u"۰ دقیقه باقی‌مانده · راند ۲ از ۴"_s));
}

TEST_F(FocusNotificationCoordinatorTest, ShowsAgainOnlyWhenTheMinuteStatusOrPhaseChanges)
{
    FocusSession s = session();
    // At 10 and 40 seconds, 24:50 and 24:20 are left. Both round up to 25 minutes, so the second
    // sync shows nothing new.
    clock->setNow(kStart + 10s);
    sync(s);
    clock->setNow(kStart + 40s);
    sync(s);
    EXPECT_EQ(facility->shown.size(), 1);

    // The minutes left are still 25 here, so the change of status alone causes the second
    // notification.
    s.status = FocusSessionStatus::paused;
    s.pausedAt = kStart + 40s;
    s.pauseIntervals = {{kStart + 40s, std::nullopt, FocusPauseReason::manual}};
    sync(s);
    ASSERT_EQ(facility->shown.size(), 2);
    EXPECT_THAT(facility->shown.last().title, PersianTextEq(u"تمرکز در حالت مکث"_s));

    // Paused, the minutes left stand still, so the pause time is not refreshed.
    clock->advance(30min);
    sync(s);
    EXPECT_EQ(facility->shown.size(), 2);

    // The minutes change along with the phase: the 40 seconds run before the pause leave 4:20 of
    // the 5-minute break, shown as 5 instead of 25.
    s.currentPhase = FocusTimerPhase::shortBreak;
    sync(s);
    EXPECT_EQ(facility->shown.size(), 3);
}

TEST_F(FocusNotificationCoordinatorTest, APausedBodyEndsWithThePauseTime)
{
    FocusSession s = session();
    s.status = FocusSessionStatus::paused;
    // At minute 80 the closed pause gives 15 minutes and the open one 80 - 20 = 60. Together that
    // is 75 minutes, written as 1 hour and 15 minutes.
    s.pauseIntervals = {{kStart, kStart + 15min, FocusPauseReason::manual},
                        {kStart + 20min, std::nullopt, FocusPauseReason::manual}};
    clock->setNow(kStart + 80min);
    sync(s);
    EXPECT_THAT(facility->shown.last().body,
                PersianTextEq(u"جلسه ذخیره شده و آماده ادامه است · مکث ۱ ساعت و ۱۵ دقیقه"_s));
    // A whole number of hours drops the minutes part.
    EXPECT_EQ(FocusNotificationCoordinator::pauseText(120min), u"۲ ساعت"_s);
    // Pause time is cut down to full minutes, unlike the minutes left, which round up.
    EXPECT_EQ(FocusNotificationCoordinator::pauseText(59min + 59s), u"۵۹ دقیقه"_s);
}

TEST_F(FocusNotificationCoordinatorTest, AFinishedOrMissingSessionRemovesTheNotificationAndForgetsIt)
{
    FocusSession s = session();
    sync(s);
    FocusSession done = s;
    done.status = FocusSessionStatus::completed;
    // A finished session is treated like a missing one: it cancels the notification by the id it
    // was shown under.
    sync(done);
    EXPECT_EQ(facility->cancelled, QList<int>{41001});
    // The cancel is sent again although the notification is already gone, so clearing twice is
    // allowed.
    sync(std::nullopt);
    EXPECT_EQ(facility->cancelled.size(), 2);
    // Forgotten: the same values are shown again.
    sync(s);
    EXPECT_EQ(facility->shown.size(), 2);
}

// The notice on a desktop notification service of its own private bus.
TEST(FocusNoticeOnTheDesktopTest, ResidentNeverExpiringReplacedInPlaceWithoutSound_ATapOpensTheTimer)
{
    testing::FakeNotificationServer server;
    // The private bus needs a dbus-daemon on the machine; without one the test is skipped, not
    // failed.
    if (!server.isRunning())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    // Declared before the display, facility and service, so the directory outlives the objects
    // that work with its path.
    QTemporaryDir folder;
    auto clock = std::make_shared<testing::FakeClockService>(kStart);
    auto display = std::make_shared<DbusNotificationDisplay>(u"Vevuvi"_s, server.clientConnection());
    auto facility = std::make_shared<DesktopNotificationFacility>(
        display, clock, std::make_shared<testing::FakeTimerSource>(), folder.path());
    auto service = std::make_shared<LocalNotificationService>(facility, clock);
    vevuvi::testing::waitFor(service->initialize());
    FocusNotificationCoordinator coordinator{service, clock};
    QList<NotificationPayload> taps;
    // The callback writes to taps by reference, so taps is declared first and outlives the
    // subscription.
    const Subscription subscription = service->notificationTaps([&](const NotificationPayload &p) { taps << p; });

    FocusSession s;
    s.id = u"s1"_s;
    s.startedAt = kStart;
    s.phaseStartedAt = kStart;
    s.plannedDuration = 25min;
    s.totalRounds = 4;
    s.currentRound = 2;
    clock->setNow(kStart + 10s);
    vevuvi::testing::waitFor(coordinator.sync(s));
    clock->setNow(kStart + 59s); // 24:01 left, still 25 minutes
    vevuvi::testing::waitFor(coordinator.sync(s));
    // The call reaches the server over the bus, so a finished sync does not mean it has arrived;
    // the event loop has to run until it does.
    ASSERT_TRUE(testing::pumpUntil([&] { return server.calls().size() == 1; }));
    // Gives a second call time to arrive. Without these extra turns the count of one below could
    // pass merely because it was read too early.
    testing::pumpTurns(30, 10);
    ASSERT_EQ(server.calls().size(), 1); // two ticks in the same minute
    // Kept as a copy, because its id is compared after the second call has been recorded.
    const testing::FakeNotificationServer::Call first = server.calls()[0];
    EXPECT_THAT(first.summary, PersianTextEq(u"تمرکز در حال اجرا"_s));
    EXPECT_THAT(first.body, PersianTextEq(u"۲۵ دقیقه باقی‌مانده · راند ۲ از ۴"_s));
    // In the desktop notification protocol a replaces id of 0 asks for a new notification, a
    // timeout of 0 means it does not expire, and urgency 0 is low. The resident hint keeps it in
    // place after an action is invoked.
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.expireTimeout, 0);
    EXPECT_TRUE(first.hints.value(u"resident"_s).toBool());
    EXPECT_EQ(first.hints.value(u"urgency"_s).toInt(), 0);
    EXPECT_TRUE(first.hints.value(u"suppress-sound"_s).toBool());

    s.status = FocusSessionStatus::paused;
    s.pausedAt = kStart + 59s;
    s.pauseIntervals = {{kStart + 59s, std::nullopt, FocusPauseReason::manual}};
    vevuvi::testing::waitFor(coordinator.sync(s));
    // The server's list is cumulative, so the notice for the pause is its second entry.
    ASSERT_TRUE(testing::pumpUntil([&] { return server.calls().size() == 2; }));
    const testing::FakeNotificationServer::Call second = server.calls()[1];
    // The update names the id the server gave the first notice, so it takes that notice's place
    // instead of stacking a second one.
    EXPECT_EQ(second.replacesId, first.id);
    EXPECT_EQ(second.expireTimeout, 0);
    EXPECT_TRUE(second.hints.value(u"resident"_s).toBool());
    EXPECT_EQ(second.hints.value(u"urgency"_s).toInt(), 0);
    EXPECT_TRUE(second.hints.value(u"suppress-sound"_s).toBool());

    // The action goes back over the bus under the server's id and comes out of the service as a
    // decoded payload. That takes event loop turns too, hence the wait.
    ASSERT_TRUE(server.invokeAction(second.id));
    ASSERT_TRUE(testing::pumpUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps.first().route(), u"/focus/timer"_s);
}

TEST(FocusNotificationCoordinatorUninitialisedTest, DoesNothingBeforeTheServiceIsReady)
{
    auto clock = std::make_shared<testing::FakeClockService>(kStart);
    auto facility = std::make_shared<testing::FakeNotificationFacility>();
    // The service is built but not initialised. Both sync and clear must then return without a
    // single call to the facility.
    FocusNotificationCoordinator coordinator(std::make_shared<LocalNotificationService>(facility, clock), clock);
    FocusSession s;
    s.id = u"s1"_s;
    s.plannedDuration = 25min;
    vevuvi::testing::waitFor(coordinator.sync(s));
    vevuvi::testing::waitFor(coordinator.clear());
    EXPECT_TRUE(facility->calls.isEmpty());
}

} // namespace
} // namespace vevuvi
