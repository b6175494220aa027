// The fitness store over the real box store, a heavy year against half of it: 2,000 activities,
// 600 workouts (5 exercises of 4 sets), 40 exercises, 20 routines, 365 step records and 395
// summaries. The writes (an activity saved and deleted, a workout saved, a day's steps saved)
// should cost about the same at both sizes; the reads (90 days and all activities, the step
// records, the calendar's month) are timed on a first read, against the engine decoding the
// same boxes, and on a repeat read. CPU times; the ratios printed at the end are what matters.
// Run: build-rel/bench/fitness_store_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/fitness_routine.h"
#include "fitness_seed.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// The one user of every seeded entry and every repository call here, so a read by user matches the
// whole store.
const QString kUser = u"u-1"_s;
// The last day of the year seeded.
const DateTime kYearEnd = DateTime::local(2024, 12, 31);

// How much to seed. stepDays is also the span over which activities and workouts are spread, so it
// sets how far back the history goes.
struct Sizes {
    int activities;
    int workouts;
    int exercises;
    int routines;
    int stepDays;
    // Summaries beyond the one for each step day: 365 + 30 makes the 395 of the full year.
    int extraSummaries;
};
constexpr Sizes kYear{2000, 600, 40, 20, 365, 30};
// Only the dated history is halved; exercises and routines stay at 40 and 20. Since the days
// shrink too, the density holds: about 5.5 activities a day at both sizes (2000 / 365 and 1000 /
// 183).
constexpr Sizes kHalf{1000, 300, 40, 20, 183, 15};

DateTime dayBack(int n)
{
    // Passes day numbers below 1 for any n over 30 and relies on DateTime::local to carry them
    // into earlier months: n = 31 asks for day 0 of December, meaning 30 November. Going by
    // calendar day and not by 24-hour steps keeps the result at local midnight.
    return DateTime::local(kYearEnd.year(), kYearEnd.month(), kYearEnd.day() - n);
}

FitnessActivity activity(const QString &id, int i, int days)
{
    // Spreads activities by index alone, so each run seeds the same data. With days = 365, i = 400
    // falls 35 days back at 6 + 400 % 14 = 14:00, on 26 November. Hours stay within 6 to 19, so an
    // activity never starts on another day than the one chosen.
    const DateTime start = dayBack(i % days).add(std::chrono::hours(6 + i % 14));
    return FitnessActivity{.id = id,
                           .userId = kUser,
                           .type = FitnessActivityType::running,
                           .startedAt = start,
                           .duration = 40min,
                           .distanceMeters = 5000.0,
                           .note = u"تمرین صبح"_s,
                           .createdAt = start,
                           .updatedAt = start};
}

WorkoutSession workout(const QString &id, int i, int days)
{
    // Every workout starts at 18:00 on its day and uses the default load, so workouts differ only
    // in their ids and dates and cost the same to encode.
    return bench::seededWorkout(
        id, kUser, dayBack(i % days).add(18h), [](int e) { return u"x"_s + QString::number(e); },
        [](int, int) { return bench::SeededSetLoad{}; });
}

StepDailyRecord stepDay(int n, qint64 steps)
{
    // The update time is 23 hours into the record's own day, so a later day also carries a later
    // stamp.
    return StepDailyRecord{.userId = kUser, .date = dayBack(n), .steps = steps, .updatedAt = dayBack(n).add(23h)};
}

QString name(const char *prefix, int i)
{
    // Padding to five digits makes text order equal number order: name("a", 42) is "a00042" and
    // sorts before "a00100". The benchmarks rebuild seeded ids with the same call, so a change
    // here changes both sides together.
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(5, u'0');
}

// One store seeded with a year or half of it, its data source and repository.
struct World {
    // Fills and opens each box first and creates the data source last, through renew(), so that
    // its first read finds all of the data in place.
    explicit World(const Sizes &sizes) : store(u"fitness_store_bench"_s)
    {
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        // Writes one box in a single batch and flushes it, so the seeding is not left pending when
        // timing starts.
        const auto put = [&](const char *box, const ValueMap &entries) {
            const auto opened = store.openFresh(QString::fromLatin1(box));
            opened->putAllFromMap(entries);
            opened->flush();
            // The store reads only boxes that are open, as the program keeps them.
            open.push_back(opened);
        };
        // One map is reused for box after box, hence the clear() after each put; without it,
        // entries of one kind would also land in the next box.
        ValueMap entries;
        for (int i = 0; i < sizes.activities; ++i)
            entries.insert(Value(name("a", i)),
                           Value(FitnessActivityModel{activity(name("a", i), i, sizes.stepDays)}.toMap()));
        put("vevuvi_fitness_activities", entries);
        entries.clear();
        for (int i = 0; i < sizes.workouts; ++i)
            entries.insert(Value(name("w", i)),
                           Value(WorkoutSessionModel{workout(name("w", i), i, sizes.stepDays)}.toMap()));
        put("vevuvi_fitness_workout_sessions", entries);
        entries.clear();
        for (int i = 0; i < sizes.exercises; ++i)
            entries.insert(Value(name("x", i)), Value(ExerciseModel{Exercise{.id = name("x", i),
                                                                             .userId = kUser,
                                                                             .name = name("Exercise ", i),
                                                                             .createdAt = kYearEnd,
                                                                             .updatedAt = kYearEnd}}
                                                          .toMap()));
        put("vevuvi_fitness_exercises", entries);
        entries.clear();
        for (int i = 0; i < sizes.routines; ++i) {
            // Weekdays cycle through i % 7, so 20 routines cover the whole week, two or three to a
            // day. Each starts at minute 1080, which is 18:00, and its schedule begins stepDays
            // back, well before the December that calendarMonth resolves.
            const Routine routine{.id = name("r", i),
                                  .userId = kUser,
                                  .title = name("Routine ", i),
                                  .exercises = {RoutineExerciseTemplate{.id = name("rx", i),
                                                                        .exerciseId = u"x0"_s,
                                                                        .exerciseNameSnapshot = u"اسکوات هالتر"_s}},
                                  .schedule = RoutineSchedule{.weekdays = {RoutineWeekday(i % 7)},
                                                              .startMinuteOfDay = 18 * 60,
                                                              .startsOn = dayBack(sizes.stepDays)},
                                  .createdAt = kYearEnd,
                                  .updatedAt = kYearEnd};
            entries.insert(Value(routine.id), Value(RoutineModel{routine}.toMap()));
        }
        put("vevuvi_fitness_routines", entries);
        entries.clear();
        ValueMap summaries;
        for (int n = 0; n < sizes.stepDays; ++n) {
            const StepDailyRecordModel record{stepDay(n, 6000 + n)};
            // The key comes from the model and not from name(), so that a later save of the same
            // user and day can address the seeded entry.
            entries.insert(Value(record.storageKey()), Value(record.toMap()));
            // Copies date, steps and stamp from the record, so the two boxes agree on each day
            // before the extra summaries are added.
            const FitnessStepSummaryModel summary{.id = name("s", n),
                                                  .userId = kUser,
                                                  .date = record.entity.date,
                                                  .steps = record.entity.steps,
                                                  .updatedAt = record.entity.updatedAt};
            summaries.insert(Value(summary.id), Value(summary.toMap()));
        }
        // A summary more for some days, as a second device leaves them.
        for (int n = 0; n < sizes.extraSummaries; ++n) {
            // The "t" ids keep these from replacing the "s" summaries. They fall on every seventh
            // day, 0 to 203 for the year and 0 to 98 for the half, always a day that already has a
            // record, and their 100 steps are far below its 6000 or more.
            const FitnessStepSummaryModel summary{
                .id = name("t", n), .userId = kUser, .date = dayBack(n * 7), .steps = 100, .updatedAt = dayBack(n * 7)};
            summaries.insert(Value(summary.id), Value(summary.toMap()));
        }
        put("vevuvi_fitness_step_records", entries);
        put("vevuvi_fitness_step_summaries", summaries);
        // Nothing is seeded in these last two boxes, but they still have to be opened for the
        // store to read them.
        put("vevuvi_fitness_walking_sessions", {});
        put("vevuvi_fitness_settings", {});
        renew();
    }

    // A fresh data source and repository: their first read loads the boxes.
    void renew()
    {
        local = std::make_shared<VorrelFitnessLocalDataSource>(database, DefaultUuidService::shared());
        repository =
            std::make_shared<FitnessRepositoryImpl>(local, std::make_shared<const FitnessDataIntegrityService>(),
                                                    std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
    }

    // Members are destroyed in reverse order, so the repository, data source, database and box
    // handles are all let go before the store they came from. Keep `store` first.
    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<VorrelFitnessLocalDataSource> local;
    std::shared_ptr<FitnessRepositoryImpl> repository;
};

World &world(const Sizes &sizes)
{
    // Compares addresses, not values: pass kYear or kHalf itself, since a copy of kYear would
    // select the half store. Each world is seeded on the first call that needs it and then shared
    // by all later benchmarks, so what a write benchmark saves is still there for those that
    // follow.
    if (&sizes == &kYear) {
        static World year(kYear);
        return year;
    }
    static World half(kHalf);
    return half;
}

// The task's result; a failure ends the program (QCoro::waitFor would wait for ever).
template <typename T>
T run(QCoro::Task<T> task)
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    // optional<void> does not exist, so a void task stores a monostate, and one runner serves both
    // kinds of task.
    std::optional<Stored> value;
    // The wrapper handles failure inside the coroutine, so no exception reaches waitFor. It
    // captures nothing and takes the task by value, which moves the task into the coroutine's own
    // frame; `out` may point at a local because run() blocks until the wrapper has finished.
    auto runner = [](QCoro::Task<T> awaited, std::optional<Stored> *out) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await awaited;
                out->emplace();
            } else {
                out->emplace(co_await awaited);
            }
        } catch (const std::exception &error) {
            qFatal("a fitness call failed: %s", error.what());
        } catch (...) {
            qFatal("a fitness call failed");
        }
    };
    // Blocks until the task completes. The benchmarks call run() inside their timed loops, so this
    // wait and the event pass after it are both part of the measured cost.
    QCoro::waitFor(runner(std::move(task), &value));
    // The announcements wait for the event loop.
    QCoreApplication::processEvents();
    // `value` is always set by now, since both failure paths end the program.
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

const Sizes &sizesOf(int year)
{
    // Returns a reference to the constant itself, as world() tells the two sizes apart by address.
    return year == 1 ? kYear : kHalf;
}

void BM_SaveActivity(benchmark::State &state, int year)
{
    World &w = world(sizesOf(year));
    // The program has read its activities long before it saves one.
    run(w.repository->getActivities(kUser, std::nullopt, std::nullopt));
    int i = 0;
    for (auto _ : state) {
        // Reuses 500 ids that both sizes have seeded, so each save replaces an activity and the
        // store does not grow. The unwrapped i sets the date, so an id comes back changed: a00000
        // is saved on day 0 at 06:00 for i = 0, and on day 50 at 16:00 for i = 500.
        run(w.repository->saveActivity(activity(name("a", i % 500), i, 90)));
        ++i;
    }
}

void BM_DeleteActivity(benchmark::State &state, int year)
{
    World &w = world(sizesOf(year));
    run(w.repository->getActivities(kUser, std::nullopt, std::nullopt));
    int i = 0;
    for (auto _ : state) {
        // No seeded activity has a "d" id, so each round adds one entry and removes it again,
        // leaving the box at its size.
        const QString id = name("d", i++ % 50);
        state.PauseTiming();
        // A delete needs something to remove. The save that provides it runs with the clock
        // stopped, so only the delete is counted.
        run(w.repository->saveActivity(activity(id, i, 90)));
        state.ResumeTiming();
        run(w.repository->deleteActivity(kUser, id));
    }
}

void BM_SaveWorkoutSession(benchmark::State &state, int year)
{
    World &w = world(sizesOf(year));
    // The program has read its workouts long before it saves one.
    run(w.repository->getWorkoutSessions(kUser, std::nullopt, std::nullopt));
    int i = 0;
    for (auto _ : state) {
        // 200 ids lie within both the 300 and the 600 seeded workouts, so each save is a
        // replacement. For i = 200, w00000 returns with its date moved to 20 days back.
        run(w.repository->saveWorkoutSession(workout(name("w", i % 200), i, 90)));
        ++i;
    }
}

void BM_SaveStepRecord(benchmark::State &state, int year)
{
    World &w = world(sizesOf(year));
    // Loads the step records before the timed loop, as the other write benchmarks do with their
    // own data, so the first save does not pay for the load.
    run(w.repository->getStepRecords(kUser, std::nullopt, std::nullopt));
    int i = 0;
    for (auto _ : state) {
        // Goes round the last 30 days with a step count that keeps rising: day 0 gets 9000 steps
        // at i = 0 and 9030 at i = 30, so no save in a loop repeats the one before it for that
        // day.
        StepDailyRecord record = stepDay(i % 30, 9000 + i);
        // Replaces stepDay's stamp with one that grows by a second each round. The increment sits
        // here, after the line above has used i for both day and steps.
        record.updatedAt = kYearEnd.add(std::chrono::seconds(++i));
        run(w.repository->saveStepRecord(record));
    }
}

QList<FitnessActivity> recentActivities(World &w)
{
    // kYearEnd is the start of 31 December, so 24 hours are added to take in that whole day. The
    // range runs from 2 October to the start of 1 January.
    return run(w.repository->getActivities(kUser, dayBack(90), kYearEnd.add(24h)));
}

// The month the calendar shows: routines, activities, completed workouts and the occurrences.
qsizetype calendarMonth(World &w)
{
    const DateTime from = DateTime::local(2024, 12, 1);
    const DateTime to = DateTime::local(2025, 1, 1);
    const QList<Routine> routines = run(w.repository->getRoutines(kUser));
    const QList<FitnessActivity> activities = run(w.repository->getActivities(kUser, from, to));
    const QList<WorkoutSession> workouts = run(w.repository->getWorkoutSessions(kUser, from, to));
    // The summed sizes only give the caller one value that depends on all of the results, so none
    // of the work can be dropped as unused.
    return RoutineScheduleResolver().occurrences(from, routines, to).size() + activities.size() + workouts.size();
}

// Each read on a fresh repository (its first read loads the boxes) with arg 1, again on a
// loaded one with arg 0; the year's store.
template <typename Read>
void timedRead(benchmark::State &state, bool first, Read read)
{
    World &w = world(kYear);
    // Loads the repository once before timing, which is what makes the repeat variant a repeat
    // from its first round. The first variant throws this load away in renew().
    read(w);
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            // Needed in every round, because the read that follows leaves the repository loaded.
            // Building the new objects is not timed, but the loading they do on their first read
            // is.
            w.renew();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(read(w));
    }
}

void BM_GetActivities90Days(benchmark::State &state, int first)
{
    timedRead(state, first == 1, [](World &w) { return recentActivities(w).size(); });
}

void BM_GetActivitiesAll(benchmark::State &state, int first)
{
    timedRead(state, first == 1,
              [](World &w) { return run(w.repository->getActivities(kUser, std::nullopt, std::nullopt)).size(); });
}

void BM_GetStepRecords(benchmark::State &state, int first)
{
    timedRead(state, first == 1,
              [](World &w) { return run(w.repository->getStepRecords(kUser, std::nullopt, std::nullopt)).size(); });
}

void BM_CalendarMonth(benchmark::State &state, int first)
{
    timedRead(state, first == 1, [](World &w) { return calendarMonth(w); });
}

// The engine's share: every value of the boxes a read loads, decoded by its model.
template <typename Model>
qsizetype decodeBox(World &w, const char *box)
{
    qsizetype decoded = 0;
    // Goes to the database directly, past the data source and repository, so whatever those hold
    // in memory does not shorten it. The filter accepts every key.
    w.database->forEachEntry(
        QString::fromLatin1(box), [](const boxstore::FrameKey &) { return true; },
        [&](const boxstore::FrameKey &, const Value *stored) {
            // Entries without a value, or whose value is not a map, are neither decoded nor
            // counted.
            if (stored && stored->isMap()) {
                benchmark::DoNotOptimize(Model::fromMap(stored->toMap()));
                ++decoded;
            }
        });
    return decoded;
}

void BM_EngineDecodeActivities(benchmark::State &state)
{
    World &w = world(kYear);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBox<FitnessActivityModel>(w, "vevuvi_fitness_activities"));
}

// Decodes both the records and the summaries, to match the boxes behind a read of step records.
void BM_EngineDecodeSteps(benchmark::State &state)
{
    World &w = world(kYear);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBox<StepDailyRecordModel>(w, "vevuvi_fitness_step_records")
                                 + decodeBox<FitnessStepSummaryModel>(w, "vevuvi_fitness_step_summaries"));
}

void BM_EngineDecodeCalendar(benchmark::State &state)
{
    World &w = world(kYear);
    // Decodes the activity and workout boxes whole, although the calendar asks for one month,
    // because a first read loads the full boxes.
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBox<RoutineModel>(w, "vevuvi_fitness_routines")
                                 + decodeBox<FitnessActivityModel>(w, "vevuvi_fitness_activities")
                                 + decodeBox<WorkoutSessionModel>(w, "vevuvi_fitness_workout_sessions"));
}

// The writes at half a year (1,000 activities) and at the year; the reads first and again.
void registerAll()
{
    const auto sized = [](const char *name, void (*fn)(benchmark::State &, int)) {
        // The suffixes must match the names printRatios looks up. The number after fn is handed to
        // the benchmark as its second argument: here 0 is the half and 1 the year.
        benchmark::RegisterBenchmark((std::string(name) + "/half").c_str(), fn, 0)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + "/year").c_str(), fn, 1)->Unit(benchmark::kMicrosecond);
    };
    sized("BM_SaveActivity", BM_SaveActivity);
    sized("BM_DeleteActivity", BM_DeleteActivity);
    sized("BM_SaveWorkoutSession", BM_SaveWorkoutSession);
    sized("BM_SaveStepRecord", BM_SaveStepRecord);
    const auto read = [](const char *name, void (*fn)(benchmark::State &, int)) {
        // The same int means something else for reads: 1 renews the repository each round and 0
        // keeps it loaded. Both use the year's store.
        benchmark::RegisterBenchmark((std::string(name) + "/first").c_str(), fn, 1)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + "/repeat").c_str(), fn, 0)->Unit(benchmark::kMicrosecond);
    };
    read("BM_GetActivities90Days", BM_GetActivities90Days);
    read("BM_GetActivitiesAll", BM_GetActivitiesAll);
    read("BM_GetStepRecords", BM_GetStepRecords);
    read("BM_CalendarMonth", BM_CalendarMonth);
    benchmark::RegisterBenchmark("BM_EngineDecodeActivities", BM_EngineDecodeActivities)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EngineDecodeSteps", BM_EngineDecodeSteps)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EngineDecodeCalendar", BM_EngineDecodeCalendar)->Unit(benchmark::kMicrosecond);
}

// Looks results up by name, so it must run after the benchmarks. The limits in the headings are
// only printed; nothing here compares against them or changes the exit code.
void printRatios(const bench::SpreadReporter &reporter)
{
    std::printf("\nWrites, CPU us per call (half a year / the year, ratio; at most 1.5 expected):\n");
    for (const char *name : {"BM_SaveActivity", "BM_DeleteActivity", "BM_SaveWorkoutSession", "BM_SaveStepRecord"}) {
        const double half = reporter.median(std::string(name) + "/half");
        const double year = reporter.median(std::string(name) + "/year");
        // Medians are in seconds, hence the 1e6 for microseconds. Medians of 20 us and 24 us print
        // as x1.20, and a half of zero prints x0.00 instead of dividing by it.
        std::printf("  %-24s %9.1f / %9.1f   x%.2f\n", name, half * 1e6, year * 1e6, half > 0 ? year / half : 0.0);
    }
    std::printf("\nReads of the year, CPU us (first, repeat, the engine decoding the same boxes; first at most "
                "2x the engine):\n");
    // Pairs each read with the decode of the boxes it loads. Both activity reads share one
    // baseline, since 90 days and all of them load the same box.
    const std::pair<const char *, const char *> reads[] = {{"BM_GetActivities90Days", "BM_EngineDecodeActivities"},
                                                           {"BM_GetActivitiesAll", "BM_EngineDecodeActivities"},
                                                           {"BM_GetStepRecords", "BM_EngineDecodeSteps"},
                                                           {"BM_CalendarMonth", "BM_EngineDecodeCalendar"}};
    for (const auto &[name, engine] : reads) {
        const double first = reporter.median(std::string(name) + "/first");
        const double repeat = reporter.median(std::string(name) + "/repeat");
        const double decode = reporter.median(engine);
        std::printf("  %-24s %9.1f %9.1f %9.1f   first x%.2f of the engine\n", name, first * 1e6, repeat * 1e6,
                    decode * 1e6, decode > 0 ? first / decode : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any benchmark runs, because run() relies on Qt's event loop.
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv; whatever is left is reported as unknown and ends
    // the program before any store is seeded.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    std::fflush(stdout);
    return 0;
}
