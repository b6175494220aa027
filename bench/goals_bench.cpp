// The goal screens' start against the box store under them: 200 goals (3 milestones each,
// started 60 days ago, due in 60, four progress entries), 50 linked tasks per goal (10,000,
// mixed statuses and dates) and 10 linked daily habits per goal (2,000) done on two of every
// three days. From freshly opened boxes each time: the engine alone reading every value of
// the four boxes (the floor), and the goal machine from GoalStarted to its first ready state
// with the progress of all 200 goals. Then the progress engine and the forecast alone over
// the decoded goals, tasks, habits and completions.
// Run: build-rel/bench/goals_bench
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
#include "core/shared/uuid_service.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/models/goal_model.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/create_template_from_goal.h"
#include "features/goals/domain/usecases/delete_goal.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_forecast_service.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/domain/usecases/goal_report.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/domain/usecases/milestone_use_cases.h"
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"
#include "features/goals/domain/usecases/update_goal.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Fixes the draws of statuses, dates and deadlines. The ids and the current day still differ
// between runs.
constexpr std::uint32_t kSeed = 20240320;
constexpr int kGoals = 200;
constexpr int kTasksPerGoal = 50;
constexpr int kHabitsPerGoal = 10;
// Sets both how far back goals and tasks reach and how many days of habit completions are written.
constexpr int kDaysBack = 60;
constexpr int kDaysAhead = 60;

const QString kGoalsBox = QString::fromUtf16(DatabaseBoxes::goals);
const QString kTasksBox = QString::fromUtf16(DatabaseBoxes::tasks);
const QString kHabitsBox = u"vevuvi_habits"_s;
const QString kCompletionsBox = u"vevuvi_habit_completions"_s;
// The boxes that `seed` fills and the benchmarks open; keep it below the four names, as constants
// in one file are initialized in order.
const QStringList kBoxes{kGoalsBox, kTasksBox, kHabitsBox, kCompletionsBox};

// Created at first use and kept to the end, so the seeding and the benchmarks work on the same
// store.
bench::BenchStore &store()
{
    static bench::BenchStore s(u"goals_bench"_s);
    return s;
}

// Counts in calendar days, so the local hour stays the same across a clock change. The day may
// leave the month and is expected to be carried over: 10 June minus 60 becomes day -50 of June,
// which is 11 April.
DateTime dayOffset(const DateTime &today, int days, int hour = 0)
{
    return DateTime::local(today.year(), today.month(), today.day() + days, hour);
}

// Collects the four boxes as maps and writes them at the end. Within a goal the order matters: the
// goal's and milestones' ids come first, tasks and habits refer to them, and the goal is built
// last, once the milestones know their tasks.
void seed()
{
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    // Read once, so that all dates are offsets from the same day even if the seeding passes
    // midnight.
    const DateTime now = DateTime::now();
    const DateTime start = dayOffset(now, -kDaysBack);
    const DateTime due = dayOffset(now, kDaysAhead, 18);
    // Repeated entries act as weights: of nine, three are completed and two planned, so about a
    // third of the tasks are done.
    static const TaskStatus statuses[] = {TaskStatus::planned,   TaskStatus::planned,   TaskStatus::inProgress,
                                          TaskStatus::completed, TaskStatus::completed, TaskStatus::completed,
                                          TaskStatus::cancelled, TaskStatus::inbox,     TaskStatus::notCompleted};
    ValueMap goals;
    ValueMap tasks;
    ValueMap habits;
    ValueMap completions;
    for (int g = 0; g < kGoals; ++g) {
        const QString goalId = uuids->generateSortable();
        QList<MilestoneFields> milestones(3);
        for (int m = 0; m < 3; ++m) {
            milestones[m].id = uuids->generateSortable();
            milestones[m].title = u"مرحله "_s + QString::number(m + 1);
            milestones[m].order = m;
            // 30 + 30 + 40, so the three weights add up to 100.
            milestones[m].weight = m == 2 ? 40.0 : 30.0;
        }
        for (int t = 0; t < kTasksPerGoal; ++t) {
            TaskFields f;
            f.id = uuids->generateSortable();
            f.title = u"کار "_s + QString::number(g) + u"-"_s + QString::number(t);
            f.status = statuses[rng() % std::size(statuses)];
            f.createdAt = start;
            f.updatedAt = start;
            // Inbox tasks stay without a schedule, and so without a deadline as well.
            if (f.status != TaskStatus::inbox) {
                // The draw is 0 to 119, giving days from -60 to 59. The cast to `int` comes before
                // the sum, as adding a negative number to the generator's unsigned type would wrap
                // round.
                f.scheduledAt = dayOffset(now, -kDaysBack + int(rng() % (kDaysBack + kDaysAhead)), 9);
                // About one scheduled task in three gets a deadline, at 11:00, two hours after its
                // start.
                if (rng() % 3 == 0)
                    f.dueAt = f.scheduledAt->add(std::chrono::hours(2));
            }
            // Only inbox tasks lack a schedule, so a completed one takes its scheduled time here;
            // `start` is merely the fallback.
            if (f.status == TaskStatus::completed)
                f.completedAt = f.scheduledAt.value_or(start);
            // Taken by reference, so that the link added below lands in the goal's own milestone.
            // The 50 tasks are dealt out as 17, 17 and 16.
            MilestoneFields &milestone = milestones[t % 3];
            f.goalId = goalId;
            f.milestoneId = milestone.id;
            // The link between task and milestone is written three times: as the field, as this
            // tag and in the milestone's list. They must name the same ids.
            f.tags = {u"milestone:"_s + milestone.id};
            // Has to come before `f` is moved into the task.
            milestone.linkedTaskIds.append(f.id);
            const Task task(std::move(f));
            tasks.insert(Value(task.id()), Value(TaskMapper::toModel(task).map()));
        }
        for (int h = 0; h < kHabitsPerGoal; ++h) {
            HabitFields f;
            f.id = uuids->generateSortable();
            f.title = u"عادت "_s + QString::number(g) + u"-"_s + QString::number(h);
            // All seven weekdays, which makes the habit daily.
            f.schedule = HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}});
            f.goalId = goalId;
            f.createdAt = f.updatedAt = start;
            const Habit habit(f);
            habits.insert(Value(habit.id()), Value(HabitMapper::toModel(habit).map()));
            for (int d = 0; d < kDaysBack; ++d) {
                // Skips days 2, 5, 8 and so on, counted back from today. That leaves 40 of 60 days
                // per habit, or 80,000 completions over the 2,000 habits.
                if (d % 3 == 2)
                    continue;
                const HabitCompletion c{.id = uuids->generateSortable(),
                                        .habitId = habit.id(),
                                        .date = dayOffset(now, -d),
                                        .value = habit.targetValue(),
                                        .createdAt = start};
                completions.insert(Value(c.id), Value(HabitMapper::completionToModel(c).map()));
            }
        }
        GoalFields f;
        f.id = goalId;
        f.title = u"هدف "_s + QString::number(g);
        f.type = GoalType::hybrid;
        f.successCriteria = {GoalSuccessCriterion::allMilestones, GoalSuccessCriterion::habitConsistency,
                             GoalSuccessCriterion::manual};
        f.startDate = start;
        f.targetDate = due;
        // Done after the task loop, because the milestones are built from fields whose task lists
        // were filled there.
        for (const MilestoneFields &m : milestones)
            f.milestones.append(Milestone(m));
        for (int e = 0; e < 4; ++e) {
            // Falls 50, 36, 22 and 8 days ago at 20:00, with ratios rising from 0.1 to 0.4.
            const DateTime at = dayOffset(now, -50 + e * 14, 20);
            f.progressEntries.append(GoalProgressEntry(
                {.id = uuids->generateSortable(), .recordedAt = at, .createdAt = at, .resultRatio = 0.1 * (e + 1)}));
        }
        f.createdAt = start;
        f.updatedAt = start;
        // `f` is moved away here; later lines use `goal`.
        const Goal goal = Goal::create(std::move(f));
        goals.insert(Value(goal.id()), Value(GoalModel::fromEntity(goal).toMap()));
    }
    for (const auto &[name, entries] : {std::pair{kGoalsBox, goals}, std::pair{kTasksBox, tasks},
                                        std::pair{kHabitsBox, habits}, std::pair{kCompletionsBox, completions}}) {
        // Closed after the flush, so that the benchmarks open the boxes anew and pay for loading
        // them.
        const auto box = store().openFresh(name);
        box->putAllFromMap(entries);
        box->flush();
        box->close();
    }
}

// Holds the database and the repositories of one iteration together; assigning an empty `Stores`
// lets go of them in one step.
struct Stores {
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<GoalRepositoryImpl> goals;
    std::shared_ptr<TaskRepositoryImpl> tasks;
    std::shared_ptr<HabitRepositoryImpl> habits;
    std::shared_ptr<GoalRevisionRepositoryImpl> revisions;
    std::shared_ptr<TemplateRepositoryImpl> templates;
};

// Builds new repositories at each call, so nothing read in an earlier iteration is still held by
// them. The remote sources are the disabled ones, and the revisions repository comes before the
// goals repository, which takes it as an argument.
Stores makeStores()
{
    Stores s;
    const auto clock = SystemClockService::shared();
    const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    // Uses the same scopes and registry as the bench store whose boxes are opened around it.
    s.database = std::make_shared<AppDatabase>(store().scopes(), store().registry());
    s.revisions =
        std::make_shared<GoalRevisionRepositoryImpl>(std::make_shared<VorrelGoalRevisionLocalDataSource>(s.database));
    s.goals = std::make_shared<GoalRepositoryImpl>(std::make_shared<VorrelGoalLocalDataSource>(s.database),
                                                   std::make_shared<DisabledGoalRemoteDataSource>(), s.revisions,
                                                   DefaultUuidService::shared(), clock);
    s.tasks = std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(s.database),
                                                   std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
    s.habits =
        std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(s.database),
                                              std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
    s.templates = std::make_shared<TemplateRepositoryImpl>(std::make_shared<VorrelTemplateLocalDataSource>(s.database),
                                                           std::make_shared<DisabledTemplateRemoteDataSource>());
    return s;
}

// Wires the machine with its full set of use cases. `progress`, `advanced`, `connections`,
// `weekly` and `redistribute` are made first because others take them as arguments, and sharing
// one instance keeps the machine and those use cases on the same calculation.
std::shared_ptr<GoalBloc> makeBloc(const Stores &s)
{
    const auto clock = SystemClockService::shared();
    const auto uuid = DefaultUuidService::shared();
    const auto goals = s.goals;
    auto progress = std::make_shared<CalculateGoalProgress>(goals, s.tasks, s.habits, clock);
    auto advanced = std::make_shared<BuildGoalAdvancedSummary>(goals, progress, clock);
    auto connections = std::make_shared<GetGoalConnections>(goals, s.tasks, s.habits, clock);
    auto weekly = std::make_shared<BuildGoalWeeklyReviewSummary>(goals, s.tasks, s.habits, progress, clock);
    auto redistribute = std::make_shared<RedistributeGoalTasks>(goals, s.tasks, uuid, clock);
    return std::make_shared<GoalBloc>(GoalBloc::Dependencies{
        .repository = goals,
        .eventBus = std::make_shared<EventBus>(),
        .createGoal = std::make_shared<CreateGoal>(goals, uuid, clock),
        .updateGoal = std::make_shared<UpdateGoal>(goals, s.tasks, s.habits, uuid, clock),
        .deleteGoal = std::make_shared<DeleteGoal>(goals, s.tasks, s.habits, clock),
        .createMilestone = std::make_shared<CreateMilestone>(goals, uuid, clock),
        .toggleMilestoneCompletion = std::make_shared<ToggleMilestoneCompletion>(goals, s.tasks, clock),
        .recordGoalProgress = std::make_shared<RecordGoalProgress>(goals, uuid, clock),
        .buildWeeklyReviewSummary = weekly,
        .submitWeeklyReview = std::make_shared<SubmitGoalWeeklyReview>(goals, weekly, uuid, clock, redistribute),
        .buildAdvancedSummary = advanced,
        .calculateGoalProgress = progress,
        .updatePlanningPreferences = std::make_shared<UpdateGoalPlanningPreferences>(goals, uuid, clock),
        .manageGoalLifecycle = std::make_shared<ManageGoalLifecycle>(goals, uuid, clock),
        .duplicateGoal = std::make_shared<DuplicateGoal>(goals, uuid, clock),
        .redistributeGoalTasks = redistribute,
        .createTemplateFromGoal =
            std::make_shared<CreateTemplateFromGoal>(goals, s.templates, connections, uuid, clock),
        .getGoalRevisions = std::make_shared<GetGoalRevisions>(s.revisions),
        .restoreGoalRevision =
            std::make_shared<RestoreGoalRevision>(goals, s.revisions, s.tasks, s.habits, uuid, clock),
        .exportGoalReport = std::make_shared<ExportGoalReport>(goals, advanced, connections, clock),
    });
}

void BM_EngineReadAll(benchmark::State &state)
{
    qint64 maps = 0;
    for (auto _ : state) {
        // Opening is inside the time here and in the machine's benchmark, so the ratio of the two
        // compares like with like.
        bench::OpenBoxes open = bench::OpenBoxes::open(store(), kBoxes);
        for (const auto &box : open.boxes) {
            // Looks at the type of every value without decoding it into a model; the count gives
            // the loop a result that has to be kept.
            for (const Value &value : box->values())
                maps += value.isMap() ? 1 : 0;
        }
        benchmark::DoNotOptimize(maps);
        state.PauseTiming();
        // Closed with the clock stopped, and needed so that the next iteration opens the boxes
        // again.
        open.close();
        state.ResumeTiming();
    }
}

void BM_GoalBlocStartedToReady(benchmark::State &state)
{
    qsizetype measured = 0;
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(store(), kBoxes);
        // The repositories and the machine are built inside the time, so their construction counts
        // towards the start.
        Stores stores = makeStores();
        std::shared_ptr<GoalBloc> bloc = makeBloc(stores);
        bloc->add(GoalStarted{});
        // Ten minutes, in milliseconds: a limit that keeps a machine which reaches neither end
        // state from hanging the run.
        QDeadlineTimer deadline(600'000);
        // Ends on failure too; the count of progress entries below then tells whether the start
        // succeeded.
        while (bloc->state().status != GoalViewStatus::ready && bloc->state().status != GoalViewStatus::failure
               && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
        measured = bloc->state().progressByGoalId.size();
        benchmark::DoNotOptimize(measured);
        state.PauseTiming();
        // A start that failed, timed out or came back with part of the goals would look fast, so
        // it is reported as an error and not as a result.
        if (measured != kGoals)
            state.SkipWithError("the machine did not reach ready with every goal's progress");
        bloc->close();
        // Letting go of the machine and its repositories is no part of the wait, as the
        // floor's closing is not.
        bloc.reset();
        // After the machine, whose use cases share these repositories, and before the boxes are
        // closed underneath them.
        stores = Stores{};
        open.close();
        // `SkipWithError` does not leave the loop by itself. The break comes after the cleanup, so
        // the boxes are closed in this case as well.
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
}

// Everything the engines read, decoded once.
struct DecodedInputs {
    QList<Goal> goals;
    QList<Task> tasks;
    QList<Habit> habits;
    // Grouped by habit id, the form in which `calculateFor` takes them.
    QHash<QString, QList<HabitCompletion>> completions;
};

const DecodedInputs &decoded()
{
    // Runs once, at the first call, and the result is kept for later repetitions. The lists own
    // their decoded entities, so the boxes can be closed before it returns.
    static const DecodedInputs inputs = [] {
        DecodedInputs d;
        bench::OpenBoxes open = bench::OpenBoxes::open(store(), kBoxes);
        const Stores stores = makeStores();
        d.goals = stores.goals->getGoals();
        // Tasks, habits and completions come from coroutines and are waited for here; the goals
        // are returned directly.
        d.tasks = QCoro::waitFor(stores.tasks->getTasks({}));
        d.habits = QCoro::waitFor(stores.habits->getHabits(true));
        for (const HabitCompletion &c : QCoro::waitFor(stores.habits->getAllCompletions(std::nullopt, std::nullopt)))
            d.completions[c.habitId].append(c);
        open.close();
        return d;
    }();
    return inputs;
}

void BM_ProgressAndForecastOnly(benchmark::State &state)
{
    // Fetched before the loop, so the decoding is not part of the time.
    const DecodedInputs &in = decoded();
    const GoalProgressEngine engine;
    const GoalForecastService forecast;
    double total = 0.0;
    for (auto _ : state) {
        // One moment per iteration, so that the goals of a pass are measured against the same
        // time.
        const DateTime now = DateTime::now();
        for (const Goal &goal : in.goals) {
            // Each goal is handed the full lists of 10,000 tasks and 2,000 habits, so the cost of
            // picking out its own is part of what is measured. The forecast takes the progress
            // just computed and does not work it out again.
            const GoalProgress progress =
                CalculateGoalProgress::calculateFor(engine, goal, in.tasks, in.habits, in.completions, now);
            // Summed into one number so that neither result can be dropped as unused; the sum
            // itself has no meaning.
            total += progress.resultRatio + forecast.calculate(goal, now, progress).averageWeeklyProgress;
        }
        benchmark::DoNotOptimize(total);
    }
}

// Fixed at three iterations and five repetitions, since an iteration is long. The five give the
// reporter a minimum and a median to print.
BENCHMARK(BM_EngineReadAll)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalBlocStartedToReady)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressAndForecastOnly)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // After the flags are checked, so a mistyped one does not cost a seeding, and before the run,
    // as the benchmarks open the boxes it writes.
    seed();
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The minimum is the repetition least disturbed by other work on the machine, so the ratios
    // are taken from it.
    const double floor = reporter.min("BM_EngineReadAll");
    std::printf("\nCPU per iteration, ms (min / median; ratio of the min to the floor's min, target <= 2):\n");
    for (const char *name : {"BM_EngineReadAll", "BM_GoalBlocStartedToReady", "BM_ProgressAndForecastOnly"}) {
        const double min = reporter.min(name);
        // The reporter's seconds become milliseconds with 1e3. A floor of 400 ms and a minimum of
        // 600 ms print 1.50; without a positive floor the ratio is printed as 0.00 instead of
        // dividing by zero.
        std::printf("  %-28s %9.1f / %9.1f   %.2f\n", name, min * 1e3, reporter.median(name) * 1e3,
                    floor > 0 ? min / floor : 0.0);
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
