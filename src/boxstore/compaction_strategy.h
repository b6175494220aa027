#pragma once

#include <functional>

namespace vevuvi::boxstore {

// Decides from the number of live keys and of obsolete frames whether a box is compacted.
using CompactionStrategy = std::function<bool(int entries, int deletedEntries)>;

// More than 60 obsolete frames, and more than 0.15 of them per live key (always true when
// there are no live keys).
inline bool defaultCompactionStrategy(int entries, int deletedEntries)
{
    return deletedEntries > 60 && (entries == 0 || double(deletedEntries) / double(entries) > 0.15);
}

} // namespace vevuvi::boxstore
