// The cycle engines over a user's records at 1k day logs (36 cycles) and at ten years (130
// cycles, 3,650 day logs), each with a pill programme of two years whose withdrawal bleeds are
// recorded: the calendar's month (31 projected days, each with its observed status, and the pill
// card's bleeding forecast), which must fit one 16 ms frame; the prediction the state machine
// makes on each load; and the body and mood forecast over a year of daily life data.
// The body and mood forecast's load over the encrypted box store as well: ten years of cycles and
// day logs and a year of check-ins, nightly reviews, focus sessions, weigh-ins and 30 habits with
// their completions, the forecast read and calculated against one decode of the records of its year.
// Run: taskset -c 8 build-release/bench/cycle_engines_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_calendar_projector.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_pill_bleeding_forecast.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/models/energy_models.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"
#include "features/nightly_review/data/models/nightly_review_model.h"
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "focus_seed.h"

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace vevuvi;

namespace {

const QString engineUser = u"bench-user"_s;

// `cycles` counts the natural cycles alone. `records()` adds 26 pill bleeds to them, so the two
// sizes hold 62 and 156 cycles in total.
struct EngineSize {
    int cycles;
    int dayLogs;
};

// The benchmarks' argument is an index into this array, not a count of records.
constexpr EngineSize engineSizes[] = {{36, 1000}, {130, 3650}};

// The first day of the month shown: a month inside the pill programme.
const DateTime monthStart = DateTime::local(2026, 11, 1);

// `cycles` and `dayLogs` of an `EngineSize` scale the first two lists; `life` has 365 days at
// either size.
struct Records {
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    CycleContraceptivePillPlan plan;
    CycleSettings settings;
    QList<CycleLifeDailyData> life;
};

// The period covers five days, first and last included. Without `next` the cycle stays open: no
// following start is recorded for it.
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

// Works outwards from `monthStart`: the pill starts 26 × 28 = 728 days before it, natural cycles
// are laid backwards from the pill's start, and the day logs are laid backwards from the end of
// the 31 days shown. `monthStart` is thus the first day of the 27th pack.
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
    // Walks back from the pill's start with lengths of 27, 28, 29, 30 and 27 again, so the newest
    // natural cycle starts 27 days before the first pill. Prepending leaves the list oldest first,
    // which the next loop needs to take starts[i + 1] as the following start.
    for (int i = 0; i < size.cycles; ++i) {
        start = addCalendarDays(start, -(27 + i % 4));
        starts.prepend(start);
    }
    for (int i = 0; i < starts.size(); ++i)
        r.cycles.append(engineCycle(i, starts[i], i + 1 < starts.size() ? std::optional(starts[i + 1]) : std::nullopt,
                                    CycleBleedingContext::naturalCycle));
    // Offset 22 is the second pill-free day of a pack, as offsets 0 to 20 are its 21 pill days.
    // The last bleed, of pack 25, starts at 25 × 28 + 22 = 722 days, six days before `monthStart`.
    // Ids start at 1000 to keep clear of the natural cycles' ids, which end at 129.
    for (int pack = 0; pack < 26; ++pack)
        r.cycles.append(engineCycle(1000 + pack, addCalendarDays(pillStart, pack * 28 + 22), std::nullopt,
                                    CycleBleedingContext::hormonalRegimen));
    // One log a day up to the month's end, oldest first.
    const DateTime lastLog = addCalendarDays(monthStart, 30);
    // i is the distance in days from the last log, and what a day holds depends on i alone. The
    // same date therefore gets the same log at both sizes, and the larger size just reaches
    // further back. Ten logs fall after the `today` of the calendar benchmark.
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
    // Oldest first, ending on `monthStart`. The values repeat every 5, 3 and 4 days, so a
    // combination of the three comes back after 60 days.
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
    // Records and prediction are made ahead of the loop, so building them is not in the measured
    // time.
    const Records r = records(engineSizes[state.range(0)]);
    const DateTime today = addCalendarDays(monthStart, 20);
    // The state machine holds the prediction; as a stopped pill would leave it.
    const std::optional<CyclePrediction> prediction =
        CalculateCyclePrediction().call(r.cycles, today, r.logs, std::nullopt, CycleSettings(engineUser));
    const CycleCalendarProjector projector;
    const CycleObservedStatusResolver resolver;
    const CyclePillBleedingForecastEngine bleeding;
    for (auto _ : state) {
        // One iteration is the whole month, 31 projections and 31 statuses plus one bleeding
        // forecast, so the reported time compares directly with a 16 ms frame, which is 16,000 µs.
        // `DoNotOptimize` keeps the compiler from dropping results that nothing reads.
        for (int d = 0; d < 31; ++d) {
            const DateTime day = addCalendarDays(monthStart, d);
            benchmark::DoNotOptimize(projector.project(r.cycles, day, r.logs, r.plan, prediction, true, true, today));
            benchmark::DoNotOptimize(resolver.resolve(r.cycles, day, r.logs));
        }
        benchmark::DoNotOptimize(bleeding.calculate(today, r.cycles, r.plan));
    }
    // Taken from the lists and not from `engineSizes`, so the pill bleeds are counted: 62 for the
    // smaller size, not 36.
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
    // The same call, on the same inputs, that `BM_CalendarMonth` makes once before its loop; here
    // it is the work being timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(calculate.call(r.cycles, today, r.logs, std::nullopt, settings));
}

// The body and mood forecast engine over the last year's logs and life data, natural cycles.
void BM_BodyMoodForecast(benchmark::State &state)
{
    const Records r = records(engineSizes[state.range(0)]);
    const DateTime today = addCalendarDays(monthStart, -30 * 28 + 3);
    QList<MenstrualCycle> natural;
    // Drops the 26 pill bleeds, which leaves the 36 or 130 cycles named by the size.
    for (const MenstrualCycle &c : r.cycles) {
        if (c.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.append(c);
    }
    const CycleSettings settings(engineUser);
    const CyclePrediction prediction = CalculateCyclePrediction().call(natural, today, r.logs, std::nullopt, settings);
    QList<CycleDayLog> year;
    // Both ends are included, so the window spans 366 dates. The selection is done before the loop
    // and costs the measurement nothing.
    for (const CycleDayLog &log : r.logs) {
        if (!log.date().isBefore(addCalendarDays(today, -365)) && !log.date().isAfter(today))
            year.append(log);
    }
    const CycleBodyMoodForecastEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.calculate(natural, today, r.life, year, prediction, settings));
}

// 0 and 1 are the indexes of `engineSizes`: a size added there needs its own Arg here to be run,
// and an Arg without an entry would read past the array.
void engineArgs(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CalendarMonth)->Apply(engineArgs);
BENCHMARK(BM_Prediction)->Apply(engineArgs);
BENCHMARK(BM_BodyMoodForecast)->Apply(engineArgs);

// --- The forecast over the store ------------------------------------------------------------

const QString kUser = u"local-user"_s;
// The box names here must be those the data sources read. With a wrong name the forecast would
// find none of those records, while `BM_DecodeYear`, which works from maps in memory, would still
// decode them and the ratio would mean nothing.
const QString kReviews = u"vevuvi_nightly_reviews"_s;
const QString kCheckIns = u"vevuvi_morning_check_ins"_s;
const QString kSessions = u"vevuvi_focus_sessions"_s;
const QString kHabits = QString::fromUtf16(DatabaseBoxes::habits);
const QString kCompletions = u"vevuvi_habit_completions"_s;
// The one "now" of the store benchmarks: the seeded days count back from it and the clock and the
// decoders return or receive it, so the records stay equally old whatever day the benchmark runs.
const DateTime kNow = DateTime::local(2026, 6, 15, 9, 30);
constexpr int kYearDays = 365;
constexpr int kTenYearDays = 3650;
constexpr int kHabitCount = 30;

// Handed to the repositories and the habit decoders. Both methods give the same instant, one in
// local time and one in UTC.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Midnight n days before `kNow`'s date. The 9:30 is dropped first, so callers can add a time of
// day: dayBack(0).add(7h) is 07:00 on 15 June.
DateTime dayBack(int n)
{
    return addCalendarDays(DateTime::local(kNow.year(), kNow.month(), kNow.day()), -n);
}

// Padding to six digits makes the text order of the ids their number order: name("log-", 7) is
// log-000007. The largest number used, 10,949 for a completion, fits.
QString name(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(6, u'0');
}

// One decode per kind: the stored map to the record the repositories hand out.
struct DayLogDecode {
    // `Engines::add` takes one of these structs as its Model and needs nothing from it but this
    // static function; a new kind of record needs a struct with the same signature.
    static CycleDayLog decode(const ValueMap &m) { return CycleDayLogModel::fromMap(m); }
};
struct CheckInDecode {
    // The entity is made with `kNow` and not the real time, so the result does not depend on when
    // the benchmark runs.
    static MorningCheckIn decode(const ValueMap &m) { return MorningCheckInModel(m).toEntity(kNow); }
};
struct ReviewDecode {
    static NightlyReview decode(const ValueMap &m) { return NightlyReviewModel::fromMap(m).toEntity(); }
};
struct SessionDecode {
    static FocusSession decode(const ValueMap &m) { return FocusModel::fromMap(m).toEntity(kNow); }
};
struct WeightDecode {
    static WeightEntry decode(const ValueMap &m) { return WeightEntryModel::fromMap(m); }
};
struct HabitDecode {
    static Habit decode(const ValueMap &m) { return HabitMapper::toEntity(HabitModel(m), FixedClock()); }
};
struct CompletionDecode {
    static HabitCompletion decode(const ValueMap &m)
    {
        return HabitMapper::completionToEntity(HabitCompletionModel(m), FixedClock());
    }
};

// QCoro's waitFor never returns when the task throws: this one rethrows.
template <typename T>
T settled(QCoro::Task<T> task)
{
    // An optional, so T needs no default constructor; it stays empty when the task throws.
    std::optional<T> result;
    std::exception_ptr failure;
    // A coroutine lambda reaches its captures through the lambda object, so that object has to
    // outlive the coroutine. Naming it as a local does this: `waitFor` returns after the coroutine
    // has finished, and the lambda goes away after that.
    const auto awaited = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            // Caught inside the coroutine so that it ends normally and `waitFor` can return; the
            // exception is carried out by hand.
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(awaited());
    // Must precede the return, which would otherwise read an empty optional after a failure.
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

using Decoder = void (*)(const ValueMap &);
// The records of one box, each with its age in days, beside a plain function pointer that hides
// their type, so that boxes of different kinds fit in one map.
struct DayMaps {
    Decoder decode;
    std::vector<std::pair<int, ValueMap>> maps;
};

// The seeded store with the repositories and the forecast built over it, set up once and shared by
// both store benchmarks. `store` is the first member and so is destroyed last, after the boxes in
// `open` and the objects that read through it.
struct Engines {
    Engines() : store(u"cycle_engines_bench"_s)
    {
        seed();
        // Nothing is seeded in these boxes; they are opened so that the sources find them there,
        // though empty. Keeping the pointers in `open` holds the boxes for the whole run.
        for (const QString &box : {QString::fromUtf16(DatabaseBoxes::preferences),
                                   VorrelCycleLocalDataSource::settingsBox, VorrelCycleLocalDataSource::profilesBox,
                                   u"vevuvi_energy_profiles"_s, u"vevuvi_sleep_records"_s, u"vevuvi_analytics"_s})
            open.push_back(store.openFresh(box));
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto clock = std::make_shared<FixedClock>();
        const auto dispatcher = std::make_shared<EventDispatcher>(bus);
        cycles =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        // Real repositories over the one database rather than fakes, so the timed load includes
        // their reads and their mapping from stored maps to entities.
        const auto life = std::make_shared<VevuviCycleLifeDataAdapter>(
            std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(database),
                                                   std::make_shared<DisabledEnergyRemoteDataSource>(), dispatcher,
                                                   clock),
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock),
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock),
            std::make_shared<AnalyticsRepositoryImpl>(
                std::make_shared<VorrelAnalyticsLocalDataSource>(database, [] { return kNow; }),
                std::make_shared<ProductivityScoreCalculator>(), clock),
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher),
            std::make_shared<NightlyReviewRepositoryImpl>(
                std::make_shared<VorrelNightlyReviewLocalDataSource>(database),
                std::make_shared<DisabledNightlyReviewRemoteDataSource>(), dispatcher));
        forecast = std::make_shared<CalculateCycleBodyMoodForecast>(cycles, life);
        // Nothing stored: the defaults, as the repository gives them.
        allCycles = settled(cycles->getCycles(kUser));
        // All ten years of logs are read here for the prediction alone. It is worked out once, so
        // its cost stays out of what `run()` measures.
        const QList<CycleDayLog> logs = settled(cycles->getDayLogs(kUser));
        prediction = CalculateCyclePrediction().call(allCycles, kNow, logs, std::nullopt, settings);
        // The first read decodes and keeps the stores, as the program's first screen has done.
        benchmark::DoNotOptimize(run().signals.size());
    }

    // Blocks until the forecast is ready and rethrows its failure. Cycles and prediction are
    // passed in from the constructor, so they have to be set before the first call.
    CycleBodyMoodForecast run() { return settled(forecast->call(allCycles, kNow, prediction, settings, kUser)); }

    // Keeps each map twice: in `stored`, which `seed()` writes to the box, and in `days`, which
    // `decodeDays` reads without the store. Ids must be unique within a box; a repeated one would
    // be a single record in the box but two in the decode count.
    template <typename Model>
    void add(const QString &box, int daysBack, const QString &id, const ValueMap &map)
    {
        stored[box].insert(Value(id), Value(map));
        DayMaps &kept = days[box];
        // The lambda captures nothing and so converts to the plain `Decoder` pointer. It is set
        // again on each call, which changes nothing as long as a box is always filled with the
        // same Model.
        kept.decode = [](const ValueMap &m) { benchmark::DoNotOptimize(Model::decode(m)); };
        kept.maps.emplace_back(daysBack, map);
    }

    void seed();

    // Decodes the stored records of the last `span` days, every store.
    qsizetype decodeDays(int span) const
    {
        qsizetype decoded = 0;
        // The age test includes `span` itself: for 365 it takes 366 day logs, ages 0 to 365, while
        // the other daily kinds were seeded for ages 0 to 364. Cycles are absent, since `seed()`
        // puts them in `stored` directly.
        for (const auto &[box, kept] : days)
            for (const auto &[back, map] : kept.maps)
                if (back <= span) {
                    kept.decode(map);
                    ++decoded;
                }
        return decoded;
    }

    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    // Box name to the box's full content, id to map, gathered before anything is written.
    std::map<QString, ValueMap> stored;
    std::map<QString, DayMaps> days;
    // Created by its initializer, before the constructor's body hands it to the dispatcher.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CycleRepositoryImpl> cycles;
    std::shared_ptr<CalculateCycleBodyMoodForecast> forecast;
    CycleSettings settings{kUser};
    QList<MenstrualCycle> allCycles;
    // A placeholder until the constructor has read the history and can calculate the real one.
    CyclePrediction prediction = CyclePrediction::empty(kNow);
};

// Ten years of day logs and a cycle every 28 days; a year of one check-in, one review, two focus
// sessions and one weigh-in a day; 30 daily habits, each done on most days.
void Engines::seed()
{
    // Record times such as this are converted to UTC, while the days themselves stay local dates.
    const DateTime created = dayBack(kTenYearDays).toUtc();
    // d is the age in days, so the loop runs from today backwards and the ids count up into the
    // past.
    for (int d = 0; d < kTenYearDays; ++d) {
        const DateTime day = dayBack(d);
        const int cycleDay = (kTenYearDays - d) % 28;
        CycleDayObservations observations{.bleeding =
                                              cycleDay < 5 ? BleedingIntensity::medium : BleedingIntensity::none,
                                          .moodTags = {CycleMoodTag::calm},
                                          .discharge = CervicalDischarge::creamy,
                                          .note = u"یادداشت روز"_s};
        if (cycleDay >= 24)
            observations.symptoms = {{CycleSymptomType::headache, CycleIntensity::mild},
                                     {CycleSymptomType::bloating, CycleIntensity::moderate}};
        const CycleDayLog log({.id = name("log-", d),
                               .userId = kUser,
                               .date = day,
                               .observations = observations,
                               .createdAt = created,
                               .updatedAt = created});
        add<DayLogDecode>(VorrelCycleLocalDataSource::dayLogsBox, d, log.id(), CycleDayLogModel::toMap(log));
    }
    // Cycles start 28 days apart, the newest 24 days ago, so today is late in a cycle.
    const int cycleCount = kTenYearDays / 28;
    ValueMap cycleMaps;
    // i = 0 is the oldest of the 130 cycles, starting 24 + 28 × 129 = 3,636 days ago and followed
    // by the one 3,608 days ago. The newest, i = 129, started 24 days ago and has no next start.
    for (int i = 0; i < cycleCount; ++i) {
        const int back = 24 + 28 * (cycleCount - 1 - i);
        const std::optional<DateTime> next = i + 1 < cycleCount ? std::optional(dayBack(back - 28)) : std::nullopt;
        const MenstrualCycle cycle({.id = name("cycle-", i),
                                    .userId = kUser,
                                    .startDate = dayBack(back),
                                    .periodEndDate = dayBack(back - 4),
                                    .periodEndStatus = PeriodEndStatus::ended,
                                    .nextCycleStartDate = next,
                                    .createdAt = created,
                                    .updatedAt = created});
        cycleMaps.insert(Value(cycle.id()), Value(MenstrualCycleModel::toMap(cycle)));
    }
    // Bypasses `add`, so the cycles are stored but not counted among the decoded records. `run()`
    // does not load them either: it is given the list read at setup.
    stored[VorrelCycleLocalDataSource::cyclesBox] = cycleMaps;

    QStringList habitIds;
    for (int h = 0; h < kHabitCount; ++h) {
        HabitFields f;
        f.id = name("habit-", h);
        f.title = u"عادت "_s + QString::number(h);
        // Thirty days before the year begins, so each habit is older than its first completion.
        f.createdAt = dayBack(kYearDays + 30).toUtc();
        f.updatedAt = f.createdAt;
        const Habit habit(f);
        habitIds.append(habit.id());
        // Age 0, because a habit belongs to no single day: whatever the span, `decodeDays`
        // includes the habits.
        add<HabitDecode>(kHabits, 0, habit.id(), HabitMapper::toModel(habit).map());
    }
    for (int d = 0; d < kYearDays; ++d) {
        const DateTime day = dayBack(d);
        {
            MorningCheckIn checkIn;
            checkIn.id = name("checkin-", d);
            checkIn.userId = kUser;
            checkIn.date = day.add(7h);
            // The values cycle with different periods so that days differ: sleep runs from 420 to
            // 479 minutes, quality from 3 to 5, mood from 3 to 9 and energy from 2 to 9.
            checkIn.sleepMinutes = 420 + d % 60;
            checkIn.sleepQuality = 3 + d % 3;
            checkIn.moodScore = 3 + d % 7;
            checkIn.energyScore = 2 + d % 8;
            checkIn.submittedAt = checkIn.date.toUtc();
            add<CheckInDecode>(kCheckIns, d, checkIn.id, MorningCheckInModel::fromEntity(checkIn).toMap());
        }
        {
            NightlyReview review;
            review.id = name("review-", d);
            review.reviewDate = day.add(21h);
            review.submittedAt = review.reviewDate.add(10min).toUtc();
            review.moodScore = 3 + d % 7;
            review.anxietyScore = 1 + d % 9;
            review.userId = kUser;
            review.notes = u"روز خوبی بود"_s;
            review.createdAt = review.reviewDate.toUtc();
            // The dereference relies on `submittedAt` having been set a few lines above.
            review.updatedAt = *review.submittedAt;
            add<ReviewDecode>(kReviews, d, review.id, NightlyReviewModel::fromEntity(review).toMap());
        }
        for (int s = 0; s < 2; ++s) {
            // Two sessions a day, placed at 10:00 and 13:00 local time. Numbering them d * 2 + s
            // keeps the ids apart across days.
            const FocusSession session = bench::completedFocusSession(name("focus-", d * 2 + s),
                                                                      day.add(std::chrono::hours(10 + 3 * s)).toUtc());
            add<SessionDecode>(kSessions, d, session.id, FocusModel::fromEntity(session).toMap());
        }
        {
            const QString id = name("weight-", d);
            add<WeightDecode>(VorrelWeightLocalDataSource::entriesBox, d, id,
                              WeightEntryModel::toMap(WeightEntry{id, 62 + (d % 10) * 0.1, day.add(7h),
                                                                  HealthRecordSource::manual, std::nullopt}));
        }
        for (int h = 0; h < kHabitCount; ++h) {
            // Each habit misses one day in four, shifted by its number so that the misses are
            // spread out. That leaves 22 or 23 of the 30 done on a day and 8,212 completions over
            // the year. Skipped pairs leave gaps in the id numbers, which stay unique.
            if ((d + h) % 4 == 0)
                continue;
            const HabitCompletion c{.id = name("done-", d * kHabitCount + h),
                                    .habitId = habitIds[h],
                                    .date = day,
                                    .value = 1.0,
                                    .createdAt = day.add(20h)};
            add<CompletionDecode>(kCompletions, d, c.id, HabitMapper::completionToModel(c).map());
        }
    }
    // Each box is filled in one call, flushed and closed, then opened again, so the copy kept in
    // `open` comes from what was written and not from the maps just inserted. The database is
    // built after this.
    for (const auto &[box, entries] : stored) {
        const auto seeded = store.openFresh(box);
        seeded->putAllFromMap(entries);
        seeded->flush();
        seeded->close();
        open.push_back(store.openFresh(box));
    }
}

// Built on the first call, so a run filtered to the engine rows skips the seeding, and by then
// `main` has created the application object that `settled` needs. Both callers ask for it before
// their loop, which keeps the setup untimed. If seeding throws, the message is printed and the
// process aborts, as no store row could mean anything.
Engines &engines()
{
    try {
        static Engines e;
        return e;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "seeding failed: %s\n", error.what());
        std::abort();
    }
}

// The forecast of today: a year of day logs and life data read, then the engine.
void BM_ForecastLoadAndCalculation(benchmark::State &state)
{
    Engines &e = engines();
    qsizetype signals = 0;
    for (auto _ : state)
        signals = e.run().signals.size();
    // The count from the last iteration, shown so that a forecast that found nothing does not pass
    // for a fast one.
    state.counters["signals"] = double(signals);
}

// The floor: the stored records of the same year decoded once.
void BM_DecodeYear(benchmark::State &state)
{
    Engines &e = engines();
    qsizetype decoded = 0;
    for (auto _ : state)
        decoded = e.decodeDays(kYearDays);
    // With the present seed this is 10,433: 366 day logs, 30 habits, 8,212 completions, 730
    // sessions, and 365 each of check-ins, reviews and weigh-ins.
    state.counters["records"] = double(decoded);
}

BENCHMARK(BM_ForecastLoadAndCalculation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeYear)->Unit(benchmark::kMicrosecond);

} // namespace

// The application object comes first because `settled` waits in a Qt event loop. `Initialize`
// takes the flags it knows out of `argv`, so whatever is left is a mistyped or unknown argument
// and ends the run with 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Gathers the runs as they are reported, so the spreads and the ratio can be asked for only
    // after `RunSpecifiedBenchmarks`. The names given to it must match the benchmark functions.
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration (min / median / max):\n");
    // The engine rows run at two sizes each: their figures are in the table above.
    for (const char *name : {"BM_ForecastLoadAndCalculation", "BM_DecodeYear"})
        reporter.printSpread(name, 1e6, "µs");
    std::printf("Ratios of the medians:\n");
    // How many times the bare decoding of the same year a full load and calculation costs. The
    // target is printed for the reader and not enforced: the exit code is 0 whatever the ratio.
    std::printf("  forecast / one decode of its year %.2f (target <= 2)\n",
                reporter.medianRatio("BM_ForecastLoadAndCalculation", "BM_DecodeYear"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
