#pragma once

#include "features/travel/domain/trip.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The display texts the travel screens share, numbers in Persian digits, and the reading of
// the numbers a person types into them.
struct TravelFormatters {
    TravelFormatters() = delete;

    // Rounded to a whole number (halves away from zero), grouped by three with ",", Persian
    // digits, no currency: 999.5 → "۱,۰۰۰". Meant for amounts that are not negative.
    static QString amount(double value);
    // The rounded magnitude grouped as above, "-" in front when the value rounds below 0, a
    // space and the currency code: -250000.4, "IRR" → "-۲۵۰,۰۰۰ IRR"; -0.4 → "۰ IRR".
    static QString money(const QString &currencyCode, double value);
    // "۳۳٪": the whole percentage in Persian digits and the Arabic percent sign.
    static QString percent(int percentage);
    // "۵ روز"
    static QString days(int count);
    // "۵ روز دیگر"
    static QString daysAhead(int count);
    // "روز ۳ از ۵": the calendar day of `now` within the trip, and its length.
    static QString tripDayOf(const Trip &trip, const DateTime &now);
    // The day in the compact Jalali style, "۱۲ خرداد"; empty outside the calendar's years.
    static QString day(const DateTime &date);
    // The trip's start and end days: "۱۲ خرداد تا ۱۵ خرداد".
    static QString dateRange(const Trip &trip);

    // A number as typed: ASCII, Persian and Arabic-Indic digits, "," and "٬" between groups,
    // "." or "٫" as the decimal point, spaces around it. Anything else gives nullopt.
    static std::optional<double> parseNumber(const QString &text);
    // A whole number as typed (same digits and grouping, no fraction); nullopt otherwise.
    static std::optional<qint64> parseWholeNumber(const QString &text);
    // The number as the editors fill a field: a whole value without fraction digits, any other
    // with as many decimals as it needs (Persian digits, "٫", no grouping): 12 → "۱۲", 12.5 → "۱۲٫۵".
    static QString editableNumber(double value);
};

} // namespace vevuvi
