// The Today dashboard against the box store under it: 10,000 tasks (a tenth of them today),
// 200 habits (a tenth monthly, a fifth with reminders) with 90 days of completions, 200
// active goals (3 milestones, 20 linked tasks each; each habit linked to one goal), 300 focus
// sessions and 90 check-ins. From freshly opened boxes each time: the engine alone reading
// every value of those boxes (the floor), and the dashboard machine from DashboardStarted to
// its first ready state with 200 goal rows (taking it down again is not timed, as closing the
// boxes is not). Then on the open store: one task write, the
// change refresh (its 140 ms wait fired at once) and the next ready state, against the engine
// reading the same records once; the same with the day built again after the write as its peer.
// Run: build-rel/bench/dashboard_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/dashboard/data/datasources/dashboard_local_data_source.h"
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/models/energy_models.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/models/goal_model.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "focus_seed.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// A fixed seed makes the mix of statuses and scheduled days come out the same on each run. Ids and
// dates still differ, as they come from the uuid service and the current day.
constexpr std::uint32_t kSeed = 20250615;
// Must stay at or above kGoals * kLinkedTasks (200 * 20 = 4,000) for each goal to get its full
// share of tasks; the other 6,000 belong to no goal.
constexpr int kTasks = 10'000;
constexpr int kHabits = 200;
// Sets the age of the data (the start date), the completions per habit (200 * 90 = 18,000 records)
// and how far task dates spread to either side of today.
constexpr int kDays = 90;
constexpr int kGoals = 200;
constexpr int kLinkedTasks = 20;
constexpr int kSessions = 300;
constexpr int kCheckIns = 90;

const QString kGoalsBox = QString::fromUtf16(DatabaseBoxes::goals);
const QString kTasksBox = QString::fromUtf16(DatabaseBoxes::tasks);
const QString kHabitsBox = QString::fromUtf16(DatabaseBoxes::habits);
const QString kCompletionsBox = u"vevuvi_habit_completions"_s;
const QString kSessionsBox = u"vevuvi_focus_sessions"_s;
const QString kCheckInsBox = u"vevuvi_morning_check_ins"_s;
const QString kPreferencesBox = QString::fromUtf16(DatabaseBoxes::preferences);
// What the engine benchmarks open and read. It has to follow the names above, since globals in one
// source file are initialised from top to bottom. The preferences box is opened with the rest,
// though seed() puts nothing in it.
const QStringList kBoxes{kGoalsBox,    kTasksBox,    kHabitsBox,     kCompletionsBox,
                         kSessionsBox, kCheckInsBox, kPreferencesBox};

// Built on the first call, which comes from seed() after main has made the application object.
// Seeding, the engine's reads and the machine's database all go through this one store, so they
// see the same boxes.
bench::BenchStore &store()
{
    static bench::BenchStore s(u"dashboard_bench"_s);
    return s;
}

// One-shot timers that fire on the next turn of the loop, whatever their delay.
class ImmediateTimers final : public TimerSource {
    // The handle and the queued callback share one flag. Cancelling or destroying the handle
    // clears it, so a callback already queued in the event loop turns into a no-op without having
    // to touch the handle, which may be gone by then.
    class Shot final : public Timer {
    public:
        ~Shot() override { *active = false; }
        void cancel() override { *active = false; }
        bool isActive() const override { return *active; }
        std::shared_ptr<bool> active = std::make_shared<bool>(true);
    };

public:
    std::unique_ptr<Timer> startOneShot(Duration, std::function<void()> callback) override
    {
        auto shot = std::make_unique<Shot>();
        // Queued rather than called here, so the caller has its handle before the callback runs.
        // Nothing fires unless someone turns the event loop, as waitReady() does.
        QTimer::singleShot(0, [active = shot->active, callback = std::move(callback)] {
            if (*active) {
                *active = false;
                callback();
            }
        });
        return shot;
    }
    // Periodic callbacks never run under this source; the caller gets a null handle.
    std::unique_ptr<Timer> startPeriodic(Duration, std::function<void()>) override { return nullptr; }
};

// Counts in calendar days, not in blocks of 24 hours, so the hour stays as given across a clock
// change. It leans on DateTime::local to roll over days outside the month: on the 10th, an offset
// of -90 passes day -80.
DateTime dayOffset(const DateTime &today, int days, int hour = 0)
{
    return DateTime::local(today.year(), today.month(), today.day() + days, hour);
}

// Builds the records in memory, then writes them box by box. The order follows the links: goal and
// milestone ids come first because tasks name them, tasks then add their own ids to the
// milestones, and goals are made only once those lists are full.
void seed()
{
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    const DateTime now = DateTime::now();
    const DateTime start = dayOffset(now, -kDays);
    // Repeated entries act as weights: of six equally likely picks two are planned, two completed,
    // one in progress and one inbox.
    static const TaskStatus statuses[] = {TaskStatus::planned,   TaskStatus::planned,   TaskStatus::inProgress,
                                          TaskStatus::completed, TaskStatus::completed, TaskStatus::inbox};
    ValueMap goals, tasks, habits, completions, sessions, checkIns;
    QList<QString> goalIds;
    QList<QList<MilestoneFields>> milestones;
    for (int g = 0; g < kGoals; ++g) {
        goalIds.append(uuids->generateSortable());
        QList<MilestoneFields> steps(3);
        for (int m = 0; m < 3; ++m) {
            steps[m].id = uuids->generateSortable();
            steps[m].title = u"مرحله "_s + QString::number(m + 1);
            steps[m].order = m;
            // The three weights add up to 100: 30 + 30 + 40.
            steps[m].weight = m == 2 ? 40.0 : 30.0;
        }
        milestones.append(steps);
    }
    for (int t = 0; t < kTasks; ++t) {
        TaskFields f;
        f.id = uuids->generateSortable();
        f.title = u"کار "_s + QString::number(t);
        f.status = statuses[rng() % std::size(statuses)];
        f.createdAt = start;
        f.updatedAt = start;
        // Tasks 0, 10, 20 and so on fall today between 9:00 and 18:00, whatever their status. The
        // others get a day from -90 to +89 at 9:00, so a few more may land on today, while inbox
        // tasks among them stay without a date.
        if (t % 10 == 0)
            f.scheduledAt = dayOffset(now, 0, 9 + int(rng() % 10));
        else if (f.status != TaskStatus::inbox)
            f.scheduledAt = dayOffset(now, -kDays + int(rng() % (2 * kDays)), 9);
        if (f.status == TaskStatus::completed)
            f.completedAt = f.scheduledAt.value_or(start);
        // Goals take tasks in runs of 20, and the remainder by 3 picks the milestone. Task 45 goes
        // to goal 45 / 20 = 2 and milestone 45 % 3 = 0; over its run, 40 to 59, goal 2 gets
        // milestones of 6, 7 and 7 tasks.
        if (t < kGoals * kLinkedTasks) {
            const int g = t / kLinkedTasks;
            // Has to be a reference: the id appended below must reach the stored milestone, which
            // the goal loop reads later.
            MilestoneFields &milestone = milestones[g][t % 3];
            f.goalId = goalIds[g];
            f.milestoneId = milestone.id;
            // The link is written from both sides: the task carries the goal id, the milestone id
            // and a tag, and the milestone lists the task id. That append needs f.id, so it comes
            // before f is moved from.
            f.tags = {u"milestone:"_s + milestone.id};
            milestone.linkedTaskIds.append(f.id);
        }
        const Task task(std::move(f));
        tasks.insert(Value(task.id()), Value(TaskMapper::toModel(task).map()));
    }
    for (int h = 0; h < kHabits; ++h) {
        HabitFields f;
        f.id = uuids->generateSortable();
        f.title = u"عادت "_s + QString::number(h);
        std::optional<Duration> reminder;
        // Reminders go to h = 0, 5, 10 and so on (40 habits), the monthly schedule to h = 1, 11,
        // 21 and so on (20 habits). The two sets never meet, so a monthly habit has no reminder.
        if (h % 5 == 0)
            reminder = std::chrono::hours(8);
        if (h % 10 == 1)
            f.schedule = HabitSchedule({.weekdays = {},
                                        .reminderTime = reminder,
                                        .recurrenceType = HabitRecurrenceType::monthly,
                                        .monthlyDays = {1, 10, 20}});
        else
            f.schedule = HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = reminder});
        // With as many habits as goals this pairs them one to one; the modulo keeps the index in
        // range should there be more habits.
        f.goalId = goalIds[h % kGoals];
        f.createdAt = f.updatedAt = start;
        const Habit habit(f);
        habits.insert(Value(habit.id()), Value(HabitMapper::toModel(habit).map()));
        // One completion a day from today back to day -89, each at the habit's full target.
        // Monthly habits get them too, on days outside their schedule as well, so the record count
        // does not depend on the schedule.
        for (int d = 0; d < kDays; ++d) {
            const HabitCompletion c{.id = uuids->generateSortable(),
                                    .habitId = habit.id(),
                                    .date = dayOffset(now, -d, 7),
                                    .value = habit.targetValue(),
                                    .createdAt = start};
            completions.insert(Value(c.id), Value(HabitMapper::completionToModel(c).map()));
        }
    }
    for (int g = 0; g < kGoals; ++g) {
        GoalFields f;
        f.id = goalIds[g];
        f.title = u"هدف "_s + QString::number(g);
        // Odd goals are hybrid, even ones milestone based, so both types are among the rows.
        f.type = g % 2 ? GoalType::hybrid : GoalType::milestoneBased;
        f.successCriteria = {GoalSuccessCriterion::allMilestones};
        f.startDate = start;
        f.targetDate = dayOffset(now, 60, 18);
        // By now the milestones hold the task ids gathered in the task loop; copied any earlier,
        // they would be missing those links.
        for (const MilestoneFields &m : milestones[g])
            f.milestones.append(Milestone(m));
        f.createdAt = start;
        f.updatedAt = start;
        const Goal goal = Goal::create(std::move(f));
        goals.insert(Value(goal.id()), Value(GoalModel::fromEntity(goal).toMap()));
    }
    for (int s = 0; s < kSessions; ++s) {
        // 300 sessions wrap around 90 days: the latest 30 days get four each, the other 60 get
        // three.
        const FocusSession session =
            bench::completedFocusSession(uuids->generateSortable(), dayOffset(now, -(s % kDays), 10));
        sessions.insert(Value(session.id), Value(FocusModel::fromEntity(session).toMap()));
    }
    for (int d = 0; d < kCheckIns; ++d) {
        MorningCheckIn checkIn;
        checkIn.id = uuids->generateSortable();
        checkIn.userId = u"local-user"_s;
        checkIn.date = dayOffset(now, -d, 7);
        checkIn.submittedAt = checkIn.date.toUtc();
        checkIns.insert(Value(checkIn.id), Value(MorningCheckInModel::fromEntity(checkIn).toMap()));
    }
    // Flushed and closed one after another, so no seeded box is left open when the benchmarks open
    // them anew.
    for (const auto &[name, entries] : {std::pair{kGoalsBox, goals}, std::pair{kTasksBox, tasks},
                                        std::pair{kHabitsBox, habits}, std::pair{kCompletionsBox, completions},
                                        std::pair{kSessionsBox, sessions}, std::pair{kCheckInsBox, checkIns}}) {
        const auto box = store().openFresh(name);
        box->putAllFromMap(entries);
        box->flush();
        box->close();
    }
}

// The parts the benchmarks need to reach: the task repository to write through and the bloc to
// start, watch and close. The rest of the object graph is wired up in makeMachine().
struct Machine {
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<TaskRepositoryImpl> tasks;
    std::shared_ptr<DashboardBloc> bloc;
};

// The dashboard machine as the feature's registration builds it; without its apply step a
// change builds the day again (the earlier way, kept as the peer of the change benchmark).
Machine makeMachine(std::shared_ptr<TimerSource> timers, bool applies = true)
{
    Machine m;
    const auto clock = SystemClockService::shared();
    const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    // Runs on the same scopes and registry as the boxes a benchmark opens itself. The change
    // watcher below is given this same database, which is how a write through m.tasks can lead to
    // a refresh.
    m.database = std::make_shared<AppDatabase>(store().scopes(), store().registry());
    auto revisions =
        std::make_shared<GoalRevisionRepositoryImpl>(std::make_shared<VorrelGoalRevisionLocalDataSource>(m.database));
    auto goals = std::make_shared<GoalRepositoryImpl>(std::make_shared<VorrelGoalLocalDataSource>(m.database),
                                                      std::make_shared<DisabledGoalRemoteDataSource>(), revisions,
                                                      DefaultUuidService::shared(), clock);
    // This one repository serves the day, the goal rows, the apply step and the benchmark's own
    // writes. As with the other repositories, its remote source is the disabled one, so the
    // timings cover local work.
    m.tasks = std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(m.database),
                                                   std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
    auto habits =
        std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(m.database),
                                              std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
    auto focus =
        std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(m.database),
                                              std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock);
    auto energy =
        std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(m.database),
                                               std::make_shared<DisabledEnergyRemoteDataSource>(), dispatcher, clock);
    auto repository = std::make_shared<DashboardRepositoryImpl>(
        std::make_shared<VorrelDashboardLocalDataSource>(m.database), m.tasks, habits, energy, focus, clock);
    auto rows = std::make_shared<GetDashboardGoals>(
        goals, std::make_shared<CalculateGoalProgress>(goals, m.tasks, habits, clock),
        std::make_shared<GetGoalConnections>(goals, m.tasks, habits, clock), m.tasks, habits, clock);
    m.bloc = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
        .clock = clock,
        .getDashboard = std::make_shared<GetDailyDashboard>(repository, rows),
        .refresh = std::make_shared<RefreshDashboard>(repository, rows),
        .changes = std::make_shared<WatchDashboardChanges>(m.database),
        .timers = std::move(timers),
        .apply = applies ? std::make_shared<ApplyDashboardChanges>(repository, rows, m.tasks, habits) : nullptr,
    });
    return m;
}

// Turns the event loop until the bloc has signalled the given number of finished states. Only
// signals that arrive during the call count: a bloc that is already ready on entry still has to
// announce a new state. The result is the status it ends on.
bool waitReady(DashboardBloc &bloc, int states)
{
    int seen = 0;
    const QMetaObject::Connection c = QObject::connect(&bloc, &DashboardBloc::changed, [&] {
        // A failure counts as finished too, so a broken run ends at once instead of sitting out
        // the ten-minute deadline.
        if (bloc.state().status == DashboardViewStatus::ready || bloc.state().status == DashboardViewStatus::failure)
            ++seen;
    });
    QDeadlineTimer deadline(600'000);
    while (seen < states && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
    // The handler writes to a local of this call, so it must be gone before the function returns;
    // a later signal would otherwise write to a dead stack frame.
    QObject::disconnect(c);
    return bloc.state().status == DashboardViewStatus::ready;
}

// The count depends on each value read, which gives the benchmarks a result to hand to
// DoNotOptimize so the reads are not dropped.
qint64 readAll(const std::vector<std::shared_ptr<boxstore::Box>> &boxes)
{
    qint64 maps = 0;
    for (const auto &box : boxes) {
        for (const Value &value : box->values())
            maps += value.isMap() ? 1 : 0;
    }
    return maps;
}

// The open store of the change benchmarks, with a machine that has shown its first day.
struct OpenMachine {
    // Declared before the machine, so the boxes are open by the time the machine is built.
    bench::OpenBoxes open = bench::OpenBoxes::open(store(), kBoxes);
    Machine machine;
    // A snapshot taken once at the start; the writes of the change benchmarks take their tasks
    // from it and do not update it.
    QList<Task> tasks;
    // Remembers which kind of machine this is, so that openMachine() can tell whether it may be
    // reused.
    bool applies;

    explicit OpenMachine(bool applies)
        : machine(makeMachine(std::make_shared<ImmediateTimers>(), applies)), applies(applies)
    {
        machine.bloc->add(DashboardStarted{u"local-user"_s});
        waitReady(*machine.bloc, 1);
        // What the machine does after its first day shows.
        QDeadlineTimer settled(300);
        while (!settled.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        tasks = QCoro::waitFor(machine.tasks->getTasks({}));
    }
    ~OpenMachine()
    {
        // Order matters: the bloc stops first, then the machine is let go, then the boxes close.
        // Without the explicit reset, the machine would be destroyed only after this body, with
        // its boxes already closed.
        machine.bloc->close();
        machine = {};
        open.close();
    }
};

// The one open machine, kept from one benchmark to the next while they want the same kind;
// the benchmarks on fresh boxes take it down first (they would share its open boxes).
std::unique_ptr<OpenMachine> &openMachineSlot()
{
    static std::unique_ptr<OpenMachine> m;
    return m;
}

// Does nothing when no machine is open, so callers need not check.
void closeOpenMachine()
{
    openMachineSlot().reset();
}

// With no argument any open machine will do; with true or false it must be of that kind. In
// registration order the read benchmark builds an applying machine, the first write benchmark
// reuses it and the rebuilt one replaces it. Callers ask for it before their timed loop, so
// building it is not measured.
OpenMachine &openMachine(std::optional<bool> applies = std::nullopt)
{
    std::unique_ptr<OpenMachine> &m = openMachineSlot();
    if (m && applies && m->applies != *applies)
        m.reset();
    if (!m)
        m = std::make_unique<OpenMachine>(applies.value_or(true));
    return *m;
}

void BM_EngineReadAll(benchmark::State &state)
{
    closeOpenMachine();
    for (auto _ : state) {
        // Opening is timed along with reading, because the dashboard benchmark measured against
        // this floor opens its boxes inside the timed part too.
        bench::OpenBoxes open = bench::OpenBoxes::open(store(), kBoxes);
        benchmark::DoNotOptimize(readAll(open.boxes));
        state.PauseTiming();
        open.close();
        state.ResumeTiming();
    }
}

void BM_DashboardStartedToReady(benchmark::State &state)
{
    closeOpenMachine();
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(store(), kBoxes);
        // Wiring up the object graph is part of the timed start.
        auto m = std::make_unique<Machine>(makeMachine(std::make_shared<ImmediateTimers>()));
        m->bloc->add(DashboardStarted{u"local-user"_s});
        const bool ready = waitReady(*m->bloc, 1);
        // Ready alone is not enough: a day with goal rows missing would be quicker to build and
        // would pass for a good time. The status is tested first, so the dashboard is looked into
        // only when there is one.
        if (!ready || m->bloc->state().dashboard->activeGoals.size() != kGoals) {
            state.SkipWithError("the machine did not reach ready with every goal's row");
            // The break skips the teardown below, so the bloc and the boxes are closed here.
            m->bloc->close();
            open.close();
            break;
        }
        state.PauseTiming();
        // Taking the machine down is no part of its start, as closing the boxes is none of the floor's.
        m->bloc->close();
        // The machine goes before the boxes it reads from, as in the destructor of OpenMachine.
        m.reset();
        open.close();
        state.ResumeTiming();
    }
}

// The floor for the two write benchmarks: the boxes are already open, so only the reading is
// timed.
void BM_EngineReadOpen(benchmark::State &state)
{
    OpenMachine &m = openMachine();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(m.open.boxes));
}

// Times the write and the refresh it sets off as one span. The machine's kind decides how the
// refresh gets its result; the loop is the same for both.
void taskWriteToNextReady(benchmark::State &state, OpenMachine &m)
{
    int i = 0;
    for (auto _ : state) {
        // Successive iterations change different tasks, and the modulo wraps at the end of the
        // snapshot, which must not be empty. The counter starts at 0 on each call, so a repetition
        // writes to the same tasks again.
        const Task &task = m.tasks.at(i++ % m.tasks.size());
        // The copy starts from the snapshot's title, so a title does not gain a further dot with
        // each repetition on the same machine.
        const Task changed = task.copyWith(TaskPatch{.title = task.title() + u"."_s});
        // The coroutine reads its captures through the temporary lambda, which lives until the end
        // of this full expression. Waiting for the task inside that expression keeps them valid
        // until the write is done.
        QCoro::waitFor([&]() -> QCoro::Task<> { co_await m.machine.tasks->updateTask(changed); }());
        if (!waitReady(*m.machine.bloc, 1)) {
            state.SkipWithError("the change refresh did not reach ready");
            break;
        }
    }
}

void BM_TaskWriteToNextReady(benchmark::State &state)
{
    taskWriteToNextReady(state, openMachine(true));
}

// The same write with the day built again after it.
void BM_TaskWriteToNextReadyRebuilt(benchmark::State &state)
{
    taskWriteToNextReady(state, openMachine(false));
}

// Registration order is the default run order. The two benchmarks on fresh boxes come first and
// the three on the open machine follow, so the machine is built only twice. Each runs 3 iterations
// in 5 repetitions, and the table in main looks the results up by these names.
BENCHMARK(BM_EngineReadAll)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardStartedToReady)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineReadOpen)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskWriteToNextReady)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskWriteToNextReadyRebuilt)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any benchmark runs: the zero-delay timers and waitReady() depend on its
    // event loop.
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv. Anything left over ends the program
    // with 1 before the costly seeding starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seed();
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration, ms (min / median; ratio of the min to its floor's min):\n");
    // Pairs each benchmark with its floor; a floor is paired with itself and so shows 1.00. The
    // target is only printed next to the ratio: missing it does not change the exit code.
    const struct {
        const char *name;
        const char *floor;
        double target;
    } rows[] = {{"BM_EngineReadAll", "BM_EngineReadAll", 1.0},
                {"BM_DashboardStartedToReady", "BM_EngineReadAll", 2.0},
                {"BM_EngineReadOpen", "BM_EngineReadOpen", 1.0},
                {"BM_TaskWriteToNextReady", "BM_EngineReadOpen", 1.5},
                {"BM_TaskWriteToNextReadyRebuilt", "BM_EngineReadOpen", 1.5}};
    for (const auto &row : rows) {
        // Times are scaled by 1,000 for printing. A min of 0.150 over a floor of 0.100 shows as
        // 150.0 with ratio 1.50; a floor of zero shows 0.00 instead of dividing by it.
        const double min = reporter.min(row.name);
        const double floor = reporter.min(row.floor);
        std::printf("  %-28s %9.1f / %9.1f   %.2f (target <= %.1f)\n", row.name, min * 1e3,
                    reporter.median(row.name) * 1e3, floor > 0 ? min / floor : 0.0, row.target);
    }
    std::fflush(stdout);
    // The slot is a static, so without this the machine would be destroyed after main has
    // returned, when the application object is already gone.
    closeOpenMachine();
    benchmark::Shutdown();
    return 0;
}
