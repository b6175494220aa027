#pragma once

namespace vevuvi {

// How DateFormatter writes a date.
enum class AppDateFormatStyle {
    numeric,     // ۱۴۰۳/۰۱/۰۵
    compact,     // ۵ فروردین
    long_,       // ۵ فروردین ۱۴۰۳ ("long" is a C++ keyword)
    weekdayLong, // یکشنبه، ۵ فروردین ۱۴۰۳
};

} // namespace vevuvi
