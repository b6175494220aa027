#pragma once

#include "core/datetime/persian_date.h"

#include <optional>

namespace vevuvi {

class DateTime;

// Arithmetic Jalali calendar: a 33-year cycle of eight leap years anchored at year 979.
// Every failure is a RangeError naming the value, the bounds and the field.
class PersianDateConverter {
public:
    static constexpr int epochYear = 979;
    static constexpr int maxYear = 1878;
    static constexpr int minGregorianYear = 1601;
    static constexpr int maxGregorianYear = 2499;

    PersianDateConverter() = delete;

    // The Jalali day of the date-time's own calendar fields (UTC fields for a UTC value,
    // local ones otherwise); the clock time is ignored. Gregorian year 1601..2499.
    static PersianDate fromGregorian(const DateTime &date);
    // Whether fromGregorian takes the date-time, as it states its day and in local time.
    static bool accepts(const DateTime &date);
    // `date` when accepted; otherwise the range error of fromGregorian, on "year". Stored
    // records check their dates with it, so a far date refuses the record, not a page later.
    static const DateTime &requireAccepted(const DateTime &date);
    // As above for a date that may be missing; a missing one passes.
    static const std::optional<DateTime> &requireAccepted(const std::optional<DateTime> &date);
    // Validates the date, then gives its Gregorian day as local midnight.
    static DateTime toGregorian(const PersianDate &date);
    // Year 979..1878.
    static bool isLeapYear(int year);
    // Month 1..12; the year is checked only for month 12.
    static int daysInMonth(int year, int month);
    // Checks the year, then the month, then the day; throws at the first violation.
    static void validateDate(int year, int month, int day);
};

} // namespace vevuvi
