// The workout logger and the routine editor over the real box store, with 40 exercises and 20
// routines, at 50 workouts (1,000 sets) and at a year's 600 (12,000 sets; 5 exercises of 4 sets
// each): the logger's start on a fresh repository against the engine decoding the four boxes it
// reads; a set's autosave and a routine's save at both sizes, each against one flushed put of
// the same map; and the routine reminders' sync over the 20 routines. CPU times; the ratios
// printed at the end are what matters.
// Run: build-rel/bench/fitness_workout_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_display.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/models/exercise_model.h"
#include "features/fitness/data/models/fitness_settings_model.h"
#include "features/fitness/data/models/routine_model.h"
#include "features/fitness/data/models/workout_session_model.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/services/fitness_notification_coordinator.h"
#include "features/fitness/domain/usecases/delete_routine.h"
#include "features/fitness/domain/usecases/delete_workout_session.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/presentation/fitness_routine_bloc.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"
#include "fitness_seed.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// The seeded records and the started machines share this id; a machine started for another user
// would not be measured over the seeded data.
const QString kUser = u"u-1"_s;
// The fixed day that seeds and clock are counted from, so the data does not depend on the day of
// the run.
const DateTime kYearEnd = DateTime::local(2024, 12, 31);

struct Sizes {
    int workouts;
};
constexpr Sizes kThousandSets{50};
constexpr Sizes kYear{600};
constexpr int kExercises = 40;
constexpr int kRoutines = 20;

// The day handed to `DateTime::local` drops to zero or below once `n` passes 30, and the function
// relies on it being carried into earlier months: `n` = 31 gives day 0 of December, meaning 30
// November.
DateTime dayBack(int n)
{
    return DateTime::local(kYearEnd.year(), kYearEnd.month(), kYearEnd.day() - n);
}

// Pads the number to five digits, so ids of one prefix sort as text in the order of their numbers:
// `name("w", 7)` is "w00007". The same call builds an id wherever it is referred to, so prefix and
// padding must stay equal on both sides.
QString name(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(5, u'0');
}

// The exercise ids come from `name("x", e)`, the ids the exercises box is seeded with. Days wrap
// after a year: of 600 workouts, number 365 falls on the same day as number 0, so 235 days hold
// two workouts.
WorkoutSession workout(const QString &id, int i)
{
    return bench::seededWorkout(
        id, kUser, dayBack(i % 365).add(18h), [](int e) { return name("x", e); },
        [](int, int) { return bench::SeededSetLoad{}; });
}

// Weekdays go round with `i % 7`, so 20 routines put three on each of the first six values and two
// on the last. They start at minute 1,080, which is 18:00, and their schedule begins 365 days
// before the clock's day, so it is already running when the reminders are planned.
Routine routine(int i)
{
    Routine r{
        .id = name("r", i),
        .userId = kUser,
        .title = name("Routine ", i),
        .schedule =
            RoutineSchedule{.weekdays = {RoutineWeekday(i % 7)}, .startMinuteOfDay = 18 * 60, .startsOn = dayBack(365)},
        .createdAt = kYearEnd,
        .updatedAt = kYearEnd};
    // Template ids leave room for ten per routine, so four never collide with the next routine's:
    // routine 3, exercise 2 is "rx00032", and its second set "rx00032-s1".
    for (int e = 0; e < 4; ++e) {
        RoutineExerciseTemplate t{.id = name("rx", i * 10 + e),
                                  .exerciseId = name("x", e),
                                  .exerciseNameSnapshot = u"اسکوات هالتر"_s,
                                  .orderIndex = e};
        for (int s = 0; s < 3; ++s)
            t.sets.append(RoutineSetTemplate{
                .id = t.id + u"-s"_s + QString::number(s), .orderIndex = s, .minReps = 8, .maxReps = 12});
        r.exercises.append(t);
    }
    return r;
}

// Timers that fire when told; a cancelled one stays silent.
class ManualTimers final : public TimerSource {
public:
    // The duration is ignored; the callback waits in `_pending` until `fireAll`. The entry shares
    // the handle's flag and not the handle, so `fireAll` can still read the flag after the caller
    // has dropped the handle.
    std::unique_ptr<Timer> startOneShot(Duration, std::function<void()> callback) override
    {
        auto handle = std::make_unique<Handle>();
        _pending.push_back({handle->live, std::move(callback)});
        return handle;
    }
    // A periodic timer is not queued, so its callback is not run; its handle just reports active
    // until cancelled.
    std::unique_ptr<Timer> startPeriodic(Duration, std::function<void()>) override
    {
        return std::make_unique<Handle>();
    }
    void fireAll()
    {
        // The list is taken out before the callbacks run, because a callback may start a new timer
        // and push to `_pending` during the loop. Such a timer waits for the next `fireAll`.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto &[live, callback] : pending)
            if (*live) {
                *live = false;
                callback();
            }
    }

private:
    struct Handle final : Timer {
        // Shared with the entry in `_pending`; false once the timer was cancelled or fired.
        std::shared_ptr<bool> live = std::make_shared<bool>(true);
        void cancel() override { *live = false; }
        bool isActive() const override { return *live; }
    };
    std::vector<std::pair<std::shared_ptr<bool>, std::function<void()>>> _pending;
};

class BenchClock final : public ClockService {
public:
    // Stands still at 19:00 on the last day, one hour after the start of the newest seeded
    // workout, so repeated runs plan and stamp against the same moment.
    DateTime now() const override { return kYearEnd.add(19h); }
    DateTime utcNow() const override { return now().toUtc(); }
};

// Shows nothing: the reminders are only planned.
class SilentDisplay final : public NotificationDisplay {
public:
    void setHandlers(IdHandler, IdHandler) override {}
    void show(const DisplayedNotification &) override {}
    void close(int) override {}
};

// Handles what is waiting without blocking, then delivers the events posted in the meantime.
void turn()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

// Turns the loop until the machine has handled every event (the store answers at once).
template <typename Machine>
void settle(const std::shared_ptr<Machine> &machine)
{
    // Turns at least once, even with no event pending, so work already posted to the loop gets its
    // chance.
    do
        turn();
    while (machine->pendingEvents() > 0);
}

// Blocks the caller by running a nested event loop until the coroutine has finished, then hands
// back its result.
template <typename T>
T run(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

void run(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

// `BM_EngineDecodeFourBoxes` pairs these names with models by index, so a change of order here
// must be made there as well.
const char *const kBoxes[] = {"vevuvi_fitness_exercises", "vevuvi_fitness_workout_sessions", "vevuvi_fitness_routines",
                              "vevuvi_fitness_settings"};

// One store seeded with the workouts, exercises, routines and settings, its repository and the
// machines' use cases over it.
struct World {
    // The boxes are filled first, then `renew` builds the repository, and only then can a machine
    // be made, since its use cases take the repository at construction. The first start at the end
    // is needed so that the benchmarks measure a store that already has its defaults and not the
    // writing of them.
    explicit World(const Sizes &sizes) : store(u"fitness_workout_bench"_s)
    {
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        // Writes a whole box at once and flushes it, then keeps the opened box in `boxes`, where
        // `flushedPut` later finds it by name.
        const auto put = [&](const char *box, const ValueMap &entries) {
            const auto opened = store.openFresh(QString::fromLatin1(box));
            opened->putAllFromMap(entries);
            opened->flush();
            boxes[box] = opened;
        };
        ValueMap entries;
        // The key of an entry is the id inside its record, here and for the exercises and routines
        // below; both come from the same `name` call.
        for (int i = 0; i < sizes.workouts; ++i)
            entries.insert(Value(name("w", i)), Value(WorkoutSessionModel{workout(name("w", i), i)}.toMap()));
        put("vevuvi_fitness_workout_sessions", entries);
        entries.clear();
        for (int i = 0; i < kExercises; ++i)
            entries.insert(Value(name("x", i)), Value(ExerciseModel{Exercise{.id = name("x", i),
                                                                             .userId = kUser,
                                                                             .name = name("Exercise ", i),
                                                                             .createdAt = kYearEnd,
                                                                             .updatedAt = kYearEnd}}
                                                          .toMap()));
        put("vevuvi_fitness_exercises", entries);
        entries.clear();
        for (int i = 0; i < kRoutines; ++i)
            entries.insert(Value(name("r", i)), Value(RoutineModel{routine(i)}.toMap()));
        put("vevuvi_fitness_routines", entries);
        put("vevuvi_fitness_settings", {});
        for (const char *other : {"vevuvi_fitness_activities", "vevuvi_fitness_step_records",
                                  "vevuvi_fitness_step_summaries", "vevuvi_fitness_walking_sessions"})
            put(other, {});
        renew();
        // The defaults and the settings are written by the first start, as on a first run.
        auto first = workoutMachine();
        first->add(FitnessWorkoutStarted{kUser});
        settleReady(first);
        // Closed and settled before the pointer goes out of scope, so no event of this machine is
        // left over for the first benchmark.
        first->close();
        settle(first);
    }

    // A fresh data source and repository: their first read loads the boxes.
    void renew()
    {
        // The source comes first because the repository is built on it. Machines made earlier keep
        // the repository their use cases were given; only those made after this call use the new
        // one.
        local = std::make_shared<VorrelFitnessLocalDataSource>(database, DefaultUuidService::shared());
        repository =
            std::make_shared<FitnessRepositoryImpl>(local, std::make_shared<const FitnessDataIntegrityService>(),
                                                    std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
    }

    // Built over the repository of the moment, so call `renew` first when a cold one is wanted. It
    // gets the world's shared `timers`, which is how `fireAll` reaches its autosave. The
    // dependencies are given by position and must keep the order of the struct.
    std::shared_ptr<FitnessWorkoutBloc> workoutMachine()
    {
        const auto uuid = DefaultUuidService::shared();
        return std::make_shared<FitnessWorkoutBloc>(FitnessWorkoutBloc::Dependencies{
            clock, uuid, timers, std::make_shared<GetWorkoutSessions>(repository),
            std::make_shared<SaveWorkoutSession>(repository), std::make_shared<DeleteWorkoutSession>(repository),
            std::make_shared<GetRoutines>(repository), std::make_shared<GetExercises>(repository),
            std::make_shared<SaveExercise>(repository),
            std::make_shared<EnsureDefaultExercises>(repository, std::make_shared<DefaultExerciseCatalog>(), uuid,
                                                     clock),
            std::make_shared<EnsureFitnessSettings>(repository, clock),
            std::make_shared<SaveFitnessSettings>(repository)});
    }

    // Reminders and drafts are null, so a timed save holds neither the planning of reminders nor
    // the storing of drafts. The reminders have their own benchmark in `BM_ReminderSync`.
    std::shared_ptr<FitnessRoutineBloc> routineMachine()
    {
        const auto uuid = DefaultUuidService::shared();
        return std::make_shared<FitnessRoutineBloc>(FitnessRoutineBloc::Dependencies{
            .getRoutines = std::make_shared<GetRoutines>(repository),
            .saveRoutine = std::make_shared<SaveRoutine>(repository),
            .deleteRoutine = std::make_shared<DeleteRoutine>(repository),
            .getExercises = std::make_shared<GetExercises>(repository),
            .saveExercise = std::make_shared<SaveExercise>(repository),
            .ensureDefaultExercises = std::make_shared<EnsureDefaultExercises>(
                repository, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
            .getWorkoutSessions = std::make_shared<GetWorkoutSessions>(repository),
            .saveWorkoutSession = std::make_shared<SaveWorkoutSession>(repository),
            .ensureFitnessSettings = std::make_shared<EnsureFitnessSettings>(repository, clock),
            .reminders = nullptr,
            .drafts = nullptr,
            .uuid = uuid,
            .clock = clock});
    }

    // An empty event queue does not prove that the start is over, so this settles again until the
    // status has left both `initial` and `loading`. Any other status ends it, so it does not
    // itself tell a ready machine from one in another state.
    static void settleReady(const std::shared_ptr<FitnessWorkoutBloc> &machine)
    {
        do
            settle(machine);
        while (machine->state().status == FitnessWorkoutStatus::loading
               || machine->state().status == FitnessWorkoutStatus::initial);
    }

    // Declared first, so it is constructed before the members that use it and destroyed after
    // them.
    bench::BenchStore store;
    std::map<std::string, std::shared_ptr<boxstore::Box>> boxes;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<VorrelFitnessLocalDataSource> local;
    std::shared_ptr<FitnessRepositoryImpl> repository;
    // The clock and the timers are set by their initializers, before the constructor's body makes
    // its first machine.
    std::shared_ptr<BenchClock> clock = std::make_shared<BenchClock>();
    std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
};

// Each world is seeded at its first use and then shared by the benchmarks of that size, so a
// filtered run pays only for the sizes it asks for. What one benchmark writes stays there for the
// next. A `year` other than 1 gives the small world.
World &world(int year)
{
    if (year == 1) {
        static World y(kYear);
        return y;
    }
    static World small(kThousandSets);
    return small;
}

// The logger's start on a fresh repository of the year's store, up to its ready state.
void BM_WorkoutStarted(benchmark::State &state)
{
    World &w = world(1);
    for (auto _ : state) {
        // Building the repository and the machine is kept out of the time. It must happen per
        // iteration, as a repository that has read its boxes once would not show the cost of a
        // first start.
        state.PauseTiming();
        w.renew();
        auto machine = w.workoutMachine();
        state.ResumeTiming();
        machine->add(FitnessWorkoutStarted{kUser});
        World::settleReady(machine);
        // Paused again so that closing is not counted; the machine is settled before the next
        // `renew` replaces the repository.
        state.PauseTiming();
        machine->close();
        settle(machine);
        state.ResumeTiming();
    }
}

// The engine's share: every value of the four boxes, decoded by its model.
void BM_EngineDecodeFourBoxes(benchmark::State &state)
{
    World &w = world(1);
    // Walks one box through the database with a filter that accepts every key, and decodes the
    // values that are maps. The count it returns and `DoNotOptimize` keep the decoding from being
    // dropped as unused work.
    const auto decode = [&w](const char *box, auto fromMap) {
        qsizetype decoded = 0;
        w.database->forEachEntry(
            QString::fromLatin1(box), [](const boxstore::FrameKey &) { return true; },
            [&](const boxstore::FrameKey &, const Value *stored) {
                if (stored && stored->isMap()) {
                    benchmark::DoNotOptimize(fromMap(stored->toMap()));
                    ++decoded;
                }
            });
        return decoded;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            decode(kBoxes[0], [](const ValueMap &m) { return ExerciseModel::fromMap(m); })
            + decode(kBoxes[1], [](const ValueMap &m) { return WorkoutSessionModel::fromMap(m); })
            + decode(kBoxes[2], [](const ValueMap &m) { return RoutineModel::fromMap(m); })
            + decode(kBoxes[3], [](const ValueMap &m) { return FitnessSettingsModel::fromMap(m); }));
    }
}

// One set typed and its autosave fired (the 320 ms one-shot), in a workout of 3 exercises.
void BM_SetAutosave(benchmark::State &state, int year)
{
    // What comes before the loop is not timed. The library may call this function several times
    // while it looks for an iteration count, so the setup and the discard at the end must leave
    // the world fit for another call.
    World &w = world(year);
    w.renew();
    auto machine = w.workoutMachine();
    machine->add(FitnessWorkoutStarted{kUser});
    World::settleReady(machine);
    // Exercises are added to an active session, so the free workout has to be handled before them.
    machine->add(FitnessWorkoutFreeStarted{u"تمرین آزاد"_s});
    settle(machine);
    for (int e = 0; e < 3; ++e) {
        machine->add(FitnessWorkoutExerciseAddRequested{name("x", e)});
        settle(machine);
    }
    // `first()` needs a list that is not empty: this counts on the three adds having been handled
    // and on an added exercise coming with a set.
    const WorkoutExercise exercise = machine->state().activeSession->exercises.first();
    WorkoutSet set = exercise.sets.first();
    int i = 0;
    for (auto _ : state) {
        // Goes round from 1 to 20, so two updates in a row differ and there is a change to save:
        // `i` = 19 gives 20, `i` = 20 gives 1 again.
        set.reps = 1 + (i++ % 20);
        machine->add(FitnessWorkoutSetUpdated{exercise.id, set});
        settle(machine);
        // Runs the autosave at once instead of waiting for its delay; the update must be settled
        // before, or its timer would not be in the list yet.
        w.timers->fireAll();
        turn();
    }
    // Drops the unfinished workout, so the next benchmark on this shared world does not start with
    // it.
    machine->add(FitnessWorkoutDiscardRequested{});
    settle(machine);
    machine->close();
    settle(machine);
}

// One routine saved after an edit of its title.
void BM_RoutineSave(benchmark::State &state, int year)
{
    World &w = world(year);
    w.renew();
    auto machine = w.routineMachine();
    machine->add(FitnessRoutineStarted{kUser});
    // The edit requests below name routines by id, so the list has to be loaded before the loop.
    do
        settle(machine);
    while (machine->state().status != FitnessRoutineStatus::ready);
    int i = 0;
    for (auto _ : state) {
        // The edit itself is the user's; the save is what is timed.
        state.PauseTiming();
        // `i` is raised in the next line, so both events see the same value: at 21 the routine
        // "r00001" gets the title "Routine 21". Within a run a routine gets a new title each time
        // it comes round.
        machine->add(FitnessRoutineEditRequested{name("r", i % kRoutines)});
        machine->add(FitnessRoutineDraftTitleChanged{u"Routine "_s + QString::number(i++)});
        settle(machine);
        state.ResumeTiming();
        machine->add(FitnessRoutineSaveRequested{});
        // The save counts as finished when the draft is gone and the machine is no longer busy; an
        // empty queue alone would not show it.
        do
            settle(machine);
        while (machine->state().draft || machine->state().busy());
    }
    machine->close();
    settle(machine);
}

// The store's share of a routine save: the repository's save alone.
void BM_RepositorySaveRoutine(benchmark::State &state, int year)
{
    World &w = world(year);
    // Takes the id "r00001" of a seeded routine, so this replaces an existing record and the box
    // does not grow.
    Routine r = routine(1);
    int i = 0;
    for (auto _ : state) {
        r.title = u"Routine "_s + QString::number(i++);
        run(w.repository->saveRoutine(r));
    }
}

// The floor of both writes: the same map put once and flushed.
void flushedPut(benchmark::State &state, World &w, const char *box, const QString &key, const ValueMap &map)
{
    // The box opened while seeding, used directly, with no data source, repository or machine in
    // between.
    const std::shared_ptr<boxstore::Box> &opened = w.boxes.at(box);
    for (auto _ : state) {
        opened->put(boxstore::FrameKey(key), Value(map));
        opened->flush();
    }
}

void BM_FlushedPutWorkout(benchmark::State &state, int year)
{
    World &w = world(year);
    // An id outside the "w" series, so no seeded workout is overwritten; the first put adds one
    // entry and later ones replace it.
    WorkoutSession session = workout(u"put-w"_s, 0);
    // Cut to three exercises and marked in progress to resemble the workout that `BM_SetAutosave`
    // saves; the two are compared in the ratios.
    session.exercises = session.exercises.mid(0, 3);
    session.status = WorkoutSessionStatus::inProgress;
    // The map is built once, before the loop, so the model's encoding is not part of the floor.
    flushedPut(state, w, "vevuvi_fitness_workout_sessions", session.id, WorkoutSessionModel{session}.toMap());
}

void BM_FlushedPutRoutine(benchmark::State &state, int year)
{
    World &w = world(year);
    Routine r = routine(0);
    // Again an id of its own, so the seeded routine 0 stays as it is.
    r.id = u"put-r"_s;
    flushedPut(state, w, "vevuvi_fitness_routines", r.id, RoutineModel{r}.toMap());
}

// The reminders of the 20 routines planned again, as the shell does at each foreground pass.
void BM_ReminderSync(benchmark::State &state)
{
    World &w = world(1);
    // Static, so repeated calls of this function share one facility and one service with the
    // reminders already planned. It has real Qt timers, which `ManualTimers` does not touch.
    static auto facility = std::make_shared<DesktopNotificationFacility>(
        std::make_shared<SilentDisplay>(), w.clock, std::make_shared<QtTimerSource>(), w.store.folder());
    static auto notifications = std::make_shared<LocalNotificationService>(facility, w.clock);
    FitnessNotificationCoordinator coordinator(notifications, std::make_shared<const RoutineScheduleResolver>());
    QList<Routine> routines;
    for (int i = 0; i < kRoutines; ++i)
        routines.append(routine(i));
    FitnessSettings settings;
    settings.userId = kUser;
    settings.routineReminderEnabled = true;
    // The first sync is left out of the time, so the loop measures planning over reminders that
    // are already in place. Clock, routines and settings stay the same throughout.
    run(coordinator.sync(w.clock->now(), routines, settings, kUser));
    for (auto _ : state)
        run(coordinator.sync(w.clock->now(), routines, settings, kUser));
}

void registerAll()
{
    benchmark::RegisterBenchmark("BM_WorkoutStarted", BM_WorkoutStarted)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EngineDecodeFourBoxes", BM_EngineDecodeFourBoxes)->Unit(benchmark::kMicrosecond);
    // Registers both sizes of a benchmark; the last argument, 0 or 1, goes to `world` through
    // `fn`. `printRatios` looks results up by these exact names, suffix included.
    const auto sized = [](const char *name, void (*fn)(benchmark::State &, int)) {
        benchmark::RegisterBenchmark((std::string(name) + "/1k").c_str(), fn, 0)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + "/year").c_str(), fn, 1)->Unit(benchmark::kMicrosecond);
    };
    sized("BM_SetAutosave", BM_SetAutosave);
    sized("BM_FlushedPutWorkout", BM_FlushedPutWorkout);
    sized("BM_RoutineSave", BM_RoutineSave);
    sized("BM_FlushedPutRoutine", BM_FlushedPutRoutine);
    sized("BM_RepositorySaveRoutine", BM_RepositorySaveRoutine);
    benchmark::RegisterBenchmark("BM_ReminderSync", BM_ReminderSync)->Unit(benchmark::kMicrosecond);
}

void printRatios(const bench::SpreadReporter &reporter)
{
    std::printf("\nCPU us, min / median / max over the repetitions:\n");
    for (const char *name :
         {"BM_WorkoutStarted", "BM_EngineDecodeFourBoxes", "BM_SetAutosave/1k", "BM_SetAutosave/year",
          "BM_FlushedPutWorkout/1k", "BM_FlushedPutWorkout/year", "BM_RoutineSave/1k", "BM_RoutineSave/year",
          "BM_FlushedPutRoutine/1k", "BM_FlushedPutRoutine/year", "BM_ReminderSync"})
        reporter.printSpread(name, 1e6, "us");
    std::printf("\nThe start against the engine decoding its four boxes (at most 2x): x%.2f\n",
                reporter.medianRatio("BM_WorkoutStarted", "BM_EngineDecodeFourBoxes"));
    for (const char *name : {"BM_SetAutosave", "BM_RoutineSave"}) {
        const std::string n(name);
        // Each write is held against the put of its own kind of record, at the same size. For
        // example, medians of 100 us at 1k and 130 us at the year print x1.30 for the first ratio.
        const char *floor = n == "BM_SetAutosave" ? "BM_FlushedPutWorkout" : "BM_FlushedPutRoutine";
        std::printf("%s: the year over 1k x%.2f (at most 1.5); against one flushed put x%.2f at 1k, x%.2f at the "
                    "year (at most 2)\n",
                    name, reporter.medianRatio(n + "/year", n + "/1k"),
                    reporter.medianRatio(n + "/1k", std::string(floor) + "/1k"),
                    reporter.medianRatio(n + "/year", std::string(floor) + "/year"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Stops on an unknown flag before any store is seeded, as the worlds are built only when a
    // benchmark asks for them.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Registration has to come before the run, which picks its benchmarks from the registered
    // ones.
    registerAll();
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    std::fflush(stdout);
    return 0;
}
