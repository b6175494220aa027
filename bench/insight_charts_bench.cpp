// The insight charts offscreen: a line card's chart of 800 × 168 with 31 buckets, two series and
// the glow, painted cold (the glow blurred anew) against a hover repaint (the cached layer with
// the guide and dots on top); and a chart gallery's work section built to its first paint over a
// month (1k-record scale) and over a year of days, against a new state with equal lists.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 9 build-release/bench/insight_charts_bench
#include "bench_reporter.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"
#include "features/analytics/ui/widgets/life_trend_chart_gallery.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const QSize kChart(800, 168);

// Both series come from fixed formulas, so each run draws the same curves. The main one swings
// between 2500 and 7500 and is absent at indexes 3, 10, 17 and 24; the second is absent at 1, 6,
// 11, 16, 21 and 26. The gaps make the painter handle broken lines, and no index lacks both
// series.
LifeLinePainter::Input lineInput()
{
    LifeLinePainter::Input input;
    for (int i = 0; i < 31; ++i) {
        input.values.append(5000 + 2500 * std::sin(i * 0.4));
        input.present.append(i % 7 != 3);
    }
    QList<double> second;
    QList<bool> secondPresent;
    for (int i = 0; i < 31; ++i) {
        second.append(5200 + 900 * std::cos(i * 0.3));
        secondPresent.append(i % 5 != 1);
    }
    input.color = QColor(20, 120, 110);
    input.comparisonValues = second;
    input.comparisonPresent = secondPresent;
    input.comparisonColor = QColor(170, 110, 30);
    input.reversed = true;
    input.startAtZero = true;
    return input;
}

void paintOnce(const LifeLinePainter &painter, QImage &image)
{
    // The callers reuse one image, so the previous frame has to be cleared or translucent strokes
    // would build up over it. The local QPainter ends when the function returns, before the caller
    // touches the pixels.
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paintTo(p, QSizeF(kChart));
}

void BM_LineCardColdPaint(benchmark::State &state)
{
    QImage image(kChart, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A fresh painter per iteration has no layer left from the last one, which is what makes
        // the paint cold. Building the input is inside the timing too; only the image allocation
        // is kept out.
        LifeLinePainter painter;
        painter.setInput(lineInput());
        paintOnce(painter, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LineCardHoverRepaint(benchmark::State &state)
{
    QImage image(kChart, QImage::Format_ARGB32_Premultiplied);
    LifeLinePainter painter;
    painter.setInput(lineInput());
    // This untimed paint fills the cached layer, so the loop measures repaints alone.
    paintOnce(painter, image);
    int index = 0;
    for (auto _ : state) {
        painter.setSelectedIndex(index);
        // Wraps from 30 back to 0 to stay within the 31 buckets, and so also selects indexes where
        // a series has a gap.
        index = (index + 1) % 31;
        paintOnce(painter, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // A plain counter is reported as a total, not per iteration. It includes the warming paint
    // above, so a number growing with the iterations would mean that selection rebuilds the layer.
    state.counters["layers"] = painter.layerRenders();
}

// Takes its series from lineInput, so the card benchmarks and the bare painter ones draw the same
// values and gaps.
LifeLineChartData cardData()
{
    const LifeLinePainter::Input input = lineInput();
    LifeLineChartData data;
    data.title = u"قدم‌ها"_s;
    data.subtitle = u"میانگین حرکت روزانه"_s;
    data.values = input.values;
    data.present = input.present;
    for (int i = 0; i < 31; ++i) {
        // Only every fifth bucket is named: 1, 6, 11, 16, 21, 26 and 31. The rest get an empty
        // string rather than being skipped, so that labels keep the same indexes as values.
        data.labels.append(i % 5 == 0 ? QString::number(i + 1) : QString());
        data.tooltipLabels.append(u"روز "_s + QString::number(i + 1));
    }
    data.valueFormatter = [](double v) { return QString::number(std::lround(v)); };
    data.color = input.color;
    data.summary = u"5000"_s;
    data.comparisonValues = input.comparisonValues;
    data.comparisonPresent = input.comparisonPresent;
    data.comparisonLabel = u"میانگین متحرک"_s;
    data.startAtZero = true;
    return data;
}

// The whole card: built, laid out and painted, against a hover over the shown card (selection,
// tooltip, footer) and its repaint.
void BM_LineCardWidgetCold(benchmark::State &state)
{
    for (auto _ : state) {
        auto card = std::make_unique<LifeLineChartCard>(cardData());
        // Lets show() run the usual polish and layout without putting a window on the screen.
        card->setAttribute(Qt::WA_DontShowOnScreen);
        card->resize(800, 320);
        card->show();
        const QPixmap painted = card->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        // Destroying the card and draining posted events stay outside the timing, so one
        // iteration's leftovers are not charged to the next.
        state.PauseTiming();
        card.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_LineCardWidgetHover(benchmark::State &state)
{
    LifeLineChartCard card(cardData());
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.resize(800, 320);
    card.show();
    // The first grab lays the card out and paints it before timing starts, so the chart width read
    // next is the laid-out one.
    benchmark::DoNotOptimize(card.grab().cacheKey());
    const double width = card.chartArea()->width();
    int step = 0;
    for (auto _ : state) {
        // Moves the pointer 23 pixels a step and wraps it inside a 10 pixel margin. With a width
        // of 760, step 33 gives 759 % 740 = 19, so x is 29. The width must be at least 21, or the
        // modulus would be zero.
        card.selectFromPosition(QPointF(10 + (step * 23) % int(width - 20), 60), true, width);
        ++step;
        const QPixmap painted = card.chartArea()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}

QList<LifeDailySnapshot> benchDays(int count)
{
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < count; ++i) {
        // Days run oldest first and end on 15 June. For 31 days the first day number is 15 - 30 =
        // -15, so this relies on DateTime::local carrying numbers below 1 back into earlier
        // months, here to 16 May.
        LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 6, 15 - (count - 1 - i)));
        day.hasTaskData = i % 5 != 3;
        day.tasksPlanned = 5;
        // The cycles keep completed counts within the planned ones: 0 to 5 of 5 tasks, and below 0
        // to 3 of 4 blocks and 0 to 3 of 3 habits.
        day.tasksCompleted = i % 6;
        day.taskBlocksPlanned = 4;
        day.taskBlocksCompleted = i % 4;
        day.hasFocusData = i % 4 != 1;
        day.focusMinutes = 30 + i % 60;
        day.hasHabitData = true;
        day.habitsScheduled = 3;
        day.habitCompletions = i % 4;
        days.append(day);
    }
    return days;
}

void coldSection(benchmark::State &state, int days, TrendReportPeriod period)
{
    // Built once before the loop, so the timing covers the gallery and not the making of its data.
    const QList<LifeDailySnapshot> snapshots = benchDays(days);
    for (auto _ : state) {
        auto gallery = std::make_unique<LifeTrendChartGallery>();
        gallery->setAttribute(Qt::WA_DontShowOnScreen);
        gallery->resize(1100, 1300);
        // Data goes in before show(), so the first paint already has the charts to draw.
        gallery->setData(snapshots, period, std::nullopt);
        gallery->show();
        const QPixmap painted = gallery->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        gallery.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_GallerySectionColdMonth(benchmark::State &state)
{
    coldSection(state, 31, TrendReportPeriod::monthly);
}

void BM_GallerySectionColdYear(benchmark::State &state)
{
    coldSection(state, 365, TrendReportPeriod::yearly);
}

void BM_GalleryEqualState(benchmark::State &state)
{
    LifeTrendChartGallery gallery;
    gallery.setAttribute(Qt::WA_DontShowOnScreen);
    gallery.resize(1100, 1300);
    gallery.setData(benchDays(31), TrendReportPeriod::monthly, std::nullopt);
    gallery.show();
    benchmark::DoNotOptimize(gallery.grab().cacheKey());
    for (auto _ : state) {
        // A new overview with equal contents, as every load after a matching event hands over.
        gallery.setData(benchDays(31), TrendReportPeriod::monthly, std::nullopt);
        // Runs whatever setData posted while the clock is still on, so queued rebuilds or repaints
        // count towards the result. Building the new list is timed as well.
        QApplication::processEvents();
    }
}

// Iteration counts are fixed instead of chosen by the library, and five repetitions supply the
// spread that printRow shows. A benchmark added here also needs its name in main's list to get a
// row.
BENCHMARK(BM_LineCardColdPaint)->Iterations(40)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCardHoverRepaint)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCardWidgetCold)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCardWidgetHover)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GallerySectionColdMonth)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GallerySectionColdYear)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryEqualState)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

void printRow(const bench::SpreadReporter &reporter, const char *name)
{
    // The reporter's figures are scaled by 1000 for the millisecond label, so 0.0042 prints as
    // 4.200.
    std::printf("%s, ms: min %.3f, median %.3f, max %.3f\n", name, reporter.min(name) * 1e3,
                reporter.median(name) * 1e3, reporter.max(name) * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before any widget or pixmap is made, and the layout
    // direction is set before the benchmarks build their widgets.
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *name :
         {"BM_LineCardColdPaint", "BM_LineCardHoverRepaint", "BM_LineCardWidgetCold", "BM_LineCardWidgetHover",
          "BM_GallerySectionColdMonth", "BM_GallerySectionColdYear", "BM_GalleryEqualState"})
        printRow(reporter, name);
    const double cold = reporter.median("BM_LineCardColdPaint");
    const double hover = reporter.median("BM_LineCardHoverRepaint");
    // A zero median cannot serve as a divisor, so the ratio is left out. Otherwise 0.8 ms against
    // 4 ms would print 0.200, within the target.
    if (cold > 0)
        std::printf("hover repaint / cold paint (median): %.3f (target <= 0.25)\n", hover / cold);
    const double widgetCold = reporter.median("BM_LineCardWidgetCold");
    const double widgetHover = reporter.median("BM_LineCardWidgetHover");
    if (widgetCold > 0)
        std::printf("card hover with tooltip / cold card (median): %.3f (target <= 0.25)\n", widgetHover / widgetCold);
    const double section = reporter.median("BM_GallerySectionColdMonth");
    const double equal = reporter.median("BM_GalleryEqualState");
    if (section > 0)
        std::printf("equal state / cold section (median): %.4f (target <= 0.10)\n", equal / section);
    // The year has 365 / 31, or about 11.8, times as many days. A ratio well below that means the
    // cost grows more slowly than the day count.
    const double year = reporter.median("BM_GallerySectionColdYear");
    if (section > 0)
        std::printf("cold section, a year / a month (median): %.2f\n", year / section);
    benchmark::Shutdown();
    return 0;
}
