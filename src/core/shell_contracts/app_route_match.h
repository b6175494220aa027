#pragma once

#include "core/shell_contracts/app_route_kind.h"

#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

namespace vevuvi {

// The route a location leads to: its kind and, for an entity path, the one id it carries
// ("taskId", "habitId", "goalId", "tripId", "bookId", "ticketId" or "noteId").
struct AppRouteMatch {
    AppRouteKind kind = AppRouteKind::unknown;
    QMap<QString, QString> parameters;

    // The parameter's value, or none when the match has no such parameter.
    std::optional<QString> operator[](QStringView name) const;

    // The match of every location the table does not know.
    static const AppRouteMatch &unknownMatch();

    friend bool operator==(const AppRouteMatch &, const AppRouteMatch &) = default;
};

} // namespace vevuvi
