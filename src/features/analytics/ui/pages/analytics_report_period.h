#pragma once

#include "core/datetime/date_time.h"
#include "features/analytics/domain/trend_report_period.h"

#include <QString>

namespace vevuvi::analytics_period {

// A range of whole days, both ends included, at local midnight.
struct ReportRange {
    DateTime start;
    DateTime end;

    friend bool operator==(const ReportRange &, const ReportRange &) = default;
};

// The local calendar day of `moment`, at 00:00.
DateTime dayOf(const DateTime &moment);

// The period that holds `anchor`, cut at `today` when it runs past it (a period that starts
// after today keeps its full range). Weeks run Saturday to Friday; months, three months and
// years follow the Jalali calendar.
ReportRange fullRangeFor(TrendReportPeriod period, const DateTime &anchor, const DateTime &today);
// The uncut range of the period that holds `anchor`.
ReportRange periodRange(TrendReportPeriod period, const DateTime &anchor);

// The first day of the Jalali month `months` away from the month of `date`.
DateTime shiftPersianMonth(const DateTime &date, int months);
// The anchor `steps` periods away: 7 days a week, else the first day of the month or year.
DateTime shiftAnchor(TrendReportPeriod period, const DateTime &anchor, int steps);

// The next period has started by `today`.
bool canMoveNext(TrendReportPeriod period, const DateTime &anchor, const DateTime &today);
// The previous period starts on or after the first day of the first Jalali year the date
// conversion covers in full.
bool canMovePrevious(TrendReportPeriod period, const DateTime &anchor);
// The first day of that year (1 Farvardin 980).
DateTime earliestStart();

// "1403/07/05": the Jalali date in ASCII digits, month and day padded.
QString formatPersian(const DateTime &date);
// "from تا to".
QString rangeText(const DateTime &from, const DateTime &to);
// The period's heading: the range for a week, "مهر 1403", "سه ماه تا مهر 1403" or "سال 1403".
QString periodTitle(TrendReportPeriod period, const DateTime &anchor, const DateTime &from, const DateTime &to);
// "هفتگی", "ماهانه", "سه‌ماهه" or "سالانه".
QString periodWord(TrendReportPeriod period);

} // namespace vevuvi::analytics_period
