/*
 * Checks the readers that turn loosely typed values into whole numbers and UTC times, and
 * JsonFields, which applies such readers to the members of a map. A reader answers nullopt for
 * what it cannot read, and JsonFields turns that into a FormatError. The error's text comes from
 * two functions supplied by the caller, one for missing and one for invalid fields.
 */
#include "core/shared/json_fields.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One row of the table below; what is printed when the row fails.
struct NumberCase {
    const char *what;
    Value value;
    std::optional<qint64> number;
};

TEST(JsonFields_WholeNumberOf_NumbersAndDecimalTexts, WholeNumberOf)
{
    // Fractions of doubles are cut toward zero, so -7.9 gives -7 and not -8. Values outside the
    // 64-bit range give nullopt instead of wrapping: 9.3e18 is above 2^63, about 9.22e18. Texts
    // are trimmed but must hold a whole number, so "4.5" is refused although the double 7.9 is
    // accepted.
    const NumberCase cases[] = {
        {"integer", Value(qint64(-42)), -42},
        {"fraction dropped", Value(7.9), 7},
        {"negative fraction dropped", Value(-7.9), -7},
        {"double at 2^63", Value(9.3e18), std::nullopt},
        {"not a number", Value(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {"infinity", Value(std::numeric_limits<double>::infinity()), std::nullopt},
        {"text with white space", Value(u" 120 "_s), 120},
        {"text with a fraction", Value(u"4.5"_s), std::nullopt},
        {"text of no number", Value(u"soon"_s), std::nullopt},
        {"big integer in range", Value::bigInt(u"9000000000"_s), 9000000000},
        {"big integer out of range", Value::bigInt(u"99999999999999999999"_s), std::nullopt},
        {"boolean", Value(true), std::nullopt},
        {"null", Value(), std::nullopt},
        {"list", Value::list(ValueList{Value(qint64(1))}), std::nullopt},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(wholeNumberOf(c.value), c.number) << c.what;
}

TEST(JsonFields_UtcTimeOf_IsoTextOrDateTime_InUtc, UtcTimeOf)
{
    // All four inputs name this moment. For the one with an offset, 13:50 minus 3:30 is 10:20 UTC.
    const DateTime expected = DateTime::utc(2024, 3, 24, 10, 20);
    for (const Value &value : {Value(u"2024-03-24T10:20:00.000Z"_s), Value(u"  2024-03-24T10:20:00Z "_s),
                               Value(u"2024-03-24T13:50:00+03:30"_s), Value(expected.toLocal())}) {
        const std::optional<DateTime> time = utcTimeOf(value);
        ASSERT_TRUE(time) << value.debugString().toStdString();
        EXPECT_TRUE(time->isUtc());
        EXPECT_TRUE(time->isAtSameMomentAs(expected)) << value.debugString().toStdString();
    }
    // A plain integer is not taken as a time, even if it could be read as a count of seconds.
    for (const Value &value : {Value(u"yesterday"_s), Value(u""_s), Value(qint64(1711275600)), Value()})
        EXPECT_FALSE(utcTimeOf(value)) << value.debugString().toStdString();
}

QString missingText(const QString &key)
{
    return u"missing "_s + key;
}

QString invalidText(const QString &key)
{
    return u"invalid "_s + key;
}

// Gives back the error's message, so that the tests can tell a missing field from an invalid one;
// both throw the same type.
QString failureOf(const std::function<void()> &read)
{
    return testing::expectThrows<FormatError>(read).message();
}

// Each read, with an absent, a null, a blank or unreadable and a good field.
TEST(JsonFields_Reads_FailWithTheAreasTexts, Reads)
{
    const ValueMap map{{u"nothing"_s, Value()},
                       {u"blank"_s, u"  "_s},
                       {u"name"_s, u" Sara "_s},
                       {u"when"_s, u"2024-03-24T10:20:00Z"_s},
                       {u"garbled"_s, u"not a time"_s}};
    const JsonFields fields(map, missingText, invalidText);

    // The value comes back as stored, with its spaces; trimming is left to trimmedText().
    EXPECT_EQ(fields.present(u"name"_s), Value(u" Sara "_s));
    EXPECT_EQ(failureOf([&] { fields.present(u"absent"_s); }), u"missing absent"_s);
    // A member that is there but null counts as missing, like an absent one.
    EXPECT_EQ(failureOf([&] { fields.present(u"nothing"_s); }), u"missing nothing"_s);

    const auto textOf = [](const Value &value) { return value.asString(); };
    EXPECT_EQ(fields.trimmedText(u"name"_s, textOf), u"Sara"_s);
    // Only spaces are left with nothing after trimming, and that is reported as missing, not as
    // invalid.
    EXPECT_EQ(failureOf([&] { fields.trimmedText(u"blank"_s, textOf); }), u"missing blank"_s);
    EXPECT_EQ(failureOf([&] { fields.trimmedText(u"absent"_s, textOf); }), u"missing absent"_s);

    EXPECT_TRUE(fields.orInvalid(u"when"_s, utcTimeOf).isAtSameMomentAs(DateTime::utc(2024, 3, 24, 10, 20)));
    // orInvalid() and orMissing() each have one text for whatever goes wrong: an absent field is
    // "invalid" here, and an unreadable one is "missing" on the next line.
    EXPECT_EQ(failureOf([&] { fields.orInvalid(u"absent"_s, utcTimeOf); }), u"invalid absent"_s);
    EXPECT_EQ(failureOf([&] { fields.orMissing(u"garbled"_s, utcTimeOf); }), u"missing garbled"_s);

    // Absent or null is missing; present but unreadable is invalid.
    EXPECT_EQ(failureOf([&] { fields.presentAndValid(u"nothing"_s, utcTimeOf); }), u"missing nothing"_s);
    EXPECT_EQ(failureOf([&] { fields.presentAndValid(u"garbled"_s, utcTimeOf); }), u"invalid garbled"_s);
    EXPECT_TRUE(fields.presentAndValid(u"when"_s, utcTimeOf).isUtc());
}

} // namespace
} // namespace vevuvi
