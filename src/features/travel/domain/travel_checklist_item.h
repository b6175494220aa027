#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One entry of a trip's packing list.
struct TravelChecklistItem {
    QString id;
    QString tripId;
    QString title;
    bool isPacked = false;
    DateTime updatedAt;

    TravelChecklistItem copyWith(std::optional<bool> packed = std::nullopt,
                                 std::optional<DateTime> updated = std::nullopt) const
    {
        TravelChecklistItem copy = *this;
        if (packed)
            copy.isPacked = *packed;
        if (updated)
            copy.updatedAt = *updated;
        return copy;
    }

    bool operator==(const TravelChecklistItem &) const = default;
};

} // namespace vevuvi
