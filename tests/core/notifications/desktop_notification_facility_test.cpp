/*
 * Runs DesktopNotificationFacility under LocalNotificationService and checks scheduling, showing,
 * cancelling and the table file that carries entries over a restart. A test schedules through the
 * service, moves the clock and timers, and reads the fake display. start() replaces service,
 * facility, display and timers but keeps the clock and by default the data folder, so it stands
 * for a restart; initialize() has to follow before the service is used.
 */
#include "core/notifications/desktop_notification_facility.h"

#include "core/errors/core_error.h"
#include "core/notifications/local_notification_service.h"
#include "core/shared/json.h"
#include "core/shared/value.h"

#include "support/fake_clock.h"
#include "support/fake_notification_display.h"
#include "support/fake_timer_source.h"
#include "support/file_modes.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeClockService;
using testing::FakeNotificationDisplay;
using testing::FakeTimerSource;

// The desktop facility under a service, on a fake desktop, fake timers and a wall clock
// that the test moves together with the timers (or alone, for a suspend).
class DesktopNotificationFacilityTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<FakeNotificationDisplay> display = std::make_shared<FakeNotificationDisplay>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::unique_ptr<LocalNotificationService> service;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        start();
    }

    // A fresh facility and service over the same data folder, as after a restart.
    void start(QString folder = {})
    {
        // The old pair is released before the new one is built, so two facilities never work on
        // the same table at once. The clock is not replaced, as time goes on over a restart.
        service.reset();
        facility.reset();
        display = std::make_shared<FakeNotificationDisplay>();
        timers = std::make_shared<FakeTimerSource>();
        // The last argument is the longest single timer step, one minute here. Longer waits are
        // made up of several steps.
        facility = std::make_shared<DesktopNotificationFacility>(display, clock, timers,
                                                                 folder.isEmpty() ? dir.path() : folder, 1min);
        service = std::make_unique<LocalNotificationService>(facility, clock);
    }

    void initialize() { testing::waitFor(service->initialize()); }

    // Moves the wall clock and the timers together, timer by timer.
    void advance(Duration duration)
    {
        while (duration > Duration::zero()) {
            // Goes no further than the next timer, so a callback finds the wall clock at the time
            // its timer was due. Moving 10 minutes with a one-minute step limit takes at least ten
            // rounds; with no timer armed the rest is done in one.
            const Duration step = std::min(duration, timers->nextDueIn().value_or(duration));
            clock->advance(step);
            timers->advance(step);
            duration -= step;
        }
    }

    // The entity id also goes into the route: "b" gives "/tasks/b", and without one the route is
    // "/tasks/x".
    static AppNotificationRequest request(int id, QString title, std::optional<QString> entityId = std::nullopt)
    {
        return AppNotificationRequest(id, std::move(title), u"body of "_s + QString::number(id),
                                      NotificationPayload(u"/tasks/"_s + entityId.value_or(u"x"_s),
                                                          {.entityType = u"task"_s, .entityId = entityId}),
                                      AppNotificationChannel::taskReminders, AppNotificationPriority::high);
    }

    QList<int> pendingIds()
    {
        QList<int> ids;
        for (const PendingAppNotification &p : testing::waitFor(service->pendingNotifications()))
            ids.append(p.id);
        return ids;
    }
};

TEST_F(DesktopNotificationFacilityTest, DueNotification_ShownAtItsTimeAndTapBringsPayloadBack)
{
    initialize();
    // The sound setting has to survive the wait: playSound = false must come out as the silent
    // flag of the shown notification.
    const AppNotificationRequest quiet(4, u"Quiet"_s, u"Shh"_s, NotificationPayload(u"/habits/h1"_s),
                                       AppNotificationChannel::habitReminders, AppNotificationPriority::high,
                                       {.playSound = false});
    testing::waitFor(service->schedule(quiet, clock->now().add(90min)));
    QList<NotificationPayload> taps;
    const Subscription subscription = service->notificationTaps([&](const NotificationPayload &p) { taps.append(p); });

    // One second before the due time nothing may be shown yet and the entry must still be pending.
    advance(90min - 1s);
    EXPECT_TRUE(display->shows.isEmpty());
    EXPECT_EQ(pendingIds(), QList<int>{4});

    advance(1s);
    ASSERT_EQ(display->shows.size(), 1);
    EXPECT_EQ(display->shows[0], (DisplayedNotification{4, u"Quiet"_s, u"Shh"_s, true}));
    // Firing takes the entry off the list, and with nothing left to wait for no timer stays armed.
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(timers->activeTimerCount(), 0);

    EXPECT_TRUE(display->activate(4));
    QCoreApplication::processEvents();
    EXPECT_EQ(taps, QList<NotificationPayload>{NotificationPayload(u"/habits/h1"_s)});
}

TEST_F(DesktopNotificationFacilityTest, LongWait_ArmedInStepsAndRecomputedFromWallClock)
{
    initialize();
    // Forty days are 3,456,000,000 ms, more than a signed 32-bit number of milliseconds can hold,
    // so a single timer could not be relied on for the whole wait.
    testing::waitFor(service->schedule(request(1, u"Far"_s), clock->now().add(std::chrono::hours(24 * 40))));
    ASSERT_TRUE(timers->nextDueIn());
    EXPECT_LE(*timers->nextDueIn(), Duration(1min));

    advance(10min);
    EXPECT_TRUE(display->shows.isEmpty());

    // The machine sleeps: the wall clock moves on, the timers do not.
    clock->advance(std::chrono::hours(24 * 40));
    // When the next short step ends, the remaining time is worked out again from the wall clock,
    // which is now past the due time. Counting timer steps alone would show the notification forty
    // days late.
    timers->advance(1min);
    ASSERT_EQ(display->shows.size(), 1);
    EXPECT_EQ(display->shows[0].title, u"Far"_s);
}

TEST_F(DesktopNotificationFacilityTest, EarlierSchedule_RearmsAndSameDueTimeKeepsOrder)
{
    initialize();
    const DateTime at = clock->now().add(30min);
    // The later entry is scheduled first, so the facility has to turn to the earlier one
    // afterwards. Entries 2 and 3 are due together and appear in the order they were scheduled.
    testing::waitFor(service->schedule(request(1, u"Late"_s), clock->now().add(3h)));
    testing::waitFor(service->schedule(request(2, u"First"_s), at));
    testing::waitFor(service->schedule(request(3, u"Second"_s), at));
    advance(30min);
    ASSERT_EQ(display->shows.size(), 2);
    EXPECT_EQ(display->shows[0].id, 2);
    EXPECT_EQ(display->shows[1].id, 3);
    EXPECT_EQ(pendingIds(), QList<int>{1});
}

// The table holds titles and bodies: with the usual umask 022 the file is still 0600 and every
// folder made for it 0700; a data folder left open earlier is closed again.
TEST_F(DesktopNotificationFacilityTest, Table_IsTheOwnersAlone_WhateverTheUmask)
{
    testing::UmaskScope umask(022);
    const QString open = dir.filePath(u"open"_s);
    ASSERT_TRUE(QDir().mkpath(open));
    // "new/data" needs two folders to be made, while "open" already exists with mode 0755, which
    // is 0777 less the umask 022.
    for (const QString &folder : {dir.filePath(u"new/data"_s), open}) {
        start(folder);
        initialize();
        testing::waitFor(service->schedule(request(1, u"Secret"_s), clock->now().add(1h)));
        const QString table = QDir(folder).filePath(DesktopNotificationFacility::tableFileName);
        EXPECT_EQ(testing::modeOf(table), 0600) << table.toStdString();
        EXPECT_EQ(testing::modeOf(folder), 0700) << folder.toStdString();
    }
    // The folder in between was made on the way and must be closed as well.
    EXPECT_EQ(testing::modeOf(dir.filePath(u"new"_s)), 0700);
}

TEST_F(DesktopNotificationFacilityTest, ScheduleSameId_ReplacesPendingEntry)
{
    initialize();
    testing::waitFor(service->schedule(request(1, u"Old"_s), clock->now().add(1h)));
    testing::waitFor(service->schedule(request(1, u"New"_s), clock->now().add(2h)));
    EXPECT_EQ(pendingIds(), QList<int>{1});
    // The old due time passes without a notification, which shows that the first entry was
    // replaced and not merely hidden from the list.
    advance(1h);
    EXPECT_TRUE(display->shows.isEmpty());
    advance(1h);
    ASSERT_EQ(display->shows.size(), 1);
    EXPECT_EQ(display->shows[0].title, u"New"_s);
}

TEST_F(DesktopNotificationFacilityTest, Restart_KeepsFutureEntriesWithPayloadsAndDropsMissedOnes)
{
    initialize();
    testing::waitFor(service->schedule(request(1, u"Missed"_s, u"a"_s), clock->now().add(1h)));
    testing::waitFor(service->schedule(request(2, u"Future"_s, u"b"_s), clock->now().add(3h)));

    // Not running while the first one falls due.
    service.reset();
    facility.reset();
    // Two hours on, entry 1 is an hour overdue and is dropped without being shown. Entry 2 has one
    // of its three hours left.
    clock->advance(2h);
    start();
    initialize();

    const QList<PendingAppNotification> pending = testing::waitFor(service->pendingNotifications());
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].id, 2);
    ASSERT_TRUE(pending[0].payload);
    EXPECT_EQ(pending[0].payload->entityType(), u"task"_s);
    EXPECT_EQ(pending[0].payload->entityId(), u"b"_s);
    EXPECT_TRUE(display->shows.isEmpty());

    // The dropped entry is gone from the file too.
    start();
    initialize();
    EXPECT_EQ(pendingIds(), QList<int>{2});

    advance(1h);
    ASSERT_EQ(display->shows.size(), 1);
    EXPECT_EQ(display->shows[0].title, u"Future"_s);
}

TEST_F(DesktopNotificationFacilityTest, Cancel_RemovesPendingAndClosesShownById)
{
    initialize();
    testing::waitFor(service->show(request(1, u"Shown"_s)));
    testing::waitFor(service->schedule(request(2, u"Pending"_s), clock->now().add(1h)));

    testing::waitFor(service->cancel(1));
    EXPECT_EQ(display->closes, QList<int>{1});
    EXPECT_EQ(pendingIds(), QList<int>{2});

    testing::waitFor(service->cancel(2));
    // Cancelling an id that is neither pending nor shown is not an error.
    testing::waitFor(service->cancel(99));
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(timers->activeTimerCount(), 0);
    // Cancelling a pending entry does not reach the display, so the list still holds just the one
    // close from before.
    EXPECT_EQ(display->closes, QList<int>{1});
    advance(2h);
    EXPECT_EQ(display->shows.size(), 1);
}

TEST_F(DesktopNotificationFacilityTest, CancelAll_ClearsPendingAndClosesEveryShown)
{
    initialize();
    testing::waitFor(service->show(request(1, u"A"_s)));
    testing::waitFor(service->show(request(2, u"B"_s)));
    testing::waitFor(service->schedule(request(3, u"C"_s), clock->now().add(1h)));
    EXPECT_TRUE(display->dismiss(2)); // already gone: not closed again

    testing::waitFor(service->cancelAll());
    EXPECT_EQ(display->closes, QList<int>{1});
    EXPECT_TRUE(pendingIds().isEmpty());
    // The restart proves that the table was emptied on disk and not just in memory.
    start();
    initialize();
    EXPECT_TRUE(pendingIds().isEmpty());
}

TEST_F(DesktopNotificationFacilityTest, DismissedNotification_GivesNoTap)
{
    initialize();
    int taps = 0;
    const Subscription subscription = service->notificationTaps([&](const NotificationPayload &) { ++taps; });
    testing::waitFor(service->show(request(1, u"A"_s)));
    display->dismiss(1);
    display->onScreen.insert(1, {1, u"A"_s, u""_s, false}); // shown by someone else under the same id
    // Tapping the stranger's notification must not bring back the payload of the dismissed one,
    // which the facility forgot when it was closed.
    display->activate(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(taps, 0);
}

TEST_F(DesktopNotificationFacilityTest, DamagedTable_StartsEmptyAndKeepsGoodEntries)
{
    const QString path = QDir(dir.path()).filePath(DesktopNotificationFacility::tableFileName);
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };

    // Three kinds of damage: JSON that breaks off, bytes that are not JSON, and valid JSON that is
    // not an object. None of them may stop initialisation.
    for (const QByteArray &damaged :
         {QByteArray("{\"notifications\": [ {"), QByteArray("\xff\xfe garbage"), QByteArray("[1,2,3]")}) {
        write(damaged);
        start();
        initialize();
        EXPECT_TRUE(pendingIds().isEmpty());
    }

    const QString future = clock->now().add(1h).toUtc().toIso8601String();
    // Entries are judged one by one. The first has an id that is not a number and the last a time
    // that cannot be read; both are skipped, and entry 5 between them is kept.
    write(QStringLiteral(R"({"version":1,"notifications":[)"
                         R"({"id":"bad","title":"x","fireAt":"%1"},)"
                         R"({"id":5,"title":"Good","body":"b","payload":null,"fireAt":"%1","silent":true},)"
                         R"({"id":6,"title":"Bad time","fireAt":"tomorrow"}]})")
              .arg(future)
              .toUtf8());
    start();
    initialize();
    EXPECT_EQ(pendingIds(), QList<int>{5});

    // Saving after such a load must write entry 5 back along with the new one.
    testing::waitFor(service->schedule(request(7, u"New"_s), clock->now().add(2h)));
    start();
    initialize();
    EXPECT_EQ(pendingIds(), (QList<int>{5, 7}));
}

TEST_F(DesktopNotificationFacilityTest, UnwritableTable_ScheduleFailsAndChangesNothing)
{
    initialize();
    testing::waitFor(service->schedule(request(1, u"Kept"_s), clock->now().add(1h)));
    const QString path = QDir(dir.path()).filePath(DesktopNotificationFacility::tableFileName);
    ASSERT_TRUE(QFile::remove(path));
    // A folder in this place makes the write fail for every user, even for root, whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be

    // A change counts only once it has been saved. The failed schedule leaves entry 2 out, and the
    // failed cancel leaves entry 1 pending.
    EXPECT_THROW(testing::waitFor(service->schedule(request(2, u"Lost"_s), clock->now().add(30min))), StateError);
    EXPECT_THROW(testing::waitFor(service->cancel(1)), StateError);
    EXPECT_EQ(pendingIds(), QList<int>{1});
    // This is when entry 2 would have been due. Entry 1 still comes at its own time, although the
    // table cannot be written.
    advance(30min);
    EXPECT_TRUE(display->shows.isEmpty());
    advance(30min);
    ASSERT_EQ(display->shows.size(), 1);
    EXPECT_EQ(display->shows[0].id, 1);
}

TEST_F(DesktopNotificationFacilityTest, DataFolderCannotBeMade_ServiceInitializationFails)
{
    const QString blocker = QDir(dir.path()).filePath(u"plain-file"_s);
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path below a plain file can never become a folder, so preparing the data folder has to
    // fail.
    start(blocker + u"/notifications"_s);
    // The message is checked too, since the service reports the facility's failure in its own
    // words.
    try {
        initialize();
        FAIL() << "initialize succeeded";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Local notification plugin initialization failed."_s);
    }
    EXPECT_FALSE(service->isInitialized());
}

TEST_F(DesktopNotificationFacilityTest, FacilityAlone_RefusesUseBeforeInitialize)
{
    EXPECT_THROW(testing::waitFor(facility->zonedSchedule(PlatformNotification{1, u"T"_s}, clock->now().add(1h))),
                 StateError);
    EXPECT_THROW(testing::waitFor(facility->pendingNotificationRequests()), StateError);
    // Launch details may be asked for before initialisation and simply say that no notification
    // started the app.
    EXPECT_FALSE(testing::waitFor(facility->launchDetails()).didNotificationLaunchApp);
}

} // namespace
} // namespace vevuvi
