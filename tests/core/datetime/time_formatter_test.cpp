/*
 * Checks the Persian texts written for clock times, durations and distances between two
 * date-times. Clock and time-of-day texts share one form of two-digit hour and minute, durations
 * have a full and an abbreviated form, and relative texts name a single unit with a direction.
 * What is smaller than the last unit shown is dropped, not rounded. Most results depend on their
 * arguments alone, but relativeTo reads the clock when its second argument is left out.
 */
#include "core/datetime/time_formatter.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

TEST(TimeFormatter_Clock_HourAndMinuteInPersianDigits, FormatClock)
{
    // The 59 seconds are dropped, so the minute stays at 05.
    EXPECT_EQ(TimeFormatter::formatClock(DateTime::local(2024, 3, 24, 9, 5, 59)), u"۰۹:۰۵"_s);
    EXPECT_EQ(TimeFormatter::formatClock(DateTime::local(2024, 3, 24, 0, 0)), u"۰۰:۰۰"_s);
    EXPECT_EQ(TimeFormatter::formatClock(DateTime::local(2024, 3, 24, 23, 59, 59, 999)), u"۲۳:۵۹"_s);
    // A UTC value shows its UTC clock.
    EXPECT_EQ(TimeFormatter::formatClock(DateTime::utc(2024, 3, 24, 17, 40)), u"۱۷:۴۰"_s);
}

TEST(TimeFormatter_TimeOfDay_SameTextAsClock, FormatTimeOfDay)
{
    EXPECT_EQ(TimeFormatter::formatTimeOfDay({7, 5}), u"۰۷:۰۵"_s);
    EXPECT_EQ(TimeFormatter::formatTimeOfDay({0, 0}), u"۰۰:۰۰"_s);
    EXPECT_EQ(TimeFormatter::formatTimeOfDay({23, 59}), u"۲۳:۵۹"_s);
    // Out-of-range fields roll over as date-time fields do.
    EXPECT_EQ(TimeFormatter::formatTimeOfDay({24, 0}), u"۰۰:۰۰"_s);
    // 75 minutes carry one hour, which turns 9:75 into 10:15.
    EXPECT_EQ(TimeFormatter::formatTimeOfDay({9, 75}), u"۱۰:۱۵"_s);
}

struct DurationCase {
    Duration duration;
    QString full;
    QString abbreviated;
};

class TimeFormatterDuration : public ::testing::TestWithParam<DurationCase> {};

// Zero parts are left out, so 24h + 5min gives days and minutes without hours; if nothing remains,
// zero minutes are written. One sign stands in front of the whole text. The lowest value, -2^63
// µs, is 106,751,991 days, 4 hours and 54 seconds, and negating it in 64 bits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Edges, TimeFormatterDuration,
    ::testing::Values(
        DurationCase{0s, u"۰ دقیقه"_s, u"۰د"_s}, DurationCase{45s, u"۰ دقیقه"_s, u"۰د"_s},
        DurationCase{1min, u"۱ دقیقه"_s, u"۱د"_s}, DurationCase{59min + 59s + 999999us, u"۵۹ دقیقه"_s, u"۵۹د"_s},
        DurationCase{90min, u"۱ ساعت و ۳۰ دقیقه"_s, u"۱س ۳۰د"_s}, DurationCase{2h, u"۲ ساعت"_s, u"۲س"_s},
        DurationCase{24h, u"۱ روز"_s, u"۱ر"_s}, DurationCase{25h, u"۱ روز و ۱ ساعت"_s, u"۱ر ۱س"_s},
        DurationCase{24h + 5min, u"۱ روز و ۵ دقیقه"_s, u"۱ر ۵د"_s}, DurationCase{51h, u"۲ روز و ۳ ساعت"_s, u"۲ر ۳س"_s},
        DurationCase{26h + 7min + 30s, u"۱ روز و ۲ ساعت و ۷ دقیقه"_s, u"۱ر ۲س ۷د"_s},
        DurationCase{400 * 24h, u"۴۰۰ روز"_s, u"۴۰۰ر"_s}, DurationCase{-90min, u"-۱ ساعت و ۳۰ دقیقه"_s, u"-۱س ۳۰د"_s},
        DurationCase{-(51h), u"-۲ روز و ۳ ساعت"_s, u"-۲ر ۳س"_s},
        // The sign is kept even when only seconds were dropped.
        DurationCase{-30s, u"-۰ دقیقه"_s, u"-۰د"_s},
        // The most negative duration has no positive counterpart in 64 bits.
        DurationCase{Duration::min(), u"-۱۰۶۷۵۱۹۹۱ روز و ۴ ساعت"_s, u"-۱۰۶۷۵۱۹۹۱ر ۴س"_s}));

TEST_P(TimeFormatterDuration, WritesParts)
{
    const DurationCase &c = GetParam();
    EXPECT_EQ(TimeFormatter::formatDuration(c.duration), c.full);
    // Spelling out false must match the default of the call above.
    EXPECT_EQ(TimeFormatter::formatDuration(c.duration, false), c.full);
    EXPECT_EQ(TimeFormatter::formatDuration(c.duration, true), c.abbreviated);
}

struct RelativeCase {
    Duration offset; // date-time minus now
    QString expected;
};

class TimeFormatterRelative : public ::testing::TestWithParam<RelativeCase> {};

// Below one minute either way the text means "right now"; then minutes, hours and days take over
// at 1 min, 1 h and 24 h. The distance is cut toward zero, so 47h 59min ago is still one day ago.
INSTANTIATE_TEST_SUITE_P(
    Edges, TimeFormatterRelative,
    ::testing::Values(RelativeCase{0s, u"همین حالا"_s}, RelativeCase{30s, u"همین حالا"_s},
                      RelativeCase{-30s, u"همین حالا"_s}, RelativeCase{59s + 999999us, u"همین حالا"_s},
                      RelativeCase{-1us, u"همین حالا"_s}, RelativeCase{1min, u"۱ دقیقه دیگر"_s},
                      RelativeCase{-1min, u"۱ دقیقه پیش"_s}, RelativeCase{-(59min + 59s), u"۵۹ دقیقه پیش"_s},
                      RelativeCase{1h, u"۱ ساعت دیگر"_s}, RelativeCase{-(3h + 20min), u"۳ ساعت پیش"_s},
                      RelativeCase{23h + 59min, u"۲۳ ساعت دیگر"_s}, RelativeCase{-24h, u"۱ روز پیش"_s},
                      RelativeCase{2 * 24h + 5h, u"۲ روز دیگر"_s}, RelativeCase{-(47h + 59min), u"۱ روز پیش"_s},
                      RelativeCase{-(400 * 24h), u"۴۰۰ روز پیش"_s}));

TEST_P(TimeFormatterRelative, WritesPhrase)
{
    const RelativeCase &c = GetParam();
    // The phrase depends on the distance between the two instants, so a local and a UTC reference
    // must give the same text.
    for (const DateTime &now : {DateTime::local(2024, 3, 24, 12), DateTime::utc(2024, 9, 1, 0, 0, 0, 1)}) {
        EXPECT_EQ(TimeFormatter::relativeTo(now.add(c.offset), now), c.expected) << now.toString().toStdString();
    }
}

TEST(TimeFormatter_Relative_ExtremeDistance_DoesNotOverflow, RelativeTo)
{
    // The ends of the range are 200,000,000 days apart, about 1.7e19 µs, while 64 bits hold about
    // 9.2e18. The distance therefore cannot be taken as a microsecond Duration.
    const qint64 limit = DateTime::maxMillisecondsSinceEpoch;
    const DateTime first = DateTime::fromMillisecondsSinceEpoch(-limit, true);
    const DateTime last = DateTime::fromMillisecondsSinceEpoch(limit, true);
    EXPECT_EQ(TimeFormatter::relativeTo(last, first), u"۲۰۰۰۰۰۰۰۰ روز دیگر"_s);
    EXPECT_EQ(TimeFormatter::relativeTo(first, last), u"۲۰۰۰۰۰۰۰۰ روز پیش"_s);
}

TEST(TimeFormatter_Relative_WithoutNow_ReadsTheClock, RelativeTo)
{
    // Margins far wider than the time between the two clock reads.
    EXPECT_EQ(TimeFormatter::relativeTo(DateTime::now().add(2h + 10min)), u"۲ ساعت دیگر"_s);
    // The clock is read again inside relativeTo, which makes the distance slightly longer; the
    // extra hour stays far from the fourth day.
    EXPECT_EQ(TimeFormatter::relativeTo(DateTime::now().subtract(3 * 24h + 1h)), u"۳ روز پیش"_s);
    EXPECT_EQ(TimeFormatter::relativeTo(DateTime::now()), u"همین حالا"_s);
}

} // namespace
