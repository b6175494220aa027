// The insights overview page over the two years of the snapshot benchmark's records: the life
// overview of a week and of a Jalali year, computed once by the engine, then the page built to its
// first paint with the ready state (weekly and yearly), and a new ready state with equal contents
// handed to the shown page with the events it causes (as every reload after an unrelated change
// hands over). A re-render of equal contents should cost at most a fifth of the build, a yearly
// page at most three times a weekly one.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 12-14 build-release/bench/insights_pages_bench
#include "insights_fixture.h"

#include "features/analytics/domain/life_guidance_engine.h"
#include "features/analytics/domain/life_pattern_engine.h"
#include "features/analytics/domain/pearson_calculator.h"
#include "features/analytics/domain/usecases/get_life_trend_overview.h"
#include "features/analytics/ui/pages/analytics_overview_page.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/analytics_view_source.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// One state, handed out again on request.
class HeldAnalytics final : public AnalyticsViewSource {
public:
    AnalyticsState current;
    const AnalyticsState &state() const override { return current; }
    void add(AnalyticsBlocEvent) override {}
    void publish(AnalyticsState next)
    {
        current = std::move(next);
        Q_EMIT changed();
    }
};

AnalyticsState readyFor(TrendReportPeriod period)
{
    static std::map<TrendReportPeriod, AnalyticsState> computed;
    auto found = computed.find(period);
    if (found != computed.end())
        return found->second;
    OpenSources &s = openSources();
    const auto pearson = std::make_shared<PearsonCalculator>();
    GetLifeTrendOverview overview(GetLifeTrendOverview::Dependencies{
        .repositories = s.repositories,
        .patterns = std::make_shared<LifePatternEngine>(*pearson),
        .guidance = std::make_shared<LifeGuidanceEngine>(),
    });
    const DateTime now = DateTime::now();
    const analytics_period::ReportRange range = analytics_period::fullRangeFor(period, now, now);
    AnalyticsState state;
    state.status = AnalyticsViewStatus::ready;
    state.from = range.start;
    state.to = range.end;
    state.basicSummary = BasicTrendSummary{};
    state.lifeOverview = QCoro::waitFor(overview.call(range.start, range.end, now));
    return computed.emplace(period, state).first->second;
}

std::unique_ptr<AnalyticsOverviewPage> shownPage(const std::shared_ptr<HeldAnalytics> &source, TrendReportPeriod period)
{
    auto page = std::make_unique<AnalyticsOverviewPage>(source, SystemClockService::shared(), AnalyticsPageInputs{});
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(1300, 1000);
    page->changePeriod(period);
    page->show();
    return page;
}

void buildToFirstPaint(benchmark::State &state, TrendReportPeriod period)
{
    const AnalyticsState ready = readyFor(period);
    for (auto _ : state) {
        auto source = std::make_shared<HeldAnalytics>();
        source->current = ready;
        auto page = shownPage(source, period);
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_OverviewBuildWeek(benchmark::State &state)
{
    buildToFirstPaint(state, TrendReportPeriod::weekly);
}

void BM_OverviewBuildYear(benchmark::State &state)
{
    buildToFirstPaint(state, TrendReportPeriod::yearly);
}

void BM_OverviewEqualStateWeek(benchmark::State &state)
{
    const AnalyticsState ready = readyFor(TrendReportPeriod::weekly);
    auto source = std::make_shared<HeldAnalytics>();
    source->current = ready;
    auto page = shownPage(source, TrendReportPeriod::weekly);
    benchmark::DoNotOptimize(page->grab().cacheKey());
    // The entry animations run out first: what is left is what the new state causes.
    QDeadlineTimer settle(1500);
    while (!settle.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const int fills = page->sectionFills();
    for (auto _ : state) {
        // A copy, as a reload hands over a state of its own; then whatever repaint it asked for.
        source->publish(AnalyticsState(ready));
        QApplication::processEvents();
    }
    state.counters["fills"] = page->sectionFills() - fills;
}

BENCHMARK(BM_OverviewBuildWeek)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewBuildYear)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewEqualStateWeek)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);

void printRow(const bench::SpreadReporter &reporter, const char *name)
{
    std::printf("%s, ms: min %.3f, median %.3f, max %.3f\n", name, reporter.min(name) * 1e3,
                reporter.median(name) * 1e3, reporter.max(name) * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seedSnapshots();
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRow(reporter, "BM_OverviewBuildWeek");
    printRow(reporter, "BM_OverviewBuildYear");
    printRow(reporter, "BM_OverviewEqualStateWeek");
    const double week = reporter.median("BM_OverviewBuildWeek");
    const double year = reporter.median("BM_OverviewBuildYear");
    const double equal = reporter.median("BM_OverviewEqualStateWeek");
    std::printf("equal state / weekly build: %.3f (<= 0.2)\n", week > 0 ? equal / week : 0.0);
    std::printf("yearly build / weekly build: %.3f (<= 3)\n", week > 0 ? year / week : 0.0);
    std::fflush(stdout);
    return 0;
}
