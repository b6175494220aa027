/*
 * Checks that metadata becomes a flat map of JSON-friendly values, cut off after a given number of
 * entries.
 */
#include "core/backup/json_safe_metadata.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(JsonSafeMetadata, KeepsTheFirstEntriesFlatAndWhole)
{
    const DateTime instant = DateTime::utc(2024, 3, 20, 8, 30);
    const QString longText(2000, u't');
    // Longer than a typical limit on text length, to show that the entry limit does not shorten
    // values.
    const ValueMap metadata{
        {u"automatic"_s, true},
        {u"count"_s, 7},
        {u"ratio"_s, 0.5},
        {u"nan"_s, std::nan("")},
        {u"low"_s, -std::numeric_limits<double>::infinity()},
        {u"at"_s, instant.toLocal()},
        {u"text"_s, longText},
        {u"list"_s, ValueList{1, u"a"_s}},
        {7, Value()},
        {u"over the limit"_s, 1},
    };
    const ValueMap expected{
        {u"automatic"_s, true},
        {u"count"_s, 7},
        {u"ratio"_s, 0.5},
        {u"nan"_s, u"NaN"_s},
        {u"low"_s, u"-Infinity"_s},
        {u"at"_s, u"2024-03-20T08:30:00.000Z"_s},
        {u"text"_s, longText},        // texts are not cut
        {u"list"_s, u"[1, \"a\"]"_s}, // no nesting: a list is written as text
        {u"7"_s, Value()},
    };
    // Ten entries go in and the limit is 9, so the last is dropped. The integer key 7 becomes the
    // text "7", and the comparison also requires the original order.
    const ValueMap safe = jsonSafeMetadata(metadata, 9);
    EXPECT_TRUE(safe.equalsInOrder(expected)) << Value(safe).debugString().toStdString();
}

} // namespace
} // namespace vevuvi
