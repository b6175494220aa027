/*
 * Checks writing a Value as JSON and reading it back, from a QString with parseJson() and from
 * UTF-8 bytes with parseJsonUtf8(). Member order and the difference between integers and doubles
 * have to survive the round trip. Malformed input is refused with FormatError, while a Value of a
 * kind that JSON has no form for is refused with ArgumentError. The two readers are compared with
 * each other so that they give equal results for the same document.
 */
#include "core/shared/json.h"

#include "core/errors/core_error.h"
#include "core/shared/value.h"
#include "support/value_printer.h"

#include <cmath>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(Json, RoundTrip_KeepsMemberOrderAndNumberKinds)
{
    // The members are deliberately not in alphabetical order, and 7 stands beside 7.0, so sorting
    // the names or merging the number kinds would show up in the comparisons.
    const QString text =
        uR"({"zeta":7,"alpha":7.0,"mid":{"b":[1,2.5,-3,true,null,"x"],"a":{}},"empty":[],"neg":-0.0,"big":1e+20,"s":"سلام \"q\" \\ \n\u0001"})"_s;
    const Value value = parseJson(text);
    ASSERT_TRUE(value.isMap());
    EXPECT_EQ(value.toMap().keys(), (ValueList{u"zeta", u"alpha", u"mid", u"empty", u"neg", u"big", u"s"}));
    EXPECT_EQ(value.get(u"zeta"), Value(7));
    EXPECT_EQ(value.get(u"alpha"), Value(7.0));
    // An integer and a double are different values even when numerically equal.
    EXPECT_NE(value.get(u"zeta"), value.get(u"alpha"));
    EXPECT_EQ(value.get(u"mid").get(u"b"), Value::list({1, 2.5, -3, true, Value(), u"x"}));
    EXPECT_EQ(value.get(u"mid").toMap().keys(), (ValueList{u"b", u"a"}));
    EXPECT_EQ(value.get(u"big"), Value(1e20));
    EXPECT_EQ(value.get(u"s").toString(), u"سلام \"q\" \\ \n\u0001"_s);
    // Writing gives the same text back, member order and "7.0" included.
    EXPECT_EQ(toJson(value), text);
    EXPECT_EQ(parseJson(toJson(value, true)), value);
    // Compares the order of the members as well as their contents.
    EXPECT_TRUE(parseJson(toJson(value, true)).toMap().equalsInOrder(value.toMap()));
}

TEST(Json, Write_TypedListsDatesAndPrettyLayout)
{
    const Value value = ValueMap{
        {u"ints", Value::intList({1, 2})},
        {u"doubles", Value::doubleList({1.0, 0.5})},
        {u"bools", Value::boolList({false})},
        {u"strings", Value::stringList({u"a"_s})},
        {u"at", Value(DateTime::utc(2024, 3, 20, 8, 30, 0, 5))},
        {u"local", Value::dateTimeWithoutTZ(DateTime::local(2024, 3, 20, 8, 30))},
        {u"max", Value(std::numeric_limits<qint64>::min())},
    };
    // Whole doubles keep their ".0" so they are read back as doubles. The UTC time ends in Z, the
    // time without a zone has no suffix, and milliseconds take three digits, so 5 becomes .005.
    EXPECT_EQ(toJson(value),
              uR"({"ints":[1,2],"doubles":[1.0,0.5],"bools":[false],"strings":["a"],)"
              uR"("at":"2024-03-20T08:30:00.005Z","local":"2024-03-20T08:30:00.000","max":-9223372036854775808})"_s);
    EXPECT_EQ(toJson(ValueMap{{u"a", ValueList{1}}}, true), u"{\n  \"a\": [\n    1\n  ]\n}"_s);
    EXPECT_EQ(toJson(Value()), u"null"_s);
}

TEST(Json, Write_RefusesWhatJsonCannotCarry)
{
    // JSON has no notation for these numbers. They are refused at any depth, including inside a
    // typed list of doubles.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(toJson(nan), FormatError);
    EXPECT_THROW(toJson(-inf), FormatError);
    EXPECT_THROW(toJson(Value::doubleList({1.0, inf})), FormatError);
    EXPECT_THROW(toJson(ValueMap{{u"deep", ValueList{nan}}}), FormatError);

    // These fail because of their kind, not their number. The last two have keys that are not
    // strings, and the final one hides its null key two maps down, so the check must follow nested
    // values.
    const Value cannot[] = {
        Value::bytes("x"),
        Value::bigInt(u"1"_s),
        Value::objectList(u"box"_s, {1}),
        Value(ValueMap{{1, u"int key"}}),
        Value(ValueList{ValueMap{{u"ok", ValueMap{{Value(), 1}}}}}),
    };
    for (const Value &v : cannot)
        EXPECT_THROW(toJson(v), ArgumentError) << v.debugString().toStdString();
}

TEST(Json, Parse_RefusesMalformedText)
{
    // Besides broken syntax this holds extensions that some parsers accept, such as comments,
    // trailing commas and single quotes, and numbers like 1e400 that are too large for a double.
    const QString bad[] = {
        u""_s,      u"   "_s,        u"NaN"_s,     u"Infinity"_s, u"-Infinity"_s,
        u"[NaN]"_s, u"{\"a\":1,}"_s, u"[1,]"_s,    u"{a:1}"_s,    u"'x'"_s,
        u"01"_s,    u"1."_s,         u".5"_s,      u"[1] [2]"_s,  u"\"\\ud800\""_s,
        u"1e400"_s, u"[-1e999]"_s,   u"{\"a\":"_s, u"// c\n1"_s,  u"tru"_s,
    };
    for (const QString &text : bad) {
        try {
            parseJson(text);
            // Reached only when the text was accepted; the message names it because the loop
            // covers many.
            ADD_FAILURE() << "accepted: " << text.toStdString();
        } catch (const FormatError &e) {
            EXPECT_TRUE(e.message().startsWith(u"Invalid JSON"_s)) << e.message().toStdString();
            // The underlying parser's own error tag must not show through in the message.
            EXPECT_FALSE(e.message().contains(u"json.exception"_s)) << e.message().toStdString();
        }
    }
}

TEST(Json, Parse_NumbersAndEdges)
{
    // The limits of the 64-bit range stay integers. One past the maximum, 9223372036854775808, is
    // read as a double instead of failing.
    EXPECT_EQ(parseJson(u"9223372036854775807"_s), Value(std::numeric_limits<qint64>::max()));
    EXPECT_EQ(parseJson(u"-9223372036854775808"_s), Value(std::numeric_limits<qint64>::min()));
    EXPECT_EQ(parseJson(u"9223372036854775808"_s), Value(9223372036854775808.0));
    EXPECT_EQ(parseJson(u"123456789012345678901234567890"_s), Value(1.2345678901234568e29));
    EXPECT_EQ(parseJson(u"1E2"_s), Value(100.0));
    // Without a fraction or exponent this is an integer, so the sign of zero is lost; "-0.0" in
    // the round trip test keeps its sign.
    EXPECT_EQ(parseJson(u"-0"_s), Value(0));
    EXPECT_EQ(parseJson(u" \n[\"\\u00e9\\ud83d\\ude00\"] "_s), Value::list({u"é😀"}));
    // A repeated member keeps its first place and its last value.
    const Value repeated = parseJson(uR"({"a":1,"b":2,"a":3})"_s);
    EXPECT_EQ(repeated.toMap().keys(), (ValueList{u"a", u"b"}));
    EXPECT_EQ(repeated.get(u"a"), Value(3));
}

TEST(Json, ParseUtf8_ReadsBytesAsTheTextReaderReadsTheirText)
{
    // Escapes, names that are not ASCII, a name met again in a later parse, an empty name.
    const QByteArray texts[] = {
        R"({"a":"x\"y\\z\/\b\f\n\r\t\u0000\u00e9","نام":[1,-2,3.5e-1],"":null})",
        "{\"\\u0061\":true,\"a b\":false,\"sla\\/sh\":{\"a\":{}}}",
        "\xEF\xBB\xBF {\"bom\": \"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xF0\x9F\x98\x80\"} \r\n\t",
        "[1e-400, -1e-400, 0.0, -0, 18446744073709551615, -9223372036854775809]",
    };
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const Value fromBytes = parseJsonUtf8(text);
        EXPECT_EQ(fromBytes, parseJson(QString::fromUtf8(text)));
        // Parsing the same bytes again must not depend on whether the names were met before.
        EXPECT_EQ(parseJsonUtf8(text), fromBytes); // names shared with the parse before
    }
    EXPECT_EQ(parseJsonUtf8(texts[0]).get(u"a").toString(), u"x\"y\\z/\b\f\n\r\t\u0000é"_s);
    EXPECT_EQ(parseJsonUtf8(texts[1]).toMap().keys(), (ValueList{u"a", u"a b", u"sla/sh"}));
    EXPECT_EQ(parseJsonUtf8(texts[2]).get(u"bom").toString(), u"سلام 😀"_s);
    const ValueList numbers = parseJsonUtf8(texts[3]).toList();
    // A number too small for a double becomes zero, whereas one too large is an error.
    EXPECT_EQ(numbers[0], Value(0.0));
    // The sign is tested separately because -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(numbers[1].toDouble()));
    EXPECT_EQ(numbers[3], Value(0));
    // Integers outside the signed 64-bit range become doubles here too, as with the text reader.
    EXPECT_EQ(numbers[4], Value(18446744073709551615.0));
    EXPECT_EQ(numbers[5], Value(-9223372036854775809.0));
}

TEST(Json, RoundTrip_KeepsByteOrderMarksInsideTexts)
{
    // U+FEFF is a character inside a string: at its start, after an escape, twice running.
    const QString texts[] = {
        u"\uFEFFx"_s,
        u"\x0f\uFEFF* \u0648"_s,
        u"a\n\uFEFF\uFEFFb"_s,
        u"\uFEFF"_s,
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The text is tried twice: as a map member through the text reader, then as a bare string
        // through the byte reader. In both, the opening quote comes before the mark, so it is
        // content and not the start of a document.
        const Value written(ValueMap{{Value(u"text"_s), Value(text)}});
        EXPECT_EQ(parseJson(toJson(written)).get(u"text").toString(), text);
        EXPECT_EQ(parseJsonUtf8(toJson(Value(text)).toUtf8()).toString(), text);
    }
}

TEST(Json, ParseUtf8_RefusesBytesThatAreNotUtf8OrNotJson)
{
    // The list starts with bytes that are not valid UTF-8 and goes on to readable text that breaks
    // JSON's rules, such as half of a surrogate pair, an unclosed string or an unfinished number.
    const QByteArray bad[] = {
        "\"\x80\"",
        "\"\xC0\xAF\"",
        "\"\xC2\"",
        "\"\xE2\x82\"",
        "\"\xED\xA0\x80\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\xEF\xBB",
        "\"a\x01\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "{\"a\" 1}",
        "[1 2]",
        "{\"a\":1",
        "\"open",
        "-",
        "1e",
        "1e+",
        "nul",
        "[]]",
    };
    for (const QByteArray &text : bad) {
        // Shown as hex, since some of these bytes cannot be printed as text.
        SCOPED_TRACE(text.toHex().toStdString());
        EXPECT_THROW(parseJsonUtf8(text), FormatError);
    }
    // The explicit length of 2 makes the zero byte part of the input. It must count as extra
    // content after the number, not as the end of the text.
    EXPECT_THROW(parseJsonUtf8(QByteArrayView("1\0", 2)), FormatError);
}

TEST(Json, Parse_DeepNesting_IsRefusedNotACrash)
{
    // 500 levels are accepted and 100000 refused, so nesting is bounded by a depth limit and does
    // not exhaust the call stack.
    const QString ok = QString(500, u'[') + QString(500, u']');
    EXPECT_NO_THROW(parseJson(ok));
    const QString deep = QString(100000, u'[') + QString(100000, u']');
    EXPECT_THROW(parseJson(deep), FormatError);
}

} // namespace
} // namespace vevuvi
