/*
 * Pins how a home widget link turns into a route and, for two forms, an action. Each case takes
 * one link through the destination, route and action functions; the action function needs the
 * destination, so it is asked only when there is one. Route and action are judged separately: a
 * link with unusable action parameters still navigates. The last test checks the table from names
 * to routes directly, without a link.
 */
#include "app/root/home_widget_links.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A route with no action means the link only navigates. Without a route there is no action to
// expect either.
struct LinkCase {
    const char *link;
    std::optional<QString> route; // none: the link is ignored
    std::optional<HomeWidgetActionPayload> action;
};

class HomeWidgetLinkCases : public ::testing::TestWithParam<LinkCase> {};

// For the path "%20Books%20" the destination is decoded, trimmed and put in lower case before the
// lookup, so the case expects /life/books.
TEST_P(HomeWidgetLinkCases, DestinationAndAction_FollowTheStrictForms)
{
    const LinkCase &c = GetParam();
    const QUrl uri(QString::fromUtf8(c.link));
    const std::optional<QString> destination = homeWidgetDestinationFromUri(uri);
    EXPECT_EQ(homeWidgetRouteFromUri(uri), c.route) << c.link;
    // An unknown name, another host or another scheme ends here: the route must be missing too,
    // and there is no destination to pass on for an action.
    if (!destination) {
        EXPECT_FALSE(c.route.has_value()) << c.link;
        return;
    }
    EXPECT_EQ(homeWidgetActionFromUri(uri, *destination), c.action) << c.link;
}

// The last field is the destination the link named, so an equal payload also proves that the
// action was tied to the right page.
const HomeWidgetActionPayload medicationDose{u"toggle_medication"_s, u"dose-1"_s, u"user-a"_s, u"medications"_s};
const HomeWidgetActionPayload packingItem{u"toggle_travel_checklist"_s, u"item-9"_s, u"user-a"_s, u"travel"_s};

// Scheme, host and destination ignore case, but the action name does not: TOGGLE_MEDICATION gives
// no action. An action must also fit its destination, so toggle_medication on travel only
// navigates. A user id of "%20%20" is empty once trimmed and counts as missing. Path segments
// after the first are ignored, so today/extra/segments still leads to /dashboard.
INSTANTIATE_TEST_SUITE_P(
    Links, HomeWidgetLinkCases,
    ::testing::Values(
        LinkCase{"vevuvi://widget/tasks", u"/tasks"_s, std::nullopt},
        LinkCase{"VEVUVI://WIDGET/TASKS", u"/tasks"_s, std::nullopt},
        LinkCase{"vevuvi://widget/today/extra/segments?other=1", u"/dashboard"_s, std::nullopt},
        LinkCase{"vevuvi://widget/wellbeing", u"/energy"_s, std::nullopt},
        LinkCase{"vevuvi://widget/alarms", u"/alarms"_s, std::nullopt},
        LinkCase{"vevuvi://widget/%20Books%20", u"/life/books"_s, std::nullopt},
        LinkCase{"vevuvi://widget/unknown", std::nullopt, std::nullopt},
        LinkCase{"vevuvi://widget/", std::nullopt, std::nullopt},
        LinkCase{"vevuvi://other/tasks", std::nullopt, std::nullopt},
        LinkCase{"https://widget/tasks", std::nullopt, std::nullopt},
        // Only the two action forms, with both ids present after trimming.
        LinkCase{"vevuvi://widget/medications?action=toggle_medication&itemId=dose-1&userId=user-a",
                 u"/life/medications"_s, medicationDose},
        LinkCase{"vevuvi://widget/medications?action=%20toggle_medication%20&itemId=%20dose-1&userId=user-a%20",
                 u"/life/medications"_s, medicationDose},
        LinkCase{"vevuvi://widget/medications?action=toggle_medication&itemId=dose-1", u"/life/medications"_s,
                 std::nullopt},
        LinkCase{"vevuvi://widget/medications?action=toggle_medication&itemId=dose-1&userId=%20%20",
                 u"/life/medications"_s, std::nullopt},
        LinkCase{"vevuvi://widget/medications?action=TOGGLE_MEDICATION&itemId=dose-1&userId=user-a",
                 u"/life/medications"_s, std::nullopt},
        LinkCase{"vevuvi://widget/travel?action=toggle_travel_checklist&itemId=item-9&userId=user-a", u"/life/travel"_s,
                 packingItem},
        LinkCase{"vevuvi://widget/travel?action=toggle_medication&itemId=item-9&userId=user-a", u"/life/travel"_s,
                 std::nullopt},
        LinkCase{"vevuvi://widget/tasks?action=complete_task&itemId=t1&userId=user-a", u"/tasks"_s, std::nullopt}));

TEST(HomeWidgetRoutes, EveryDestinationHasItsRoute_AndNoOtherNameHasOne)
{
    // Some names differ from their routes, such as wellbeing and /energy. The loop sees just these
    // rows, so a new destination needs its row added by hand.
    const std::pair<const char16_t *, const char16_t *> table[] = {
        {u"today", u"/dashboard"},    {u"tasks", u"/tasks"},         {u"habits", u"/habits"},
        {u"calendar", u"/calendar"},  {u"focus", u"/focus"},         {u"goals", u"/goals"},
        {u"notes", u"/notes"},        {u"water", u"/life/water"},    {u"fitness", u"/life/fitness"},
        {u"weight", u"/life/weight"}, {u"nutrition", u"/nutrition"}, {u"medications", u"/life/medications"},
        {u"cycle", u"/life/cycle"},   {u"wellbeing", u"/energy"},    {u"education", u"/life/education"},
        {u"books", u"/life/books"},   {u"travel", u"/life/travel"},  {u"budget", u"/life/budget"},
        {u"alarms", u"/alarms"},
    };
    for (const auto &[name, route] : table)
        EXPECT_EQ(homeWidgetRoute(QString::fromUtf16(name)), QString::fromUtf16(route))
            << QString::fromUtf16(name).toStdString();
    // The lookup takes exact names. An upper-case link still reaches /tasks, so folding the case
    // is the work of the link functions, not of this one.
    EXPECT_FALSE(homeWidgetRoute(u"Tasks"_s));
    EXPECT_FALSE(homeWidgetRoute(u"settings"_s));
}

} // namespace
} // namespace vevuvi
