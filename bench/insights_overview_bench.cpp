// The insights machine over the two years of the snapshot benchmark's records.
//
// One AnalyticsRangeChanged to its ready state (the seven-day summary, the life trend overview
// with its snapshots, patterns, guidance and signals, and the productivity report) for a Jalali
// year and for a week, each against the snapshot build of the same window (the chosen range
// and the equally long one before it): the engines, the signals and the report should add
// little (<= 1.3x). A burst of 100 matching events, once the debounce fires, runs one load.
// Run: taskset -c 10 build-release/bench/insights_overview_bench
#include "insights_fixture.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/events/domain_event.h"
#include "core/shared/timer_source.h"
#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/insight_generator.h"
#include "features/analytics/domain/life_guidance_engine.h"
#include "features/analytics/domain/life_pattern_engine.h"
#include "features/analytics/domain/pearson_calculator.h"
#include "features/analytics/domain/trend_analyzer.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_basic_trend_summary.h"
#include "features/analytics/domain/usecases/get_life_trend_overview.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"
#include "features/analytics/presentation/analytics_bloc.h"

namespace {

// Timers fired by hand: the debounce runs when the benchmark says so.
class HandTimers final : public TimerSource {
public:
    // Cancelling clears a flag and keeps the callback; fireLast checks the flag before it calls.
    struct HandTimer final : Timer {
        std::function<void()> callback;
        bool active = true;
        void cancel() override { active = false; }
        bool isActive() const override { return active; }
    };

    // Ignores the duration, since time plays no part here. The caller owns the timer and `_last`
    // merely points at it, so the newest timer has to be alive when fireLast runs.
    std::unique_ptr<Timer> startOneShot(Duration, std::function<void()> callback) override
    {
        auto timer = std::make_unique<HandTimer>();
        timer->callback = std::move(callback);
        _last = timer.get();
        return timer;
    }
    // Gives no timer at all, so code driven by this source must not depend on periodic ones.
    std::unique_ptr<Timer> startPeriodic(Duration, std::function<void()>) override { return nullptr; }

    // Fires the newest timer when it is still active.
    void fireLast()
    {
        if (_last && _last->active) {
            // Cleared before the call, so the timer already reads as inactive inside its callback
            // and a second fireLast does not run it again.
            _last->active = false;
            _last->callback();
        }
    }

private:
    HandTimer *_last = nullptr;
};

// The event that the burst publishes. Its payload is empty, so a listener can go only by the names
// and ids.
class TaskTouched final : public DomainEvent {
public:
    TaskTouched() : DomainEvent(u"tasks"_s, u"t"_s, u"task"_s) {}
    QString name() const override { return u"task.updated"_s; }
    ValueMap payload() const override { return {}; }
    QString typeName() const override { return u"TaskTouched"_s; }
};

// Holds the bloc with its collaborators and counts its state changes, which is how the benchmarks
// know that a load began or ended. The signal handler captures `this`, so the object must stay at
// its address; machine() keeps it in a static.
struct Machine {
    // Separate from the bus of the repositories, so the bloc hears just what a benchmark publishes
    // here.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<HandTimers> timers = std::make_shared<HandTimers>();
    std::shared_ptr<boxstore::Box> analyticsBox;
    std::shared_ptr<AnalyticsBloc> bloc;
    // Counts change signals seen with the loading status. It equals the number of loads as long as
    // a load signals that status once, which the burst check relies on.
    int loads = 0;
    int readies = 0;

    Machine()
    {
        // Comes first because the bloc's use cases need the opened repositories and the database.
        OpenSources &s = openSources();
        const QString analytics = QString::fromUtf16(DatabaseBoxes::analytics);
        analyticsBox = snapshotStore().openFresh(analytics);
        ValueMap entries;
        // Inclusive, so 731 daily metrics, from today back to offset 730.
        for (int d = 0; d <= kSpanDays; ++d) {
            DailyMetric metric = DailyMetric::emptyOn(daysBefore(d));
            // The three remainders have periods 7, 5 and 4, so the combination repeats after 140
            // days and the series do not move together. Offset 8, for example, gives 1 created, 3
            // completed and 0 focus minutes.
            metric.tasksCreated = d % 7;
            metric.tasksCompleted = d % 5;
            metric.focusMinutes = 25 * (d % 4);
            metric.updatedAt = DateTime::utc(2024, 1, 1);
            // The key is derived from the metric's own date, so there is one entry per day.
            entries.insert(Value(analyticsMetricKey(metric.date)), Value(AnalyticsMapper::toModel(metric).map));
        }
        analyticsBox->putAllFromMap(entries);
        analyticsBox->flush();
        const auto clock = SystemClockService::shared();
        // Reads through the same database as the snapshot sources; the clock is captured by value
        // and so lives as long as the data source.
        const auto repository = std::make_shared<AnalyticsRepositoryImpl>(
            std::make_shared<VorrelAnalyticsLocalDataSource>(s.database, [clock] { return clock->now(); }),
            std::make_shared<ProductivityScoreCalculator>(), clock);
        const auto pearson = std::make_shared<PearsonCalculator>();
        const auto trends = std::make_shared<TrendAnalyzer>();
        // The overview gets the same repositories as the snapshot builder, so the load and its
        // snapshot baseline read the same data. The hand timers take the place of real ones, which
        // puts the debounce under the benchmark's control.
        bloc = std::make_shared<AnalyticsBloc>(AnalyticsBloc::Dependencies{
            .getProductivityReport = std::make_shared<GetProductivityReport>(
                repository, std::make_shared<CompletionRateCalculator>(),
                std::make_shared<CorrelationCalculator>(*pearson), std::make_shared<InsightGenerator>(*trends),
                s.repositories.focus, std::make_shared<ProductivityScoreCalculator>()),
            .getBasicTrendSummary = std::make_shared<GetBasicTrendSummary>(s.repositories.tasks, s.repositories.habits,
                                                                           s.repositories.focus),
            .getLifeTrendOverview = std::make_shared<GetLifeTrendOverview>(GetLifeTrendOverview::Dependencies{
                .repositories = s.repositories,
                .patterns = std::make_shared<LifePatternEngine>(*pearson),
                .guidance = std::make_shared<LifeGuidanceEngine>(),
            }),
            .exportReport = std::make_shared<ExportReport>(),
            .clock = clock,
            .eventBus = bus,
            .timers = timers,
        });
        // Runs on each change signal and looks at the current status; states other than loading
        // and ready are not counted.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] {
            if (bloc->state().status == AnalyticsViewStatus::loading)
                ++loads;
            if (bloc->state().status == AnalyticsViewStatus::ready)
                ++readies;
        });
    }
    ~Machine()
    {
        bloc->close();
        QCoreApplication::processEvents();
    }

    // Adds the event and works the loop until the machine is ready once more.
    bool loadTo(AnalyticsBlocEvent event)
    {
        // Taken before the event is added, so a ready state reached during add() is still seen as
        // new.
        const int before = readies;
        bloc->add(std::move(event));
        return waitReady(before);
    }
    bool waitReady(int before)
    {
        // Spins without sleeping, because processEvents returns when nothing is pending. The cap
        // of a million turns makes a machine that never gets ready return false instead of
        // hanging.
        for (int turns = 0; turns < 1'000'000 && readies == before; ++turns)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Being ready is not enough: events still queued in the bloc could start another load,
        // whose cost would fall into the next iteration.
        return readies > before && bloc->pendingEvents() == 0;
    }
};

// Shared by the benchmarks, so the range chosen by one is still set when the next begins. The
// first call builds everything, which is why callers fetch it before their timed loop.
Machine &machine()
{
    static Machine m;
    return m;
}

// The current Jalali year, from its first day to today.
std::pair<DateTime, DateTime> jalaliYear()
{
    // The window grows with the day of the run: a single day on 1 Farvardin, over 360 days near
    // the end of the year. Timings of this window are comparable only between runs at a similar
    // point of the year.
    const PersianDate now = PersianDateConverter::fromGregorian(today());
    return {PersianDateConverter::toGregorian(PersianDate(now.year(), 1, 1)), today()};
}

// The civil days from `from` to `to`, both included.
int civilDays(const DateTime &from, const DateTime &to)
{
    // Counts the slots of the builder itself, so the number agrees with the snapshots it returns;
    // daysBefore(6) to today gives 7.
    return int(LifeSnapshotBuilder::_slots(from, to).size());
}

// Sends the same range in each iteration and times it up to the ready state, including the turns
// of the event loop.
void rangeToReady(benchmark::State &state, DateTime from, DateTime to)
{
    Machine &m = machine();
    for (auto _ : state) {
        if (!m.loadTo(AnalyticsRangeChanged{from, to}))
            state.SkipWithError("never ready");
        // Reads through lifeOverview, so a ready state is expected to carry one.
        benchmark::DoNotOptimize(m.bloc->state().lifeOverview->days.size());
    }
}

void snapshotsOfWindow(benchmark::State &state, DateTime from, DateTime to)
{
    OpenSources &s = openSources();
    const int n = civilDays(from, to);
    // Moves the start back by the window's own length. For the week, n is 7, so the build starts
    // 13 days ago and covers 14 days.
    const DateTime previousFirst = DateTime::local(from.year(), from.month(), from.day() - n);
    for (auto _ : state) {
        const QList<LifeDailySnapshot> snapshots = QCoro::waitFor(s.builder->snapshots(previousFirst, to, kUser));
        // One snapshot per day over both windows; another count would mean the baseline did
        // different work from the load it is compared with.
        if (snapshots.size() != 2 * n)
            state.SkipWithError("not one snapshot per day");
        benchmark::DoNotOptimize(snapshots.data());
    }
}

void BM_SnapshotsJalaliYearWindow(benchmark::State &state)
{
    const auto [from, to] = jalaliYear();
    snapshotsOfWindow(state, from, to);
}

void BM_RangeChangedJalaliYearToReady(benchmark::State &state)
{
    const auto [from, to] = jalaliYear();
    rangeToReady(state, from, to);
}

// Offsets 6 to 0, seven days with today included.
void BM_SnapshotsWeekWindow(benchmark::State &state)
{
    snapshotsOfWindow(state, daysBefore(6), today());
}

void BM_RangeChangedWeekToReady(benchmark::State &state)
{
    rangeToReady(state, daysBefore(6), today());
}

// The two other parts of a load, alone: the seven-day summary and the week's report.
void BM_SummaryOfTheSevenDays(benchmark::State &state)
{
    Machine &m = machine();
    OpenSources &s = openSources();
    // Its own use case over the shared repositories, called directly, so neither the bloc nor its
    // state handling is in the time.
    GetBasicTrendSummary summary(s.repositories.tasks, s.repositories.habits, s.repositories.focus);
    // Uses `m`, which is fetched just to have the machine built before the loop.
    benchmark::DoNotOptimize(m.loads);
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(summary.call(DateTime::now())).days.size());
}

void BM_ReportOfTheWeek(benchmark::State &state)
{
    // Needed although the bloc is not used: building the machine creates and fills the analytics
    // box that this repository reads.
    Machine &m = machine();
    OpenSources &s = openSources();
    const auto clock = SystemClockService::shared();
    const auto repository = std::make_shared<AnalyticsRepositoryImpl>(
        std::make_shared<VorrelAnalyticsLocalDataSource>(s.database, [clock] { return clock->now(); }),
        std::make_shared<ProductivityScoreCalculator>(), clock);
    // Declared before the report, so both calculators outlive the objects that are built from
    // them.
    const PearsonCalculator pearson;
    const TrendAnalyzer trends;
    const GetProductivityReport report(repository, std::make_shared<CompletionRateCalculator>(),
                                       std::make_shared<CorrelationCalculator>(pearson),
                                       std::make_shared<InsightGenerator>(trends), s.repositories.focus,
                                       std::make_shared<ProductivityScoreCalculator>());
    benchmark::DoNotOptimize(m.loads);
    for (auto _ : state)
        benchmark::DoNotOptimize(report.call(daysBefore(6), today()).from);
}

// 100 matching events, then the debounce fires: one load of the week to ready.
void BM_BurstOf100EventsToOneLoad(benchmark::State &state)
{
    Machine &m = machine();
    // Sets the week outside the timed loop. Without it the burst would reload whatever range an
    // earlier benchmark had left, such as the Jalali year.
    if (!m.loadTo(AnalyticsRangeChanged{daysBefore(6), today()}))
        state.SkipWithError("never ready");
    for (auto _ : state) {
        const int loadsBefore = m.loads;
        const int readyBefore = m.readies;
        for (int i = 0; i < 100; ++i)
            m.bus->publish(TaskTouched());
        // Lets the published events reach the bloc, so the debounce timer is running by the time
        // fireLast looks for it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m.timers->fireLast();
        // Both conditions are needed: a new ready state shows that the load finished, and a count
        // exactly one higher shows that the 100 events were merged into it.
        if (!m.waitReady(readyBefore) || m.loads != loadsBefore + 1)
            state.SkipWithError("not exactly one load");
    }
}

// Five fixed iterations per repetition bound the run time, and five repetitions give printRows a
// minimum, median and maximum.
BENCHMARK(BM_SnapshotsJalaliYearWindow)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeChangedJalaliYearToReady)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotsWeekWindow)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeChangedWeekToReady)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstOf100EventsToOneLoad)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryOfTheSevenDays)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOfTheWeek)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Keeps the largest repetition as well.
class OverviewSpread final : public bench::SpreadReporter {
public:
    // Skips failed runs and the aggregate rows that the library adds for repetitions, which would
    // mix means and deviations into the maximum.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                // The bare function name is the key, because the full run name also carries the
                // iteration and repetition settings and would not match the names in printRows. A
                // new entry starts at 0.0, so the first run replaces it.
                double &top = _max[run.run_name.function_name];
                // Seconds of CPU per iteration: 0.5 s over 5 iterations gives 0.1, printed later
                // as 100.00 ms.
                top = std::max(top, run.cpu_accumulated_time / double(run.iterations));
            }
        }
        // Passes the runs on unchanged, so the base class still sees them.
        SpreadReporter::ReportRuns(runs);
    }
    // Gives 0.0 for a name that had no valid run, for example one left out by a filter.
    double max(const std::string &name) const
    {
        const auto it = _max.find(name);
        return it == _max.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> _max;
};

void printRows(const OverviewSpread &reporter)
{
    std::printf("\nInsights machine, CPU per iteration, ms (min / median / max; ratio of the median to the "
                "snapshot build of the same window, target <= 1.3):\n");
    // Pairs each benchmark with the baseline of its window. The two snapshot rows are their own
    // baseline and so show x1.00. The names must match the functions exactly, since they are
    // looked up as strings.
    const std::pair<const char *, const char *> rows[] = {
        {"BM_SnapshotsJalaliYearWindow", "BM_SnapshotsJalaliYearWindow"},
        {"BM_RangeChangedJalaliYearToReady", "BM_SnapshotsJalaliYearWindow"},
        {"BM_SnapshotsWeekWindow", "BM_SnapshotsWeekWindow"},
        {"BM_RangeChangedWeekToReady", "BM_SnapshotsWeekWindow"},
        {"BM_BurstOf100EventsToOneLoad", "BM_SnapshotsWeekWindow"},
        {"BM_SummaryOfTheSevenDays", "BM_SnapshotsWeekWindow"},
        {"BM_ReportOfTheWeek", "BM_SnapshotsWeekWindow"},
    };
    for (const auto &[name, peer] : rows) {
        const double median = reporter.median(name);
        const double floor = reporter.median(peer);
        // Times are held in seconds and scaled by 1e3 for printing. A median of 12 ms over a
        // baseline of 10 ms shows x1.20; a baseline that is not above zero shows x0.00 and avoids
        // the division.
        std::printf("  %-34s %8.2f / %8.2f / %8.2f   x%.2f against %s\n", name, reporter.min(name) * 1e3, median * 1e3,
                    reporter.max(name) * 1e3, floor > 0 ? median / floor : 0.0, peer);
    }
}

} // namespace

// The application object comes first because the event loop calls and the awaited tasks need it.
// Arguments are checked before the seeding, so a mistyped flag ends the run early. Seeding
// precedes the benchmarks because the first of them opens the store, and the table is printed once
// the reporter has seen every run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seedSnapshots();
    OverviewSpread reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRows(reporter);
    std::fflush(stdout);
    return 0;
}
