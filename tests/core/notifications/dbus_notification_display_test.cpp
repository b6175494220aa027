#include "core/notifications/dbus_notification_display.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(DbusNotificationDisplay_NoBus, ShowAndCloseDoNothing)
{
    // A connection that was never opened stands for a machine without a session bus.
    DbusNotificationDisplay display(u"Vevuvi"_s, QDBusConnection(u"vevuvi-no-such-connection"_s));
    int events = 0;
    display.setHandlers([&](int) { ++events; }, [&](int) { ++events; });
    display.show(DisplayedNotification{1, u"T"_s, u"B"_s, false});
    display.show(DisplayedNotification{1, u"T2"_s, u"B"_s, true});
    display.close(1);
    display.close(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(display.shownIds().isEmpty());
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace vevuvi
