/*
 * Translates links opened by home-screen widgets into routes and actions.
 * homeWidgetDestinationFromUri() checks scheme, host and first path segment, and accepts only
 * names that homeWidgetRoute() finds in the table. The normalised name it returns is the form
 * homeWidgetActionFromUri() compares against, so it should be passed on unchanged.
 */
#include "app/root/home_widget_links.h"

#include <QUrlQuery>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct DestinationRoute {
    QStringView name;
    QStringView route;
};

constexpr std::array<DestinationRoute, 19> destinations{{
    {u"today", u"/dashboard"},    {u"tasks", u"/tasks"},         {u"habits", u"/habits"},
    {u"calendar", u"/calendar"},  {u"focus", u"/focus"},         {u"goals", u"/goals"},
    {u"notes", u"/notes"},        {u"water", u"/life/water"},    {u"fitness", u"/life/fitness"},
    {u"weight", u"/life/weight"}, {u"nutrition", u"/nutrition"}, {u"medications", u"/life/medications"},
    {u"cycle", u"/life/cycle"},   {u"wellbeing", u"/energy"},    {u"education", u"/life/education"},
    {u"books", u"/life/books"},   {u"travel", u"/life/travel"},  {u"budget", u"/life/budget"},
    {u"alarms", u"/alarms"},
}};

std::optional<QString> queryValue(const QUrlQuery &query, const QString &key)
{
    // An absent key gives none, while a key with a blank value gives an empty string; callers that
    // need a value must test for both.
    if (!query.hasQueryItem(key))
        return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

} // namespace

std::optional<QString> homeWidgetRoute(const QString &destination)
{
    for (const DestinationRoute &entry : destinations) {
        if (entry.name == destination)
            return entry.route.toString();
    }
    return std::nullopt;
}

std::optional<QString> homeWidgetDestinationFromUri(const QUrl &uri)
{
    if (!uri.isValid() || uri.scheme().toLower() != u"vevuvi"_s || uri.host().toLower() != u"widget"_s)
        return std::nullopt;
    // Empty parts are skipped, so "/water/" and "//water" both give "water". Segments after the
    // first are ignored.
    const QStringList segments = uri.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    const QString name = segments.first().trimmed().toLower();
    if (!homeWidgetRoute(name))
        return std::nullopt;
    return name;
}

std::optional<HomeWidgetActionPayload> homeWidgetActionFromUri(const QUrl &uri, const QString &destination)
{
    const QUrlQuery query(uri);
    const std::optional<QString> action = queryValue(query, u"action"_s);
    if (!action)
        return std::nullopt;
    // An action counts only on its own destination, and its name is compared with case:
    // "toggle_medication" on "travel" yields none.
    const bool medication = destination == u"medications"_s && *action == u"toggle_medication"_s;
    const bool travel = destination == u"travel"_s && *action == u"toggle_travel_checklist"_s;
    if (!medication && !travel)
        return std::nullopt;
    const std::optional<QString> itemId = queryValue(query, u"itemId"_s);
    const std::optional<QString> userId = queryValue(query, u"userId"_s);
    if (!itemId || itemId->isEmpty() || !userId || userId->isEmpty())
        return std::nullopt;
    return HomeWidgetActionPayload{.type = *action, .itemId = *itemId, .userId = *userId, .family = destination};
}

std::optional<QString> homeWidgetRouteFromUri(const QUrl &uri)
{
    const std::optional<QString> destination = homeWidgetDestinationFromUri(uri);
    return destination ? homeWidgetRoute(*destination) : std::nullopt;
}

} // namespace vevuvi
