// The calendar month page offscreen at 1280 × 900 over a year of items (calendar_year_seed.h):
// - first paint: the calendar, task and habit machines already hold the year, the partner
//   answers at once; from making the page to its first frame;
// - until quiet: the page is made over empty machines and painted; then, as in the program,
//   the calendar and the habits load in one turn, the partner's answer arrives in a later one
//   and its refresh notice after it; until every posted event has run and the page is painted
//   again. The counter `rebuilds` is how many times the page merged its items on the way.
// The same two rows in program mode (the day planner in place of the grid). CPU times.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/calendar_page_bench
#include "bench_reporter.h"
#include "calendar_year_seed.h"

#include "core/shared/state_machine.h"
#include "features/calendar/presentation/models/calendar_month_math.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/presentation/partner/calendar_partner_fakes.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

template <typename S>
class HeldCubit final : public Cubit<S> {
public:
    HeldCubit() : Cubit<S>(S{}) {}
    void set(S state) { this->emitState(std::move(state)); }
};

class ListedTasks final : public TaskRepository {
public:
    QList<Task> tasks;
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { throw std::logic_error("unused"); }
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        onData(tasks);
        return TaskWatch([] {});
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> createTask(Task) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> updateTask(Task) override { throw std::logic_error("unused"); }
    QCoro::Task<void> deleteTask(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

const CalendarItemSources &year()
{
    static const CalendarItemSources sources = bench::calendarYearSources();
    return sources;
}

CalendarState calendarLoaded()
{
    CalendarState state;
    state.status = CalendarViewStatus::ready;
    state.from = bench::kYearStart;
    state.to = bench::kYearEnd;
    state.events = year().events;
    return state;
}

HabitState habitsLoaded()
{
    HabitState state;
    state.status = HabitViewStatus::ready;
    state.habits = year().habits;
    state.completions = year().completions;
    return state;
}

// The machines of one page; the partner's first call waits on `gate` when one is set.
struct World {
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<HeldCubit<CalendarState>> calendar = std::make_shared<HeldCubit<CalendarState>>();
    std::shared_ptr<HeldCubit<HabitState>> habits = std::make_shared<HeldCubit<HabitState>>();
    std::shared_ptr<ListedTasks> repository = std::make_shared<ListedTasks>();
    testing::CalendarPartnerServer server;
    std::shared_ptr<CalendarPartnerCubit> partner;

    World()
    {
        clock->setNow(DateTime::local(2025, 6, 15, 10));
        repository->tasks = year().tasks;
        server.events = year().partner.sharedEvents;
        partner =
            std::make_shared<CalendarPartnerCubit>(std::make_shared<testing::CalendarFakePartners>(&server),
                                                   std::make_shared<testing::CalendarFakeSharedLife>(&server),
                                                   std::make_shared<testing::CalendarFakeSharing>(&server),
                                                   std::make_shared<testing::CalendarFakeInvalidations>(), timers);
    }
    ~World()
    {
        partner->close();
        QApplication::processEvents();
    }

    CalendarMonthPage *page(bool program)
    {
        CalendarPageInputs inputs;
        inputs.showAppBar = !program;
        inputs.programScheduleMode = program;
        inputs.openTask = [](const QString &) {};
        inputs.openHabit = [](const QString &) {};
        inputs.openRoutines = [] {};
        inputs.openFitnessHistory = [] {};
        inputs.partner = partner;
        CalendarMonthPageMachines machines;
        machines.calendar = calendar;
        machines.sendCalendar = [](CalendarPresentationEvent) {};
        machines.tasks = std::make_shared<AllTasksHolder>(repository);
        machines.sendTask = [](TaskEvent) {};
        machines.habits = habits;
        machines.sendHabit = [](HabitEvent) {};
        machines.clock = clock;
        auto *page = new CalendarMonthPage(inputs, machines);
        page->setLayoutDirection(Qt::RightToLeft);
        page->resize(1280, 900);
        return page;
    }
};

void paint(QWidget *page)
{
    page->show();
    QApplication::processEvents();
    QPixmap frame = page->grab();
    benchmark::DoNotOptimize(frame);
}

void firstPaint(benchmark::State &state, bool program)
{
    int rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->calendar->set(calendarLoaded());
        world->habits->set(habitsLoaded());
        state.ResumeTiming();
        std::unique_ptr<CalendarMonthPage> page(world->page(program));
        paint(page.get());
        rebuilds = page->rebuilds();
        state.PauseTiming();
        page.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["rebuilds"] = rebuilds;
    state.counters["events"] = double(year().events.size());
}

void untilQuiet(benchmark::State &state, bool program)
{
    int rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        SharedFuture<> answer;
        world->server.gates[u"space"_s] = answer;
        state.ResumeTiming();
        std::unique_ptr<CalendarMonthPage> page(world->page(program));
        paint(page.get());
        // One turn: the calendar goes through loading to loaded, the habits load.
        CalendarState loading;
        loading.status = CalendarViewStatus::loading;
        world->calendar->set(loading);
        world->calendar->set(calendarLoaded());
        world->habits->set(habitsLoaded());
        QApplication::processEvents();
        // The partner's answer, then a later turn's silent refresh of the same month.
        answer.complete();
        QApplication::processEvents();
        const auto [start, end] = CalendarMonthMath::monthBounds(page->monthStart(), page->calendarSystem());
        QCoro::waitFor(world->partner->loadRange(start, end, true));
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        QPixmap frame = page->grab();
        benchmark::DoNotOptimize(frame);
        rebuilds = page->rebuilds();
        state.PauseTiming();
        page.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["rebuilds"] = rebuilds;
}

void BM_MonthPageFirstPaint(benchmark::State &state)
{
    firstPaint(state, false);
}
BENCHMARK(BM_MonthPageFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void BM_MonthPageUntilQuiet(benchmark::State &state)
{
    untilQuiet(state, false);
}
BENCHMARK(BM_MonthPageUntilQuiet)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

void BM_ProgramSchedulePageFirstPaint(benchmark::State &state)
{
    firstPaint(state, true);
}
BENCHMARK(BM_ProgramSchedulePageFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void BM_ProgramSchedulePageUntilQuiet(benchmark::State &state)
{
    untilQuiet(state, true);
}
BENCHMARK(BM_ProgramSchedulePageUntilQuiet)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", u"offscreen"_s).toUtf8());
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    bench::SpreadReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration, min / median / max over the repetitions:\n");
    for (const char *name : {"BM_MonthPageFirstPaint", "BM_MonthPageUntilQuiet", "BM_ProgramSchedulePageFirstPaint",
                             "BM_ProgramSchedulePageUntilQuiet"})
        reporter.printSpread(name, 1e3, "ms", 1);
    benchmark::Shutdown();
    return 0;
}
