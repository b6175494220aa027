/*
 * Checks RouteGuards::resolve in two ways. The parameterised test takes one table row at a time
 * and compares the resolved path with the exact string expected for that status and location. The
 * property test needs no expected paths: it crosses the statuses with awkwardly written locations
 * and asks only that the result is not empty and is already normalised. Neither test keeps state
 * between calls, so rows can be added or moved freely.
 */
#include "app/router/app_routes.h"
#include "app/router/route_guards.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct GuardCase {
    AppStatus status;
    QString location;
    // Compared as an exact string, so a leftover trailing slash or query fails the row.
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GuardCase; without it a failing row would be printed as raw bytes.
void PrintTo(const GuardCase &c, std::ostream *os)
{
    *os << enumName(c.status).toStdString() << ' ' << c.location.toStdString();
}

class RouteGuardsTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RouteGuardsTest, Resolve_OpensGuardedLocation)
{
    const RouteGuards guards;
    EXPECT_EQ(guards.resolve(GetParam().status, GetParam().location), GetParam().expected);
}

// Must stand above the table: objects in one file are initialised in order, and the rows copy this
// string. The id has a space, so the ready row also checks that resolve leaves the built path as
// it is.
const QString taskPath = AppRoutes::taskDetails(u"t 1"_s);

// A location that may stay is still rewritten: signed out, "/auth/login?next=1" has to come back
// as "/auth/login".
const GuardCase guardCases[] = {
    // Starting: everything goes to the root view of the status.
    {AppStatus::initial, u"/dashboard"_s, u"/"_s},
    {AppStatus::loading, u"/auth/login"_s, u"/"_s},
    {AppStatus::loading, u"/dashboard"_s, u"/"_s},
    {AppStatus::loading, u"/"_s, u"/"_s},
    {AppStatus::loading, u"/no/such/page"_s, u"/"_s},
    // Signed out: public paths stay, everything else asks for the login.
    {AppStatus::unauthenticated, u"/auth/signup"_s, u"/auth/signup"_s},
    {AppStatus::unauthenticated, u"/"_s, u"/"_s},
    {AppStatus::unauthenticated, u"/auth/login?next=1"_s, u"/auth/login"_s},
    {AppStatus::unauthenticated, u"/auth/reset-password/"_s, u"/auth/reset-password"_s},
    {AppStatus::unauthenticated, u"/dashboard"_s, u"/auth/login"_s},
    {AppStatus::unauthenticated, taskPath, u"/auth/login"_s},
    {AppStatus::unauthenticated, u"/profile/complete"_s, u"/auth/login"_s},
    {AppStatus::unauthenticated, u"/onboarding"_s, u"/auth/login"_s},
    // Profile and onboarding: only their own screen.
    {AppStatus::profileCompletionRequired, u"/auth/login"_s, u"/profile/complete"_s},
    {AppStatus::profileCompletionRequired, u"/profile/complete/"_s, u"/profile/complete"_s},
    {AppStatus::profileCompletionRequired, u"/"_s, u"/profile/complete"_s},
    {AppStatus::onboardingRequired, u"/dashboard"_s, u"/onboarding"_s},
    {AppStatus::onboardingRequired, u"/"_s, u"/onboarding"_s},
    {AppStatus::onboardingRequired, u"/onboarding"_s, u"/onboarding"_s},
    // Ready: sign-in pages and onboarding lead to today; the rest stays as normalised.
    {AppStatus::ready, u"/"_s, u"/dashboard"_s},
    {AppStatus::ready, u"/auth/login"_s, u"/dashboard"_s},
    {AppStatus::ready, u"/auth/signup/"_s, u"/dashboard"_s},
    {AppStatus::ready, u"/onboarding"_s, u"/dashboard"_s},
    {AppStatus::ready, QString(), u"/dashboard"_s},
    {AppStatus::ready, u"/profile/complete"_s, u"/profile/complete"_s},
    {AppStatus::ready, u"/tasks?view=all"_s, u"/tasks"_s},
    {AppStatus::ready, taskPath, taskPath},
    {AppStatus::ready, u"/no/such/page"_s, u"/no/such/page"_s},
    // Behind the lock or after a failed start: the root view.
    {AppStatus::locked, u"/dashboard"_s, u"/"_s},
    {AppStatus::locked, u"/auth/login"_s, u"/"_s},
    {AppStatus::unlocking, taskPath, u"/"_s},
    {AppStatus::unlocking, u"/settings"_s, u"/"_s},
    {AppStatus::failure, u"/dashboard"_s, u"/"_s},
    {AppStatus::failure, u"/auth/signup"_s, u"/"_s},
};

// The generated test names end in the row's index, so a row inserted in the middle renumbers the
// ones after it.
INSTANTIATE_TEST_SUITE_P(EveryStatus, RouteGuardsTest, ::testing::ValuesIn(guardCases));

TEST(RouteGuardsPropertyTest, Resolve_EveryStatusAndLocation_GivesNormalisedPath)
{
    const RouteGuards guards;
    // In order: empty, no leading slash, trailing slash, full URL with a query, trailing slash on
    // a guarded page, and an encoded slash that must not become a separator.
    const QString locations[] = {
        QString(),        u"tasks/"_s, u"/auth/login/"_s, u"https://x.example/settings?a=1"_s, u"/profile/complete/"_s,
        u"/tasks/a%2Fb"_s};
    // Walks the numeric values, which relies on the statuses being consecutive and on failure
    // being the last one.
    for (int s = 0; s <= int(AppStatus::failure); ++s) {
        for (const QString &location : locations) {
            const QString result = guards.resolve(AppStatus(s), location);
            EXPECT_FALSE(result.isEmpty());
            // Normalising a second time must change nothing. The status and location are streamed
            // because the loop itself would not show which pair failed.
            EXPECT_EQ(AppRoutes::normalize(result), result)
                << enumName(AppStatus(s)).toStdString() << ' ' << location.toStdString();
        }
    }
}

} // namespace
} // namespace vevuvi
