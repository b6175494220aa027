#pragma once

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_calendar_system.h"

#include <QString>

namespace vevuvi {

class DateTime;

// Persian date texts: Persian month and weekday names, Persian digits. Stateless.
class DateFormatter {
public:
    DateFormatter() = delete;

    // The date in the given style. The Persian calendar throws RangeError for a
    // Gregorian year outside 1601..2499.
    static QString format(const DateTime &date, DateCalendarSystem calendar = DateCalendarSystem::persian,
                          AppDateFormatStyle style = AppDateFormatStyle::long_);
    // Persian calendar, given style.
    static QString format(const DateTime &date, AppDateFormatStyle style);

    // Month name, space, year: "اسفند ۱۴۰۲".
    static QString formatMonthYear(const DateTime &date, DateCalendarSystem calendar = DateCalendarSystem::persian);

    // "<compact start> تا <compact end>", or the compact start alone when both fall on
    // the same day. Throws ArgumentError when end is before start.
    static QString formatRange(const DateTime &start, const DateTime &end,
                               DateCalendarSystem calendar = DateCalendarSystem::persian);

    // ASCII digits become Persian digits; everything else (Arabic-Indic digits too) stays.
    static QString toPersianDigits(const QString &text);
    // Persian and Arabic-Indic digits become ASCII digits.
    static QString toEnglishDigits(const QString &text);

    // Name tables. Throw RangeError outside 1..12 (months) or 1..7 (weekdays).
    static QString jalaliMonthName(int month);
    static QString gregorianMonthName(int month);
    // 1 Monday … 7 Sunday.
    static QString weekdayName(int weekday);
};

} // namespace vevuvi
