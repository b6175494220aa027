#pragma once

#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_trip.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

// The account's trips and their packing lists.
class TravelRepository {
public:
    virtual ~TravelRepository() = default;

    virtual QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString itemId) = 0;
    virtual QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) = 0;
    // The trips now and after every change. This form has none: one empty list.
    virtual std::shared_ptr<TravelTripsStream> watchTrips();
    // Every stored trip. This form has none.
    virtual QCoro::Task<QList<TravelTrip>> getTrips();
};

} // namespace vevuvi
