/*
 * Stores a value as one microsecond count plus a UTC-or-local flag and derives calendar fields
 * only when asked. Building goes from fields to a wall time in microseconds and then to an
 * instant, with instantOfLocalWall() resolving the zone offset for local values. Reading runs the
 * other way: instant plus offset gives a wall time, which fieldsOfWall() splits for the getters
 * and the text forms. Field input, parsing and arithmetic pass through checkedUs(), which throws
 * outside the supported range. Local results depend on the C library's process-wide time zone, set
 * up on first use.
 */
#include "core/datetime/date_time.h"

#include "core/datetime/civil_calendar.h"
#include "core/errors/core_error.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <ctime>
#include <mutex>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qint64 usPerMs = 1000;
constexpr qint64 usPerSecond = 1'000'000;
constexpr qint64 usPerMinute = 60 * usPerSecond;
constexpr qint64 usPerHour = 60 * usPerMinute;
constexpr qint64 usPerDay = 24 * usPerHour;
// 8.64e18, below the 64-bit limit of about 9.22e18, so adding a zone offset or a day to a value in
// range cannot overflow.
constexpr qint64 maxUs = DateTime::maxMillisecondsSinceEpoch * usPerMs;

using civil::floorDiv;
using civil::floorMod;

[[noreturn]] void throwOutOfRange()
{
    throw ArgumentError(u"DateTime is outside valid range"_s);
}

// Takes 128 bits so that a caller's sum or product is compared before it is narrowed; both limits
// themselves are accepted.
qint64 checkedUs(__int128 us)
{
    if (us > maxUs || us < -maxUs)
        throwOutOfRange();
    return qint64(us);
}

// Offset of local time from UTC, in seconds, at the given instant.
qint64 localOffsetSeconds(qint64 epochSeconds)
{
    // POSIX lets localtime_r() skip reading TZ, so tzset() runs once before the first conversion;
    // call_once makes other threads wait for it.
    static std::once_flag tzInit;
    std::call_once(tzInit, [] { tzset(); });
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return 0;
    return tm.tm_gmtoff;
}

qint64 localOffsetUs(qint64 us)
{
    // Rounding down matters before 1970: -1 µs belongs to second -1, not second 0.
    return localOffsetSeconds(floorDiv(us, usPerSecond)) * usPerSecond;
}

// The instant whose local wall time is `wall` (microseconds of a wall clock counted as
// if it were UTC). An ambiguous wall time takes the earlier instant; a skipped one the
// first instant after the gap.
qint64 instantOfLocalWall(qint64 wall)
{
    // The zone can only be asked about instants, so the wall time is first treated as UTC and
    // offsets are taken there and a day either side, which brackets a nearby change.
    const std::array<qint64, 3> probes{localOffsetUs(wall - usPerDay), localOffsetUs(wall),
                                       localOffsetUs(wall + usPerDay)};
    std::optional<qint64> best;
    for (qint64 offset : probes) {
        const qint64 candidate = wall - offset;
        // An offset counts only if it is in force at the instant it produces. When clocks go back
        // from +2 to +1, wall 02:30 gives 00:30 and 01:30 UTC; both hold, and the smaller is kept.
        if (localOffsetUs(candidate) == offset && (!best || candidate < *best))
            best = candidate;
    }
    if (best)
        return *best;

    // A gap: the offset before it is smaller than after. The transition lies between the
    // wall time read with the later offset and with the earlier one.
    const qint64 before = probes.front();
    const qint64 after = probes.back();
    // Without a forward jump between the outer probes there is no gap to search, so the earlier
    // offset is used as it is.
    if (after <= before)
        return wall - before;
    // For a jump from +1 to +2 at 01:00 UTC, wall 02:30 gives lo = 00:30 and hi = 01:30 plus one
    // second; the search ends at 01:00 UTC, which reads 03:00 locally.
    qint64 lo = floorDiv(wall - after, usPerSecond);
    qint64 hi = floorDiv(wall - before, usPerSecond) + 1;
    const qint64 loOffset = localOffsetSeconds(lo);
    if (localOffsetSeconds(hi) == loOffset)
        return wall - before;
    // Smallest second in (lo, hi] whose offset differs from lo's.
    while (hi - lo > 1) {
        // lo keeps the old offset and hi a different one at each step, so hi ends on the first
        // second after the change.
        const qint64 mid = lo + (hi - lo) / 2;
        if (localOffsetSeconds(mid) == loOffset)
            lo = mid;
        else
            hi = mid;
    }
    return hi * usPerSecond;
}

// Counts from day 1 of the normalised month and adds the rest as plain amounts, so excess in a
// field carries upward. Month 0 of 2024 has index -1, which becomes December 2023; day 0 steps
// back to the last day of the month before.
__int128 fieldsToWallUs(int year, int month, int day, int hour, int minute, int second, int millisecond,
                        int microsecond)
{
    const qint64 monthIndex = qint64(month) - 1;
    const qint64 y = qint64(year) + floorDiv(monthIndex, 12);
    const int m = int(floorMod(monthIndex, 12)) + 1;
    // Keep the year within what the day count can carry before the range check.
    if (y > 1'000'000 || y < -1'000'000)
        throwOutOfRange();
    const qint64 days = civil::daysFromCivil(y, m, 1) + (qint64(day) - 1);
    // 128 bits are needed because a large day number times usPerDay can exceed 64 bits before the
    // caller's range check.
    return __int128(days) * usPerDay + __int128(hour) * usPerHour + __int128(minute) * usPerMinute
           + __int128(second) * usPerSecond + __int128(millisecond) * usPerMs + microsecond;
}

struct Fields {
    qint64 year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
    int microsecond;
    int weekday;
};

// Floor division keeps the time of day non-negative before 1970: wall -1 is day -1 with
// 86,399,999,999 µs left, read as 1969-12-31 23:59:59.999999.
Fields fieldsOfWall(qint64 wall)
{
    const qint64 days = floorDiv(wall, usPerDay);
    qint64 rest = floorMod(wall, usPerDay);
    const civil::Date date = civil::civilFromDays(days);
    Fields f{};
    f.year = date.year;
    f.month = date.month;
    f.day = date.day;
    f.hour = int(rest / usPerHour);
    rest %= usPerHour;
    f.minute = int(rest / usPerMinute);
    rest %= usPerMinute;
    f.second = int(rest / usPerSecond);
    rest %= usPerSecond;
    f.millisecond = int(rest / usPerMs);
    f.microsecond = int(rest % usPerMs);
    // Day 0, 1 January 1970, was a Thursday: (0 + 3) mod 7 + 1 = 4.
    f.weekday = int(floorMod(days + 3, 7)) + 1;
    return f;
}

// Writes `value` (not negative) with at least `width` digits, zeros in front.
void putDigits(char16_t *&out, qint64 value, int width)
{
    // Digits come out lowest first and are copied back in reverse; 20 slots hold the 19 digits a
    // qint64 can have.
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
}

// Built in place: every save of a record writes its times through here.
QString textForm(const DateTime &dt, QChar separator, bool isoYear)
{
    const qint64 wall = dt.microsecondsSinceEpoch() + dt.timeZoneOffset().count();
    const Fields f = fieldsOfWall(wall);
    // The longest text, a signed six-digit year with microseconds and Z, takes 30 units.
    char16_t buffer[64];
    char16_t *out = buffer;
    // Year 10000 is written +010000 in the ISO form, which parseIso() reads back through its
    // six-digit try.
    const bool sixDigits = isoYear && (f.year < -9999 || f.year > 9999);
    if (f.year < 0)
        *out++ = u'-';
    else if (sixDigits)
        *out++ = u'+';
    putDigits(out, f.year < 0 ? -f.year : f.year, sixDigits ? 6 : 4);
    *out++ = u'-';
    putDigits(out, f.month, 2);
    *out++ = u'-';
    putDigits(out, f.day, 2);
    *out++ = separator.unicode();
    putDigits(out, f.hour, 2);
    *out++ = u':';
    putDigits(out, f.minute, 2);
    *out++ = u':';
    putDigits(out, f.second, 2);
    *out++ = u'.';
    putDigits(out, f.millisecond, 3);
    if (f.microsecond != 0)
        putDigits(out, f.microsecond, 3);
    if (dt.isUtc())
        *out++ = u'Z';
    return QString(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

// A small reader over the ISO grammar.
class IsoReader {
public:
    explicit IsoReader(QStringView text) : _text(text) {}

    bool atEnd() const { return _pos >= _text.size(); }
    // At the end this is a null QChar, which matches none of the characters the parser asks for,
    // so take() simply fails there.
    QChar peek() const { return atEnd() ? QChar() : _text[_pos]; }
    bool take(QChar c)
    {
        if (peek() == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    bool isDigitAt(qsizetype pos) const { return pos < _text.size() && _text[pos] >= u'0' && _text[pos] <= u'9'; }
    // Exactly `count` digits.
    std::optional<int> digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigitAt(_pos))
                return std::nullopt;
            value = value * 10 + (_text[_pos].unicode() - u'0');
            ++_pos;
        }
        return value;
    }
    // A run of digits.
    QStringView digitRun()
    {
        const qsizetype start = _pos;
        while (isDigitAt(_pos))
            ++_pos;
        return _text.mid(start, _pos - start);
    }

private:
    QStringView _text;
    qsizetype _pos = 0;
};

int daysInGregorianMonth(qint64 year, int month)
{
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && civil::isLeapYear(year))
        return 29;
    return lengths[std::size_t(month - 1)];
}

// The text read with a year of exactly `yearLength` digits.
std::optional<DateTime> parseIso(QStringView text, int yearLength)
{
    IsoReader r(text);

    int sign = 1;
    if (r.take(u'-'))
        sign = -1;
    else
        r.take(u'+');
    const auto yearDigits = r.digits(yearLength);
    if (!yearDigits)
        return std::nullopt;
    const int year = sign * *yearDigits;
    if (sign < 0 && year == 0)
        return std::nullopt;

    // Each dash is optional by itself, which is how "20240324" gets through the same path.
    r.take(u'-');
    const auto month = r.digits(2);
    if (!month)
        return std::nullopt;
    r.take(u'-');
    const auto day = r.digits(2);
    if (!day)
        return std::nullopt;
    // The month tests come before the call, and || stops at the first true one, so the day table
    // is not read with month 0 or 13.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInGregorianMonth(year, *month))
        return std::nullopt;

    // A bare date keeps these zeros and no zone, so it becomes local midnight.
    int hour = 0, minute = 0, second = 0, micros = 0;
    bool hasZone = false;
    qint64 offsetMinutes = 0;
    if (!r.atEnd()) {
        if (!r.take(u'T') && !r.take(u' '))
            return std::nullopt;
        const auto h = r.digits(2);
        if (!h)
            return std::nullopt;
        hour = *h;
        r.take(u':');
        if (const auto mi = r.digits(2)) {
            minute = *mi;
            r.take(u':');
            if (const auto s = r.digits(2)) {
                second = *s;
                if (r.take(u'.') || r.take(u',')) {
                    const QStringView fraction = r.digitRun();
                    if (fraction.isEmpty())
                        return std::nullopt;
                    // Scales to six digits whatever the length: "5" becomes 500000 and "1234567"
                    // becomes 123456.
                    for (int i = 0; i < 6; ++i) {
                        micros *= 10;
                        if (i < fraction.size())
                            micros += fraction[i].unicode() - u'0';
                    }
                }
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;

        if (!r.atEnd()) {
            r.take(u' ');
            if (r.take(u'Z') || r.take(u'z')) {
                hasZone = true;
            } else {
                int offsetSign = 0;
                if (r.take(u'+'))
                    offsetSign = 1;
                else if (r.take(u'-'))
                    offsetSign = -1;
                else
                    return std::nullopt;
                const auto oh = r.digits(2);
                if (!oh)
                    return std::nullopt;
                int om = 0;
                if (!r.atEnd()) {
                    r.take(u':');
                    const auto m2 = r.digits(2);
                    if (!m2)
                        return std::nullopt;
                    om = *m2;
                }
                if (*oh > 23 || om > 59)
                    return std::nullopt;
                hasZone = true;
                offsetMinutes = offsetSign * (qint64(*oh) * 60 + om);
            }
        }
    }
    if (!r.atEnd())
        return std::nullopt;

    // The fields can be well formed and still lie beyond the supported range, as with year 999999;
    // that is reported as nullopt, like malformed text.
    try {
        if (!hasZone)
            return DateTime::local(year, *month, *day, hour, minute, second, 0, micros);
        // The fields are read as if UTC and the offset is then taken away: 12:00+03:30 becomes
        // 08:30 UTC.
        const DateTime wall = DateTime::utc(year, *month, *day, hour, minute, second, 0, micros);
        return wall.subtract(std::chrono::minutes(offsetMinutes));
    } catch (const ArgumentError &) {
        return std::nullopt;
    }
}

// Year of four to six digits, the longest reading that parses first ("20240324" has a
// four-digit year).
std::optional<DateTime> parseIso(QStringView text)
{
    // For "20240324", six digits take 202403 and then 24 as the month, leaving no day; five take
    // 20240 and month 32 with one digit left; four succeed.
    for (int yearLength = 6; yearLength >= 4; --yearLength) {
        if (auto parsed = parseIso(text, yearLength))
            return parsed;
    }
    return std::nullopt;
}

} // namespace

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         int microsecond)
{
    // Checked twice: first so that the probes a day either side cannot overflow, then because
    // removing the offset can push the instant over the limit.
    const qint64 wall = checkedUs(fieldsToWallUs(year, month, day, hour, minute, second, millisecond, microsecond));
    return DateTime(checkedUs(instantOfLocalWall(wall)), false);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, int millisecond, int microsecond)
{
    return DateTime(checkedUs(fieldsToWallUs(year, month, day, hour, minute, second, millisecond, microsecond)), true);
}

DateTime DateTime::now()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(std::chrono::duration_cast<Duration>(since).count(), false);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc)
{
    return DateTime(checkedUs(microseconds), isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc)
{
    return DateTime(checkedUs(__int128(milliseconds) * usPerMs), isUtc);
}

DateTime DateTime::parse(const QString &text)
{
    if (auto parsed = parseIso(text))
        return *parsed;
    throw FormatError(u"Invalid date format: "_s + text);
}

std::optional<DateTime> DateTime::tryParse(const QString &text)
{
    return parseIso(text);
}

qint64 DateTime::millisecondsSinceEpoch() const noexcept
{
    return floorDiv(_us, usPerMs);
}

namespace {
// Serves all the field getters; each call looks up the offset and splits the wall time anew, since
// nothing is cached.
Fields ownFields(const DateTime &dt)
{
    return fieldsOfWall(dt.microsecondsSinceEpoch() + dt.timeZoneOffset().count());
}
} // namespace

int DateTime::year() const
{
    return int(ownFields(*this).year);
}
int DateTime::month() const
{
    return ownFields(*this).month;
}
int DateTime::day() const
{
    return ownFields(*this).day;
}
int DateTime::hour() const
{
    return ownFields(*this).hour;
}
int DateTime::minute() const
{
    return ownFields(*this).minute;
}
int DateTime::second() const
{
    return ownFields(*this).second;
}
int DateTime::millisecond() const
{
    return ownFields(*this).millisecond;
}
int DateTime::microsecond() const
{
    return ownFields(*this).microsecond;
}
int DateTime::weekday() const
{
    return ownFields(*this).weekday;
}

Duration DateTime::timeZoneOffset() const
{
    return _isUtc ? Duration(0) : Duration(localOffsetUs(_us));
}

DateTime DateTime::toUtc() const
{
    return DateTime(_us, true);
}
DateTime DateTime::toLocal() const
{
    return DateTime(_us, false);
}

// Moves by elapsed time, not by calendar: 24 hours across a clock change lands on a different
// local hour.
DateTime DateTime::add(Duration duration) const
{
    return DateTime(checkedUs(__int128(_us) + duration.count()), _isUtc);
}

DateTime DateTime::subtract(Duration duration) const
{
    return DateTime(checkedUs(__int128(_us) - duration.count()), _isUtc);
}

Duration DateTime::difference(const DateTime &other) const
{
    return Duration(_us - other._us);
}

QString DateTime::toIso8601String() const
{
    return textForm(*this, u'T', true);
}
QString DateTime::toString() const
{
    return textForm(*this, u' ', false);
}

// The kind is mixed in because == compares it: the UTC and local views of one instant are unequal.
std::size_t DateTime::hash() const noexcept
{
    const std::size_t h = std::hash<qint64>{}(_us);
    return h ^ (_isUtc ? std::size_t(0x9e3779b97f4a7c15ULL) : std::size_t(0));
}

QDateTime toQDateTime(const DateTime &dateTime)
{
    return QDateTime::fromMSecsSinceEpoch(dateTime.millisecondsSinceEpoch(),
                                          dateTime.isUtc() ? Qt::UTC : Qt::LocalTime);
}

std::optional<DateTime> fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    try {
        return DateTime::fromMillisecondsSinceEpoch(dateTime.toMSecsSinceEpoch(), dateTime.timeSpec() != Qt::LocalTime);
    } catch (const ArgumentError &) {
        return std::nullopt;
    }
}

} // namespace vevuvi
