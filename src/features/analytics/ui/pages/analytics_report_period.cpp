/*
 * Turns a report period and an anchor day into a date range, the moves between ranges and Persian
 * headings. periodRange finds the first and last day of the period holding the anchor, and
 * fullRangeFor cuts that at today. shiftAnchor moves only the anchor, so the range has to be
 * computed again afterwards. canMoveNext and canMovePrevious test such a move without making it.
 * The functions keep no state, and a date is reduced to its local day before it is converted to
 * the Jalali calendar.
 */
#include "features/analytics/ui/pages/analytics_report_period.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"

using namespace Qt::StringLiterals;

namespace vevuvi::analytics_period {
namespace {

// Rounds down for a positive b: floorDiv(-1, 12) is -1, where plain division gives 0.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Relies on DateTime::local carrying a day outside the month into the neighbouring one. Counting
// calendar days, not 24-hour spans, keeps the result at midnight when the clocks change.
DateTime plusDays(const DateTime &day, int days)
{
    return DateTime::local(day.year(), day.month(), day.day() + days);
}

// Jalali (year, month) `months` away from (year, month).
PersianDate shiftedMonth(const PersianDate &date, int months)
{
    // Counts months from zero across years, so a year boundary needs no special case: 1403/02
    // moved by -2 gives n = 16835, hence year 1402 and month 12.
    const int n = 12 * date.year() + (date.month() - 1) + months;
    const int year = floorDiv(n, 12);
    return PersianDate(year, n - 12 * year + 1, 1);
}

// The year matters because the last Jalali month is a day longer in leap years.
DateTime lastDayOf(int year, int month)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, PersianDateConverter::daysInMonth(year, month)));
}

constexpr int firstFullYear = 980;

} // namespace

DateTime dayOf(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

ReportRange periodRange(TrendReportPeriod period, const DateTime &anchor)
{
    const DateTime d = dayOf(anchor);
    switch (period) {
    case TrendReportPeriod::weekly: {
        // Days since Saturday, 0 to 6. The % operator keeps the sign of a negative difference, so
        // 7 is added before the second %.
        const int back = ((d.weekday() - DateTime::saturday) % 7 + 7) % 7;
        const DateTime start = plusDays(d, -back);
        return {start, plusDays(start, 6)};
    }
    case TrendReportPeriod::monthly: {
        const PersianDate p = PersianDateConverter::fromGregorian(d);
        return {PersianDateConverter::toGregorian(PersianDate(p.year(), p.month(), 1)), lastDayOf(p.year(), p.month())};
    }
    case TrendReportPeriod::quarterly: {
        const PersianDate p = PersianDateConverter::fromGregorian(d);
        // The anchor's month is the last of the three: an anchor in 1403/07 gives 1403/05/01 to
        // the end of 1403/07.
        return {PersianDateConverter::toGregorian(shiftedMonth(PersianDate(p.year(), p.month(), 1), -2)),
                lastDayOf(p.year(), p.month())};
    }
    case TrendReportPeriod::yearly: {
        const PersianDate p = PersianDateConverter::fromGregorian(d);
        return {PersianDateConverter::toGregorian(PersianDate(p.year(), 1, 1)), lastDayOf(p.year(), 12)};
    }
    }
    return {d, d};
}

ReportRange fullRangeFor(TrendReportPeriod period, const DateTime &anchor, const DateTime &today)
{
    ReportRange range = periodRange(period, anchor);
    const DateTime t = dayOf(today);
    // A period wholly after today stays uncut, since the cut would put its end before its start.
    if (!range.start.isAfter(t) && range.end.isAfter(t))
        range.end = t;
    return range;
}

DateTime shiftPersianMonth(const DateTime &date, int months)
{
    return PersianDateConverter::toGregorian(shiftedMonth(PersianDateConverter::fromGregorian(dayOf(date)), months));
}

DateTime shiftAnchor(TrendReportPeriod period, const DateTime &anchor, int steps)
{
    switch (period) {
    case TrendReportPeriod::weekly:
        return plusDays(dayOf(anchor), 7 * steps);
    case TrendReportPeriod::monthly:
        return shiftPersianMonth(anchor, steps);
    case TrendReportPeriod::quarterly:
        // Three months a step makes neighbouring ranges meet without overlap: months 05 to 07
        // follow 02 to 04.
        return shiftPersianMonth(anchor, 3 * steps);
    case TrendReportPeriod::yearly: {
        const PersianDate p = PersianDateConverter::fromGregorian(dayOf(anchor));
        return PersianDateConverter::toGregorian(PersianDate(p.year() + steps, 1, 1));
    }
    }
    return anchor;
}

bool canMoveNext(TrendReportPeriod period, const DateTime &anchor, const DateTime &today)
{
    try {
        const DateTime next = shiftAnchor(period, anchor, 1);
        // Only the start is compared, so a next period that has begun but not ended can be opened.
        return !fullRangeFor(period, next, today).start.isAfter(dayOf(today));
    } catch (const RangeError &) {
        return false;
    }
}

DateTime earliestStart()
{
    return PersianDateConverter::toGregorian(PersianDate(firstFullYear, 1, 1));
}

bool canMovePrevious(TrendReportPeriod period, const DateTime &anchor)
{
    try {
        const DateTime bound = earliestStart();
        if (period == TrendReportPeriod::weekly) {
            const DateTime back = plusDays(dayOf(anchor), -7);
            const int offset = ((back.weekday() - DateTime::saturday) % 7 + 7) % 7;
            return !plusDays(back, -offset).isBefore(bound);
        }
        // Month moves land on a first day; a year before the bound is refused before it is
        // converted.
        const PersianDate p = PersianDateConverter::fromGregorian(dayOf(anchor));
        const int months = period == TrendReportPeriod::monthly ? 1 : (period == TrendReportPeriod::quarterly ? 3 : 12);
        PersianDate first = shiftedMonth(PersianDate(p.year(), p.month(), 1), -months);
        if (period == TrendReportPeriod::yearly)
            first = PersianDate(p.year() - 1, 1, 1);
        // The range starts two months before its anchor month: from 980/06 the previous one starts
        // in 980/01 and is allowed, from 980/05 it would start in 979/12 and is refused.
        if (period == TrendReportPeriod::quarterly)
            first = shiftedMonth(first, -2);
        return first.year() >= firstFullYear;
    } catch (const RangeError &) {
        return false;
    }
}

QString formatPersian(const DateTime &date)
{
    return StringX::toPersianDigits(PersianDateConverter::fromGregorian(dayOf(date)).toString());
}

QString rangeText(const DateTime &from, const DateTime &to)
{
    return formatPersian(from) + u" تا "_s + formatPersian(to);
}

QString periodTitle(TrendReportPeriod period, const DateTime &anchor, const DateTime &from, const DateTime &to)
{
    // Only the week's heading uses from and to; the others depend on the anchor alone.
    if (period == TrendReportPeriod::weekly)
        return rangeText(from, to);
    const PersianDate p = PersianDateConverter::fromGregorian(dayOf(anchor));
    const QString monthYear = DateFormatter::jalaliMonthName(p.month()) + u' ' + StringX::persianNumber(p.year());
    switch (period) {
    case TrendReportPeriod::monthly:
        return monthYear;
    case TrendReportPeriod::quarterly:
        return u"سه ماه تا "_s + monthYear;
    default:
        return u"سال "_s + StringX::persianNumber(p.year());
    }
}

QString periodWord(TrendReportPeriod period)
{
    switch (period) {
    case TrendReportPeriod::weekly:
        return u"هفتگی"_s;
    case TrendReportPeriod::monthly:
        return u"ماهانه"_s;
    case TrendReportPeriod::quarterly:
        return u"سه‌ماهه"_s;
    case TrendReportPeriod::yearly:
        return u"سالانه"_s;
    }
    return {};
}

} // namespace vevuvi::analytics_period
