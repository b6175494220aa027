// Fixed-decimal texts round halves away from zero and read in Persian digits.
#include "features/analytics/domain/insight_number_text.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks how insight numbers become text: rounding to a fixed number of decimals, Persian digits,
// and units placed so that mixed-direction text reads in order.
TEST(InsightNumberTextTest, RoundsHalvesAwayFromZero)
{
    const struct {
        double value;
        int decimals;
        const char16_t *text;
    } cases[] = {{2.5, 0, u"۳"},      {-2.5, 0, u"-۳"},      {0.5, 0, u"۱"},       {12.5, 0, u"۱۳"},
                 {0.125, 2, u"۰٫۱۳"}, {-0.125, 2, u"-۰٫۱۳"}, {9.96, 1, u"۱۰٫۰"},   {58.0, 1, u"۵۸٫۰"},
                 {0.42, 2, u"۰٫۴۲"},  {-0.07, 2, u"-۰٫۰۷"},  {-0.001, 2, u"۰٫۰۰"}, {-0.4, 0, u"۰"},
                 {1234.5, 0, u"۱۲۳۵"}};
    for (const auto &c : cases)
        EXPECT_EQ(fixedDecimalText(c.value, c.decimals), QString::fromUtf16(c.text)) << c.value << " " << c.decimals;
}

TEST(InsightNumberTextTest, RoundedValue_IsTheSameRounding)
{
    EXPECT_EQ(roundHalfAwayFromZero(45.5), 46.0);
    EXPECT_EQ(roundHalfAwayFromZero(-45.5), -46.0);
    // The double nearest to 3.55 lies slightly below it, yet the result must be 3.6.
    EXPECT_EQ(roundHalfAwayFromZero(3.55, 1), 3.6);
}

TEST(InsightNumberTextTest, LatinUnitsKeepTheirOrderInAnIsolate_PersianUnitsFollowASpace)
{
    // The isolate marks keep sign, number and Latin unit in left-to-right order inside Persian
    // text; a Persian unit needs no marks.
    EXPECT_EQ(measuredText(u"-۰٫۸"_s, u"kg"_s), u"\u2066-۰٫۸ kg\u2069"_s);
    EXPECT_EQ(measuredText(u"۱۸۵۰"_s, u"kcal"_s), u"\u2066۱۸۵۰ kcal\u2069"_s);
    EXPECT_EQ(measuredText(u"۱۲"_s, u"دقیقه"_s), u"۱۲ دقیقه"_s);
}

} // namespace
} // namespace vevuvi
