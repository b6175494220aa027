/*
 * Draws the goal details page, its menu and its sheets from fixed in-memory data.
 * goalDetailsPictures returns render functions that run later: each builds a fresh DetailsWorld,
 * hands its page to a PictureWindow, lets events settle, may run a step such as opening a sheet,
 * and grabs. The repositories feed the same few records to the use cases behind the goal bloc and
 * the connections cubit. One holder, shared by the render functions, keeps the current world alive
 * until the next picture replaces it, so pictures have to be rendered one after another.
 */
#include "tools/goals_gallery/goal_details_scenes.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/repositories/goal_revision_repository.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/domain/usecases/goal_report.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/ui/details/goal_completion_sheet.h"
#include "features/goals/ui/details/goal_create_milestone_sheet.h"
#include "features/goals/ui/details/goal_details_menu.h"
#include "features/goals/ui/details/goal_details_page.h"
#include "features/goals/ui/details/goal_details_sections.h"
#include "features/goals/ui/details/goal_manual_progress_sheet.h"
#include "features/goals/ui/details/goal_path_manager_sheet.h"
#include "features/goals/ui/details/goal_planning_sheet.h"
#include "features/goals/ui/details/goal_progress_explanation_sheet.h"
#include "features/goals/ui/details/goal_report_sheet.h"
#include "features/goals/ui/details/goal_revision_sheet.h"
#include "features/goals/ui/details/goal_weekly_review.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {
namespace {

// Time stands still at 10:00 on 15 June 2025, so the pictures do not change from day to day.
// Against it, the goal's target on 20 June is five days ahead and task t1 at 18:30 falls later the
// same day.
class DetailsClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    DateTime utcNow() const override { return now().toUtc(); }
};

class DetailsGoals final : public GoalRepository {
public:
    QList<Goal> goals;
    std::optional<Goal> getById(const QString &id) override
    {
        for (const Goal &goal : std::as_const(goals)) {
            if (goal.id() == id)
                return goal;
        }
        return std::nullopt;
    }
    QList<Goal> getGoals(bool includeArchived) override
    {
        QList<Goal> listed;
        for (const Goal &goal : std::as_const(goals)) {
            if (includeArchived || goal.status() != GoalStatus::archived)
                listed.append(goal);
        }
        return listed;
    }
    // Calls the listener once, before returning, and hands back an empty handle. A later create is
    // not announced, so the list has to be filled before anything watches it.
    WatchHandle watchGoals(bool includeArchived, GoalsListener onData, ErrorListener) override
    {
        if (onData)
            onData(getGoals(includeArchived));
        return {};
    }
    Goal create(const Goal &goal) override
    {
        goals.append(goal);
        return goal;
    }
    // Updates and deletions leave the list alone: the caller gets its changed goal back, but the
    // next read still finds the stored one. The sheets below can therefore rely on goals.first().
    Goal update(const Goal &goal) override { return goal; }
    void deleteGoal(const QString &) override {}
};

// Two earlier versions of the goal.
class DetailsRevisions final : public GoalRevisionRepository {
public:
    QList<GoalRevision> revisions;
    void save(const GoalRevision &revision) override { revisions.append(revision); }
    // Returns matches in stored order and stops at the limit; a limit of 0 or less gives none.
    // Nothing is sorted, so whoever fills the list decides the order.
    QList<GoalRevision> getForGoal(const QString &goalId, int limit) override
    {
        QList<GoalRevision> found;
        for (const GoalRevision &revision : std::as_const(revisions)) {
            if (revision.goalId == goalId && found.size() < limit)
                found.append(revision);
        }
        return found;
    }
    std::optional<GoalRevision> getById(const QString &id) override
    {
        for (const GoalRevision &revision : std::as_const(revisions)) {
            if (revision.id == id)
                return revision;
        }
        return std::nullopt;
    }
    void prune(const QString &) override {}
    void deleteForGoal(const QString &) override {}
};

// Reads and the watcher ignore the filter and give out the whole list, so it may hold only tasks
// that belong in the pictures. Writes return their argument without keeping it.
class DetailsTasks final : public TaskRepository {
public:
    QList<Task> tasks;
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { co_return tasks; }
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        if (onData)
            onData(tasks);
        return {};
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override
    {
        for (const Task &task : std::as_const(tasks)) {
            if (task.id() == id)
                co_return task;
        }
        co_return std::nullopt;
    }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override
    {
        // The co_return after the throw makes this a coroutine, so the exception is kept in the
        // task and raised where it is awaited, instead of escaping from the call itself.
        throw std::runtime_error("no board");
        co_return Task(TaskFields{});
    }
};

// Habits without a history: completion reads and the completion watcher give an empty list, and
// saveCompletion returns its argument without storing it. The flag passed to getHabits and
// watchHabits is ignored.
class DetailsHabits final : public HabitRepository {
public:
    QList<Habit> habits;
    QCoro::Task<QList<Habit>> getHabits(bool) override { co_return habits; }
    WatchHandle watchHabits(bool, HabitsListener onData, ErrorListener) override
    {
        if (onData)
            onData(habits);
        return {};
    }
    QCoro::Task<std::optional<Habit>> getHabitById(QString id) override
    {
        for (const Habit &habit : std::as_const(habits)) {
            if (habit.id() == id)
                co_return habit;
        }
        co_return std::nullopt;
    }
    QCoro::Task<Habit> createHabit(Habit habit) override { co_return habit; }
    QCoro::Task<Habit> updateHabit(Habit habit) override { co_return habit; }
    QCoro::Task<void> deleteHabit(QString) override { co_return; }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return QList<HabitCompletion>{};
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime>, std::optional<DateTime>) override
    {
        co_return QList<HabitCompletion>{};
    }
    WatchHandle watchCompletions(CompletionsListener onData, ErrorListener) override
    {
        if (onData)
            onData({});
        return {};
    }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override { co_return completion; }
    QCoro::Task<void> deleteCompletion(QString) override { co_return; }
};

// One goal measured both by milestones and by a number. On the fixed date 45 of the 50 days from 1
// May to 20 June have passed, while 46.5 of 120 is 38.75 %. Milestone ids are built from the goal
// id, so g1 gets g1-m0 to g1-m3, which the linked tasks refer to.
Goal detailsGoal(const QString &id, GoalStatus status)
{
    GoalFields f;
    f.id = id;
    f.title = u"قبولی در آزمون زبان"_s;
    f.description = u"آمادگی برای آزمون آیلتس با تمرین روزانه"_s;
    f.importanceReason = u"برای ادامه تحصیل در خارج از کشور به نمره هفت نیاز دارم."_s;
    f.status = status;
    f.type = GoalType::hybrid;
    f.category = GoalCategory::education;
    f.successCriteria = {GoalSuccessCriterion::allMilestones, GoalSuccessCriterion::numericTarget};
    f.targetValue = 120;
    f.currentValue = 46.5;
    f.unit = u"ساعت"_s;
    f.startDate = DateTime::local(2025, 5, 1);
    f.targetDate = DateTime::local(2025, 6, 20);
    const QStringList titles{u"یادگیری واژه‌های پایه"_s, u"تمرین شنیداری"_s,
                             u"آزمون‌های آزمایشی"_s, u"مرور نهایی"_s};
    // Has to be as long as titles, because the loop indexes both. The status follows from the
    // value: 1 is completed, 0.5 in progress and 0 not started, which gives two finished steps,
    // one running and one open.
    const QList<double> progress{1, 1, 0.5, 0};
    for (int i = 0; i < titles.size(); ++i)
        f.milestones.append(Milestone({.id = id + u"-m"_s + QString::number(i),
                                       .title = titles[i],
                                       .order = i,
                                       .status = progress[i] >= 1  ? MilestoneStatus::completed
                                                 : progress[i] > 0 ? MilestoneStatus::inProgress
                                                                   : MilestoneStatus::notStarted,
                                       .progress = progress[i]}));
    // Three entries on consecutive days: 40 on 10 June, 43 on 11 June and 46 on 12 June. Only the
    // middle one carries a note.
    for (int i = 0; i < 3; ++i)
        f.progressEntries.append(GoalProgressEntry({.id = u"e"_s + QString::number(i),
                                                    .recordedAt = DateTime::local(2025, 6, 10 + i),
                                                    .createdAt = DateTime::local(2025, 6, 10 + i),
                                                    .numericValue = 40.0 + 3 * i,
                                                    .note = i == 1 ? u"جلسه تمرین با دوستان"_s : QString()}));
    f.colorValue = 0xFF5B7FA6;
    f.iconCodePoint = 2;
    f.createdAt = DateTime::utc(2025, 5, 1);
    f.updatedAt = DateTime::utc(2025, 6, 10);
    return Goal::create(std::move(f));
}

// The goal is fixed to g1, so the world's goal has to keep that id. milestone has to be one of the
// ids made by detailsGoal, and an empty time leaves the task unscheduled.
Task linkedTask(const QString &id, const QString &title, TaskStatus status, std::optional<DateTime> at,
                const QString &milestone)
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.status = status;
    f.scheduledAt = at;
    f.goalId = u"g1"_s;
    f.milestoneId = milestone;
    f.createdAt = DateTime::utc(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Task(f);
}

Habit linkedHabit(const QString &id, const QString &title)
{
    HabitFields f;
    f.id = id;
    f.title = title;
    f.goalId = u"g1"_s;
    f.createdAt = DateTime::utc(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Habit(f);
}

// The goal, task and habit stores, the shell's goal machine and one visit's connections.
struct DetailsWorld {
    // The stores come from the member initializers and exist before this body runs. They are
    // filled before the bloc and the cubit are made, because a store tells a watcher its content
    // only once. Everything shares the same stores and clock, so page and sheets agree on the
    // data.
    explicit DetailsWorld(GoalStatus status)
    {
        goals->goals = {detailsGoal(u"g1"_s, status)};
        // Two open tasks belong to the half-done g1-m2, one later today and one in two days; the
        // finished one from 2 June belongs to the completed g1-m0.
        tasks->tasks = {
            linkedTask(u"t1"_s, u"مرور واژه‌های فصل سوم"_s, TaskStatus::planned,
                       DateTime::local(2025, 6, 15, 18, 30), u"g1-m2"_s),
            linkedTask(u"t2"_s, u"آزمون آزمایشی شنیداری"_s, TaskStatus::inProgress, DateTime::local(2025, 6, 17),
                       u"g1-m2"_s),
            linkedTask(u"t3"_s, u"خرید کتاب کمبریج"_s, TaskStatus::completed, DateTime::local(2025, 6, 2), u"g1-m0"_s),
        };
        habits->habits = {linkedHabit(u"h1"_s, u"بیست دقیقه پادکست"_s), linkedHabit(u"h2"_s, u"نوشتن یک پاراگراف"_s)};
        auto progress = std::make_shared<CalculateGoalProgress>(goals, tasks, habits, clock);
        GoalBloc::Dependencies d;
        d.repository = goals;
        d.eventBus = bus;
        d.calculateGoalProgress = progress;
        d.buildAdvancedSummary = std::make_shared<BuildGoalAdvancedSummary>(goals, progress, clock);
        // The first pass gives revision 2 from 12 June and the second revision 1 from 9 June, so
        // the list runs newest first, the order getForGoal hands on.
        for (int i = 0; i < 2; ++i)
            revisions->revisions.append(
                GoalRevision{u"r"_s + QString::number(i), u"g1"_s, 2 - i, DateTime::local(2025, 6, 12 - 3 * i, 9, 30),
                             i == 0 ? u"پیش از ویرایش مهلت"_s : u"پیش از افزودن قدم"_s, goals->goals.first()});
        d.getGoalRevisions = std::make_shared<GetGoalRevisions>(revisions);
        d.buildWeeklyReviewSummary =
            std::make_shared<BuildGoalWeeklyReviewSummary>(goals, tasks, habits, progress, clock);
        bloc = std::make_shared<GoalBloc>(std::move(d));
        // The two completion use cases are null, so a scene here must not complete a task or a
        // habit.
        connections = std::make_shared<GoalConnectionsCubit>(GoalConnectionsCubit::Dependencies{
            .getConnections = std::make_shared<GetGoalConnections>(goals, tasks, habits, clock),
            .linkTask = std::make_shared<LinkTaskToGoal>(goals, tasks, clock),
            .unlinkTask = std::make_shared<UnlinkTaskFromGoal>(goals, tasks, clock),
            .linkHabit = std::make_shared<LinkHabitToGoal>(goals, habits, clock),
            .unlinkHabit = std::make_shared<UnlinkHabitFromGoal>(habits, clock),
            .completeTask = nullptr,
            .completeHabit = nullptr,
            .habits = habits,
            .clock = clock,
            .eventBus = bus,
        });
    }
    // Both are closed by hand, since another shared owner could keep them alive past this point.
    // The stores, clock and bus still exist here; members are destroyed only after this body.
    ~DetailsWorld()
    {
        connections->close();
        bloc->close();
    }
    // The page is made without a parent, so the caller has to hand it to a host, as picture does
    // through PictureWindow::show. The id need not exist in the store; the goal_details_missing
    // scene relies on that.
    GoalDetailsPage *page(const QString &goalId)
    {
        GoalDetailsPageInputs inputs;
        inputs.goalId = goalId;
        inputs.connections = connections;
        return new GoalDetailsPage(inputs, bloc, nullptr, nullptr, clock);
    }

    // Members are destroyed in reverse order, so the world lets go of the cubit and the bloc
    // before the stores they work on. A new store belongs above those two.
    std::shared_ptr<ClockService> clock = std::make_shared<DetailsClock>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<DetailsGoals> goals = std::make_shared<DetailsGoals>();
    std::shared_ptr<DetailsTasks> tasks = std::make_shared<DetailsTasks>();
    std::shared_ptr<DetailsHabits> habits = std::make_shared<DetailsHabits>();
    std::shared_ptr<DetailsRevisions> revisions = std::make_shared<DetailsRevisions>();
    std::shared_ptr<GoalBloc> bloc;
    std::shared_ptr<GoalConnectionsCubit> connections;
};

// Runs one scene from window to pixmap. build gets the host and returns the page; after acts once
// the page has settled, so it finds real sizes and the state that arrived with events. The
// settling passes are 20, 20 and 12 with after, and 20 and 12 without it.
QPixmap picture(int width, const std::function<QWidget *(OverlayHost *)> &build,
                const std::function<void(OverlayHost *)> &after = {})
{
    PictureWindow window(width);
    QPixmap shot;
    {
        window.show(build(window.host()));
        settle(window.host(), 20);
        if (after) {
            after(window.host());
            settle(window.host(), 20);
        }
        shot = window.grab(12);
        // The page has to be gone before this function returns, because its world is replaced when
        // the next picture builds. The pixmap does not need the window any more.
        window.close();
    }
    QApplication::processEvents();
    return shot;
}

// The page over a fresh world; the world lives until the next picture starts.
std::function<QWidget *(OverlayHost *)> pageOf(std::shared_ptr<std::unique_ptr<DetailsWorld>> world, GoalStatus status,
                                               QString goalId = u"g1"_s)
{
    // The world is made when the picture is drawn, not when the list is put together. The new one
    // is complete before the assignment destroys the old one, whose window picture has already
    // closed. Everything is captured by value, as this function outlives pageOf.
    return [world, status, goalId](OverlayHost *) {
        *world = std::make_unique<DetailsWorld>(status);
        return static_cast<QWidget *>((*world)->page(goalId));
    };
}

GoalDetailsPage *pageIn(OverlayHost *host)
{
    return host->findChild<GoalDetailsPage *>();
}

// The goal menu drawn inside the page, under its button, as it shows when opened.
void openMenu(OverlayHost *host)
{
    GoalDetailsPage *page = pageIn(host);
    if (!page)
        return;
    QMenu *menu = page->buildMenu();
    // A QMenu is normally a popup, a window of its own, and would be missing when the picture
    // window is grabbed. As a plain child of the page it is painted with it. Changing the parent
    // hides a widget, so show has to come afterwards.
    menu->setWindowFlags(Qt::Widget);
    menu->setParent(page);
    menu->adjustSize();
    const QPoint under = page->menuButton()->mapTo(page, QPoint(0, page->menuButton()->height()));
    // The menu hangs from the button's lower left corner. Right to left, it stays at least 8 from
    // the page's left edge. Left to right, it stays 8 clear of the right edge: on a page 390 wide,
    // a menu 220 wide starts at 162 at most, which needs the width set by adjustSize.
    const int x = page->layoutDirection() == Qt::RightToLeft ? std::max(8, under.x())
                                                             : std::min(under.x(), page->width() - menu->width() - 8);
    menu->move(x, under.y());
    menu->show();
    menu->raise();
}

} // namespace

// Only collects names and render functions; nothing is drawn yet. Names become file names, so they
// have to differ, and the order of the list decides which shard draws a picture.
QList<Picture> goalDetailsPictures()
{
    auto world = std::make_shared<std::unique_ptr<DetailsWorld>>();
    QList<Picture> pictures;
    pictures.append(
        {u"goal_details"_s, [world](int width) { return picture(width, pageOf(world, GoalStatus::active)); }});
    pictures.append({u"goal_details_analysis"_s, [world](int width) {
                         return picture(width, pageOf(world, GoalStatus::active), [](OverlayHost *host) {
                             GoalDetailsPage *page = pageIn(host);
                             if (!page || !page->analysisSection())
                                 return;
                             page->analysisSection()->section()->setExpanded(true);
                             page->aboutSection()->section()->setExpanded(true);
                             // Opening the sections changes the page's height. The layout has to
                             // catch up first, or scrollTo would work with the old positions.
                             settle(host, 8);
                             page->scrollTo(GoalDetailsPage::Section::analysis);
                         });
                     }});
    pictures.append({u"goal_details_about"_s, [world](int width) {
                         return picture(width, pageOf(world, GoalStatus::active), [](OverlayHost *host) {
                             GoalDetailsPage *page = pageIn(host);
                             if (!page || !page->aboutSection())
                                 return;
                             page->aboutSection()->section()->setExpanded(true);
                             // The scroll range grows only once the expanded section is laid out;
                             // read earlier, the maximum could stop short of the end.
                             settle(host, 8);
                             QScrollBar *bar = page->scrollArea()->verticalScrollBar();
                             bar->setValue(bar->maximum());
                         });
                     }});
    for (const auto &[name, status] : {std::pair{u"goal_details_menu_active"_s, GoalStatus::active},
                                       std::pair{u"goal_details_menu_paused"_s, GoalStatus::paused},
                                       std::pair{u"goal_details_menu_archived"_s, GoalStatus::archived}}) {
        const GoalStatus shown = status;
        pictures.append({name, [world, shown](int width) { return picture(width, pageOf(world, shown), openMenu); }});
    }
    // The world still holds g1; only the page asks for another id, which DetailsGoals::getById
    // answers with nullopt.
    pictures.append({u"goal_details_missing"_s,
                     [world](int width) { return picture(width, pageOf(world, GoalStatus::active, u"nobody"_s)); }});

    // The sheets the page opens, over the page.
    using Open = std::function<void(OverlayHost *, DetailsWorld &)>;
    // Each opener runs after the page has settled, with the world behind it. Openers that need a
    // computed value check for it first; without it no sheet opens and the picture shows the page
    // alone. spawnBestEffort lets the opener return while the sheet is open, so picture can go on
    // to grab it.
    const QList<std::pair<QString, Open>> sheets{
        {u"goal_details_sheet_explanation"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             if (w.bloc->state().progress)
                 spawnBestEffort(
                     GoalProgressExplanationSheet::show(host, w.goals->goals.first(), *w.bloc->state().progress));
         }},
        {u"goal_details_sheet_manual_progress"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             spawnBestEffort(
                 GoalManualProgressSheet::show(host, w.goals->goals.first(), GoalProgressEntryMode::numeric));
         }},
        {u"goal_details_sheet_weekly_review"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             if (w.bloc->state().weeklyReviewSummary)
                 spawnBestEffort(
                     GoalWeeklyReviewSheet::show(host, w.goals->goals.first(), *w.bloc->state().weeklyReviewSummary));
         }},
        {u"goal_details_sheet_planning"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             spawnBestEffort(GoalPlanningPreferencesSheet::show(host, w.goals->goals.first()));
         }},
        {u"goal_details_sheet_path_manager"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             // The tasks come straight from the store, unfiltered, which works because all of them
             // belong to g1.
             if (w.bloc->state().progress)
                 spawnBestEffort(GoalPathManagerSheet::show(host, w.goals->goals.first(), w.tasks->tasks,
                                                            *w.bloc->state().progress));
         }},
        {u"goal_details_sheet_new_milestone"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             spawnBestEffort(GoalCreateMilestoneSheet::show(host, w.goals->goals.first().targetDate()));
         }},
        {u"goal_details_sheet_completion"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             // Connections live in the cubit's state, not in the bloc's.
             if (w.connections->state().connections)
                 spawnBestEffort(
                     GoalCompletionSheet::show(host, w.goals->goals.first(), *w.connections->state().connections));
         }},
        {u"goal_details_sheet_revisions"_s,
         [](OverlayHost *host, DetailsWorld &w) { spawnBestEffort(GoalRevisionSheet::show(host, w.bloc, u"g1"_s)); }},
        {u"goal_details_sheet_report"_s,
         [](OverlayHost *host, DetailsWorld &w) {
             // What the report export writes, read by the sheet.
             const QString json =
                 u"{\"goal\":{\"title\":\"قبولی در آزمون زبان\"},\"progress\":{\"percentage\":42}," // ascii-digits:
                                                                                                    // stored JSON
                 u"\"milestones\":[{\"title\":\"یادگیری واژه‌های پایه\",\"weight\":25.0}]}"_s; // ascii-digits:
                                                                                                                   // stored
                                                                                                                   // JSON
             spawnBestEffort(GoalReportSheet::show(host, json));
         }},
    };
    for (const auto &[name, open] : sheets) {
        const Open opening = open;
        pictures.append({name, [world, opening](int width) {
                             return picture(width, pageOf(world, GoalStatus::active),
                                            [world, opening](OverlayHost *host) {
                                                // picture calls build before after, so pageOf has
                                                // filled the holder by now with the world of this
                                                // very picture.
                                                if (*world)
                                                    opening(host, **world);
                                            });
                         }});
    }
    return pictures;
}

} // namespace vevuvi::gallery
