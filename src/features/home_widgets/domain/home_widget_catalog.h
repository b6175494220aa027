#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The widget families; the first ten are offered as widgets, in gallery order.
enum class HomeWidgetFamily {
    tasks,
    water,
    focus,
    wellbeing,
    cycle,
    weight,
    medications,
    budget,
    travel,
    fitness,
    habits,
    notes,
    calendar,
    goals,
};
constexpr auto enumNameTable(HomeWidgetFamily)
{
    return enumNames(u"tasks", u"water", u"focus", u"wellbeing", u"cycle", u"weight", u"medications", u"budget",
                     u"travel", u"fitness", u"habits", u"notes", u"calendar", u"goals");
}

// The family's value name ("tasks").
QString homeWidgetFamilyId(HomeWidgetFamily family);
bool isSystemHomeWidget(HomeWidgetFamily family);
// The ten system families in gallery order.
const QList<HomeWidgetFamily> &systemHomeWidgetFamilies();
// The family's name on the widget board and in the preview header.
QString homeWidgetFamilyLabel(HomeWidgetFamily family);
QString homeWidgetFamilyDescription(HomeWidgetFamily family);
// The feature that must be switched on for the family to be offered.
QString homeWidgetFamilyFeatureId(HomeWidgetFamily family);

enum class HomeWidgetVisualStyle { ambient, editorial, progress, timeline };
constexpr auto enumNameTable(HomeWidgetVisualStyle)
{
    return enumNames(u"ambient", u"editorial", u"progress", u"timeline");
}

// One widget design.
struct HomeWidgetVariant {
    QString id;
    HomeWidgetFamily family;
    QString title;
    QString subtitle;
    HomeWidgetVisualStyle style;
    int columns;
    int rows;
};

// The fixed designs, one per system family.
class HomeWidgetCatalog {
public:
    static const QList<HomeWidgetVariant> &variants();
    static std::optional<HomeWidgetVariant> byId(const QString &id);
    static QList<HomeWidgetVariant> forFamily(HomeWidgetFamily family);
};

// The gallery's titles, search and filtering.
class HomeWidgetGalleryCatalog {
public:
    static QString title(HomeWidgetFamily family);
    // The name the search knows a design by; its title for a design outside the catalog.
    static QString modeLabel(const HomeWidgetVariant &variant);
    // Only for system families; throws ArgumentError for any other.
    static HomeWidgetVariant primary(HomeWidgetFamily family);
    // Persian yeh and kaf, ZWNJs as spaces, runs of white space as one, lower case.
    static QString _normalize(const QString &text);
    // The families shown: a search looks through every enabled system family; without one, the
    // first eight starred when `recommendedOnly`, else all ten; disabled families never.
    static QList<HomeWidgetFamily> visible(const QList<HomeWidgetFamily> &enabled,
                                           const QList<HomeWidgetFamily> &starred, const QString &query,
                                           bool recommendedOnly);
};

} // namespace vevuvi
