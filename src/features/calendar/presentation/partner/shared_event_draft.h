#pragma once

#include "core/datetime/date_time.h"
#include "features/partner/shared/domain/partner_shared_habit.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The times of a shared event being edited, with the rules the editor's switch and pickers
// follow. Days step by calendar days: an all-day end is the next local midnight.
struct SharedEventDraft {
    DateTime startsAt;
    DateTime endsAt;
    bool isAllDay = false;

    // 18:00 to 19:00 of the selected day.
    static SharedEventDraft forNewOn(const DateTime &selectedDate);
    static SharedEventDraft of(const PartnerSharedEvent &event);

    // On: from the start's midnight to the next one. Off: only the flag changes.
    void setAllDay(bool allDay);
    // The chosen day at the old start's time (midnight when all-day), keeping the length (one
    // hour when it was not positive; the next midnight when all-day).
    void pickDate(const DateTime &day);
    // The start's day at the time; an end no longer after the start moves to one hour after it.
    void pickStartTime(int hour, int minute);
    // The start's day at the time, the next day when that is not after the start.
    void pickEndTime(int hour, int minute);
};

} // namespace vevuvi
