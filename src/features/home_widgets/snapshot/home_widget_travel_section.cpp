/*
 * Picks the trip to show and turns it, with its reservations, itinerary and packing list, into the
 * travel section. The lists are taken by value and sorted in place, so the caller's order is
 * untouched. Each search then takes the first fitting entry of its sorted list, which makes the
 * sort a condition of the result. Without a trip the section holds a null `trip` and no other key.
 */
#include "features/home_widgets/snapshot/home_widget_travel_section.h"

#include "core/shared/enum_names.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qsizetype kPackingLimit = 5;

// Orders by packed state, then required, then `sortOrder`, then title. An unpacked optional item
// therefore comes before a packed required one, and what is still to do fills the short list
// first.
bool packedBefore(const TravelChecklistItem &a, const TravelChecklistItem &b)
{
    if (a.isPacked != b.isPacked)
        return !a.isPacked;
    if (a.isRequired != b.isRequired)
        return a.isRequired;
    if (a.sortOrder != b.sortOrder)
        return a.sortOrder < b.sortOrder;
    return a.title < b.title;
}

} // namespace

std::optional<Trip> homeWidgetTravelTrip(const QList<Trip> &trips, const DateTime &now)
{
    std::optional<Trip> first;
    for (const Trip &trip : trips) {
        if (trip.status == TripStatus::cancelled || !(trip.isActiveAt(now) || trip.isUpcomingAt(now)))
            continue;
        // The earliest start wins, so on 10 June a trip running since 8 June is chosen over one
        // that begins on 20 June. Of two trips with the same start, the first in the list stays.
        if (!first || trip.startDate.isBefore(first->startDate))
            first = trip;
    }
    return first;
}

ValueMap homeWidgetTravelSection(const std::optional<Trip> &trip, QList<TravelChecklistItem> packing,
                                 QList<TravelReservation> reservations, QList<TravelItineraryItem> itinerary,
                                 const DateTime &now)
{
    if (!trip)
        return ValueMap{{u"trip"_s, Value()}};

    // Reservations without a start time go last.
    std::stable_sort(reservations.begin(), reservations.end(),
                     [](const TravelReservation &a, const TravelReservation &b) {
                         // Handles the missing times before either is dereferenced. Two
                         // reservations without a time compare as equal and keep their order.
                         if (!a.startAt || !b.startAt)
                             return a.startAt.has_value() && !b.startAt.has_value();
                         return a.startAt->isBefore(*b.startAt);
                     });
    // A reservation stays the next one for two hours after its start: at 15:00 one from 13:00
    // still shows, one from 12:59 does not.
    const DateTime reservationFrom = now - std::chrono::hours(2);
    Value nextReservation;
    for (const TravelReservation &reservation : reservations) {
        if (!reservation.startAt || reservation.startAt->isBefore(reservationFrom))
            continue;
        // The confirmation code is not written to the snapshot, only whether there is one that is
        // not blank.
        nextReservation = ValueMap{{u"id"_s, reservation.id},
                                   {u"title"_s, reservation.title},
                                   {u"type"_s, enumName(reservation.type)},
                                   {u"provider"_s, reservation.provider},
                                   {u"startAt"_s, *reservation.startAt},
                                   {u"location"_s, reservation.location},
                                   {u"hasConfirmationCode"_s, !reservation.confirmationCode.trimmed().isEmpty()}};
        break;
    }

    std::stable_sort(
        itinerary.begin(), itinerary.end(),
        [](const TravelItineraryItem &a, const TravelItineraryItem &b) { return a.startAt.isBefore(b.startAt); });
    Value nextItinerary;
    for (const TravelItineraryItem &item : itinerary) {
        // Measured by the end, not the start: at 15:00 an open item from 14:00 to 16:00 is still
        // the next one.
        if (item.isCompleted || item.endAt.isBefore(now))
            continue;
        nextItinerary = ValueMap{
            {u"id"_s, item.id}, {u"title"_s, item.title}, {u"startAt"_s, item.startAt}, {u"location"_s, item.location}};
        break;
    }

    std::stable_sort(packing.begin(), packing.end(), packedBefore);
    // Counted over the whole list before the cut: with 8 items, 3 of them packed, the readiness is
    // 0.375 and the five items shown are the unpacked ones.
    const qint64 packed =
        std::count_if(packing.begin(), packing.end(), [](const TravelChecklistItem &item) { return item.isPacked; });
    ValueList items;
    for (qsizetype i = 0; i < packing.size() && i < kPackingLimit; ++i) {
        const TravelChecklistItem &item = packing.at(i);
        items.append(ValueMap{{u"id"_s, item.id},
                              {u"title"_s, item.title},
                              {u"category"_s, enumName(item.category)},
                              {u"isPacked"_s, item.isPacked},
                              {u"isRequired"_s, item.isRequired}});
    }

    const ValueMap tripItem{{u"id"_s, trip->id},
                            {u"title"_s, trip->title},
                            {u"destination"_s, trip->destination},
                            {u"startDate"_s, trip->startDate},
                            {u"endDate"_s, trip->endDate},
                            {u"active"_s, trip->isActiveAt(now)},
                            {u"daysUntil"_s, qint64(trip->daysUntilStart(now))}};
    // An empty packing list gives a null readiness, which keeps "nothing to pack" apart from 0.0,
    // "nothing packed yet".
    return ValueMap{{u"trip"_s, tripItem},
                    {u"nextReservation"_s, nextReservation},
                    {u"nextItinerary"_s, nextItinerary},
                    {u"checklistPacked"_s, packed},
                    {u"checklistTotal"_s, qint64(packing.size())},
                    {u"readiness"_s, packing.isEmpty() ? Value() : Value(double(packed) / double(packing.size()))},
                    {u"checklistItems"_s, items}};
}

} // namespace vevuvi
