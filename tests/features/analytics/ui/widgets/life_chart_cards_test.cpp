/*
 * Drives the line and bar chart cards through synthetic mouse events and new data, then reads back
 * what they show: header pill, footer, legend, tooltip and the input handed to the painter. Each
 * test starts from a fixture with one absent bucket, shows the card so its layout has real sizes,
 * and sends moves straight to the chart area. The chosen index is the state the tests follow,
 * since the footer, the tooltip and the painter must all agree with it. Reduced motion is a
 * process-wide switch here: the fixtures turn it on so that cards are at rest at once, and the
 * entry test at the end relies on it being off again.
 */
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "support/animation_time.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Both fixtures share this formatter, so an expected text is the bare number and one unit.
// QString::number drops a trailing ".0", so 6.0 reads as "6" in the footers and tooltips below.
QString cardValueText(double value)
{
    return QString::number(value) + u" کار"_s;
}

// Bucket 1 holds 0 but is marked absent, which lets the tests tell "nothing recorded" from a
// recorded zero. The summary is the sum of the present values, 10 + 30 + 40 = 80, written by hand:
// change a value and the text must be changed with it.
LifeLineChartData lineCardFixture()
{
    return {.title = u"زمان تمرکز"_s,
            .subtitle = u"دقایق تمرکز"_s,
            .values = {10, 0, 30, 40},
            .present = {true, false, true, true},
            .labels = {u"1"_s, u"2"_s, u"3"_s, u"4"_s},
            .tooltipLabels = {u"روز 1"_s, u"روز 2"_s, u"روز 3"_s, u"روز 4"_s},
            .valueFormatter = cardValueText,
            .color = QColor(30, 100, 200),
            .summary = u"80 دقیقه"_s,
            .icon = u"timer_rounded"_s,
            .startAtZero = true};
}

// As in the line fixture, bucket 1 is absent and the summary is the hand-written sum 3 + 5 = 8. No
// comparison series or comparison label is set, so tests that need one add it to their copy.
LifeBarChartData barCardFixture()
{
    return {.title = u"کارها"_s,
            .labels = {u"1"_s, u"2"_s, u"3"_s},
            .tooltipLabels = {u"روز 1"_s, u"روز 2"_s, u"روز 3"_s},
            .values = {3, 0, 5},
            .present = {true, false, true},
            .seriesLabel = u"برنامه‌ریزی‌شده"_s,
            .color = QColor(30, 100, 200),
            .valueFormatter = cardValueText,
            .summary = u"8 کار"_s,
            .icon = u"task_alt_rounded"_s};
}

// Takes ownership of the raw pointer, so callers pass a fresh `new` and must not delete it. The
// size is set before show() and the pending events are processed afterwards, because tests read
// the chart area's width right after this returns.
template <typename Card>
std::unique_ptr<Card> shownCard(Card *card, int width = 400)
{
    std::unique_ptr<Card> owned(card);
    owned->resize(width, 420);
    owned->show();
    QApplication::processEvents();
    return owned;
}

// The position is in the chart area's own coordinates, not the card's. sendEvent delivers at once
// and does not take ownership, so the event can live on the stack and its effects can be checked
// on the next line. Going round the window system also lets a test place the pointer outside the
// widget, as the -20 slot case does.
void hover(LifeChartCardBase &card, QPointF position)
{
    QWidget *area = card.chartArea();
    QMouseEvent move(QEvent::MouseMove, position, area->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
}

void leave(LifeChartCardBase &card)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(card.chartArea(), &event);
}

// Cards at rest: no motion unless a test asks for it.
class LifeChartCards : public ::testing::Test {
protected:
    // The switch outlives the test, so TearDown must put it back; otherwise the entry test below
    // would find its card already at full height. GoogleTest runs TearDown even when an ASSERT
    // ends the test body early.
    void SetUp() override { AppMotionPolicy::setPlatformReduceMotion(true); }
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }
};

TEST_F(LifeChartCards, NoPresentFlag_ShowsTheMutedEmptyPillAndFooters)
{
    // The values 10, 0, 30, 40 stay in place and just the flags are cleared, so an empty state
    // here proves that presence is decided by the flags and not by the numbers.
    auto lineData = lineCardFixture();
    lineData.present = {false, false, false, false};
    auto line = shownCard(new LifeLineChartCard(lineData));
    EXPECT_PERSIAN_EQ(line->header()->summary(), u"داده‌ای ثبت نشده"_s);
    EXPECT_TRUE(line->header()->isEmpty());
    EXPECT_DOUBLE_EQ(line->header()->pillOpacity(), 0.58);
    EXPECT_PERSIAN_EQ(line->footerText(), u"داده‌ای ثبت نشده"_s);

    auto barData = barCardFixture();
    barData.present = {false, false, false};
    auto bar = shownCard(new LifeBarChartCard(barData));
    EXPECT_DOUBLE_EQ(bar->header()->pillOpacity(), 0.58);
    EXPECT_PERSIAN_EQ(bar->footerText(), u"هنوز داده‌ای ثبت نشده"_s);

    // A present comparison bucket alone counts as data.
    lineData.comparisonValues = QList<double>{1, 2, 3, 4};
    // The primary flags are still all false from above. One true flag in the comparison has to
    // lift the pill from 0.58 to full opacity and bring the caller's summary back into the footer.
    lineData.comparisonPresent = QList<bool>{false, true, false, false};
    line->setData(lineData);
    EXPECT_FALSE(line->header()->isEmpty());
    EXPECT_DOUBLE_EQ(line->header()->pillOpacity(), 1.0);
    EXPECT_EQ(line->footerText(), lineData.summary);
}

TEST_F(LifeChartCards, Texts_NamesAndFootersOfInspectedBuckets)
{
    // The blank texts walk labelFor through its fallbacks: tooltip label, then axis label, then a
    // generic name. Bucket 0 has an empty tooltip label and a single space as label, so it gets
    // the generic name. Bucket 3 has two spaces as tooltip label, which count as blank too, so it
    // falls back to "4".
    auto lineData = lineCardFixture();
    lineData.labels = {u" "_s, u"2"_s, u"3"_s, u"4"_s};
    lineData.tooltipLabels = {u""_s, u""_s, u"روز 3"_s, u"  "_s};
    lineData.comparisonValues = QList<double>{5, 6, 7, 8};
    lineData.comparisonPresent = QList<bool>{false, true, false, false};
    LifeLineChartCard line(lineData);
    EXPECT_PERSIAN_EQ(line.labelFor(0), u"این بازه"_s);
    EXPECT_EQ(line.labelFor(1), u"2"_s);
    EXPECT_EQ(line.labelFor(3), u"4"_s);
    // These cards are not shown, so isVisible() would be false whatever the card decided;
    // isHidden() on a child reports an explicit hide. The comparison has values but no label here,
    // and that alone keeps the legend hidden.
    EXPECT_TRUE(line.legendRow()->isHidden());
    // A line tooltip gives the primary value without a name and prefixes just the comparison,
    // while the bar tooltip further down names both series. An absent bucket still gets its line,
    // with the "not recorded" text in place of the number.
    EXPECT_EQ(line.tooltipLines(1), (QStringList{u"ثبت نشده"_s, u"روند دوم: 6 کار"_s}));
    EXPECT_EQ(line.tooltipLines(0), (QStringList{u"10 کار"_s, u"روند دوم: ثبت نشده"_s}));

    // The comparison's 9 exceeds the largest present primary value, 5, so the footer must look at
    // both series to say 9. Without a comparison label the tooltip uses a default name, but the
    // legend lists the primary series alone until setData brings a label.
    auto barData = barCardFixture();
    barData.comparisonValues = QList<double>{1, 2, 9};
    barData.comparisonPresent = QList<bool>{true, true, true};
    LifeBarChartCard bar(barData);
    EXPECT_EQ(bar.legendLabels(), QStringList{barData.seriesLabel});
    EXPECT_EQ(bar.tooltipLines(1),
              (QStringList{u"برنامه‌ریزی‌شده: ثبت نشده"_s, u"سری دوم: 2 کار"_s}));
    // The largest present value of both series, raw.
    EXPECT_PERSIAN_EQ(bar.footerText(), u"بیشترین مقدار: 9 کار"_s);
    barData.comparisonLabel = u"انجام‌شده"_s;
    bar.setData(barData);
    EXPECT_EQ(bar.legendLabels(), (QStringList{barData.seriesLabel, u"انجام‌شده"_s}));
}

TEST_F(LifeChartCards, LineFooter_ForAnAbsentBucketFallsBackToTheComparison)
{
    auto data = lineCardFixture();
    data.comparisonValues = QList<double>{5, 6, 7, 8};
    data.comparisonPresent = QList<bool>{false, true, false, false};
    data.comparisonLabel = u"میانگین متحرک"_s;
    auto card = shownCard(new LifeLineChartCard(data), 400);
    // With four buckets each slot is W / 4 wide. For W = 360 the pointer lands at 360 - 90 - 5 =
    // 265, inside the second slot from the right, which spans 180 to 270. Stepping 5 px past the
    // boundary keeps the result clear of rounding.
    const double W = card->chartArea()->width();
    // Right to left: the second slot from the right is bucket 1.
    hover(*card, QPointF(W - W / 4 - 5, 50));
    ASSERT_EQ(card->selectedIndex(), 1);
    // Bucket 1 is absent in the primary series but has 6 in the comparison, so both the footer
    // text and the tooltip's accent colour switch to the comparison.
    EXPECT_EQ(card->footerText(), u"روز 2: میانگین متحرک 6 کار"_s);
    EXPECT_EQ(card->tooltip()->accent(), card->painter()->input().comparisonColor);
    EXPECT_FALSE(card->legendRow()->isHidden());
}

// `x` has three readings, decoded in the test: below 0 it is a pixel position left of the chart,
// from 0 up to 1 a fraction of the width, and from 1 on the right edge plus (x - 1) pixels.
struct SlotCase {
    const char *name;
    Qt::LayoutDirection direction;
    double x;
    int expected;
};

// Parameterised tests need a TestWithParam base, so this class repeats the reduced-motion set-up
// and reset instead of deriving from LifeChartCards.
class LifeChartCardSlots : public ::testing::TestWithParam<SlotCase> {
protected:
    void SetUp() override { AppMotionPolicy::setPlatformReduceMotion(true); }
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }
};

TEST_P(LifeChartCardSlots, PointerPicksAnEqualSlotMirroredUnderRightToLeft)
{
    const SlotCase &c = GetParam();
    auto card = shownCard(new LifeLineChartCard(lineCardFixture()));
    card->setLayoutDirection(c.direction);
    const double W = card->chartArea()->width();
    // For W = 360, 0.3 gives 108, in the second 90 px slot; 1.0 gives 360 and 1.5 gives 360.5. At
    // x = W a plain division yields slot 4 of 4, so the edge cases check that the index is held
    // within 0 to 3.
    const double x = c.x < 0 ? c.x : (c.x >= 1 ? W + (c.x - 1) : c.x * W);
    hover(*card, QPointF(x, 40));
    EXPECT_EQ(card->selectedIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifeChartCardSlots,
                         ::testing::Values(SlotCase{"rtl_right_edge", Qt::RightToLeft, 1.0, 0},
                                           SlotCase{"rtl_beyond_right", Qt::RightToLeft, 1.5, 0},
                                           SlotCase{"rtl_left_edge", Qt::RightToLeft, 0.0, 3},
                                           SlotCase{"rtl_beyond_left", Qt::RightToLeft, -20, 3},
                                           SlotCase{"ltr_right_edge", Qt::LeftToRight, 1.0, 3},
                                           SlotCase{"ltr_left_edge", Qt::LeftToRight, 0.0, 0},
                                           SlotCase{"ltr_second_slot", Qt::LeftToRight, 0.3, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LifeChartCards, EmptyValuesOrZeroWidth_NeverSelect)
{
    auto data = lineCardFixture();
    data.values = {};
    data.present = {};
    data.labels = {};
    auto card = shownCard(new LifeLineChartCard(data));
    hover(*card, QPointF(10, 10));
    EXPECT_FALSE(card->selectedIndex());
    card->setData(lineCardFixture());
    // Four buckets are loaded first, so the zero width passed as last argument is the one reason
    // left for not selecting. There is no slot width to divide by in that case.
    card->selectFromPosition(QPointF(10, 10), true, 0);
    EXPECT_FALSE(card->selectedIndex());
}

TEST_F(LifeChartCards, Tooltip_StaysInsideSidewaysAndWithinItsBand)
{
    struct Case {
        const char *name;
        bool bar;
        QPointF position;
        int expectedTop;
    };
    // The positions press the tooltip against each limit: y = 0 must give a top of 4, and y = 400
    // must stop at 112 for the line card and 108 for the bar card. The x values 5 and 395 do the
    // same for the sides.
    const QList<Case> cases{{"line_top", false, QPointF(5, 0), 4},
                            {"line_bottom", false, QPointF(395, 400), 112},
                            {"bar_top", true, QPointF(5, 0), 4},
                            {"bar_bottom", true, QPointF(395, 400), 108}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LifeChartCardBase> card;
        if (c.bar)
            card = shownCard<LifeChartCardBase>(new LifeBarChartCard(barCardFixture()));
        else
            card = shownCard<LifeChartCardBase>(new LifeLineChartCard(lineCardFixture()));
        const int W = card->chartArea()->width();
        hover(*card, c.position);
        ASSERT_TRUE(card->tooltip()->isVisible());
        const QRect box = card->tooltip()->geometry();
        EXPECT_EQ(box.top(), c.expectedTop);
        EXPECT_GT(box.height(), 30);
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), W);
        // The width is a share of the chart up to a cap. The cap takes over from about 264 px for
        // the line (190 / 0.72) and 270 px for the bar (200 / 0.74).
        EXPECT_EQ(box.width(), qRound(std::min((c.bar ? 0.74 : 0.72) * W, c.bar ? 200.0 : 190.0)));
    }
}

TEST_F(LifeChartCards, HoverWithinASlot_MovesTheTooltipAndLeavingClears)
{
    auto card = shownCard(new LifeBarChartCard(barCardFixture()));
    const double W = card->chartArea()->width();
    // Three buckets make slots of W / 3, so W - 10 and W - 40 both fall in the rightmost one,
    // bucket 0. The index therefore stays the same while the tooltip must still follow the
    // pointer.
    hover(*card, QPointF(W - 10, 60));
    ASSERT_EQ(card->selectedIndex(), 0);
    const QRect first = card->tooltip()->geometry();
    EXPECT_EQ(card->footerText(), u"روز 1 • برنامه‌ریزی‌شده: 3 کار"_s);
    EXPECT_EQ(card->painter()->input().selectedIndex, 0);
    hover(*card, QPointF(W - 40, 90));
    EXPECT_EQ(card->selectedIndex(), 0);
    EXPECT_NE(card->tooltip()->geometry(), first);
    leave(*card);
    EXPECT_FALSE(card->selectedIndex());
    EXPECT_FALSE(card->hoverPosition());
    EXPECT_FALSE(card->tooltip()->isVisible());
    EXPECT_EQ(card->painter()->input().selectedIndex, std::nullopt);
}

TEST_F(LifeChartCards, NewStateWithEqualListsKeepsTheHover_OtherContentsClearIt)
{
    auto card = shownCard(new LifeLineChartCard(lineCardFixture()));
    // Under right-to-left, x = 20 lies in the leftmost slot, bucket 3. The later change is made to
    // bucket 2, which shows that a difference in any other bucket also clears the hover.
    hover(*card, QPointF(20, 60));
    ASSERT_TRUE(card->selectedIndex());
    ASSERT_TRUE(card->hasAnimated());
    // A fresh copy of every list, with equal contents and another summary.
    auto same = lineCardFixture();
    same.summary = u"81 دقیقه"_s;
    card->setData(same);
    EXPECT_TRUE(card->selectedIndex());
    EXPECT_TRUE(card->tooltip()->isVisible());
    EXPECT_TRUE(card->hasAnimated());
    EXPECT_EQ(card->header()->summary(), same.summary);
    auto other = lineCardFixture();
    other.values[2] = 31;
    card->setData(other);
    EXPECT_FALSE(card->selectedIndex());
    EXPECT_FALSE(card->hoverPosition());
    EXPECT_FALSE(card->tooltip()->isVisible());
}

TEST_F(LifeChartCards, Painter_IsToldTheMirroringAndTheComparisonDefault)
{
    auto data = lineCardFixture();
    data.comparisonValues = QList<double>{1, 1, 1, 1};
    data.comparisonPresent = QList<bool>{true, true, true, true};
    auto card = shownCard(new LifeLineChartCard(data));
    EXPECT_TRUE(card->painter()->input().reversed);
    EXPECT_TRUE(card->painter()->input().comparisonColor.isValid());
    EXPECT_EQ(card->painter()->input().progress, 1.0);
    // Nothing is repainted or processed between the flip and the check, so the card has to pass
    // the new direction to its painter as soon as it changes.
    card->setLayoutDirection(Qt::LeftToRight);
    EXPECT_FALSE(card->painter()->input().reversed);
}

// Uses plain TEST, so motion is on and the rise starts from progress 0. Equal data must not
// restart it. Setting `present[1]` leaves every value as it was, yet counts as new contents and
// sends hasAnimated back to false until time is advanced again.
TEST(LifeChartCardEntry, RisesOnceFromTheBaselineAndReplaysOnlyForNewContents)
{
    auto card = shownCard(new LifeBarChartCard(barCardFixture()));
    EXPECT_FALSE(card->hasAnimated());
    EXPECT_EQ(card->painter()->input().progress, 0.0);
    testing::advanceAnimations(std::chrono::milliseconds(400));
    EXPECT_TRUE(card->hasAnimated());
    EXPECT_EQ(card->painter()->input().progress, 1.0);
    card->setData(barCardFixture());
    EXPECT_TRUE(card->hasAnimated());
    auto other = barCardFixture();
    other.present[1] = true;
    card->setData(other);
    EXPECT_FALSE(card->hasAnimated());
    testing::advanceAnimations(std::chrono::milliseconds(400));
    EXPECT_TRUE(card->hasAnimated());
}

} // namespace
} // namespace vevuvi
