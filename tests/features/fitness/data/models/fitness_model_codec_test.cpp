// The shared readers: numbers, maps, timestamps and calendar dates.
#include "features/fitness/data/models/fitness_model_codec.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_enums.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using C = FitnessModelCodec;

// Runs each stored value through the real and the whole reader side by side, since the two agree
// on what is a number but not on what fits.
TEST(FitnessModelCodecTest, NumbersReadOnlyFromNumbers)
{
    struct Case {
        const char *name;
        Value stored;
        std::optional<double> real;
        std::optional<qint64> whole;
    };
    // Whole numbers are cut toward zero, so -2.9 gives -2, where rounding down would give -3.
    // 1e300 and infinity stay usable as reals but have no whole number.
    const Case cases[] = {
        {"int", Value(12), 12.0, 12},
        {"real cut toward zero", Value(90.7), 90.7, 90},
        {"negative real cut toward zero", Value(-2.9), -2.9, -2},
        {"numeric text", Value(u"12"_s), std::nullopt, std::nullopt},
        {"boolean", Value(true), std::nullopt, std::nullopt},
        {"null", Value(), std::nullopt, std::nullopt},
        {"too large for 64 bits", Value(1e300), 1e300, std::nullopt},
        {"infinite", Value(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity(),
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(C::asDouble(&c.stored), c.real);
        EXPECT_EQ(C::asWhole(&c.stored), c.whole);
    }
    // Not a number is a number to the real reader (the records refuse it) but no whole number.
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    // Checked apart from the table because NaN equals nothing, itself included, so an EXPECT_EQ
    // could not pass.
    EXPECT_TRUE(C::asDouble(&nan).has_value());
    EXPECT_FALSE(C::asWhole(&nan).has_value());
    // The readers take a pointer, and a null pointer reads like a stored null: no number.
    EXPECT_FALSE(C::asDouble(nullptr).has_value());
    // 2^40 is 1099511627776, far above the 32-bit limit of 2147483647. Cutting it down to 32 bits
    // would give 0, so the reader must report no number.
    const Value beyondInt(qint64(1) << 40);
    EXPECT_FALSE(C::asInt(&beyondInt).has_value());
}

TEST(FitnessModelCodecTest, SecondsBeyondADurationAreNoNumber)
{
    // A duration counts microseconds in 64 bits, so this division gives 9223372036854 whole
    // seconds. One more second would overflow the count.
    constexpr qint64 largest = Duration::max().count() / 1'000'000;
    struct Case {
        const char *name;
        Value stored;
        std::optional<Duration> seconds;
    };
    // The bound is on the seconds turned into microseconds, not on the stored number: 9.3e12 fits
    // in 64 bits, but 9.3e18 microseconds do not. The limit holds on both sides of zero and for
    // reals and whole numbers alike.
    const Case cases[] = {
        {"a real cut toward zero", Value(90.7), Duration(std::chrono::seconds(90))},
        {"1e13 as a real", Value(1e13), std::nullopt},
        {"1e13 as a whole number", Value(qint64(10'000'000'000'000)), std::nullopt},
        {"9.3e12", Value(9.3e12), std::nullopt},
        {"-1e13", Value(-1e13), std::nullopt},
        {"the largest that fits", Value(largest), Duration(std::chrono::seconds(largest))},
        {"one past the largest", Value(largest + 1), std::nullopt},
        {"the most negative that fits", Value(-largest), Duration(std::chrono::seconds(-largest))},
        {"one past the most negative", Value(-largest - 1), std::nullopt},
        {"a numeric text", Value(u"12"_s), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(C::asSeconds(&c.stored), c.seconds);
    }
    EXPECT_FALSE(C::asSeconds(nullptr).has_value());
}

TEST(FitnessModelCodecTest, MapListKeepsMapsWithTextKeys)
{
    // Only the middle item is a map; the text and the number are skipped without failing the list.
    const Value list = ValueList{Value(u"text"_s), Value(ValueMap{{Value(7), Value(u"seven"_s)}}), Value(3)};
    const QList<ValueMap> maps = C::mapList(&list);
    ASSERT_EQ(maps.size(), 1);
    // The key 7 was a number and comes back as the text "7".
    EXPECT_EQ(maps.first().value(Value(u"7"_s)), Value(u"seven"_s));
    // Text that looks like an empty list is not parsed.
    const Value text(u"[]"_s);
    EXPECT_TRUE(C::mapList(&text).isEmpty());
    EXPECT_FALSE(C::safeMap(&text).has_value());
}

TEST(FitnessModelCodecTest, TimestampsWrittenInUtcAndReadInLocalTime)
{
    const DateTime moment = DateTime::utc(2024, 3, 21, 6, 30);
    // Milliseconds are written even when they are zero.
    EXPECT_EQ(C::encodeTimestamp(moment), u"2024-03-21T06:30:00.000Z"_s);
    // Five microseconds lengthen the fraction to six digits, so nothing below a millisecond is
    // lost.
    EXPECT_EQ(C::encodeTimestamp(moment.add(std::chrono::microseconds(5))), u"2024-03-21T06:30:00.000005Z"_s);
    const Value stored(u"2024-03-21T06:30:00.000Z"_s);
    const DateTime read = C::decodeTimestamp(&stored);
    // Reading changes the clock the moment is shown in, not the moment itself, so both are
    // checked.
    EXPECT_FALSE(read.isUtc());
    EXPECT_TRUE(read.isAtSameMomentAs(moment));
    // Text without a zone is taken as local time. A blank in place of the T and missing seconds
    // are accepted.
    const Value local(u"2024-03-21 08:15"_s);
    EXPECT_EQ(C::decodeTimestamp(&local), DateTime::local(2024, 3, 21, 8, 15));
    const Value null;
    // The nullable reader gives nothing for a null, where the plain reader below throws.
    EXPECT_FALSE(C::decodeNullableTimestamp(&null).has_value());
    EXPECT_FALSE(C::decodeNullableTimestamp(nullptr).has_value());
}

TEST(FitnessModelCodecTest, BadTimestampsFailWithoutNamingTheValue)
{
    // A leading blank already makes the text invalid, and a number is refused even when its digits
    // look like a date.
    const Value cases[] = {Value(), Value(u"   "_s), Value(u" 2024-03-21T06:30:00.000Z"_s), Value(u"21/03/2024"_s),
                           Value(20240321)};
    for (const Value &stored : cases) {
        SCOPED_TRACE(stored.debugString().toStdString());
        const auto error = testing::expectThrows<FormatError>([&] { C::decodeTimestamp(&stored); });
        // One fixed message for all the cases, so stored data cannot end up in it.
        EXPECT_EQ(error.message(), u"Fitness timestamp is missing or invalid."_s);
    }
}

TEST(FitnessModelCodecTest, DatesTakeTheDayAsWrittenOrItsUtcDay)
{
    struct Case {
        const char *text;
        DateTime day;
    };
    // The last case is 1:00 at +03:30, which is 21:30 UTC on the day before, so it gives the 21st.
    // Text without an offset keeps the day as written. The result is that day's local midnight in
    // each case.
    const Case cases[] = {
        {"2024-03-21T23:30:00.000Z", DateTime::local(2024, 3, 21)},
        {"2024-03-21T23:30:00.000", DateTime::local(2024, 3, 21)},
        {"2024-03-21", DateTime::local(2024, 3, 21)},
        {"2024-03-22T01:00:00+03:30", DateTime::local(2024, 3, 21)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Value stored(QString::fromLatin1(c.text));
        EXPECT_EQ(C::decodeDate(&stored), c.day);
    }
    // Month and day need two digits, and month 13 is refused, not rolled over into the next year.
    for (const char *bad : {"2024-3-21", "2024-5-1", "2024-13-01"}) {
        const Value stored(QString::fromLatin1(bad));
        const auto error = testing::expectThrows<FormatError>([&] { C::decodeDate(&stored); });
        EXPECT_EQ(error.message(), u"Fitness date is missing or invalid."_s);
    }
    // The year is padded to four digits and the time of day is dropped.
    EXPECT_EQ(C::dayText(DateTime::local(987, 5, 1, 17, 45)), u"0987-05-01"_s);
}

TEST(FitnessModelCodecTest, EnumsMatchNamesExactly)
{
    // Only the exact name counts: a capital letter or a number gives the caller's fallback, so a
    // stored 2 is not taken as a position in the enumeration.
    const Value exact(u"vigorous"_s), capital(u"Vigorous"_s), number(2);
    EXPECT_EQ(C::enumValue(&exact, FitnessActivityIntensity::notTracked), FitnessActivityIntensity::vigorous);
    EXPECT_EQ(C::enumValue(&capital, FitnessActivityIntensity::notTracked), FitnessActivityIntensity::notTracked);
    EXPECT_EQ(C::enumValue(&number, FitnessActivityIntensity::notTracked), FitnessActivityIntensity::notTracked);
}

} // namespace
} // namespace vevuvi
