// The insight engine over two years of data.
//
// Daily life snapshots: 3,000 tasks, 40 habits with 20,000 completions, 1,500 focus sessions,
// 730 morning check-ins and sleep records and 500 calendar events in their stores (the water,
// food, weight, fitness, study, reading, cycle, review, dose, trip and budget records, whose
// stores are not built, from memory). On the open store: the yearly window (732 days, the
// chosen year and the one before) and a weekly one, each read from every source and built
// into snapshots, against one decode of the same boxes' records into their entities.
//
// Daily metric updates: one update of a day's metric (read, transform, score, write, and the
// event loop until the box's change is delivered) with 30 and with 1,100 stored days beside the
// 5,000 usage events the analytics service keeps in the same box; it should cost the day, not
// the box (ratio <= 1.5), and stay near one AppDatabase::put of the same record (<= 3x).
// Run: build-release/bench/insights_snapshots_bench
#include "insights_fixture.h"

namespace {

void BM_DecodeSnapshotBoxesOnce(benchmark::State &state)
{
    OpenSources &s = openSources();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeOnce(s.open.boxes));
}

void snapshotsOver(benchmark::State &state, int days)
{
    OpenSources &s = openSources();
    for (auto _ : state) {
        const QList<LifeDailySnapshot> snapshots =
            QCoro::waitFor(s.builder->snapshots(daysBefore(days - 1), today(), kUser));
        if (snapshots.size() != days)
            state.SkipWithError("not one snapshot per day");
        benchmark::DoNotOptimize(snapshots.data());
    }
}

void BM_SnapshotsYearlyWindow(benchmark::State &state)
{
    snapshotsOver(state, 732);
}

void BM_SnapshotsWeeklyWindow(benchmark::State &state)
{
    snapshotsOver(state, 7);
}

BENCHMARK(BM_DecodeSnapshotBoxesOnce)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotsYearlyWindow)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotsWeeklyWindow)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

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

// Keeps the largest repetition as well.
class SnapshotSpread final : public bench::SpreadReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                double &top = _max[run.run_name.function_name];
                top = std::max(top, run.cpu_accumulated_time / double(run.iterations));
            }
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

void printRows(const SnapshotSpread &reporter, const char *title, const Row *rows, size_t count, double scale,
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

void printSnapshotRows(const SnapshotSpread &reporter)
{
    std::printf("\nDaily life snapshots, CPU per iteration, ms (min / median / max; ratio of the median to one "
                "decode of the same boxes):\n");
    const double peer = reporter.median("BM_DecodeSnapshotBoxesOnce");
    for (const char *name : {"BM_DecodeSnapshotBoxesOnce", "BM_SnapshotsYearlyWindow", "BM_SnapshotsWeeklyWindow"}) {
        const double median = reporter.median(name);
        std::printf("  %-28s %8.2f / %8.2f / %8.2f   x%.2f\n", name, reporter.min(name) * 1e3, median * 1e3,
                    reporter.max(name) * 1e3, peer > 0 ? median / peer : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seedSnapshots();
    SnapshotSpread reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSnapshotRows(reporter);
    printRows(reporter, "Daily metric updates", kMetricRows, std::size(kMetricRows), 1e6, "us");
    std::fflush(stdout);
    return 0;
}
