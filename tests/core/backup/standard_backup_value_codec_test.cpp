/*
 * Encodes single values with the standard codec and compares the resulting JSON text or the
 * exception raised. Values that JSON can hold stay plain, and the others are wrapped in an object
 * naming their type. The failure tests also pin the path in the message, which starts at "$" and
 * grows by one step for each list element or map value entered.
 */
#include "core/backup/backup_exception.h"
#include "core/backup/standard_backup_value_codec.h"
#include "core/shared/json.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

const QString kBox = u"vevuvi_tasks"_s;

QString encoded(const Value &value)
{
    return toJson(StandardBackupValueCodec().encode(value, kBox));
}

// Returns the exception for closer checks. If nothing is thrown, the test is marked as failed and
// a blank exception is returned, so the caller's comparisons can still run.
BackupException encodeFailure(const Value &value)
{
    try {
        StandardBackupValueCodec().encode(value, kBox);
    } catch (const BackupException &error) {
        return error;
    }
    ADD_FAILURE() << "encoded without failure: " << value.debugString().toStdString();
    return BackupException(QString(), QString());
}

// `levels` lists, one inside the other, around a 1.
Value nestedLists(int levels)
{
    // Wraps from the inside out: two levels give [[1]], with the 1 at depth 2.
    Value value = 1;
    for (int i = 0; i < levels; ++i)
        value = ValueList{value};
    return value;
}

TEST(StandardBackupValueCodec, WritesEachKindAsTheBackupFormatSays)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The integer is one step beyond 2^53 in size, so a detour through double would change it. A
    // whole double keeps its ".0", which tells it from an integer. A date-time gets six fraction
    // digits when it has microseconds, here 250, and three otherwise. The byte 0xFF after "hi?"
    // adds "_w==", so padding is kept.
    const struct {
        const char *name;
        Value value;
        QString json;
    } cases[] = {
        {"null", Value(), u"null"_s},
        {"bool", Value(false), u"false"_s},
        {"text", Value(u"سلام \"x\""_s), u"\"سلام \\\"x\\\"\""_s},
        {"int", Value(qint64(-9007199254740993)), u"-9007199254740993"_s},
        {"finite double", Value(7.0), u"7.0"_s},
        {"NaN", Value(nan), u"{\"$type\":\"specialDouble\",\"$value\":\"nan\"}"_s},
        {"+inf", Value(inf), u"{\"$type\":\"specialDouble\",\"$value\":\"positiveInfinity\"}"_s},
        {"-inf", Value(-inf), u"{\"$type\":\"specialDouble\",\"$value\":\"negativeInfinity\"}"_s},
        {"utc date-time", Value(DateTime::utc(2024, 3, 1, 8, 0, 0, 0, 250)),
         u"{\"$type\":\"dateTime\",\"$value\":\"2024-03-01T08:00:00.000250Z\"}"_s},
        // A local value and one without time zone are both written as their UTC instant.
        {"local date-time", Value(DateTime::utc(2024, 7, 1, 22, 30).toLocal()),
         u"{\"$type\":\"dateTime\",\"$value\":\"2024-07-01T22:30:00.000Z\"}"_s},
        {"date-time without zone", Value::dateTimeWithoutTZ(DateTime::utc(2024, 7, 1, 22, 30)),
         u"{\"$type\":\"dateTime\",\"$value\":\"2024-07-01T22:30:00.000Z\"}"_s},
        {"bytes", Value::bytes(QByteArray("hi?\xff", 4)), u"{\"$type\":\"bytes\",\"$value\":\"aGk__w==\"}"_s},
        {"int list", Value::intList({1, 2}), u"[1,2]"_s},
        {"double list", Value::doubleList({1.5, nan}), u"[1.5,{\"$type\":\"specialDouble\",\"$value\":\"nan\"}]"_s},
        {"string list", Value::stringList({u"a", u"b"}), u"[\"a\",\"b\"]"_s},
        {"general list", Value(ValueList{Value(1), Value(u"x"_s), Value()}), u"[1,\"x\",null]"_s},
        // A record is a tagged map of pairs in its own key order, never a plain object.
        {"record", Value(ValueMap{{u"title"_s, u"Write"_s}, {u"done"_s, false}, {u"at"_s, 3}}),
         u"{\"$type\":\"map\",\"$value\":[{\"key\":\"title\",\"value\":\"Write\"},{\"key\":\"done\",\"value\":false},"
         u"{\"key\":\"at\",\"value\":3}]}"_s},
        {"map with non-text keys", Value(ValueMap{{2, nan}, {DateTime::utc(2024, 1, 1), ValueMap{}}}),
         u"{\"$type\":\"map\",\"$value\":[{\"key\":2,\"value\":{\"$type\":\"specialDouble\",\"$value\":\"nan\"}},"
         u"{\"key\":{\"$type\":\"dateTime\",\"$value\":\"2024-01-01T00:00:00.000Z\"},"
         u"\"value\":{\"$type\":\"map\",\"$value\":[]}}]}"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(encoded(c.value), c.json) << c.name;
}

TEST(StandardBackupValueCodec, Duration_WritesWholeMicroseconds)
{
    const StandardBackupValueCodec codec;
    // 90 seconds are 90,000,000 microseconds. The box name is left out here, as encode allows.
    EXPECT_EQ(toJson(codec.encode(std::chrono::seconds(90))), u"{\"$type\":\"duration\",\"$value\":90000000}"_s);
    EXPECT_EQ(toJson(codec.encode(Duration(-1))), u"{\"$type\":\"duration\",\"$value\":-1}"_s);
}

TEST(StandardBackupValueCodec, Nesting_ThirtyTwoLevelsPassAndTheThirtyThirdFailsWithItsPath)
{
    // The outermost list is at depth 0, so the 1 inside 32 lists sits at depth 32, the deepest
    // allowed. With 33 lists it sits at depth 33, and the path has 33 steps.
    EXPECT_NO_THROW(encoded(nestedLists(32)));

    const BackupException tooDeep = encodeFailure(nestedLists(33));
    EXPECT_EQ(tooDeep.code(), u"backup_value_too_deep"_s);
    EXPECT_EQ(tooDeep.message(), u"Backup value nesting exceeded 32 levels at $"_s + u"[]"_s.repeated(33) + u"."_s);

    // The path shows the way down: the value of a map entry, the value of an entry of that
    // map, then list elements.
    Value deep = nestedLists(31);
    // Each map counts as one level, although it is written as a list of pairs. Two maps and 31
    // lists put the 1 at depth 33, just over the limit.
    deep = ValueMap{{u"inner"_s, deep}};
    deep = ValueMap{{u"outer"_s, deep}};
    const BackupException throughMaps = encodeFailure(deep);
    EXPECT_EQ(throughMaps.code(), u"backup_value_too_deep"_s);
    EXPECT_EQ(throughMaps.message(),
              u"Backup value nesting exceeded 32 levels at $.value.value"_s + u"[]"_s.repeated(31) + u"."_s);
}

TEST(StandardBackupValueCodec, UnsupportedKinds_NameTheirTypeBoxAndPath)
{
    // The path gives only the kind of each step, neither the key "links" nor the element's index.
    // In the second case it leads through the map value and into the list, to the object list
    // itself.
    const struct {
        Value value;
        QString message;
    } cases[] = {
        {Value::bigInt(u"123456789012345678901234567890"_s),
         u"Unsupported value type bigInt in box \"vevuvi_tasks\" at $. Implement BackupSerializable or register a "
         u"feature codec."_s},
        {Value(ValueMap{{u"links"_s, ValueList{Value::objectList(u"vevuvi_notes"_s, {Value(1)})}}}),
         u"Unsupported value type objectList in box \"vevuvi_tasks\" at $.value[]. Implement BackupSerializable or "
         u"register a feature codec."_s},
    };
    for (const auto &c : cases) {
        const BackupException error = encodeFailure(c.value);
        EXPECT_EQ(error.code(), u"unsupported_backup_value"_s);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(error.toString(),
                  u"BackupException(code: unsupported_backup_value, message: "_s + c.message + u")"_s);
    }
}

} // namespace
