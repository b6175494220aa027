/*
 * Covers small text helpers: cutting text to a length, testing for blank text, trimming into an
 * optional, and comparing Persian text without regard to zero-width non-joiners. Lengths are
 * counted in UTF-16 units, not in visible characters, which is why the first table has emoji rows.
 */
#include "core/extensions/text_helpers.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(TruncateText, Table)
{
    // The pair takes two units, so a limit of 3 on "ab😀cd" would cut through it and the result
    // stops at "ab". An ellipsis counts towards the limit: 4 leaves 3 units for text, the pair is
    // dropped again, and "ab…" comes out.
    const QString smile = u"😀"_s; // one surrogate pair
    struct Case {
        QString text;
        int max;
        QString ellipsis;
        QString expected;
    } cases[] = {
        {u"abcdef"_s, 6, {}, u"abcdef"_s},
        {u"abcdef"_s, 4, {}, u"abcd"_s},
        {u"abcdef"_s, 4, u"…"_s, u"abc…"_s},
        {u"abcdef"_s, 0, {}, u""_s},
        {u"abcdef"_s, -3, u"…"_s, u""_s},
        {u"abcdef"_s, 2, u"..."_s, u"ab"_s}, // the ellipsis does not fit
        {u"abcdef"_s, 3, u"..."_s, u"..."_s},
        {u"ab"_s + smile + u"cd"_s, 3, {}, u"ab"_s}, // would split the pair
        {u"ab"_s + smile + u"cd"_s, 4, {}, u"ab"_s + smile},
        {u"ab"_s + smile + u"cd"_s, 4, u"…"_s, u"ab…"_s},
        {smile + smile, 1, {}, u""_s},
        {smile + smile, 3, {}, smile},
        {u"سلام دنیا"_s, 4, {}, u"سلام"_s},
    };
    for (const Case &c : cases) {
        const QString out = truncateText(c.text, c.max, c.ellipsis);
        EXPECT_EQ(out, c.expected) << c.text.toStdString() << " / " << c.max;
        // A negative limit gives empty text, whose size 0 would exceed the raw limit, hence the
        // floor at zero.
        EXPECT_LE(out.size(), std::max(c.max, 0));
        EXPECT_FALSE(!out.isEmpty() && out.back().isHighSurrogate() && c.ellipsis.isEmpty());
    }
}

TEST(IsBlank, WhiteSpaceOfAnyKind)
{
    EXPECT_TRUE(isBlank(u""));
    EXPECT_TRUE(isBlank(u" \t\r\n\u00a0\u2003"));
    EXPECT_FALSE(isBlank(u" x "));
    EXPECT_FALSE(isBlank(u"\u200c")); // a non-joiner is not space
}

TEST(TrimmedOrNone, BlankAndMissingBecomeNone)
{
    EXPECT_EQ(trimmedOrNone(std::nullopt), std::nullopt);
    EXPECT_EQ(trimmedOrNone(u" \t\n"_s), std::nullopt);
    EXPECT_EQ(trimmedOrNone(u""_s), std::nullopt);
    EXPECT_EQ(trimmedOrNone(u"  a b \n"_s), std::optional(u"a b"_s));
}

TEST(SamePersianText, NonJoinersDoNotCount)
{
    const QString written = u"نمی\u200Cتواند ذخیره\u200Cشده"_s;
    EXPECT_TRUE(samePersianText(written, u"نمیتواند ذخیرهشده"_s));
    EXPECT_TRUE(samePersianText(u"\u200C"_s, u""_s));
    // A space is not a non-joiner: replacing one by the other makes the texts differ.
    EXPECT_FALSE(samePersianText(written, u"نمیتواند ذخیره شده"_s));
    EXPECT_FALSE(samePersianText(u"ab"_s, u"a"_s));
    EXPECT_EQ(withoutNonJoiners(written), u"نمیتواند ذخیرهشده"_s);
    EXPECT_PERSIAN_EQ(written, u"نمیتواند ذخیرهشده"_s);
}

} // namespace
} // namespace vevuvi
