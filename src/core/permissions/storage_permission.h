#pragma once

namespace vevuvi {

// The storage permissions' registration type; it has no operations of its own.
class StoragePermission {};

} // namespace vevuvi
