/*
 * Runs the notification service, its facility and the D-Bus display against a fake notification
 * server on a real session bus. A request travels from the service down to the display, over the
 * bus to the fake, and the fake's signals travel back up as closings and taps. Client and fake
 * share one thread, so nothing moves on either side until the test runs the event loop. Time is
 * fake: due times are reached by advancing the clock and the timers. Without a bus, or when the
 * service name is already taken, the tests that need them skip themselves.
 */
#include "core/notifications/dbus_notification_display.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"

#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A notification service of its own on the session bus, speaking the part of
// org.freedesktop.Notifications that the display uses.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One Notify call as it arrived, except for the id, which is the one the server answered with.
    // The icon and the timeout are not kept.
    struct Received {
        uint id = 0;
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    QList<Received> notifies;
    QList<uint> closeCalls;
    // Ids on screen.
    QList<uint> onScreen;

public Q_SLOTS:
    // Qt derives the D-Bus signature from these parameter types and their order, so they must
    // match the protocol even where the fake ignores a value.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(appIcon);
        Q_UNUSED(timeout);
        // An id is reused only while it is still on screen. The first call gets 100; a call
        // replacing 100 gets 100 again, but once 100 has been closed the same call gets a new
        // number.
        const uint id = replacesId != 0 && onScreen.contains(replacesId) ? replacesId : _nextId++;
        if (!onScreen.contains(id))
            onScreen.append(id);
        notifies.append({id, appName, replacesId, summary, body, actions, hints});
        return id;
    }

    // Records the call in any case but sends the closed signal only if the id was on screen, so
    // closing twice signals once.
    void CloseNotification(uint id)
    {
        closeCalls.append(id);
        if (onScreen.removeAll(id) > 0)
            Q_EMIT NotificationClosed(id, 3);
    }

    QStringList GetCapabilities() { return {u"actions"_s, u"body"_s}; }

Q_SIGNALS:
    // The tests emit these directly on the fake; they reach the display because the object is
    // registered with its signals exported.
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    // Starts well above the small ids the tests give their requests, so mixing up a request id and
    // a server id shows in the comparisons.
    uint _nextId = 100;
};

// Runs the event loop in short slices until the condition holds, and returns false on timeout. The
// condition is tested first, so one that already holds returns without handling events. With a
// condition that is never true it serves as a fixed wait, which is how the tests check that
// nothing happens.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The whole desktop stack (service, facility, D-Bus display) against the fake server on
// the session bus that dbus-run-session provides.
class DbusNotificationTest : public ::testing::Test {
protected:
    // Connecting, looking up and disconnecting must use the same name, as Qt keeps its connections
    // by name.
    static constexpr const char *serverConnectionName = "vevuvi-fake-notification-server";

    QTemporaryDir dir;
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::unique_ptr<FakeNotificationServer> server;
    std::shared_ptr<DbusNotificationDisplay> display;
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::unique_ptr<LocalNotificationService> service;

    void SetUp() override
    {
        // Skipping here keeps the test body from running, but TearDown still runs, with the
        // pointers empty.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    void TearDown() override
    {
        // The client side goes first, from the top layer down, while the server is still on the
        // bus.
        service.reset();
        facility.reset();
        display.reset();
        // Empty when a test never started a server. A start that failed halfway leaves it set, and
        // the same steps clean that up.
        if (server) {
            QDBusConnection connection(QString::fromLatin1(serverConnectionName));
            connection.unregisterService(DbusNotificationDisplay::serviceName);
            connection.unregisterObject(DbusNotificationDisplay::objectPath);
            // Gives the connection name back, so the next test can open a new connection under it.
            // The server object is deleted only after it has been unregistered.
            QDBusConnection::disconnectFromBus(QString::fromLatin1(serverConnectionName));
            server.reset();
        }
    }

    // The fake service takes the well-known name on a connection of its own.
    bool startServer()
    {
        server = std::make_unique<FakeNotificationServer>();
        QDBusConnection connection =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(serverConnectionName));
        // The object is registered before the service name, so a client that sees the name finds
        // the object in place. The result is false if the name already belongs to someone else.
        return connection.isConnected()
               && connection.registerObject(DbusNotificationDisplay::objectPath, server.get(),
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
               && connection.registerService(DbusNotificationDisplay::serviceName);
    }

    // Builds the stack from the bottom up and waits until the service is initialised. It is
    // separate from the server's start so that a test can run with nobody answering.
    void startClient()
    {
        display = std::make_shared<DbusNotificationDisplay>(u"Vevuvi"_s);
        facility = std::make_shared<DesktopNotificationFacility>(display, clock, timers, dir.path());
        service = std::make_unique<LocalNotificationService>(facility, clock);
        testing::waitFor(service->initialize());
    }

    // GTEST_SKIP leaves only this function, not the test that called it. The service is then still
    // null, which is why callers check IsSkipped() right after and return.
    void start()
    {
        if (!startServer())
            GTEST_SKIP() << "another notification service owns the name on this bus";
        startClient();
    }

    void advance(Duration duration)
    {
        // The clock must move before the timers: a timer that fires during its advance then reads
        // the new time and not the old one.
        clock->advance(duration);
        timers->advance(duration);
    }

    // The payload is derived from the id, so request 5 carries the route /tasks/t5 and the entity
    // t5, which the tap test compares.
    static AppNotificationRequest request(int id, QString title, QString body, bool playSound = true)
    {
        return AppNotificationRequest(
            id, std::move(title), std::move(body),
            NotificationPayload(u"/tasks/t"_s + QString::number(id),
                                {.entityType = u"task"_s, .entityId = u"t"_s + QString::number(id)}),
            AppNotificationChannel::taskReminders, AppNotificationPriority::high, {.playSound = playSound});
    }
};

TEST_F(DbusNotificationTest, DueNotification_DeliveredOverDbusWithTitleAndBody)
{
    start();
    if (IsSkipped())
        return;
    testing::waitFor(service->schedule(request(1, u"یادآوری"_s, u"وقتشه"_s, false), clock->now().add(10min)));
    advance(9min);
    // Gives a call sent too early the chance to arrive; without this the empty list would prove
    // little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server->notifies.isEmpty());

    advance(1min);
    ASSERT_TRUE(waitUntil([&] { return server->notifies.size() == 1; }));
    const FakeNotificationServer::Received &received = server->notifies[0];
    EXPECT_EQ(received.appName, u"Vevuvi"_s);
    EXPECT_EQ(received.summary, u"یادآوری"_s);
    EXPECT_EQ(received.body, u"وقتشه"_s);
    // Zero asks the server for a new notification instead of a replacement.
    EXPECT_EQ(received.replacesId, 0u);
    EXPECT_TRUE(received.actions.contains(u"default"_s));
    EXPECT_EQ(received.hints.value(u"suppress-sound"_s), QVariant(true));
}

TEST_F(DbusNotificationTest, ShowSameIdReplacesAndCancelClosesById)
{
    start();
    if (IsSkipped())
        return;
    testing::waitFor(service->show(request(1, u"A"_s, u"first"_s)));
    ASSERT_TRUE(waitUntil([&] { return server->notifies.size() == 1; }));
    const uint firstId = server->notifies[0].id;
    EXPECT_FALSE(server->notifies[0].hints.contains(u"suppress-sound"_s));

    testing::waitFor(service->show(request(1, u"B"_s, u"second"_s)));
    testing::waitFor(service->show(request(2, u"Other"_s, u"x"_s)));
    ASSERT_TRUE(waitUntil([&] { return server->notifies.size() == 3; }));
    // The replacement may wait for the first answer, so the two calls come in either order.
    const auto bySummary = [&](const QString &summary) {
        // Reads the match without a check. That holds because three calls have arrived by now,
        // with the summaries A, B and Other.
        return *std::find_if(server->notifies.cbegin(), server->notifies.cend(),
                             [&](const FakeNotificationServer::Received &r) { return r.summary == summary; });
    };
    EXPECT_EQ(bySummary(u"B"_s).replacesId, firstId);
    EXPECT_EQ(bySummary(u"B"_s).id, firstId);
    const uint otherId = bySummary(u"Other"_s).id;
    EXPECT_EQ(bySummary(u"Other"_s).replacesId, 0u);
    EXPECT_NE(otherId, firstId);
    EXPECT_EQ(server->onScreen.size(), 2);

    // The caller cancels by request id 1, and the server must be asked to close its own id for it.
    testing::waitFor(service->cancel(1));
    ASSERT_TRUE(waitUntil([&] { return !server->closeCalls.isEmpty(); }));
    EXPECT_EQ(server->closeCalls, QList<uint>{firstId});
    EXPECT_EQ(server->onScreen, QList<uint>{otherId});
}

TEST_F(DbusNotificationTest, ReplaceBeforeServiceAnswers_EndsWithOneNotification)
{
    start();
    if (IsSkipped())
        return;
    testing::waitFor(service->show(request(1, u"A"_s, u""_s)));
    testing::waitFor(service->show(request(1, u"B"_s, u""_s)));
    testing::waitFor(service->show(request(1, u"C"_s, u""_s)));
    // Three shows but two calls: B and C come while the answer to A is still open, so only the
    // latest of them is sent on once A's id is known.
    ASSERT_TRUE(waitUntil([&] { return server->notifies.size() == 2; }));
    // One more round of events, to catch a third call that should not come.
    QCoreApplication::processEvents();
    EXPECT_EQ(server->notifies.size(), 2);
    EXPECT_EQ(server->notifies[1].summary, u"C"_s);
    EXPECT_EQ(server->onScreen.size(), 1);

    // Closed while its Notify is still on the way: closed once the id is known.
    testing::waitFor(service->show(request(3, u"Gone"_s, u""_s)));
    testing::waitFor(service->cancel(3));
    ASSERT_TRUE(waitUntil([&] { return server->closeCalls.size() == 1; }));
    EXPECT_EQ(server->onScreen.size(), 1);
}

TEST_F(DbusNotificationTest, DefaultActionComesBackAsTapWithPayload)
{
    start();
    if (IsSkipped())
        return;
    QList<NotificationPayload> taps;
    const Subscription subscription = service->notificationTaps([&](const NotificationPayload &p) { taps.append(p); });
    testing::waitFor(service->show(request(5, u"Tap me"_s, u""_s)));
    // Waiting for the call alone is not enough. The display can match an action only after it has
    // read the server's answer, and shownIds then lists request id 5.
    ASSERT_TRUE(waitUntil([&] { return server->notifies.size() == 1 && display->shownIds() == QList<int>{5}; }));
    const uint serverId = server->notifies[0].id;

    // Another action key, then an unknown id, then the real tap. Signals from one sender arrive in
    // order, so when the tap is in, the two before it have been handled, and a count of one shows
    // they were ignored.
    Q_EMIT server->ActionInvoked(serverId, u"snooze"_s);
    Q_EMIT server->ActionInvoked(serverId + 1000, u"default"_s);
    Q_EMIT server->ActionInvoked(serverId, u"default"_s);
    ASSERT_TRUE(waitUntil([&] { return !taps.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0], NotificationPayload(u"/tasks/t5"_s, {.entityType = u"task"_s, .entityId = u"t5"_s}));

    // Once the server reports it closed, a late action no longer counts.
    server->CloseNotification(serverId);
    ASSERT_TRUE(waitUntil([&] { return display->shownIds().isEmpty(); }));
    Q_EMIT server->ActionInvoked(serverId, u"default"_s);
    // Nothing marks an ignored signal, so this waits a fixed 200 ms and then checks that the count
    // has not grown.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(DbusNotificationTest, NoServiceAnswering_ShowIsANoOpAndSchedulingWorks)
{
    // The test means nothing if some service does answer, so that is ruled out first.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(DbusNotificationDisplay::serviceName))
        << "a notification service runs on this bus";
    startClient();
    EXPECT_NO_THROW(testing::waitFor(service->show(request(1, u"Nobody"_s, u""_s))));
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(display->shownIds().isEmpty());

    testing::waitFor(service->schedule(request(2, u"Later"_s, u""_s), clock->now().add(1h)));
    const QList<PendingAppNotification> pending = testing::waitFor(service->pendingNotifications());
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].id, 2);
    advance(1h);
    // Once its time has passed the request leaves the pending list, even though nobody could show
    // it.
    EXPECT_TRUE(testing::waitFor(service->pendingNotifications()).isEmpty());
}

} // namespace
} // namespace vevuvi

#include "dbus_notifications_test.moc"
