/*
 * Checks how a tapped notification becomes a navigation: a route string and an optional entity id
 * go through the handler and its route target, and the resulting path is pushed on a recording
 * navigator. One table runs through both resolve(), which gives the path without navigating, and
 * handle(), which also pushes it, so the two must agree. Further tests match entity paths back to
 * their ids and handle a tap while no navigator is attached. The fixture has to attach the
 * navigator first, or no push would be recorded.
 */
#include "app/router/app_notification_route_target.h"
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"

#include "support/value_printer.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

NotificationPayload payloadOf(const QString &route, const std::optional<QString> &entityId)
{
    return NotificationPayload(route, {.entityId = entityId});
}

// One tap and the path it must lead to. entityId is nullopt when the message names no entity; a
// task then falls back to /dashboard, while support still opens /support.
struct TapCase {
    QString route;
    std::optional<QString> entityId;
    QString expected;
};

// An entity id is percent-encoded into a single path segment: "a/b c" becomes "a%2Fb%20c", so its
// slash can't start a new segment, and Persian letters go out as their UTF-8 bytes. Destination
// names are case-sensitive: "partner" gives /life/partner, but "PARTNER" gives /dashboard.
const TapCase tapCases[] = {
    // Destination names of push messages.
    {u"today"_s, std::nullopt, u"/dashboard"_s},
    {u"task"_s, u"a/b c"_s, u"/tasks/a%2Fb%20c"_s},
    {u"task"_s, std::nullopt, u"/dashboard"_s},
    {u"habit"_s, u"h1"_s, u"/habits/h1"_s},
    {u"goal"_s, u"هدف"_s, u"/goals/%D9%87%D8%AF%D9%81"_s},
    {u"profile"_s, std::nullopt, u"/settings/profile"_s},
    {u"notification_center"_s, std::nullopt, u"/settings/notifications"_s},
    {u"support"_s, u"t1"_s, u"/support/t1"_s},
    {u"support"_s, std::nullopt, u"/support"_s},
    {u"partner"_s, std::nullopt, u"/life/partner"_s},
    {u"TODAY"_s, std::nullopt, u"/dashboard"_s},
    {u"PARTNER"_s, std::nullopt, u"/dashboard"_s},
    // Local paths of reminders, normalised.
    {u"/tasks/0190a8f2-7c4e"_s, std::nullopt, u"/tasks/0190a8f2-7c4e"_s},
    {u"/habits/h1"_s, std::nullopt, u"/habits/h1"_s},
    {u"/life/education"_s, std::nullopt, u"/life/education"_s},
    {u"/nightly-review"_s, std::nullopt, u"/nightly-review"_s},
    {u"/energy/check-in"_s, std::nullopt, u"/energy/check-in"_s},
    // The morning check-in reminder's link opens the check-in.
    {u"/morning-check-in"_s, std::nullopt, u"/energy/check-in"_s},
    {u"/morning-check-in/"_s, std::nullopt, u"/energy/check-in"_s},
    {u"/tasks/"_s, std::nullopt, u"/tasks"_s},
    {u"/tasks?filter=today#top"_s, std::nullopt, u"/tasks"_s},
    // A host in a local path is dropped; what is left must still be a known route.
    {u"//evil.example/settings"_s, std::nullopt, u"/settings"_s},
    // Unknown or unsafe locations lead to today.
    {u"/no/such/page"_s, std::nullopt, u"/dashboard"_s},
    {u"/Tasks"_s, std::nullopt, u"/dashboard"_s},
    {u"/habits/1/edit"_s, std::nullopt, u"/dashboard"_s},
    {u"/tasks/1/../../settings/privacy"_s, std::nullopt, u"/dashboard"_s},
    {u"/tasks%2F..%2Fsettings"_s, std::nullopt, u"/dashboard"_s},
    {u"https://evil.example/tasks"_s, std::nullopt, u"/dashboard"_s},
    {u"javascript:alert(1)"_s, std::nullopt, u"/dashboard"_s},
    {u"tasks"_s, std::nullopt, u"/dashboard"_s},
};

class AppNotificationRouteTargetTest : public ::testing::Test {
protected:
    AppNotificationRouteTargetTest() { navigation->navigatorKey()->attach(&navigator); }

    // Declared before navigation, so it is destroyed after the service whose key was given its
    // address.
    testing::RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation = std::make_shared<NavigationService>();
    // Must stay below navigation, because members are initialised in declaration order and the
    // target is built from that pointer.
    NotificationNavigationHandler handler{std::make_shared<AppNotificationRouteTarget>(navigation)};
};

TEST_F(AppNotificationRouteTargetTest, Handle_PushesOnlyKnownRoutes)
{
    for (const TapCase &c : tapCases) {
        SCOPED_TRACE(c.route.toStdString() + " / " + c.entityId.value_or(u"<none>"_s).toStdString());
        navigator.calls.clear();
        EXPECT_EQ(handler.resolve(c.route, c.entityId), c.expected);
        testing::waitFor(handler.handle(payloadOf(c.route, c.entityId)));
        // ASSERT rather than EXPECT, since calls[0] is read next. The count of one also shows that
        // resolve() above pushed nothing.
        ASSERT_EQ(navigator.calls.size(), 1u);
        EXPECT_EQ(navigator.calls[0].operation, u"push"_s);
        EXPECT_EQ(navigator.calls[0].path, c.expected);
        // Guards the table itself: an expected path that the app's routes don't know would fail
        // here even if the handler returned it.
        EXPECT_NE(AppRoutes::match(navigator.calls[0].path).kind, AppRouteKind::unknown);
        // Takes back the push before the next row. Anything this adds to calls is dropped by the
        // clear() at the top of the loop.
        navigation->pop();
    }
}

TEST_F(AppNotificationRouteTargetTest, EntityPaths_MatchBackToTheirEntity)
{
    const AppNotificationRouteTarget target(navigation);
    using Entity = NotificationRouteTarget::Entity;
    // The id holds a slash on purpose. Left unencoded it would split into two segments; here
    // match() must find one segment and give "x/y" back decoded.
    EXPECT_EQ(AppRoutes::match(target.entityPath(Entity::task, u"x/y"_s)),
              (AppRouteMatch{AppRouteKind::taskDetails, {{u"taskId"_s, u"x/y"_s}}}));
    EXPECT_EQ(AppRoutes::match(target.entityPath(Entity::habit, u"x/y"_s)),
              (AppRouteMatch{AppRouteKind::habitDetails, {{u"habitId"_s, u"x/y"_s}}}));
    EXPECT_EQ(AppRoutes::match(target.entityPath(Entity::goal, u"x/y"_s)),
              (AppRouteMatch{AppRouteKind::goalDetails, {{u"goalId"_s, u"x/y"_s}}}));
    EXPECT_EQ(AppRoutes::match(target.entityPath(Entity::supportTicket, u"x/y"_s)),
              (AppRouteMatch{AppRouteKind::supportTicketDetail, {{u"ticketId"_s, u"x/y"_s}}}));
}

TEST_F(AppNotificationRouteTargetTest, Handle_WithoutNavigator_CompletesWithoutNavigating)
{
    // Undoes the attach of the fixture's constructor. The navigator itself lives on, so its empty
    // list proves that nothing reached it.
    navigation->navigatorKey()->detach(&navigator);
    testing::waitFor(handler.handle(payloadOf(u"today"_s, std::nullopt)));
    EXPECT_TRUE(navigator.calls.empty());
}

} // namespace
} // namespace vevuvi
