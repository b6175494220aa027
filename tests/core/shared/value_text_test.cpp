/*
 * Pins the exact text that doubleText and valueText give for values. One table covers doubles, and
 * one mixed tree is rendered under several option sets, so a change in one form shows up against
 * the others.
 */
#include "core/shared/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(DoubleText, ShortestJsonDigitsAndNamedSpecialValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        QString text;
    } cases[] = {
        {7.0, u"7.0"_s},
        {0.1, u"0.1"_s},
        {-0.0, u"-0.0"_s},
        {100000.0, u"100000.0"_s},
        {1e16, u"1e+16"_s},
        {0.0001, u"0.0001"_s},
        {1.0 / 3, u"0.3333333333333333"_s},
        {std::nan(""), u"NaN"_s},
        {inf, u"Infinity"_s},
        {-inf, u"-Infinity"_s},
    };
    // The comparison is on text, so the NaN row can pass even though NaN never equals itself, and
    // -0.0 is told apart from 0.0.
    for (const auto &c : cases)
        EXPECT_EQ(doubleText(c.value), c.text) << c.value;
}

TEST(ValueText, EachFormWritesTheKindsItsCallersShow)
{
    const Value tree = ValueList{u"x"_s,
                                 std::nan(""),
                                 Value::bytes("ab"),
                                 Value::bigInt(u"12"_s),
                                 DateTime::utc(2024, 3, 20, 8, 30),
                                 ValueMap{{1, u"y"_s}}};
    EXPECT_EQ(valueText(tree, ValueTextOptions::debug()),
              u"[\"x\", NaN, bytes[2], 12n, dateTime(2024-03-20T08:30:00.000Z), {1: \"y\"}]"_s);
    // Inside a container the default options quote strings as the debug form does, yet a bare
    // string, checked further down, comes out without quotes.
    EXPECT_EQ(valueText(tree), valueText(tree, ValueTextOptions::debug()));
    // The bytesText callback receives the length: two bytes give <2>.
    EXPECT_EQ(valueText(tree, {.times = ValueTextOptions::Times::iso8601,
                               .bigIntSuffix = false,
                               .containers = ValueTextOptions::Containers::plain,
                               .bytesText = [](qsizetype n) { return u"<%1>"_s.arg(n); }}),
              u"[x, NaN, <2>, 12, 2024-03-20T08:30:00.000Z, {1: y}]"_s);
    // JSON where it can carry the value, the debug form where it cannot.
    const ValueTextOptions json{.containers = ValueTextOptions::Containers::json};
    EXPECT_EQ(valueText(ValueList{u"x"_s, 1.5}, json), u"[\"x\",1.5]"_s);
    // One value that JSON can't hold, such as NaN, sends the whole tree to the debug form, spaces
    // after commas included.
    EXPECT_EQ(valueText(tree, json), valueText(tree, ValueTextOptions::debug()));

    EXPECT_EQ(valueText(u"x"_s), u"x"_s);
    EXPECT_EQ(valueText(Value::bigInt(u"12"_s)), u"12n"_s);
    EXPECT_EQ(valueText(DateTime::utc(2024, 3, 20, 8, 30), {.times = ValueTextOptions::Times::readable}),
              u"2024-03-20 08:30:00.000Z"_s);
}

} // namespace
} // namespace vevuvi
