/*
 * Applies the editor's picks to a start and end time so that the end stays after the start. Each
 * method rebuilds the times from local calendar fields through at(), and several read startsAt
 * right after setting it, so the order of the assignments matters.
 */
#include "features/calendar/presentation/partner/shared_event_draft.h"

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// A dayOffset of 1 gives the same clock time on the next calendar day, also where that day is 23
// or 25 hours long.
DateTime at(const DateTime &day, int hour, int minute, int dayOffset = 0)
{
    const DateTime local = day.toLocal();
    return DateTime::local(local.year(), local.month(), local.day() + dayOffset, hour, minute);
}

} // namespace

SharedEventDraft SharedEventDraft::forNewOn(const DateTime &selectedDate)
{
    SharedEventDraft draft;
    draft.startsAt = at(selectedDate, 18, 0);
    draft.endsAt = draft.startsAt.add(Duration(1h));
    return draft;
}

SharedEventDraft SharedEventDraft::of(const PartnerSharedEvent &event)
{
    return {event.startsAt.toLocal(), event.endsAt.toLocal(), event.isAllDay};
}

void SharedEventDraft::setAllDay(bool allDay)
{
    isAllDay = allDay;
    if (!allDay)
        return;
    startsAt = at(startsAt, 0, 0);
    // Reads the startsAt set just above, so the end is the midnight after the new start.
    endsAt = at(startsAt, 0, 0, 1);
}

void SharedEventDraft::pickDate(const DateTime &day)
{
    // Measured before startsAt is overwritten. An event from 22:00 to 01:00 keeps its three hours
    // on the new day.
    const Duration length = endsAt.difference(startsAt);
    const DateTime start = startsAt.toLocal();
    startsAt = isAllDay ? at(day, 0, 0) : at(day, start.hour(), start.minute());
    if (isAllDay)
        endsAt = at(startsAt, 0, 0, 1);
    else
        endsAt = startsAt.add(length > Duration(0) ? length : Duration(1h));
}

void SharedEventDraft::pickStartTime(int hour, int minute)
{
    startsAt = at(startsAt, hour, minute);
    if (!endsAt.isAfter(startsAt))
        endsAt = startsAt.add(Duration(1h));
}

void SharedEventDraft::pickEndTime(int hour, int minute)
{
    DateTime end = at(startsAt, hour, minute);
    // With a start of 22:00, picking 01:00 means 01:00 on the next day. Picking 22:00 also moves
    // to the next day, since an equal time is not after the start.
    if (!end.isAfter(startsAt))
        end = at(startsAt, hour, minute, 1);
    endsAt = end;
}

} // namespace vevuvi
