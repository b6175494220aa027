/*
 * Checks the data states, the geometry and the texts of the weekly line chart and the quick trend
 * card. The geometry functions are tested alone with sizes that give round numbers, while the
 * widgets are tested through the texts they report, without being shown. A thread through all of
 * it is that missing records and recorded zeros are different things: both draw a flat line, but
 * they must read differently. The helpers weekly and trend build complete data, so a test changes
 * only the part it is about.
 */
#include "core/design_system/charts/app_chart_data_state.h"
#include "core/design_system/charts/app_chart_geometry.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/charts/professional_weekly_line_chart.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QWidget>
#include <QtNumeric>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using namespace Qt::StringLiterals;

// Missing data is decided first: an empty list, or a count of zero or less, gives noRecords
// whatever else is passed, so {1, 2} with a count of 0 has no records. Only then do the values
// matter. All zeros give recordedZero, and one value other than zero, even -2, makes the data
// populated.
TEST(AppChartStateResolver, KeepsTheThreeCasesApart)
{
    struct Case {
        QList<double> values;
        int recorded;
        AppChartDataState expected;
    };
    const Case cases[] = {
        {{}, 5, AppChartDataState::noRecords},          {{1, 2}, 0, AppChartDataState::noRecords},
        {{1, 2}, -1, AppChartDataState::noRecords},     {{0, 0, 0, 0, 0, 0, 0}, 7, AppChartDataState::recordedZero},
        {{0, 0, 0.5}, 1, AppChartDataState::populated}, {{-2, 0}, 2, AppChartDataState::populated},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppChartStateResolver::resolve(c.values, c.recorded), c.expected)
            << c.values.size() << " " << c.recorded;
}

TEST(AppChartGeometry, WeeklyPoints_SitAtColumnCentres)
{
    const QList<double> values{1, 2, 3, 4, 5, 6, 7};
    // Seven columns across 350 are 50 wide each, so the points sit at 25, 75 and so on up to 325.
    const auto g = AppChartGeometry::weeklyLine(values, QSizeF(350, 156));
    ASSERT_EQ(g.points.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(g.points[i].x(), 25.0 + 50.0 * i, 1e-9) << i;
    EXPECT_DOUBLE_EQ(g.baselineY, 144.0);
    // The top grid line is at 144 - 134 = 10. The highest value stays 6 below it, at 16, which
    // leaves 128 pixels for the scale from zero to the maximum.
    EXPECT_DOUBLE_EQ(g.gridHeight, 134.0);
    EXPECT_DOUBLE_EQ(g.scaleMax, 7.0);
    // The top value sits 6 pixels below the top grid line.
    EXPECT_NEAR(g.points[6].y(), g.gridYs.first() + 6.0, 1e-9);
    // Value 1 on a scale of 7 rises 128 / 7, about 18.3 pixels, above the baseline.
    EXPECT_NEAR(g.points[0].y(), 144.0 - 128.0 / 7.0, 1e-9);
    ASSERT_EQ(g.gridYs.size(), 4);
    EXPECT_DOUBLE_EQ(g.gridYs.last(), 144.0) << "the lowest grid line is the baseline";
}

TEST(AppChartGeometry, WeeklyPoints_SmallNegativeAndSingleValues)
{
    // With a floor of 1 for the scale, 0.4 rises only 51.2 pixels and small values still look
    // small. Without it the larger one would fill the whole height.
    auto g = AppChartGeometry::weeklyLine({0.2, 0.4}, QSizeF(200, 156));
    EXPECT_DOUBLE_EQ(g.scaleMax, 1.0) << "values below 1 are scaled against 1";
    EXPECT_NEAR(g.baselineY - g.points[0].y(), 0.2 * 128.0, 1e-9);
    EXPECT_NEAR(g.baselineY - g.points[1].y(), 0.4 * 128.0, 1e-9);

    g = AppChartGeometry::weeklyLine({-5, 3}, QSizeF(200, 156));
    EXPECT_DOUBLE_EQ(g.points[0].y(), g.baselineY) << "negative values sit on the baseline";

    // Values that are not finite count as zero and are kept out of the maximum. Were infinity let
    // in, the scale would be infinite and the 2 could not be placed.
    g = AppChartGeometry::weeklyLine({qQNaN(), qInf(), 2}, QSizeF(300, 156));
    EXPECT_DOUBLE_EQ(g.scaleMax, 2.0);
    EXPECT_DOUBLE_EQ(g.points[0].y(), g.baselineY) << "a value that is not a number sits on the baseline";
    EXPECT_DOUBLE_EQ(g.points[1].y(), g.baselineY);
    EXPECT_EQ(AppChartGeometry::normalise({qQNaN(), 4}), (QList<double>{0.0, 1.0}));

    // One value has one column, as wide as the chart, so its point lands in the middle.
    g = AppChartGeometry::weeklyLine({4}, QSizeF(300, 156));
    ASSERT_EQ(g.points.size(), 1);
    EXPECT_DOUBLE_EQ(g.points[0].x(), 150.0);
    EXPECT_DOUBLE_EQ(g.inset, 14.0);

    // Without values there are no points, but the grid is still there for the empty state to draw.
    g = AppChartGeometry::weeklyLine({}, QSizeF(300, 156));
    EXPECT_TRUE(g.points.isEmpty());
    EXPECT_EQ(g.gridYs.size(), 4);
}

TEST(AppChartGeometry, Sparkline_FlatControlsAndClosedArea)
{
    // The points run from 9 to 209, 9 pixels in from each side, in steps of 100. Heights go from
    // the baseline at 70 up to 7, so 0.5 sits at 38.5.
    const auto g = AppChartGeometry::sparkline({0.0, 1.0, 0.5}, QSizeF(218, 92));
    EXPECT_DOUBLE_EQ(g.baselineY, 70.0);
    EXPECT_DOUBLE_EQ(g.plotHeight, 63.0);
    ASSERT_EQ(g.points.size(), 3);
    EXPECT_EQ(g.points[0], QPointF(9, 70));
    EXPECT_EQ(g.points[1], QPointF(109, 7));
    EXPECT_EQ(g.points[2], QPointF(209, 70 - 31.5));
    // One move to the first point, then three elements for each of the two cubic steps: two
    // controls and an end point.
    ASSERT_EQ(g.curve.elementCount(), 1 + 3 * 2);
    // The first step: controls at the pair's mid x, at the previous and the next height.
    EXPECT_EQ(QPointF(g.curve.elementAt(1)), QPointF(59, 70));
    EXPECT_EQ(QPointF(g.curve.elementAt(2)), QPointF(59, 7));
    // Back at the start of the outline, so the area can be filled as a closed shape.
    EXPECT_EQ(g.area.currentPosition(), QPointF(9, 70));
    EXPECT_EQ(g.gridYs, (QList<double>{7.0, 38.5, 70.0}));

    EXPECT_EQ(AppChartGeometry::normalise({0.2, 0.4}), (QList<double>{0.2, 0.4}));
    // Negative values become 0 and the rest are divided by the largest, here 10.
    EXPECT_EQ(AppChartGeometry::normalise({-1, 5, 10}), (QList<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(AppChartGeometry::sparkline({0.3}, QSizeF(100, 92)).points.first().x(), 50.0);
}

TEST(AppChartGeometry, SparklineLabels_SitUnderTheirPoints_ElseInEqualShares)
{
    const QSizeF size(350, 92);
    const auto g = AppChartGeometry::sparkline(QList<double>(7, 0.0), size);
    const QList<QRectF> cells = AppChartGeometry::sparklineLabelCells(g, 7, size);
    ASSERT_EQ(cells.size(), 7);
    for (qsizetype i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Each cell is an equal share wide, 350 / 7 = 50, but is centred on its point and not on
        // its share.
        EXPECT_DOUBLE_EQ(cells[i].center().x(), g.points[i].x());
        EXPECT_DOUBLE_EQ(cells[i].width(), 50.0);
        EXPECT_DOUBLE_EQ(cells[i].top(), g.baselineY + 4.0);
    }
    // Labels without one point each keep their shares.
    const QList<QRectF> shares = AppChartGeometry::sparklineLabelCells(AppChartGeometry::sparkline({}, size), 7, size);
    EXPECT_EQ(shares.first(), QRectF(0, g.baselineY + 4.0, 50, 92 - g.baselineY - 4.0));
    EXPECT_DOUBLE_EQ(shares.last().right(), 350.0);
}

// Takes the values by value and moves them in. The labels stay at seven however many values are
// passed, and summaryText is left unset so that the badge falls back to the average.
ProfessionalWeeklyLineChart::Data weekly(QList<double> values)
{
    return {.title = u"دقیقه های تمرکز"_s,
            .subtitle = u"هفت روز گذشته"_s,
            .values = std::move(values),
            .labels = {u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s},
            .valueFormatter = [](double v) { return StringX::toPersianDigits(QString::number(v)) + u" دقیقه"_s; },
            .color = QColor(0x0f, 0x76, 0x6e),
            .icon = u"center_focus_strong_rounded"_s,
            .summaryText = std::nullopt,
            .emptyText = u"هنوز ثبت نشده"_s};
}

TEST(ProfessionalWeeklyLineChart, EmptyZeroAndPopulatedSayDifferentThings)
{
    ProfessionalWeeklyLineChart empty(weekly({}));
    EXPECT_EQ(empty.state(), AppChartDataState::noRecords);
    EXPECT_EQ(empty.badgeText(), u"۰ • هنوز ثبت نشده"_s);
    EXPECT_EQ(empty.footerText(), u"خط پایه صفر • هنوز ثبت نشده"_s);
    // With no last value to show, zero goes through the same formatter, unit included.
    EXPECT_EQ(empty.latestText(), u"۰ دقیقه"_s);

    ProfessionalWeeklyLineChart zero(weekly(QList<double>(7, 0.0)));
    EXPECT_EQ(zero.state(), AppChartDataState::recordedZero);
    EXPECT_EQ(zero.footerText(), u"صفر واقعی ثبت شده"_s);
    EXPECT_EQ(zero.badgeText(), u"۰ دقیقه"_s) << "all-zero records are real data";

    // The sum is 70 over seven values, so the average is 10. The three zeros count as records in
    // both the average and the footer.
    ProfessionalWeeklyLineChart full(weekly({10, 20, 30, 0, 0, 0, 10}));
    EXPECT_EQ(full.state(), AppChartDataState::populated);
    EXPECT_EQ(full.footerText(), u"۷ ثبت در این بازه"_s) << "the count in the digits of its text";
    EXPECT_EQ(full.badgeText(), u"۱۰ دقیقه"_s) << "the average";
    EXPECT_EQ(full.latestText(), u"۱۰ دقیقه"_s);

    // A given summary takes the place of the average, which would be 1.5 here. The same widget is
    // reused to show that new data replaces the old texts.
    auto data = weekly({1, 2});
    data.summaryText = u"۳ دقیقه"_s;
    full.setData(data);
    EXPECT_EQ(full.badgeText(), u"۳ دقیقه"_s);
    EXPECT_EQ(full.footerText(), u"۲ ثبت در این بازه"_s);
}

TEST(ProfessionalWeeklyLineChart, WithoutFormatter_ValuesInPersianDigits)
{
    auto data = weekly({10, 20, 30, 0, 0, 0, 10});
    data.valueFormatter = {};
    ProfessionalWeeklyLineChart chart(data);
    EXPECT_EQ(chart.badgeText(), u"۱۰"_s);
    EXPECT_EQ(chart.latestText(), u"۱۰"_s);
    // The average is 10 / 4 = 2.5, so the decimal mark must be Persian as well as the digits.
    data.values = {1, 2, 4, 3};
    chart.setData(data);
    EXPECT_EQ(chart.badgeText(), u"۲٫۵"_s);
    EXPECT_EQ(chart.footerText(), u"۴ ثبت در این بازه"_s);
}

// The shared header shows what the card says and follows the theme shown.
TEST(ChartHeader, BadgeAndTitleFollowTheTheme)
{
    // Applied before the chart is built, so that the later switch to dark is a real change for a
    // header that already exists.
    AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal));
    ProfessionalWeeklyLineChart chart(weekly({}));
    auto *header = chart.findChild<chart_parts::ChartHeader *>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->badgeText(), chart.badgeText());
    EXPECT_EQ(header->title()->text(), u"دقیقه های تمرکز"_s);
    EXPECT_EQ(header->title()->effectiveStyle().weight, 700);

    const AppThemeData dark = DarkTheme::build(AppPalette::midnightIndigo);
    AppTheme::apply(dark);
    // The colour follows the new theme without setting the data again, while the weight of 700 set
    // for the title survives the change.
    EXPECT_EQ(header->title()->effectiveStyle().color, dark.colorScheme.onSurface);
    EXPECT_EQ(header->title()->effectiveStyle().weight, 700);
    // The theme is global, so a light one is put back for the tests that follow.
    AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal));
}

// The recorded count is passed apart from the values, because it alone can say that a list of
// numbers stands for no records. The value text is fixed and not worked out from the values.
ProgramQuickTrendCard::Data trend(QList<double> values, int recorded)
{
    return {.title = u"کارهای انجام شده"_s,
            .subtitle = u"هفت روز گذشته"_s,
            .values = std::move(values),
            .labels = {u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s},
            .color = QColor(0x6d, 0x28, 0xd9),
            .icon = u"checklist_rounded"_s,
            .valueText = u"۱۲ کار"_s,
            .recordedCount = recorded,
            .emptyText = u"هنوز ثبت نشده"_s};
}

TEST(ProgramQuickTrendCard, NoRecords_FlatZeroSeriesAndCaption)
{
    ProgramQuickTrendCard card(trend({3, 5, 1, 0, 2, 4, 6}, 0));
    EXPECT_TRUE(card.isEmpty());
    EXPECT_EQ(card.series(), QList<double>(7, 0.0)) << "one zero per label, whatever the values";
    EXPECT_EQ(card.badgeText(), u"۰ • هنوز ثبت نشده"_s);
    EXPECT_EQ(card.captionText(), u"خط پایه صفر • هنوز ثبت نشده"_s);
    EXPECT_TRUE(card.isCaptionShown());

    // The empty text comes from the data, so a card for another subject can word its empty state
    // differently.
    auto schedule = trend({}, 0);
    schedule.emptyText = u"هنوز چیزی زمانبندی نشده"_s;
    card.setData(schedule);
    EXPECT_EQ(card.badgeText(), u"۰ • هنوز چیزی زمانبندی نشده"_s);
}

TEST(ProgramQuickTrendCard, RecordedZeroAndPopulated_ShowTheValueText)
{
    // Seven recorded zeros are real data, so the card shows the given text and needs no caption.
    ProgramQuickTrendCard zero(trend(QList<double>(7, 0.0), 7));
    EXPECT_FALSE(zero.isEmpty());
    EXPECT_EQ(zero.badgeText(), u"۱۲ کار"_s);
    EXPECT_TRUE(zero.captionText().isEmpty());
    EXPECT_FALSE(zero.isCaptionShown());

    ProgramQuickTrendCard full(trend({1, 2}, 2));
    // A populated series is passed through as it is: two values stay two, although there are seven
    // labels.
    EXPECT_EQ(full.series(), (QList<double>{1, 2}));
    EXPECT_EQ(full.badgeText(), u"۱۲ کار"_s);
}

} // namespace
} // namespace vevuvi
