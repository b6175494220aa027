// The couple's shared life: one load of the shared-life machine to ready over data already in
// memory (six reads, the CPU outside I/O), at 1,000 shared tasks and at a year's shared data
// (2,000 tasks, 300 events in the window, 30 habits with a year of days each, 50 goals); and the
// shared-life page's tasks tab to its first paint at 1100 × 900 with 2,000 tasks against 50 (the
// list builds what is seen).
//
// Run: QT_QPA_PLATFORM=offscreen TZ=Asia/Tehran build-release/bench/partner_shared_life_bench
#include "bench_reporter.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/shared/clock_service.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"
#include "features/partner/shared/ui/partner_shared_life_page.h"

#include <QApplication>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The one moment that the clock and all the data are built from, so each run sees the same past
// and future. It is local time, so the instant it stands for depends on the time zone of the
// process.
DateTime sharedBenchNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

class SharedBenchClock final : public ClockService {
public:
    DateTime now() const override { return sharedBenchNow(); }
    // Derived from now(), so both readings name the same instant.
    DateTime utcNow() const override { return now().toUtc(); }
};

class SilentInvalidations final : public PartnerInvalidationSource {
public:
    // The callbacks are discarded and an empty subscription is returned, so no invalidation can
    // trigger a reload while something is being timed.
    Subscription listen(OnChange, OnError) override { return {}; }
};

struct SharedBenchData {
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;
    QList<PartnerSharedHabit> habits;
    QList<PartnerSharedGoal> goals;
};

// Fields follow from the index, so the same counts give the same data. Task 8, for example, has
// assignment value 0 (8 % 4), is open (8 % 3 = 2), was created 8 hours ago and is scheduled 104
// hours ahead.
SharedBenchData sharedBenchData(int tasks, int events, int habits, int goals)
{
    const DateTime now = sharedBenchNow();
    SharedBenchData data;
    for (int i = 0; i < tasks; ++i) {
        // The cast produces the values 0 to 3, so it depends on the enum keeping enumerators for
        // these.
        PartnerSharedTask task{.id = u"task-%1"_s.arg(i),
                               .title = u"کار مشترک %1"_s.arg(i),
                               .assignment = PartnerSharedTaskAssignment(i % 4),
                               .status =
                                   i % 3 == 0 ? PartnerSharedTaskStatus::completed : PartnerSharedTaskStatus::open,
                               .createdAt = now.add(-std::chrono::hours(i))};
        if (i % 2 == 0)
            task.scheduledAt = now.add(std::chrono::hours(i * 13 % 2000));
        data.tasks.append(task);
    }
    for (int i = 0; i < events; ++i) {
        // Subtracting 700 puts events on both sides of now, from 700 hours before to at most 1,299
        // after: event 24 gives 696 - 700, or 4 hours ago, and event 25 is 25 hours ahead. With
        // only 10 events, as in the first-paint cases, the last one is still 439 hours in the
        // past.
        const DateTime starts = now.add(std::chrono::hours(i * 29 % 2000 - 700));
        data.events.append(PartnerSharedEvent{
            .id = u"event-%1"_s.arg(i), .title = u"برنامه %1"_s.arg(i), .startsAt = starts, .endsAt = starts.add(1h)});
    }
    for (int i = 0; i < habits; ++i) {
        PartnerSharedHabit habit{.id = u"habit-%1"_s.arg(i), .title = u"عادت %1"_s.arg(i), .daysOfWeek = {1, 3, 5}};
        // Completions cover 365 consecutive days, not just the listed weekdays, so each habit
        // carries a full year of entries.
        for (int day = 0; day < 365; ++day)
            habit.completionDays.insert(PartnerSharedHabit::dayKey(now.add(-std::chrono::hours(24 * day))),
                                        PartnerSharedHabitDayCompletion{.me = day % 2 == 0, .partner = day % 3 == 0});
        data.habits.append(habit);
    }
    for (int i = 0; i < goals; ++i)
        data.goals.append(PartnerSharedGoal{.id = u"goal-%1"_s.arg(i), .title = u"هدف %1"_s.arg(i), .progress = i});
    return data;
}

// Each read answers a copy of its list at once, as a decoded answer would be.
class InMemorySharedLifeStore final : public NoPartnerSharedLifeRepository {
public:
    // Borrowed, not owned: the data has to stay alive for as long as a machine may read from this
    // store.
    explicit InMemorySharedLifeStore(const SharedBenchData *data) : _data(data) {}
    // The list's buffer is shared until someone modifies it, so this is cheap, and the copying is
    // charged to the step that first changes the list.
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return _data->tasks; }
    // Both bounds are ignored, so events outside the requested window are answered as well.
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override { co_return _data->events; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { co_return _data->habits; }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override { co_return _data->goals; }
    QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime) override
    {
        // An answer is always present, holding the first three tasks; mid() returns fewer if the
        // list is shorter.
        co_return PartnerSharedToday{.partnerDisplayName = u"سارا"_s, .tasks = _data->tasks.mid(0, 3)};
    }
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override { co_return QList<PartnerSharedStatus>{}; }

private:
    const SharedBenchData *_data;
};

// Builds a fresh machine with its own fakes and returns it only once load() has finished, so
// callers can read its state at once. Only the data is shared between calls, and the caller must
// keep it alive.
std::shared_ptr<PartnerSharedLifeCubit> loadedSharedMachine(const SharedBenchData *data)
{
    auto cubit = std::make_shared<PartnerSharedLifeCubit>(std::make_shared<InMemorySharedLifeStore>(data),
                                                          std::make_shared<SilentInvalidations>(),
                                                          std::make_shared<SharedBenchClock>(), nullptr);
    QCoro::waitFor(cubit->load());
    return cubit;
}

// The by-value parameter owns the data that each machine reads through a pointer. Creating the
// fakes, loading and closing are all inside the timed loop.
void BM_SharedLifeLoad(benchmark::State &state, SharedBenchData data)
{
    for (auto _ : state) {
        const std::shared_ptr<PartnerSharedLifeCubit> cubit = loadedSharedMachine(&data);
        // Without this check, a load that failed early would pass for a fast one.
        if (cubit->state().status != PartnerSharedLifeStatus::ready)
            state.SkipWithError("the load did not end ready");
        benchmark::DoNotOptimize(cubit->state().tasks.size());
        cubit->close();
    }
}
BENCHMARK_CAPTURE(BM_SharedLifeLoad, tasks1000, sharedBenchData(1000, 150, 15, 25))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SharedLifeLoad, year, sharedBenchData(2000, 300, 30, 50))->Unit(benchmark::kMillisecond);

void BM_TasksTabFirstPaint(benchmark::State &state, SharedBenchData data)
{
    const auto clock = std::make_shared<SharedBenchClock>();
    for (auto _ : state) {
        // Loading 2,000 tasks costs more than loading 50, so it is kept out of the timing;
        // otherwise the comparison would reflect the data and not the page.
        state.PauseTiming();
        const std::shared_ptr<PartnerSharedLifeCubit> cubit = loadedSharedMachine(&data);
        state.ResumeTiming();
        auto *page = new PartnerSharedLifePage(cubit, clock, PartnerSharedLifeInitialAction::newTask);
        page->resize(1100, 900);
        page->show();
        // Lets the events queued by show() run, so that the grab below captures a page that has
        // been laid out.
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().width());
        state.PauseTiming();
        // The page has no parent and is deleted by hand, while timing is paused. The events this
        // leaves behind are processed here too, so that they are not charged to the next
        // iteration.
        delete page;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
// The two cases differ only in the number of tasks; events, habits and goals are equal, so a gap
// between the times comes from the tasks.
BENCHMARK_CAPTURE(BM_TasksTabFirstPaint, tasks50, sharedBenchData(50, 10, 3, 5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TasksTabFirstPaint, tasks2000, sharedBenchData(2000, 10, 3, 5))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    // The platform plugin is chosen here from the environment or the command line, so a run
    // without a display needs it set beforehand.
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    // Both motion settings are fixed before any page exists, so each one is built under the same
    // conditions, whatever the state of the application or the platform.
    vevuvi::AppMotionPolicy::setFollowApplicationState(false);
    vevuvi::AppMotionPolicy::setPlatformReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vevuvi::bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per run (min / median / max):\n");
    for (const char *name : {"BM_SharedLifeLoad/tasks1000", "BM_SharedLifeLoad/year", "BM_TasksTabFirstPaint/tasks50",
                             "BM_TasksTabFirstPaint/tasks2000"}) {
        reporter.printSpread(name, 1e3, "ms", 3);
    }
    const double few = reporter.median("BM_TasksTabFirstPaint/tasks50");
    // Without a positive 50-task median, for instance when a filter leaves that case out, the line
    // is omitted instead of dividing by zero. Medians of 20 ms and 24 ms would print 1.20.
    if (few > 0)
        std::printf("  first paint 2,000 / 50 tasks: %.2f\n", reporter.median("BM_TasksTabFirstPaint/tasks2000") / few);
    return 0;
}
