// The painted list of the partner page's cards: where its rows and tiles go under right to
// left, and what a screen reader finds in it.
#include "features/cycle_tracker/ui/period_partner/period_partner_painted_list.h"

#include <QAccessible>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using PaintedItems = QList<PeriodPartnerPaintedList::Item>;

// Used by both the wrapping test and the screen reader test, which rely on there being exactly
// four tiles in this order: `itemRect(3)` is read as the last tile, and `child(4)` is expected to
// be null.
PaintedItems paintedTiles()
{
    return {{.title = u"فاز"_s, .body = u"لوتئال"_s, .icon = {}},
            {.title = u"روز سیکل"_s, .body = u"روز ۹"_s, .icon = {}},
            {.title = u"پریود"_s, .body = u"فعال نیست"_s, .icon = {}},
            {.title = u"تخمین"_s, .body = u"۹ روز دیگر"_s, .icon = {}}};
}

PeriodPartnerPaintedList::Look paintedTileLook()
{
    PeriodPartnerPaintedList::Look look;
    look.itemGap = 10;
    look.tileMinWidth = 145;
    return look;
}

TEST(PeriodPartnerPaintedList, TilesWrapFromTheRightEdge)
{
    // With a minimum width of 145 and a gap of 10, n tiles need 145n + 10(n - 1) pixels: 300 for
    // two, 455 for three, 610 for four. So 390 holds two per row (2 rows), 1100 holds all four (1
    // row) and 150 holds one (4 rows).
    const struct {
        int width;
        int rows;
    } cases[] = {{390, 2}, {1100, 1}, {150, 4}};
    for (const auto &row : cases) {
        PeriodPartnerPaintedList list(paintedTiles(), paintedTileLook());
        ASSERT_EQ(list.layoutDirection(), Qt::RightToLeft);
        // No parent layout sizes the list here, so it gets its own height for this width before
        // any rectangle is read.
        list.resize(row.width, list.heightForWidth(row.width));
        // Tiles of one row share a top edge, so the number of different tops is the number of
        // rows.
        QList<int> tops;
        for (qsizetype i = 0; i < list.count(); ++i) {
            const QRect rect = list.itemRect(i);
            EXPECT_GE(rect.left(), 0) << row.width;
            // `QRect::right()` is the last pixel inside the rectangle, so at width 390 the limit
            // is 389.
            EXPECT_LE(rect.right(), row.width - 1) << row.width;
            if (!tops.contains(rect.top()))
                tops.append(rect.top());
        }
        EXPECT_EQ(tops.size(), row.rows) << row.width;
        EXPECT_EQ(list.itemRect(0).right(), row.width - 1) << "the first tile at the reading start";
        // At width 150 each tile has a row of its own, so the second lies below the first and not
        // to its left.
        if (row.rows < 4) {
            EXPECT_LT(list.itemRect(1).right(), list.itemRect(0).left()) << "the second to its left";
        }
        // The height ends with the last tile, with no gap after it; the 1 is added because
        // `bottom()` is inclusive.
        EXPECT_EQ(list.heightForWidth(row.width), list.itemRect(3).bottom() + 1);
    }
}

TEST(PeriodPartnerPaintedList, RowsStackWithTheirDividers_ALongTextWrapsTaller)
{
    PeriodPartnerPaintedList::Look look;
    look.icon = u"water_drop_outlined"_s;
    look.dividers = true;
    const QString longText = u"یک متن بلند که باید در چند خط شکسته شود تا فاصله خطها دیده شود و باز هم ادامه دارد"_s;
    PeriodPartnerPaintedList list(
        {{.title = longText, .body = {}, .icon = {}}, {.title = u"کوتاه"_s, .body = u"زیرش"_s, .icon = {}}}, look);
    EXPECT_GT(list.heightForWidth(160), list.heightForWidth(1000));
    list.resize(300, list.heightForWidth(300));
    const QRect first = list.itemRect(0);
    const QRect second = list.itemRect(1);
    // `first.bottom() + 1` is the first free pixel row under the first item; a gap, one pixel of
    // divider and another gap follow before the second item starts.
    EXPECT_EQ(second.top(), first.bottom() + 1 + 2 * look.itemGap + 1) << "gap, divider, gap";
    EXPECT_EQ(list.height(), second.bottom() + 1);

    // The icon at the right, the text beside it to its left.
    QImage image(list.size(), QImage::Format_ARGB32);
    // White stands for "nothing painted". Rendering with `DrawChildren` alone leaves out the
    // window background, which would otherwise count as ink.
    image.fill(Qt::white);
    list.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    bool inkAtRight = false;
    // Looks only at the square of `iconSize` in the top right corner, and stops at the first pixel
    // that is not white.
    for (int y = 0; y < look.iconSize && !inkAtRight; ++y)
        for (int x = list.width() - look.iconSize; x < list.width() && !inkAtRight; ++x)
            inkAtRight = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inkAtRight);
}

// A note row under dotted rows: no dot, not indented, still an entry for a screen reader.
TEST(PeriodPartnerPaintedList, ANoteRowTakesTheFullWidthWithoutItsMark)
{
    PeriodPartnerPaintedList::Look look;
    look.dotSize = 6;
    look.leadingGap = 8;
    const QString noteText = u"این پیشنهاد‌ها تشخیص پزشکی نیستند"_s;
    PeriodPartnerPaintedList list(
        {{.title = u"کنارش بمان"_s, .body = {}, .icon = {}}, {.title = noteText, .body = {}, .icon = {}, .note = true}},
        look);
    list.resize(300, list.heightForWidth(300));
    const QRect tip = list.itemRect(0);
    const QRect note = list.itemRect(1);
    // This look does not turn dividers on, so a single gap separates the rows.
    EXPECT_EQ(note.top(), tip.bottom() + 1 + look.itemGap);
    EXPECT_EQ(note.width(), list.width());
    EXPECT_EQ(list.height(), note.bottom() + 1);

    QImage image(list.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    list.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Searches the full height of a row, with `from` included and `to` left out, so neighbouring
    // ranges share no column.
    const auto inkIn = [&](const QRect &row, int from, int to) {
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = from; x < to; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // At the reading start (the right): the tip's dot, then a gap before its text; the note's text
    // starts at the edge.
    const int w = list.width();
    // 6 + 8 = 14. At width 300 the dot lies in columns 294 to 299, the empty gap in 286 to 293,
    // and the tip's text starts left of that.
    const int lead = look.dotSize + look.leadingGap;
    EXPECT_TRUE(inkIn(tip, w - look.dotSize, w));
    EXPECT_FALSE(inkIn(tip, w - lead, w - look.dotSize));
    EXPECT_TRUE(inkIn(note, w - lead, w)) << "the note is not indented";

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 2);
    // With an empty body the name is the title alone, without the line break that joins title and
    // body elsewhere.
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), noteText);
}

TEST(PeriodPartnerPaintedList, ALineBreakInABodyStartsANewLine)
{
    const PeriodPartnerPaintedList::Look look;
    // The width of 1000 keeps these short lines from wrapping, so only the line breaks in the body
    // change the height.
    const auto heightOf = [&look](const QString &body) {
        PeriodPartnerPaintedList list({{.title = u"شنبه"_s, .body = body, .icon = {}}}, look);
        return list.heightForWidth(1000);
    };
    const int one = heightOf(u"حال ثبت‌شده: آرام"_s);
    const int two = heightOf(u"حال ثبت‌شده: آرام\nعلائم: خستگی"_s);
    const int three = heightOf(u"حال ثبت‌شده: آرام\nعلائم: خستگی\nدرد: سر"_s);
    EXPECT_GT(two, one);
    EXPECT_EQ(three - two, two - one) << "one line height each";
}

TEST(PeriodPartnerPaintedList, EachItemIsAStaticTextForAScreenReader)
{
    PeriodPartnerPaintedList list(paintedTiles(), paintedTileLook());
    list.resize(390, list.heightForWidth(390));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    ASSERT_EQ(face->childCount(), 4);
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *item = face->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, face->child(i)) << "one interface per item";
        EXPECT_EQ(item->role(), QAccessible::StaticText);
        EXPECT_EQ(item->text(QAccessible::Name), list.items()[i].title + u'\n' + list.items()[i].body);
        EXPECT_EQ(face->indexOfChild(item), i);
        EXPECT_EQ(item->parent(), face);
        // `rect()` and `childAt()` both work in screen coordinates, so the centre can be passed on
        // without mapping.
        const QRect rect = item->rect();
        EXPECT_EQ(face->childAt(rect.center().x(), rect.center().y()), item);
    }
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), u"فاز\nلوتئال"_s);
    // One past the last index gives null instead of an interface.
    EXPECT_EQ(face->child(4), nullptr);
}

} // namespace
} // namespace vevuvi
