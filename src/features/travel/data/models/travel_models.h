#pragma once

#include "core/shared/value.h"
#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

namespace vevuvi {

// Stored names: an exact value name, anything else reads as the fallback (planning, other).
TripStatus tripStatusFromStorage(const Value &value);
TravelReservationType travelReservationTypeFromStorage(const Value &value);
TravelExpenseCategory travelExpenseCategoryFromStorage(const Value &value);
TravelChecklistCategory travelChecklistCategoryFromStorage(const Value &value);

// The stored maps, "schemaVersion" first. Times are written as held: local ones without a
// zone, UTC ones with "Z"; read back the same way. fromMap() throws FormatError for a record
// without a required text or time (or, for an expense, a missing or negative amount) and
// TypeError when a number key holds another kind; a box leaves either out.
struct TripModel {
    static Trip fromMap(const ValueMap &map);
    static ValueMap toMap(const Trip &trip);
};

struct TravelItineraryItemModel {
    static TravelItineraryItem fromMap(const ValueMap &map);
    static ValueMap toMap(const TravelItineraryItem &item);
};

struct TravelReservationModel {
    static TravelReservation fromMap(const ValueMap &map);
    static ValueMap toMap(const TravelReservation &reservation);
};

struct TravelExpenseModel {
    static TravelExpense fromMap(const ValueMap &map);
    static ValueMap toMap(const TravelExpense &expense);
};

struct TravelChecklistItemModel {
    static TravelChecklistItem fromMap(const ValueMap &map);
    static ValueMap toMap(const TravelChecklistItem &item);
};

// Trimmed and upper-cased; "IRR" when empty.
QString travelSafeCurrency(const QString &code);

} // namespace vevuvi
