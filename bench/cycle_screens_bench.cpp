// The cycle tracker's history and calendar sections offscreen at 390 × 844: the history's first
// frame with ten years (130 cycles, 3,650 day logs) against ten cycles with their 280 logs (the
// page builds only the cards on screen and groups the logs once), and one month's projection and
// grid to its first paint against the 16 ms of a frame.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/cycle_screens_bench
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/ui/cycle_calendar_page.h"
#include "features/cycle_tracker/ui/cycle_history_page.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// A fixed day, so the month drawn and the records around it are the same on every run.
const DateTime kToday = DateTime::local(2025, 6, 15);

// Holds the state it was built with. Events a page sends are accepted and do nothing, so a frame
// is measured without any loading behind it.
class BenchMachine final : public CycleTrackingMachine {
public:
    explicit BenchMachine(CycleTrackingState state) : CycleTrackingMachine(std::move(state), BlocMode::concurrent) {}

protected:
    QCoro::Task<> onEvent(CycleTrackingEvent) override { co_return; }
};

CycleTrackingState stateWith(int cycles)
{
    CycleTrackingState state;
    state.status = CycleTrackingStatus::ready;
    state.userId = u"u1"_s;
    state.today = kToday;
    state.selectedDate = kToday;
    state.settings = CycleSettings(u"u1"_s);
    // The history covers whole cycles and ends yesterday: with ten cycles the first day is 280
    // days back and the last log, index 279, one day back.
    const DateTime first = addCalendarDays(kToday, -28 * cycles);
    // Counts down so that the list runs newest first, while ids and dates still count from the
    // oldest: with ten cycles the first entry is c9.
    for (int i = cycles - 1; i >= 0; --i) {
        const DateTime start = addCalendarDays(first, 28 * i);
        state.cycles << MenstrualCycle(
            {.id = u"c%1"_s.arg(i),
             .userId = u"u1"_s,
             .startDate = start,
             .periodEndDate = addCalendarDays(start, 4),
             .periodEndStatus = PeriodEndStatus::ended,
             .nextCycleStartDate = i + 1 < cycles ? std::optional(addCalendarDays(start, 28)) : std::nullopt,
             .createdAt = start,
             .updatedAt = start});
    }
    const int days = 28 * cycles;
    for (int d = 0; d < days; ++d) {
        CycleDayObservations observations;
        // Cycles start at multiples of 28 from the same first day, so remainders 0 to 4 are the
        // five days from a cycle's start to its period end.
        if (d % 28 < 5)
            observations.bleeding = BleedingIntensity::medium;
        if (d % 7 == 0)
            observations.symptoms = {CycleSymptomEntry{CycleSymptomType::fatigue, CycleIntensity::mild}};
        const DateTime date = addCalendarDays(first, d);
        state.analyticsLogs << CycleDayLog({.id = u"l%1"_s.arg(d),
                                            .userId = u"u1"_s,
                                            .date = date,
                                            .observations = observations,
                                            .createdAt = date,
                                            .updatedAt = date});
    }
    // The logs run oldest first, so the last 31 are the latest: of 280 logs it keeps those from
    // index 249 on. The max keeps the position from going negative when there are fewer than 31.
    state.calendarLogs = state.analyticsLogs.mid(std::max<qsizetype>(0, state.analyticsLogs.size() - 31));
    return state;
}

// The machine is built once, outside the timing; each iteration builds a new page over it, so
// nothing a page works out for itself carries over into the next frame.
void firstFrame(benchmark::State &bench, QWidget *(*build)(const std::shared_ptr<CycleTrackingMachine> &), int cycles)
{
    const auto machine = std::make_shared<BenchMachine>(stateWith(cycles));
    for (auto _ : bench) {
        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        scroll.resize(390, 844);
        scroll.setLayoutDirection(Qt::RightToLeft);
        // The scroll area takes ownership of the page and deletes it at the end of the iteration,
        // so teardown is part of the measured time.
        scroll.setWidget(build(machine));
        scroll.show();
        // Lets the events posted by show() be handled before the picture is taken; grab() then
        // paints the widgets into a pixmap, so the paint is measured even without a visible
        // screen.
        QApplication::processEvents();
        QPixmap frame = scroll.grab();
        benchmark::DoNotOptimize(frame);
    }
    bench.counters["cycles"] = cycles;
    machine->close();
    QApplication::processEvents();
}

QWidget *historyPage(const std::shared_ptr<CycleTrackingMachine> &machine)
{
    return new CycleHistoryView(machine, {});
}

QWidget *calendarPage(const std::shared_ptr<CycleTrackingMachine> &machine)
{
    return new CycleCalendarView(machine, {});
}

void BM_HistoryFirstFrame(benchmark::State &bench)
{
    firstFrame(bench, historyPage, int(bench.range(0)));
}
// Here the argument is the number of cycles itself, which stateWith turns into 28 logs each: 280
// and 3,640.
BENCHMARK(BM_HistoryFirstFrame)->Arg(10)->Arg(130)->Unit(benchmark::kMillisecond);

void BM_CalendarMonthFirstFrame(benchmark::State &bench)
{
    firstFrame(bench, calendarPage, int(bench.range(0)));
}
BENCHMARK(BM_CalendarMonthFirstFrame)->Arg(130)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Widgets need a QApplication, and it must be there before the first page is built.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
