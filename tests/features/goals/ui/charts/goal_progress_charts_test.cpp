/*
 * Tests the goal charts by drawing them off screen and counting pixels of a theme colour where a
 * point or label should be, next to direct checks of the dash and scale calculations. The progress
 * indicator and the history are checked through the texts they expose. The pixel boxes come from
 * the plot's margins, so a change of margins in a chart means new boxes here.
 */
#include "core/design_system/theme/app_theme.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/charts/goal_progress_charts.h"
#include "features/goals/ui/charts/goal_progress_indicator.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The chart's canvas drawn with the chart at a fixed size.
QImage rendered(QWidget *chart, GoalChartCanvas *canvas, int width)
{
    chart->resize(width, 600);
    // This picture is thrown away. Grabbing the chart first gets its layout done, so the canvas
    // has its final size when it is grabbed itself.
    chart->grab();
    return canvas->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Each channel may differ by up to 23, which lets softened edges count: a red of 100 matches 77 to
// 123. Mostly transparent pixels are left out.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
           && std::abs(a.blue() - b.blue()) < 24 && a.alpha() > 200;
}

// The pixels of that colour inside the box.
int count(const QImage &image, QColor colour, QRect box)
{
    int found = 0;
    // Clipped to the image, as a box may reach past the edge and pixelColor needs a valid
    // position. The bounds of a QRect are inclusive, hence the <= in both loops.
    box = box.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            found += near(image.pixelColor(x, y), colour) ? 1 : 0;
    }
    return found;
}

GoalProgressPoint point(int day, double result, double planned)
{
    return GoalProgressPoint{DateTime::local(2025, 6, day), result, planned};
}

// Primary is the colour looked for on the result line and tertiary the one on the expected line.
class GoalChartsTest : public ::testing::Test {
protected:
    QColor primary = AppTheme::of(nullptr).colorScheme.primary;
    QColor tertiary = AppTheme::of(nullptr).colorScheme.tertiary;
};

TEST_F(GoalChartsTest, OnePoint_ADotAtTheCentreWithoutDashes)
{
    // A precondition of the left-to-right checks in this suite: they would prove little if the
    // application itself ran left to right.
    ASSERT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    GoalProgressComparisonChart chart({point(10, 0.5, 0.2)});
    const QImage image = rendered(&chart, chart.canvas(), 400);
    // The dot stands at x = 36 + w / 2, y = 10 + 0.5 × 208.
    const int x = 36 + (image.width() - 44) / 2;
    // y is 10 + 104 = 114, so the box of rows 111 to 116 surrounds the dot. For an image 400 wide
    // x is 36 + 178 = 214.
    EXPECT_GT(count(image, primary, QRect(x - 3, 111, 6, 6)), 10);
    // Dashes run between two points, so a single point leaves no trace of the expected line.
    EXPECT_EQ(count(image, tertiary, image.rect()), 0);
    EXPECT_EQ(chart.dateLabels().size(), 1);
}

TEST_F(GoalChartsTest, PlotsRunLeftToRightUnderRightToLeft_DatesToo_MiddleDateFromThree)
{
    GoalProgressComparisonChart chart({point(10, 0, 0), point(11, 0.5, 0.5), point(12, 1, 1)});
    const QImage image = rendered(&chart, chart.canvas(), 400);
    // The first day at the left foot, the last at the right top.
    EXPECT_GT(count(image, primary, QRect(33, 214, 7, 7)), 5);
    // The plot ends 8 pixels before the right edge and its top is at y = 10, so this box surrounds
    // the last point with its ratio of 1.
    EXPECT_GT(count(image, primary, QRect(image.width() - 11, 7, 6, 7)), 5);
    EXPECT_EQ(chart.canvas()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(chart.dateRow()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(chart.dateLabels().size(), 3);
    // New points on the same chart replace the date labels as well; with two there is no middle
    // date left.
    chart.setPoints({point(10, 0, 0), point(12, 1, 1)});
    EXPECT_EQ(chart.dateLabels().size(), 2);
}

TEST_F(GoalChartsTest, TheExpectedLineIsDashesOfSevenRestartedAtEachPoint)
{
    // Seven on and five off: 0 to 7, 12 to 19, then 24 to 31, which is shortened to 30.
    const QList<QLineF> dashes = goal_charts::dashesBetween(QPointF(0, 0), QPointF(30, 0));
    ASSERT_EQ(dashes.size(), 3);
    EXPECT_DOUBLE_EQ(dashes[1].x1(), 12);
    EXPECT_DOUBLE_EQ(dashes[1].x2(), 19);
    // Cut at the segment's end.
    EXPECT_DOUBLE_EQ(dashes[2].x2(), 30);
    // A segment without length has no direction to follow and gives no dashes.
    EXPECT_TRUE(goal_charts::dashesBetween(QPointF(5, 5), QPointF(5, 5)).isEmpty());
}

TEST_F(GoalChartsTest, VelocityScale_UpToTheNextTwentieth)
{
    const auto scaleOf = [](QList<double> gains) {
        QList<GoalVelocityPoint> points;
        for (double gain : gains)
            points.append(GoalVelocityPoint{DateTime::local(2025, 6, 1), gain});
        return goal_charts::velocityScale(points);
    };
    // Without gains the scale still stays above zero.
    EXPECT_DOUBLE_EQ(scaleOf({0, 0}), 0.05);
    // 0.12 is 2.4 steps of 0.05 and goes up to three, which is 0.15. The 0.4 below is exactly
    // eight steps and must not gain a ninth.
    EXPECT_DOUBLE_EQ(scaleOf({0.12, 0.02}), 0.15);
    EXPECT_DOUBLE_EQ(scaleOf({0.003}), 0.05);
    EXPECT_DOUBLE_EQ(scaleOf({0.1, 0.4}), 0.4);
}

TEST_F(GoalChartsTest, VelocityWithoutGains_LabelsSitJustAboveTheBase_ColoursRepaintOnlyOnChange)
{
    GoalVelocityChart chart(
        {GoalVelocityPoint{DateTime::local(2025, 6, 1), 0}, GoalVelocityPoint{DateTime::local(2025, 6, 8), 0}});
    const QImage image = rendered(&chart, chart.canvas(), 400);
    const QColor label = AppTheme::of(nullptr).colorScheme.onSurfaceVariant.value_or(Qt::black);
    // Base at 18 + 168 = 186: "0٪" stands in the 17 rows above it, nothing near the top.
    EXPECT_GT(count(image, label, QRect(0, 168, image.width(), 18)), 0);
    EXPECT_EQ(count(image, label, QRect(0, 0, image.width(), 150)), 0);
    // A grab paints the widget again, so an unchanged count means that the canvas reused its
    // earlier drawing.
    const int paints = chart.canvas()->paintCount();
    chart.canvas()->grab();
    EXPECT_EQ(chart.canvas()->paintCount(), paints);
}

TEST(GoalProgressIndicatorTest, FactChipsAndCaptions)
{
    GoalFields fields = testing::goalFields();
    fields.milestones = {};
    GoalProgress progress;
    progress.routeStatus = GoalRouteStatus::onTrack;
    // Only 0.004 away from the plan, which the second chip reports as matching expectations.
    progress.resultRatio = 0.404;
    progress.plannedRatio = 0.4;
    // Zero still reads as days remaining; the overdue wording starts below it.
    progress.daysRemaining = 0;
    GoalProgressIndicator onTrack(Goal::create(fields), progress, {});
    EXPECT_PERSIAN_EQ(onTrack.statusLabel(), u"مطابق برنامه"_s);
    EXPECT_EQ(onTrack.chips().size(), 2);
    EXPECT_PERSIAN_EQ(onTrack.chips()[0], u"۰ روز باقی‌مانده"_s);
    EXPECT_PERSIAN_EQ(onTrack.chips()[1], u"مطابق انتظار"_s);
    EXPECT_PERSIAN_EQ(
        onTrack.captions()[1],
        u"هنوز اقدام زمان‌بندی‌شده‌ای برای سنجش پایبندی وجود ندارد."_s);
    EXPECT_PERSIAN_EQ(onTrack.captions()[2], u"برای مقایسه با برنامه، تاریخ شروع و پایان هدف لازم است."_s);

    // The ratios set above are still in progress, yet without a schedule no comparison chip is
    // expected. The -3 loses its sign in the overdue text.
    progress.routeStatus = GoalRouteStatus::noSchedule;
    progress.daysRemaining = -3;
    progress.totalTasks = 4;
    progress.completedTasks = 1;
    GoalProgressIndicator late(Goal::create(fields), progress, {});
    EXPECT_EQ(late.chips(), (QStringList{u"۱ از ۴ کار"_s, u"۳ روز از مهلت گذشته"_s}));
}

TEST(GoalProgressHistoryTest, TheNewestFive_ValueAndRatioInThatOrder_ANoteAlone)
{
    GoalFields fields = testing::goalFields();
    fields.unit = u"کیلومتر"_s;
    // Six entries for a list of five, so the oldest has to drop out. Only day 6 has figures, and
    // its note does not appear in its summary.
    for (int day = 1; day <= 6; ++day)
        fields.progressEntries.append(GoalProgressEntry({.id = u"e"_s + QString::number(day),
                                                         .recordedAt = DateTime::utc(2025, 6, day),
                                                         .createdAt = DateTime::utc(2025, 6, day),
                                                         .numericValue = day == 6 ? std::optional(12.5) : std::nullopt,
                                                         .resultRatio = day == 6 ? std::optional(0.3) : std::nullopt,
                                                         .note = u"یادداشت "_s + QString::number(day)}));
    GoalProgressHistory history(Goal::create(fields));
    ASSERT_EQ(history.summaries().size(), 5);
    EXPECT_PERSIAN_EQ(history.summaries()[0],
                      u"مقدار ثبت‌شده: ۱۲٫۵ کیلومتر • پیشرفت دستی: ۳۰٪"_s);
    // Day 5 has a note and no figures; its summary is the bare word for a note, without the 5 from
    // the note's text.
    EXPECT_PERSIAN_EQ(history.summaries()[1], u"یادداشت"_s);

    GoalProgressHistory none(Goal::create(testing::goalFields()));
    EXPECT_TRUE(none.isHidden());
}

} // namespace
} // namespace vevuvi
