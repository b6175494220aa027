// The cycle overview laid out again from a new state of its machine: ten years of cycles with
// the week's logs and a prediction against a state with one cycle. The page derives its
// observed status and its strip from the state on every change, so the two should cost about
// the same; both must fit in one 16 ms frame.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/cycle_overview_bench
#include "core/shared/state_machine.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/ui/cycle_overview_page.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const DateTime kToday = DateTime::local(2025, 6, 15);

class BenchMachine final : public CycleTrackingMachine {
public:
    BenchMachine() : CycleTrackingMachine(CycleTrackingState{}, BlocMode::concurrent) {}
    void set(CycleTrackingState state) { emitState(std::move(state)); }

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
    // Newest first, 28 days apart, the newest ten days ago.
    for (int i = 0; i < cycles; ++i) {
        MenstrualCycle::Fields f;
        f.id = u"c%1"_s.arg(i);
        f.userId = state.userId;
        f.startDate = addCalendarDays(kToday, -10 - 28 * i);
        f.periodEndDate = addCalendarDays(f.startDate, 4);
        f.periodEndStatus = PeriodEndStatus::ended;
        if (i > 0)
            f.nextCycleStartDate = addCalendarDays(f.startDate, 28);
        f.createdAt = f.startDate;
        f.updatedAt = f.startDate;
        state.cycles << MenstrualCycle(f);
    }
    for (int k = -3; k <= 3; ++k) {
        CycleDayObservations seen;
        seen.moodTags = {CycleMoodTag::calm};
        seen.note = u"n"_s;
        CycleDayLog::Fields f;
        f.id = u"l%1"_s.arg(k + 3);
        f.userId = state.userId;
        f.date = addCalendarDays(kToday, k);
        f.observations = seen;
        f.createdAt = f.date;
        f.updatedAt = f.date;
        state.visibleLogs << CycleDayLog(f);
    }
    state.dayLog = state.visibleLogs.at(3);
    CyclePredictionDetails details;
    details.mostLikelyNextPeriodStart = addCalendarDays(kToday, 18);
    details.nextPeriodWindowStart = addCalendarDays(kToday, 16);
    details.nextPeriodWindowEnd = addCalendarDays(kToday, 20);
    state.prediction = CyclePrediction(CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {}, kToday,
                                       cycles, cycles, details);
    return state;
}

void BM_OverviewRebuild(benchmark::State &bench)
{
    const int cycles = int(bench.range(0));
    auto machine = std::make_shared<BenchMachine>();
    const CycleTrackingState base = stateWith(cycles);
    machine->set(base);
    QWidget host;
    host.resize(800, 900);
    auto *overview = new CycleOverviewPage({.machine = machine, .now = [] { return kToday; }}, &host);
    overview->resize(760, 2000);
    host.show();
    QApplication::processEvents();
    int serial = 0;
    for (auto _ : bench) {
        CycleTrackingState next = base;
        next.feedbackSerial = ++serial;
        machine->set(std::move(next));
        benchmark::DoNotOptimize(overview->body());
        bench.PauseTiming();
        // The old layout goes as it would between two frames.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bench.ResumeTiming();
    }
    bench.counters["cycles"] = cycles;
    delete overview;
    machine->close();
    QApplication::processEvents();
}
// One cycle, and ten years of them.
BENCHMARK(BM_OverviewRebuild)->Arg(1)->Arg(130)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
