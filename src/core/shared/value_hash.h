#pragma once

// The hash combination the value and its maps share.
#include <cstddef>

namespace vevuvi::value_hash {

inline std::size_t mix(std::size_t seed, std::size_t value) noexcept
{
    // boost::hash_combine with a 64-bit constant.
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace vevuvi::value_hash
