/*
 * Passes each added trip list to the listeners and keeps the newest.
 */
#include "features/travel/domain/travel_trip.h"

namespace vevuvi {

TravelTripsStream::TravelTripsStream() : _changes(BroadcastDelivery::sync) {}

Subscription TravelTripsStream::listen(std::function<void(const QList<TravelTrip> &)> onTrips)
{
    return _changes.listen(std::move(onTrips));
}

void TravelTripsStream::add(QList<TravelTrip> trips)
{
    // Stored first, so a listener that reads latest() during the broadcast gets this list.
    _latest = trips;
    _changes.add(std::move(trips));
}

} // namespace vevuvi
