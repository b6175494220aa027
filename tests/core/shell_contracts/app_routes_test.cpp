/*
 * Checks how locations turn into routes and how routes turn into paths. A table of fixed paths
 * feeds a parameterised test, and two further tables pair entity builders with ids, so that each
 * built path is compared with its expected text and then matched back to its id. The same tables
 * together prove that the kinds and the ways to reach them correspond one to one. The remaining
 * tests cover normalisation, which comes before matching and before the access checks, and the
 * text of a kind.
 */
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/route_constants.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

// GoogleTest finds this by argument-dependent lookup, so it stands in the namespace of the type.
// Inside the unnamed namespace below, the lookup would miss it and failures would print raw bytes
// or numbers.
void PrintTo(AppRouteKind kind, std::ostream *os)
{
    *os << toString(kind).toStdString();
}

// A match on /tasks/7 prints as "AppRouteKind.taskDetails taskId=7".
void PrintTo(const AppRouteMatch &match, std::ostream *os)
{
    *os << toString(match.kind).toStdString();
    for (auto it = match.parameters.cbegin(); it != match.parameters.cend(); ++it)
        *os << ' ' << it.key().toStdString() << '=' << it.value().toStdString();
}

namespace {

struct FixedPath {
    // A view is enough because the table is filled from string literals, which live as long as the
    // program.
    QStringView path;
    AppRouteKind kind;
};

// Every fixed path of the route table.
const FixedPath fixedPaths[] = {
    {u"/", AppRouteKind::splash},
    {u"/auth/login", AppRouteKind::login},
    {u"/auth/signup", AppRouteKind::signup},
    {u"/auth/reset-password", AppRouteKind::resetPassword},
    {u"/profile/complete", AppRouteKind::profileCompletion},
    {u"/onboarding", AppRouteKind::onboarding},
    {u"/dashboard", AppRouteKind::dashboard},
    {u"/tasks", AppRouteKind::tasks},
    {u"/tasks/new", AppRouteKind::taskCreate},
    {u"/tasks/kanban", AppRouteKind::taskKanban},
    {u"/tasks/calendar", AppRouteKind::taskCalendar},
    {u"/habits", AppRouteKind::habits},
    {u"/habits/new", AppRouteKind::habitCreate},
    {u"/goals", AppRouteKind::goals},
    {u"/goals/new", AppRouteKind::goalCreate},
    {u"/calendar", AppRouteKind::calendar},
    {u"/calendar/week", AppRouteKind::calendarWeek},
    {u"/calendar/sync", AppRouteKind::calendarSync},
    {u"/focus", AppRouteKind::focus},
    {u"/focus/timer", AppRouteKind::focusTimer},
    {u"/focus/history", AppRouteKind::focusHistory},
    {u"/notes", AppRouteKind::notes},
    {u"/life/wellness", AppRouteKind::wellness},
    {u"/nutrition", AppRouteKind::nutrition},
    {u"/life/medications", AppRouteKind::medications},
    {u"/life/partner", AppRouteKind::partner},
    {u"/life/partner/shared", AppRouteKind::partnerShared},
    {u"/life/water", AppRouteKind::waterTracker},
    {u"/life/weight", AppRouteKind::weightTracker},
    {u"/life/cycle", AppRouteKind::cycle},
    {u"/life/fitness", AppRouteKind::fitness},
    {u"/life/fitness/workout", AppRouteKind::fitnessWorkout},
    {u"/life/fitness/routines", AppRouteKind::fitnessRoutines},
    {u"/life/fitness/steps", AppRouteKind::fitnessSteps},
    {u"/life/fitness/history", AppRouteKind::fitnessHistory},
    {u"/life/fitness/analytics", AppRouteKind::fitnessAnalytics},
    {u"/life/fitness/settings", AppRouteKind::fitnessSettings},
    {u"/life/fitness/walks", AppRouteKind::fitnessWalks},
    {u"/alarms", AppRouteKind::alarms},
    {u"/alarms/new", AppRouteKind::alarmCreate},
    {u"/life/travel", AppRouteKind::travel},
    {u"/life/travel/new", AppRouteKind::tripCreate},
    {u"/life/budget", AppRouteKind::budget},
    {u"/life/budget/new", AppRouteKind::budgetTransactionCreate},
    {u"/life/budget/transactions", AppRouteKind::budgetTransactions},
    {u"/life/budget/accounts", AppRouteKind::budgetAccounts},
    {u"/life/budget/category-manager", AppRouteKind::budgetCategories},
    {u"/life/budget/categories", AppRouteKind::budgetCategoryBudgets},
    {u"/life/budget/commitments", AppRouteKind::budgetCommitments},
    {u"/life/budget/reports", AppRouteKind::budgetReports},
    {u"/life/budget/goals", AppRouteKind::budgetFinancialGoals},
    {u"/life/education", AppRouteKind::education},
    {u"/life/books", AppRouteKind::books},
    {u"/life/books/new", AppRouteKind::bookCreate},
    {u"/life/books/insights", AppRouteKind::bookInsights},
    {u"/notes/new", AppRouteKind::noteCreate},
    {u"/analytics", AppRouteKind::analytics},
    {u"/analytics/report", AppRouteKind::analyticsReport},
    {u"/analytics/correlations", AppRouteKind::analyticsCorrelations},
    {u"/energy", AppRouteKind::energyMap},
    {u"/energy/setup", AppRouteKind::energySetup},
    {u"/energy/check-in", AppRouteKind::morningCheckIn},
    {u"/nightly-review", AppRouteKind::nightlyReview},
    {u"/nightly-review/history", AppRouteKind::nightlyReviewHistory},
    {u"/templates", AppRouteKind::templates},
    {u"/templates/new", AppRouteKind::templateCreate},
    {u"/support", AppRouteKind::supportTickets},
    {u"/support/new", AppRouteKind::supportTicketCreate},
    {u"/settings", AppRouteKind::settings},
    {u"/settings/profile", AppRouteKind::settingsProfile},
    {u"/settings/theme", AppRouteKind::settingsTheme},
    {u"/settings/notifications", AppRouteKind::settingsNotifications},
    {u"/settings/calendar", AppRouteKind::settingsCalendar},
    {u"/settings/backup", AppRouteKind::settingsBackup},
    {u"/settings/privacy", AppRouteKind::settingsPrivacy},
    {u"/settings/api", AppRouteKind::settingsApi},
    {u"/settings/features", AppRouteKind::settingsFeatures},
    {u"/settings/widgets", AppRouteKind::settingsWidgets},
    {u"/settings/help", AppRouteKind::settingsHelp},
};

// Carries no state of its own; the fixture exists so that a table row arrives through GetParam and
// runs as a separate test.
class FixedPathTest : public ::testing::TestWithParam<FixedPath> {};

TEST_P(FixedPathTest, Match_FixedPath_KindWithoutParameters)
{
    const QString path = GetParam().path.toString();
    const AppRouteMatch expected{GetParam().kind, {}};
    EXPECT_EQ(AppRoutes::match(path), expected);
    // Normalising a table path must change nothing, so a new row has to be written in normal form:
    // leading slash, no trailing slash.
    EXPECT_EQ(AppRoutes::normalize(path), path);
    // Trailing slash, query, fragment and an outside address all lead to the same route.
    EXPECT_EQ(AppRoutes::match(path + u"/"_s), expected);
    // Query and fragment are dropped before the lookup. The root row goes through here as
    // "/?view=all#top" and must still give splash.
    EXPECT_EQ(AppRoutes::match(path + u"?view=all#top"_s), expected);
    EXPECT_EQ(AppRoutes::match(u"https://vevuvi.example"_s + path), expected);
}

// No name generator is passed, so tests are numbered by row: the suffix /0 is the root path, and a
// failing number is the zero-based position in the table.
INSTANTIATE_TEST_SUITE_P(AllFixedPaths, FixedPathTest, ::testing::ValuesIn(fixedPaths));

// One way to build a path around an id. The expected path is prefix, encoded id and suffix joined,
// so bookNotes with id 42 must give /life/books/42/notes, and matching that must give back the
// kind with the id under the parameter name.
struct EntityBuilder {
    const char *name;
    std::function<QString(const QString &)> build;
    QString prefix;
    QString suffix;
    AppRouteKind kind;
    QString parameter;
};

// Built on first use and kept for the rest of the run, so no QString or std::function is
// constructed during static initialisation and the returned reference stays valid.
const std::vector<EntityBuilder> &entityBuilders()
{
    static const std::vector<EntityBuilder> builders = {
        {"taskDetails", AppRoutes::taskDetails, u"/tasks/"_s, {}, AppRouteKind::taskDetails, u"taskId"_s},
        {"taskEdit", AppRoutes::taskEdit, u"/tasks/"_s, u"/edit"_s, AppRouteKind::taskEdit, u"taskId"_s},
        {"habitDetails", AppRoutes::habitDetails, u"/habits/"_s, {}, AppRouteKind::habitDetails, u"habitId"_s},
        {"goalDetails", AppRoutes::goalDetails, u"/goals/"_s, {}, AppRouteKind::goalDetails, u"goalId"_s},
        {"goalEdit", AppRoutes::goalEdit, u"/goals/"_s, u"/edit"_s, AppRouteKind::goalEdit, u"goalId"_s},
        {"noteDetails", AppRoutes::noteDetails, u"/notes/"_s, {}, AppRouteKind::noteDetails, u"noteId"_s},
        {"bookDetails", AppRoutes::bookDetails, u"/life/books/"_s, {}, AppRouteKind::bookDetails, u"bookId"_s},
        {"bookEdit", AppRoutes::bookEdit, u"/life/books/"_s, u"/edit"_s, AppRouteKind::bookEdit, u"bookId"_s},
        {"bookNotes", AppRoutes::bookNotes, u"/life/books/"_s, u"/notes"_s, AppRouteKind::bookNotes, u"bookId"_s},
        {"tripDetails", AppRoutes::tripDetails, u"/life/travel/"_s, {}, AppRouteKind::tripDetails, u"tripId"_s},
        {"tripEdit", AppRoutes::tripEdit, u"/life/travel/"_s, u"/edit"_s, AppRouteKind::tripEdit, u"tripId"_s},
        {"supportTicket",
         AppRoutes::supportTicket,
         u"/support/"_s,
         {},
         AppRouteKind::supportTicketDetail,
         u"ticketId"_s},
    };
    return builders;
}

struct EncodedId {
    QString id;
    QString encoded;
};

// Ids that need escaping and ids that must stay as they are.
const std::vector<EncodedId> &encodedIds()
{
    // Encoding works on UTF-8 bytes, which is why one Persian letter becomes two escapes. A
    // percent sign is escaped itself, or decoding would misread it, and a space is %20 while a
    // plus is %2B, so the two can't be confused. The id "edit" equals a path suffix and must still
    // be read as an id, as in /tasks/edit and /tasks/edit/edit.
    static const std::vector<EncodedId> ids = {
        {u"a/b c"_s, u"a%2Fb%20c"_s},
        {u"42"_s, u"42"_s},
        {u"0190a8f2-7c4e-7b7a-9a3e-1f2d3c4b5a69"_s, u"0190a8f2-7c4e-7b7a-9a3e-1f2d3c4b5a69"_s},
        {u"کار ۱"_s, u"%DA%A9%D8%A7%D8%B1%20%DB%B1"_s},
        {u"x?y#z&w=1"_s, u"x%3Fy%23z%26w%3D1"_s},
        {u"100%"_s, u"100%25"_s},
        {u"a+b"_s, u"a%2Bb"_s},
        {u"!*'()~._-"_s, u"!*'()~._-"_s},
        {u"edit"_s, u"edit"_s},
        {u"..\\x"_s, u"..%5Cx"_s},
    };
    return ids;
}

// Runs the full product of both tables, 12 builders by 10 ids, which catches a builder that
// forgets to encode as well as a pattern that decodes wrongly or takes the id for another segment.
TEST(AppRoutesTest, EntityBuilders_EncodeIdAsOneComponent_AndMatchBack)
{
    for (const EntityBuilder &builder : entityBuilders()) {
        for (const EncodedId &id : encodedIds()) {
            // All pairs share one test, so the trace is what tells which builder and id failed.
            SCOPED_TRACE(std::string(builder.name) + " " + id.id.toStdString());
            const QString path = builder.build(id.id);
            EXPECT_EQ(path, builder.prefix + id.encoded + builder.suffix);
            // The id must come back decoded exactly once: "100%" travels as "100%25" and returns
            // as "100%".
            EXPECT_EQ(AppRoutes::match(path), (AppRouteMatch{builder.kind, {{builder.parameter, id.id}}}));
            EXPECT_EQ(AppRoutes::match(path)[builder.parameter], id.id);
        }
    }
}

TEST(AppRoutesTest, TaskDetailsOfSlashAndSpace_IsEscapedAndMatchesBack)
{
    // Both directions use literals, so this still checks the format if the tables above are
    // changed together with the code.
    EXPECT_EQ(AppRoutes::taskDetails(u"a/b c"_s), u"/tasks/a%2Fb%20c"_s);
    EXPECT_EQ(AppRoutes::match(u"/tasks/a%2Fb%20c"_s),
              (AppRouteMatch{AppRouteKind::taskDetails, {{u"taskId"_s, u"a/b c"_s}}}));
}

TEST(AppRoutesTest, RouteConstantTemplates_JoinWithoutEncoding)
{
    // These helpers insert the text as given: an escape that is already there isn't escaped again
    // to %252F, and the space in "b 1" stays a space. An unencoded "a/b" would therefore become
    // two segments, unlike with the AppRoutes builders.
    EXPECT_EQ(RouteConstants::taskDetails(u"a%2Fb"), u"/tasks/a%2Fb"_s);
    EXPECT_EQ(RouteConstants::bookNotes(u"b 1"), u"/life/books/b 1/notes"_s);
    EXPECT_EQ(RouteConstants::tripEdit(u"t"), u"/life/travel/t/edit"_s);
}

// Every kind is reached by exactly one fixed path or entity pattern, and unknown by none.
TEST(AppRoutesTest, EveryKind_HasExactlyOneWayIn)
{
    // A multiset keeps duplicates, so a kind reached by two paths counts 2 and fails just as one
    // that is not reached counts 0.
    std::multiset<AppRouteKind> reached;
    for (const FixedPath &fixed : fixedPaths)
        reached.insert(AppRoutes::match(fixed.path.toString()).kind);
    for (const EntityBuilder &builder : entityBuilders())
        reached.insert(AppRoutes::match(builder.build(u"id-1"_s)).kind);
    // Adding or removing a fixed path means changing this number as well as the table.
    EXPECT_EQ(std::size(fixedPaths), 79u);
    // The loop relies on the enum values running from 0 without gaps and on unknown being the last
    // one. A kind placed after unknown would not be checked.
    for (int i = 0; i <= int(AppRouteKind::unknown); ++i) {
        const auto kind = AppRouteKind(i);
        EXPECT_EQ(reached.count(kind), kind == AppRouteKind::unknown ? 0u : 1u) << toString(kind).toStdString();
    }
}

struct NormalizeCase {
    QString location;
    QString expected;
};

TEST(AppRoutesTest, Normalize_Cases)
{
    const NormalizeCase cases[] = {
        {QString(), u"/"_s},
        {u""_s, u"/"_s},
        {u"   "_s, u"/"_s},
        {u"http://[::1"_s, u"/"_s},
        {u"::"_s, u"/"_s},
        {u"/"_s, u"/"_s},
        {u"tasks"_s, u"/tasks"_s},
        {u"tasks/"_s, u"/tasks"_s},
        {u"/tasks?view=all"_s, u"/tasks"_s},
        {u"/tasks?x=1#y"_s, u"/tasks"_s},
        {u"#/tasks"_s, u"/"_s},
        {u"//"_s, u"/"_s},
        {u"/tasks//"_s, u"/tasks/"_s},
        {u" /tasks \n"_s, u"/tasks"_s},
        {u"vevuvi://widget/tasks/1?action=open"_s, u"/tasks/1"_s},
        {u"/tasks/a%2Fb%20c"_s, u"/tasks/a%2Fb%20c"_s},
        {u"/tasks/a b"_s, u"/tasks/a%20b"_s},
    };
    for (const NormalizeCase &c : cases) {
        // The null, empty and blank rows give traces that look almost alike; they differ in spaces
        // at most.
        SCOPED_TRACE(c.location.toStdString());
        EXPECT_EQ(AppRoutes::normalize(c.location), c.expected);
    }
}

struct MatchCase {
    QString location;
    AppRouteMatch expected;
};

TEST(AppRoutesTest, Match_Cases)
{
    // Shared by the refused rows below, where any leftover parameter would fail the comparison
    // too, because a match compares kind and parameters together.
    const auto unknown = AppRouteMatch::unknownMatch();
    const AppRouteMatch splash{AppRouteKind::splash, {}};
    // Fixed paths win over id patterns, so /tasks/new is the create page, but with /edit behind it
    // "new" is read as a task id. Suffixes belong to their entity: goals have an edit page and
    // habits have none, and notes follow a book but not a trip. Letter case counts. The path is
    // split before its segments are decoded, so "1%2Fedit" stays one id, "1/edit".
    const MatchCase cases[] = {
        {QString(), splash},
        {u""_s, splash},
        {u"http://[::1"_s, splash},
        {u"tasks/"_s, {AppRouteKind::tasks, {}}},
        {u"/tasks?x=1#y"_s, {AppRouteKind::tasks, {}}},
        {u"/tasks/new"_s, {AppRouteKind::taskCreate, {}}},
        {u"/tasks/new/edit"_s, {AppRouteKind::taskEdit, {{u"taskId"_s, u"new"_s}}}},
        {u"/life/books/insights"_s, {AppRouteKind::bookInsights, {}}},
        {u"/life/travel/new"_s, {AppRouteKind::tripCreate, {}}},
        {u"/goals/g1/edit"_s, {AppRouteKind::goalEdit, {{u"goalId"_s, u"g1"_s}}}},
        {u"/tasks/علی"_s, {AppRouteKind::taskDetails, {{u"taskId"_s, u"علی"_s}}}},
        {u"/tasks/123/other"_s, unknown},
        {u"/habits/1/edit"_s, unknown},
        {u"/life/budget/xyz"_s, unknown},
        {u"/life/travel/1/notes"_s, unknown},
        {u"/life/books/1/notes/2"_s, unknown},
        {u"/Tasks"_s, unknown},
        {u"/TASKS/1"_s, unknown},
        {u"/no/such/page"_s, unknown},
        // An escaped slash is part of a segment, never a separator.
        {u"/tasks%2Fnew"_s, unknown},
        {u"/life%2Fbooks%2F1"_s, unknown},
        {u"/tasks/1%2Fedit"_s, {AppRouteKind::taskDetails, {{u"taskId"_s, u"1/edit"_s}}}},
        // An empty id names nothing.
        {u"/tasks//"_s, unknown},
        {u"/tasks//edit"_s, unknown},
        {u"/habits//"_s, unknown},
        {u"/goals//edit"_s, unknown},
        {u"/life/books//"_s, unknown},
        {u"/life/books//notes"_s, unknown},
        {u"/life/travel//edit"_s, unknown},
        {u"/support//"_s, unknown},
        {u"/notes//"_s, unknown},
        // A decoded space is an id; only nothing at all is refused.
        {u"/notes/%20"_s, {AppRouteKind::noteDetails, {{u"noteId"_s, u" "_s}}}},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        EXPECT_EQ(AppRoutes::match(c.location), c.expected);
    }
}

TEST(AppRoutesTest, IndexingMatch_ByAbsentParameter_GivesNothing)
{
    // Indexing gives an optional. A missing name yields nullopt, both for a route without
    // parameters and for one that carries a different parameter.
    EXPECT_EQ(AppRoutes::match(u"/dashboard"_s)[u"taskId"], std::nullopt);
    EXPECT_EQ(AppRoutes::match(u"/tasks/7"_s)[u"habitId"], std::nullopt);
    EXPECT_EQ(AppRoutes::match(u"/tasks/7"_s)[u"taskId"], u"7"_s);
    EXPECT_TRUE(AppRouteMatch::unknownMatch().parameters.isEmpty());
    EXPECT_EQ(AppRouteMatch::unknownMatch().kind, AppRouteKind::unknown);
}

TEST(AppRoutesTest, AccessClasses_NormaliseFirst)
{
    // The empty location counts as public because it normalises to the root.
    for (const QString &location : {u"/"_s, u""_s, u"/auth/login/"_s, u"/auth/signup?x=1"_s, u"auth/reset-password"_s})
        EXPECT_TRUE(AppRoutes::isPublic(location)) << location.toStdString();
    // The check is on whole routes, not on a prefix: /auth on its own is not public although the
    // pages below it are, and /Auth/login fails on its capital letter.
    for (const QString &location :
         {u"/dashboard"_s, u"/onboarding"_s, u"/profile/complete"_s, u"/auth"_s, u"/Auth/login"_s})
        EXPECT_FALSE(AppRoutes::isPublic(location)) << location.toStdString();

    EXPECT_TRUE(AppRoutes::isOnboarding(u"/onboarding/"_s));
    // An extra segment makes a different location, so a prefix comparison would wrongly pass here.
    EXPECT_FALSE(AppRoutes::isOnboarding(u"/onboarding/x"_s));
    EXPECT_TRUE(AppRoutes::isProfileCompletion(u"profile/complete?step=1"_s));
    EXPECT_FALSE(AppRoutes::isProfileCompletion(u"/profile"_s));
}

TEST(AppRoutesTest, KindText_IsQualifiedName)
{
    // The printers at the top use this text, so failure messages change along with it.
    EXPECT_EQ(toString(AppRouteKind::splash), u"AppRouteKind.splash"_s);
    EXPECT_EQ(toString(AppRouteKind::supportTicketDetail), u"AppRouteKind.supportTicketDetail"_s);
    EXPECT_EQ(toString(AppRouteKind::unknown), u"AppRouteKind.unknown"_s);
}

} // namespace
} // namespace vevuvi
