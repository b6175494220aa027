// The shared travel texts and the reading of typed numbers, as tables.
#include "features/travel/ui/travel_formatters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Tables for the travel formatters: numbers to display text, typed text to numbers, stored numbers
// to editable text, and trips to date ranges. Display text may round, but the editable text is fed
// back through the parser and must give the same double, because edit fields open with it. The
// functions are called directly, with no page or store.
TEST(TravelFormattersTest, AmountsAndMoney_RoundHalvesAwayAndGroupByThree)
{
    struct Case {
        double value;
        QString amount;
        QString money;
    };
    // Rounding comes before grouping, so 999.5 becomes 1000 and gains a separator. The plain
    // amount drops the sign and the money text keeps it: -250000.4 gives 250,000 in one and
    // -250,000 in the other. NaN reads as zero.
    const QList<Case> cases = {
        {0, u"۰"_s, u"۰ IRR"_s},
        {999.5, u"۱٬۰۰۰"_s, u"۱٬۰۰۰ IRR"_s},
        {2750000.4, u"۲٬۷۵۰٬۰۰۰"_s, u"۲٬۷۵۰٬۰۰۰ IRR"_s},
        {1000000, u"۱٬۰۰۰٬۰۰۰"_s, u"۱٬۰۰۰٬۰۰۰ IRR"_s},
        {-250000.4, u"۲۵۰٬۰۰۰"_s, u"-۲۵۰٬۰۰۰ IRR"_s},
        {123, u"۱۲۳"_s, u"۱۲۳ IRR"_s},
        {12.4, u"۱۲"_s, u"۱۲ IRR"_s},
        {999, u"۹۹۹"_s, u"۹۹۹ IRR"_s},
        {1000, u"۱٬۰۰۰"_s, u"۱٬۰۰۰ IRR"_s},
        {100000, u"۱۰۰٬۰۰۰"_s, u"۱۰۰٬۰۰۰ IRR"_s},
        {1250000, u"۱٬۲۵۰٬۰۰۰"_s, u"۱٬۲۵۰٬۰۰۰ IRR"_s},
        // A value that rounds to zero has no sign.
        {-0.4, u"۰"_s, u"۰ IRR"_s},
        {std::nan(""), u"۰"_s, u"۰ IRR"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TravelFormatters::amount(c.value), c.amount) << c.value;
        EXPECT_EQ(TravelFormatters::money(u"IRR"_s, c.value), c.money) << c.value;
    }
    // Tells the rounding rule apart from half-to-even, which would turn 12.5 into 12.
    EXPECT_EQ(TravelFormatters::money(u"EUR"_s, 12.5), u"۱۳ EUR"_s);
    EXPECT_EQ(TravelFormatters::percent(33), u"۳۳٪"_s);
}

TEST(TravelFormattersTest, TypedNumbers_TakeEveryDigitSetAndBothSeparators)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    // Group separators are skipped and either decimal mark is read, at most once. Outer spaces are
    // ignored, but the rest must be entirely numeric: "12a" is refused, not read as 12. Exponents
    // and hex are refused too, although common number parsers accept them.
    const QList<Case> cases = {
        {u"12"_s, 12},
        {u" ۱۲ "_s, 12},
        {u"١٢"_s, 12},
        {u"۱,۲۵۰,۰۰۰"_s, 1250000},
        {u"۱٬۲۵۰٬۰۰۰"_s, 1250000},
        {u"12٫5"_s, 12.5},
        {u"0.5"_s, 0.5},
        {u"-1"_s, -1},
        {u"."_s, std::nullopt},
        {u"1.2.3"_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"0x10"_s, std::nullopt},
        {u"1,250,000"_s, 1250000},
        {u"۱۲٫۵"_s, 12.5},
        {u"١٢٬٣٤٥"_s, 12345},
        {u" 0.5 "_s, 0.5},
        {u"0"_s, 0},
        {u"12a"_s, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TravelFormatters::parseNumber(c.text), c.value) << c.text.toStdString();
    // A fraction is refused, not rounded or cut to 2.
    EXPECT_EQ(TravelFormatters::parseWholeNumber(u"2.5"_s), std::nullopt);
    EXPECT_EQ(TravelFormatters::parseWholeNumber(u"۱۲"_s), 12);
}

TEST(TravelFormattersTest, EditableNumbers_KeepTheStoredValue)
{
    // 0.1 and 3.14159 have no exact binary form, so the text must carry enough digits to come back
    // as the identical double; the comparison allows no tolerance.
    for (const double value : {0.0, 12.0, 12.5, 0.1, 1250000.0, 3.14159}) {
        const QString text = TravelFormatters::editableNumber(value);
        ASSERT_TRUE(TravelFormatters::parseNumber(text)) << text.toStdString();
        EXPECT_EQ(*TravelFormatters::parseNumber(text), value) << text.toStdString();
    }
    // Fields open in Persian digits with the Persian decimal separator.
    EXPECT_EQ(TravelFormatters::editableNumber(12.5), u"۱۲٫۵"_s);
    EXPECT_EQ(TravelFormatters::editableNumber(12), u"۱۲"_s);
    // Unlike the display amount, the editable text has no group separators, and a large value is
    // written out without an exponent.
    EXPECT_EQ(TravelFormatters::editableNumber(1250000), u"۱۲۵۰۰۰۰"_s);
}

TEST(TravelFormattersTest, DateRanges_OneDayForAReversedTripAndNothingOutsideTheCalendar)
{
    Trip trip;
    trip.startDate = DateTime::local(2025, 6, 15);
    trip.endDate = DateTime::local(2025, 6, 10);
    // The end is five days before the start, so only the start day is shown.
    EXPECT_EQ(TravelFormatters::dateRange(trip), u"۲۵ خرداد"_s);
    trip.startDate = DateTime::local(3000, 1, 1);
    trip.endDate = DateTime::local(3000, 1, 2);
    // Year 3000 gives an empty text, not a wrong or partial date.
    EXPECT_EQ(TravelFormatters::dateRange(trip), QString());
}

} // namespace
} // namespace vevuvi
