// The weight tracker's cards: the trend chart's range rule, scale, placement, smoothing and
// labels; the hero's change badge and caption; the summary's goal; the body-mass gauge; the
// statistics card's figures in kilograms and in pounds.
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/ltr_measurement.h"
#include "features/water_weight/ui/animated_weight_hero.h"
#include "features/water_weight/ui/bmi_gauge_card.h"
#include "features/water_weight/ui/weight_display.h"
#include "features/water_weight/ui/weight_recent_history_card.h"
#include "features/water_weight/ui/weight_statistics_card.h"
#include "features/water_weight/ui/weight_summary_strip.h"
#include "features/water_weight/ui/weight_trend_chart.h"

#include "support/fake_clock.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The cards and functions get this moment passed in, so results do not depend on the day the tests
// run. Seven days back from it start at 00:00 on 9 June.
const DateTime weightCardsNow = DateTime::local(2025, 6, 15, 11, 0);

WeightEntry weighIn(const QString &id, double kg, DateTime at)
{
    return WeightEntry{id, kg, at, HealthRecordSource::manual, std::nullopt};
}

QString isolated(const QString &digits, const QString &unit)
{
    return ltrMeasurement(digits, unit);
}

// Entries of the given weights, one a day up to today, oldest first.
QList<WeightEntry> dailyEntries(const QList<double> &kgs)
{
    QList<WeightEntry> entries;
    const qsizetype n = kgs.size();
    // Entry i lies n - 1 - i days back, so three weights fall on 13, 14 and 15 June and the last
    // one is exactly at the fixed moment. An empty list of weights gives an empty list of entries.
    for (qsizetype i = 0; i < n; ++i)
        entries.append(weighIn(u"e"_s + QString::number(i), kgs[i],
                               weightCardsNow.subtract(std::chrono::hours(24 * (n - 1 - i)))));
    return entries;
}

// The tests read texts and state straight after setData, without running an event loop, so motion
// is reduced beforehand. The setting is static and would outlive the test, which is why TearDown
// switches it off again.
class WeightCardsTest : public ::testing::Test {
protected:
    void SetUp() override { AppMotionPolicy::setPlatformReduceMotion(true); }
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }
};

TEST(WeightTrendRangeTest, StartsAtTheMidnightOfTheRangesFirstDayAndHasNoUpperBound)
{
    // The entry exactly at midnight is in and the one a second earlier is out. The entry of the
    // next day stays in as well. The input is unordered and the result comes back oldest first.
    const DateTime sixDaysBack = DateTime::local(2025, 6, 9);
    const QList<WeightEntry> entries{
        weighIn(u"tomorrow"_s, 70, DateTime::local(2025, 6, 16, 8, 0)),
        weighIn(u"justOut"_s, 71, sixDaysBack.subtract(std::chrono::seconds(1))),
        weighIn(u"firstIn"_s, 72, sixDaysBack),
        weighIn(u"today"_s, 73, DateTime::local(2025, 6, 15, 7, 0)),
    };
    QStringList ids;
    for (const WeightEntry &e : weightEntriesForRange(entries, WeightTrendRange::sevenDays, weightCardsNow))
        ids << e.id;
    EXPECT_EQ(ids, (QStringList{u"firstIn"_s, u"today"_s, u"tomorrow"_s}));
    // The thirty-day range takes in all four, including the one that just missed the shorter
    // range.
    EXPECT_EQ(weightEntriesForRange(entries, WeightTrendRange::thirtyDays, weightCardsNow).size(), 4);
    EXPECT_TRUE(weightEntriesForRange({}, WeightTrendRange::ninetyDays, weightCardsNow).isEmpty());
}

TEST(WeightTrendPainterTest, ScaleRaisesANarrowSpanToTheUnitsMinimum)
{
    struct Case {
        QList<double> values;
        WeightUnit unit;
        double low;
        double high;
    };
    // The padding on each side is 22 percent of the span, and the span counts as at least 0.8 kg
    // or 1.8 lb. For 70 and 70.2 that is 0.22 × 0.8 = 0.176, giving 69.824 to 70.376. For 60 to 70
    // the real span applies, with a padding of 2.2. Equal values thus still get a scale of some
    // height.
    for (const Case &c : {Case{{70.0, 70.2}, WeightUnit::kilogram, 69.824, 70.376},
                          Case{{150, 150}, WeightUnit::pound, 150 - 0.22 * 1.8, 150 + 0.22 * 1.8},
                          Case{{60, 70}, WeightUnit::kilogram, 57.8, 72.2}}) {
        const WeightTrendGeometry g = weightTrendGeometry(c.values, c.unit, QSizeF(400, 208));
        EXPECT_NEAR(g.scaleLow, c.low, 1e-9) << c.values.first();
        EXPECT_NEAR(g.scaleHigh, c.high, 1e-9) << c.values.first();
    }
    // A flat series sits in the vertical middle of the plot.
    const WeightTrendGeometry flat = weightTrendGeometry({80, 80, 80}, WeightUnit::kilogram, QSizeF(400, 208));
    // The plot leaves 18 above and 208 - 176 = 32 below.
    EXPECT_DOUBLE_EQ(flat.plot.top(), 18);
    EXPECT_DOUBLE_EQ(flat.plot.bottom(), 176);
    for (const QPointF &p : flat.points)
        EXPECT_DOUBLE_EQ(p.y(), flat.plot.center().y());
}

TEST(WeightTrendPainterTest, PointsSpreadByIndexAndASinglePointStandsInTheMiddle)
{
    const WeightTrendGeometry one = weightTrendGeometry({70}, WeightUnit::kilogram, QSizeF(400, 208));
    ASSERT_EQ(one.points.size(), 1);
    // The plot runs from x = 14 to 388, which is 374 wide. A single point has no spacing to follow
    // and takes the middle, at 201.
    EXPECT_EQ(one.points.front(), QPointF(14 + 374 / 2.0, one.plot.center().y()));
    // One point yields only the starting move of the path and no curve.
    EXPECT_EQ(weightSmoothPath(one.trend).elementCount(), 1);
    EXPECT_EQ(one.dateLabels, QList<int>{0});

    // Places depend on the index, not on the time between entries: three points lie 187 apart
    // whatever their dates.
    const WeightTrendGeometry three = weightTrendGeometry({70, 71, 72}, WeightUnit::kilogram, QSizeF(400, 208));
    EXPECT_DOUBLE_EQ(three.points[0].x(), 14);
    EXPECT_DOUBLE_EQ(three.points[1].x(), 14 + 187);
    EXPECT_DOUBLE_EQ(three.points[2].x(), 388);
}

TEST(WeightTrendPainterTest, MovingAverageOfThreeWithTwoAtTheEnds)
{
    // Two values are returned as they are; averaging them would turn both into 71 and flatten the
    // line.
    EXPECT_EQ(weightMovingAverage({70, 72}), (QList<double>{70, 72}));
    EXPECT_EQ(weightMovingAverage({70, 73, 76}), (QList<double>{71.5, 73, 74.5}));
    // The ends average two values, (1 + 2) / 2 = 1.5 and (6 + 1) / 2 = 3.5. The inner ones average
    // three, (1 + 2 + 6) / 3 = 3 and (2 + 6 + 1) / 3 = 3.
    EXPECT_EQ(weightMovingAverage({1, 2, 6, 1}), (QList<double>{1.5, 3, 3, 3.5}));
}

TEST(WeightTrendPainterTest, SmoothPathIsFlatAtEveryPointWithControlsAtTheMiddle)
{
    const QPainterPath path = weightSmoothPath({QPointF(0, 10), QPointF(100, 50)});
    // One move plus one cubic curve, which QPainterPath stores as three elements. Both controls
    // sit at x = 50, each at the height of its own end, so the curve stays between the two heights
    // and never overshoots a value.
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(50, 10));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(50, 50));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(100, 50));
}

TEST(WeightTrendPainterTest, RevealShowsTheLeadingPointsAndOneBetween)
{
    const QList<QPointF> points{QPointF(0, 0), QPointF(10, 10), QPointF(20, 0)};
    EXPECT_EQ(weightPartialPoints(points, 1), points);
    // At 0 the first point appears twice: once as the leading point and once as the point between,
    // which has not yet moved away from it.
    EXPECT_EQ(weightPartialPoints(points, 0), QList<QPointF>({QPointF(0, 0), QPointF(0, 0)}));
    // Three points have two segments, so 0.75 means 1.5 segments: the first two points, then
    // halfway from (10, 10) to (20, 0), which is (15, 5).
    EXPECT_EQ(weightPartialPoints(points, 0.75), QList<QPointF>({QPointF(0, 0), QPointF(10, 10), QPointF(15, 5)}));
    EXPECT_EQ(weightPartialPoints({QPointF(3, 4)}, 0), QList<QPointF>{QPointF(3, 4)});
    EXPECT_TRUE(weightPartialPoints({}, 0.5).isEmpty());
}

TEST(WeightTrendPainterTest, DateLabelsUnderEveryPointUpToThreeElseTheEndsAndTheMiddle)
{
    struct Case {
        int count;
        QList<int> indices;
    };
    // The middle index is count / 2, so four entries label index 2 and thirty label 15.
    for (const Case &c : {Case{0, {}}, Case{2, {0, 1}}, Case{3, {0, 1, 2}}, Case{4, {0, 2, 3}}, Case{5, {0, 2, 4}},
                          Case{30, {0, 15, 29}}})
        EXPECT_EQ(weightDateLabelIndices(c.count), c.indices) << c.count;
    // 26 Mehr is the 7th month: day first, no leading zeros.
    EXPECT_EQ(weightDateLabel(DateTime::local(2025, 10, 18, 9, 0)), u"۲۶/۷"_s);
}

TEST_F(WeightCardsTest, ChartKeepsItsListWhileTheEntriesAreTheSameObject)
{
    WeightTrendChart chart;
    const QList<WeightEntry> entries = dailyEntries({70, 70.5});
    chart.setData(entries, WeightUnit::kilogram, WeightTrendRange::sevenDays, weightCardsNow);
    const WeightTrendEntries first = chart.rangeEntries();
    ASSERT_EQ(first->size(), 2);
    chart.setData(entries, WeightUnit::pound, WeightTrendRange::sevenDays, weightCardsNow);
    // The unit affects only how values are shown, so changing it must not rebuild the list.
    EXPECT_EQ(chart.rangeEntries(), first);
    chart.setData(entries, WeightUnit::pound, WeightTrendRange::thirtyDays, weightCardsNow);
    // Both entries lie in either range, so the contents are the same; the inequality shows that
    // the comparison is about the list object and that a new range builds a new one.
    EXPECT_NE(chart.rangeEntries(), first);
    EXPECT_FALSE(chart.showsEmpty());
    chart.setData({}, WeightUnit::pound, WeightTrendRange::thirtyDays, weightCardsNow);
    EXPECT_TRUE(chart.showsEmpty());
}

// The change is given in the unit shown, and each unit has its own threshold. A change of 0.1 lb
// is no longer steady, while 0.09 is. The text leaves out the sign, so -1.24 kg reads as 1.2.
TEST(WeightHeroTextTest, BadgeIsSteadyBelowTheUnitsThresholdElseTheMagnitude)
{
    struct Case {
        double change;
        WeightUnit unit;
        bool steady;
        QString text;
    };
    for (const Case &c : {
             Case{0.04, WeightUnit::kilogram, true, u"تقریباً بدون تغییر"_s},
             Case{-0.049, WeightUnit::kilogram, true, u"تقریباً بدون تغییر"_s},
             Case{0.06, WeightUnit::kilogram, false, u"۰٫۱ کیلوگرم"_s},
             Case{-1.24, WeightUnit::kilogram, false, u"۱٫۲ کیلوگرم"_s},
             Case{0.09, WeightUnit::pound, true, u"تقریباً بدون تغییر"_s},
             Case{0.1, WeightUnit::pound, false, u"۰٫۱ پوند"_s},
         }) {
        EXPECT_EQ(weight_hero::isSteady(c.change, c.unit), c.steady) << c.change;
        EXPECT_EQ(weight_hero::changeText(c.change, c.unit), c.text) << c.change;
    }
}

TEST_F(WeightCardsTest, HeroFollowsTheRangeForItsBadgeAndCaptionAndAllEntriesForTheWeight)
{
    struct Case {
        const char *name;
        QList<WeightEntry> entries;
        QString number;
        bool badge;
        bool chartEmpty;
        bool asksForMore;
    };
    const DateTime old = weightCardsNow.subtract(std::chrono::hours(24 * 20));
    // The older pair lies twenty days back, outside the seven days: the chart is empty and there
    // is no badge, but the number still shows the newest weight, 72. A single entry fills the
    // chart yet has nothing to be compared with, so its badge stays hidden.
    const QList<Case> cases{
        {"none", {}, u"—"_s, false, true, true},
        {"one", dailyEntries({70.26}), u"۷۰٫۳"_s, false, false, true},
        {"onlyOlder",
         {weighIn(u"a"_s, 71, old), weighIn(u"b"_s, 72, old.add(std::chrono::hours(1)))},
         u"۷۲٫۰"_s,
         false,
         true,
         true},
        {"three", dailyEntries({70, 70.5, 71}), u"۷۱٫۰"_s, true, false, false},
    };
    for (const Case &c : cases) {
        AnimatedWeightHero hero({});
        hero.setData(c.entries, WeightUnit::kilogram, WeightTrendRange::sevenDays, weightCardsNow);
        EXPECT_EQ(hero.number()->numberText()->text(), c.number) << c.name;
        EXPECT_EQ(!hero.badge()->isHidden(), c.badge) << c.name;
        EXPECT_EQ(hero.chart()->showsEmpty(), c.chartEmpty) << c.name;
        EXPECT_EQ(hero.captionText()->text().startsWith(u"با چند ثبت دیگر"_s), c.asksForMore) << c.name;
    }

    // In pounds every value is converted and the badge uses the pound threshold.
    AnimatedWeightHero hero({});
    // A difference of 0.04 kg is about 0.088 lb, below the pound threshold.
    hero.setData(dailyEntries({70, 70.04}), WeightUnit::pound, WeightTrendRange::sevenDays, weightCardsNow);
    EXPECT_EQ(hero.number()->numberText()->text(), u"۱۵۴٫۴"_s);
    EXPECT_EQ(hero.number()->unitText()->text(), u"پوند"_s);
    EXPECT_EQ(hero.badge()->text()->text(), u"تقریباً بدون تغییر"_s);
    // 0.06 kg is above the kilogram threshold, so the badge switches to a rounded magnitude, and
    // the arrow carries the direction.
    hero.setData(dailyEntries({70, 70.06}), WeightUnit::kilogram, WeightTrendRange::sevenDays, weightCardsNow);
    EXPECT_EQ(hero.badge()->text()->text(), u"۰٫۱ کیلوگرم"_s);
    EXPECT_EQ(hero.badge()->icon()->iconName(), u"keyboard_arrow_up_rounded"_s);
    EXPECT_EQ(hero.rangeText()->text(), u"۷ روز"_s);
}

TEST(WeightSummaryTest, GoalNeedsBothBoundsAndFollowsTheUnit)
{
    WeightSettings settings;
    // With only the lower bound set, the goal still counts as not set.
    settings.targetMinKg = 65;
    EXPECT_EQ(weight_summary::goalText(settings), u"تنظیم نشده"_s);
    EXPECT_EQ(weight_summary::goalCaption(settings), u"اختیاری"_s);
    settings.targetMaxKg = 70;
    EXPECT_EQ(weight_summary::goalText(settings), u"۶۵٫۰–۷۰٫۰"_s);
    EXPECT_EQ(weight_summary::goalCaption(settings), u"کیلوگرم"_s);
    settings.unit = WeightUnit::pound;
    // The bounds stay stored in kilograms and are converted for display: 65 kg becomes 143.3 lb
    // and 70 kg becomes 154.3 lb.
    EXPECT_EQ(weight_summary::goalText(settings), u"۱۴۳٫۳–۱۵۴٫۳"_s);
    EXPECT_EQ(weight_summary::goalCaption(settings), u"پوند"_s);

    WeightSummaryStrip strip({});
    strip.setData(std::nullopt, std::nullopt, WeightSettings{});
    EXPECT_EQ(strip.values(), (QStringList{u"—"_s, u"—"_s, u"تنظیم نشده"_s}));
}

TEST_F(WeightCardsTest, RecentHistoryListsTheNewestThreeInTheUnit)
{
    WeightRecentHistoryCard card({});
    EXPECT_TRUE(card.rowTexts().isEmpty());
    QList<WeightEntry> entries = dailyEntries({70, 71, 72, 73});
    // Swapping moves whole entries along with their dates, so the list is no longer in order of
    // time. The card must pick the newest by date: 73, 72 and 71 kg, with 70 left out as the
    // fourth.
    std::swap(entries[0], entries[3]);
    card.setEntries(entries, WeightUnit::pound);
    EXPECT_EQ(card.rowTexts(), (QStringList{isolated(u"۱۶۰٫۹"_s, u"lb"_s), isolated(u"۱۵۸٫۷"_s, u"lb"_s),
                                            isolated(u"۱۵۶٫۵"_s, u"lb"_s)}));
}

TEST(BmiGaugeTest, StatusAndMarkerFollowTheGeneralRange)
{
    struct Case {
        double bmi;
        QString status;
        double centreOn250;
    };
    // At a width of 250 each BMI point takes 10, starting from 15: 18.5 lies at 35. Values off the
    // scale are held 9 inside the ends, so 12 gives 9 and 45 gives 241. The lower border belongs
    // to the general range and the upper one does not: 18.5 is inside, 25.0 is above.
    for (const Case &c : {Case{18.5, u"در محدوده عمومی"_s, 35}, Case{24.99, u"در محدوده عمومی"_s, 99.9},
                          Case{25.0, u"بالاتر از محدوده عمومی"_s, 100}, Case{18.49, u"کمتر از محدوده عمومی"_s, 34.9},
                          Case{12, u"کمتر از محدوده عمومی"_s, 9}, Case{45, u"بالاتر از محدوده عمومی"_s, 241}}) {
        EXPECT_EQ(bmi_gauge::statusText(c.bmi), c.status) << c.bmi;
        EXPECT_NEAR(bmi_gauge::markerCentre(c.bmi, 250), c.centreOn250, 1e-9) << c.bmi;
    }
    // The segments' shares put their borders on 18.5, 25 and 30 of the linear scale; each band
    // has a label of its own.
    int before = 0;
    QStringList labels;
    for (const BmiRange &range : bmi_gauge::ranges()) {
        EXPECT_FALSE(labels.contains(range.label)) << range.label.toStdString();
        labels.append(range.label);
        // The shares are in tenths of a BMI point, so the sum of the earlier ones must equal the
        // band's lower bound: 35 at 18.5, 100 at 25, 150 at 30. Rounding before the cast keeps a
        // product slightly below a whole number from being cut down by one.
        EXPECT_EQ(before, int(std::round((range.lower - 15) * 10))) << range.rangeText.toStdString();
        before += range.share;
    }
    EXPECT_EQ(before, 250);
    // The range texts show Persian digits and the Persian decimal separator.
    QStringList shown;
    for (const BmiRange &range : bmi_gauge::ranges())
        shown.append(bmi_gauge::shownRangeText(range));
    EXPECT_EQ(shown, (QStringList{u"< ۱۸٫۵"_s, u"۱۸٫۵–۲۴٫۹"_s, u"۲۵–۲۹٫۹"_s, u"۳۰+"_s}));
    EXPECT_EQ(bmi_gauge::semanticLabel(22.46), u"شاخص توده بدنی ۲۲٫۵. در محدوده عمومی"_s);
}

TEST_F(WeightCardsTest, BmiCardShowsTheValueOrAsksForTheHeight)
{
    int asked = 0;
    // The callback captures the counter by reference, so the test sees how often the button in the
    // prompt asked for the height.
    BmiGaugeCard card([&asked] { ++asked; });
    EXPECT_TRUE(card.showsPrompt());
    card.heightButton()->click();
    EXPECT_EQ(asked, 1);
    card.setBmi(22.46);
    EXPECT_FALSE(card.showsPrompt());
    EXPECT_EQ(card.valueText()->text(), u"۲۲٫۵"_s);
    EXPECT_EQ(card.statusLabel()->text(), u"در محدوده عمومی"_s);
    EXPECT_EQ(card.gauge()->accessibleName(), u"شاخص توده بدنی ۲۲٫۵. در محدوده عمومی"_s);
}

TEST(WeightStatisticsFormatTest, SignFollowsTheUnroundedConvertedDifference)
{
    struct Case {
        std::optional<double> kg;
        WeightUnit unit;
        QString text;
    };
    // The sign is chosen before rounding, so 0.04 keeps its plus although the digits show zero,
    // and only an exact 0 has no sign. A missing difference becomes a dash; the -99 serves only as
    // its label in a failure message.
    for (const Case &c :
         {Case{0.04, WeightUnit::kilogram, isolated(u"+۰٫۰"_s, u"kg"_s)},
          Case{-0.04, WeightUnit::kilogram, isolated(u"-۰٫۰"_s, u"kg"_s)},
          Case{0.0, WeightUnit::kilogram, isolated(u"۰٫۰"_s, u"kg"_s)},
          Case{-1.5, WeightUnit::kilogram, isolated(u"-۱٫۵"_s, u"kg"_s)},
          Case{1.0, WeightUnit::pound, isolated(u"+۲٫۲"_s, u"lb"_s)}, Case{std::nullopt, WeightUnit::pound, u"—"_s}})
        EXPECT_EQ(weight_statistics::formatSigned(c.kg, c.unit), c.text) << c.kg.value_or(-99);
}

TEST_F(WeightCardsTest, StatisticsCardFiguresForOneAndTwoEntriesAndAYearOfOneWeek)
{
    auto clock = std::make_shared<testing::FakeClockService>(weightCardsNow);
    WeightStatisticsCard card(clock);
    EXPECT_FALSE(card.emptyText()->isHidden());

    card.setData(dailyEntries({71.0}), WeightUnit::kilogram);
    EXPECT_TRUE(card.emptyText()->isHidden());
    // The card needs two entries for a change, although the calculator reports 0 for one; it shows
    // a dash and a hint instead.
    EXPECT_EQ(card.changeText()->text(), u"—"_s);
    EXPECT_EQ(card.averageText()->text(), isolated(u"۷۱٫۰"_s, u"kg"_s));
    EXPECT_EQ(card.countText()->text(), u"۱"_s);
    EXPECT_EQ(card.footText()->text(), u"برای محاسبه تغییر و بازه وزن، یک ثبت دیگر لازم است."_s);

    card.setData(dailyEntries({72.0, 70.5}), WeightUnit::kilogram);
    EXPECT_EQ(card.changeText()->text(), isolated(u"-۱٫۵"_s, u"kg"_s));
    EXPECT_EQ(card.footText()->text(),
              u"کمترین "_s + isolated(u"۷۰٫۵"_s, u"kg"_s) + u"  •  بیشترین "_s + isolated(u"۷۲٫۰"_s, u"kg"_s));
    // Both entries lie in the default range and in the year, so the average text must stay the
    // same after the switch.
    const QString month = card.averageText()->text();
    card.selectRange(WeightStatsRange::oneYear);
    EXPECT_EQ(card.averageText()->text(), month);
    EXPECT_EQ(card.countText()->text(), u"۲"_s);

    // The average of 71.25 kg converts to 157.1 lb and the change of -1.5 kg to -3.3 lb.
    card.setData(dailyEntries({72.0, 70.5}), WeightUnit::pound);
    EXPECT_EQ(card.changeText()->text(), isolated(u"-۳٫۳"_s, u"lb"_s));
    EXPECT_EQ(card.averageText()->text(), isolated(u"۱۵۷٫۱"_s, u"lb"_s));
}

} // namespace
} // namespace vevuvi
