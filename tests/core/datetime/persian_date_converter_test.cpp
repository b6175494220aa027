/*
 * Checks conversion between Gregorian and Jalali dates, leap years, month lengths, range errors
 * and the PersianDate value type. A walk over the supported Gregorian span shows that days convert
 * back to themselves and that the Jalali dates follow one another, and a table of edge dates ties
 * that sequence to known days, which the walk alone would not do. Gregorian input may run from
 * 1601 to 2499 and Jalali years from 979 to 1878, and these spans do not cover the same days. A
 * table of failing calls fixes which field is reported first.
 */
#include "core/datetime/persian_date_converter.h"

#include "core/datetime/date_time.h"
#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// States what toGregorian promises: a local value at the start of the given day, whatever time of
// day went into the original conversion.
void expectLocalMidnight(const DateTime &dt, int year, int month, int day)
{
    EXPECT_FALSE(dt.isUtc());
    EXPECT_EQ(dt.year(), year);
    EXPECT_EQ(dt.month(), month);
    EXPECT_EQ(dt.day(), day);
    // Covers the time of day as well. The hour is not compared with 0, because a zone may skip
    // midnight, as Tehran did on 2022-03-22; both sides then hold the first instant after the gap.
    EXPECT_EQ(dt, DateTime::local(year, month, day));
}

} // namespace

TEST(PersianDateConverter_EveryGregorianDay_RoundTripsAndCountsOn, FullRange)
{
    // Walk every day of 1601-01-01 … 2499-12-31: each converts back to itself, the Jalali
    // dates are valid and follow one another without gaps or repeats.
    std::optional<PersianDate> previous;
    int days = 0;
    for (int offset = 0;; ++offset) {
        // The growing offset goes into the day field and carries, so day 32 is 1 February. UTC
        // keeps each step at one calendar day in whatever zone the test runs.
        const DateTime gregorian = DateTime::utc(1601, 1, 1 + offset);
        // The loop has no condition of its own and ends here, once the carried year leaves the
        // supported span.
        if (gregorian.year() > 2499)
            break;
        ++days;
        const PersianDate jalali = PersianDateConverter::fromGregorian(gregorian);
        // Also supports the sequence check below: a date that passed here cannot equal an
        // impossible candidate such as 1403/01/32.
        ASSERT_NO_THROW(PersianDateConverter::validateDate(jalali.year(), jalali.month(), jalali.day()))
            << jalali.toString().toStdString();

        const DateTime back = PersianDateConverter::toGregorian(jalali);
        // The walk uses UTC values but the result is local, so the two can be compared by their
        // fields and not with ==.
        ASSERT_FALSE(back.isUtc());
        ASSERT_EQ(back.year(), gregorian.year()) << jalali.toString().toStdString();
        ASSERT_EQ(back.month(), gregorian.month()) << jalali.toString().toStdString();
        ASSERT_EQ(back.day(), gregorian.day()) << jalali.toString().toStdString();

        if (previous) {
            const PersianDate &p = *previous;
            // PersianDate does not validate on construction, so day + 1 may be built past the end
            // of a month, where it matches nothing.
            const bool nextDay = jalali == PersianDate(p.year(), p.month(), p.day() + 1);
            // A new month may begin only after the last day of the old one, and after month 12 the
            // year goes up. Without the daysInMonth condition, a month cut short would pass.
            const bool nextMonth =
                p.day() == PersianDateConverter::daysInMonth(p.year(), p.month())
                && jalali
                       == (p.month() == 12 ? PersianDate(p.year() + 1, 1, 1) : PersianDate(p.year(), p.month() + 1, 1));
            ASSERT_TRUE(nextDay || nextMonth)
                << p.toString().toStdString() << " then " << jalali.toString().toStdString();
        }
        previous = jalali;
    }
    // 899 years of 365 days are 328,135, plus 218 leap days: 224 multiples of four less the six
    // centuries not divisible by 400. The total shows that the walk did not stop early.
    EXPECT_EQ(days, 328353);
}

struct EdgeCase {
    int gy, gm, gd;
    PersianDate jalali;
};

class PersianDateConverterEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(PersianDateConverterEdges, ConvertsBothWays)
{
    const auto &[gy, gm, gd, jalali] = GetParam();
    // Neither 13:45 nor 23:59 may move the result to another day, whether the value is local or
    // UTC.
    EXPECT_EQ(PersianDateConverter::fromGregorian(DateTime::local(gy, gm, gd, 13, 45)), jalali);
    EXPECT_EQ(PersianDateConverter::fromGregorian(DateTime::utc(gy, gm, gd, 23, 59)), jalali);
    expectLocalMidnight(PersianDateConverter::toGregorian(jalali), gy, gm, gd);
}

// 1402 ends on day 29, so 1403 starts on 20 March 2024. 1403 is a leap year with a day 30, which
// pushes the start of 1404 to 21 March 2025. The pair in September marks the step from a 31-day to
// a 30-day month.
INSTANTIATE_TEST_SUITE_P(PersianDateConverter, PersianDateConverterEdges,
                         testing::Values(EdgeCase{2024, 3, 20, {1403, 1, 1}}, EdgeCase{2024, 3, 19, {1402, 12, 29}},
                                         EdgeCase{2025, 3, 20, {1403, 12, 30}}, EdgeCase{2025, 3, 21, {1404, 1, 1}},
                                         EdgeCase{2000, 1, 1, {1378, 10, 11}}, EdgeCase{2024, 12, 21, {1403, 10, 1}},
                                         EdgeCase{2024, 3, 24, {1403, 1, 5}}, EdgeCase{2024, 9, 21, {1403, 6, 31}},
                                         EdgeCase{2024, 9, 22, {1403, 7, 1}}, EdgeCase{1601, 1, 1, {979, 10, 12}},
                                         EdgeCase{2499, 12, 31, {1878, 10, 11}}, EdgeCase{2022, 3, 22, {1401, 1, 2}},
                                         EdgeCase{2022, 3, 21, {1401, 1, 1}}));

TEST(PersianDateConverter_JalaliRangeEnds_BeyondGregorianRange, ToGregorian)
{
    // This day lies before 1601, so toGregorian can return a date that fromGregorian refuses. A
    // round trip that starts from a Jalali date near either end may therefore throw.
    expectLocalMidnight(PersianDateConverter::toGregorian({979, 1, 1}), 1600, 3, 20);
    expectLocalMidnight(PersianDateConverter::toGregorian({1878, 12, 29}), 2500, 3, 19);
    EXPECT_THROW(PersianDateConverter::fromGregorian(DateTime::local(1600, 3, 20)), RangeError);
    EXPECT_THROW(PersianDateConverter::fromGregorian(DateTime::local(2500, 3, 19)), RangeError);
}

TEST(PersianDateConverter_UtcEvening_KeepsUtcDay, FromGregorian)
{
    const DateTime utcEvening = DateTime::utc(2024, 3, 19, 23, 30);
    // In Tehran this instant is already 03:00 on 20 March, which is 1403/01/01. The expected day
    // shows that the value's own fields are read, with no change of zone.
    EXPECT_EQ(PersianDateConverter::fromGregorian(utcEvening), PersianDate(1402, 12, 29));
    // The same instant read locally uses the local day (the next one east of UTC).
    const DateTime local = utcEvening.toLocal();
    // Rebuilds the local reading as UTC. The instants may differ, but equal calendar fields must
    // give equal Jalali dates.
    EXPECT_EQ(PersianDateConverter::fromGregorian(local),
              PersianDateConverter::fromGregorian(DateTime::utc(local.year(), local.month(), local.day())));
}

TEST(PersianDateConverter_LeapYears_EightPer33, IsLeapYear)
{
    std::vector<int> leap;
    for (int year = 1395; year <= 1411; ++year) {
        if (PersianDateConverter::isLeapYear(year))
            leap.push_back(year);
    }
    // Leap years are usually four years apart, but 1403 is followed by 1408. A plain rule of four
    // would give 1407.
    EXPECT_EQ(leap, (std::vector<int>{1395, 1399, 1403, 1408}));

    int perCycle = 0;
    // Any 33 successive years hold one full cycle, so the start does not matter. 979 and 1408 are
    // 13 cycles, or 429 years, apart and are both leap years.
    for (int year = 979; year < 979 + 33; ++year)
        perCycle += PersianDateConverter::isLeapYear(year) ? 1 : 0;
    EXPECT_EQ(perCycle, 8);
    EXPECT_TRUE(PersianDateConverter::isLeapYear(979));
    EXPECT_TRUE(PersianDateConverter::isLeapYear(1878));
    EXPECT_FALSE(PersianDateConverter::isLeapYear(1877));
}

// Six months of 31 days and five of 30 make 336; the last month's 29 or 30 days bring the year to
// 365 or 366.
TEST(PersianDateConverter_MonthLengths, DaysInMonth)
{
    for (int month = 1; month <= 6; ++month)
        EXPECT_EQ(PersianDateConverter::daysInMonth(1404, month), 31);
    for (int month = 7; month <= 11; ++month)
        EXPECT_EQ(PersianDateConverter::daysInMonth(1404, month), 30);
    EXPECT_EQ(PersianDateConverter::daysInMonth(1404, 12), 29);
    EXPECT_EQ(PersianDateConverter::daysInMonth(1403, 12), 30);
    // The year is looked at only for the last month.
    EXPECT_EQ(PersianDateConverter::daysInMonth(5000, 3), 31);
    // A year the converter refuses elsewhere passes here, so a successful daysInMonth call says
    // nothing about the year being valid.
    EXPECT_EQ(PersianDateConverter::daysInMonth(-7, 11), 30);
}

// The label names the case in test output, the closure makes the failing call, and the other
// members are what the error has to carry.
struct RangeCase {
    const char *call;
    std::function<void()> run;
    qint64 value, minimum, maximum;
    QString name;
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.call;
}

class PersianDateConverterRange : public testing::TestWithParam<RangeCase> {};

TEST_P(PersianDateConverterRange, FailsWithRangeErrorNamingValueBoundsAndField)
{
    const RangeCase &c = GetParam();
    try {
        c.run();
        // Reached when the call returns normally. FAIL leaves the test by returning, so the
        // handler below does not run. An exception of another type is not caught here and
        // GoogleTest reports it as a failure.
        FAIL() << c.call << " did not throw";
    } catch (const RangeError &e) {
        EXPECT_EQ(e.invalidValue(), c.value);
        EXPECT_EQ(e.minimum(), c.minimum);
        EXPECT_EQ(e.maximum(), c.maximum);
        EXPECT_EQ(e.name(), c.name);
        // Month 13, for example, gives "Invalid value: Not in inclusive range 1..12: 13".
        EXPECT_EQ(e.message(),
                  u"Invalid value: Not in inclusive range %1..%2: %3"_s.arg(c.minimum).arg(c.maximum).arg(c.value));
    }
}

using C = PersianDateConverter;

// Checks run year, month, day, since the bound of a day depends on the other two: 978/13/40
// reports the year and 1403/13/0 the month. daysInMonth looks at the month first, so 5000/13
// reports the month and 5000/12 the year. The maximum for a day is that month's length, 29 for
// 1404/12 but 30 for 1403/12.
INSTANTIATE_TEST_SUITE_P(
    PersianDateConverter, PersianDateConverterRange,
    testing::Values(
        RangeCase{"fromGregorian 1600-12-31", [] { C::fromGregorian(DateTime::utc(1600, 12, 31)); }, 1600, 1601, 2499,
                  u"year"_s},
        RangeCase{"fromGregorian 1600-01-01 local", [] { C::fromGregorian(DateTime::local(1600, 1, 1)); }, 1600, 1601,
                  2499, u"year"_s},
        RangeCase{"fromGregorian 2500-01-01", [] { C::fromGregorian(DateTime::utc(2500, 1, 1)); }, 2500, 1601, 2499,
                  u"year"_s},
        RangeCase{"fromGregorian 2500-12-31 local", [] { C::fromGregorian(DateTime::local(2500, 12, 31)); }, 2500, 1601,
                  2499, u"year"_s},
        RangeCase{"fromGregorian year -5", [] { C::fromGregorian(DateTime::utc(-5)); }, -5, 1601, 2499, u"year"_s},
        RangeCase{"isLeapYear 978", [] { C::isLeapYear(978); }, 978, 979, 1878, u"year"_s},
        RangeCase{"isLeapYear 1879", [] { C::isLeapYear(1879); }, 1879, 979, 1878, u"year"_s},
        RangeCase{"daysInMonth month 0", [] { C::daysInMonth(1403, 0); }, 0, 1, 12, u"month"_s},
        RangeCase{"daysInMonth month 13", [] { C::daysInMonth(1403, 13); }, 13, 1, 12, u"month"_s},
        RangeCase{"daysInMonth 5000/12", [] { C::daysInMonth(5000, 12); }, 5000, 979, 1878, u"year"_s},
        RangeCase{"daysInMonth 978/12", [] { C::daysInMonth(978, 12); }, 978, 979, 1878, u"year"_s},
        RangeCase{"daysInMonth 5000/13", [] { C::daysInMonth(5000, 13); }, 13, 1, 12, u"month"_s},
        RangeCase{"validateDate year first", [] { C::validateDate(978, 13, 40); }, 978, 979, 1878, u"year"_s},
        RangeCase{"validateDate 1879", [] { C::validateDate(1879, 1, 1); }, 1879, 979, 1878, u"year"_s},
        RangeCase{"validateDate month before day", [] { C::validateDate(1403, 13, 0); }, 13, 1, 12, u"month"_s},
        RangeCase{"validateDate month 0", [] { C::validateDate(1403, 0, 1); }, 0, 1, 12, u"month"_s},
        RangeCase{"validateDate day 0", [] { C::validateDate(1403, 1, 0); }, 0, 1, 31, u"day"_s},
        RangeCase{"validateDate 1403/01/32", [] { C::validateDate(1403, 1, 32); }, 32, 1, 31, u"day"_s},
        RangeCase{"validateDate 1403/07/31", [] { C::validateDate(1403, 7, 31); }, 31, 1, 30, u"day"_s},
        RangeCase{"validateDate 1403/12/31", [] { C::validateDate(1403, 12, 31); }, 31, 1, 30, u"day"_s},
        RangeCase{"validateDate 1404/12/30", [] { C::validateDate(1404, 12, 30); }, 30, 1, 29, u"day"_s},
        RangeCase{"toGregorian 1404/12/30",
                  [] {
                      // The invalid date can be constructed, so toGregorian has to validate it
                      // before converting. The error matches that of validateDate for the same
                      // date.
                      C::toGregorian({1404, 12, 30});
                  },
                  30, 1, 29, u"day"_s},
        RangeCase{"toGregorian 978/12/29",
                  [] {
                      C::toGregorian({978, 12, 29});
                  },
                  978, 979, 1878, u"year"_s},
        RangeCase{"toGregorian 1879/01/01",
                  [] {
                      C::toGregorian({1879, 1, 1});
                  },
                  1879, 979, 1878, u"year"_s},
        RangeCase{"toGregorian 1403/00/01",
                  [] {
                      C::toGregorian({1403, 0, 1});
                  },
                  0, 1, 12, u"month"_s},
        RangeCase{"toGregorian 1403/06/-1",
                  [] {
                      C::toGregorian({1403, 6, -1});
                  },
                  -1, 1, 31, u"day"_s}));

TEST(PersianDate_Value_TextOrderHashAndJson, PersianDate)
{
    EXPECT_EQ(PersianDate(1403, 1, 5).toString(), u"1403/01/05"_s);
    // The year is padded to four digits. That the day need not exist in its year does not matter
    // to toString.
    EXPECT_EQ(PersianDate(979, 12, 30).toString(), u"0979/12/30"_s);

    const PersianDate a(1403, 1, 5);
    EXPECT_EQ(a, PersianDate(1403, 1, 5));
    EXPECT_NE(a, PersianDate(1403, 5, 1));
    EXPECT_EQ(a.compareTo(PersianDate(1403, 1, 5)), 0);
    // The year decides first: 1402/12/30 is earlier although its month and day are both larger.
    EXPECT_EQ(a.compareTo(PersianDate(1402, 12, 30)), 1);
    EXPECT_EQ(a.compareTo(PersianDate(1403, 2, 1)), -1);
    EXPECT_EQ(a.compareTo(PersianDate(1403, 1, 6)), -1);
    EXPECT_LT(PersianDate(1402, 12, 29), a);

    EXPECT_EQ(a.hash(), PersianDate(1403, 1, 5).hash());
    // The fields are combined in order: swapping month and day changes the hash.
    EXPECT_NE(a.hash(), PersianDate(1403, 5, 1).hash());
    // The second element equals the first and is dropped, which needs hash and equality to agree.
    std::unordered_set<PersianDate> set{a, PersianDate(1403, 1, 5), PersianDate(1403, 5, 1)};
    EXPECT_EQ(set.size(), 2u);

    const Value json = a.toJson();
    const ValueMap expected{{u"year"_s, 1403}, {u"month"_s, 1}, {u"day"_s, 5}};
    EXPECT_EQ(json, Value(expected));
    ASSERT_TRUE(json.isMap());
    // Checks the order of the keys, year then month then day, on top of the equality above.
    EXPECT_TRUE(json.toMap().equalsInOrder(expected));
}
