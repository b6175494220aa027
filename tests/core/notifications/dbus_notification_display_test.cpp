/*
 * Checks the D-Bus display both without a bus and against a private fake server. Without a bus,
 * calls must do nothing and the log must not reveal a title; with one, the tests read the hints
 * and ids that arrived at the server. The server tests need the event loop pumped until the
 * expected calls are in.
 */
#include "core/notifications/dbus_notification_display.h"

#include "support/event_pump.h"
#include "support/fake_notification_server.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Qt's message handler is a plain function pointer that cannot capture anything, so the lines are
// kept in a static.
QStringList &loggedLines()
{
    static QStringList lines;
    return lines;
}

void keepLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines().append(message);
}

TEST(DbusNotificationDisplay_NoBus, ShowAndCloseDoNothing)
{
    // A connection that was never opened stands for a machine without a session bus.
    DbusNotificationDisplay display(u"Vevuvi"_s, QDBusConnection(u"vevuvi-no-such-connection"_s));
    int events = 0;
    // Both handlers raise the same counter, so an event of either kind fails the test.
    display.setHandlers([&](int) { ++events; }, [&](int) { ++events; });
    display.show(DisplayedNotification{1, u"T"_s, u"B"_s, false});
    display.show(DisplayedNotification{1, u"T2"_s, u"B"_s, true});
    display.close(1);
    display.close(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(display.shownIds().isEmpty());
    EXPECT_EQ(events, 0);
}

TEST(DbusNotificationDisplay_NoBus, TheUnavailableLineNamesNoTitle)
{
    DbusNotificationDisplay display(u"Vevuvi"_s, QDBusConnection(u"vevuvi-no-such-connection"_s));
    loggedLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&keepLine);
    display.show(DisplayedNotification{7, u"ثبت پریود"_s, u"B"_s, false});
    // The handler applies to the whole process, so the previous one is put back before the checks
    // can leave the test.
    qInstallMessageHandler(previous);
    ASSERT_EQ(loggedLines().size(), 1);
    EXPECT_FALSE(loggedLines().first().contains(u"ثبت پریود"_s)) << loggedLines().first().toStdString();
}

TEST(DbusNotificationDisplay_Service, HintsFollowPriorityOngoingAndSilence_AReplacementNeverSounds)
{
    testing::FakeNotificationServer server;
    if (!server.isRunning())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    DbusNotificationDisplay display(u"Vevuvi"_s, server.clientConnection());
    DisplayedNotification reminder{1, u"یادآوری"_s, u"B"_s, false};
    reminder.priority = AppNotificationPriority::high;
    display.show(reminder);
    DisplayedNotification notice{2, u"تمرکز"_s, u"B"_s, true, true, AppNotificationPriority::low};
    display.show(notice);
    ASSERT_TRUE(testing::pumpUntil([&] { return server.calls().size() == 2; }));
    reminder.body = u"B2"_s;
    display.show(reminder);
    ASSERT_TRUE(testing::pumpUntil([&] { return server.calls().size() == 3; }));

    const auto &calls = server.calls();
    // The first two calls are told apart by their summary, so the test does not depend on their
    // order of arrival.
    const auto first = calls[0].summary == u"یادآوری"_s ? calls[0] : calls[1];
    const auto ongoing = calls[0].summary == u"یادآوری"_s ? calls[1] : calls[0];
    EXPECT_EQ(first.hints.value(u"urgency"_s).toInt(), 2);
    EXPECT_FALSE(first.hints.contains(u"resident"_s));
    EXPECT_FALSE(first.hints.contains(u"suppress-sound"_s));
    // In the notification protocol -1 leaves the timeout to the server and 0 means that the
    // notification does not expire.
    EXPECT_EQ(first.expireTimeout, -1);
    EXPECT_EQ(ongoing.hints.value(u"urgency"_s).toInt(), 0);
    EXPECT_TRUE(ongoing.hints.value(u"resident"_s).toBool());
    EXPECT_TRUE(ongoing.hints.value(u"suppress-sound"_s).toBool());
    EXPECT_EQ(ongoing.expireTimeout, 0);
    EXPECT_EQ(calls[2].replacesId, first.id);
    // The reminder itself is not silent; the sound is suppressed because this call replaces one
    // already shown.
    EXPECT_TRUE(calls[2].hints.value(u"suppress-sound"_s).toBool());
}

} // namespace
} // namespace vevuvi
