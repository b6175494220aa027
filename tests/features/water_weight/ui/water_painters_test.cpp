// Where the water drawings put their points, markers, labels, lines and levels.
#include "core/extensions/ltr_measurement.h"
#include "features/water_weight/ui/water_painters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The end is exclusive, so range(0, 7, 1) gives 0 to 6. The step must be positive, or the loop
// would not advance towards the end.
QList<int> range(int from, int to, int step)
{
    QList<int> values;
    for (int i = from; i < to; i += step)
        values.append(i);
    return values;
}

TEST(WaterPaintersTest, LtrMeasurementIsolatesTheNumberAndItsUnit)
{
    const QString text = ltrMeasurement(u"۲۵۰"_s, u"ml"_s);
    EXPECT_EQ(text, QString(QChar(0x2066)) + u"۲۵۰ ml"_s + QChar(0x2069));
    // Three digits, a space and two letters make six characters, and the two invisible isolate
    // marks make eight.
    EXPECT_EQ(text.size(), 8);
}

TEST(WaterPaintersTest, MarkersStandOnEveryStepTheEndsAndEveryZeroDay)
{
    const QSizeF size(400, 164);
    EXPECT_EQ(hydrationTrendGeometry(QList<double>(7, 500), 2500, size).markers, range(0, 7, 1));

    // Thirty days use a step of 3. Day 10 is off that step but has a total of 0, so it gets its
    // own marker between 9 and 12, at position 4 of the list. The last day, 29, is off the step
    // too and is added at the end.
    QList<double> thirty(30, 800);
    thirty[10] = 0;
    QList<int> expected = range(0, 30, 3);
    expected.insert(4, 10);
    expected.append(29);
    EXPECT_EQ(hydrationTrendGeometry(thirty, 2500, size).markers, expected);

    QList<int> ninety = range(0, 90, 7);
    ninety.append(89);
    EXPECT_EQ(hydrationTrendGeometry(QList<double>(90, 800), 2500, size).markers, ninety);
    // The step changes right after 7 and right after 30 points, so 8 and 31 are the first counts
    // with the larger steps.
    EXPECT_EQ(hydrationMarkerStep(8), 3);
    EXPECT_EQ(hydrationMarkerStep(31), 7);
}

TEST(WaterPaintersTest, DateLabelsStandUnderTheFirstTheMiddleAndTheLastPoint)
{
    struct Case {
        int count;
        QList<int> indices;
    };
    for (const Case &c :
         {Case{0, {}}, Case{1, {0}}, Case{2, {0, 1}}, Case{3, {0, 1, 2}}, Case{7, {0, 3, 6}}, Case{90, {0, 44, 89}}})
        EXPECT_EQ(hydrationDateLabelIndices(c.count), c.indices) << c.count;
    // Jalali day/month, no leading zeros.
    const DateTime start = DateTime::local(2025, 3, 15);
    EXPECT_EQ(hydrationDateLabel(start, 0), u"۲۵/۱۲"_s);
    EXPECT_EQ(hydrationDateLabel(start, 3), u"۲۸/۱۲"_s);
    // Six days after 15 March is 21 March, the first day of the Jalali year, so the label crosses
    // both a month and a year.
    EXPECT_EQ(hydrationDateLabel(start, 6), u"۱/۱"_s);
}

TEST(WaterPaintersTest, TheScaleLeavesRoomAboveTheHighestDayAndTheGoal)
{
    const QSizeF size(400, 164);
    // With neither water nor a goal the scale still has a top above zero, so placing a point never
    // divides by zero. A goal of 0 means there is no goal line.
    const HydrationTrendGeometry zero = hydrationTrendGeometry(QList<double>(7, 0), 0, size);
    EXPECT_DOUBLE_EQ(zero.scaleTopMl, 1120);
    EXPECT_FALSE(zero.goalY.has_value());
    for (const QPointF &point : zero.points)
        EXPECT_DOUBLE_EQ(point.y(), zero.plot.bottom());

    const HydrationTrendGeometry goal = hydrationTrendGeometry({1000, 3000, 2000}, 2500, size);
    // The top is 12 percent above the highest value: 3000 × 1.12 = 3360. The goal of 2500 then
    // lies about 74 percent of the way up the plot.
    EXPECT_DOUBLE_EQ(goal.scaleTopMl, 3360);
    ASSERT_TRUE(goal.goalY.has_value());
    EXPECT_NEAR((goal.plot.bottom() - *goal.goalY) / goal.plot.height(), 2500.0 / 3360.0, 1e-12);
    // Time runs left to right; one value stands in the middle.
    EXPECT_DOUBLE_EQ(goal.points.first().x(), goal.plot.left());
    EXPECT_DOUBLE_EQ(goal.points.last().x(), goal.plot.right());
    EXPECT_DOUBLE_EQ(hydrationTrendGeometry({500}, 0, size).points.front().x(), 200);

    // A width of 24 or a height of 52 is used up by the margins, leaving an empty plot.
    EXPECT_TRUE(hydrationTrendGeometry({500}, 0, QSizeF(24, 164)).plot.isEmpty());
    EXPECT_TRUE(hydrationTrendGeometry({500}, 0, QSizeF(400, 52)).plot.isEmpty());
}

TEST(WaterPaintersTest, AnAlmostEmptyFillDrawsNoWaterAndAFullOneReachesTheTop)
{
    const QSizeF tank(300, 222);
    // A fill this close to zero gives no level at all, so callers must check the optional before
    // reading it.
    EXPECT_FALSE(reservoirWaveLevel(tank, 0.0005, 0).has_value());
    const QRectF inner = reservoirTank(tank).adjusted(4, 4, -4, -4);
    EXPECT_DOUBLE_EQ(*reservoirWaveLevel(tank, 1, 0), inner.top());
    // y grows downwards, so a positive wave offset of 3.5 puts the surface below the middle of the
    // inner tank.
    EXPECT_DOUBLE_EQ(*reservoirWaveLevel(tank, 0.5, 3.5), inner.center().y() + 3.5);
    EXPECT_DOUBLE_EQ(reservoirCornerRadius(tank), 46);
    EXPECT_DOUBLE_EQ(reservoirCornerRadius(QSizeF(100, 222)), 24);

    const QSizeF glass(40, 54);
    EXPECT_FALSE(miniGlassWaterTop(glass, 0.0005).has_value());
    EXPECT_DOUBLE_EQ(*miniGlassWaterTop(glass, 1), 3);
    // Full water reaches y = 3 and the bottom is at 50, so half of the 47 between them is 23.5.
    EXPECT_DOUBLE_EQ(*miniGlassWaterTop(glass, 0.5), 50 - 23.5);
}

TEST(WaterPaintersTest, AnEmptyTankAndGlassPaintTheSameAsAlmostEmptyOnes)
{
    // Paints into a fresh image and returns it for a pixel comparison. The image is cleared first
    // because a new QImage has undefined contents, and the painter is ended before the image is
    // handed back.
    const auto paint = [](auto draw) {
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
        painter.end();
        return image;
    };
    const auto tank = [](double fill) {
        return [fill](QPainter &p) {
            paintReservoir(p, QSizeF(120, 120),
                           ReservoirInputs{fill, 0, Qt::blue, Qt::cyan, Qt::white, Qt::gray, false});
        };
    };
    EXPECT_EQ(paint(tank(0)), paint(tank(0.0005)));
    // Guards the equality above: a painter that ignored the fill would pass that one but fail
    // here.
    EXPECT_NE(paint(tank(0)), paint(tank(0.5)));
    const auto cup = [](double fill) {
        return [fill](QPainter &p) {
            paintMiniGlass(p, QSizeF(40, 54), MiniGlassInputs{fill, Qt::blue, Qt::cyan, Qt::gray, Qt::white});
        };
    };
    EXPECT_EQ(paint(cup(0)), paint(cup(0.0005)));
    EXPECT_NE(paint(cup(0)), paint(cup(0.3)));
}

} // namespace
} // namespace vevuvi
