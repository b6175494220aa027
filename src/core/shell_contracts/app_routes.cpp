/*
 * Translates between location texts and route kinds. Questions about a location first pass through
 * normalize, which reduces it to a bare, still percent-encoded path. match then looks that path up
 * in a table of fixed paths and, failing that, splits and decodes it and tries the entity
 * patterns, which yield a kind and an id. The builders go the other way: they encode an id and
 * place it in a path, so that match can give the same id back. The tables never change once built,
 * so no call depends on an earlier one.
 */
#include "core/shell_contracts/app_routes.h"

#include "core/shell_contracts/route_constants.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The table is built on the first call and shared by reference afterwards. Lookup is by exact
// text, so each path must be written as normalize returns it: a leading slash, no trailing one, no
// query. A new fixed route needs a row here, or match will try it as an entity path and may end at
// unknown.
const QHash<QString, AppRouteKind> &fixedPaths()
{
    static const QHash<QString, AppRouteKind> table = [] {
        const std::pair<QStringView, AppRouteKind> entries[] = {
            {RouteConstants::splash, AppRouteKind::splash},
            {RouteConstants::login, AppRouteKind::login},
            {RouteConstants::signup, AppRouteKind::signup},
            {RouteConstants::resetPassword, AppRouteKind::resetPassword},
            {RouteConstants::profileCompletion, AppRouteKind::profileCompletion},
            {RouteConstants::onboarding, AppRouteKind::onboarding},
            {RouteConstants::dashboard, AppRouteKind::dashboard},
            {RouteConstants::tasks, AppRouteKind::tasks},
            {RouteConstants::taskCreate, AppRouteKind::taskCreate},
            {RouteConstants::taskKanban, AppRouteKind::taskKanban},
            {RouteConstants::taskCalendar, AppRouteKind::taskCalendar},
            {RouteConstants::habits, AppRouteKind::habits},
            {RouteConstants::habitCreate, AppRouteKind::habitCreate},
            {RouteConstants::goals, AppRouteKind::goals},
            {RouteConstants::goalCreate, AppRouteKind::goalCreate},
            {RouteConstants::calendar, AppRouteKind::calendar},
            {RouteConstants::calendarWeek, AppRouteKind::calendarWeek},
            {RouteConstants::calendarSync, AppRouteKind::calendarSync},
            {RouteConstants::focus, AppRouteKind::focus},
            {RouteConstants::focusTimer, AppRouteKind::focusTimer},
            {RouteConstants::focusHistory, AppRouteKind::focusHistory},
            {RouteConstants::notes, AppRouteKind::notes},
            {RouteConstants::wellness, AppRouteKind::wellness},
            {RouteConstants::nutrition, AppRouteKind::nutrition},
            {RouteConstants::medications, AppRouteKind::medications},
            {RouteConstants::partner, AppRouteKind::partner},
            {RouteConstants::partnerShared, AppRouteKind::partnerShared},
            {RouteConstants::waterTracker, AppRouteKind::waterTracker},
            {RouteConstants::weightTracker, AppRouteKind::weightTracker},
            {RouteConstants::cycle, AppRouteKind::cycle},
            {RouteConstants::fitness, AppRouteKind::fitness},
            {RouteConstants::fitnessWorkout, AppRouteKind::fitnessWorkout},
            {RouteConstants::fitnessRoutines, AppRouteKind::fitnessRoutines},
            {RouteConstants::fitnessSteps, AppRouteKind::fitnessSteps},
            {RouteConstants::fitnessHistory, AppRouteKind::fitnessHistory},
            {RouteConstants::fitnessAnalytics, AppRouteKind::fitnessAnalytics},
            {RouteConstants::fitnessSettings, AppRouteKind::fitnessSettings},
            {RouteConstants::fitnessWalks, AppRouteKind::fitnessWalks},
            {RouteConstants::alarms, AppRouteKind::alarms},
            {RouteConstants::alarmCreate, AppRouteKind::alarmCreate},
            {RouteConstants::travel, AppRouteKind::travel},
            {RouteConstants::tripCreate, AppRouteKind::tripCreate},
            {RouteConstants::budget, AppRouteKind::budget},
            {RouteConstants::budgetTransactionCreate, AppRouteKind::budgetTransactionCreate},
            {RouteConstants::budgetTransactions, AppRouteKind::budgetTransactions},
            {RouteConstants::budgetAccounts, AppRouteKind::budgetAccounts},
            {RouteConstants::budgetCategories, AppRouteKind::budgetCategories},
            {RouteConstants::budgetCategoryBudgets, AppRouteKind::budgetCategoryBudgets},
            {RouteConstants::budgetCommitments, AppRouteKind::budgetCommitments},
            {RouteConstants::budgetReports, AppRouteKind::budgetReports},
            {RouteConstants::budgetFinancialGoals, AppRouteKind::budgetFinancialGoals},
            {RouteConstants::education, AppRouteKind::education},
            {RouteConstants::books, AppRouteKind::books},
            {RouteConstants::bookCreate, AppRouteKind::bookCreate},
            {RouteConstants::bookInsights, AppRouteKind::bookInsights},
            {RouteConstants::noteCreate, AppRouteKind::noteCreate},
            {RouteConstants::analytics, AppRouteKind::analytics},
            {RouteConstants::analyticsReport, AppRouteKind::analyticsReport},
            {RouteConstants::analyticsCorrelations, AppRouteKind::analyticsCorrelations},
            {RouteConstants::energyMap, AppRouteKind::energyMap},
            {RouteConstants::energySetup, AppRouteKind::energySetup},
            {RouteConstants::morningCheckIn, AppRouteKind::morningCheckIn},
            {RouteConstants::nightlyReview, AppRouteKind::nightlyReview},
            {RouteConstants::nightlyReviewHistory, AppRouteKind::nightlyReviewHistory},
            {RouteConstants::templates, AppRouteKind::templates},
            {RouteConstants::templateCreate, AppRouteKind::templateCreate},
            {RouteConstants::supportTickets, AppRouteKind::supportTickets},
            {RouteConstants::supportTicketCreate, AppRouteKind::supportTicketCreate},
            {RouteConstants::settings, AppRouteKind::settings},
            {RouteConstants::settingsProfile, AppRouteKind::settingsProfile},
            {RouteConstants::settingsTheme, AppRouteKind::settingsTheme},
            {RouteConstants::settingsNotifications, AppRouteKind::settingsNotifications},
            {RouteConstants::settingsCalendar, AppRouteKind::settingsCalendar},
            {RouteConstants::settingsBackup, AppRouteKind::settingsBackup},
            {RouteConstants::settingsPrivacy, AppRouteKind::settingsPrivacy},
            {RouteConstants::settingsApi, AppRouteKind::settingsApi},
            {RouteConstants::settingsFeatures, AppRouteKind::settingsFeatures},
            {RouteConstants::settingsWidgets, AppRouteKind::settingsWidgets},
            {RouteConstants::settingsHelp, AppRouteKind::settingsHelp},
        };
        QHash<QString, AppRouteKind> paths;
        // The rows hold views; toString makes the owned copies that the hash keeps as keys. If two
        // rows had the same path, the later one would win.
        for (const auto &[path, kind] : entries)
            paths.insert(path.toString(), kind);
        return paths;
    }();
    return table;
}

// An entity path: literal leading segments, the id, and an optional literal last segment.
struct EntityPattern {
    // Counts all segments, the id included: life, travel, the id and edit make 4. Since the count
    // must match exactly, it also tells a details path from an edit path.
    qsizetype segmentCount;
    QStringView first;
    QStringView second; // empty: the id follows the first segment
    QStringView last;   // empty: the id is the last segment
    AppRouteKind kind;
    QStringView parameter;
};

// Tried in this order; the first that fits wins.
constexpr std::array<EntityPattern, 12> entityPatterns{{
    {2, u"tasks", {}, {}, AppRouteKind::taskDetails, u"taskId"},
    {3, u"tasks", {}, u"edit", AppRouteKind::taskEdit, u"taskId"},
    {2, u"habits", {}, {}, AppRouteKind::habitDetails, u"habitId"},
    {3, u"goals", {}, u"edit", AppRouteKind::goalEdit, u"goalId"},
    {2, u"goals", {}, {}, AppRouteKind::goalDetails, u"goalId"},
    {4, u"life", u"travel", u"edit", AppRouteKind::tripEdit, u"tripId"},
    {3, u"life", u"travel", {}, AppRouteKind::tripDetails, u"tripId"},
    {4, u"life", u"books", u"edit", AppRouteKind::bookEdit, u"bookId"},
    {4, u"life", u"books", u"notes", AppRouteKind::bookNotes, u"bookId"},
    {3, u"life", u"books", {}, AppRouteKind::bookDetails, u"bookId"},
    {2, u"support", {}, {}, AppRouteKind::supportTicketDetail, u"ticketId"},
    {2, u"notes", {}, {}, AppRouteKind::noteDetails, u"noteId"},
}};

// The percent-decoded segments of a normalised path ("/" has none).
QStringList decodedSegments(const QString &path)
{
    QStringList segments;
    if (path.size() <= 1)
        return segments;
    // The leading slash is dropped first, since splitting with it would give an empty first
    // segment. Splitting comes before decoding so that an escaped slash stays inside its segment:
    // "/tasks/a%2Fb" gives "tasks" and "a/b", two segments and not three.
    const QStringList encoded = path.mid(1).split(u'/');
    segments.reserve(encoded.size());
    for (const QString &segment : encoded)
        segments.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    return segments;
}

qsizetype idIndex(const EntityPattern &pattern)
{
    // The id follows the leading literals: index 1 in "/tasks/7", index 2 in "/life/travel/7".
    return pattern.second.isEmpty() ? 1 : 2;
}

// An empty id ("/tasks//", "/life/books//edit") names no entity, so it fits no pattern.
bool fits(const EntityPattern &pattern, const QStringList &segments)
{
    // The count must be compared first. The root path has no segments, and first and the at calls
    // below rely on the list being as long as the pattern says.
    if (segments.size() != pattern.segmentCount || segments.first() != pattern.first)
        return false;
    if (!pattern.second.isEmpty() && segments.at(1) != pattern.second)
        return false;
    if (segments.at(idIndex(pattern)).isEmpty())
        return false;
    // Without a closing literal there is nothing left to compare, as the count has already made
    // the id the last segment.
    return pattern.last.isEmpty() || segments.last() == pattern.last;
}

// One URI component: letters, digits and - _ . ! ~ * ' ( ) stay, everything else becomes
// the percent-escapes of its UTF-8 bytes.
QString encodeComponent(const QString &text)
{
    // A slash is escaped too, so an id such as "a/b" becomes "a%2Fb" and stays one segment until
    // decodedSegments restores it. The percent sign becomes %25, which keeps an id that itself
    // looks like an escape intact.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

} // namespace

QString AppRoutes::normalize(const QString &location)
{
    // The answer for an empty or invalid location and for one without a path. Such input therefore
    // counts as the splash path, not as an unknown route.
    const QString root = RouteConstants::splash.toString();
    // Surrounding white space would otherwise be percent-encoded into the path.
    const QString text = location.trimmed();
    if (text.isEmpty())
        return root;
    // Tolerant mode repairs input such as an unescaped space inside the path instead of rejecting
    // it.
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return root;
    // Taking only the path drops query and fragment: "/tasks/7?tab=1#top" becomes "/tasks/7". It
    // stays encoded because a decoded slash inside an id could no longer be told from a separator.
    QString path = url.path(QUrl::FullyEncoded).trimmed();
    if (path.isEmpty())
        return root;
    // A relative location is read from the root, so "tasks/7" and "/tasks/7" lead to the same
    // route.
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // Removes one trailing slash, so "/tasks/" equals "/tasks". The size check keeps the root path
    // "/" from becoming empty.
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

AppRouteMatch AppRoutes::match(const QString &location)
{
    const QString path = normalize(location);
    // Fixed paths go before the patterns. A fixed path of two segments that starts with tasks
    // would otherwise fit the task details pattern, with its second segment taken for an id.
    const auto fixed = fixedPaths().constFind(path);
    if (fixed != fixedPaths().constEnd())
        return AppRouteMatch{*fixed, {}};

    const QStringList segments = decodedSegments(path);
    // No path fits two of the present rows, because rows of equal length differ in a literal
    // segment. The order starts to matter once a new row overlaps an existing one; the narrower
    // row must then come first.
    for (const EntityPattern &pattern : entityPatterns) {
        if (!fits(pattern, segments))
            continue;
        // For "/life/books/7/edit" the four-segment books row ending in edit fits, the id is at
        // index 2, and the result is bookEdit with bookId "7". The id is already decoded here, so
        // callers use it as it is.
        return AppRouteMatch{pattern.kind, {{pattern.parameter.toString(), segments.at(idIndex(pattern))}}};
    }
    return AppRouteMatch::unknownMatch();
}

bool AppRoutes::isPublic(const QString &location)
{
    // Whole paths are compared, so a longer path below one of these four is not public, while a
    // query or a trailing slash makes no difference. An empty or invalid location is public,
    // because normalize turns it into the splash path.
    const QString path = normalize(location);
    return path == RouteConstants::splash || path == RouteConstants::login || path == RouteConstants::signup
           || path == RouteConstants::resetPassword;
}

bool AppRoutes::isOnboarding(const QString &location)
{
    return normalize(location) == RouteConstants::onboarding;
}

bool AppRoutes::isProfileCompletion(const QString &location)
{
    return normalize(location) == RouteConstants::profileCompletion;
}

QString AppRoutes::taskDetails(const QString &taskId)
{
    // Expects the raw id. One that is already encoded would be escaped twice: "a%2Fb" would become
    // "a%252Fb", and match would return "a%2Fb" instead of "a/b". The same holds for the other
    // builders below.
    return RouteConstants::taskDetails(encodeComponent(taskId));
}

QString AppRoutes::taskEdit(const QString &taskId)
{
    return RouteConstants::taskEdit(encodeComponent(taskId));
}

QString AppRoutes::habitDetails(const QString &habitId)
{
    return RouteConstants::habitDetails(encodeComponent(habitId));
}

QString AppRoutes::goalDetails(const QString &goalId)
{
    return RouteConstants::goalDetails(encodeComponent(goalId));
}

QString AppRoutes::goalEdit(const QString &goalId)
{
    return RouteConstants::goalEdit(encodeComponent(goalId));
}

QString AppRoutes::noteDetails(const QString &noteId)
{
    return RouteConstants::noteDetails(encodeComponent(noteId));
}

QString AppRoutes::bookDetails(const QString &bookId)
{
    return RouteConstants::bookDetails(encodeComponent(bookId));
}

QString AppRoutes::bookEdit(const QString &bookId)
{
    return RouteConstants::bookEdit(encodeComponent(bookId));
}

QString AppRoutes::bookNotes(const QString &bookId)
{
    // The path must keep the shape of the books row ending in notes in entityPatterns, or match
    // will no longer recognise it; the other entity paths depend on their rows in the same way.
    return RouteConstants::bookNotes(encodeComponent(bookId));
}

QString AppRoutes::tripDetails(const QString &tripId)
{
    return RouteConstants::tripDetails(encodeComponent(tripId));
}

QString AppRoutes::tripEdit(const QString &tripId)
{
    return RouteConstants::tripEdit(encodeComponent(tripId));
}

QString AppRoutes::supportTicket(const QString &ticketId)
{
    // The prefix is written out here and must agree with the support row of entityPatterns: "42"
    // gives "/support/42", which match reads back as ticketId "42". An empty id leaves
    // "/support/", which normalises to "/support" and fits no entity pattern.
    return u"/support/"_s + encodeComponent(ticketId);
}

} // namespace vevuvi
