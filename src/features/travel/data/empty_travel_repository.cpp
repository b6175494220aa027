/*
 * Gives empty answers for travel data: the base repository's own trip reads, plus a checklist that
 * finds nothing and drops what it is asked to save.
 */
#include "features/travel/data/empty_travel_repository.h"

namespace vevuvi {

std::shared_ptr<TravelTripsStream> TravelRepository::watchTrips()
{
    auto trips = std::make_shared<TravelTripsStream>();
    trips->add({});
    return trips;
}

QCoro::Task<QList<TravelTrip>> TravelRepository::getTrips()
{
    co_return QList<TravelTrip>{};
}

QCoro::Task<std::optional<TravelChecklistItem>> EmptyTravelRepository::getChecklistItemById(QString)
{
    co_return std::nullopt;
}

QCoro::Task<void> EmptyTravelRepository::saveChecklistItem(TravelChecklistItem)
{
    co_return;
}

} // namespace vevuvi
