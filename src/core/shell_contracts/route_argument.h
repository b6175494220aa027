#pragma once

#include <any>

namespace vevuvi {

// A route's argument as T, or null when there is none or it has another type (which
// counts as none).
template <typename T>
const T *routeArgument(const std::any &arguments) noexcept
{
    return std::any_cast<T>(&arguments);
}

} // namespace vevuvi
