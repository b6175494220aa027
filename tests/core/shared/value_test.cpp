/*
 * Pins down the tagged Value type and the insertion-ordered ValueMap built on it. The main rule is
 * that the kind is part of the identity: 7, 7.0 and "7" differ as values, as hash keys and as map
 * keys. Exact readers throw on a wrong kind, while the lenient ones return an empty optional. The
 * map tests run at several sizes, because larger maps keep an index that has to agree with the
 * entry order after each change. The last tests cover weak handles, which find a map while an
 * unchanged copy of it lives, also when other threads release maps.
 */
#include "core/shared/value.h"

#include "core/errors/core_error.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One value of every kind, each distinct from all the others.
std::vector<Value> oneOfEachKind()
{
    // Nearly all entries are built around 7, so the kind is what sets them apart. The hash test
    // looks up fixed positions, 2 for the double and 10 for the general list, so new kinds belong
    // at the end.
    return {
        Value(),
        Value(7),
        Value(7.0),
        Value(true),
        Value(u"7"),
        Value::bytes(QByteArray("7")),
        Value::intList({7}),
        Value::doubleList({7.0}),
        Value::boolList({true}),
        Value::stringList({u"7"_s}),
        Value::list({Value(7)}),
        Value::map(ValueMap{{u"7", 7}}),
        Value::dateTime(DateTime::utc(2024, 3, 20)),
        Value::dateTimeWithoutTZ(DateTime::utc(2024, 3, 20)),
        Value::bigInt(u"7"_s),
        Value::objectList(u"tasks"_s, {Value(7)}),
    };
}

// Conversions that would silently pick the wrong kind do not compile.
static_assert(!std::is_constructible_v<Value, QByteArray>);
// A pointer converts to bool by the language's own rules, so without this guard an address would
// quietly become true.
static_assert(!std::is_constructible_v<Value, const int *>);
// A char could be meant as a number or as text.
static_assert(!std::is_constructible_v<Value, char>);
static_assert(!std::is_constructible_v<Value, QStringList>);
// Tests implicit conversion alone, unlike the lines above: a typed list must not slip in where a
// Value is expected.
static_assert(!std::is_convertible_v<QList<qint64>, Value>);

TEST(Value, Constructors_PickTheExpectedKind)
{
    const std::int64_t i64 = 5;
    const unsigned u = 6;
    const std::size_t sz = 8;
    const std::optional<int> none;
    const std::optional<QString> some = u"x"_s;
    // The expected kinds cover overload traps. A literal 0 is also a null pointer constant but has
    // to become an integer, u"x" must not decay to a boolean, and an empty optional becomes null
    // while a filled one takes the kind of its content.
    struct Case {
        Value value;
        ValueKind kind;
    } cases[] = {
        {Value(), ValueKind::null},
        {Value(nullptr), ValueKind::null},
        {Value(0), ValueKind::int64},
        {Value(i64), ValueKind::int64},
        {Value(qint64(1) << 40), ValueKind::int64},
        {Value(u), ValueKind::int64},
        {Value(sz), ValueKind::int64},
        {Value(1.5), ValueKind::float64},
        {Value(1.5f), ValueKind::float64},
        {Value(false), ValueKind::boolean},
        {Value(u"x"), ValueKind::string},
        {Value(u"x"_s), ValueKind::string},
        {Value("utf-8 é"), ValueKind::string},
        {Value(DateTime::utc(2020)), ValueKind::dateTime},
        {Value(ValueList{1, u"a"}), ValueKind::list},
        {Value(ValueMap{{u"a", 1}}), ValueKind::map},
        {Value(none), ValueKind::null},
        {Value(some), ValueKind::string},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.kind(), c.kind) << c.value.debugString().toStdString();
    // Narrow literals are read as UTF-8, so the two bytes of é become one character.
    EXPECT_EQ(Value("utf-8 é").toString(), u"utf-8 é"_s);
    // Unsigned input is accepted while it fits a signed 64-bit integer, as 6 and 8 do above. The
    // largest unsigned value does not fit and throws instead of wrapping to -1.
    EXPECT_THROW(static_cast<void>(Value(std::numeric_limits<std::uint64_t>::max())), RangeError);
}

TEST(Value, EveryKind_EqualsOnlyItself)
{
    const auto values = oneOfEachKind();
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            // Compares each pair in both directions, so an equality that holds one way round is
            // caught too.
            EXPECT_EQ(values[i] == values[j], i == j)
                << values[i].debugString().toStdString() << " vs " << values[j].debugString().toStdString();
        }
        // A copy is equal and hashes the same.
        const Value copy = values[i];
        EXPECT_EQ(copy, values[i]);
        // Equal values need equal hashes, or a copy could not find its original in a hash
        // container.
        EXPECT_EQ(copy.hash(), values[i].hash());
    }
}

TEST(Value, ExactReaders_ThrowTypeErrorOnEveryOtherKind)
{
    using Reader = std::function<void(const Value &)>;
    // One exact reader per kind. Null has no row because it has nothing to read, so each reader
    // must throw on it; the two date-time kinds share a reader and are checked separately below.
    const std::pair<ValueKind, Reader> readers[] = {
        {ValueKind::int64, [](const Value &v) { v.toInt(); }},
        {ValueKind::float64, [](const Value &v) { v.toDouble(); }},
        {ValueKind::boolean, [](const Value &v) { v.toBool(); }},
        {ValueKind::string, [](const Value &v) { v.toString(); }},
        {ValueKind::bytes, [](const Value &v) { v.toBytes(); }},
        {ValueKind::intList, [](const Value &v) { v.toIntList(); }},
        {ValueKind::doubleList, [](const Value &v) { v.toDoubleList(); }},
        {ValueKind::boolList, [](const Value &v) { v.toBoolList(); }},
        {ValueKind::stringList, [](const Value &v) { v.toStringList(); }},
        {ValueKind::list, [](const Value &v) { v.toList(); }},
        {ValueKind::map, [](const Value &v) { v.toMap(); }},
        {ValueKind::bigInt, [](const Value &v) { v.toBigInt(); }},
        {ValueKind::objectList, [](const Value &v) { v.toObjectList(); }},
    };
    for (const Value &value : oneOfEachKind()) {
        for (const auto &[kind, read] : readers) {
            if (value.kind() == kind)
                EXPECT_NO_THROW(read(value));
            else
                EXPECT_THROW(read(value), TypeError)
                    << enumName(kind).toStdString() << " read from " << value.debugString().toStdString();
        }
        // Either date-time kind reads as a DateTime.
        if (value.isAnyDateTime())
            EXPECT_EQ(value.toDateTime(), DateTime::utc(2024, 3, 20));
        else
            EXPECT_THROW(value.toDateTime(), TypeError);
    }
}

TEST(Value, Accessors_ReturnWhatWasStored)
{
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    const QByteArray raw("\x00\xff\x01", 3);
    // This is one beyond 2 to the power of 53 in size, the first integer a double cannot hold. A
    // detour through double would return a number ending in 992.
    EXPECT_EQ(Value(-9'007'199'254'740'993LL).toInt(), -9'007'199'254'740'993LL);
    EXPECT_EQ(Value::bytes(raw).toBytes(), raw);
    EXPECT_EQ(Value::intList({1, -2}).toIntList(), (QList<qint64>{1, -2}));
    EXPECT_EQ(Value::boolList({true, false}).toBoolList(), (QList<bool>{true, false}));
    EXPECT_EQ(Value::stringList({u"a"_s}).toStringList(), QStringList{u"a"_s});
    const Value objects = Value::objectList(u"habits"_s, {Value(3), Value(u"k")});
    EXPECT_EQ(objects.toObjectList().boxName, u"habits"_s);
    EXPECT_EQ(objects.toObjectList().keys, (ValueList{3, u"k"}));
    // A local time has to keep its local flag in storage and not turn into UTC.
    const DateTime local = DateTime::local(2023, 1, 2, 3, 4, 5);
    EXPECT_TRUE(Value(local).isDateTime());
    EXPECT_FALSE(Value(local).toDateTime().isUtc());
    EXPECT_TRUE(Value::dateTimeWithoutTZ(local).isDateTimeWithoutTZ());
}

TEST(Value, Doubles_NanEqualsNanAndZeroesAreEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Plain floating-point comparison says NaN differs from itself. Here it has to equal itself,
    // or a value holding NaN could never be found again as a key.
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_EQ(Value(nan).hash(), Value(-nan).hash());
    EXPECT_EQ(Value(0.0), Value(-0.0));
    // The two zeroes compare equal but differ in their sign bit, so a hash over the raw bits would
    // break the rule that equal values hash alike. The same goes for the two NaNs above.
    EXPECT_EQ(Value(0.0).hash(), Value(-0.0).hash());
    EXPECT_EQ(Value::doubleList({nan, 1.0}), Value::doubleList({nan, 1.0}));
    // Comparison has no tolerance: 1e-15 spans several steps between neighbouring doubles at 1.0,
    // so the two numbers really differ.
    EXPECT_NE(Value(1.0), Value(1.0 + 1e-15));
}

TEST(Value, Lists_AreKindSensitiveAndDeep)
{
    // The same numbers in a typed and in a general list are still different values.
    EXPECT_NE(Value::intList({1, 2}), Value::list({1, 2}));
    EXPECT_NE(Value::list({1, 2}), Value::list({1.0, 2.0}));
    EXPECT_EQ(Value::list({1, Value::list({u"x"})}), Value::list({1, Value::list({u"x"})}));
    EXPECT_NE(Value::list({1, Value::list({u"x"})}), Value::list({1, Value::list({u"y"})}));
    EXPECT_NE(Value::list({1, 2}), Value::list({2, 1}));
}

TEST(Value, Maps_CompareByContentNotOrder)
{
    const Value ab = ValueMap{{u"a", 1}, {u"b", ValueMap{{u"c", true}}}};
    const Value ba = ValueMap{{u"b", ValueMap{{u"c", true}}}, {u"a", 1}};
    EXPECT_EQ(ab, ba);
    // Since equality ignores order, the hash must not depend on it either, and that includes
    // nested maps.
    EXPECT_EQ(ab.hash(), ba.hash());
    // The order is still stored and can be compared on request.
    EXPECT_FALSE(ab.toMap().equalsInOrder(ba.toMap()));
    EXPECT_NE(ab, Value(ValueMap{{u"a", 1}, {u"b", ValueMap{{u"c", false}}}}));
    EXPECT_NE(ab, Value(ValueMap{{u"a", 1}}));
    // Keys are kind-sensitive too.
    EXPECT_NE(Value(ValueMap{{1, u"x"}}), Value(ValueMap{{1.0, u"x"}}));
}

TEST(Value, Hash_WorksAsKeyOfQHashAndUnorderedSet)
{
    QHash<Value, int> byValue;
    std::unordered_set<Value> set;
    const auto values = oneOfEachKind();
    for (std::size_t i = 0; i < values.size(); ++i) {
        byValue.insert(values[i], int(i));
        set.insert(values[i]);
    }
    EXPECT_EQ(byValue.size(), qsizetype(values.size()));
    EXPECT_EQ(set.size(), values.size());
    // A missing key would give 0, the default int, so the positions checked are ones other than 0.
    EXPECT_EQ(byValue.value(Value::list({Value(7)})), 10);
    EXPECT_EQ(byValue.value(Value(7.0)), 2);
    EXPECT_TRUE(set.contains(Value::map(ValueMap{{u"7", 7}})));
}

TEST(Value, BigInt_ValidatesAndCanonicalises)
{
    // Leading zeroes go and zero loses its sign, so one number has one text. The last entry is far
    // beyond 64 bits and must pass through digit by digit.
    const std::pair<QString, QString> good[] = {
        {u"0"_s, u"0"_s},
        {u"-0"_s, u"0"_s},
        {u"007"_s, u"7"_s},
        {u"-00120"_s, u"-120"_s},
        {u"123456789012345678901234567890"_s, u"123456789012345678901234567890"_s},
    };
    for (const auto &[text, canonical] : good)
        EXPECT_EQ(Value::bigInt(text).toBigInt(), canonical) << text.toStdString();
    // Equality relies on that canonical text: "007" and "7" are stored alike.
    EXPECT_EQ(Value::bigInt(u"007"_s), Value::bigInt(u"7"_s));

    // An optional minus followed by ASCII digits is all that is accepted. The Arabic-Indic digits
    // count as digits in Unicode, so a general digit test would let them through.
    const QString bad[] = {u""_s, u"-"_s, u"+1"_s, u"1.0"_s, u" 1"_s, u"1e3"_s, u"--1"_s, u"١٢"_s, u"0x1f"_s};
    for (const QString &text : bad)
        EXPECT_THROW(Value::bigInt(text), FormatError) << text.toStdString();
}

TEST(Value, ObjectList_RefusesKeysThatAreNotIntOrString)
{
    EXPECT_THROW(Value::objectList(u"b"_s, {Value(1.0)}), ArgumentError);
    EXPECT_THROW(Value::objectList(u"b"_s, {Value()}), ArgumentError);
    // The box name takes part in equality, even with equal keys.
    EXPECT_NE(Value::objectList(u"a"_s, {1}), Value::objectList(u"b"_s, {1}));
}

TEST(Value, LenientReaders_AcceptCloseKinds)
{
    EXPECT_EQ(Value(3).asInt(), 3);
    // An integral double is still not an integer here. Widening works in one direction and through
    // asNumber(): it reads 3 as 3.0, while asDouble() refuses the integer.
    EXPECT_EQ(Value(3.0).asInt(), std::nullopt);
    EXPECT_EQ(Value(3).asNumber(), 3.0);
    EXPECT_EQ(Value(2.5).asNumber(), 2.5);
    EXPECT_EQ(Value(u"3").asNumber(), std::nullopt);
    EXPECT_EQ(Value(3).asDouble(), std::nullopt);
    EXPECT_EQ(Value(true).asBool(), true);
    EXPECT_EQ(Value(1).asBool(), std::nullopt);
    EXPECT_EQ(Value(u"s").asString(), u"s"_s);
    EXPECT_EQ(Value::bigInt(u"5"_s).asString(), std::nullopt);
    EXPECT_EQ(Value::dateTimeWithoutTZ(DateTime::utc(2000)).asDateTime(), DateTime::utc(2000));

    // Typed lists and general lists read into each other.
    EXPECT_EQ(Value::list({u"a", u"b"}).asStringList(), (QStringList{u"a"_s, u"b"_s}));
    // One element of the wrong kind makes the whole read fail; there is no partial list.
    EXPECT_EQ(Value::list({u"a", 1}).asStringList(), std::nullopt);
    // Integers are widened for a double list, but 2.5 is not narrowed for an integer list two
    // lines further down.
    EXPECT_EQ(Value::list({1, 2.5}).asDoubleList(), (QList<double>{1.0, 2.5}));
    EXPECT_EQ(Value::intList({1, 2}).asDoubleList(), (QList<double>{1.0, 2.0}));
    EXPECT_EQ(Value::list({1, 2.5}).asIntList(), std::nullopt);
    EXPECT_EQ(Value::list({true}).asBoolList(), QList<bool>{true});
    EXPECT_EQ(Value::intList({4}).asList(), ValueList{4});
    EXPECT_EQ(Value(u"x").asList(), std::nullopt);
    // An empty general list has no element that could be of the wrong kind, so it reads as an
    // empty typed list.
    EXPECT_EQ(Value::list({}).asIntList(), QList<qint64>{});
}

TEST(Value, Get_ReadsMapsAndIsNullOtherwise)
{
    // Mixes text and integer keys in one record; get() takes either.
    const Value record = ValueMap{{u"id", u"t1"}, {u"done", false}, {2, u"two"}};
    EXPECT_EQ(record.get(u"id"), Value(u"t1"));
    EXPECT_EQ(record.get(2), Value(u"two"));
    EXPECT_TRUE(record.get(u"missing").isNull());
    EXPECT_TRUE(record.contains(u"done"));
    EXPECT_FALSE(record.contains(u"missing"));
    // On a value that is not a map, get() gives null instead of throwing, so lookups can be
    // chained without checking each level.
    EXPECT_TRUE(Value(u"id").get(u"id").isNull());
    // contains() asks for map keys and does not search the elements of a list.
    EXPECT_FALSE(Value::list({u"id"}).contains(u"id"));
}

TEST(Value, DebugString_IsShortAndTellsKindsApart)
{
    EXPECT_EQ(Value(7).debugString(), u"7"_s);
    // The ".0" keeps a double apart from the integer 7, just as the "n" marks a big integer. Bytes
    // show their length and not their content.
    EXPECT_EQ(Value(7.0).debugString(), u"7.0"_s);
    EXPECT_EQ(Value(0.1).debugString(), u"0.1"_s);
    EXPECT_EQ(Value::bigInt(u"7"_s).debugString(), u"7n"_s);
    EXPECT_EQ(Value::bytes("abc").debugString(), u"bytes[3]"_s);
    EXPECT_EQ(Value(ValueMap{{u"a", ValueList{1, u"x", Value()}}}).debugString(), u"{\"a\": [1, \"x\", null]}"_s);
}

// ---- ValueMap

class ValueMapOrder : public ::testing::TestWithParam<int> {};

// Sizes on both sides of the point where the map starts to keep an index.
TEST_P(ValueMapOrder, InsertReplaceRemove_KeepInsertionOrder)
{
    // For n = 3 the middle key n / 2 is k1, the same key that is removed later, so replacement and
    // removal meet on one entry.
    const int n = GetParam();
    ValueMap map;
    for (int i = 0; i < n; ++i)
        map.insert(u"k%1"_s.arg(i), i);
    ASSERT_EQ(map.size(), n);

    // Replacing keeps the position.
    map.insert(u"k0"_s, u"first");
    map.insert(u"k%1"_s.arg(n / 2), u"middle");
    EXPECT_EQ(map.keyAt(0), Value(u"k0"));
    EXPECT_EQ(map.valueAt(0), Value(u"first"));
    EXPECT_EQ(map.indexOf(u"k%1"_s.arg(n / 2)), n / 2);
    EXPECT_EQ(map.size(), n);

    // Removing keeps the order of the rest, and lookups still find every key.
    EXPECT_TRUE(map.remove(u"k1"_s));
    // The second removal finds nothing and says so, without disturbing the map.
    EXPECT_FALSE(map.remove(u"k1"_s));
    // Removes at the end as well, where no later entry has to move up.
    EXPECT_TRUE(map.remove(u"k%1"_s.arg(n - 1)));
    QStringList expected;
    // Builds the expected order without k1 and without the last key: for n = 8 that leaves k0 and
    // k2 to k6.
    for (int i = 0; i < n - 1; ++i) {
        if (i != 1)
            expected.append(u"k%1"_s.arg(i));
    }
    QStringList actual;
    for (const auto &[key, value] : map)
        actual.append(key.toString());
    EXPECT_EQ(actual, expected);
    // After the removal each key behind k1 sits one place earlier, k2 at 1 for instance. Stored
    // positions that were not shifted along would show up here.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(map.indexOf(expected[i]), i) << expected[i].toStdString();
    EXPECT_FALSE(map.contains(u"k1"_s));

    // A removed key comes back at the end.
    map.insert(u"k1"_s, 1);
    EXPECT_EQ(map.keyAt(map.size() - 1), Value(u"k1"));
    EXPECT_EQ(map.value(u"k1"_s), Value(1));
}

// These sizes apply to both tests of the suite, including the one below. The two removals above
// also take 10 down to 8 and 33 down to 31, so maps shrink across these sizes as well as grow.
INSTANTIATE_TEST_SUITE_P(Sizes, ValueMapOrder, ::testing::Values(3, 8, 9, 10, 32, 33, 40, 2000));

// Built in one go, with every key given twice: the first place, the last value; then a copy
// that changes apart from the original.
TEST_P(ValueMapOrder, FromEntries_KeepsFirstPlaceAndLastValue_CopiesChangeApart)
{
    const int n = GetParam();
    std::vector<ValueMap::Entry> entries;
    for (int i = 0; i < n; ++i)
        entries.push_back({Value(u"k%1"_s.arg(i)), Value(i)});
    // The second round runs backwards with negated values, so place and value can be told apart.
    // For n = 3 the input is k0=0, k1=1, k2=2, k2=-2, k1=-1, k0=0, and the map must hold k0=0,
    // k1=-1, k2=-2.
    for (int i = n - 1; i >= 0; --i)
        entries.push_back({Value(u"k%1"_s.arg(i)), Value(-i)});
    const ValueMap map = ValueMap::fromEntries(std::move(entries));
    ASSERT_EQ(map.size(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(map.keyAt(i), Value(u"k%1"_s.arg(i)));
        EXPECT_EQ(map.value(u"k%1"_s.arg(i)), Value(-i));
    }
    EXPECT_FALSE(map.contains(u"k%1"_s.arg(n)));

    ValueMap copy = map;
    copy.insert(u"extra"_s, 1);
    copy.remove(u"k0"_s);
    // The new key went in at place n, and removing k0 in front of it moved it to n - 1.
    EXPECT_EQ(copy.indexOf(u"extra"_s), n - 1);
    EXPECT_FALSE(copy.contains(u"k0"_s));
    EXPECT_TRUE(map.contains(u"k0"_s));
    EXPECT_FALSE(map.contains(u"extra"_s));
    // The original keeps its old positions: a lookup index shared with the copy must not have been
    // shifted by the copy's removal.
    EXPECT_EQ(map.indexOf(u"k%1"_s.arg(n - 1)), n - 1);
}

TEST(ValueMap, Copies_DoNotSeeLaterChanges)
{
    ValueMap original;
    for (int i = 0; i < 20; ++i)
        original.insert(i, i);
    // Three holders start from the same 20 entries. Two of them are then changed, and the frozen
    // one has to stay as it was.
    const Value frozen = original;
    ValueMap copy = original;
    copy.insert(0, u"changed");
    // The argument is the integer key 5 and not a position; here the two happen to coincide.
    copy.remove(5);
    original.insert(100, 100);
    EXPECT_EQ(frozen.toMap().size(), 20);
    EXPECT_EQ(frozen.get(0), Value(0));
    EXPECT_EQ(frozen.get(5), Value(5));
    EXPECT_FALSE(frozen.contains(100));
    EXPECT_EQ(copy.value(0), Value(u"changed"));
    EXPECT_FALSE(copy.contains(5));
    EXPECT_TRUE(original.contains(5));
}

TEST(ValueMap, Keys_OfDifferentKindsStayApart)
{
    ValueMap map;
    map.insert(1, u"int");
    map.insert(1.0, u"double");
    map.insert(u"1", u"string");
    map.insert(Value::bigInt(u"1"_s), u"big");
    EXPECT_EQ(map.size(), 4);
    EXPECT_EQ(map.value(1.0), Value(u"double"));
    EXPECT_TRUE(map.value(2).isNull());
    // find() tells a missing key from a stored null by returning no pointer, whereas value() gives
    // null in both cases.
    EXPECT_EQ(map.find(2), nullptr);
    // Four entries have places 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(map.entryAt(4), RangeError);
    EXPECT_EQ(map.keys(), (ValueList{1, 1.0, u"1", Value::bigInt(u"1"_s)}));
}

TEST(ValueMap, TextKeysAlike_AreFoundApart_AndEqualityIgnoresOrder)
{
    // Same sizes, same first or last characters, an empty text, a big integer spelled alike.
    const ValueList keys = {u"createdAt", u"updatedAt",           u"closedAt", u"ticketId", u"abcd", u"abzd",
                            u"",          Value::bigInt(u"12"_s), u"12",       12};
    ValueMap map;
    // Each key stores its own place, so a lookup that lands on a similar key returns a wrong
    // number.
    for (qsizetype i = 0; i < keys.size(); ++i)
        map.insert(keys[i], i);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].debugString().toStdString());
        ASSERT_NE(map.find(keys[i]), nullptr);
        EXPECT_EQ(*map.find(keys[i]), Value(i));
    }
    // Near misses on purpose: a prefix of a stored key, a text as long as a stored one with
    // another last character, and a neighbour of "12".
    for (const Value &absent : {Value(u"createdA"), Value(u"createdAx"), Value(u"abce"), Value(u"13")})
        EXPECT_EQ(map.find(absent), nullptr) << absent.debugString().toStdString();
    // Compares the addresses, so both spellings must lead to the same entry and not merely to
    // equal values.
    EXPECT_EQ(map.find(Value(QString())), map.find(Value(u""))) << "a null text is the empty text";

    // Inserts in reverse, but each key keeps the number it had in the first map, so only the order
    // differs.
    ValueMap reversed;
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        reversed.insert(keys[i], i);
    EXPECT_EQ(map, reversed);
    // Exchanges the values 4 and 5 of two similar keys. Keys and values as sets are unchanged, so
    // the comparison has to check each pair.
    ValueMap swapped = map;
    swapped.insert(u"abcd", 5);
    swapped.insert(u"abzd", 4);
    EXPECT_NE(map, swapped);
}

// A braced pair of literals must not be read as an iterator range.
TEST(ValueStringList_BracedLiterals_HoldEachText, Literals)
{
    const Value list = Value::stringList({u"a", u"b"});
    ASSERT_TRUE(list.isStringList());
    EXPECT_EQ(list.toStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(Value::stringList({}).toStringList().isEmpty());
}

TEST(ValueMapWeak, SharesTheMapWhileACopyLives_AndChangesCopyItFirst)
{
    ValueMap built;
    built.insert(Value(u"a"_s), Value(1));
    built.insert(Value(u"b"_s), Value(2));
    // Held in an optional so that the test can let go of this copy at a chosen point.
    std::optional<ValueMap> held = ValueMap::withWeakCount(built);
    const ValueMap::Weak weak(*held);
    EXPECT_EQ(*held, built);

    {
        // The scope matters: this locked copy has to be gone before the change below, so that held
        // is the last one.
        const std::optional<ValueMap> again = weak.lock();
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->begin(), held->begin()) << "the same entries, not a copy";
    }

    // The only copy left is changed: it changes a copy of its own, and the handle never
    // hands out the changed entries.
    held->insert(Value(u"a"_s), Value(7));
    EXPECT_EQ(held->value(Value(u"a"_s)), Value(7));
    // The handle gives nothing although a map is still held, because that map now has entries of
    // its own.
    EXPECT_FALSE(weak.lock().has_value());

    held.reset();
    // The map dies when the lambda returns, which leaves a handle that has outlived its map.
    const ValueMap::Weak gone = [] {
        const ValueMap map = ValueMap::withWeakCount(ValueMap{{Value(u"k"_s), Value(true)}});
        return ValueMap::Weak(map);
    }();
    EXPECT_FALSE(gone.lock().has_value());
    EXPECT_TRUE(gone.isEmpty());
    // A handle to an empty map counts as empty too, even though that map was made without a weak
    // count.
    EXPECT_TRUE(ValueMap::Weak(ValueMap()).isEmpty());
}

// The shared counts of weakly referred maps come back from other threads while new maps
// take theirs: every handle still finds its own map, and none a released one.
TEST(ValueMapWeak, MapsReleasedOnOtherThreadsWhileOthersAreMade_KeepTheirHandles)
{
    constexpr int perThread = 5000;
    constexpr int threads = 4;
    const auto make = [](int i) { return ValueMap::withWeakCount(ValueMap{{Value(u"i"_s), Value(i)}}); };
    // One slot per thread, sized up front, so that each worker later touches its own slot alone.
    std::vector<std::vector<ValueMap>> released(threads);
    std::vector<ValueMap::Weak> releasedWeak;
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < perThread; ++i) {
            released[size_t(t)].push_back(make(i));
            // The handle follows the map's entries and not the vector slot, so it stays valid when
            // the vector grows and moves its maps.
            releasedWeak.emplace_back(released[size_t(t)].back());
        }
    }
    std::vector<std::thread> workers;
    // Assigning an empty vector destroys the 5000 maps of that slot on the worker thread, while
    // the loop below makes 20000 new ones here.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&released, t] { released[size_t(t)] = {}; });
    std::vector<ValueMap> kept;
    std::vector<ValueMap::Weak> keptWeak;
    for (int i = 0; i < threads * perThread; ++i) {
        kept.push_back(make(i));
        keptWeak.emplace_back(kept.back());
    }
    // Joined before any handle is checked. Until then some of the released maps could still be
    // alive, and a failed assertion would leave the test with running threads.
    for (std::thread &worker : workers)
        worker.join();
    for (const ValueMap::Weak &weak : releasedWeak)
        ASSERT_FALSE(weak.lock().has_value());
    for (int i = 0; i < threads * perThread; ++i) {
        const std::optional<ValueMap> map = keptWeak[size_t(i)].lock();
        ASSERT_TRUE(map.has_value()) << i;
        // The same address proves that the handle found its own map, and the value below proves
        // that the entries were not replaced by those of another.
        EXPECT_EQ(map->begin(), kept[size_t(i)].begin()) << i;
        EXPECT_EQ(map->value(Value(u"i"_s)), Value(i));
    }
}

} // namespace
} // namespace vevuvi
