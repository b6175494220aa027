/*
 * Splits tasks and habits into those linked to a goal and those that could be linked, and proposes
 * one next action for it. `call` reads the stores for one goal, `nextActions` shares one read
 * among several goals, and `nextActionFrom` works on lists the caller already has. All three first
 * work out which habits were done today and then go through `assemble`, which sorts the lists
 * before `nextAction` picks from them. Days are local days taken from the clock service.
 */
#include "features/goals/domain/usecases/get_goal_connections.h"

#include "core/shared/clock_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// Only these three statuses close a task; any other one counts as open.
bool isOpen(const Task &t)
{
    return t.status() != TaskStatus::completed && t.status() != TaskStatus::cancelled
           && t.status() != TaskStatus::archived;
}

// With a reminder time first, by that time, then by title.
bool habitBefore(const Habit &a, const Habit &b)
{
    const std::optional<Duration> &ra = a.schedule().reminderTime();
    const std::optional<Duration> &rb = b.schedule().reminderTime();
    if (ra.has_value() != rb.has_value())
        return ra.has_value();
    // Past the check above, either both reminders are set or neither is, so testing `ra` is enough
    // before reading both. A habit at 07:00 comes before one at 09:00 whatever their titles.
    if (ra && *ra != *rb)
        return *ra < *rb;
    return a.title() < b.title();
}

// The time carried over is the scheduled one only, so a task picked for its due date alone has an
// empty `scheduledAt` here.
GoalNextAction taskAction(const Task &t, const QString &reason)
{
    return {GoalNextActionType::task, t.id(), t.title(), reason, t.milestoneId(), t.scheduledAt()};
}

std::optional<DateTime> localOf(const std::optional<DateTime> &t)
{
    return t ? std::optional<DateTime>(t->toLocal()) : std::nullopt;
}

// Tries the rules in a fixed order and returns at the first match: a task in progress, a task
// scheduled today, a habit due today, an overdue task, an undated task, a future task, then the
// nearest coming habit. Moving a rule changes which item is proposed when several apply.
std::optional<GoalNextAction> nextAction(const GoalConnections &c, HabitDay today)
{
    const DateTime dayStart = today.start();
    // Today is the half-open range from `dayStart` up to but not including `tomorrow`, so a task
    // at midnight belongs to the day that begins then.
    const DateTime tomorrow = today.plusDays(1).start();
    QList<Task> open;
    for (const Task &t : c.linkedTasks)
        if (isOpen(t))
            open.push_back(t);
    std::stable_sort(open.begin(), open.end(), goalTaskBefore);
    // Returns the first match in `goalTaskBefore` order. The pointer refers into `open`, which
    // must not change while it is in use.
    const auto firstTask = [&](auto matches) -> const Task * {
        for (const Task &t : open)
            if (matches(t))
                return &t;
        return nullptr;
    };

    if (const Task *t = firstTask([](const Task &t) { return t.status() == TaskStatus::inProgress; }))
        return taskAction(*t, u"این کار در حال انجام است."_s);
    // A task scheduled earlier today still counts as today's, not as overdue.
    if (const Task *t = firstTask([&](const Task &t) {
            const std::optional<DateTime> at = localOf(t.scheduledAt());
            return at && !at->isBefore(dayStart) && at->isBefore(tomorrow);
        }))
        return taskAction(*t, u"این کار برای امروز برنامه‌ریزی شده است."_s);
    // Takes the first suitable habit in list order, which `assemble` has already sorted by
    // reminder and title.
    for (const Habit &h : c.linkedHabits) {
        if (!h.isArchived() && h.schedule().isScheduledOnDay(today) && !c.habitIdsDoneToday.contains(h.id()))
            return GoalNextAction{GoalNextActionType::habit,           h.id(),          h.title(),
                                  u"این عادت امروز باید انجام شود."_s, h.milestoneId(), std::nullopt};
    }
    // The due date decides first here, unlike in the future rule below: a task due yesterday but
    // scheduled for next week is overdue.
    if (const Task *t = firstTask([&](const Task &t) {
            const std::optional<DateTime> at = t.dueAt() ? t.dueAt() : t.scheduledAt();
            return at && at->isBefore(dayStart);
        }))
        return taskAction(*t, u"این کار از برنامه عقب افتاده است."_s);
    if (const Task *t = firstTask([](const Task &t) { return !t.scheduledAt() && !t.dueAt(); }))
        return taskAction(*t, u"این کار هنوز زمان‌بندی نشده است."_s);
    if (const Task *t = firstTask([&](const Task &t) {
            const std::optional<DateTime> at = t.scheduledAt() ? t.scheduledAt() : t.dueAt();
            return at && !at->isBefore(tomorrow);
        }))
        return taskAction(*t, u"نزدیک‌ترین کار آینده این هدف است."_s);

    // Reached only when no task or habit above matched. Today is left out, since a habit scheduled
    // today and not yet done would have been returned already.
    const Habit *best = nullptr;
    std::optional<DateTime> bestAt;
    for (const Habit &h : c.linkedHabits) {
        if (h.isArchived())
            continue;
        // Seven days ahead cover each weekday once, including today's weekday a week from now.
        for (int i = 1; i <= 7; ++i) {
            const HabitDay d = today.plusDays(i);
            if (!h.schedule().isScheduledOnDay(d))
                continue;
            DateTime at = d.start();
            // Without a reminder the start of the day stands in, so such a habit comes before one
            // at 08:00 on the same day.
            if (const std::optional<Duration> &reminder = h.schedule().reminderTime())
                at = at.add(*reminder);
            // The strict comparison keeps the earlier habit in the list when two fall at the same
            // moment.
            if (!bestAt || at.isBefore(*bestAt)) {
                best = &h;
                bestAt = at;
            }
            // The first scheduled day is this habit's nearest, so later days need no look.
            break;
        }
    }
    if (best)
        return GoalNextAction{
            GoalNextActionType::habit,
            best->id(),
            best->title(),
            u"نزدیک‌ترین عادت برنامه‌ریزی‌شده این هدف است."_s,
            best->milestoneId(),
            bestAt};
    return std::nullopt;
}

} // namespace

std::optional<QString> GoalConnections::goalTitle(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    const auto it = goalTitles.constFind(*id);
    return it == goalTitles.cend() ? std::nullopt : std::optional<QString>(*it);
}

// Looks at status only, not at dates or today's completions: a habit already done today still
// counts.
bool GoalConnections::hasActionableItem() const
{
    return std::any_of(linkedTasks.begin(), linkedTasks.end(), isOpen)
           || std::any_of(linkedHabits.begin(), linkedHabits.end(), [](const Habit &h) { return !h.isArchived(); });
}

bool GoalConnections::hasNoAction() const
{
    return goal.status() == GoalStatus::active && !hasActionableItem();
}

GetGoalConnections::GetGoalConnections(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                                       std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _tasks(std::move(tasks)), _habits(std::move(habits)), _clock(std::move(clock))
{
}

namespace {

// The goal's lists and next action from every task and habit and the ids of the habits done today.
GoalConnections assemble(const Goal &goal, const QHash<QString, QString> &goalTitles, const QList<Task> &tasks,
                         const QList<Habit> &habits, const QSet<QString> &habitIdsDoneToday, HabitDay today)
{
    // The values follow the field order of GoalConnections, so a field added or moved there has to
    // be matched here.
    GoalConnections c{goal, {}, {}, {}, {}, {}, goalTitles, {}};
    for (const Task &t : tasks) {
        // Linked tasks are kept whatever their status. Available ones leave out archived and
        // cancelled tasks but may belong to another goal, whose name `goalTitle` can look up.
        if (t.goalId() == goal.id())
            c.linkedTasks.push_back(t);
        else if (t.status() != TaskStatus::archived && t.status() != TaskStatus::cancelled)
            c.availableTasks.push_back(t);
    }
    for (const Habit &h : habits) {
        if (h.goalId() == goal.id())
            c.linkedHabits.push_back(h);
        else if (!h.isArchived())
            c.availableHabits.push_back(h);
    }
    // Completed tasks go last: when only one of the two is completed, `a` comes first exactly if
    // `b` is the completed one.
    std::stable_sort(c.linkedTasks.begin(), c.linkedTasks.end(), [](const Task &a, const Task &b) {
        const bool doneA = a.status() == TaskStatus::completed;
        const bool doneB = b.status() == TaskStatus::completed;
        if (doneA != doneB)
            return doneB;
        return goalTaskBefore(a, b);
    });
    // Higher priority first, and within one priority the most recently updated first.
    std::stable_sort(c.availableTasks.begin(), c.availableTasks.end(), [](const Task &a, const Task &b) {
        if (a.priority() != b.priority())
            return taskPriorityRank(a.priority()) > taskPriorityRank(b.priority());
        return a.updatedAt().isAfter(b.updatedAt());
    });
    std::stable_sort(c.linkedHabits.begin(), c.linkedHabits.end(), habitBefore);
    std::stable_sort(c.availableHabits.begin(), c.availableHabits.end(), habitBefore);
    // Callers may pass the done habits of other goals too; only the linked ones are kept.
    for (const Habit &h : c.linkedHabits) {
        if (habitIdsDoneToday.contains(h.id()))
            c.habitIdsDoneToday.insert(h.id());
    }

    // A resting goal keeps its lists but gets no next action. For the others this step has to come
    // last, because `nextAction` reads the sorted lists and `habitIdsDoneToday`.
    const GoalStatus status = goal.status();
    const bool resting = status == GoalStatus::paused || status == GoalStatus::completed
                         || status == GoalStatus::abandoned || status == GoalStatus::archived;
    if (!resting)
        c.nextAction = nextAction(c, today);
    return c;
}

QSet<QString> doneOn(const QList<HabitCompletion> &completions, HabitDay today)
{
    QSet<QString> done;
    for (const HabitCompletion &x : completions) {
        if (x.day() == today)
            done.insert(x.habitId);
    }
    return done;
}

} // namespace

QCoro::Task<GoalConnections> GetGoalConnections::call(QString goalId)
{
    // The members are read before the first co_await and the rest works on local copies, so the
    // object need not outlive the wait.
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::optional<Goal> goal = _goals->getById(goalId);
    if (!goal)
        throwGoalNotFound();
    QHash<QString, QString> goalTitles;
    for (const Goal &g : _goals->getGoals(true))
        goalTitles.insert(g.id(), g.title());

    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(allTasks());
    const QList<Task> tasks = co_await std::move(readingTasks);
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits(true);
    const QList<Habit> habits = co_await std::move(readingHabits);

    // Today is fixed after the reads and used for everything below, so a midnight passing during a
    // later wait cannot mix two days in one result.
    const HabitDay today = HabitDay::of(clock->now().toLocal());
    const DateTime dayStart = today.start();
    const DateTime lastMoment = today.lastMoment();
    QSet<QString> doneToday;
    // Completions are read once per linked habit; habits of other goals need none.
    for (const Habit &h : habits) {
        if (h.goalId() != goal->id())
            continue;
        QCoro::Task<QList<HabitCompletion>> reading = habitStore->getCompletions(h.id(), dayStart, lastMoment);
        const QList<HabitCompletion> completions = co_await std::move(reading);
        doneToday.unite(doneOn(completions, today));
    }
    co_return assemble(*goal, goalTitles, tasks, habits, doneToday, today);
}

// Each given goal gets an entry, with an empty value when there is nothing to propose. An empty
// list of goals still costs the three reads.
QCoro::Task<QHash<QString, std::optional<GoalNextAction>>> GetGoalConnections::nextActions(QList<Goal> goals)
{
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const std::shared_ptr<ClockService> clock = _clock;
    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(allTasks());
    const QList<Task> tasks = co_await std::move(readingTasks);
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits(true);
    const QList<Habit> habits = co_await std::move(readingHabits);
    const HabitDay today = HabitDay::of(clock->now().toLocal());
    QCoro::Task<QList<HabitCompletion>> reading = habitStore->getAllCompletions(today.start(), today.lastMoment());
    const QSet<QString> doneToday = doneOn(co_await std::move(reading), today);

    // Each goal's share only: the next action reads nothing of the other goals' items.
    const QHash<QString, QList<Task>> tasksByGoal = goal_use_cases::byGoal(tasks);
    const QHash<QString, QList<Habit>> habitsByGoal = goal_use_cases::byGoal(habits);
    QHash<QString, std::optional<GoalNextAction>> result;
    for (const Goal &goal : goals) {
        // With only the goal's own items passed in, the available lists stay empty. Titles are
        // left out because only `nextAction` is kept.
        const GoalConnections c =
            assemble(goal, {}, tasksByGoal.value(goal.id()), habitsByGoal.value(goal.id()), doneToday, today);
        result.insert(goal.id(), c.nextAction);
    }
    co_return result;
}

std::optional<GoalNextAction>
GetGoalConnections::nextActionFrom(const Goal &goal, const QList<Task> &linkedTasks, const QList<Habit> &linkedHabits,
                                   const QHash<QString, QList<HabitCompletion>> &completionsByHabitId) const
{
    const HabitDay today = HabitDay::of(_clock->now().toLocal());
    const DateTime dayStart = today.start();
    const DateTime lastMoment = today.lastMoment();
    QSet<QString> doneToday;
    for (const Habit &h : linkedHabits) {
        for (const HabitCompletion &x : completionsByHabitId.value(h.id())) {
            // Applies both the time range that `call` gives to the store and the day check of
            // `doneOn`, since the caller may pass completions of other days.
            if (!x.date.isBefore(dayStart) && !x.date.isAfter(lastMoment) && x.day() == today)
                doneToday.insert(h.id());
        }
    }
    return assemble(goal, {}, linkedTasks, linkedHabits, doneToday, today).nextAction;
}

} // namespace vevuvi
