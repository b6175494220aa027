/*
 * Drives the StringX conversions with tables: digits to Persian or ASCII, numbers to Persian text,
 * and text back to a double. Most checks are rows of input and wanted result, so a new rule is
 * usually a new row. The parser has one table of accepted and one of refused spellings, and
 * together they mark the borders of its syntax.
 */
#include "core/extensions/string_x.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

struct DigitCase {
    QString input;
    QString persian; // toPersianDigits
    QString ascii;   // toAsciiDigits
};

TEST(StringX_Digits_EverySetConverts_OtherTextStays, Digits)
{
    // Both conversions touch digits alone. The separator in "7٬5" stays ٬ even in the ASCII
    // column, so that output is not yet something a plain number parser would take. Signs, the
    // exponent letter and non-joiners stay too.
    const DigitCase cases[] = {
        {u"0123456789"_s, u"۰۱۲۳۴۵۶۷۸۹"_s, u"0123456789"_s},
        {u"۰۱۲۳۴۵۶۷۸۹"_s, u"۰۱۲۳۴۵۶۷۸۹"_s, u"0123456789"_s},
        {u"٠١٢٣٤٥٦٧٨٩"_s, u"۰۱۲۳۴۵۶۷۸۹"_s, u"0123456789"_s},
        // Arabic-Indic three, space, ASCII four.
        {u"٣ 4"_s, u"۳ ۴"_s, u"3 4"_s},
        {u"ساعت 12:05، ۳ و ٤"_s, u"ساعت ۱۲:۰۵، ۳ و ۴"_s, u"ساعت 12:05، 3 و 4"_s},
        {u"پنج\u200Cشنبه 7٬5"_s, u"پنج\u200Cشنبه ۷٬۵"_s, u"پنج\u200Cشنبه 7٬5"_s},
        {u"سه\u200Cشنبه /-+.e"_s, u"سه\u200Cشنبه /-+.e"_s, u"سه\u200Cشنبه /-+.e"_s},
        {QString(), QString(), QString()},
    };
    for (const DigitCase &c : cases) {
        EXPECT_EQ(StringX::toPersianDigits(c.input), c.persian) << c.input.toStdString();
        EXPECT_EQ(StringX::toAsciiDigits(c.input), c.ascii) << c.input.toStdString();
    }
}

TEST(StringX_PersianNumber_SignStaysInFront, PersianNumber)
{
    EXPECT_EQ(StringX::persianNumber(1209), u"۱۲۰۹"_s);
    EXPECT_EQ(StringX::persianNumber(0), u"۰"_s);
    EXPECT_EQ(StringX::persianNumber(-35), u"-۳۵"_s);
}

// The shown text is already computed while the table is being built, so the loop merely compares
// two strings.
struct ShownCase {
    QString shown;
    QString expected;
};

TEST(StringX_ShownNumbers_PersianDigitsAndSeparators, Formatters)
{
    // Exact halves round away from zero: 2.25 to one place gives 2.3 and 0.125 to two places gives
    // 0.13, where half-to-even would give 2.2 and 0.12. A value that rounds to zero loses its
    // minus, so -0.04 shows as plain zero. Grouping counts digits from the right and leaves the
    // sign out, which is why 100000 gets one separator and no leading one.
    const ShownCase cases[] = {
        {StringX::persianDecimal(2.5, 2), u"۲٫۵۰"_s},
        {StringX::persianDecimal(8.0, 1), u"۸٫۰"_s},
        {StringX::persianDecimal(2.25, 1), u"۲٫۳"_s},
        {StringX::persianDecimal(-2.25, 1), u"-۲٫۳"_s},
        {StringX::persianDecimal(-0.04, 1), u"۰٫۰"_s},
        {StringX::persianDecimal(12.4, 0), u"۱۲"_s},
        {StringX::persianDecimal(0.125, 2), u"۰٫۱۳"_s},
        {StringX::persianGrouped(0), u"۰"_s},
        {StringX::persianGrouped(999), u"۹۹۹"_s},
        {StringX::persianGrouped(1000), u"۱٬۰۰۰"_s},
        {StringX::persianGrouped(-1234567), u"-۱٬۲۳۴٬۵۶۷"_s},
        {StringX::persianGrouped(100000), u"۱۰۰٬۰۰۰"_s},
        {StringX::toPersianNumberText(u"1,234.5"_s), u"۱٬۲۳۴٫۵"_s},
        {StringX::toPersianNumberText(u"100%"_s), u"۱۰۰٪"_s},
        {StringX::toPersianNumberText(u"0 / 2.50 لیتر"_s), u"۰ / ۲٫۵۰ لیتر"_s},
        {StringX::toPersianNumberText(u"۲.۵"_s), u"۲٫۵"_s},
        // A point or comma that is not between digits is punctuation.
        {StringX::toPersianNumberText(u"v. 1, 2."_s), u"v. ۱, ۲."_s},
    };
    for (const ShownCase &c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.expected.toStdString();
}

struct NumberCase {
    QString text;
    double value;
};

TEST(StringX_Double_PlainDecimalSyntax_Parsed, ToDoubleOrNull)
{
    // Outer white space is dropped, including the no-break and ideographic spaces, and digit sets
    // may mix. A Persian thousands separator must leave one to three digits in front and exactly
    // three in each later group of the whole part. Grouping goes with either decimal separator and
    // with an exponent: "۹۹۹٬۹۹۹e1" is 999999 times 10, or 9999990.
    const NumberCase cases[] = {
        {u"  ۱۲.۵  "_s, 12.5},
        {u"12"_s, 12},
        {u"12.5"_s, 12.5},
        {u"-3"_s, -3},
        {u"+3"_s, 3},
        {u"1e3"_s, 1000},
        {u"2.5E-2"_s, 0.025},
        {u"-1.5e+2"_s, -150},
        {u".5"_s, 0.5},
        {u"5."_s, 5},
        {u"0007"_s, 7},
        {u"٣.٥"_s, 3.5},
        {u"۱٢3"_s, 123},
        {u"\t42\n"_s, 42},
        {u"\u00A042\u3000"_s, 42},
        {u"1.7976931348623157e308"_s, 1.7976931348623157e308},
        // Too small for a double is zero.
        {u"1e-400"_s, 0},
        {u"0e99999"_s, 0},
        // The Persian decimal separator, and grouping by three with the Persian one.
        {u"۱۲٫۵"_s, 12.5},
        {u" ٣٦٫٥ "_s, 36.5},
        {u"-۰٫۲۵"_s, -0.25},
        {u"٫5"_s, 0.5},
        {u"۱٬۰۰۰"_s, 1000},
        {u"-12٬345٬678"_s, -12345678},
        {u"۱٬۲۳۴٫۵"_s, 1234.5},
        {u"1٬000.25"_s, 1000.25},
        {u"۹۹۹٬۹۹۹e1"_s, 9999990},
    };
    for (const NumberCase &c : cases) {
        const std::optional<double> value = StringX::toDoubleOrNull(c.text);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(value.has_value()) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text.toStdString();
    }
    // Underflow keeps the sign. Negative zero compares equal to zero, so a table row could not
    // tell them apart and the sign bit is read directly.
    const std::optional<double> negativeZero = StringX::toDoubleOrNull(u"-1e-400"_s);
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(*negativeZero == 0 && std::signbit(*negativeZero));
}

TEST(StringX_Double_AnythingElse_Null, ToDoubleOrNull)
{
    // A text is refused as a whole, with no reading of a valid start: "12abc" is not 12. The ASCII
    // comma is refused even in "1,000", because taking it as grouping would turn "1,5" into 15.
    // Hex, NaN and infinity spellings, which C's strtod accepts, are null here. The two ends of
    // the range differ: too small becomes zero, too large becomes null.
    const QString cases[] = {
        QString(),
        u""_s,
        u"   "_s,
        u"abc"_s,
        u"12abc"_s,
        u"۱۲a"_s,
        // Two decimal separators, or one in the exponent.
        u"۱٫۲٫۳"_s,
        u"1.2٫3"_s,
        u"1e2٫5"_s,
        u"٫"_s,
        // The Persian thousands separator where it does not group the whole part by three.
        u"۱٬۰۰"_s,
        u"1٬0000"_s,
        u"1234٬567"_s,
        u"٬123"_s,
        u"123٬"_s,
        u"1٬٬000"_s,
        u"1٬000٬00"_s,
        u"0.1٬000"_s,
        u"1e1٬000"_s,
        u"٬"_s,
        // Other grouping and locale separators.
        u"1,5"_s,
        u"1,000"_s,
        u"1 000"_s,
        u"1_000"_s,
        u"0x10"_s,
        u"0X1p3"_s,
        u"NaN"_s,
        u"nan"_s,
        u"-nan"_s,
        u"Infinity"_s,
        u"-Infinity"_s,
        u"inf"_s,
        u"+inf"_s,
        // Too large for a double.
        u"1e999"_s,
        u"-1e999"_s,
        u"."_s,
        u"-"_s,
        u"+"_s,
        u"-."_s,
        u"e5"_s,
        u".e5"_s,
        u"1e"_s,
        u"1e+"_s,
        u"1e+-2"_s,
        u"1.2.3"_s,
        u"--1"_s,
        u"+-1"_s,
        u"1e2.5"_s,
        u"1 2"_s,
        u"- 1"_s,
        // Digits of other scripts are not converted.
        u"１２"_s,
        u"१२"_s,
    };
    for (const QString &text : cases)
        EXPECT_FALSE(StringX::toDoubleOrNull(text).has_value()) << text.toStdString();
}

} // namespace
