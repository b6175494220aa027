// Renders the goal and template screens (the goals page with one, two and three columns, every
// card status and the overview, the empty page, the shared and partner scopes with the shared-goal
// editor and progress sheet, the template library with a preview open and
// the template editor, and the goal editor's steps and sheets) in the light and the dark theme at 390, 1100 and 1500
// points, one PNG per scene, theme and width, for a person to look at. The clock stands at 2025-06-15 10:00 local time
// (run it with TZ=Asia/Tehran).
//
//     goals_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/charts/goal_progress_charts.h"
#include "features/goals/ui/charts/goal_progress_indicator.h"
#include "features/goals/ui/pages/goals_page.h"
#include "features/goals/ui/widgets/goal_action_setup_sheet.h"
#include "features/goals/ui/widgets/goal_create_milestone_form.h"
#include "features/goals/ui/widgets/goal_link_fields.h"
#include "features/goals/ui/widgets/goal_link_item_sheet.h"
#include "features/goals/ui/widgets/goal_next_action_card.h"
#include "features/goals/ui/widgets/goal_partner_surface.h"
#include "features/goals/ui/widgets/goal_scope.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/templates/domain/repositories/template_repository.h"
#include "features/templates/presentation/template_bloc.h"
#include "features/templates/ui/pages/template_editor_page.h"
#include "features/templates/ui/pages/template_library_page.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"
#include "tools/goals_gallery/goal_details_scenes.h"
#include "tools/goals_gallery/goal_editor_scenes.h"
#include "tools/goals_gallery/goal_partner_scenes.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The seeded dates are chosen around this moment: a target of 20 June is five days ahead, and one
// of 10 June has passed.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    DateTime utcNow() const override { return now().toUtc(); }
};

// Counts instead of drawing random ids: t-1, t-2 and so on. Both methods use the same counter, so
// they never give the same id twice, and each new object starts at t-1 again.
class GalleryUuid final : public UuidService {
public:
    QString generate() const override { return u"t-%1"_s.arg(++_n); }
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because the interface declares the generating methods const.
    mutable int _n = 0;
};

// Reads answer from the public list, which a world fills before use. A created goal is appended,
// while an update returns its argument and a delete does nothing, so neither shows in the list.
class MemoryGoals final : public GoalRepository {
public:
    QList<Goal> goals;
    std::optional<Goal> getById(const QString &id) override
    {
        // as_const keeps the loop from detaching the list, which would copy it if it were shared.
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
            // Archived goals are left out unless asked for; the other states, finished ones
            // included, are always listed.
            if (includeArchived || goal.status() != GoalStatus::archived)
                listed.append(goal);
        }
        return listed;
    }
    WatchHandle watchGoals(bool includeArchived, GoalsListener onData, ErrorListener) override
    {
        // The listener is called once, before this method returns, and never again. A goal created
        // later reaches nobody who is already watching, so the list has to be complete before the
        // first watch.
        if (onData)
            onData(getGoals(includeArchived));
        return {};
    }
    Goal create(const Goal &goal) override
    {
        goals.append(goal);
        return goal;
    }
    Goal update(const Goal &goal) override { return goal; }
    void deleteGoal(const QString &) override {}
};

// No tasks and no habits: progress comes from the goals' own milestones and entries.
class NoTasks final : public TaskRepository {
public:
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { co_return QList<Task>{}; }
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        // An empty list is still an answer: a listener that waits for its first data gets it at
        // once.
        if (onData)
            onData({});
        return {};
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override
    {
        // The co_return after the throw is never reached, but it makes this function a coroutine.
        // The exception is therefore kept in the task and comes out when the task is awaited, not
        // at the call.
        throw std::runtime_error("no tasks");
        co_return Task(TaskFields{});
    }
};

// Lists are empty and lookups find nothing. Saving hands back the argument without keeping it, so
// a saved habit or completion does not show up in a later read.
class NoHabits final : public HabitRepository {
public:
    QCoro::Task<QList<Habit>> getHabits(bool) override { co_return QList<Habit>{}; }
    WatchHandle watchHabits(bool, HabitsListener onData, ErrorListener) override
    {
        if (onData)
            onData({});
        return {};
    }
    QCoro::Task<std::optional<Habit>> getHabitById(QString) override { co_return std::nullopt; }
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
        // Completions have a watch of their own, so this listener needs its own empty first answer
        // besides the one for habits.
        if (onData)
            onData({});
        return {};
    }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override { co_return completion; }
    QCoro::Task<void> deleteCompletion(QString) override { co_return; }
};

// Here both create and delete change the list, and the next getTemplates() shows it. An unknown id
// deletes nothing.
class MemoryTemplates final : public TemplateRepository {
public:
    QList<PlannerTemplate> templates;
    QList<PlannerTemplate> getTemplates() override { return templates; }
    std::optional<PlannerTemplate> getById(const QString &id) override
    {
        for (const PlannerTemplate &t : std::as_const(templates)) {
            if (t.id() == id)
                return t;
        }
        return std::nullopt;
    }
    PlannerTemplate create(const PlannerTemplate &plannerTemplate) override
    {
        templates.append(plannerTemplate);
        return plannerTemplate;
    }
    void deleteTemplate(const QString &id) override
    {
        templates.removeIf([&id](const PlannerTemplate &t) { return t.id() == id; });
    }
};

// Target dates fall at 18:00 local time in 2025, so a target on the gallery's own day would still
// lie ahead of its 10:00.
DateTime day(int month, int dayOfMonth)
{
    return DateTime::local(2025, month, dayOfMonth, 18, 0);
}

// Makes one milestone for each number in the progress list, where 1 is a whole milestone; an empty
// list gives a goal without milestones. The success criterion is the same for each goal: all
// milestones.
Goal goal(const QString &id, const QString &title, GoalStatus status, std::optional<DateTime> target,
          QList<double> milestoneProgress, qint64 colour, int icon, QString description = {})
{
    GoalFields fields;
    fields.id = id;
    fields.title = title;
    fields.description = std::move(description);
    fields.status = status;
    fields.successCriteria = {GoalSuccessCriterion::allMilestones};
    fields.startDate = DateTime::local(2025, 5, 1);
    fields.targetDate = target;
    // Ids count from 0 and titles from 1: the third milestone of g1 has the id g1-m2 and the title
    // number 3. Other scenes refer to milestones by these ids.
    for (qsizetype i = 0; i < milestoneProgress.size(); ++i)
        fields.milestones.append(Milestone({.id = id + u"-m"_s + QString::number(i),
                                            .title = u"قدم "_s + QString::number(i + 1),
                                            .order = int(i),
                                            .progress = milestoneProgress[i]}));
    fields.colorValue = colour;
    fields.iconCodePoint = icon;
    fields.createdAt = DateTime::utc(2025, 5, 1);
    fields.updatedAt = DateTime::utc(2025, 6, 10);
    return Goal::create(std::move(fields));
}

// Other code relies on this order: first() has to stay g1, index 4 has to stay the paused g5, and
// the partner data names g1 and g2. Add new goals at the end. The list covers active, draft,
// paused, completed and abandoned goals, some without a target date, and one without milestones.
QList<Goal> seededGoals()
{
    return {
        goal(u"g1"_s, u"قبولی در آزمون زبان"_s, GoalStatus::active, day(6, 20), {1, 1, 0.5, 0}, 0xFF5B7FA6, 2,
             u"آمادگی برای آزمون آیلتس با تمرین روزانه"_s),
        goal(u"g2"_s, u"دویدن ده کیلومتر بدون توقف"_s, GoalStatus::active, day(8, 30), {1, 0.2, 0}, 0xFF6E9C75, 18),
        goal(u"g3"_s, u"پس‌انداز برای سفر"_s, GoalStatus::active, std::nullopt, {0.4}, 0xFFC49A55, 5),
        goal(u"g4"_s, u"نوشتن کتاب کوتاه"_s, GoalStatus::draft, std::nullopt, {}, 0xFF8E6BB0, 9,
             u"هنوز در حال فکر کردن به موضوع"_s),
        goal(u"g5"_s, u"یادگیری گیتار"_s, GoalStatus::paused, day(6, 10), {1, 0}, 0xFFB0716E, 24),
        goal(u"g6"_s, u"راه‌اندازی وبلاگ"_s, GoalStatus::completed, day(5, 30), {1, 1}, 0xFF4F9AA0, 7),
        goal(u"g7"_s, u"مدیتیشن روزانه"_s, GoalStatus::abandoned, std::nullopt, {0.3}, 0xFF7A8290, 8),
    };
}

// The goal machine over the seeded goals, as the account shell keeps it.
struct GoalWorld {
    explicit GoalWorld(QList<Goal> seeded)
    {
        // The goals go in before the bloc is made and the references start, because the store
        // reports its list to a watcher just once.
        store->goals = std::move(seeded);
        GoalBloc::Dependencies d;
        d.repository = store;
        d.eventBus = std::make_shared<EventBus>();
        // The calculator reads the same store and clock as the page, so goals and dates agree
        // between them.
        d.calculateGoalProgress = std::make_shared<CalculateGoalProgress>(store, std::make_shared<NoTasks>(),
                                                                          std::make_shared<NoHabits>(), clock);
        bloc = std::make_shared<GoalBloc>(std::move(d));
        references->start();
    }
    // The members are still alive while this body runs, so the machines close with their
    // repositories in place. Closing is explicit because a page may hold the same shared pointers,
    // and then dropping ours would not end them. The partner exists only in worlds that made a
    // partner page.
    ~GoalWorld()
    {
        bloc->close();
        references->close();
        if (partner)
            partner->close();
    }
    GoalsPage *page(GoalOwnershipScope scope = GoalOwnershipScope::personal)
    {
        GoalsPageConfig config{[](const QString &) {}, [] {}};
        // The scope has to be set before the config is moved into the page.
        config.initialScope = scope;
        auto *page = new GoalsPage(std::move(config), bloc, partner, clock);
        // Attached before the page is handed out, so the goal references and the bloc are in place
        // when it is first shown.
        GoalScope::attach(page, references, bloc);
        return page;
    }
    // The page of a scope with a partner "مریم" and her goals.
    GoalsPage *partnerPage(GoalOwnershipScope scope)
    {
        // Comes before page(), which passes this member on; in the other order the page would get
        // a null partner.
        partner = gallery::loadedGoalPartner();
        return page(scope);
    }

    std::shared_ptr<ClockService> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<MemoryGoals> store = std::make_shared<MemoryGoals>();
    std::shared_ptr<GoalBloc> bloc;
    // Built from the store, so it has to be declared after it: members are initialized in the
    // order of declaration.
    std::shared_ptr<GoalReferenceCubit> references = std::make_shared<GoalReferenceCubit>(store);
    std::shared_ptr<GoalPartnerCubit> partner;
};

// A month of a goal that is a little behind its plan.
GoalProgress galleryProgress()
{
    GoalProgress progress;
    progress.resultRatio = 0.42;
    progress.adherenceRatio = 0.7;
    progress.plannedRatio = 0.5;
    progress.routeStatus = GoalRouteStatus::behind;
    progress.completedMilestones = 2;
    progress.totalMilestones = 4;
    progress.completedTasks = 7;
    progress.totalTasks = 12;
    progress.windowPlannedTasks = 10;
    progress.windowCompletedTasks = 7;
    progress.daysRemaining = 5;
    double result = 0.1;
    for (int i = 0; i < 30; ++i) {
        // The result rests on each fourth day, which gives the line small steps. It grows on 22 of
        // the 30 days, from 0.1 to 0.342, while the plan climbs evenly from 0.1 to about 0.5. The
        // points run from 17 May to 15 June, the gallery's today.
        if (i % 4 != 0)
            result += 0.011;
        progress.history.append(
            GoalProgressPoint{DateTime::local(2025, 5, 17).add(std::chrono::hours(24 * i)), result, 0.1 + i * 0.0138});
    }
    // The two arrays are read by the same index and need the same length as the loop. The weeks
    // differ on purpose of display: the third has 1 of 3 done, and the fifth has 6 done of 5
    // planned, so the chart also gets a week above its plan.
    const int planned[] = {4, 5, 3, 6, 5, 4};
    const int done[] = {3, 5, 1, 4, 6, 2};
    for (int i = 0; i < 6; ++i) {
        // The weeks start on Saturdays, the first day of the week in Iran, from 10 May to 14 June.
        const DateTime week = DateTime::local(2025, 5, 10).add(std::chrono::hours(24 * 7 * i));
        progress.weeklyPerformance.append(GoalWeeklyPerformance{week, planned[i], done[i], planned[i] + 2, done[i]});
        // The speed follows the finished tasks: 3 done give 0.06, and the best week, with 6, gives
        // 0.12.
        progress.velocity.append(GoalVelocityPoint{week, 0.02 * done[i]});
    }
    return progress;
}

// The charts are created without a parent. The layout gives them to the content widget and the
// scroll area takes the content, so whoever owns the returned scroll area owns everything.
QWidget *chartsPage(const Goal &goal)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view, so the charts are laid out for the width of
    // the picture.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    const GoalProgress progress = galleryProgress();
    column->addWidget(new GoalProgressIndicator(goal, progress, [] {}));
    column->addWidget(new GoalProgressComparisonChart(progress.history));
    column->addWidget(new GoalWeeklyPerformanceChart(progress.weeklyPerformance));
    column->addWidget(new GoalVelocityChart(progress.velocity));
    column->addWidget(new GoalProgressHistory(goal, 5));
    // Takes up the spare height, so the charts are not stretched on a tall page.
    column->addStretch(1);
    // The layout is set and filled before this call; a scroll area needs the content's layout in
    // place to size it properly.
    scroll->setWidget(content);
    return scroll;
}

// Works on a copy of the fields of g1 and builds a new goal from it, since the seeded list is made
// afresh on each call.
Goal goalWithEntries()
{
    GoalFields fields = seededGoals().first().fields();
    fields.unit = u"ساعت"_s;
    // Each entry shows another mix of values: the first has the number 4.5, the second just a
    // note, and the third the number 6.5 with a ratio of 0.42. They fall on 10, 11 and 12 June.
    for (int i = 0; i < 3; ++i)
        fields.progressEntries.append(GoalProgressEntry({.id = u"e"_s + QString::number(i),
                                                         .recordedAt = DateTime::local(2025, 6, 10 + i),
                                                         .createdAt = DateTime::local(2025, 6, 10 + i),
                                                         .numericValue = i == 1 ? std::nullopt : std::optional(4.5 + i),
                                                         .resultRatio = i == 2 ? std::optional(0.42) : std::nullopt,
                                                         .note = i == 1 ? u"جلسه تمرین با دوستان"_s : QString()}));
    return Goal::create(std::move(fields));
}

TemplateItem item(const QString &id, TemplateItemType type, const QString &title, int order, int dayOffset)
{
    return TemplateItem({.id = id, .type = type, .title = title, .order = order, .dayOffset = dayOffset});
}

// Owns what the template pages need. The clock, the ids and the store are set by their member
// initializers, so they exist when the constructor body builds the bloc from them.
struct TemplateWorld {
    TemplateWorld()
    {
        // One template is built in, has a description and holds four items of different types; the
        // other is not marked as built in, has no description and holds two tasks.
        store->templates = {
            PlannerTemplate({.id = u"morning"_s,
                             .name = u"صبح پربازده"_s,
                             .description = u"برنامه صبح‌های کاری"_s,
                             .items = {item(u"i1"_s, TemplateItemType::habit, u"نوشیدن آب"_s, 0, 0),
                                       item(u"i2"_s, TemplateItemType::task, u"مرور کارهای روز"_s, 1, 0),
                                       item(u"i3"_s, TemplateItemType::timeBlock, u"کار عمیق"_s, 2, 1),
                                       item(u"i4"_s, TemplateItemType::note, u"یادداشت شب"_s, 3, 2)},
                             .isBuiltIn = true,
                             .createdAt = DateTime::utc(2025, 6, 1),
                             .updatedAt = DateTime::utc(2025, 6, 1)}),
            PlannerTemplate({.id = u"exam"_s,
                             .name = u"هفته امتحان"_s,
                             .items = {item(u"e1"_s, TemplateItemType::task, u"مرور فصل یک"_s, 0, 0),
                                       item(u"e2"_s, TemplateItemType::task, u"حل نمونه سؤال"_s, 1, 3)},
                             .createdAt = DateTime::utc(2025, 6, 2),
                             .updatedAt = DateTime::utc(2025, 6, 2)}),
        };
        // The three null arguments leave ApplyTemplate without the services it would write
        // through. The scenes here show and edit templates but never apply one.
        bloc = std::make_shared<TemplateBloc>(
            std::make_shared<GetTemplates>(store), std::make_shared<CreateTemplate>(store, uuid, clock),
            std::make_shared<DeleteTemplate>(store),
            std::make_shared<ApplyTemplate>(store, nullptr, nullptr, nullptr, uuid, clock));
    }
    ~TemplateWorld() { bloc->close(); }

    std::shared_ptr<ClockService> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<UuidService> uuid = std::make_shared<GalleryUuid>();
    std::shared_ptr<MemoryTemplates> store = std::make_shared<MemoryTemplates>();
    std::shared_ptr<TemplateBloc> bloc;
};

// Unlike the editor's scenes, the builder gets no world: a scene that needs one captures the slot
// that holds it.
struct Scene {
    QString name;
    // Returns the content, or none after opening a surface over the host itself.
    std::function<QWidget *(OverlayHost *)> build;
};

// The builder runs for each picture, so each width gets new widgets. The window and its page go at
// the end of this function, while the world stays in its slot, so the page never outlives the
// machines it uses.
QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    QPixmap picture;
    {
        window.show(scene.build(window.host()));
        gallery::settle(window.host(), 20);
        picture = window.grab(12);
        window.close();
    }
    // Delivers what closing the window has queued, so it does not run into the next picture.
    QApplication::processEvents();
    return picture;
}

// Each scene keeps its world until the next one starts.
using GoalWorldSlot = std::shared_ptr<std::unique_ptr<GoalWorld>>;
using TemplateWorldSlot = std::shared_ptr<std::unique_ptr<TemplateWorld>>;

// The goals page: seeded, finished goals only, empty, and the three ownership scopes.
QList<Scene> goalsPageScenes(const GoalWorldSlot &goals)
{
    // Filling the slot builds the new world first and then destroys the old one, whose window is
    // gone by then. The builders capture the slot by value, so they share one slot and at most one
    // finished goal world is kept.
    return {
        {u"goals"_s,
         [goals](OverlayHost *) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             return static_cast<QWidget *>((*goals)->page());
         }},
        {u"goals_finished_only"_s,
         [goals](OverlayHost *) {
             QList<Goal> finished;
             // The goal itself decides what counts as finished, and the order of the seeded list
             // is kept.
             for (const Goal &g : seededGoals()) {
                 if (g.isFinished())
                     finished.append(g);
             }
             *goals = std::make_unique<GoalWorld>(finished);
             return static_cast<QWidget *>((*goals)->page());
         }},
        {u"goals_empty"_s,
         [goals](OverlayHost *) {
             *goals = std::make_unique<GoalWorld>(QList<Goal>{});
             return static_cast<QWidget *>((*goals)->page());
         }},
        {u"goals_personal_with_partner"_s,
         [goals](OverlayHost *) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             // The same goals as in the first scene, but with a partner loaded; there the page
             // gets a null partner.
             return static_cast<QWidget *>((*goals)->partnerPage(GoalOwnershipScope::personal));
         }},
        {u"goals_shared"_s,
         [goals](OverlayHost *) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             return static_cast<QWidget *>((*goals)->partnerPage(GoalOwnershipScope::shared));
         }},
        {u"goals_partner"_s,
         [goals](OverlayHost *) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             return static_cast<QWidget *>((*goals)->partnerPage(GoalOwnershipScope::partner));
         }},
    };
}

// The shared-goal editor, new and progress sheets over the shared scope.
QList<Scene> sharedGoalScenes(const GoalWorldSlot &goals)
{
    return {
        {u"shared_goal_editor"_s,
         [goals](OverlayHost *host) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             host->setContent((*goals)->partnerPage(GoalOwnershipScope::shared));
             // The page has to be in the host and settled before the sheet opens over it.
             gallery::settle(host);
             // first() needs a list that is not empty. It relies on loadedGoalPartner() having
             // finished its load, and gives the first shared goal, the one with a description and
             // a due date. The goal is copied, so it does not depend on later changes of the
             // state.
             const PartnerSharedGoal goal = (*goals)->partner->state().sharedGoals.first();
             spawnBestEffort(GoalPartnerSurface::showEditSharedGoal(host, (*goals)->partner, goal, (*goals)->clock));
             return static_cast<QWidget *>(nullptr);
         }},
        {u"shared_goal_new"_s,
         [goals](OverlayHost *host) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             host->setContent((*goals)->partnerPage(GoalOwnershipScope::shared));
             gallery::settle(host);
             // Takes no goal, so the sheet starts blank. The returned null tells render() that the
             // host has its content already.
             spawnBestEffort(GoalPartnerSurface::showCreateSharedGoal(host, (*goals)->partner, (*goals)->clock));
             return static_cast<QWidget *>(nullptr);
         }},
        {u"shared_goal_progress"_s,
         [goals](OverlayHost *host) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             auto *page = (*goals)->partnerPage(GoalOwnershipScope::shared);
             host->setContent(page);
             gallery::settle(host);
             // The progress sheet belongs to a card, so there has to be a surface with at least
             // one card. Otherwise the picture shows the page without the sheet.
             if (GoalPartnerSurface *surface = page->partnerSurface(); surface && !surface->sharedCards().isEmpty())
                 spawnBestEffort(surface->sharedCards().first()->showProgressSheet());
             return static_cast<QWidget *>(nullptr);
         }},
    };
}

// The charts, the action setup sheet, the next-action cards and the link sheet and fields.
QList<Scene> goalPartScenes(const GoalWorldSlot &goals)
{
    return {
        {u"goal_charts"_s, [](OverlayHost *) { return chartsPage(goalWithEntries()); }},
        {u"setup_sheet"_s,
         [](OverlayHost *host) {
             // An empty widget serves as the page below the sheet. The scene needs no repository,
             // so it makes no world.
             host->setContent(new QWidget);
             gallery::settle(host);
             // The braces fill the fields by position: the goal, six empty ones and no next
             // action. A field added in the middle of the type would shift them.
             GoalConnections connections{seededGoals().first(), {}, {}, {}, {}, {}, {}, std::nullopt};
             spawnBestEffort(GoalActionSetupSheet::show(host, connections));
             return static_cast<QWidget *>(nullptr);
         }},
        {u"setup_sheet_milestone_form"_s,
         [](OverlayHost *host) {
             host->setContent(new QWidget);
             gallery::settle(host);
             GoalConnections connections{seededGoals().first(), {}, {}, {}, {}, {}, {}, std::nullopt};
             // Started and not awaited, so the builder can go on and work with the open sheet.
             spawnBestEffort(GoalActionSetupSheet::show(host, connections));
             gallery::settle(host);
             // The sheet is looked up from the top surface because show() does not hand it out
             // here. Each step checks for null, so when something is not there the picture shows
             // how far the scene got.
             if (OverlaySurface *surface = host->topSurface()) {
                 if (auto *sheet = surface->findChild<GoalActionSetupSheet *>()) {
                     if (AppButton *button = sheet->actionButton(GoalActionSetupAction::createMilestone))
                         button->click();
                     // The click asks for the form; it is looked for after the events have run.
                     gallery::settle(host);
                     if (sheet->form()) {
                         sheet->form()->titleField()->setText(u"مرور فصل‌های ۱ تا ۳"_s);
                         // Three days after the gallery's today and before the goal's target of 20
                         // June.
                         sheet->form()->setDate(DateTime::local(2025, 6, 18));
                     }
                 }
             }
             return static_cast<QWidget *>(nullptr);
         }},
        {u"next_action"_s,
         [](OverlayHost *) {
             auto *box = new QWidget;
             auto *column = new QVBoxLayout(box);
             column->setContentsMargins(16, 16, 16, 16);
             column->setSpacing(14);
             const Goal goal = seededGoals().first();
             // The task belongs to g1-m2, the third milestone of g1, which is half done. It is
             // planned for 18:30 today, eight and a half hours after the gallery clock.
             GoalNextAction next{GoalNextActionType::task,
                                 u"t1"_s,
                                 u"مرور واژه‌های فصل سوم"_s,
                                 u"نزدیک‌ترین کار زمان‌بندی‌شده"_s,
                                 u"g1-m2"_s,
                                 DateTime::local(2025, 6, 15, 18, 30)};
             // Filled by position. The fourth callback is left empty and the others do nothing, as
             // nobody presses a button in a picture.
             GoalNextActionCard::Callbacks callbacks{[](const QString &) {}, [](const QString &) {},
                                                     [](const QString &) {}, {},
                                                     [](const QString &) {}, [] {}};
             const GalleryClock clock;
             column->addWidget(
                 new GoalNextActionCard(GoalConnections{goal, {}, {}, {}, {}, {}, {}, next}, callbacks, clock.now()));
             // The second card shows the other case: the paused goal g5 with no next action.
             column->addWidget(new GoalNextActionCard(
                 GoalConnections{seededGoals()[4], {}, {}, {}, {}, {}, {}, std::nullopt}, callbacks, clock.now()));
             column->addStretch(1);
             return box;
         }},
        {u"link_sheet"_s,
         [](OverlayHost *host) {
             host->setContent(new QWidget);
             gallery::settle(host);
             // The three candidates differ in their details: the first is linked to no goal, the
             // second carries the title of g2 as its present goal, and the third has an empty
             // status text.
             const QList<GoalLinkCandidate> candidates{
                 {u"t1"_s, u"خرید کتاب لغت"_s, u"برنامه‌ریزی‌شده"_s, std::nullopt,
                  u"task_alt_rounded"_s},
                 {u"t2"_s, u"تمرین شنیداری"_s, u"در حال انجام"_s, u"دویدن ده کیلومتر بدون توقف"_s,
                  u"task_alt_rounded"_s},
                 {u"t3"_s, u"مرور واژه‌ها"_s, QString(), std::nullopt, u"task_alt_rounded"_s}};
             spawnBestEffort(
                 GoalLinkItemSheet::show(host, candidates, seededGoals().first(), u"g1-m1"_s, u"اتصال کار موجود"_s));
             // The sheet has to be open before a row can be selected in it.
             gallery::settle(host);
             if (OverlaySurface *surface = host->topSurface()) {
                 if (auto *sheet = surface->findChild<GoalLinkItemSheet *>())
                     sheet->select(u"t2"_s);
             }
             return static_cast<QWidget *>(nullptr);
         }},
        {u"link_fields"_s,
         [goals](OverlayHost *) {
             *goals = std::make_unique<GoalWorld>(seededGoals());
             auto *box = new QWidget;
             auto *column = new QVBoxLayout(box);
             column->setContentsMargins(16, 16, 16, 16);
             // One set of fields starts with g1 and its third milestone chosen, the other with
             // nothing. Both read the goals from the bloc of the world, which is why this scene
             // needs one.
             column->addWidget(new GoalLinkFields(u"g1"_s, u"g1-m2"_s, {}, {}, u"این کار"_s, box, (*goals)->bloc));
             column->addWidget(
                 new GoalLinkFields(std::nullopt, std::nullopt, {}, {}, u"این عادت"_s, box, (*goals)->bloc));
             column->addStretch(1);
             return box;
         }},
    };
}

// The template library with a preview open and the template editor.
QList<Scene> templateScenes(const TemplateWorldSlot &templates)
{
    return {
        {u"templates"_s,
         [templates](OverlayHost *) {
             *templates = std::make_unique<TemplateWorld>();
             auto *page = new TemplateLibraryPage((*templates)->bloc, [] {}, (*templates)->clock);
             // Lets pending events run, so the templates can reach the page before one of them is
             // opened by its id.
             QApplication::processEvents();
             page->togglePreview(u"morning"_s);
             return static_cast<QWidget *>(page);
         }},
        {u"template_editor"_s,
         [templates](OverlayHost *) {
             *templates = std::make_unique<TemplateWorld>();
             // The page takes the world's id service, so new items get counted ids that are the
             // same on each run.
             auto *page = new TemplateEditorPage((*templates)->bloc, (*templates)->uuid);
             page->nameField()->setText(u"هفته ورزشی"_s);
             for (const QString &title : {u"دویدن صبح"_s, u"حرکات کششی"_s, u"شنا"_s}) {
                 // setText() replaces the whole text, so each title stands alone in the field when
                 // addItem() reads it.
                 page->itemField()->setText(title);
                 page->addItem();
             }
             return static_cast<QWidget *>(page);
         }},
    };
}

} // namespace
} // namespace vevuvi

// Collects the scenes, then leaves the arguments, the rendering and the exit code to runGallery().
// Making the list creates no widget and no world; that waits until a picture is drawn.
int main(int argc, char **argv)
{
    using namespace vevuvi;
    // One slot for each kind of world, shared by the scenes that use it. The last world stays in
    // its slot after the last picture.
    const GoalWorldSlot goals = std::make_shared<std::unique_ptr<GoalWorld>>();
    const TemplateWorldSlot templates = std::make_shared<std::unique_ptr<TemplateWorld>>();
    QList<Scene> scenes = goalsPageScenes(goals);
    scenes.append(sharedGoalScenes(goals));
    scenes.append(goalPartScenes(goals));
    scenes.append(templateScenes(templates));
    // Captures the scenes by value, and each picture copies its own scene in turn, so no picture
    // refers to a list that may be gone when it is drawn.
    return gallery::runGallery(argc, argv, u"goals_gallery"_s, [scenes] {
        QList<gallery::Picture> pictures;
        for (const Scene &scene : scenes)
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        // These come as finished pictures with their own way of rendering, so they are appended as
        // they are and do not use the slots.
        pictures.append(gallery::goalEditorPictures());
        pictures.append(gallery::goalDetailsPictures());
        return pictures;
    });
}
