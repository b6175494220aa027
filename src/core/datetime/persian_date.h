#pragma once

#include <QtGlobal>

#include <compare>
#include <cstddef>
#include <functional>

class QString;

namespace vevuvi {
class Value;
}

namespace vevuvi {

// A day of the Jalali calendar. Not validated on construction; PersianDateConverter
// validates where it matters.
class PersianDate {
public:
    constexpr PersianDate(int year, int month, int day) noexcept : _year(year), _month(month), _day(day) {}

    constexpr int year() const noexcept { return _year; }
    constexpr int month() const noexcept { return _month; }
    constexpr int day() const noexcept { return _day; }

    // Ordered by year, then month, then day.
    constexpr auto operator<=>(const PersianDate &) const noexcept = default;
    constexpr bool operator==(const PersianDate &) const noexcept = default;
    // −1, 0 or 1.
    constexpr int compareTo(const PersianDate &other) const noexcept
    {
        const auto order = *this <=> other;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }

    // "YYYY/MM/DD" in ASCII digits, zero padded: "1403/01/05".
    QString toString() const;
    // {"year": year, "month": month, "day": day}.
    Value toJson() const;

    std::size_t hash() const noexcept;

private:
    int _year;
    int _month;
    int _day;
};

inline std::size_t qHash(const PersianDate &date, std::size_t seed = 0) noexcept
{
    return date.hash() ^ seed;
}

} // namespace vevuvi

template <>
struct std::hash<vevuvi::PersianDate> {
    std::size_t operator()(const vevuvi::PersianDate &date) const noexcept { return date.hash(); }
};
