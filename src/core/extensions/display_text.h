#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// The text in a left-to-right isolate (U+2066 … U+2069), so a clock, a phone number or a
// sign-led number keeps its order inside a right-to-left text: "+۹۸ ۹۱۲".
QString leftToRightText(const QString &text);

// A whole number typed in any of the three digit sets (ASCII, Persian, Arabic-Indic), with
// an optional sign and white space around it ("۱۲", "٣", "-4"); nullopt for anything else
// or for a value beyond qint64.
std::optional<qint64> wholeNumberOrNull(const QString &text);

// A phone number as shown: an Iranian mobile number (ten digits from 9 after "+98", "0098",
// "98" or "0", in any digit set) as "+۹۸ ۹۱۲ ۰۰۰ ۰۰۰۰", any other number with its digits
// in Persian; both in a left-to-right isolate, so "+" stays in front inside Persian text.
QString phoneDisplayText(const QString &phone);

} // namespace vevuvi
