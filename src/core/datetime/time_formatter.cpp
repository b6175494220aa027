/*
 * Turns clock times, durations and distances between two instants into Persian text. Durations and
 * distances both become an unsigned microsecond count plus a sign or direction, and one helper
 * splits that count into days, hours and minutes. Relative texts first cut the distance down to
 * its largest unit, so the helper then prints a single part. Nothing is kept between calls.
 */
#include "core/datetime/time_formatter.h"

#include "core/datetime/date_formatter.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr quint64 microsPerMinute = 60ULL * 1000 * 1000;
constexpr quint64 microsPerHour = 60 * microsPerMinute;
constexpr quint64 microsPerDay = 24 * microsPerHour;

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// Works on the magnitude in unsigned microseconds so that no duration (and no distance
// between two date-times) can overflow on negation.
QString formatMagnitude(quint64 micros, bool negative, bool abbreviated)
{
    const quint64 days = micros / microsPerDay;
    // Whole hours less those already counted as days: 25 h 30 min gives 1 day, 25 - 24 = 1 hour
    // and 1530 - 60 * 25 = 30 minutes.
    const quint64 hours = micros / microsPerHour - 24 * days;
    const quint64 minutes = micros / microsPerMinute - 60 * (micros / microsPerHour);

    QStringList parts;
    if (days > 0)
        parts << QString::number(days) + (abbreviated ? u"ر"_s : u" روز"_s);
    if (hours > 0)
        parts << QString::number(hours) + (abbreviated ? u"س"_s : u" ساعت"_s);
    if (minutes > 0 || parts.isEmpty())
        parts << QString::number(minutes) + (abbreviated ? u"د"_s : u" دقیقه"_s);

    QString text = parts.join(abbreviated ? u" "_s : u" و "_s);
    if (negative)
        text.prepend(u'-');
    return DateFormatter::toPersianDigits(text);
}

} // namespace

QString TimeFormatter::formatClock(const DateTime &dateTime)
{
    return DateFormatter::toPersianDigits(twoDigits(dateTime.hour()) + u':' + twoDigits(dateTime.minute()));
}

QString TimeFormatter::formatTimeOfDay(TimeOfDay time)
{
    // The date is only a carrier, since formatClock reads nothing but the hour and minute.
    return formatClock(DateTime::local(2000, 1, 1, time.hour, time.minute));
}

QString TimeFormatter::formatDuration(Duration duration, bool abbreviated)
{
    const qint64 count = duration.count();
    const bool negative = count < 0;
    // Unsigned subtraction works modulo 2^64: -5 becomes 5, and the lowest qint64 becomes 2^63,
    // which a signed negation could not hold.
    const quint64 magnitude = negative ? quint64(0) - quint64(count) : quint64(count);
    return formatMagnitude(magnitude, negative, abbreviated);
}

QString TimeFormatter::relativeTo(const DateTime &dateTime)
{
    return relativeTo(dateTime, DateTime::now());
}

QString TimeFormatter::relativeTo(const DateTime &dateTime, const DateTime &now)
{
    const qint64 at = dateTime.microsecondsSinceEpoch();
    const qint64 from = now.microsecondsSinceEpoch();
    const bool future = at >= from;
    // The true distance always fits in 64 unsigned bits; wrap-around subtraction gives it.
    quint64 distance = future ? quint64(at) - quint64(from) : quint64(from) - quint64(at);

    // Cutting the remainder leaves one unit: 3 h 59 min becomes 3 h, and 2 days 5 h becomes 2
    // days. Equal instants count as future, but they end in the last branch, which uses no
    // direction.
    if (distance >= microsPerDay)
        distance -= distance % microsPerDay;
    else if (distance >= microsPerHour)
        distance -= distance % microsPerHour;
    else if (distance >= microsPerMinute)
        distance -= distance % microsPerMinute;
    else
        return u"همین حالا"_s;

    return formatMagnitude(distance, false, false) + (future ? u" دیگر"_s : u" پیش"_s);
}

} // namespace vevuvi
