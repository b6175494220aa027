// The cycle engines over a user's records at 1k day logs (36 cycles) and at ten years (130
// cycles, 3,650 day logs), each with a pill programme of two years whose withdrawal bleeds are
// recorded: the calendar's month (31 projected days, each with its observed status, and the pill
// card's bleeding forecast), which must fit one 16 ms frame; the prediction the state machine
// makes on each load; and the body and mood forecast over a year of daily life data.
// Run: taskset -c 8 build-release/bench/cycle_engines_bench --benchmark_repetitions=5
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_calendar_projector.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_pill_bleeding_forecast.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const QString engineUser = u"bench-user"_s;

struct EngineSize {
    int cycles;
    int dayLogs;
};

constexpr EngineSize engineSizes[] = {{36, 1000}, {130, 3650}};

// The first day of the month shown: a month inside the pill programme.
const DateTime monthStart = DateTime::local(2026, 11, 1);

struct Records {
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    CycleContraceptivePillPlan plan;
    CycleSettings settings;
    QList<CycleLifeDailyData> life;
};

MenstrualCycle engineCycle(int index, const DateTime &start, std::optional<DateTime> next, CycleBleedingContext context)
{
    return MenstrualCycle({.id = u"c"_s + QString::number(index),
                           .userId = engineUser,
                           .startDate = start,
                           .periodEndDate = addCalendarDays(start, 4),
                           .periodEndStatus = PeriodEndStatus::ended,
                           .nextCycleStartDate = next,
                           .bleedingContext = context,
                           .createdAt = start,
                           .updatedAt = start});
}

Records records(const EngineSize &size)
{
    // Two years of 21 + 7 packs end the history; natural cycles of 27 to 30 days come before.
    const DateTime pillStart = addCalendarDays(monthStart, -26 * 28);
    CycleContraceptivePillPlan plan({.displayName = u"LD"_s, .startedOn = pillStart});
    Records r{.plan = plan,
              .settings = CycleSettings({.userId = engineUser,
                                         .showEstimatedFertileWindow = true,
                                         .contraceptionMethod = CycleContraceptionMethod::combinedPill,
                                         .pillPlan = plan})};
    QList<DateTime> starts;
    DateTime start = pillStart;
    for (int i = 0; i < size.cycles; ++i) {
        start = addCalendarDays(start, -(27 + i % 4));
        starts.prepend(start);
    }
    for (int i = 0; i < starts.size(); ++i)
        r.cycles.append(engineCycle(i, starts[i], i + 1 < starts.size() ? std::optional(starts[i + 1]) : std::nullopt,
                                    CycleBleedingContext::naturalCycle));
    for (int pack = 0; pack < 26; ++pack)
        r.cycles.append(engineCycle(1000 + pack, addCalendarDays(pillStart, pack * 28 + 22), std::nullopt,
                                    CycleBleedingContext::hormonalRegimen));
    // One log a day up to the month's end, oldest first.
    const DateTime lastLog = addCalendarDays(monthStart, 30);
    for (int i = size.dayLogs - 1; i >= 0; --i) {
        const DateTime day = addCalendarDays(lastLog, -i);
        CycleDayObservations o{.bleeding = i % 28 < 4 ? BleedingIntensity::medium : BleedingIntensity::none};
        o.symptoms.append({.type = i % 3 == 0 ? CycleSymptomType::headache : CycleSymptomType::bloating,
                           .intensity = CycleIntensity::mild});
        if (i % 7 == 0)
            o.moodTags.append(CycleMoodTag::irritable);
        r.logs.append(CycleDayLog({.id = u"l"_s + QString::number(i),
                                   .userId = engineUser,
                                   .date = day,
                                   .observations = o,
                                   .createdAt = day,
                                   .updatedAt = day}));
    }
    for (int i = 364; i >= 0; --i)
        r.life.append({.date = addCalendarDays(monthStart, -i),
                       .sleepMinutes = 420,
                       .sleepQuality = 3.0 + (i % 5) * 0.3,
                       .morningMood = 3.5,
                       .eveningMood = 3.0 + (i % 3) * 0.5,
                       .anxiety = 2.0,
                       .energy = 3.0 + (i % 4) * 0.4});
    return r;
}

// The calendar's month: every day projected with its observed status, and the pill card's
// bleeding forecast of the selected day.
void BM_CalendarMonth(benchmark::State &state)
{
    const Records r = records(engineSizes[state.range(0)]);
    const DateTime today = addCalendarDays(monthStart, 20);
    // The state machine holds the prediction; as a stopped pill would leave it.
    const std::optional<CyclePrediction> prediction =
        CalculateCyclePrediction().call(r.cycles, today, r.logs, std::nullopt, CycleSettings(engineUser));
    const CycleCalendarProjector projector;
    const CycleObservedStatusResolver resolver;
    const CyclePillBleedingForecastEngine bleeding;
    for (auto _ : state) {
        for (int d = 0; d < 31; ++d) {
            const DateTime day = addCalendarDays(monthStart, d);
            benchmark::DoNotOptimize(projector.project(r.cycles, day, r.logs, r.plan, prediction, true, true, today));
            benchmark::DoNotOptimize(resolver.resolve(r.cycles, day, r.logs));
        }
        benchmark::DoNotOptimize(bleeding.calculate(today, r.cycles, r.plan));
    }
    state.counters["cycles"] = double(r.cycles.size());
    state.counters["dayLogs"] = double(r.logs.size());
}

// The prediction of one load, natural history only (the pill stopped).
void BM_Prediction(benchmark::State &state)
{
    const Records r = records(engineSizes[state.range(0)]);
    const DateTime today = addCalendarDays(monthStart, 20);
    const CalculateCyclePrediction calculate;
    const CycleSettings settings(engineUser);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculate.call(r.cycles, today, r.logs, std::nullopt, settings));
}

// The body and mood forecast engine over the last year's logs and life data, natural cycles.
void BM_BodyMoodForecast(benchmark::State &state)
{
    const Records r = records(engineSizes[state.range(0)]);
    const DateTime today = addCalendarDays(monthStart, -30 * 28 + 3);
    QList<MenstrualCycle> natural;
    for (const MenstrualCycle &c : r.cycles) {
        if (c.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.append(c);
    }
    const CycleSettings settings(engineUser);
    const CyclePrediction prediction = CalculateCyclePrediction().call(natural, today, r.logs, std::nullopt, settings);
    QList<CycleDayLog> year;
    for (const CycleDayLog &log : r.logs) {
        if (!log.date().isBefore(addCalendarDays(today, -365)) && !log.date().isAfter(today))
            year.append(log);
    }
    const CycleBodyMoodForecastEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.calculate(natural, today, r.life, year, prediction, settings));
}

void engineArgs(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CalendarMonth)->Apply(engineArgs);
BENCHMARK(BM_Prediction)->Apply(engineArgs);
BENCHMARK(BM_BodyMoodForecast)->Apply(engineArgs);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
