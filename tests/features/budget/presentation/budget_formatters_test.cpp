/*
 * Checks how budget amounts become Persian text and how typed text becomes an amount again. The
 * work is mostly table driven: a struct holds a case name, an input and the expected result, a
 * parameterised test makes one comparison per case, and the instantiation below it supplies the
 * rows. Writing, parsing and the limit on typed amounts each have their own table, and a plain
 * loop ties writing and parsing together by a round trip. The cases share no state, so rows can be
 * added or reordered freely, as long as names stay unique within a table.
 */
#include "features/budget/presentation/budget_formatters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct TextCase {
    // Becomes part of the GoogleTest test name through the lambda at the end of the instantiation,
    // so it may hold only ASCII letters, digits and underscores and must not repeat within the
    // table.
    const char *name;
    // A callable instead of a plain input, so that one table can cover functions with different
    // parameters. It runs inside the test body, not while the table is built.
    std::function<QString()> call;
    // Compared character by character, so the separators matter: "٬" groups digits, "٫" marks
    // decimals, and a negative amount starts with U+2212 and not with the ASCII hyphen.
    QString expected;
};

class BudgetFormattersTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BudgetFormattersTextTest, WritesTheExpectedText)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected);
}

// The unit is chosen before rounding: 999999 is 999.999 thousand and shows as 1000 thousand, not
// as one million. One decimal is kept below ten and dropped when it is zero, so 9960 gives 9.96,
// then 10. Percentages round halves up, 12.5 to 13, and stay within 0 and 999. The smallest qint64
// is listed because its magnitude does not fit the type, so simply negating it would overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, BudgetFormattersTextTest,
    testing::Values(
        TextCase{"money_grouped", [] { return BudgetFormatters::money(2345678, u"IRT"_s); }, u"۲٬۳۴۵٬۶۷۸ تومان"_s},
        TextCase{"money_three_digits", [] { return BudgetFormatters::money(123, u"IRT"_s); }, u"۱۲۳ تومان"_s},
        TextCase{"money_zero_other_currency", [] { return BudgetFormatters::money(0, u"USD"_s); }, u"۰ USD"_s},
        TextCase{"money_negative_true_minus", [] { return BudgetFormatters::money(-2500, u"IRT"_s); },
                 u"\u2212۲٬۵۰۰ تومان"_s},
        TextCase{"money_lowercase_code_is_not_toman", [] { return BudgetFormatters::money(1000, u"irt"_s); },
                 u"۱٬۰۰۰ irt"_s},
        TextCase{"money_smallest", [] { return BudgetFormatters::money(std::numeric_limits<qint64>::min(), u"IRT"_s); },
                 u"\u2212۹٬۲۲۳٬۳۷۲٬۰۳۶٬۸۵۴٬۷۷۵٬۸۰۸ تومان"_s},
        TextCase{"money_expense_sign_before_digits", [] { return BudgetFormatters::money(-350000, u"IRT"_s); },
                 u"\u2212۳۵۰٬۰۰۰ تومان"_s},
        TextCase{"compact_plain", [] { return BudgetFormatters::compactMoney(950); }, u"۹۵۰ تومان"_s},
        TextCase{"compact_thousand", [] { return BudgetFormatters::compactMoney(1000); }, u"۱ هزار تومان"_s},
        TextCase{"compact_one_decimal", [] { return BudgetFormatters::compactMoney(1500); }, u"۱٫۵ هزار تومان"_s},
        TextCase{"compact_rounds_to_ten", [] { return BudgetFormatters::compactMoney(9960); }, u"۱۰ هزار تومان"_s},
        TextCase{"compact_no_decimals_from_ten", [] { return BudgetFormatters::compactMoney(12345); },
                 u"۱۲ هزار تومان"_s},
        TextCase{"compact_keeps_smaller_word", [] { return BudgetFormatters::compactMoney(999999); },
                 u"۱۰۰۰ هزار تومان"_s},
        TextCase{"compact_million", [] { return BudgetFormatters::compactMoney(2000000); }, u"۲ میلیون تومان"_s},
        TextCase{"compact_negative", [] { return BudgetFormatters::compactMoney(-3200000); },
                 u"\u2212۳٫۲ میلیون تومان"_s},
        // From ten on no decimals are kept: 19.58 million shows as twenty.
        TextCase{"compact_million_from_ten_whole", [] { return BudgetFormatters::compactMoney(19580000); },
                 u"۲۰ میلیون تومان"_s},
        TextCase{"compact_million_rounds_half_up", [] { return BudgetFormatters::compactMoney(14580000); },
                 u"۱۵ میلیون تومان"_s},
        TextCase{"compact_million_below_ten_one_decimal", [] { return BudgetFormatters::compactMoney(9580000); },
                 u"۹٫۶ میلیون تومان"_s},
        TextCase{"compact_billion", [] { return BudgetFormatters::compactMoney(3200000000LL); },
                 u"۳٫۲ میلیارد تومان"_s},
        TextCase{"compact_other_currency", [] { return BudgetFormatters::compactMoney(1500, u"USD"_s); },
                 u"۱٫۵ هزار USD"_s},
        TextCase{"percent_rounds", [] { return BudgetFormatters::percent(0.456); }, u"۴۶٪"_s},
        TextCase{"percent_half_up", [] { return BudgetFormatters::percent(0.125); }, u"۱۳٪"_s},
        TextCase{"percent_clamped_high", [] { return BudgetFormatters::percent(12.0); }, u"۹۹۹٪"_s},
        TextCase{"percent_clamped_low", [] { return BudgetFormatters::percent(-0.2); }, u"۰٪"_s},
        TextCase{"isolated_keeps_sign_with_digits",
                 [] { return BudgetFormatters::isolated(BudgetFormatters::money(-2500, u"IRT"_s)); },
                 u"\u200E\u2212۲٬۵۰۰ تومان\u200F"_s}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

struct ParseCase {
    const char *name;
    QString text;
    // An empty value means that the text is no readable amount, which is different from a typed
    // zero.
    std::optional<qint64> expected;
};

class BudgetFormattersParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(BudgetFormattersParseTest, ReadsTheTypedAmount)
{
    EXPECT_EQ(BudgetFormatters::parseAmount(GetParam().text), GetParam().expected);
}

// Grouping marks and outer white space are dropped, but a decimal mark rejects the whole text;
// skipping it like a separator would turn 12.5 into 125. A sign needs at least one digit after it,
// and a number beyond 64 bits is refused instead of wrapping around.
INSTANTIATE_TEST_SUITE_P(
    Amounts, BudgetFormattersParseTest,
    testing::Values(ParseCase{"persian_with_arabic_separator", u"۱۲٬۵۰۰"_s, 12500},
                    ParseCase{"ascii_grouped_with_spaces", u" 12,500 "_s, 12500},
                    ParseCase{"arabic_indic", u"١٢٠"_s, 120}, ParseCase{"arabic_comma", u"۱۲،۵۰۰"_s, 12500},
                    ParseCase{"signed", u"-۳۰۰"_s, -300}, ParseCase{"trailing_newline", u"500\n"_s, 500},
                    ParseCase{"empty", u""_s, std::nullopt}, ParseCase{"only_sign", u"-"_s, std::nullopt},
                    ParseCase{"ascii_decimal", u"12.5"_s, std::nullopt},
                    ParseCase{"persian_decimal", u"۱۲٫۵"_s, std::nullopt}, ParseCase{"letters", u"abc"_s, std::nullopt},
                    ParseCase{"too_large", u"99999999999999999999"_s, std::nullopt}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// A field starts with the amount in Persian digits grouped by "٬" and reads it back as it was.
TEST(BudgetFormattersFieldTest, AFieldAmountReadsBackAsTheSameAmount)
{
    // Field text differs from money(): it has no currency and uses the ASCII hyphen as its minus,
    // so a negative amount needs a separate expectation here.
    const struct {
        qint64 amount;
        QString shown;
    } cases[] = {{0, u"۰"_s},
                 {999, u"۹۹۹"_s},
                 {250'000, u"۲۵۰٬۰۰۰"_s},
                 {-1'500, u"-۱٬۵۰۰"_s},
                 {1'000'000'000'000'000, u"۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"_s},
                 {std::numeric_limits<qint64>::min(), u"-۹٬۲۲۳٬۳۷۲٬۰۳۶٬۸۵۴٬۷۷۵٬۸۰۸"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(BudgetFormatters::fieldAmount(c.amount), c.shown);
        // Parses the expected text, not the function's output, so an error in writing cannot hide
        // an error in reading.
        EXPECT_EQ(BudgetFormatters::parseAmount(c.shown), c.amount);
    }
}

struct TypedCase {
    const char *name;
    QString text;
    std::optional<qint64> amount;
    // Separates the two reasons for a missing amount: a number outside the bound sets it, while
    // text that is no number leaves it false.
    bool tooLarge;
};

class BudgetFormattersTypedTest : public testing::TestWithParam<TypedCase> {};

TEST_P(BudgetFormattersTypedTest, KeepsTypedAmountsWithinTheBound)
{
    const BudgetFormatters::TypedAmount typed = BudgetFormatters::readTypedAmount(GetParam().text);
    EXPECT_EQ(typed.amount, GetParam().amount);
    EXPECT_EQ(typed.tooLarge, GetParam().tooLarge);
}

// The bound of 1,000,000,000,000,000 is inclusive on both sides, and one more is refused. Digits
// that overflow 64 bits must also count as too large, although parseAmount gives the same empty
// result for them as for letters; the two cases have to be told apart in another way.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BudgetFormattersTypedTest,
    testing::Values(TypedCase{"ordinary", u"۱۲٬۵۰۰"_s, 12500, false},
                    TypedCase{"the_bound", u"1,000,000,000,000,000"_s, 1'000'000'000'000'000, false},
                    TypedCase{"minus_the_bound", u"-۱۰۰۰۰۰۰۰۰۰۰۰۰۰۰۰"_s, -1'000'000'000'000'000, false},
                    TypedCase{"one_above", u"1000000000000001"_s, std::nullopt, true},
                    TypedCase{"the_64_bit_top", u"9223372036854775807"_s, std::nullopt, true},
                    TypedCase{"beyond_64_bits", u"۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹"_s, std::nullopt, true},
                    TypedCase{"far_below", u"-9223372036854775808"_s, std::nullopt, true},
                    TypedCase{"not_a_number", u"12.5"_s, std::nullopt, false},
                    TypedCase{"empty", u""_s, std::nullopt, false}),
    [](const testing::TestParamInfo<TypedCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
