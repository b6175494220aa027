/*
 * Pins down how a date-time value is built from calendar fields or an epoch count, read back,
 * compared, shifted, printed, parsed and exchanged with Qt. UTC results are mostly checked against
 * fixed numbers, while many local results are stated as properties that hold in whatever zone the
 * tests run, with exact Asia/Tehran values where that zone's gap is detected. One helper gathers
 * the eight fields into a comparable struct, another turns a wall clock reading into a single
 * integer. Tests build their own values and share no state, so they can run in any order.
 */
#include "core/datetime/date_time.h"

#include "core/errors/core_error.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>
#include <unordered_set>

using namespace vevuvi;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Lets one EXPECT_EQ check the whole reading of a value. The members are filled by position in
// fieldsOf and in the case tables, so reordering them would silently swap fields, as they are all
// plain ints.
struct Fields {
    int year, month, day, hour, minute, second, millisecond, microsecond;
    bool operator==(const Fields &) const = default;
};

// For a local value this is the zone's wall clock, for a UTC value the UTC clock. The kind is not
// part of the result, so equal Fields do not prove equal instants.
Fields fieldsOf(const DateTime &dt)
{
    return {dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(), dt.second(), dt.millisecond(), dt.microsecond()};
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Fields. Without it a failed comparison would show raw bytes.
void PrintTo(const Fields &f, std::ostream *os)
{
    *os << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':' << f.second << '.'
        << f.millisecond << '.' << f.microsecond;
}

// The wall clock reading of a value, as microseconds counted as if it were UTC.
qint64 wallOf(const DateTime &dt)
{
    // A local value reading 10:00 at offset +03:30 is the instant 06:30 UTC, yet this returns the
    // count for 10:00 UTC. Two readings can then be compared as integers even when the offset
    // changed between them.
    return DateTime::utc(dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(), dt.second(), dt.millisecond(),
                         dt.microsecond())
        .microsecondsSinceEpoch();
}

} // namespace

// --- construction from fields ---------------------------------------------------------

struct NormalisationCase {
    // Passed to the factories unchanged, so a field may be negative or far above its usual range.
    Fields given;
    Fields expected;
};

class DateTimeNormalisation : public testing::TestWithParam<NormalisationCase> {};

// Fields out of range carry into the next larger one, and zero or negative ones borrow from it.
// Month 0 is December of the year before, so month -13 of 2024 is November 2022. Day 400 of
// January 2024 passes the 366 days of that leap year and leaves day 34 of January 2025, which is 3
// February.
TEST_P(DateTimeNormalisation, OverflowingFieldsCarry_InBothKinds)
{
    const auto &[g, e] = GetParam();
    const DateTime utc =
        DateTime::utc(g.year, g.month, g.day, g.hour, g.minute, g.second, g.millisecond, g.microsecond);
    const DateTime local =
        DateTime::local(g.year, g.month, g.day, g.hour, g.minute, g.second, g.millisecond, g.microsecond);
    EXPECT_EQ(fieldsOf(utc), e);
    EXPECT_EQ(fieldsOf(local), e);
    EXPECT_TRUE(utc.isUtc());
    EXPECT_FALSE(local.isUtc());
}

// January and February dates: no zone of the test runs changes its offset near them.
INSTANTIATE_TEST_SUITE_P(
    DateTime, DateTimeNormalisation,
    testing::Values(NormalisationCase{{2024, 1, 32, 0, 0, 0, 0, 0}, {2024, 2, 1, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2023, 13, 5, 0, 0, 0, 0, 0}, {2024, 1, 5, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2024, 2, 30, 0, 0, 0, 0, 0}, {2024, 3, 1, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2023, 2, 29, 0, 0, 0, 0, 0}, {2023, 3, 1, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2024, 2, 0, 0, 0, 0, 0, 0}, {2024, 1, 31, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2024, 0, 15, 0, 0, 0, 0, 0}, {2023, 12, 15, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2024, -13, 15, 0, 0, 0, 0, 0}, {2022, 11, 15, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2024, 1, 10, 25, 0, 0, 0, 0}, {2024, 1, 11, 1, 0, 0, 0, 0}},
                    NormalisationCase{{2024, 1, 10, 0, -1, 0, 0, 0}, {2024, 1, 9, 23, 59, 0, 0, 0}},
                    NormalisationCase{{2024, 1, 10, 0, 0, 3600, 0, 0}, {2024, 1, 10, 1, 0, 0, 0, 0}},
                    NormalisationCase{{2024, 1, 10, 0, 0, 0, 1500, 0}, {2024, 1, 10, 0, 0, 1, 500, 0}},
                    NormalisationCase{{2024, 1, 10, 0, 0, 0, 0, -1}, {2024, 1, 9, 23, 59, 59, 999, 999}},
                    NormalisationCase{{2024, 1, 400, 0, 0, 0, 0, 0}, {2025, 2, 3, 0, 0, 0, 0, 0}},
                    NormalisationCase{{1900, 2, 29, 0, 0, 0, 0, 0}, {1900, 3, 1, 0, 0, 0, 0, 0}},
                    NormalisationCase{{2000, 2, 29, 0, 0, 0, 0, 0}, {2000, 2, 29, 0, 0, 0, 0, 0}}));

// Counts below zero have to be split by rounding down, not toward zero, or the fields just before
// 1970 would come out negative or one unit late.
TEST(DateTime_EpochValues_FieldsAndWeekday, NegativeAndEarlyYears)
{
    const DateTime before = DateTime::fromMicrosecondsSinceEpoch(-1, true);
    // A single microsecond before the epoch borrows through all the fields, from the microsecond
    // up to the year.
    EXPECT_EQ(fieldsOf(before), (Fields{1969, 12, 31, 23, 59, 59, 999, 999}));
    EXPECT_EQ(before.millisecondsSinceEpoch(), -1);
    EXPECT_EQ(before.weekday(), DateTime::wednesday);
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(-1500, true).millisecondsSinceEpoch(), -1500);
    // -1500 µs is -1.5 ms. Rounding down gives -2, where plain C++ integer division would give -1.
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1500, true).millisecondsSinceEpoch(), -2);

    EXPECT_EQ(DateTime::utc(1970).weekday(), DateTime::thursday);
    EXPECT_EQ(DateTime::utc(2024, 3, 24).weekday(), DateTime::sunday);
    EXPECT_EQ(DateTime::utc(2024, 3, 25).weekday(), DateTime::monday);
    // 1600 is divisible by 400 and so has a 29 February. Its 1 January was a Saturday, and 60 days
    // later is four weekdays on, a Wednesday.
    EXPECT_EQ(DateTime::utc(1600, 3, 1).weekday(), DateTime::wednesday);
    EXPECT_EQ(DateTime::utc(1, 1, 1).weekday(), DateTime::monday);

    // From 1600 to 1970 there are 370 × 365 days plus 90 leap days, 135,140 in all; times 86,400
    // that is 11,676,096,000 seconds.
    EXPECT_EQ(DateTime::utc(1600).microsecondsSinceEpoch(), -11676096000LL * 1'000'000);
    EXPECT_EQ(DateTime::utc(0, 3, 1).day(), 1);
    // Year 0 is accepted and is a leap year when the Gregorian rule is carried backwards, so this
    // day stays instead of rolling over to 1 March.
    EXPECT_EQ(fieldsOf(DateTime::utc(0, 2, 29)), (Fields{0, 2, 29, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fieldsOf(DateTime::utc(-1, 12, 31, 23)), (Fields{-1, 12, 31, 23, 0, 0, 0, 0}));
}

TEST(DateTime_MicrosecondsRoundTrip_ThroughFields, AcrossTheRange)
{
    // Instants spread over ±20,000 years, odd steps so that every field varies.
    const qint64 step = 155'555'555'555'557LL; // about 4.9 years
    // The bounds are 20,000 years of 365.25 days in microseconds, which gives 8,115 instants, each
    // tried as UTC and as local. They stay far below the 64-bit limit, so the loop counter cannot
    // wrap.
    for (qint64 us = -631'152'000'000'000'000LL; us < 631'152'000'000'000'000LL; us += step) {
        for (bool isUtc : {true, false}) {
            const DateTime dt = DateTime::fromMicrosecondsSinceEpoch(us, isUtc);
            const DateTime rebuilt = isUtc ? DateTime::utc(dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(),
                                                           dt.second(), dt.millisecond(), dt.microsecond())
                                           : DateTime::local(dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(),
                                                             dt.second(), dt.millisecond(), dt.microsecond());
            // The fields have to agree even where the instants may not, so this comes before the
            // checks that depend on an ambiguous reading. ASSERT stops at the first bad instant
            // instead of reporting thousands.
            ASSERT_EQ(fieldsOf(rebuilt), fieldsOf(dt)) << us;
            // A reading inside a repeated hour builds the earlier of its two instants.
            if (isUtc || rebuilt.isAtSameMomentAs(dt))
                ASSERT_EQ(rebuilt, dt) << us << (isUtc ? " UTC" : " local");
            else
                ASSERT_TRUE(rebuilt.isBefore(dt)) << us;
        }
    }
}

TEST(DateTime_LocalFields_MatchOffset, BeforeAndAfterEpoch)
{
    // The local value's fields are its instant shifted by the zone's offset, also in years
    // before the zone's first rule (local mean time).
    for (int year : {1700, 1900, 1950, 1969, 1970, 1999, 2024, 2100}) {
        const DateTime local = DateTime::local(year, 6, 15, 12, 34, 56, 789, 12);
        EXPECT_EQ(fieldsOf(local), (Fields{year, 6, 15, 12, 34, 56, 789, 12}));
        // An instant is the wall reading minus the offset: at +03:30, 12:34:56 local is 09:04:56
        // UTC. The offset's count is in microseconds, the same unit as the epoch count, so the two
        // subtract directly.
        EXPECT_EQ(local.microsecondsSinceEpoch(),
                  DateTime::utc(year, 6, 15, 12, 34, 56, 789, 12).microsecondsSinceEpoch()
                      - local.timeZoneOffset().count())
            << year;
    }
    EXPECT_EQ(DateTime::utc(2024).timeZoneOffset(), Duration(0));
}

// Both ends of the range are valid and the first step beyond either is refused. This covers the
// results of add and subtract as well as the factories.
TEST(DateTime_OutsideRange_ThrowsArgumentError, Limits)
{
    const qint64 maxMs = DateTime::maxMillisecondsSinceEpoch;
    EXPECT_NO_THROW(DateTime::fromMillisecondsSinceEpoch(maxMs, true));
    EXPECT_NO_THROW(DateTime::fromMillisecondsSinceEpoch(-maxMs, true));
    EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(maxMs + 1, true), ArgumentError);
    // Scaled to microseconds this number would overflow 64 bits, so the range has to be tested
    // before multiplying. The omitted second argument makes this the local variant.
    EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(std::numeric_limits<qint64>::max()), ArgumentError);
    // The product still fits in 64 bits, so the argument itself does not wrap and the error comes
    // from the range check. A single microsecond too many is enough.
    EXPECT_THROW(DateTime::fromMicrosecondsSinceEpoch(maxMs * 1000 + 1, true), ArgumentError);
    EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(maxMs, true).add(1us), ArgumentError);
    EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(-maxMs, true).subtract(1us), ArgumentError);
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(maxMs, true).year(), 275760);
    // The upper limit falls inside the year 275760, so 1 January of the next year already lies
    // beyond it.
    EXPECT_THROW(DateTime::utc(275761), ArgumentError);
    // Fields this large must end in an error, not in a wrapped sum that happens to land on a valid
    // date.
    EXPECT_THROW(DateTime::utc(std::numeric_limits<int>::max(), 12), ArgumentError);
    EXPECT_THROW(DateTime::local(2024, 1, std::numeric_limits<int>::max()), ArgumentError);
}

// --- local times the zone skips or repeats ------------------------------------------

TEST(DateTime_LocalWallTime_FirstInstantAtOrAfterIt, EveryQuarterHourAroundChanges)
{
    // Holds in every zone: a local value shows the requested wall time, or the requested
    // wall time was skipped and the value is the first instant after the gap.
    for (const auto &[year, month, firstDay] :
         {std::tuple{2022, 3, 18}, std::tuple{2022, 9, 18}, std::tuple{1978, 3, 22}, std::tuple{2024, 3, 28},
          std::tuple{2024, 10, 25}}) {
        // Eight days of 96 quarter hours. The minute argument climbs to 11,505, so this loop leans
        // on minutes carrying into hours and days.
        for (int quarter = 0; quarter < 8 * 96; ++quarter) {
            const int minutes = quarter * 15;
            const DateTime dt = DateTime::local(year, month, firstDay, 0, minutes);
            // The same fields taken as UTC, where no reading is skipped, put the request on the
            // same scale as wallOf.
            const qint64 requested = DateTime::utc(year, month, firstDay, 0, minutes).microsecondsSinceEpoch();
            const qint64 shown = wallOf(dt);
            // The usual case: the reading exists. In a zone without a gap in these windows the
            // loop body goes no further.
            if (shown == requested)
                continue;
            // Skipped: the wall clock jumps over the requested reading at this instant.
            EXPECT_GT(shown, requested) << dt.toIso8601String().toStdString();
            // With the check above, this brackets the gap. For a request of 00:30 in a gap from
            // 00:00 to 01:00, the value reads 01:00 and one microsecond earlier reads
            // 23:59:59.999999. An instant later than the end of the gap would fail here, a reading
            // before the request would fail above.
            EXPECT_LT(wallOf(dt.subtract(1us)), requested) << dt.toIso8601String().toStdString();
        }
    }
}

// The zone is probed at run time: where midnight was skipped the exact Tehran values are expected,
// elsewhere an ordinary 00:30.
TEST(DateTime_SkippedMidnight_ResolvesForward, Tehran2022)
{
    const DateTime lastBefore = DateTime::local(2022, 3, 21, 23, 59, 59, 999, 999);
    // Moves along the time line by a duration, so it reaches the first instant of the new day
    // without asking for a reading that may not exist.
    const DateTime next = lastBefore.add(1us);
    // In every zone midnight is the instant right after the last one of the day before.
    EXPECT_EQ(DateTime::local(2022, 3, 22), next);
    // In Tehran the offset goes from +03:30 to +04:30 at this instant, so the clock jumps from
    // 23:59:59.999999 to 01:00.
    const bool skipped = next.hour() == 1;
    if (skipped) {
        // Asia/Tehran: 00:00–01:00 on 2022-03-22 does not exist.
        EXPECT_EQ(next.toUtc().toIso8601String(), u"2022-03-21T20:30:00.000Z"_s);
        // Readings inside the gap collapse to one instant, the same that 01:00 itself names.
        // Different field values can therefore give equal local values.
        EXPECT_EQ(DateTime::local(2022, 3, 22, 0, 30), next);
        EXPECT_EQ(DateTime::local(2022, 3, 22, 0, 59, 59, 999, 999), next);
        EXPECT_EQ(DateTime::local(2022, 3, 22, 1), next);
        // Just past the gap readings are ordinary again and must not be folded into its end.
        EXPECT_EQ(DateTime::local(2022, 3, 22, 1, 0, 0, 0, 1), next.add(1us));
        // Text without a zone mark is resolved forward in the same way as fields given to the
        // local factory.
        EXPECT_EQ(DateTime::parse(u"2022-03-22T00:15:00"_s), next);
    } else {
        EXPECT_EQ(fieldsOf(DateTime::local(2022, 3, 22, 0, 30)), (Fields{2022, 3, 22, 0, 30, 0, 0, 0}));
    }
    // The zone kept no daylight saving after 2022: midnight exists again.
    EXPECT_EQ(DateTime::local(2023, 3, 22).hour(), 0);
    EXPECT_EQ(DateTime::local(2024, 3, 21).hour(), 0);
}

TEST(DateTime_RepeatedHour_TakesEarlierInstant, Tehran2022Autumn)
{
    // In Asia/Tehran 23:00–24:00 on 2022-09-21 happens twice; elsewhere it is plain.
    const DateTime dt = DateTime::local(2022, 9, 21, 23, 30);
    EXPECT_EQ(fieldsOf(dt), (Fields{2022, 9, 21, 23, 30, 0, 0, 0}));
    // Tells the two instants apart. An hour before the first 23:30 is 22:30, but an hour before
    // the second one is 23:30 again, which would give hour 23.
    EXPECT_EQ(dt.subtract(1h).hour(), 22);
}

// --- comparison and arithmetic ------------------------------------------------------

TEST(DateTime_Equality_SameInstantAndSameKind, UtcAndLocal)
{
    const DateTime utc = DateTime::utc(2024, 3, 24, 12);
    const DateTime local = utc.toLocal();
    // Equality includes the kind, so these differ even in a zone whose offset is zero. Code that
    // cares about the instant alone needs isAtSameMomentAs or compareTo.
    EXPECT_NE(utc, local);
    EXPECT_TRUE(utc.isAtSameMomentAs(local));
    // Zero means the same instant, not operator== equality.
    EXPECT_EQ(utc.compareTo(local), 0);
    EXPECT_EQ(local.toUtc(), utc);
    EXPECT_EQ(utc, DateTime::fromMicrosecondsSinceEpoch(utc.microsecondsSinceEpoch(), true));
    // Leaving out the second argument yields a local value.
    EXPECT_EQ(local, DateTime::fromMicrosecondsSinceEpoch(utc.microsecondsSinceEpoch()));

    const DateTime later = utc.add(1us);
    EXPECT_TRUE(utc.isBefore(later));
    EXPECT_TRUE(later.isAfter(local));
    EXPECT_FALSE(utc.isBefore(local));
    EXPECT_FALSE(utc.isAfter(local));
    // The result is exactly -1, 0 or 1, not just a number with the right sign.
    EXPECT_EQ(utc.compareTo(later), -1);
    EXPECT_EQ(later.compareTo(local), 1);

    // The third element goes to local and back, equals the first and is dropped as a duplicate,
    // while the local value stays as an entry of its own.
    std::unordered_set<DateTime> set{utc, local, utc.toLocal().toUtc()};
    EXPECT_EQ(set.size(), 2u);
    // Equal values must hash alike, or a lookup in an unordered_set could miss them.
    EXPECT_EQ(qHash(utc), qHash(local.toUtc()));
}

TEST(DateTime_AddSubtractDifference_ExactDurations, KeepKind)
{
    // In Tehran the offset changes during the 48 hours that follow. The differences below stay
    // exact all the same, because they are taken between instants and not between wall readings.
    const DateTime start = DateTime::local(2022, 3, 20, 12);
    const DateTime later = start.add(48h + 5us);
    EXPECT_FALSE(later.isUtc());
    EXPECT_EQ(later.difference(start), 48h + 5us);
    EXPECT_EQ(start.difference(later), -(48h + 5us));
    EXPECT_EQ(later.subtract(48h + 5us), start);
    EXPECT_EQ(later - start, Duration(48h + 5us));
    EXPECT_EQ(start + Duration(1h), start.add(1h));
    // Calendar days and 24-hour days differ only where the offset changes.
    const DateTime calendarLater = DateTime::local(2022, 3, 22, 12);
    // From noon to noon is 48 hours less the gain in offset: in Tehran, +04:30 against +03:30
    // leaves 47 hours. Where the offset does not change, the two terms cancel out.
    EXPECT_EQ(calendarLater.difference(start), 48h - (calendarLater.timeZoneOffset() - start.timeZoneOffset()));
    EXPECT_TRUE(DateTime::utc(2024).add(-1us).subtract(-1us) == DateTime::utc(2024));
}

TEST(DateTime_Now_IsLocalPresent, Clock)
{
    // Clock reads on both sides of the call bound the result without a tolerance.
    const auto before = std::chrono::system_clock::now();
    const DateTime now = DateTime::now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_FALSE(now.isUtc());
    // The system clock may tick finer than a microsecond. Casting cuts the bounds to that unit,
    // which is why they are inclusive.
    EXPECT_GE(now.microsecondsSinceEpoch(), std::chrono::duration_cast<Duration>(before.time_since_epoch()).count());
    EXPECT_LE(now.microsecondsSinceEpoch(), std::chrono::duration_cast<Duration>(after.time_since_epoch()).count());
}

// --- text ---------------------------------------------------------------------------

TEST(DateTime_Text_IsoAndPlainForms, Formats)
{
    // Three decimals are written while the microsecond is zero and six otherwise, as the next line
    // shows. Z marks UTC; local text carries no mark, so it does not say which zone it came from.
    EXPECT_EQ(DateTime::utc(2024, 3, 24, 15, 30, 5, 7).toIso8601String(), u"2024-03-24T15:30:05.007Z"_s);
    EXPECT_EQ(DateTime::utc(2024, 3, 24, 15, 30, 5, 7, 8).toIso8601String(), u"2024-03-24T15:30:05.007008Z"_s);
    EXPECT_EQ(DateTime::local(2024, 1, 2, 3, 4, 5).toIso8601String(), u"2024-01-02T03:04:05.000"_s);
    EXPECT_EQ(DateTime::utc(2024, 3, 24, 15, 30, 5, 7).toString(), u"2024-03-24 15:30:05.007Z"_s);
    EXPECT_EQ(DateTime::local(2024, 1, 2, 3, 4, 5, 0, 600).toString(), u"2024-01-02 03:04:05.000600"_s);
    EXPECT_EQ(DateTime::utc(5).toIso8601String(), u"0005-01-01T00:00:00.000Z"_s);
    EXPECT_EQ(DateTime::utc(-1).toIso8601String(), u"-0001-01-01T00:00:00.000Z"_s);
    // Past 9999 the ISO form needs a sign and six digits, whereas toString writes the bare number.
    EXPECT_EQ(DateTime::utc(12345).toIso8601String(), u"+012345-01-01T00:00:00.000Z"_s);
    EXPECT_EQ(DateTime::utc(-12345).toIso8601String(), u"-012345-01-01T00:00:00.000Z"_s);
    EXPECT_EQ(DateTime::utc(12345).toString(), u"12345-01-01 00:00:00.000Z"_s);
    // A default-constructed value is the epoch in UTC, neither empty nor the present.
    EXPECT_EQ(DateTime().toIso8601String(), u"1970-01-01T00:00:00.000Z"_s);
}

TEST(DateTime_IsoText_RoundTripsExactly, BothKinds)
{
    // A step of about 31 years over some 6,300 years on each side of 1970. Years stay within four
    // digits, so the signed six-digit form does not occur here.
    const qint64 step = 987'654'321'987'654LL;
    for (qint64 us = -200'000'000'000'000'000LL; us < 200'000'000'000'000'000LL; us += step) {
        for (bool isUtc : {true, false}) {
            const DateTime dt = DateTime::fromMicrosecondsSinceEpoch(us, isUtc);
            const QString text = dt.toIso8601String();
            const auto parsed = DateTime::tryParse(text);
            // Has to hold before the optional is dereferenced below.
            ASSERT_TRUE(parsed.has_value()) << text.toStdString();
            // A local reading inside a repeated hour has two instants; the fields still agree.
            if (isUtc || parsed->isAtSameMomentAs(dt))
                ASSERT_EQ(*parsed, dt) << text.toStdString();
            else
                ASSERT_EQ(parsed->toIso8601String(), text);
        }
    }
}

// Expected values are ISO text and not instants, so that local cases read the same in different
// zones.
struct ParseCase {
    QString text;
    QString iso; // the parsed value's ISO text
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.text.toStdString();
}

class DateTimeParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParse, AcceptsIsoForms)
{
    const auto &[text, iso] = GetParam();
    const DateTime parsed = DateTime::parse(text);
    EXPECT_EQ(parsed.toIso8601String(), iso) << text.toStdString();
    // The trailing Z of the expected text doubles as the expected kind, which saves a field in the
    // table.
    EXPECT_EQ(parsed.isUtc(), iso.endsWith(u'Z'));
}

// An offset is subtracted and the result is UTC: 01:20:30+0330 is 21:50:30 on the day before, and
// 22:00-02 is midnight of the next day. Text with neither offset nor Z is local. Digits after the
// sixth decimal are cut, not rounded, so .1234569 gives .123456.
INSTANTIATE_TEST_SUITE_P(DateTime, DateTimeParse,
                         testing::Values(ParseCase{u"2024-03-24"_s, u"2024-03-24T00:00:00.000"_s},
                                         ParseCase{u"20240324"_s, u"2024-03-24T00:00:00.000"_s},
                                         ParseCase{u"2024-03-24T10:20:30"_s, u"2024-03-24T10:20:30.000"_s},
                                         ParseCase{u"2024-03-24 10:20"_s, u"2024-03-24T10:20:00.000"_s},
                                         ParseCase{u"2024-03-24T10"_s, u"2024-03-24T10:00:00.000"_s},
                                         ParseCase{u"2024-03-24T10:20:30Z"_s, u"2024-03-24T10:20:30.000Z"_s},
                                         ParseCase{u"2024-03-24T10:20:30z"_s, u"2024-03-24T10:20:30.000Z"_s},
                                         ParseCase{u"2024-03-24T10:20:30.5Z"_s, u"2024-03-24T10:20:30.500Z"_s},
                                         ParseCase{u"2024-03-24T10:20:30,123456Z"_s, u"2024-03-24T10:20:30.123456Z"_s},
                                         ParseCase{u"2024-03-24T10:20:30.1234569Z"_s, u"2024-03-24T10:20:30.123456Z"_s},
                                         ParseCase{u"2024-03-24T10:20:30+03:30"_s, u"2024-03-24T06:50:30.000Z"_s},
                                         ParseCase{u"2024-03-24T01:20:30+0330"_s, u"2024-03-23T21:50:30.000Z"_s},
                                         ParseCase{u"2024-03-24T22:00-02"_s, u"2024-03-25T00:00:00.000Z"_s},
                                         ParseCase{u"2024-03-24T10:20:30 Z"_s, u"2024-03-24T10:20:30.000Z"_s},
                                         ParseCase{u"20240324T102030Z"_s, u"2024-03-24T10:20:30.000Z"_s},
                                         ParseCase{u"+002024-03-24T00:00:00Z"_s, u"2024-03-24T00:00:00.000Z"_s},
                                         ParseCase{u"-0001-12-31T00:00:00Z"_s, u"-0001-12-31T00:00:00.000Z"_s},
                                         ParseCase{u"1969-12-31T23:59:59.999999Z"_s, u"1969-12-31T23:59:59.999999Z"_s},
                                         ParseCase{u"2024-02-29"_s, u"2024-02-29T00:00:00.000"_s}));

class DateTimeParseRejects : public testing::TestWithParam<QString> {};

// The two entry points must agree: where tryParse returns an empty optional, parse throws
// FormatError.
TEST_P(DateTimeParseRejects, MalformedOrOutOfRange)
{
    EXPECT_FALSE(DateTime::tryParse(GetParam()).has_value()) << GetParam().toStdString();
    EXPECT_THROW(DateTime::parse(GetParam()), FormatError);
}

// Text is strict where the factories carry: 2024-02-30 is refused here, though DateTime::utc(2024,
// 2, 30) is 1 March. A zone mark needs a time before it, and blanks around the text are not
// trimmed. The last entry writes 2024 in Persian digits, which a Unicode digit test such as
// QChar::isDigit would let through.
INSTANTIATE_TEST_SUITE_P(
    DateTime, DateTimeParseRejects,
    testing::Values(u""_s, u"abc"_s, u"2024"_s, u"2024-3-24"_s, u"24-03-24"_s, u"2024-03-24T"_s, u"2024-13-01"_s,
                    u"2024-00-10"_s, u"2024-02-30"_s, u"2023-02-29"_s, u"2024-03-00"_s, u"2024-03-24T24:00"_s,
                    u"2024-03-24T10:60"_s, u"2024-03-24T10:20:61"_s, u"2024-03-24Z"_s, u"2024-03-24T10:20:30.Z"_s,
                    u"2024-03-24T10:20:30+3"_s, u"2024-03-24T10:20:30+24:00"_s, u"2024-03-24T10:20:30+03:60"_s,
                    u"2024-03-24T10:20:30Z "_s, u"2024-03-24T10:20:30 garbage"_s, u" 2024-03-24"_s, u"1234567-01-01"_s,
                    u"2024-03-24t10:20"_s, u"+9999999-01-01"_s, u"\u06F2\u06F0\u06F2\u06F4-03-24"_s));

// --- Qt edges -----------------------------------------------------------------------

TEST(DateTime_QtEdges_KeepInstantAndKind, Conversion)
{
    // QDateTime counts in milliseconds, so the 999 µs given here cannot survive the conversion.
    const DateTime utc = DateTime::utc(2024, 3, 24, 10, 20, 30, 400, 999);
    const QDateTime q = toQDateTime(utc);
    EXPECT_EQ(q.timeSpec(), Qt::UTC);
    EXPECT_EQ(q.toMSecsSinceEpoch(), utc.millisecondsSinceEpoch());

    const DateTime local = DateTime::local(2024, 3, 24, 10, 20, 30, 400);
    const QDateTime ql = toQDateTime(local);
    EXPECT_EQ(ql.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(ql.time().hour(), 10);
    EXPECT_EQ(fromQDateTime(ql), local);
    // The trip back yields 400 ms exactly; whatever passes through Qt loses the part below a
    // millisecond.
    EXPECT_EQ(fromQDateTime(q), DateTime::utc(2024, 3, 24, 10, 20, 30, 400));
    // A null QDateTime names no instant, so the answer is an empty optional and not the epoch.
    EXPECT_EQ(fromQDateTime(QDateTime()), std::nullopt);
    // A fixed offset denotes an instant: it comes back as UTC.
    const auto offset = fromQDateTime(QDateTime::fromMSecsSinceEpoch(0, Qt::OffsetFromUTC, 3600));
    ASSERT_TRUE(offset.has_value());
    // The source reads 01:00 at +01:00. The instant is kept and that wall reading is given up.
    EXPECT_EQ(*offset, DateTime::utc(1970));
}
