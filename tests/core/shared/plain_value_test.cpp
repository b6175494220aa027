/*
 * Checks how values are turned into a form that JSON can hold. One test sends nested lists and
 * maps through very small limits on depth, size and text length; the other pins the form of single
 * values, for which no limits are passed.
 */
#include "core/shared/plain_value.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(JsonSafeValue, AppliesTheLimitsItIsGiven)
{
    QStringList deepPaths;
    const JsonSafeLimits limits{
        .maxDepth = 1,
        .maxListItems = 2,
        .maxMapEntries = 1,
        .maxTextLength = 3,
        .cutOtherText = true,
        .pastDepth =
            [&](const QString &path) {
                deepPaths.append(path);
                return Value(u"deep"_s);
            },
    };
    const Value given = ValueList{
        u"abcdef"_s,
        ValueMap{{u"k"_s, ValueList{1}}, {u"dropped"_s, 2}},
        u"third item is dropped"_s,
    };
    // The text is cut to 3 characters, the third item and the second map entry exceed their
    // limits, and the list under "k" lies past depth 1. Its replacement "deep" has 4 characters
    // and stays uncut.
    const Value expected = ValueList{u"abc"_s, ValueMap{{u"k"_s, u"deep"_s}}};
    EXPECT_EQ(jsonSafeValue(given, limits, 0, u"p"_s), expected);
    // The path grows from the given "p" by the list index and then the map key.
    EXPECT_EQ(deepPaths, QStringList{u"p[1].k"_s});

    EXPECT_EQ(jsonSafeValue(Value::bigInt(u"-12345"_s), limits), Value(u"-12"_s));
    // A big integer becomes text, and this flag decides whether the text limit of 3 applies to it.
    JsonSafeLimits whole = limits;
    whole.cutOtherText = false;
    EXPECT_EQ(jsonSafeValue(Value::bigInt(u"-12345"_s), whole), Value(u"-12345"_s));
}

TEST(JsonSafeScalar, SameFormWhateverTheLimits)
{
    EXPECT_EQ(jsonSafeScalar(Value()), Value());
    EXPECT_EQ(jsonSafeScalar(false), Value(false));
    EXPECT_EQ(jsonSafeScalar(-3), Value(-3));
    EXPECT_EQ(jsonSafeScalar(2.5), Value(2.5));
    EXPECT_EQ(jsonSafeScalar(std::nan("")), Value(u"NaN"_s));
    EXPECT_EQ(jsonSafeScalar(HUGE_VAL), Value(u"Infinity"_s));
    // Given in local time and expected in UTC, so the result does not hang on the time zone of the
    // machine.
    EXPECT_EQ(jsonSafeScalar(DateTime::utc(2024, 3, 20, 8, 30).toLocal()), Value(u"2024-03-20T08:30:00.000Z"_s));
    // Texts and lists give no value here, which tells the caller that they are not handled as
    // scalars.
    EXPECT_EQ(jsonSafeScalar(u"text"_s), std::nullopt);
    EXPECT_EQ(jsonSafeScalar(ValueList{}), std::nullopt);
}

} // namespace
} // namespace vevuvi
