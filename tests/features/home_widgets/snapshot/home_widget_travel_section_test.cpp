// The travel section: which trip is shown, its next reservation and itinerary item, and its
// packing in packing order.
#include "features/home_widgets/snapshot/home_widget_travel_section.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// One fixed noon stands in for the clock in each call below, so no result depends on when the test
// runs. The itinerary and reservation times are offsets from it.
const DateTime kTravelNow = DateTime::local(2025, 3, 21, 12);

// The days are day numbers in March 2025, the month of kTravelNow, so a trip can be placed by
// comparing them with 21: days 20 to 22 are active, 24 to 25 are upcoming, 10 to 12 are past.
Trip travelTrip(const QString &id, int startDay, int endDay, TripStatus status = TripStatus::confirmed)
{
    Trip trip;
    trip.id = id;
    trip.title = u"سفر "_s + id;
    trip.destination = u"شیراز"_s;
    trip.startDate = DateTime::local(2025, 3, startDay);
    trip.endDate = DateTime::local(2025, 3, endDay);
    trip.status = status;
    return trip;
}

TEST(HomeWidgetTravelSectionTest, TheTripIsTheActiveOrUpcomingOneStartingFirst_NeverACancelledOne)
{
    struct Case {
        const char *name;
        QList<Trip> trips;
        QString trip;
    };
    // The trip expected to win is listed last in the first two cases, so taking the first element
    // of the list would fail.
    const Case cases[] = {
        {"upcoming ones by start", {travelTrip(u"later"_s, 28, 30), travelTrip(u"sooner"_s, 24, 25)}, u"sooner"_s},
        {"an active one first", {travelTrip(u"later"_s, 28, 30), travelTrip(u"now"_s, 20, 22)}, u"now"_s},
        {"a cancelled one never", {travelTrip(u"off"_s, 22, 23, TripStatus::cancelled)}, {}},
        {"a past one never", {travelTrip(u"past"_s, 10, 12)}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Trip> trip = homeWidgetTravelTrip(c.trips, kTravelNow);
        EXPECT_EQ(trip ? trip->id : QString(), c.trip);
    }
    // Without a trip the section still carries its "trip" key, with a null value, and no other
    // key.
    EXPECT_EQ(homeWidgetTravelSection(std::nullopt, {}, {}, {}, kTravelNow), (ValueMap{{u"trip"_s, Value()}}));
}

TravelReservation travelBooking(const QString &id, std::optional<DateTime> startAt, QString code = {})
{
    TravelReservation reservation;
    reservation.id = id;
    reservation.title = u"رزرو "_s + id;
    reservation.type = TravelReservationType::hotel;
    reservation.startAt = startAt;
    reservation.confirmationCode = std::move(code);
    return reservation;
}

// Both times are relative to kTravelNow: a start of -3h with a length of 1h runs from 09:00 to
// 10:00 and is over by noon.
TravelItineraryItem travelStop(const QString &id, Duration startIn, Duration length, bool completed = false)
{
    TravelItineraryItem item;
    item.id = id;
    item.title = u"برنامه "_s + id;
    item.startAt = kTravelNow + startIn;
    item.endAt = item.startAt + length;
    item.isCompleted = completed;
    return item;
}

TravelChecklistItem travelPack(const QString &id, bool packed, bool required, int order)
{
    TravelChecklistItem item;
    item.id = id;
    item.title = id;
    item.isPacked = packed;
    item.isRequired = required;
    item.sortOrder = order;
    return item;
}

TEST(HomeWidgetTravelSectionTest, NextReservationStartedUnderTwoHoursAgo_NextUnfinishedStop_PackingOrder)
{
    const Trip trip = travelTrip(u"t"_s, 20, 25);
    // Three hours ago is past the two-hour limit, and ninety minutes ago is inside it and earlier
    // than tomorrow. The undated booking comes first but is not picked.
    const QList<TravelReservation> reservations{
        travelBooking(u"undated"_s, std::nullopt),
        travelBooking(u"threeHoursAgo"_s, kTravelNow - 3h),
        travelBooking(u"tomorrow"_s, kTravelNow + 24h),
        travelBooking(u"ninetyMinutesAgo"_s, kTravelNow - 90min, u"  "_s),
    };
    // "doneRunning" covers noon but is completed, so "running" (11:30 to 12:30) wins, although it
    // is listed last.
    const QList<TravelItineraryItem> itinerary{
        travelStop(u"later"_s, 5h, 1h),
        travelStop(u"ended"_s, -3h, 1h),
        travelStop(u"doneRunning"_s, -1h, 2h, true),
        travelStop(u"running"_s, -30min, 1h),
    };
    const QList<TravelChecklistItem> packing{
        travelPack(u"b-packed"_s, true, true, 0),    travelPack(u"optional"_s, false, false, 0),
        travelPack(u"z-required"_s, false, true, 2), travelPack(u"a-required"_s, false, true, 2),
        travelPack(u"first"_s, false, true, 1),      travelPack(u"a-packed"_s, true, false, 0),
    };
    const ValueMap section = homeWidgetTravelSection(trip, packing, reservations, itinerary, kTravelNow);
    EXPECT_EQ(section.keys(), (ValueList{u"trip"_s, u"nextReservation"_s, u"nextItinerary"_s, u"checklistPacked"_s,
                                         u"checklistTotal"_s, u"readiness"_s, u"checklistItems"_s}));
    EXPECT_EQ(section.value(u"trip"_s).get(u"active"_s), Value(true));
    EXPECT_EQ(section.value(u"trip"_s).get(u"daysUntil"_s), Value(qint64(-1)));
    const Value reservation = section.value(u"nextReservation"_s);
    EXPECT_EQ(reservation.get(u"id"_s), Value(u"ninetyMinutesAgo"_s));
    // The code of this booking is two spaces, and blank text counts as no code.
    EXPECT_EQ(reservation.get(u"hasConfirmationCode"_s), Value(false));
    EXPECT_EQ(reservation.get(u"type"_s), Value(u"hotel"_s));
    // The section tells only whether a code exists and must not carry the code itself.
    EXPECT_FALSE(reservation.toMap().contains(u"confirmationCode"_s));
    EXPECT_EQ(section.value(u"nextItinerary"_s).get(u"id"_s), Value(u"running"_s));
    EXPECT_EQ(section.value(u"checklistPacked"_s), Value(qint64(2)));
    EXPECT_EQ(section.value(u"checklistTotal"_s), Value(qint64(6)));
    // Optional items count on both sides: "a-packed" is not required, yet it is one of the two
    // packed out of six.
    EXPECT_EQ(section.value(u"readiness"_s), Value(2.0 / 6.0));
    QStringList order;
    for (const Value &item : section.value(u"checklistItems"_s).toList())
        order << *item.get(u"id"_s).asString();
    // Unpacked items come before packed ones, then required before optional, then by sortOrder,
    // then alphabetically. So "optional" with order 0 still follows "z-required" with order 2. The
    // list ends at five items: "a-packed" is left out here although the total above is six.
    EXPECT_EQ(order, (QStringList{u"first"_s, u"a-required"_s, u"z-required"_s, u"optional"_s, u"b-packed"_s}));

    const ValueMap bare = homeWidgetTravelSection(trip, {}, {}, {}, kTravelNow);
    // With nothing to pack, readiness is null and not a number, which avoids dividing zero by
    // zero.
    EXPECT_TRUE(bare.value(u"readiness"_s).isNull());
    EXPECT_EQ(bare.value(u"checklistTotal"_s), Value(qint64(0)));
    EXPECT_TRUE(bare.value(u"checklistItems"_s).toList().isEmpty());
    EXPECT_TRUE(bare.value(u"nextReservation"_s).isNull());
}

} // namespace
} // namespace vevuvi
