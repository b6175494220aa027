/*
 * Turns trip numbers and dates into Persian display text, and typed text back into numbers.
 * Display goes through grouped() or StringX for the digits, while reading first reduces the text
 * to plain ASCII and then checks it character by character. Nothing here keeps state. Values that
 * cannot be shown become zero or an empty string, and text that cannot be read becomes nullopt, so
 * callers get no exception from a bad date or a mistyped number.
 */
#include "features/travel/ui/travel_formatters.h"

#include "core/datetime/date_formatter.h"
#include "core/extensions/string_x.h"

#include <cmath>
#include <exception>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Needs a magnitude of zero or more: a minus sign would be counted as a digit, so "-123" would get
// a separator right after the sign.
QString grouped(double magnitude)
{
    const double rounded = std::round(magnitude);
    // Below the limit the value fits qint64, so the cast is defined; larger values are printed
    // directly from the double.
    const QString digits = rounded < 9.0e15 ? QString::number(qint64(rounded)) : QString::number(rounded, 'f', 0);
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Separators go where the digits still to come are a multiple of three: 1234567 has seven
        // digits, so they land before index 1 and index 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QChar(0x066C);
        out += digits[i];
    }
    return out;
}

} // namespace

QString TravelFormatters::amount(double value)
{
    // NaN and infinity are shown as zero, since neither can be grouped.
    if (!std::isfinite(value))
        value = 0;
    return StringX::toPersianDigits(grouped(std::abs(value)));
}

QString TravelFormatters::money(const QString &currencyCode, double value)
{
    if (!std::isfinite(value))
        value = 0;
    QString text = grouped(std::abs(value));
    // A value that rounds to zero carries no sign.
    if (value < 0 && std::round(std::abs(value)) > 0)
        text.prepend(u'-');
    return StringX::toPersianDigits(text + u' ' + currencyCode);
}

QString TravelFormatters::percent(int percentage)
{
    return StringX::persianNumber(percentage) + u"٪"_s;
}

QString TravelFormatters::days(int count)
{
    return StringX::persianNumber(count) + u" روز"_s;
}

QString TravelFormatters::daysAhead(int count)
{
    return StringX::persianNumber(count) + u" روز دیگر"_s;
}

QString TravelFormatters::tripDayOf(const Trip &trip, const DateTime &now)
{
    // Counts from one, so the start day is day 1. The result is not clamped: two days after a
    // five-day trip ends it is 7 of 5.
    const qint64 day = travelDayNumber(now) - travelDayNumber(trip.startDate) + 1;
    return u"روز "_s + StringX::persianNumber(day) + u" از "_s + StringX::persianNumber(trip.durationDays());
}

QString TravelFormatters::day(const DateTime &date)
{
    try {
        return DateFormatter::format(date, AppDateFormatStyle::compact);
    } catch (const std::exception &) {
        return QString();
    }
}

QString TravelFormatters::dateRange(const Trip &trip)
{
    // A stored trip's days may lie outside the calendar's years; the range is then left out
    // rather than failing the card.
    try {
        // An end before the start collapses to the start day alone, so the range is not shown
        // backwards.
        if (trip.endDate.isBefore(trip.startDate))
            return DateFormatter::formatRange(trip.startDate, trip.startDate);
        return DateFormatter::formatRange(trip.startDate, trip.endDate);
    } catch (const std::exception &) {
        return QString();
    }
}

std::optional<double> TravelFormatters::parseNumber(const QString &text)
{
    QString plain = StringX::toAsciiDigits(text.trimmed());
    // Separators are dropped wherever they stand, without checking the group sizes: "1,2,3" reads
    // as 123.
    plain.remove(u',');
    plain.remove(u'٬');
    plain.replace(u'٫', u'.');
    if (plain.isEmpty())
        return std::nullopt;
    // Plain decimal only: an optional minus, digits and at most one point with digits around it.
    int points = 0;
    int digits = 0;
    // This scan keeps out forms a general number parser might accept, such as "1e5", "inf" or
    // "+5".
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == u'-' && i == 0)
            continue;
        if (c == u'.') {
            ++points;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
    }
    if (points > 1 || digits == 0)
        return std::nullopt;
    return StringX::toDoubleOrNull(plain);
}

std::optional<qint64> TravelFormatters::parseWholeNumber(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // A fraction of zero still counts as whole, so "12.0" gives 12 while "12.5" gives nullopt. The
    // size limit keeps the cast below within qint64.
    if (!value || std::trunc(*value) != *value || std::abs(*value) > 9.0e15)
        return std::nullopt;
    return qint64(*value);
}

QString TravelFormatters::editableNumber(double value)
{
    // For an IEEE double this is 17 - 2 = 15 significant digits, so 0.1 fills the field as 0.1
    // rather than 0.10000000000000001.
    const QString plain = std::trunc(value) == value && std::abs(value) < 9.0e15
                              ? QString::number(qint64(value))
                              : QString::number(value, 'g', std::numeric_limits<double>::max_digits10 - 2);
    return StringX::toPersianDigits(QString(plain).replace(u'.', u'٫'));
}

} // namespace vevuvi
