/*
 * Formats a walk's distance, duration, pace, speed, steps and dates, in Persian and, through the
 * methods with an English prefix, in English. Both languages share the helpers for clock, pace and
 * distance, which produce ASCII digits; the Persian methods convert the digits as their last step.
 * Out-of-range numbers are clamped, and a speed, pace or date that cannot be worked out becomes a
 * dash.
 */
#include "features/fitness/presentation/walking_session_display.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_formatter.h"
#include "core/extensions/string_x.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kDash = u"—"_s;

qint64 wholeSecondsOf(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString clockText(qint64 seconds)
{
    // 359,999 seconds is 99:59:59, the longest time with two hour digits. Negative input reads as
    // 00:00.
    seconds = std::clamp<qint64>(seconds, 0, 359'999);
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    return h > 0 ? twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s) : twoDigits(m) + u':' + twoDigits(s);
}

// Minutes per km as "m:ss"; none unless finite and above 0.
std::optional<QString> paceClock(std::optional<double> minutesPerKm)
{
    if (!minutesPerKm || !std::isfinite(*minutesPerKm) || *minutesPerKm <= 0.0)
        return std::nullopt;
    // Rounding to whole seconds before the split keeps the seconds below 60: 5.999 minutes become
    // 360 seconds and read 6:00, not 5:60.
    const double total = std::round(*minutesPerKm * 60.0);
    // Keeps the cast to qint64 below within its range.
    if (!std::isfinite(total) || total > 9.0e15)
        return std::nullopt;
    const qint64 seconds = qint64(total);
    return QString::number(seconds / 60) + u':' + twoDigits(seconds % 60);
}

double metersOrZero(double meters)
{
    // NaN, infinities and negatives become 0, so the casts and divisions that follow get a finite
    // number.
    return std::isfinite(meters) && meters > 0.0 ? meters : 0.0;
}

QString distanceDigits(double meters, const QString &km, const QString &m)
{
    meters = metersOrZero(meters);
    // 1250 m gives 1.25 with the km unit, 850 m gives 850 with the m unit. The units bring their
    // own leading space.
    if (meters >= 1000.0)
        return QString::number(meters / 1000.0, 'f', 2) + km;
    return QString::number(qint64(std::round(meters))) + m;
}

QString clock24(const DateTime &time)
{
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString grouped(qint64 n)
{
    QString digits = QString::number(n);
    // Works from the right so that earlier insertions don't shift later ones: 1234567 gets commas
    // at 4 and then 1. Stopping above 0 avoids a leading comma. The number must not be negative,
    // or the minus sign would count as a digit; englishSteps clamps it first.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return digits;
}

} // namespace

QString WalkingSessionDisplay::speed(const WalkingSession &walk)
{
    const auto kmh = walk.averageSpeedKilometersPerHour();
    // The average may be absent, not finite or zero; each of these shows the dash.
    if (!kmh || !std::isfinite(*kmh) || *kmh <= 0.0)
        return kDash;
    return StringX::toPersianNumberText(QString::number(*kmh, 'f', 1) + u" کیلومتر/ساعت"_s);
}

QString WalkingSessionDisplay::pace(const WalkingSession &walk)
{
    const auto text = paceClock(walk.averagePaceMinutesPerKilometer());
    return text ? StringX::toPersianDigits(*text + u" دقیقه/کیلومتر"_s) : kDash;
}

QString WalkingSessionDisplay::compactDuration(Duration duration)
{
    // Seconds are dropped, not rounded: 5430 seconds are 90 minutes and read as 1 hour and 30
    // minutes.
    const qint64 minutes = std::clamp<qint64>(wholeSecondsOf(duration) / 60, 0, 99'999);
    QString text;
    if (minutes < 60)
        text = QString::number(minutes) + u" دقیقه"_s;
    else if (minutes % 60 == 0)
        text = QString::number(minutes / 60) + u" ساعت"_s;
    else
        text = QString::number(minutes / 60) + u" ساعت و "_s + QString::number(minutes % 60) + u" دقیقه"_s;
    return StringX::toPersianDigits(text);
}

QString WalkingSessionDisplay::steps(qint64 steps)
{
    // englishSteps clamps to the same limits, so both languages show the same count.
    return StringX::toPersianDigits(QString::number(std::clamp<qint64>(steps, 0, 2'147'483'648LL)));
}

QString WalkingSessionDisplay::time(const DateTime &time)
{
    return StringX::toPersianDigits(clock24(time));
}

QString WalkingSessionDisplay::timeRange(const WalkingSession &walk)
{
    return time(walk.startedAt) + u" تا "_s + time(walk.endedAt);
}

QString WalkingSessionDisplay::date(const DateTime &time)
{
    // A formatter that throws costs only the date; dateLine still shows the times after the dash.
    try {
        return StringX::toPersianDigits(
            DateFormatter::format(time, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong));
    } catch (...) {
        return kDash;
    }
}

QString WalkingSessionDisplay::distance(double meters)
{
    return StringX::toPersianNumberText(distanceDigits(meters, u" کیلومتر"_s, u" متر"_s));
}

QString WalkingSessionDisplay::duration(Duration duration)
{
    return StringX::toPersianDigits(clockText(wholeSecondsOf(duration)));
}

QString WalkingSessionDisplay::pace(Duration duration, double meters)
{
    const qint64 seconds = wholeSecondsOf(duration);
    // The minimum distance also rules out a division by zero below. A duration under one second
    // has already been cut to 0 and gives the dash.
    if (!std::isfinite(meters) || meters < 50.0 || seconds <= 0)
        return kDash;
    // 600 seconds over 2000 m are 300 seconds per km; divided by 60 that is 5 minutes, shown as
    // 5:00.
    const double perKm = double(seconds) / (meters / 1000.0);
    if (!std::isfinite(perKm) || perKm <= 0.0)
        return kDash;
    const auto text = paceClock(perKm / 60.0);
    return text ? StringX::toPersianDigits(*text + u" دقیقه/کیلومتر"_s) : kDash;
}

QString WalkingSessionDisplay::englishDistance(double meters)
{
    return distanceDigits(meters, u" km"_s, u" m"_s);
}

QString WalkingSessionDisplay::englishDuration(Duration duration)
{
    return clockText(wholeSecondsOf(duration));
}

QString WalkingSessionDisplay::englishPace(const WalkingSession &walk)
{
    const auto text = paceClock(walk.averagePaceMinutesPerKilometer());
    return text ? *text + u" min/km"_s : kDash;
}

QString WalkingSessionDisplay::englishSteps(qint64 steps)
{
    return grouped(std::clamp<qint64>(steps, 0, 2'147'483'648LL));
}

QString WalkingSessionDisplay::englishDateLine(const WalkingSession &walk)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const DateTime &start = walk.startedAt;
    // Keeps the index inside the twelve names of the table.
    const int month = std::clamp(start.month(), 1, 12);
    // Only the start's date is printed, so a walk past midnight shows both times, such as
    // 23:50–00:20, under its first day.
    return QString::fromLatin1(months[month - 1]) + u' ' + QString::number(start.day()) + u", "_s
           + QString::number(start.year()) + u" • "_s + clock24(start) + u"–"_s + clock24(walk.endedAt);
}

QString WalkingSessionDisplay::dateLine(const WalkingSession &walk)
{
    return date(walk.startedAt) + u" • "_s + timeRange(walk);
}

} // namespace vevuvi
