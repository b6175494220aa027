// Fixed-decimal texts round halves away from zero.
#include "features/analytics/domain/insight_number_text.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(InsightNumberTextTest, RoundsHalvesAwayFromZero)
{
    const struct {
        double value;
        int decimals;
        const char16_t *text;
    } cases[] = {{2.5, 0, u"3"},      {-2.5, 0, u"-3"},      {0.5, 0, u"1"},       {12.5, 0, u"13"},
                 {0.125, 2, u"0.13"}, {-0.125, 2, u"-0.13"}, {9.96, 1, u"10.0"},   {58.0, 1, u"58.0"},
                 {0.42, 2, u"0.42"},  {-0.07, 2, u"-0.07"},  {-0.001, 2, u"0.00"}, {-0.4, 0, u"0"},
                 {1234.5, 0, u"1235"}};
    for (const auto &c : cases)
        EXPECT_EQ(fixedDecimalText(c.value, c.decimals), QString::fromUtf16(c.text)) << c.value << " " << c.decimals;
}

TEST(InsightNumberTextTest, RoundedValue_IsTheSameRounding)
{
    EXPECT_EQ(roundHalfAwayFromZero(45.5), 46.0);
    EXPECT_EQ(roundHalfAwayFromZero(-45.5), -46.0);
    EXPECT_EQ(roundHalfAwayFromZero(3.55, 1), 3.6);
}

} // namespace
} // namespace vevuvi
