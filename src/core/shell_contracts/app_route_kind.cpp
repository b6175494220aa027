/*
 * Writes a route kind as text behind its type name.
 */
#include "core/shell_contracts/app_route_kind.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Holds only while unknown stays the last enumerator and each kind has a name.
static_assert(enumNameTable(AppRouteKind{}).size() == std::size_t(AppRouteKind::unknown) + 1);

QString toString(AppRouteKind kind)
{
    return u"AppRouteKind."_s + enumName(kind);
}

} // namespace vevuvi
