#pragma once

#include <QString>

#include <concepts>
#include <optional>

namespace vevuvi {

// Text helpers for user-facing numbers.
struct StringX {
    StringX() = delete;

    // Digits of all three sets (ASCII, Persian, Arabic-Indic) become Persian digits;
    // everything else stays.
    static QString toPersianDigits(const QString &text);
    // The decimal number in Persian digits: "۱۲۰۹", "-۳".
    static QString persianNumber(qint64 number);
    // A fractional value must say how it rounds: persianDecimal.
    template <std::floating_point T>
    static QString persianNumber(T) = delete;
    // The number with exactly `decimals` places (halves away from zero), Persian digits
    // and the Persian decimal separator: "۲٫۵۰", "-۰٫۷", "۱۲". A result of zero has no sign.
    static QString persianDecimal(double value, int decimals);
    // The whole number with Persian digits, grouped by three with the Persian thousands
    // separator: "۱۲٬۳۴۵", "-۱٬۰۰۰", "۹۹۹".
    static QString persianGrouped(qint64 number);
    // A number already written in ASCII form ("1,234.5", "40%") as a person reads it: digits
    // of every set become Persian, a point between digits "٫", a comma between digits "٬",
    // a percent sign after a digit "٪". Other text stays.
    static QString toPersianNumberText(const QString &text);
    // Persian and Arabic-Indic digits become ASCII digits; everything else stays.
    static QString toAsciiDigits(const QString &text);

    // The number in plain decimal syntax (optional sign, digits with at most one decimal
    // separator, "." or "٫", optional exponent: "12", "12.5", "۱۲٫۵", "-3", "1e3"), after
    // turning Persian and Arabic-Indic digits into ASCII and trimming white space. The
    // whole part may be grouped by three with "٬" ("۱٬۲۳۴٫۵"). Anything else — hex, other
    // grouping, NaN, Infinity, a value too large for a double — gives nullopt. Never throws.
    static std::optional<double> toDoubleOrNull(const QString &text);
};

} // namespace vevuvi
