// The fitness analytics over the real box store and repositories, on a year: 2,000 activities,
// 600 workouts (5 exercises of 4 sets), 365 step records and summaries, 365 morning check-ins and
// weigh-ins and 13 cycles. The all-time analytics, the life analytics of that report and the
// all-time history are timed on a first read (fresh repositories: their first read loads the
// boxes) and on a repeat read, against the engine decoding the boxes each reads. An activity saved
// through the activity machine (the save and its reload of the list) costs about the same at
// 1,000 activities and at the year. CPU times; the ratios printed at the end are what matters.
// Run: build-rel/bench/fitness_analytics_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/models/energy_models.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/fitness/data/adapters/vevuvi_fitness_life_data_adapter.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/models/fitness_activity_model.h"
#include "features/fitness/data/models/step_daily_record_model.h"
#include "features/fitness/data/models/workout_session_model.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/analytics/fitness_analytics.h"
#include "features/fitness/domain/analytics/fitness_history.h"
#include "features/fitness/domain/analytics/fitness_life_analytics.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/presentation/fitness_activity_bloc.h"
#include "features/fitness/presentation/fitness_steps_bloc.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/steps/step_period_chart.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "fitness_seed.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// The seeds and the reads have to name the same user, or the record counts checked in the rows
// would not match.
const QString kUser = u"local-user"_s;
// The seeds count their days back from this moment and FitBenchClock returns it, so the data and
// the date ranges are the same whatever day the bench runs.
const DateTime kNow = DateTime::local(2025, 6, 15, 10, 0);
constexpr int kYearDays = 365;
// It is both the seed size and the value fitWorld() compares to pick the year's store, and
// BM_Analytics expects the report to count exactly this many.
constexpr int kYearActivities = 2000;
constexpr int kSmallActivities = 1000;
constexpr int kWorkouts = 600;
constexpr int kCycles = 13;

// The seeding and the decode rows share these names, and they have to match the boxes the data
// sources read, or the repositories would find nothing in them.
const char *const kActivitiesBox = "vevuvi_fitness_activities";
const char *const kWorkoutsBox = "vevuvi_fitness_workout_sessions";
const char *const kStepRecordsBox = "vevuvi_fitness_step_records";
const char *const kStepSummariesBox = "vevuvi_fitness_step_summaries";
const char *const kCheckInsBox = "vevuvi_morning_check_ins";

// Time stands still at kNow for the repositories, use cases and machines that are handed this
// clock, so a long run cannot cross into another day and shift the ranges.
class FitBenchClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Local midnight n calendar days before kNow. The day number may drop to zero or below, so this
// relies on DateTime::local carrying into earlier months: n = 20 gives day -5 of June, which is 26
// May. Counting calendar days instead of 24-hour steps keeps midnight at midnight over a clock
// change.
DateTime fitDayBack(int n)
{
    return DateTime::local(kNow.year(), kNow.month(), kNow.day() - n);
}

// Zero-padding makes the text order of the ids their number order: ("a", 7) gives a00007. A number
// over five digits is not cut, so ids stay distinct, and the prefix keeps the kinds of record
// apart.
QString fitName(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(5, u'0');
}

// The activities of the seeded year start before today's 10:00, a few a day.
FitnessActivity fitActivity(const QString &id, int i)
{
    // Days run from 1 to 364 back and hours from 6 to 19, so nothing falls on today. 364 is a
    // multiple of 14, so activities 0 and 364 both start yesterday at 06:00: starts repeat and
    // only the id tells such records apart. 2,000 activities make five or six a day.
    const DateTime start = fitDayBack(1 + i % (kYearDays - 1)).add(std::chrono::hours(6 + i % 14));
    // The values follow from i alone, so each run seeds the same data. For i = 6: a walk of 36
    // minutes over 6,000 metres. Every third activity is a walk, durations span 30 to 69 minutes
    // and distances 3,000 to 6,000 metres.
    return FitnessActivity{.id = id,
                           .userId = kUser,
                           .type = i % 3 == 0 ? FitnessActivityType::walking : FitnessActivityType::running,
                           .startedAt = start,
                           .duration = std::chrono::minutes(30 + i % 40),
                           .distanceMeters = 3000.0 + i % 7 * 500,
                           .note = u"تمرین صبح"_s,
                           .createdAt = start,
                           .updatedAt = start};
}

// Workouts fall at 18:00 on days 1 to 364 back. With 600 of them, the 236 most recent of those
// days get two and the others one.
WorkoutSession fitWorkout(const QString &id, int i)
{
    // The first callback's text depends on e alone, so exercise 2 is x2 in each workout and the
    // sessions share their exercises.
    return bench::seededWorkout(
        id, kUser, fitDayBack(1 + i % (kYearDays - 1)).add(18h), [](int e) { return u"x"_s + QString::number(e); },
        [i](int e, int s) {
            // The first value runs from 50 to 69 and shifts with the set, the second from 6 to 13
            // and shifts with the exercise. Workout 0, exercise 1, set 2 gives 52 and 7.
            return bench::SeededSetLoad{50.0 + (i + s) % 20, 6 + (i + e) % 8};
        });
}

// The store seeded with a year of fitness and of the other features' days the life analytics
// reads; `activities` of the activities.
struct FitWorld {
    // The count is part of the store's name, so worlds of different sizes, which can be alive
    // together, do not share a store.
    explicit FitWorld(int activities) : store(u"fitness_analytics_bench_"_s + QString::number(activities))
    {
        // Seeds one box: opened fresh, filled in one call, flushed, and kept open through the
        // handle in `open`. An empty map still leaves an open, empty box, which the last loop of
        // the constructor uses.
        const auto put = [&](const QString &box, const ValueMap &entries) {
            const auto opened = store.openFresh(box);
            opened->putAllFromMap(entries);
            opened->flush();
            // The store reads only boxes that are open, as the program keeps them.
            open.push_back(opened);
        };
        // This map is reused for box after box, so it has to be cleared after each put, or the
        // activities would also be written into the workouts box.
        ValueMap entries;
        for (int i = 0; i < activities; ++i)
            entries.insert(Value(fitName("a", i)),
                           Value(FitnessActivityModel{fitActivity(fitName("a", i), i)}.toMap()));
        put(QString::fromLatin1(kActivitiesBox), entries);
        entries.clear();
        for (int i = 0; i < kWorkouts; ++i)
            entries.insert(Value(fitName("w", i)), Value(WorkoutSessionModel{fitWorkout(fitName("w", i), i)}.toMap()));
        put(QString::fromLatin1(kWorkoutsBox), entries);
        entries.clear();
        ValueMap summaries;
        ValueMap checkIns;
        ValueMap weights;
        // Day 0 is today here, unlike the activities and workouts, which begin yesterday.
        for (int n = 0; n < kYearDays; ++n) {
            const DateTime day = fitDayBack(n);
            // Steps run from 4,000 to 9,999 and wrap: day 162 has 9,994 and day 163 has 4,031.
            const StepDailyRecordModel record{StepDailyRecord{
                .userId = kUser, .date = day, .steps = 4000 + (n * 37) % 6000, .updatedAt = day.add(23h)}};
            // Step records go under the key their model computes, where the other seeded boxes use
            // the record's id.
            entries.insert(Value(record.storageKey()), Value(record.toMap()));
            // The summary repeats the record's day, steps and update time, so the two boxes agree
            // on each day and the count is the same whichever of them a read takes.
            const FitnessStepSummaryModel summary{.id = fitName("s", n),
                                                  .userId = kUser,
                                                  .date = record.entity.date,
                                                  .steps = record.entity.steps,
                                                  .updatedAt = record.entity.updatedAt};
            summaries.insert(Value(summary.id), Value(summary.toMap()));
            // The scores cycle with different lengths, so the series do not simply move together
            // and the life analytics has something to pair. For n = 5: 445 minutes of sleep,
            // quality 3, mood 8, energy 9, focus 4.
            MorningCheckIn checkIn;
            checkIn.id = fitName("c", n);
            checkIn.userId = kUser;
            // 07:00 is before kNow's 10:00, so today's check-in already lies in the past.
            checkIn.date = day.add(7h);
            checkIn.sleepMinutes = 380 + (n * 13) % 120;
            checkIn.sleepQuality = 2 + n % 4;
            checkIn.moodScore = 3 + n % 7;
            checkIn.energyScore = 2 + (n * 3) % 8;
            checkIn.focusScore = 4 + n % 5;
            checkIn.submittedAt = checkIn.date.toUtc();
            checkIns.insert(Value(checkIn.id), Value(MorningCheckInModel::fromEntity(checkIn).toMap()));
            // Weights step through 70.0 to 70.9 in tenths, repeating every ten days.
            const WeightEntry weight{fitName("k", n), 70 + (n % 10) * 0.1, day.add(7h), HealthRecordSource::manual,
                                     u"صبح"_s};
            weights.insert(Value(weight.id), Value(WeightEntryModel::toMap(weight)));
        }
        put(QString::fromLatin1(kStepRecordsBox), entries);
        put(QString::fromLatin1(kStepSummariesBox), summaries);
        put(QString::fromLatin1(kCheckInsBox), checkIns);
        put(VorrelWeightLocalDataSource::entriesBox, weights);
        // Cycles start 28 days apart, the newest 10 days ago.
        entries.clear();
        const DateTime created = fitDayBack(kYearDays).toUtc();
        for (int i = 0; i < kCycles; ++i) {
            // Days back to this cycle's start: 346 for the first (10 + 28 * 12), 318 for the
            // second and 10 for the last, so all thirteen start inside the seeded year.
            const int back = 10 + 28 * (kCycles - 1 - i);
            // The next start is the same day the following pass computes for its own cycle (346 -
            // 28 = 318), so the chain has no gaps or overlaps. The last cycle has no next start
            // and stays open.
            const std::optional<DateTime> next = i + 1 < kCycles ? std::optional(fitDayBack(back - 28)) : std::nullopt;
            // The period ends four days after the start, so it covers five days counting both
            // ends: from 346 to 342 days back in the first cycle.
            const MenstrualCycle cycle({.id = fitName("m", i),
                                        .userId = kUser,
                                        .startDate = fitDayBack(back),
                                        .periodEndDate = fitDayBack(back - 4),
                                        .periodEndStatus = PeriodEndStatus::ended,
                                        .nextCycleStartDate = next,
                                        .createdAt = created,
                                        .updatedAt = created});
            entries.insert(Value(cycle.id()), Value(MenstrualCycleModel::toMap(cycle)));
        }
        put(VorrelCycleLocalDataSource::cyclesBox, entries);
        // These boxes carry no seeds but still have to be opened, so that a read of one of them
        // finds it empty.
        for (const QString &box :
             {u"vevuvi_fitness_exercises"_s, u"vevuvi_fitness_routines"_s, u"vevuvi_fitness_walking_sessions"_s,
              u"vevuvi_fitness_settings"_s, u"vevuvi_energy_profiles"_s, u"vevuvi_sleep_records"_s,
              VorrelCycleLocalDataSource::settingsBox, VorrelCycleLocalDataSource::profilesBox,
              VorrelCycleLocalDataSource::dayLogsBox})
            put(box, {});
        // The database is made once the boxes are in place, and renew() builds on it, so this
        // order matters.
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        renew();
        // The adapter gets functions, not repositories: each call hands out the member as it is
        // then, so after renew() the same adapter reads through the new repositories. The
        // functions capture `this`, so a FitWorld must not be moved or copied; fitWorld() keeps
        // each as a static.
        life = std::make_shared<VevuviFitnessLifeDataAdapter>(
            VevuviFitnessLifeDataAdapter::Sources{.energy = [this] { return energy; },
                                                  .weight = [this] { return weight; },
                                                  .cycles = [this] { return cycles; }});
    }

    // Fresh data sources and repositories: their first read loads the boxes.
    void renew()
    {
        // Only the four repositories, their data sources and the dispatcher are replaced. The
        // store, the open boxes, the database and the bus stay, so a first read pays for loading
        // the records but not for opening the store.
        const auto dispatcher = std::make_shared<EventDispatcher>(bus);
        fitness = std::make_shared<FitnessRepositoryImpl>(
            std::make_shared<VorrelFitnessLocalDataSource>(database, DefaultUuidService::shared()),
            std::make_shared<const FitnessDataIntegrityService>(), dispatcher);
        energy = std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(database),
                                                        std::make_shared<DisabledEnergyRemoteDataSource>(), dispatcher,
                                                        clock);
        weight =
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher);
        cycles =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
    }

    // Declared first, so destroyed last: the repositories, the database and the open boxes are let
    // go before the store under them.
    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    // Set by its initializer, as the clock is, before the constructor's body runs, because renew()
    // already uses both there.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<ClockService> clock = std::make_shared<FitBenchClock>();
    std::shared_ptr<FitnessRepositoryImpl> fitness;
    std::shared_ptr<EnergyRepositoryImpl> energy;
    std::shared_ptr<WeightRepositoryImpl> weight;
    std::shared_ptr<CycleRepositoryImpl> cycles;
    std::shared_ptr<VevuviFitnessLifeDataAdapter> life;
};

// Each world is seeded on the first call that asks for it and kept to the end of the program, so a
// filtered run pays only for the stores its rows use. The rows share it, so a row that writes has
// to restore what it changed.
FitWorld &fitWorld(int activities)
{
    if (activities == kYearActivities) {
        static FitWorld year(kYearActivities);
        return year;
    }
    // Any count other than kYearActivities lands here: fitWorld(20) would return the world of
    // 1,000.
    static FitWorld small(kSmallActivities);
    return small;
}

// The task's result; a failure ends the program (QCoro::waitFor would wait for ever).
template <typename T>
T fitRun(QCoro::Task<T> task)
{
    // Empty until the task finishes, so T needs no default constructor.
    std::optional<T> value;
    // The lambda captures nothing and takes the task and the target as parameters. Parameters are
    // kept in the coroutine's own frame, so they stay valid while it is suspended.
    auto runner = [](QCoro::Task<T> awaited, std::optional<T> *out) -> QCoro::Task<> {
        try {
            out->emplace(co_await awaited);
        } catch (const std::exception &error) {
            qFatal("a fitness call failed: %s", error.what());
        } catch (...) {
            qFatal("a fitness call failed");
        }
    };
    // Runs an event loop until the runner ends. The events handled after it are part of what a
    // caller times, and handling them here keeps them from spilling into the next iteration.
    QCoro::waitFor(runner(std::move(task), &value));
    // The announcements wait for the event loop.
    QCoreApplication::processEvents();
    // The value is set whenever this is reached, since both catch branches end the program.
    return std::move(*value);
}

FitnessAnalyticsReport allTimeReport(FitWorld &w)
{
    // The use case takes w.fitness at each call, so it reads through whatever repository renew()
    // left. As a temporary it lives until the whole expression ends, which is after fitRun() has
    // finished with its task.
    return fitRun(GetFitnessAnalytics(w.fitness, w.clock)(kUser, FitnessTimeRange::allTime));
}

// Each read on fresh repositories with `first`, again on loaded ones otherwise; the year.
template <typename Read>
void fitTimedRead(benchmark::State &state, bool first, Read read)
{
    FitWorld &w = fitWorld(kYearActivities);
    // One untimed read before the loop. It loads the repositories, so that the repeat rows find
    // them loaded from their first iteration on.
    benchmark::DoNotOptimize(read(w));
    for (auto _ : state) {
        if (first) {
            // Building the new repositories and releasing the old ones stays out of the timing;
            // only the read that then has to load the boxes is counted.
            state.PauseTiming();
            w.renew();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(read(w));
    }
}

void BM_Analytics(benchmark::State &state, int first)
{
    // `first` is 1 for fresh repositories and 0 for loaded ones, as registerAll() passes it.
    fitTimedRead(state, first == 1, [](FitWorld &w) {
        const FitnessAnalyticsReport report = allTimeReport(w);
        // Guards the timing against an incomplete read: a report that skipped records would look
        // fast. It must count all 2,000 activities and 600 workouts.
        if (report.activityCount != kYearActivities || report.workoutCount != kWorkouts)
            qFatal("the analytics missed records");
        return report.days.size();
    });
}

// The life analytics of the all-time report (built before the timing: it is the analytics' own
// row); its reads are the check-ins, the weigh-ins and the cycles.
void BM_LifeAnalytics(benchmark::State &state, int first)
{
    FitWorld &w = fitWorld(kYearActivities);
    const FitnessAnalyticsReport report = allTimeReport(w);
    // Made once, although renew() may run in each iteration: w.life looks the repositories up when
    // it is called, so the first rows still read through fresh ones.
    const GetFitnessLifeAnalytics life(w.life);
    fitTimedRead(state, first == 1, [&](FitWorld &) {
        const FitnessLifeAnalyticsSnapshot snapshot = fitRun(life(kUser, report));
        // With seeds for each day of the year, no correlation at all means the check-ins,
        // weigh-ins or cycles did not reach the analytics.
        if (snapshot.correlations.isEmpty())
            qFatal("the life analytics found no pairs");
        return snapshot.correlations.size();
    });
}

void BM_History(benchmark::State &state, int first)
{
    fitTimedRead(state, first == 1, [](FitWorld &w) {
        return fitRun(GetFitnessHistory(w.fitness, w.clock)(kUser, FitnessTimeRange::allTime)).size();
    });
}

// The engine's share: every value of a box decoded by its model.
template <typename Decode>
qsizetype fitDecodeBox(FitWorld &w, const QString &box, Decode decode)
{
    // Goes through the database directly, past the repositories, so renew() has no effect on the
    // cost and nothing loaded earlier can shorten it.
    qsizetype decoded = 0;
    w.database->forEachEntry(
        box, [](const boxstore::FrameKey &) { return true; },
        [&](const boxstore::FrameKey &, const Value *stored) {
            // An absent value or one that is not a map is skipped and not counted.
            if (stored && stored->isMap()) {
                benchmark::DoNotOptimize(decode(stored->toMap()));
                ++decoded;
            }
        });
    return decoded;
}

// The boxes the analytics and the history read: activities, workouts and steps.
qsizetype decodeFitnessBoxes(FitWorld &w)
{
    // Each model is turned into its entity or record, not only parsed, so the work compares with
    // what a repository has to do. On the year the sum is 2,000 + 600 + 365 + 365 = 3,330.
    return fitDecodeBox(w, QString::fromLatin1(kActivitiesBox),
                        [](const ValueMap &m) { return FitnessActivityModel::fromMap(m).entity; })
           + fitDecodeBox(w, QString::fromLatin1(kWorkoutsBox),
                          [](const ValueMap &m) { return WorkoutSessionModel::fromMap(m).entity; })
           + fitDecodeBox(w, QString::fromLatin1(kStepRecordsBox),
                          [](const ValueMap &m) { return StepDailyRecordModel::fromMap(m).entity; })
           + fitDecodeBox(w, QString::fromLatin1(kStepSummariesBox),
                          [](const ValueMap &m) { return FitnessStepSummaryModel::fromMap(m).toRecord(); });
}

// The boxes the life analytics reads: check-ins, weigh-ins and cycles.
qsizetype decodeLifeBoxes(FitWorld &w)
{
    // 365 check-ins, 365 weigh-ins and 13 cycles make 743 on the seeded year.
    return fitDecodeBox(w, QString::fromLatin1(kCheckInsBox),
                        [](const ValueMap &m) { return MorningCheckInModel(m).toEntity(kNow); })
           + fitDecodeBox(w, VorrelWeightLocalDataSource::entriesBox,
                          [](const ValueMap &m) { return WeightEntryModel::fromMap(m); })
           + fitDecodeBox(w, VorrelCycleLocalDataSource::cyclesBox,
                          [](const ValueMap &m) { return MenstrualCycleModel::fromMap(m); });
}

void BM_EngineDecodeFitness(benchmark::State &state)
{
    FitWorld &w = fitWorld(kYearActivities);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeFitnessBoxes(w));
}

void BM_EngineDecodeLife(benchmark::State &state)
{
    FitWorld &w = fitWorld(kYearActivities);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeLifeBoxes(w));
}

// Handles events until the condition holds. It has no time limit and does not sleep between
// rounds: a condition that cannot come true hangs the bench, and the CPU spent spinning counts in
// a timed wait. A caller that wants to report a failure has to let the failed state end the wait
// too.
void fitSettle(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A new activity through the machine until it shows the reloaded list; undone outside the timing,
// so the store keeps its size.
void BM_SaveActivityThroughMachine(benchmark::State &state, int activities)
{
    FitWorld &w = fitWorld(activities);
    // The use cases are built over the repository the world has now. Nothing calls renew() while
    // the row runs, so the machine and the world stay on the same one.
    auto bloc = std::make_shared<FitnessActivityBloc>(
        FitnessActivityBloc::Dependencies{.getActivities = std::make_shared<GetActivities>(w.fitness),
                                          .saveActivity = std::make_shared<SaveActivity>(w.fitness),
                                          .deleteActivity = std::make_shared<DeleteActivity>(w.fitness),
                                          .uuid = DefaultUuidService::shared(),
                                          .clock = w.clock});
    bloc->add(FitnessActivityStarted{kUser});
    // The first load of the list ends before the loop, so an iteration times only a save and the
    // reload it causes.
    fitSettle([&] { return bloc->state().status == FitnessActivityStatus::ready; });
    int i = 0;
    for (auto _ : state) {
        // A new id for each iteration. The machine is already ready when the request is added, so
        // waiting for ready alone could end before the save has begun; the id in the state shows
        // that this save is the one completed.
        const QString request = fitName("q", ++i);
        bloc->add(FitnessActivityCreateRequested{
            .input = FitnessActivityInput{.type = FitnessActivityType::walking,
                                          .startedAt = kNow.subtract(std::chrono::minutes(60 + i % 300)),
                                          .duration = 45min,
                                          .distanceMeters = 3500.0},
            .requestId = request});
        fitSettle([&] {
            const FitnessActivityState &s = bloc->state();
            return s.status == FitnessActivityStatus::failure
                   || (s.completedRequestId == request && s.status == FitnessActivityStatus::ready);
        });
        if (bloc->state().status == FitnessActivityStatus::failure)
            qFatal("the save failed");
        // The undo and its own reload are not counted. The state may still be ready from the save,
        // so the wait also asks for the undone action.
        state.PauseTiming();
        bloc->add(FitnessActivityUndoRequested{});
        fitSettle([&] {
            const FitnessActivityState &s = bloc->state();
            return s.status == FitnessActivityStatus::failure
                   || (s.lastAction == FitnessActivityLastAction::undone && s.status == FitnessActivityStatus::ready);
        });
        state.ResumeTiming();
    }
    // A save left behind would make the list longer than the seeds, and the world is shared:
    // BM_Analytics would then count more activities than it expects. The parameter both picks the
    // world and gives the expected size, so it has to be one of the two seeded counts.
    if (bloc->state().activities.size() != activities)
        qFatal("the saves were not undone");
    // Closing comes first, then the queued events are worked off, so none is left when the machine
    // goes out of scope.
    bloc->close();
    fitSettle([&] { return bloc->pendingEvents() == 0; });
    state.counters["activities"] = activities;
}

void registerAll()
{
    // Registers the two forms of a read row. The 1 or 0 is handed straight to the function and not
    // through Arg(), so the library adds no suffix and the row keeps the exact name the printing
    // looks up. The library copies the name, so the temporary string may go after the statement.
    const auto read = [](const char *name, void (*fn)(benchmark::State &, int)) {
        benchmark::RegisterBenchmark((std::string(name) + "/first").c_str(), fn, 1)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + "/repeat").c_str(), fn, 0)->Unit(benchmark::kMicrosecond);
    };
    read("BM_Analytics", BM_Analytics);
    read("BM_LifeAnalytics", BM_LifeAnalytics);
    read("BM_History", BM_History);
    benchmark::RegisterBenchmark("BM_EngineDecodeFitness", BM_EngineDecodeFitness)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EngineDecodeLife", BM_EngineDecodeLife)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SaveActivityThroughMachine/1k", BM_SaveActivityThroughMachine, kSmallActivities)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SaveActivityThroughMachine/year", BM_SaveActivityThroughMachine, kYearActivities)
        ->Unit(benchmark::kMicrosecond);
}

void printRatios(const bench::SpreadReporter &reporter)
{
    std::printf("\nCPU us per row (min / median / max of the repetitions):\n");
    // Rows are looked up by text, so these names have to match the registered ones letter for
    // letter. The factor 1e6 turns the reporter's seconds into microseconds.
    for (const char *name :
         {"BM_Analytics/first", "BM_Analytics/repeat", "BM_LifeAnalytics/first", "BM_LifeAnalytics/repeat",
          "BM_History/first", "BM_History/repeat", "BM_EngineDecodeFitness", "BM_EngineDecodeLife",
          "BM_SaveActivityThroughMachine/1k", "BM_SaveActivityThroughMachine/year"})
        std::printf("  %-36s %9.1f %9.1f %9.1f\n", name, reporter.min(name) * 1e6, reporter.median(name) * 1e6,
                    reporter.max(name) * 1e6);
    std::printf("\nAll-time reads of the year, CPU us (first, repeat, the engine decoding the boxes read; first at "
                "most 2x the engine):\n");
    // Each read is set against the decoding of the boxes it uses; the analytics and the history
    // share one baseline as they read the same boxes.
    const std::pair<const char *, const char *> reads[] = {{"BM_Analytics", "BM_EngineDecodeFitness"},
                                                           {"BM_LifeAnalytics", "BM_EngineDecodeLife"},
                                                           {"BM_History", "BM_EngineDecodeFitness"}};
    for (const auto &[name, engine] : reads) {
        const double first = reporter.median(std::string(name) + "/first");
        const double repeat = reporter.median(std::string(name) + "/repeat");
        const double decode = reporter.median(engine);
        // With medians of 3,000 for the first read, 500 for the repeat and 2,000 for the engine,
        // this prints x1.50 and x0.25. Without an engine time the ratio prints as 0.00 instead of
        // dividing by zero.
        std::printf("  %-18s %9.1f %9.1f %9.1f   first x%.2f, repeat x%.2f of the engine\n", name, first * 1e6,
                    repeat * 1e6, decode * 1e6, decode > 0 ? first / decode : 0.0, decode > 0 ? repeat / decode : 0.0);
    }
    // Near 1 means the cost of a save does not grow with the list: 100 and 120 microseconds print
    // x1.20 for twice the activities.
    const double small = reporter.median("BM_SaveActivityThroughMachine/1k");
    const double year = reporter.median("BM_SaveActivityThroughMachine/year");
    std::printf("\nAn activity saved through the machine, CPU us (1k / the year, ratio; at most 1.5 expected):\n");
    std::printf("  %9.1f / %9.1f   x%.2f\n", small * 1e6, year * 1e6, small > 0 ? year / small : 0.0);
}

constexpr int kFewActivities = 20;

// The activity log's first build: the page made over a loaded machine, laid out and painted once
// at 1300 x 900, with 20 activities and with the year's.
void BM_ActivityPageFirstBuild(benchmark::State &state, int activities)
{
    // Seeded on the first call of this function, whichever row makes it. It is a world of its own
    // because fitWorld() knows only the two larger sizes.
    static FitWorld few(kFewActivities);
    FitWorld &w = activities == kFewActivities ? few : fitWorld(activities);
    auto bloc = std::make_shared<FitnessActivityBloc>(
        FitnessActivityBloc::Dependencies{.getActivities = std::make_shared<GetActivities>(w.fitness),
                                          .saveActivity = std::make_shared<SaveActivity>(w.fitness),
                                          .deleteActivity = std::make_shared<DeleteActivity>(w.fitness),
                                          .uuid = DefaultUuidService::shared(),
                                          .clock = w.clock});
    bloc->add(FitnessActivityStarted{kUser});
    fitSettle([&] { return bloc->state().status == FitnessActivityStatus::ready; });
    // Also catches a store that another row did not leave at its seeded size, which would skew the
    // comparison of the two pages.
    if (bloc->state().activities.size() != activities)
        qFatal("the activities were not read");
    for (auto _ : state) {
        // Each iteration makes a new page over the same loaded machine, so the row times building
        // and drawing the page, not reading the activities.
        auto page = std::make_unique<FitnessActivityPage>(bloc, nullptr, w.clock);
        page->resize(1300, 900);
        page->show();
        // Delivers the events that showing the page has queued; repaint() then draws at once
        // instead of waiting for the event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        page->repaint();
        // Destroying the page and handling the events that leaves behind are not counted, and they
        // are finished before the next iteration starts its clock.
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.ResumeTiming();
    }
    bloc->close();
    fitSettle([&] { return bloc->pendingEvents() == 0; });
    state.counters["activities"] = activities;
}

void registerPageBuild()
{
    benchmark::RegisterBenchmark("BM_ActivityPageFirstBuild/20", BM_ActivityPageFirstBuild, kFewActivities)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ActivityPageFirstBuild/year", BM_ActivityPageFirstBuild, kYearActivities)
        ->Unit(benchmark::kMicrosecond);
}

void printPageBuild(const bench::SpreadReporter &reporter)
{
    const double few = reporter.median("BM_ActivityPageFirstBuild/20");
    const double year = reporter.median("BM_ActivityPageFirstBuild/year");
    // Skips the section when neither row has a time, as when a filter left both out. With only one
    // of them the section still prints, and the ratio shows 0.00.
    if (few <= 0 && year <= 0)
        return;
    std::printf("\nThe activity log's first build, CPU us (min / median / max; 20 activities, the year):\n");
    for (const char *name : {"BM_ActivityPageFirstBuild/20", "BM_ActivityPageFirstBuild/year"})
        std::printf("  %-36s %9.1f %9.1f %9.1f\n", name, reporter.min(name) * 1e6, reporter.median(name) * 1e6,
                    reporter.max(name) * 1e6);
    std::printf("  the year x%.2f of 20 activities (at most 1.5 expected)\n", few > 0 ? year / few : 0.0);
}

// The steps page's reads on a desktop: only synced step summaries (370 for a year, 1,000 for the
// larger store) and the settings, no records of this device.
constexpr int kYearSummaries = 370;
// Reaches 999 days back; only the goal row uses this size, to compare a save over a longer history
// with one over the year.
constexpr int kManySummaries = 1000;

// The counterpart of FitWorld for the steps rows, with a machine of its own. The constructor
// leaves that machine built but not started; load() starts it, so the two costs can be timed
// apart.
struct StepsWorld {
    explicit StepsWorld(int summaries) : store(u"fitness_steps_bench_"_s + QString::number(summaries))
    {
        ValueMap entries;
        // Steps run from 3,000 to 11,999 and wrap: day 219 has 11,979 and day 220 has 3,020.
        for (int n = 0; n < summaries; ++n) {
            const DateTime day = fitDayBack(n);
            const FitnessStepSummaryModel summary{.id = fitName("s", n),
                                                  .userId = kUser,
                                                  .date = day,
                                                  .steps = 3000 + (n * 41) % 9000,
                                                  .updatedAt = day.add(22h)};
            entries.insert(Value(summary.id), Value(summary.toMap()));
        }
        // Opened but left empty. With no step records, the days the page shows can come only from
        // the summaries.
        for (const QString &box :
             {QString::fromLatin1(kActivitiesBox), QString::fromLatin1(kWorkoutsBox),
              QString::fromLatin1(kStepRecordsBox), u"vevuvi_fitness_exercises"_s, u"vevuvi_fitness_routines"_s,
              u"vevuvi_fitness_walking_sessions"_s, u"vevuvi_fitness_settings"_s}) {
            const auto opened = store.openFresh(box);
            opened->flush();
            open.push_back(opened);
        }
        const auto opened = store.openFresh(QString::fromLatin1(kStepSummariesBox));
        opened->putAllFromMap(entries);
        opened->flush();
        open.push_back(opened);
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        renew();
    }
    // A fresh repository (its first read loads the boxes) and a fresh machine over it.
    void renew()
    {
        // The old machine is closed and its events worked off before the repository under it is
        // replaced. On the call from the constructor there is none yet.
        if (bloc) {
            bloc->close();
            fitSettle([this] { return bloc->pendingEvents() == 0; });
        }
        fitness = std::make_shared<FitnessRepositoryImpl>(
            std::make_shared<VorrelFitnessLocalDataSource>(database, DefaultUuidService::shared()),
            std::make_shared<const FitnessDataIntegrityService>(), std::make_shared<EventDispatcher>(bus));
        auto coordinator = std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
            .port = StepCounterPlatformFactory::create(), .repository = fitness, .clock = clock});
        // The machine, the coordinator and the settings use cases share one repository and one
        // clock, so a saved goal and the step history go through the same loaded data.
        bloc = std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
            coordinator, std::make_shared<EnsureFitnessSettings>(fitness, clock),
            std::make_shared<SaveFitnessSettings>(fitness), std::make_shared<StepTrendCalculator>(), clock});
    }
    void load()
    {
        // Meant for a machine fresh from renew(). A new machine is in the initial state, so the
        // wait rules out both initial and loading, and it also asks for an empty queue, so that
        // work queued during the load is counted as well.
        bloc->add(FitnessStepsStarted{kUser});
        fitSettle([this] {
            const FitnessStepsStatus status = bloc->state().status;
            return bloc->pendingEvents() == 0 && status != FitnessStepsStatus::initial
                   && status != FitnessStepsStatus::loading;
        });
        // A failed load ends the wait like a good one, so the outcome is checked here. Every
        // caller can then count on today's steps being present.
        if (bloc->state().status == FitnessStepsStatus::failure || !bloc->state().today)
            qFatal("the steps were not read");
    }
    // The events are worked off while the repository, the database and the store still exist; the
    // members go only after this body.
    ~StepsWorld()
    {
        if (bloc) {
            bloc->close();
            fitSettle([this] { return bloc->pendingEvents() == 0; });
        }
    }

    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<ClockService> clock = std::make_shared<FitBenchClock>();
    std::shared_ptr<FitnessRepositoryImpl> fitness;
    std::shared_ptr<FitnessStepsBloc> bloc;
};

// Works like fitWorld(): seeded on first use, kept to the end and shared by the rows, with any
// count other than 1,000 giving the year's world.
StepsWorld &stepsWorld(int summaries)
{
    if (summaries == kManySummaries) {
        static StepsWorld many(kManySummaries);
        return many;
    }
    static StepsWorld year(kYearSummaries);
    return year;
}

// The steps page's load: a fresh repository and machine started for the user until it shows the
// day, the history, the trend and the settings.
void BM_StepsLoad(benchmark::State &state)
{
    StepsWorld &w = stepsWorld(kYearSummaries);
    for (auto _ : state) {
        // Closing the previous machine and building the new one are left out; the timed part is
        // the load from the boxes up to a settled state.
        state.PauseTiming();
        w.renew();
        state.ResumeTiming();
        w.load();
    }
    state.counters["summaries"] = kYearSummaries;
}

void BM_EngineDecodeStepSummaries(benchmark::State &state)
{
    StepsWorld &w = stepsWorld(kYearSummaries);
    for (auto _ : state) {
        // The baseline for BM_StepsLoad, over the same 370 summaries. The count starts again in
        // each iteration, so every pass is checked for completeness.
        qsizetype decoded = 0;
        w.database->forEachEntry(
            QString::fromLatin1(kStepSummariesBox), [](const boxstore::FrameKey &) { return true; },
            [&](const boxstore::FrameKey &, const Value *stored) {
                if (stored && stored->isMap()) {
                    benchmark::DoNotOptimize(FitnessStepSummaryModel::fromMap(stored->toMap()).toRecord());
                    ++decoded;
                }
            });
        if (decoded != kYearSummaries)
            qFatal("the summaries were not all decoded");
    }
}

// A personal goal saved through the machine until its message shows (the save and what the
// machine does after it), on a loaded machine.
void BM_StepGoalSave(benchmark::State &state, int summaries)
{
    StepsWorld &w = stepsWorld(summaries);
    // A fresh, loaded machine for each run of the row, so the first save does not carry the cost
    // of loading the history.
    w.renew();
    w.load();
    int i = 0;
    for (auto _ : state) {
        // Read before the event is added: the idle machine is not busy yet, so waiting for that
        // alone could end at once. A changed token shows that a new message has come.
        const int token = w.bloc->state().messageToken;
        // Goals go 6,100, 6,200 up to 10,900, then 6,000 and round again, so inside one run two
        // saves in a row never ask for the same goal.
        w.bloc->add(FitnessStepsGoalChanged{6000 + (++i % 50) * 100});
        fitSettle([&] { return w.bloc->state().messageToken != token && !w.bloc->state().isBusy; });
        if (w.bloc->state().errorMessage)
            qFatal("the goal was not saved");
        // The message is taken away outside the timing, so the next save starts from a state
        // without one and with nothing queued.
        state.PauseTiming();
        w.bloc->add(FitnessStepsMessageConsumed{});
        fitSettle([&] { return w.bloc->pendingEvents() == 0; });
        state.ResumeTiming();
    }
    state.counters["summaries"] = summaries;
}

// The period chart's year over the year's records: its bars built from the inputs and painted
// once at 1300 x 190.
void BM_StepPeriodChartYear(benchmark::State &state)
{
    StepsWorld &w = stepsWorld(kYearSummaries);
    w.renew();
    w.load();
    // Read once, without a date bound at either end, so the loop times only the chart.
    const QList<StepDailyRecord> history = fitRun(w.fitness->getStepRecords(kUser, std::nullopt, std::nullopt));
    if (history.size() < kYearSummaries)
        qFatal("the year's records were not read");
    StepPeriodChart chart;
    // The widget gets a size but is not shown; the bars are painted straight into an image of the
    // canvas size, so no window or event handling enters the timing.
    chart.resize(1300, 320);
    QImage image(1300, 190, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Going to the week first makes the year a change of period in each iteration and not a
        // repeat of the inputs already set. Setting the week is inside the timing too.
        chart.setInputs(StepHistoryPeriod::week, history, {}, kNow);
        chart.setInputs(StepHistoryPeriod::year, history, {}, kNow);
        // Clears the bars of the previous iteration, so each one paints on the same empty picture.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.canvas()->paintBars(painter, QSizeF(image.size()));
        // Ends the drawing before the pixels are read and before the next iteration opens a
        // painter on the same image.
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    // The last inputs set were the year's, so the chart has to hold one point for each of the
    // twelve months.
    if (chart.points().size() != 12)
        qFatal("the year has no twelve bars");
}

void registerSteps()
{
    // Only the year is loaded in this row; the larger store appears in the goal rows. printSteps()
    // looks these names up as text, so the two have to change together.
    benchmark::RegisterBenchmark("BM_StepsLoad/year", BM_StepsLoad)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EngineDecodeStepSummaries", BM_EngineDecodeStepSummaries)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_StepGoalSave/1k", BM_StepGoalSave, kManySummaries)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_StepGoalSave/year", BM_StepGoalSave, kYearSummaries)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_StepPeriodChartYear", BM_StepPeriodChartYear)->Unit(benchmark::kMicrosecond);
}

void printSteps(const bench::SpreadReporter &reporter)
{
    const double load = reporter.median("BM_StepsLoad/year");
    const double decode = reporter.median("BM_EngineDecodeStepSummaries");
    // The section depends on the load and the decode rows: it is left out when neither has a time.
    if (load <= 0 && decode <= 0)
        return;
    std::printf("\nThe steps page, CPU us (min / median / max):\n");
    for (const char *name : {"BM_StepsLoad/year", "BM_EngineDecodeStepSummaries", "BM_StepGoalSave/1k",
                             "BM_StepGoalSave/year", "BM_StepPeriodChartYear"})
        std::printf("  %-36s %9.1f %9.1f %9.1f\n", name, reporter.min(name) * 1e6, reporter.median(name) * 1e6,
                    reporter.max(name) * 1e6);
    std::printf("  the load x%.2f of the engine decoding the summaries (at most 2 expected)\n",
                decode > 0 ? load / decode : 0.0);
    // The ratio is printed both ways, so a difference shows whichever store is slower: 100 for 1k
    // and 125 for the year print x1.25 and x0.80.
    const double many = reporter.median("BM_StepGoalSave/1k");
    const double year = reporter.median("BM_StepGoalSave/year");
    std::printf("  a goal saved: the year x%.2f of 1k summaries, 1k x%.2f of the year (at most 1.5 expected)\n",
                many > 0 ? year / many : 0.0, year > 0 ? many / year : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // The page rows draw on the offscreen platform unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application object is built, so the variable has to be set
    // before this. The pages, the chart and the event loops of the waits all need the object, so
    // it comes before any row runs.
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    // Qt and the benchmark library have each taken out the options they know; anything left is a
    // mistyped option and stops the run before a store is seeded.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    registerPageBuild();
    registerSteps();
    // Collects the times while the rows run; the three print functions read from it afterwards, so
    // they have to come after the run.
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    printPageBuild(reporter);
    printSteps(reporter);
    std::fflush(stdout);
    return 0;
}
