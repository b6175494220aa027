#pragma once

#include "features/home_widgets/domain/home_widget_action_payload.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace vevuvi {

// Links of the app's scheme that home-screen widgets open: vevuvi://widget/<destination>
// with the optional query keys action, itemId and userId.

// The destination name (first path segment, trimmed, lower case) when the link is a widget
// link to one of the known destinations; scheme and host are compared in any case.
std::optional<QString> homeWidgetDestinationFromUri(const QUrl &uri);

// The action a widget link carries: only "toggle_medication" on "medications" and
// "toggle_travel_checklist" on "travel", each with a non-blank itemId and userId.
std::optional<HomeWidgetActionPayload> homeWidgetActionFromUri(const QUrl &uri, const QString &destination);

// The route a destination opens; none for a name outside the table.
std::optional<QString> homeWidgetRoute(const QString &destination);

// The route a widget link opens when it carries no action.
std::optional<QString> homeWidgetRouteFromUri(const QUrl &uri);

} // namespace vevuvi
