// The habit repository against the box store under it: 500 habits (a tenth monthly, a fifth
// with reminders) with 365 days of completions each. The engine alone opening both boxes
// and reading every value, against the repository path a habit screen takes: the habits,
// all completions, a streak per habit and the day sections of the last seven days, each
// from freshly opened boxes. Then the CPU of the habit machine's start to ready (reminders
// reconciled on the fake notification facility) and of one step.
// Run: build-rel/bench/habits_bench
#include "bench_store.h"
#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "support/fake_notification_facility.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// Measures what the habit repository costs on top of reading its boxes directly. seed() writes
// both boxes once, the two benchmarks then read the same records, and RatioReporter keeps the
// lowest CPU time of each so that main can divide one by the other. machineCosts runs last, with a
// repository of its own, and drives a HabitBloc through the event loop. They share the one store
// behind store(), so seed() has to come first, and each step closes its boxes before the next one
// opens them.
constexpr std::uint32_t kSeed = 20240320;
constexpr int kHabits = 500;
constexpr int kDays = 365;

bench::BenchStore &store()
{
    // Built on the first call, which seed() makes after main has created the QCoreApplication.
    // Later calls return the same store, so the seeded boxes are there for the benchmarks.
    static bench::BenchStore s(u"habits_bench"_s);
    return s;
}

const QString kHabitsBox = u"vevuvi_habits"_s;
const QString kCompletionsBox = u"vevuvi_habit_completions"_s;

void seed()
{
    // The fixed seed repeats targets, reminder times and completion values from run to run. Ids
    // and completion days still differ, as they come from the uuid service and today's date.
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    const DateTime today = DateTime::now();
    ValueMap habits;
    ValueMap completions;
    for (int i = 0; i < kHabits; ++i) {
        HabitFields f;
        f.id = uuids->generateSortable();
        f.title = u"عادت "_s + QString::number(i);
        // Targets run from 1 to 4 and completion values from 0 to 4, so a day can fall short, such
        // as value 2 against target 3.
        f.targetValue = 1 + double(rng() % 4);
        // Gives 100 habits a reminder between minute 420 and minute 1019, which is 7:00 to 16:59.
        // rng() is drawn only for those habits, so changing the condition shifts the random values
        // that follow.
        const std::optional<Duration> reminder =
            i % 5 == 0 ? std::optional<Duration>(std::chrono::minutes(420 + rng() % 600)) : std::nullopt;
        // A multiple of ten is also a multiple of five, so all 50 monthly habits carry a reminder,
        // as do 50 of the 450 weekly ones.
        if (i % 10 == 0)
            f.schedule = HabitSchedule({.weekdays = {},
                                        .reminderTime = reminder,
                                        .recurrenceType = HabitRecurrenceType::monthly,
                                        .monthlyDays = {1, 15, 31}});
        else
            f.schedule = HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = reminder});
        f.createdAt = f.updatedAt = DateTime::utc(2024, 1, 1);
        const Habit habit(f);
        habits.insert(Value(habit.id()), Value(HabitMapper::toModel(habit).map()));
        for (int d = 0; d < kDays; ++d) {
            // Counting back from today keeps the last seven days filled whenever the bench runs.
            // One completion per habit and day makes 182,500.
            const HabitDay day = HabitDay::of(today).plusDays(-d);
            const HabitCompletion c{.id = uuids->generateSortable(),
                                    .habitId = habit.id(),
                                    .date = day.start(),
                                    .value = double(rng() % 5),
                                    .createdAt = DateTime::utc(2024, 1, 1)};
            completions.insert(Value(c.id), Value(HabitMapper::completionToModel(c).map()));
        }
    }
    for (const auto &[name, entries] : {std::pair{kHabitsBox, habits}, std::pair{kCompletionsBox, completions}}) {
        const auto box = store().openFresh(name);
        box->putAllFromMap(entries);
        // Flushed and closed here because the benchmarks open these boxes again themselves, inside
        // their timing.
        box->flush();
        box->close();
    }
}

std::shared_ptr<HabitRepositoryImpl> makeRepository()
{
    // Uses the store's own scopes and registry, so the repository works on the boxes the callers
    // open through store().
    auto database = std::make_shared<AppDatabase>(store().scopes(), store().registry());
    return std::make_shared<HabitRepositoryImpl>(
        std::make_shared<VorrelHabitLocalDataSource>(database), std::make_shared<DisabledHabitRemoteDataSource>(),
        std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), SystemClockService::shared());
}

void BM_EngineReadBoth(benchmark::State &state)
{
    // Grows by 183,000 in each iteration, 500 habits and 182,500 completions. Handing it to
    // DoNotOptimize keeps the compiler from dropping the read loop.
    qint64 maps = 0;
    for (auto _ : state) {
        const auto habits = store().openFresh(kHabitsBox);
        const auto completions = store().openFresh(kCompletionsBox);
        for (const auto &box : {habits, completions}) {
            for (const Value &value : box->values())
                maps += value.isMap() ? 1 : 0;
        }
        benchmark::DoNotOptimize(maps);
        // Closing stays out of the time but must happen in every iteration, since the next one
        // opens both boxes again.
        state.PauseTiming();
        habits->close();
        completions->close();
        state.ResumeTiming();
    }
}

// The pointer is taken by value so that the coroutine frame keeps the repository alive while it is
// suspended.
QCoro::Task<qsizetype> screenPath(std::shared_ptr<HabitRepositoryImpl> repository)
{
    const QList<Habit> habits = co_await repository->getHabits();
    const QList<HabitCompletion> all = co_await repository->getAllCompletions();
    // Grouping once spares a scan of all completions for each of the 500 streaks.
    QHash<QString, QList<HabitCompletion>> byHabit;
    for (const HabitCompletion &c : all)
        byHabit[c.habitId].append(c);
    // Taken once, so streaks and day sections agree on the day even if midnight passes meanwhile.
    const HabitDay today = HabitDay::of(DateTime::now());
    qsizetype total = 0;
    // value() gives an empty list for a habit without completions and adds no entry to the hash.
    for (const Habit &habit : habits)
        total += StreakCalculator::calculateOn(byHabit.value(habit.id()), habit.schedule(), habit.targetValue(), today)
                     .current;
    for (int d = 0; d < 7; ++d)
        total += HabitDaySections::forDate(all, today.plusDays(-d).start(), habits).completed().size();
    co_return total;
}

void BM_RepositoryScreenPath(benchmark::State &state)
{
    // Made outside the loop, so the time covers opening and reading but not the wiring.
    const auto repository = makeRepository();
    qsizetype total = 0;
    for (auto _ : state) {
        const auto habits = store().openFresh(kHabitsBox);
        const auto completions = store().openFresh(kCompletionsBox);
        QCoro::Task<qsizetype> task = screenPath(repository);
        total += QCoro::waitFor(task);
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        habits->close();
        completions->close();
        state.ResumeTiming();
    }
}

// Fixed counts give both benchmarks the same work: five repetitions of three iterations.
BENCHMARK(BM_EngineReadBoth)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepositoryScreenPath)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Leaves out aggregate rows such as mean and median, which would otherwise compete for
            // the minimum, and avoids a division by zero.
            if (run.error_occurred || run.iterations <= 0 || run.run_type != Run::RT_Iteration)
                continue;
            const double cpu = run.cpu_accumulated_time / double(run.iterations);
            // The first repetition sets the value and a later one replaces it only when lower:
            // 410, 395 and 402 ms leave 395. Each value is already the mean of that repetition's
            // iterations.
            auto [it, added] = _min.emplace(run.run_name.str(), cpu);
            if (!added && cpu < it->second)
                it->second = cpu;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The fastest iteration of the benchmark whose name starts with `prefix`.
    double min(const std::string &prefix) const
    {
        // The library appends settings such as the iteration count to the name, so a full match
        // would fail.
        for (const auto &[name, value] : _min) {
            if (name.rfind(prefix, 0) == 0)
                return value;
        }
        // Reached when no run was recorded under that name, for example because a filter left it
        // out.
        return 0.0;
    }

private:
    std::map<std::string, double> _min;
};

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// CPU from a start or a step to the machine's next ready state, on the fake facility.
void machineCosts()
{
    // Held open for the whole function, because the bloc's start and step both go through the
    // repository over these boxes.
    const auto habitBoxes = std::pair{store().openFresh(kHabitsBox), store().openFresh(kCompletionsBox)};
    const auto repository = makeRepository();
    const auto clock = SystemClockService::shared();
    auto facility = std::make_shared<testing::FakeNotificationFacility>();
    auto notifications = std::make_shared<LocalNotificationService>(facility, clock);
    QCoro::waitFor(notifications->initialize());
    auto complete = std::make_shared<CompleteHabit>(repository, DefaultUuidService::shared(), clock);
    HabitBloc::Dependencies d;
    d.getHabits = std::make_shared<GetHabits>(repository);
    d.completeHabit = complete;
    d.repository = repository;
    d.streakCalculator = std::make_shared<StreakCalculator>(clock);
    // No habit of the bench links to a goal.
    d.linkHabitToGoal = nullptr;
    d.eventBus = std::make_shared<EventBus>();
    d.reminders = std::make_shared<HabitReminderCoordinator>(
        repository, std::make_shared<InMemorySettingsRepository>(),
        std::make_shared<NotificationScheduler>(notifications, clock), clock);
    d.alarms = std::make_shared<HabitAlarmCoordinator>(nullptr, nullptr, repository);
    d.clock = clock;
    auto bloc = std::make_shared<HabitBloc>(std::move(d));
    const auto untilIdle = [&] {
        // The bloc handles its events on this thread's event loop, so it must be pumped. Ten
        // minutes is the cap.
        QDeadlineTimer deadline(600'000);
        while (bloc->pendingEvents() > 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    };
    double started = cpuSeconds();
    bloc->add(HabitStarted{});
    untilIdle();
    const double startCpu = cpuSeconds() - started;
    const QString first = bloc->state().habits.isEmpty() ? QString() : bloc->state().habits.first().id();
    // Restarted so that the step's figure leaves out the start.
    started = cpuSeconds();
    bloc->add(HabitToggleRequested{.habitId = first, .step = 1});
    untilIdle();
    const double stepCpu = cpuSeconds() - started;
    std::printf("HabitStarted to ready (reconcile on the fake facility): %.1f ms CPU, %lld reminders planned\n",
                startCpu * 1e3, static_cast<long long>(facility->scheduled.size()));
    std::printf("One step (toggle, save, reconcile, reload): %.1f ms CPU\n", stepCpu * 1e3);
    // The bloc goes first, while the boxes its repository uses are still open.
    bloc->close();
    habitBoxes.first->close();
    habitBoxes.second->close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so anything left is a mistake and ends the run
    // before the costly seeding.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seed();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.min("BM_EngineReadBoth");
    const double path = reporter.min("BM_RepositoryScreenPath");
    // The recorded times are in seconds, hence the factor. Without an engine time the ratio prints
    // as 0.00 instead of dividing by zero.
    std::printf("\nCPU per iteration, ms (min): engine %.1f, repository path %.1f; ratio %.2f (target <= 2)\n",
                engine * 1e3, path * 1e3, engine > 0 ? path / engine : 0.0);
    machineCosts();
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
