/*
 * Converts between Gregorian and Jalali dates by integer arithmetic on day counts. Each direction
 * turns a date into days since its own calendar's base, shifts the count by dayOffset to the other
 * base, and peels off long cycles, four-year blocks, years and months. Jalali leap years follow a
 * fixed 33-year cycle. Range checks throw RangeError before the arithmetic starts.
 */
#include "core/datetime/persian_date_converter.h"

#include "core/datetime/civil_calendar.h"
#include "core/datetime/date_time.h"
#include "core/errors/core_error.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int cycleYears = 33;
constexpr int cycleDays = 12053;
constexpr int fourYearDays = 1461;
// Day 79 counted from 1 January 1600, which is 20 March 1600, is month 1 day 1 of epochYear.
constexpr int dayOffset = 79;
constexpr int gregorianBaseYear = 1600;
constexpr int gregorianPeriodDays = 146097;
constexpr int centuryDays = 36524;
// Must agree with the leap terms in toGregorian() and the 366-day first year of each block in
// fromGregorian().
constexpr std::array<int, 8> leapPositions{0, 4, 8, 12, 16, 20, 24, 28};
constexpr std::array<int, 12> gregorianMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void checkRange(int value, int minimum, int maximum, const QString &name)
{
    if (value < minimum || value > maximum)
        throw RangeError(value, minimum, maximum, name);
}

void checkJalaliYear(int year)
{
    checkRange(year, PersianDateConverter::epochYear, PersianDateConverter::maxYear, u"year"_s);
}

void checkMonth(int month)
{
    checkRange(month, 1, 12, u"month"_s);
}

} // namespace

// Both readings are tested because a UTC value near New Year can fall in another year locally.
bool PersianDateConverter::accepts(const DateTime &date)
{
    const auto inRange = [](int year) { return year >= minGregorianYear && year <= maxGregorianYear; };
    return inRange(date.year()) && inRange(date.toLocal().year());
}

const DateTime &PersianDateConverter::requireAccepted(const DateTime &date)
{
    if (!accepts(date)) {
        const int year =
            date.year() < minGregorianYear || date.year() > maxGregorianYear ? date.year() : date.toLocal().year();
        checkRange(year, minGregorianYear, maxGregorianYear, u"year"_s);
    }
    return date;
}

const std::optional<DateTime> &PersianDateConverter::requireAccepted(const std::optional<DateTime> &date)
{
    if (date)
        requireAccepted(*date);
    return date;
}

PersianDate PersianDateConverter::fromGregorian(const DateTime &date)
{
    const int year = date.year();
    checkRange(year, minGregorianYear, maxGregorianYear, u"year"_s);
    const int month = date.month();
    const int day = date.day();

    const int gy = year - gregorianBaseYear;
    const int gm = month - 1;
    const int gd = day - 1;

    // Full years before this one plus their leap days. For 20 March 2024 this gives 154863; the
    // month and day bring n to 154942, j to 154863, and the result to epochYear + 424, month 1,
    // day 1.
    int n = 365 * gy + (gy + 3) / 4 - (gy + 99) / 100 + (gy + 399) / 400;
    for (int i = 0; i < gm; ++i)
        n += gregorianMonthDays[std::size_t(i)];
    if (gm > 1 && civil::isLeapYear(year))
        ++n;
    n += gd;

    int j = n - dayOffset;
    int jy = epochYear + cycleYears * (j / cycleDays);
    j %= cycleDays;
    jy += 4 * (j / fourYearDays);
    j %= fourYearDays;
    // The first year of each four has 366 days; dropping one day lets the rest divide evenly by
    // 365.
    if (j >= 366) {
        jy += (j - 1) / 365;
        j = (j - 1) % 365;
    }
    if (j < 186)
        return PersianDate(jy, 1 + j / 31, 1 + j % 31);
    return PersianDate(jy, 7 + (j - 186) / 30, 1 + (j - 186) % 30);
}

DateTime PersianDateConverter::toGregorian(const PersianDate &date)
{
    validateDate(date.year(), date.month(), date.day());
    const int jy = date.year() - epochYear;
    const int jm = date.month() - 1;
    const int jd = date.day() - 1;

    int n = 365 * jy + 8 * (jy / cycleYears) + ((jy % cycleYears) + 3) / 4;
    for (int i = 0; i < jm; ++i)
        n += i < 6 ? 31 : 30;
    n += jd;

    int g = n + dayOffset;
    int gy = gregorianBaseYear + 400 * (g / gregorianPeriodDays);
    g %= gregorianPeriodDays;
    bool leap = true;
    // The first century of a 400-year period has one day more than the others. A later century
    // opens with a common year, so once past that year the day is put back to fit the four-year
    // blocks.
    if (g >= centuryDays + 1) {
        --g;
        gy += 100 * (g / centuryDays);
        g %= centuryDays;
        if (g >= 365)
            ++g;
        else
            leap = false;
    }
    gy += 4 * (g / fourYearDays);
    g %= fourYearDays;
    if (g >= 366) {
        leap = false;
        --g;
        gy += g / 365;
        g %= 365;
    }
    int month = 0;
    for (; month < 12; ++month) {
        const int length = gregorianMonthDays[std::size_t(month)] + (month == 1 && leap ? 1 : 0);
        if (g < length)
            break;
        g -= length;
    }
    return DateTime::local(gy, month + 1, g + 1);
}

bool PersianDateConverter::isLeapYear(int year)
{
    checkJalaliYear(year);
    // The check above keeps year at or above epochYear, so the remainder is not negative.
    const int position = (year - epochYear) % cycleYears;
    for (int p : leapPositions) {
        if (p == position)
            return true;
    }
    return false;
}

int PersianDateConverter::daysInMonth(int year, int month)
{
    checkMonth(month);
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return isLeapYear(year) ? 30 : 29;
}

void PersianDateConverter::validateDate(int year, int month, int day)
{
    // Year and month go first, since the day limit depends on them.
    checkJalaliYear(year);
    checkMonth(month);
    checkRange(day, 1, daysInMonth(year, month), u"day"_s);
}

} // namespace vevuvi
