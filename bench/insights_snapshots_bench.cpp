// The insight engine against the box store it reads.
//
// Daily metric updates: one update of a day's metric (read, transform, score, write, and the
// event loop until the box's change is delivered) with 30 and with 1,100 stored days beside the
// 5,000 usage events the analytics service keeps in the same box; it should cost the day, not
// the box (ratio <= 1.5), and stay near one AppDatabase::put of the same record (<= 3x).
// Run: build-release/bench/insights_snapshots_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/shared/clock_service.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/models/analytics_model.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/productivity_score_calculator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// A SpreadReporter that also keeps the largest CPU per iteration of the repetitions.
class RangeReporter : public bench::SpreadReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0 || run.run_type != Run::RT_Iteration)
                continue;
            double &max = _max[run.run_name.function_name];
            max = std::max(max, run.cpu_accumulated_time / double(run.iterations));
        }
        SpreadReporter::ReportRuns(runs);
    }
    double max(const std::string &name) const
    {
        const auto it = _max.find(name);
        return it == _max.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> _max;
};

// ---- Daily metric updates ------------------------------------------------------------------

const QString kAnalytics = QString::fromUtf16(DatabaseBoxes::analytics);
constexpr int kUsageEvents = 5000;

DateTime metricDay(int i)
{
    return DateTime::local(2023, 1, 1 + i);
}

ValueMap usageEventOf(int i)
{
    return ValueMap{{u"kind"_s, u"usage_event"_s},
                    {u"id"_s, u"e"_s + QString::number(i)},
                    {u"name"_s, u"page_opened"_s},
                    {u"category"_s, u"navigation"_s},
                    {u"occurredAt"_s, DateTime::utc(2024, 1, 1).add(std::chrono::minutes(i)).toIso8601String()},
                    {u"properties"_s, ValueMap{{u"route"_s, u"/tasks"_s}}}};
}

struct MetricWorld {
    explicit MetricWorld(int days) : store(u"insights_snapshots_bench"_s), days(days)
    {
        const auto box = store.openFresh(kAnalytics);
        ValueMap entries;
        for (int i = 0; i < kUsageEvents; ++i)
            entries.insert(Value(u"event:"_s + QString::number(i)), Value(usageEventOf(i)));
        for (int d = 0; d < days; ++d) {
            DailyMetric metric = DailyMetric::emptyOn(metricDay(d));
            metric.tasksCreated = d % 7;
            metric.tasksCompleted = d % 5;
            metric.focusMinutes = 25 * (d % 4);
            metric.updatedAt = DateTime::utc(2024, 1, 1);
            entries.insert(Value(analyticsMetricKey(metric.date)), Value(AnalyticsMapper::toModel(metric).map));
        }
        box->putAllFromMap(entries);
        box->flush();
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto clock = SystemClockService::shared();
        repository = std::make_shared<AnalyticsRepositoryImpl>(
            std::make_shared<VorrelAnalyticsLocalDataSource>(database, [clock] { return clock->now(); }),
            std::make_shared<ProductivityScoreCalculator>(), clock);
        // The first read keeps the metrics; the program has done it long before an update.
        benchmark::DoNotOptimize(repository->getMetrics(metricDay(0), metricDay(days)).size());
        QCoreApplication::processEvents();
    }

    bench::BenchStore store;
    int days;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<AnalyticsRepositoryImpl> repository;
};

void metricUpdate(benchmark::State &state, int days)
{
    MetricWorld world(days);
    int i = 0;
    for (auto _ : state) {
        QCoro::Task<DailyMetric> update =
            world.repository->updateMetric(metricDay(i++ % days), [](const DailyMetric &metric) {
                DailyMetric next = metric;
                ++next.tasksCompleted;
                return next;
            });
        benchmark::DoNotOptimize(update);
        QCoreApplication::processEvents();
    }
}

void BM_MetricUpdate30Days(benchmark::State &state)
{
    metricUpdate(state, 30);
}

void BM_MetricUpdate1100Days(benchmark::State &state)
{
    metricUpdate(state, 1100);
}

// The floor: one put of a day's stored record into the same box, with the event loop after it.
void BM_MetricPutFloor(benchmark::State &state)
{
    MetricWorld world(1100);
    int i = 0;
    for (auto _ : state) {
        DailyMetric metric = DailyMetric::emptyOn(metricDay(i++ % world.days));
        metric.tasksCompleted = i;
        metric.updatedAt = DateTime::utc(2024, 1, 1);
        world.database->put(kAnalytics, Value(analyticsMetricKey(metric.date)),
                            Value(AnalyticsMapper::toModel(metric).map));
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_MetricUpdate30Days)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MetricUpdate1100Days)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MetricPutFloor)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

struct Row {
    const char *name;
    const char *floor;
    double target;
};

const Row kMetricRows[] = {
    {"BM_MetricPutFloor", "BM_MetricPutFloor", 1.0},
    {"BM_MetricUpdate30Days", "BM_MetricPutFloor", 3.0},
    {"BM_MetricUpdate1100Days", "BM_MetricPutFloor", 3.0},
    {"BM_MetricUpdate1100Days", "BM_MetricUpdate30Days", 1.5},
};

// ---- End of daily metric updates -----------------------------------------------------------

void printRows(const RangeReporter &reporter, const char *title, const Row *rows, size_t count, double scale,
               const char *unit)
{
    std::printf("\n%s, CPU per iteration in %s (min / median / max; ratio of the min to its peer's min):\n", title,
                unit);
    for (size_t i = 0; i < count; ++i) {
        const Row &row = rows[i];
        const double min = reporter.min(row.name);
        const double peer = reporter.min(row.floor);
        std::printf("  %-26s %9.2f / %9.2f / %9.2f   %.2f against %s (target <= %.1f)\n", row.name, min * scale,
                    reporter.median(row.name) * scale, reporter.max(row.name) * scale, peer > 0 ? min / peer : 0.0,
                    row.floor, row.target);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RangeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRows(reporter, "Daily metric updates", kMetricRows, std::size(kMetricRows), 1e6, "us");
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
