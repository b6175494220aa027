/*
 * Looks up a match's parameters by name and holds the one shared match for unknown locations.
 */
#include "core/shell_contracts/app_route_match.h"

namespace vevuvi {

std::optional<QString> AppRouteMatch::operator[](QStringView name) const
{
    const auto it = parameters.constFind(name.toString());
    if (it == parameters.constEnd())
        return std::nullopt;
    return *it;
}

const AppRouteMatch &AppRouteMatch::unknownMatch()
{
    static const AppRouteMatch match;
    return match;
}

} // namespace vevuvi
