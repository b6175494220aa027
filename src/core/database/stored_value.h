#pragma once

#include "core/shared/value.h"

namespace vevuvi {

// The same stored record: the same shared map (one not written since), or equal values
// that are not maps. No fields of a map are compared.
inline bool sameStored(const Value &a, const Value &b)
{
    if (a.isMap() && b.isMap()) {
        const ValueMap left = a.toMap();
        const ValueMap right = b.toMap();
        if (left.isEmpty() || right.isEmpty())
            return left.isEmpty() && right.isEmpty();
        return left.identity() == right.identity();
    }
    return !a.isMap() && !b.isMap() && a == b;
}

} // namespace vevuvi
