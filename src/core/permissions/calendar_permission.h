#pragma once

namespace vevuvi {

// The calendar permissions' registration type; it has no operations of its own.
class CalendarPermission {};

} // namespace vevuvi
