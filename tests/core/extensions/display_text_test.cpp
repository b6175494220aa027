/*
 * Checks three functions that prepare or read text in mixed scripts: wrapping text in a
 * left-to-right isolate, reading a whole number, and laying out a phone number. Expected strings
 * are built from the two isolate marks below, so a missing, doubled or misplaced mark fails a
 * plain equality check. Both tables print the input on failure.
 */
#include "core/extensions/display_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString lri = u"\u2066"_s;
const QString pdi = u"\u2069"_s;

TEST(LeftToRightText, IsolatesTheText)
{
    EXPECT_EQ(leftToRightText(u"۰۹:۳۰"_s), lri + u"۰۹:۳۰"_s + pdi);
    EXPECT_EQ(leftToRightText(QString()), lri + pdi);
}

struct WholeCase {
    QString text;
    std::optional<qint64> value;
};

TEST(WholeNumberOrNull, EveryDigitSetRead_AnythingElseNull)
{
    // One number may mix ASCII, Persian and Arabic-Indic digits, and outer spaces are dropped, so
    // " ۱2٣ " gives 123. The two 19-digit rows pin the overflow edge: one past the largest qint64
    // is null, not a wrapped value.
    const WholeCase cases[] = {
        {u"12"_s, 12},
        {u"۱۲"_s, 12},
        {u"١٢"_s, 12},
        {u" ۱2٣ "_s, 123},
        {u"-۴"_s, -4},
        {u"+٧"_s, 7},
        {u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
        {u"9223372036854775808"_s, std::nullopt},
        {u"۱۲.۵"_s, std::nullopt},
        {u"1 2"_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"+-1"_s, std::nullopt},
        {u"دوازده"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const WholeCase &c : cases)
        EXPECT_EQ(wholeNumberOrNull(c.text), c.value) << c.text.toStdString();
}

TEST(PhoneDisplayText, IranianMobileGroupedInPersianDigitsLeftToRight)
{
    // Seven spellings must meet in this one string. The one that arrives already isolated must not
    // come out with its marks doubled.
    const QString shown = lri + u"+۹۸ ۹۱۲ ۰۰۰ ۰۰۰۰"_s + pdi;
    const struct {
        QString phone;
        QString text;
    } cases[] = {
        {u"+989120000000"_s, shown},
        {u"09120000000"_s, shown},
        {u"00989120000000"_s, shown},
        {u"989120000000"_s, shown},
        {u"۰۹۱۲ ۰۰۰ ۰۰۰۰"_s, shown},
        {u"+٩٨ ٩١٢-٠٠٠-٠٠٠٠"_s, shown},
        {u"\u2066+989120000000\u2069"_s, shown},
        {u"+98 912 345 6789"_s, lri + u"+۹۸ ۹۱۲ ۳۴۵ ۶۷۸۹"_s + pdi},
        // Not an Iranian mobile number: only its digits become Persian.
        {u"+44 20 7946 0000"_s, lri + u"+۴۴ ۲۰ ۷۹۴۶ ۰۰۰۰"_s + pdi},
        {u"12345"_s, lri + u"۱۲۳۴۵"_s + pdi},
    };
    for (const auto &c : cases)
        EXPECT_EQ(phoneDisplayText(c.phone), c.text) << c.phone.toStdString();
}

} // namespace
} // namespace vevuvi
