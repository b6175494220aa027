/*
 * Reduces date-times to local calendar days, so a trip's length, countdown and phase ignore the
 * time of day. The stream part keeps the newest trip list and passes it on to listeners.
 */
#include "features/travel/domain/trip.h"

#include "core/datetime/civil_calendar.h"
#include "core/datetime/date_only.h"

namespace vevuvi {

qint64 travelDayNumber(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return civil::daysFromCivil(local.year(), local.month(), local.day());
}

DateTime travelLocalMidnight(const DateTime &at)
{
    return dateOnly(at.toLocal());
}

int Trip::durationDays() const
{
    // 3 May to 5 May differ by 2, which makes 3 days with both ends counted.
    return int(travelDayNumber(endDate) - travelDayNumber(startDate)) + 1;
}

int Trip::daysUntilStart(const DateTime &now) const
{
    return int(travelDayNumber(startDate) - travelDayNumber(now));
}

bool Trip::isActiveAt(const DateTime &now) const
{
    if (status == TripStatus::cancelled || status == TripStatus::completed)
        return false;
    const qint64 today = travelDayNumber(now);
    return today >= travelDayNumber(startDate) && today <= travelDayNumber(endDate);
}

bool Trip::isUpcomingAt(const DateTime &now) const
{
    if (status == TripStatus::cancelled || status == TripStatus::completed)
        return false;
    return travelDayNumber(startDate) > travelDayNumber(now);
}

bool Trip::isPastAt(const DateTime &now) const
{
    // Completed trips are past at once, whatever their dates; a cancelled one only after its end
    // day.
    return status == TripStatus::completed || travelDayNumber(endDate) < travelDayNumber(now);
}

TravelTripsStream::TravelTripsStream() : _changes(BroadcastDelivery::sync) {}

TravelTripsStream::~TravelTripsStream() = default;

Subscription TravelTripsStream::listen(std::function<void(const QList<Trip> &)> onTrips)
{
    return _changes.listen(std::move(onTrips));
}

void TravelTripsStream::add(QList<Trip> trips)
{
    // Stored before the broadcast, so a listener that reads latest() finds the list it was just
    // given.
    _latest = trips;
    _changes.add(std::move(trips));
}

void TravelTripsStream::hold(WatchHandle source)
{
    _source = std::move(source);
}

} // namespace vevuvi
