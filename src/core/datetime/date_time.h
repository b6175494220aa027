#pragma once

#include <QtGlobal>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

class QDateTime;
class QString;

namespace vevuvi {

// A span of time, in microseconds.
using Duration = std::chrono::microseconds;

// An instant (microseconds since 1970-01-01T00:00:00Z) seen either in UTC or in the
// process's local time zone (the C library's zone, so TZ is honoured).
//
// Fields given to local()/utc() are normalised (day 32 → next month, month 13 → next
// year, hour 25 → next day, negative values step back). A local wall time that the
// zone skips (a DST gap) resolves forward to the first instant that exists; an
// ambiguous one (a repeated hour) takes the earlier instant.
//
// `==` means the same instant and the same kind (UTC or local); isAtSameMomentAs()
// and compareTo() look at the instant only.
//
// The supported range is ±8,640,000,000,000,000 ms around the epoch; values outside
// it throw ArgumentError.
class DateTime {
public:
    static constexpr int monday = 1;
    static constexpr int tuesday = 2;
    static constexpr int wednesday = 3;
    static constexpr int thursday = 4;
    static constexpr int friday = 5;
    static constexpr int saturday = 6;
    static constexpr int sunday = 7;
    static constexpr int daysPerWeek = 7;

    static constexpr qint64 maxMillisecondsSinceEpoch = 8'640'000'000'000'000LL;

    // The epoch, in UTC.
    DateTime() = default;

    static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0, int microsecond = 0);
    static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0, int microsecond = 0);
    // The present instant, local.
    static DateTime now();

    static DateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc = false);
    static DateTime fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc = false);

    // ISO-8601 text: "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fraction]]" (a space may stand
    // for the T; "YYYYMMDD" and "HHMMSS" forms are accepted too), optionally followed
    // by "Z" or an offset "±HH[:MM]". With Z or an offset the result is UTC, without
    // it is local. A fraction keeps six digits (further digits are dropped). Fields must
    // be in range (month 1..12, a day of that month, hour 0..23, minute and second 0..59).
    // parse() throws FormatError on malformed text; tryParse() returns nullopt.
    static DateTime parse(const QString &text);
    static std::optional<DateTime> tryParse(const QString &text);

    qint64 microsecondsSinceEpoch() const noexcept { return _us; }
    // Floor of microsecondsSinceEpoch / 1000.
    qint64 millisecondsSinceEpoch() const noexcept;
    bool isUtc() const noexcept { return _isUtc; }

    // Fields in this value's own kind (UTC fields for a UTC value, local ones otherwise).
    int year() const;
    int month() const;       // 1..12
    int day() const;         // 1..31
    int hour() const;        // 0..23
    int minute() const;      // 0..59
    int second() const;      // 0..59
    int millisecond() const; // 0..999
    int microsecond() const; // 0..999
    int weekday() const;     // 1 Monday … 7 Sunday
    // The offset of this value's kind from UTC at this instant (zero for UTC).
    Duration timeZoneOffset() const;

    DateTime toUtc() const;
    DateTime toLocal() const;

    // Same kind, instant moved by exactly the duration.
    DateTime add(Duration duration) const;
    DateTime subtract(Duration duration) const;
    // this − other.
    Duration difference(const DateTime &other) const;

    bool isBefore(const DateTime &other) const noexcept { return _us < other._us; }
    bool isAfter(const DateTime &other) const noexcept { return _us > other._us; }
    bool isAtSameMomentAs(const DateTime &other) const noexcept { return _us == other._us; }
    // −1, 0 or 1 by instant.
    int compareTo(const DateTime &other) const noexcept { return _us < other._us ? -1 : (_us > other._us ? 1 : 0); }

    bool operator==(const DateTime &other) const noexcept = default;

    // "YYYY-MM-DDTHH:MM:SS.mmm[uuu][Z]"; microsecond digits only when non-zero.
    // A negative year has a leading "-"; years outside -9999..9999 get a sign and six digits.
    QString toIso8601String() const;
    // "YYYY-MM-DD HH:MM:SS.mmm[uuu][Z]" (years beyond four digits as they are).
    QString toString() const;

    std::size_t hash() const noexcept;

private:
    DateTime(qint64 us, bool isUtc) : _us(us), _isUtc(isUtc) {}

    qint64 _us = 0;
    bool _isUtc = true;
};

inline DateTime operator+(const DateTime &dt, Duration d)
{
    return dt.add(d);
}
inline DateTime operator-(const DateTime &dt, Duration d)
{
    return dt.subtract(d);
}
inline Duration operator-(const DateTime &a, const DateTime &b)
{
    return a.difference(b);
}

inline std::size_t qHash(const DateTime &dt, std::size_t seed = 0) noexcept
{
    return dt.hash() ^ seed;
}

// Qt edges only. A local DateTime becomes a Qt::LocalTime QDateTime, a UTC one Qt::UTC;
// sub-millisecond precision is lost on the way out. Coming in, Qt::LocalTime gives a local
// value and every other Qt::TimeSpec (UTC, a fixed offset, a named zone) a UTC one; an invalid
// or out-of-range QDateTime gives nullopt.
QDateTime toQDateTime(const DateTime &dateTime);
std::optional<DateTime> fromQDateTime(const QDateTime &dateTime);

} // namespace vevuvi

template <>
struct std::hash<vevuvi::DateTime> {
    std::size_t operator()(const vevuvi::DateTime &dt) const noexcept { return dt.hash(); }
};
