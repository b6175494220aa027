/*
 * Paints each chart painter into a small transparent image and checks single pixels, so geometry
 * is tested without a widget or a window. A test fills a painter's input, renders it through
 * `paintedImage`, and samples the alpha where a dot, bar, ring or guide must or must not be.
 * Expected coordinates follow from the 200 by 100 default size and each painter's margins, so
 * changing either moves the sampled points. The path, scale and blur helpers are checked directly
 * through their results. Thresholds are loose because edges are antialiased and some layers are
 * translucent.
 */
#include "features/analytics/ui/widgets/life_chart_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

namespace vevuvi {
namespace {

// Fully opaque, so any lower alpha found in an image comes from the painter's own opacity or from
// partly covered edge pixels.
const QColor kPainterInk(20, 90, 200);

// The image starts transparent, so each non-zero alpha was put there by `paint`. The callback gets
// the same size as the image, and end() releases the image before it is returned.
QImage paintedImage(const std::function<void(QPainter &, const QSizeF &)> &paint, QSize size = QSize(200, 100))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QSizeF(size));
    painter.end();
    return image;
}

// A point is read from the pixel that contains it: 15.2 falls in column 15, and y = 92 means the
// row from 92 to 93. Coordinates must lie inside the image.
int alphaAt(const QImage &image, double x, double y)
{
    return qAlpha(image.pixel(int(std::floor(x)), int(std::floor(y))));
}

// Even the faintest pixel makes this false, so it suits "draws nothing" checks and not "draws
// almost nothing".
bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The opaque columns of a row, to tell where a dot or bar stands.
QList<int> inkedColumns(const QImage &image, int y, int minimumAlpha = 200)
{
    // Gaps between columns are kept in the list but not reported. Callers that measure from
    // first() to last() therefore need a row crossed by a single shape.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) >= minimumAlpha)
            columns.append(x);
    return columns;
}

TEST(LifeChartPainters, SmoothPath_ControlsSitAtTheMiddleXAtEachEndsHeight)
{
    const QPainterPath path = buildSmoothPath({QPointF(0, 10), QPointF(20, 30), QPointF(40, 0)});
    // One move-to and two cubic segments of three elements each make 1 + 2 × 3 = 7. Elements 1 and
    // 2 are the controls of the first segment, at x = (0 + 20) / 2 = 10 with the heights 10 and 30
    // of its two ends; element 3 is the end point.
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(10, 10));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(10, 30));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(20, 30));
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(30, 30));
    EXPECT_EQ(QPointF(path.elementAt(5)), QPointF(30, 0));
    // Never above the highest point nor below the lowest.
    const QRectF bounds = path.boundingRect();
    EXPECT_GE(bounds.top(), 0);
    EXPECT_LE(bounds.bottom(), 30);
}

// `lower` and `upper` are the expected ends of the value axis, not of the data: they include the
// padding that `padFactor` adds when the axis does not start at zero.
struct ScaleCase {
    const char *name;
    QList<double> values;
    QList<bool> present;
    bool startAtZero;
    double padFactor;
    double lower;
    double upper;
};

class LifeValueScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(LifeValueScaleTable, GathersOnlyPresentValues)
{
    // A spread of 10 to 20 with factor 0.12 is padded by 1.2 on each side, giving 8.8 to 21.2. Had
    // the absent 0 counted, the lower end would have dropped below zero. Equal values still need a
    // range of some height, so 4 and 4 give 3.94 to 4.06. Starting at zero adds no padding, and an
    // axis with nothing above zero, or nothing present, becomes 0 to 1.
    const ScaleCase &c = GetParam();
    const LifeValueScale scale =
        lifeValueScale(c.values, c.present, std::nullopt, std::nullopt, c.startAtZero, c.padFactor);
    EXPECT_NEAR(scale.lower, c.lower, 1e-9);
    EXPECT_NEAR(scale.upper, c.upper, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeValueScaleTable,
    ::testing::Values(ScaleCase{"nothing_present", {5, 7}, {false, false}, false, 0.12, 0, 1},
                      ScaleCase{"equal_values_line", {4, 4}, {true, true}, false, 0.12, 3.94, 4.06},
                      ScaleCase{"equal_values_spark", {4, 4}, {true, true}, false, 0.18, 3.91, 4.09},
                      ScaleCase{"absent_zero_ignored", {0, 10, 20}, {false, true, true}, false, 0.12, 8.8, 21.2},
                      ScaleCase{"zeros_from_zero", {0, 0}, {true, true}, true, 0.12, 0, 1},
                      ScaleCase{"from_zero_to_max", {3, 40}, {true, true}, true, 0.12, 0, 40}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LifeChartPainters, EmptyInputs_DrawNothing)
{
    // Each painter gets an opaque colour but no values, so a blank image is due to the missing
    // data and not to an invisible pen. The mini scatter must leave out its axes as well.
    LifeLinePainter linePainter;
    linePainter.setInput({.color = kPainterInk});
    EXPECT_TRUE(blank(paintedImage([&](QPainter &p, const QSizeF &s) { linePainter.paintTo(p, s); })));
    LifeBarPainter barPainter;
    barPainter.setInput({.color = kPainterInk});
    EXPECT_TRUE(blank(paintedImage([&](QPainter &p, const QSizeF &s) { barPainter.paintTo(p, s); })));
    LifeSparkPainter sparkPainter;
    sparkPainter.setInput({.color = kPainterInk});
    EXPECT_TRUE(blank(paintedImage([&](QPainter &p, const QSizeF &s) { sparkPainter.paintTo(p, s); })));
    LifeMiniScatterPainter miniPainter;
    miniPainter.setInput({.pointColor = kPainterInk, .axisColor = kPainterInk});
    EXPECT_TRUE(blank(paintedImage([&](QPainter &p, const QSizeF &s) { miniPainter.paintTo(p, s); })));
}

TEST(LifeChartPainters, LinePainter_OneBucketIsALoneDotInTheMiddle)
{
    LifeLinePainter painter;
    painter.setInput({.values = {5}, .present = {true}, .color = kPainterInk});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    // Scale 4.94..5.06: the value lies at mid height, y = 91 − 82 / 2 = 50, radius 3.8.
    const QList<int> row = inkedColumns(image, 50, 128);
    // The columns run from first to last inclusive, so the dot covers first to last + 1; that is
    // where the + 1 in the centre and the width comes from. Counting pixels from half alpha makes
    // the width close to the true diameter, 2 × 3.8 = 7.6.
    ASSERT_FALSE(row.isEmpty());
    EXPECT_NEAR((row.first() + row.last() + 1) / 2.0, 100, 1);
    EXPECT_NEAR(row.last() - row.first() + 1, 7.6, 1.0);
}

TEST(LifeChartPainters, LoneDotRadii_PrimaryComparisonAndSpark)
{
    struct Case {
        const char *name;
        std::function<void(QPainter &, const QSizeF &)> paint;
        int row;
        double diameter;
    };
    // The primary series is wholly absent and its 1s must not affect the scale. The comparison's
    // single present value, 9, then sits at mid height, and bucket 1 of 3 lies at x = 100. The
    // expected diameters 6.0 and 5.2 mean radii of 3 and 2.6, both smaller than the primary dot.
    LifeLinePainter comparison;
    comparison.setInput({.values = {1, 1, 1},
                         .present = {false, false, false},
                         .color = kPainterInk,
                         .comparisonValues = QList<double>{0, 9, 0},
                         .comparisonPresent = QList<bool>{false, true, false},
                         .comparisonColor = kPainterInk});
    LifeSparkPainter spark;
    spark.setInput({.values = {3, 3, 3}, .present = {false, true, false}, .color = kPainterInk});
    const QList<Case> cases{
        {"comparison", [&](QPainter &p, const QSizeF &s) { comparison.paintTo(p, s); }, 50, 6.0},
        // The spark's one value sits at b − 0.5 × (b − 5) = 96 − 45.5.
        {"spark", [&](QPainter &p, const QSizeF &s) { spark.paintTo(p, s); }, 50, 5.2},
    };
    // Both painters are captured by reference in the case list, so they must stay declared before
    // it and live until this loop ends.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paintedImage(c.paint);
        const QList<int> row = inkedColumns(image, c.row, 128);
        ASSERT_FALSE(row.isEmpty());
        EXPECT_NEAR((row.first() + row.last() + 1) / 2.0, 100, 1);
        EXPECT_NEAR(row.last() - row.first() + 1, c.diameter, 1.0);
    }
}

TEST(LifeChartPainters, LinePainter_ReversedPutsBucketZeroAtTheRight)
{
    // Bucket 0 high, bucket 2 low; from zero to 10 with 82 px of plot.
    LifeLinePainter painter;
    // With 12 px margins the plot is 200 - 24 = 176 wide, so three buckets stand 88 apart.
    // Reversed, bucket 0 is at 188, bucket 1 at 100 and bucket 2 at 12. The middle one does not
    // move, which is why the samples are taken at the two ends.
    painter.setInput({.values = {10, 5, 0},
                      .present = {true, true, true},
                      .color = kPainterInk,
                      .reversed = true,
                      .startAtZero = true});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 188, 9), 200); // bucket 0 at x = W − 12, top
    EXPECT_GT(alphaAt(image, 12, 91), 200); // bucket 2 at x = 12, baseline
    EXPECT_LT(alphaAt(image, 12, 12), 120); // nothing high at the left
    EXPECT_EQ(LifeLinePainter::xFor(0, 3, 200, true), 188);
    EXPECT_EQ(LifeLinePainter::xFor(0, 3, 200, false), 12);
}

TEST(LifeChartPainters, LinePainter_ProgressZeroDrawsOnTheBaseline)
{
    LifeLinePainter painter;
    // At progress 0 each point lies on the baseline y = 91 whatever its value, so the middle
    // bucket's ink is found there and not higher up in the plot.
    painter.setInput({.values = {10, 5, 7}, .present = {true, true, true}, .color = kPainterInk, .progress = 0});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 100, 91), 200);
    EXPECT_LT(alphaAt(image, 100, 40), 30);
}

TEST(LifeChartPainters, LinePainter_HoverRepaintKeepsTheLayer)
{
    // The chart is drawn into a cached layer, and `layerRenders` counts how often that is rebuilt.
    // Moving the hover draws the guide over the cached layer, and setting an equal input leaves it
    // valid. The image size must stay the same between the paints, or the counts would no longer
    // speak for the input alone.
    LifeLinePainter painter;
    painter.setInput({.values = {1, 4, 2}, .present = {true, true, true}, .color = kPainterInk});
    auto paint = [&] { return paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); }); };
    paint();
    EXPECT_EQ(painter.layerRenders(), 1);
    painter.setSelectedIndex(1);
    const QImage hovered = paint();
    EXPECT_EQ(painter.layerRenders(), 1);
    EXPECT_GT(alphaAt(hovered, 100, 12), 20); // the guide from y = 9 down
    painter.setInput(painter.input());
    paint();
    EXPECT_EQ(painter.layerRenders(), 1);
    // `auto` makes a copy, so the edit does not reach the painter until setInput. The counter is
    // read after another paint, since that is when the layer is rendered.
    auto changed = painter.input();
    changed.values = {1, 4, 3};
    painter.setInput(changed);
    paint();
    EXPECT_EQ(painter.layerRenders(), 2);
}

TEST(LifeChartPainters, BarPainter_ZeroBarsAreStubsOnPresentBucketsOnly)
{
    LifeBarPainter painter;
    // All four values are 0, so presence is the one difference between the buckets. A present zero
    // gets a stub over rows 91 and 92; row 88 lies above it and must stay nearly clear.
    painter.setInput({.values = {0, 0, 0, 0}, .present = {true, false, true, false}, .color = kPainterInk});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    // Slots of 50: centres 25, 75, 125, 175; bottom at 93, stubs 2 px high.
    EXPECT_GT(alphaAt(image, 25, 92), 100);
    EXPECT_GT(alphaAt(image, 125, 92), 100);
    EXPECT_LT(alphaAt(image, 75, 92), 60);
    EXPECT_LT(alphaAt(image, 25, 88), 60);
}

TEST(LifeChartPainters, BarPainter_ReversedAndProgressZero)
{
    LifeBarPainter painter;
    // Two buckets make slots of 100 with centres 50 and 150. The value 10 would fill most of the
    // height at full progress, so ink at row 92 but not at row 85 shows that progress 0 leaves
    // just the minimum stub.
    painter.setInput(
        {.values = {10, 0}, .present = {true, false}, .color = kPainterInk, .reversed = true, .progress = 0});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 150, 92), 100); // bucket 0 in the right slot, at its 2-px minimum
    EXPECT_LT(alphaAt(image, 150, 85), 60);
    EXPECT_LT(alphaAt(image, 50, 92), 60);
}

TEST(LifeChartPainters, BarPainter_HoverBandFollowsTheMirroring)
{
    LifeBarPainter painter;
    // Both buckets are absent, so no bar can be mistaken for the hover band. The band is faint,
    // hence the low limit of 5, while the unselected slot must be exactly 0.
    painter.setInput(
        {.values = {1, 1}, .present = {false, false}, .color = kPainterInk, .reversed = true, .selectedIndex = 0});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 150, 60), 5);
    EXPECT_EQ(alphaAt(image, 50, 60), 0);
}

TEST(LifeChartPainters, ScatterPainter_OneXStandsInTheMiddleColumnAndHiddenPointsGiveTheRing)
{
    // The grid colour is made fully transparent so that the samples see just the points, the trend
    // and the ring.
    AppColorScheme scheme;
    scheme.primary = QColor(200, 0, 0);
    scheme.secondary = QColor(0, 150, 0);
    scheme.outlineVariant = QColor(0, 0, 0, 0);
    LifeScatterPainter painter;
    // All three points share x = 3, so there is no spread to divide by and they go to the middle
    // column. Vertically the values 1 to 9 cover 80 px, 10 px per unit, which puts 5 at 88 - 40 =
    // 48.
    painter.setInput({.points = {{3, 1}, {3, 5}, {3, 9}}, .colorScheme = scheme, .showPoints = true});
    QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    // w = 180: the column at x = 12 + 90; y from 88 (lowest) to 8.
    EXPECT_GT(alphaAt(image, 102, 88), 150);
    EXPECT_GT(alphaAt(image, 102, 48), 150);
    EXPECT_GT(alphaAt(image, 102, 8), 150);
    painter.setInput({.points = {{3, 1}, {4, 5}}, .colorScheme = scheme, .showPoints = false});
    image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 15.2, 88), 40); // the ring's edge around (12, 88)
    EXPECT_EQ(alphaAt(image, 102, 48), 0);
}

TEST(LifeChartPainters, ProductivityPainter_RingsClampingAndSeven)
{
    AppColorScheme scheme;
    scheme.primary = QColor(200, 0, 0);
    scheme.outlineVariant = QColor(0, 0, 0, 0);
    // No metrics are given at first, and the chart still shows a full week: the 180 px between the
    // margins split into six steps of 30. Sampling at y = 87 hits the ring's stroke, 3 px above
    // its centre on the baseline.
    LifeProductivityPainter painter;
    painter.setInput({.colorScheme = scheme});
    QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    // Seven rings on the baseline y = 90 at x = 10 + i × 30.
    for (int i = 0; i < 7; ++i)
        EXPECT_GT(alphaAt(image, 10 + i * 30, 87), 20) << i;
    // Two metrics stand at the ends, x = 10 and x = 190. Without clamping, 150 would lie at 90 -
    // 123 = -33 and -20 at about 106, both outside the 100 px image, so finding ink at 8 and 90
    // proves the clamp.
    DailyMetric over;
    over.productivityScore = 150;
    DailyMetric under;
    under.productivityScore = -20;
    painter.setInput({.metrics = {over, under}, .colorScheme = scheme, .hasRecordedActivity = true});
    image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 10, 8), 200);   // 150 drawn at 100: y = 90 − 82
    EXPECT_GT(alphaAt(image, 190, 90), 200); // −20 drawn at 0
    // Same metrics, but with no recorded activity the scores must be ignored. The first check
    // looks where a ring around the old top dot would pass, and the second finds the ring on the
    // baseline instead.
    painter.setInput({.metrics = {over, under}, .colorScheme = scheme, .hasRecordedActivity = false});
    image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_LT(alphaAt(image, 10, 11), 20);
    EXPECT_GT(alphaAt(image, 190, 87), 20);
}

TEST(LifeChartPainters, MiniScatter_WithoutSpreadSitsOnTheAxes)
{
    LifeMiniScatterPainter painter;
    // Two identical points have no spread in x or y. Unlike the large scatter, which centres such
    // points, this one puts them at the origin of its axes, (7, 93). The axes are transparent so
    // that the ink there can come from nothing but the dot.
    painter.setInput({.points = {{2, 2}, {2, 2}}, .pointColor = kPainterInk, .axisColor = QColor(0, 0, 0, 0)});
    const QImage image = paintedImage([&](QPainter &p, const QSizeF &s) { painter.paintTo(p, s); });
    EXPECT_GT(alphaAt(image, 7, 93), 200);
    EXPECT_EQ(alphaAt(image, 100, 50), 0);
}

TEST(LifeChartPainters, BoxBlur_SpreadsAPointSymmetrically)
{
    // The odd size gives a true centre pixel at (20, 20), and the opaque square covers 18 to 22
    // around it. Columns 14 and 26 are both 4 px outside the square, so equal non-zero alphas
    // there show that the blur reaches out evenly. The centre must fall below 255 because
    // transparent neighbours are averaged in.
    QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 18; y < 23; ++y)
        for (int x = 18; x < 23; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, 255));
    boxBlurImage(image, 5);
    EXPECT_GT(qAlpha(image.pixel(20, 20)), 0);
    EXPECT_LT(qAlpha(image.pixel(20, 20)), 255);
    EXPECT_EQ(qAlpha(image.pixel(14, 20)), qAlpha(image.pixel(26, 20)));
    EXPECT_GT(qAlpha(image.pixel(14, 20)), 0);
}

} // namespace
} // namespace vevuvi
