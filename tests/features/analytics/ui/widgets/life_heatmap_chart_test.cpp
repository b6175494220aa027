/*
 * Checks the activity heat map from daily snapshots to what the user sees: cells, grid geometry,
 * opacities, footer texts and the glide between looks. Days and a period go in through setData,
 * which shows a day grid or twelve month cells; the metric then decides which field of a day
 * counts and whether that day is present. Selection is shared state that both setMetric and
 * changed days clear, so the order of select, setMetric and setData calls matters in these tests.
 * Dates are built as Gregorian and expected as Persian calendar labels.
 */
#include "features/analytics/ui/widgets/life_heatmap_chart.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_look_transition.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "support/animation_time.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Days from a Gregorian start; 2025-03-22 is a Saturday (2 Farvardin 1404).
QList<LifeDailySnapshot> heatDays(int year, int month, int day, int count)
{
    // The day number simply runs on past the end of the month, so this relies on DateTime::local
    // carrying it over: 22 March with 40 days ends at "61 March", which is 30 April.
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < count; ++i)
        days.append(LifeDailySnapshot::empty(DateTime::local(year, month, day + i)));
    return days;
}

TEST(LifeHeatmapChart, EmptyRange_ShowsNoGridAndTheStartText)
{
    // The chart is not shown, so the checks use isHidden(), which reports an explicit hide. The
    // footer speaks of steps because no metric was chosen and steps is the one the chart starts
    // with.
    LifeHeatmapChart chart;
    chart.setData({}, TrendReportPeriod::monthly);
    EXPECT_TRUE(chart.dayGrid()->isHidden());
    EXPECT_TRUE(chart.weekdayHeader()->isHidden());
    EXPECT_PERSIAN_EQ(chart.footerText(), u"قدم هنوز ثبت نشده؛ نقشه از صفر آماده است."_s);
    EXPECT_PERSIAN_EQ(
        chart.subtitle(),
        u"روزهای پررنگ‌تر یعنی مقدار بیشتری برای شاخص انتخاب‌شده ثبت شده است."_s);
}

TEST(LifeHeatmapChart, EmptyYear_TwelveZeroMonthsUntilOneHasData)
{
    LifeHeatmapChart chart;
    chart.resize(700, 800);
    // Forty days from 2 Farvardin reach into the second Persian month, yet twelve cells are
    // expected. While no month has data each reads "۰"; once one has, the others switch to a dash,
    // so a missing month is not taken for a real zero.
    auto days = heatDays(2025, 3, 22, 40);
    chart.setData(days, TrendReportPeriod::yearly);
    const QList<LifeHeatValue> months = chart.cells();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first().label, u"فروردین"_s);
    for (int i = 0; i < 12; ++i) {
        EXPECT_DOUBLE_EQ(life_heatmap::monthCellOpacity(months[i], 1), 0.045);
        EXPECT_EQ(chart.yearGrid()->valueTextOf(i), u"۰"_s);
    }
    // Two recorded days give (5000 + 3000) / 2 = 4000. Dividing by all 30 days of the range that
    // fall in that month would give about 267. The `hasStepData` flag has to be set along with the
    // value, as it decides whether a day counts.
    days[3].steps = 5000;
    days[3].hasStepData = true;
    days[5].steps = 3000;
    days[5].hasStepData = true;
    chart.setData(days, TrendReportPeriod::yearly);
    // The mean over the recorded days only.
    EXPECT_DOUBLE_EQ(chart.cells()[0].value, 4000);
    EXPECT_EQ(chart.yearGrid()->valueTextOf(0), u"۴۰۰۰"_s);
    EXPECT_EQ(chart.yearGrid()->valueTextOf(1), u"—"_s);
    EXPECT_PERSIAN_EQ(chart.subtitle(), u"شدت هر ماه را در یک نگاه ببین."_s);
}

TEST(LifeHeatmapChart, YearGrid_ColumnsByTheGivenWidthAndFarvardinAtTheRight)
{
    LifeHeatmapChart chart;
    chart.setData(heatDays(2025, 3, 22, 3), TrendReportPeriod::yearly);
    auto *grid = chart.yearGrid();
    // The grid is resized on its own, so the column count must follow from the width it is given:
    // 640 is the first width with four columns and 639 still gives three.
    grid->resize(640, 400);
    EXPECT_EQ(grid->columns(), 4);
    grid->resize(639, 400);
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_GT(grid->cellRect(0).left(), grid->cellRect(1).left());
}

TEST(LifeHeatmapChart, LeadingBlanks_WeeksStartOnSaturday)
{
    struct Case {
        int day;
        int blanks;
    };
    // 22 March 2025 is a Saturday; 28 March a Friday.
    for (const Case &c : {Case{22, 0}, Case{23, 1}, Case{28, 6}}) {
        // The blanks are the days between Saturday and the first date, so Sunday the 23rd leaves 1
        // and Friday the 28th leaves 6, the largest possible offset.
        LifeHeatmapChart chart;
        chart.setData(heatDays(2025, 3, c.day, 10), TrendReportPeriod::monthly);
        EXPECT_EQ(chart.dayGrid()->blanks(), c.blanks) << c.day;
    }
}

TEST(LifeHeatmapChart, DayGrid_SaturdayIsTheRightmostColumnWhateverTheDirection)
{
    LifeHeatmapChart chart;
    // Left-to-right is set on purpose: the week must still run from the right. Eight days make
    // cell 7 the second Saturday, which opens a new row right under cell 0, 6 px below it.
    chart.setLayoutDirection(Qt::LeftToRight);
    chart.setData(heatDays(2025, 3, 22, 8), TrendReportPeriod::monthly);
    auto *grid = chart.dayGrid();
    grid->resize(400, 300);
    EXPECT_GT(grid->cellRect(0).left(), grid->cellRect(1).left());
    EXPECT_NEAR(grid->cellRect(0).right(), 400, 0.01);
    EXPECT_NEAR(grid->cellRect(0).width() / grid->cellRect(0).height(), 1.35, 0.001);
    EXPECT_EQ(grid->cellRect(7).top(), grid->cellRect(0).bottom() + 6);
    EXPECT_EQ(chart.dailyValues()[0].label, u"۱/۲"_s);
}

TEST(LifeHeatmapChart, Intensity_PresentZeroIsNotAnEmptyDay)
{
    // The two values are equal and differ just in `present`, so the different opacities, 0.18 and
    // 0.06, come from the flag. maxValueOf returns 1 for them, which keeps the division by the
    // maximum valid when nothing exceeds zero.
    LifeHeatValue zero{.label = u"a"_s, .value = 0, .present = true};
    LifeHeatValue absent{.label = u"b"_s, .value = 0, .present = false};
    EXPECT_DOUBLE_EQ(life_heatmap::maxValueOf({zero, absent}), 1);
    EXPECT_DOUBLE_EQ(life_heatmap::dayCellOpacity(zero, 1), 0.18);
    EXPECT_DOUBLE_EQ(life_heatmap::dayCellOpacity(absent, 1), 0.06);
    LifeHeatValue full{.label = u"c"_s, .value = 50, .present = true};
    EXPECT_DOUBLE_EQ(life_heatmap::dayCellOpacity(full, life_heatmap::maxValueOf({zero, full})), 0.90);
    EXPECT_DOUBLE_EQ(life_heatmap::monthCellOpacity(full, 50), 0.72);
}

TEST(LifeHeatmapChart, Summary_TiesNameTheEarliestAndSelectionNamesTheCell)
{
    auto days = heatDays(2025, 3, 22, 4);
    // Indexes 1 and 3 tie at 45 minutes. Index 0 is 2 Farvardin, so the earliest of the tie is
    // labelled ۱/۳ and index 3 is ۱/۵.
    for (int i : {1, 3}) {
        days[i].focusMinutes = 45;
        days[i].hasFocusData = true;
    }
    LifeHeatmapChart chart;
    chart.setData(days, TrendReportPeriod::weekly);
    chart.setMetric(LifeHeatmapMetric::focus);
    EXPECT_PERSIAN_EQ(chart.footerText(), u"پررنگ‌ترین تمرکز: ۱/۳ · ۴۵ دقیقه تمرکز"_s);
    chart.select(0);
    EXPECT_PERSIAN_EQ(chart.footerText(), u"۱/۲: هنوز چیزی ثبت نشده"_s);
    chart.select(3);
    EXPECT_PERSIAN_EQ(chart.footerText(), u"۱/۵: ۴۵ دقیقه تمرکز"_s);
    // Choosing a chip, even the chosen one, clears the selection.
    chart.chips()[int(LifeHeatmapMetric::focus)]->click();
    EXPECT_FALSE(chart.selectedIndex());
    EXPECT_PERSIAN_EQ(chart.footerText(), u"پررنگ‌ترین تمرکز: ۱/۳ · ۴۵ دقیقه تمرکز"_s);
    chart.select(3);
    chart.setMetric(LifeHeatmapMetric::sleep);
    EXPECT_FALSE(chart.selectedIndex());
    EXPECT_PERSIAN_EQ(chart.footerText(), u"خواب هنوز ثبت نشده؛ نقشه از صفر آماده است."_s);
}

TEST(LifeHeatmapChart, NewDaysClearTheSelection_AShrunkListIgnoresIt)
{
    auto days = heatDays(2025, 3, 22, 6);
    LifeHeatmapChart chart;
    chart.setData(days, TrendReportPeriod::monthly);
    // The second setData passes equal days and must keep cell 5 selected. Recording steps on day 0
    // changes the contents, and that clears the selection although cell 5 itself is unchanged.
    chart.select(5);
    chart.setData(days, TrendReportPeriod::monthly);
    EXPECT_EQ(chart.selectedIndex(), 5);
    days[0].steps = 10;
    days[0].hasStepData = true;
    chart.setData(days, TrendReportPeriod::monthly);
    EXPECT_FALSE(chart.selectedIndex());
    // There are six cells, so index 40 names none. The footer has to fall back to the summary
    // instead of reading past the list.
    chart.select(40);
    EXPECT_PERSIAN_EQ(chart.footerText(), u"پررنگ‌ترین قدم: ۱/۲ · ۱۰ قدم"_s);
}

struct MetricCase {
    LifeHeatmapMetric metric;
    double value;
    const char16_t *text;
};

TEST(LifeHeatmapChart, MetricValuesPresenceAndTexts)
{
    LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 3, 22));
    // The quality is set without sleep hours, so the day counts as present while its value is 0.
    // Tasks are a percentage: 2 of 3 gives 66.67.
    day.sleepQuality = 6;
    day.tasksPlanned = 3;
    day.tasksCompleted = 2;
    day.hasTaskData = true;
    day.energyScore = 7;
    // A sleep quality alone makes the day present with 0 hours.
    EXPECT_TRUE(LifeHeatmapChart::metricPresent(LifeHeatmapMetric::sleep, day));
    EXPECT_DOUBLE_EQ(LifeHeatmapChart::metricValue(LifeHeatmapMetric::sleep, day), 0);
    EXPECT_NEAR(LifeHeatmapChart::metricValue(LifeHeatmapMetric::tasks, day), 66.67, 0.01);
    LifeHeatmapChart chart;
    for (const MetricCase &c : {MetricCase{LifeHeatmapMetric::steps, 1234.5, u"۱۲۳۵ قدم"},
                                MetricCase{LifeHeatmapMetric::tasks, 66.666, u"۶۷٪ انجام کار"},
                                MetricCase{LifeHeatmapMetric::energy, 7, u"۷٫۰ از ۱۰"},
                                MetricCase{LifeHeatmapMetric::sleep, 7.25, u"۷٫۳ ساعت خواب"},
                                MetricCase{LifeHeatmapMetric::activity, 30, u"۳۰ دقیقه فعالیت"}}) {
        // formatValue words the number for the chart's current metric, so the metric must be set
        // first. The inputs probe rounding: 1234.5 becomes 1235 and 7.25, an exact tie in binary,
        // goes up to 7.3. Energy keeps one decimal even for a whole 7.
        chart.setMetric(c.metric);
        EXPECT_PERSIAN_EQ(chart.formatValue(c.value), QString::fromUtf16(c.text));
    }
}

// Cells glide to a new fill and border over 190 ms in both grids; under reduced motion the new
// look is there at once.
TEST(LifeHeatmapChart, CellLooksGlideToANewMetricOrSelection_AtOnceUnderReducedMotion)
{
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const TrendReportPeriod period : {TrendReportPeriod::monthly, TrendReportPeriod::yearly}) {
        for (const bool reduced : {false, true}) {
            SCOPED_TRACE(::testing::Message() << enumName(period).toStdString() << " reduced " << reduced);
            AppMotionPolicy::setPlatformReduceMotion(reduced);
            // Day 0 has steps alone and day 1 has focus alone, so changing the metric later swaps
            // which cell is full and which is faint. In the yearly run both days fall in the first
            // month, whose mean of 8000 is also the maximum and gives 0.72.
            auto days = heatDays(2025, 3, 22, 8);
            days[0].steps = 8000;
            days[0].hasStepData = true;
            days[1].focusMinutes = 30;
            days[1].hasFocusData = true;
            LifeHeatmapChart chart;
            chart.resize(480, 800);
            chart.setData(days, period);
            chart.show();
            const bool yearly = period == TrendReportPeriod::yearly;
            AppLookTransition *looks = yearly ? chart.yearGrid()->looks() : chart.dayGrid()->looks();
            EXPECT_NEAR(looks->shown(0).fill.alphaF(), yearly ? 0.72 : 0.90, 0.01);

            chart.select(0);
            if (!reduced) {
                // At 96 of 190 ms the glide is about halfway, so the border is near 1.5 on its way
                // to 2. The further 200 ms take it past the end.
                ASSERT_TRUE(looks->driver()->isAnimating());
                EXPECT_EQ(looks->driver()->animation()->duration(), 190);
                testing::advanceAnimations(96ms, 8ms);
                EXPECT_NEAR(looks->shown(0).borderWidth, 1.5, 0.1) << "the border thickens on the way";
                testing::advanceAnimations(200ms);
            }
            EXPECT_FALSE(looks->driver()->isAnimating());
            EXPECT_DOUBLE_EQ(looks->shown(0).borderWidth, 2);
            // The yearly run stops here: both days belong to the same month, so another metric
            // would not fade one cell against another.
            if (yearly)
                continue;

            // Another metric: the first day has no focus record and fades to the faint fill.
            chart.setMetric(LifeHeatmapMetric::focus);
            if (!reduced) {
                ASSERT_TRUE(looks->driver()->isAnimating());
                testing::advanceAnimations(96ms, 8ms);
                // The two cells cross over: one falls from 0.90 to 0.06 while the other rises, so
                // both are near 0.48 at the midpoint.
                EXPECT_NEAR(looks->shown(0).fill.alphaF(), (0.90 + 0.06) / 2, 0.05);
                EXPECT_NEAR(looks->shown(1).fill.alphaF(), (0.06 + 0.90) / 2, 0.05);
                testing::advanceAnimations(200ms);
            }
            EXPECT_FALSE(looks->driver()->isAnimating());
            EXPECT_NEAR(looks->shown(0).fill.alphaF(), 0.06, 0.01);
            EXPECT_NEAR(looks->shown(1).fill.alphaF(), 0.90, 0.01);
        }
    }
    // The motion policy is shared by the whole process, so both settings are put back for the
    // tests that run after this one.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

} // namespace
} // namespace vevuvi
