#pragma once

#include <QString>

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
    // Persian and Arabic-Indic digits become ASCII digits; everything else stays.
    static QString toAsciiDigits(const QString &text);

    // The number in plain decimal syntax (optional sign, digits with at most one point,
    // optional exponent: "12", "12.5", "-3", "1e3"), after turning Persian and
    // Arabic-Indic digits into ASCII and trimming white space. Anything else — hex,
    // digit grouping, NaN, Infinity, a value too large for a double — gives nullopt.
    // Never throws.
    static std::optional<double> toDoubleOrNull(const QString &text);
};

} // namespace vevuvi
