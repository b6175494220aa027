#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class TravelChecklistCategory { essential, documents, clothing, hygiene, medicine, electronics, other };
constexpr auto enumNameTable(TravelChecklistCategory)
{
    return enumNames(u"essential", u"documents", u"clothing", u"hygiene", u"medicine", u"electronics", u"other");
}

// One entry of a trip's packing list; its times are local.
struct TravelChecklistItem {
    QString id;
    QString tripId;
    QString title;
    TravelChecklistCategory category = TravelChecklistCategory::other;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    bool isPacked = false;
    bool isRequired = false;
    // The place in the list, set once when the item is added.
    int sortOrder = 0;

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
};

} // namespace vevuvi
