/*
 * Saves an edited goal by merging the editor's version with the stored one. Under the goal's write
 * lock it loads the stored goal, describes the differences for the history, and takes the
 * descriptive fields from the editor but the history, progress entries, weekly reviews and task
 * links from storage. The merged goal is validated before anything is written. Tasks and habits of
 * removed milestones are then detached, and the goal itself is written last.
 */
#include "features/goals/domain/usecases/update_goal.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/services/goal_validator.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// Two empty dates count as equal, and an empty one differs from a set one.
bool sameDate(const std::optional<DateTime> &a, const std::optional<DateTime> &b)
{
    return a == b;
}

// Compares by position, so reordering alone counts as a change. Linked task ids are left out
// because withStoredLinks replaces them with the stored ones for kept milestones.
bool milestonesDiffer(const QList<Milestone> &stored, const QList<Milestone> &given)
{
    if (stored.size() != given.size())
        return true;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const Milestone &s = stored[i];
        const Milestone &g = given[i];
        if (s.id() != g.id() || s.title() != g.title() || s.description() != g.description() || s.order() != g.order()
            || !sameDate(s.startDate(), g.startDate()) || !sameDate(s.targetDate(), g.targetDate())
            || s.status() != g.status() || s.weight() != g.weight() || s.progress() != g.progress())
            return true;
    }
    return false;
}

// s is the stored goal and g the edited one. The result is only text for the history record; it
// does not decide what gets saved.
QString changeSummary(const Goal &s, const Goal &g)
{
    QStringList sections;
    if (s.title() != g.title())
        sections << u"عنوان"_s;
    if (s.description() != g.description())
        sections << u"توضیح"_s;
    if (s.importanceReason() != g.importanceReason())
        sections << u"دلیل اهمیت"_s;
    if (s.type() != g.type())
        sections << u"نوع هدف"_s;
    if (s.category() != g.category())
        sections << u"دسته‌بندی"_s;
    if (!sameDate(s.startDate(), g.startDate()) || !sameDate(s.targetDate(), g.targetDate()))
        sections << u"زمان‌بندی"_s;
    // The order of the criteria does not matter: the lists differ if their sizes do or if a given
    // criterion is not among the stored ones.
    bool criteriaDiffer = s.successCriteria().size() != g.successCriteria().size();
    for (GoalSuccessCriterion criterion : g.successCriteria())
        criteriaDiffer = criteriaDiffer || !s.successCriteria().contains(criterion);
    if (criteriaDiffer)
        sections << u"معیار موفقیت"_s;
    if (milestonesDiffer(s.milestones(), g.milestones()))
        sections << u"مراحل"_s;
    // Also reached when only fields not compared above have changed, such as the unit or the tags.
    if (sections.isEmpty())
        return u"تنظیمات هدف ذخیره شد."_s;
    return u"بخش‌های تغییرکرده: "_s + sections.join(u"، "_s);
}

// Keeps the first of equal tags in their given order, and case matters: " a", "a", "" and "A"
// become "a" and "A".
QStringList normalizedTags(const QStringList &tags)
{
    QStringList kept;
    for (const QString &tag : tags) {
        const QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed))
            kept.append(trimmed);
    }
    return kept;
}

// The editor's milestones, each kept one with the stored goal's linked tasks.
QList<Milestone> withStoredLinks(const QList<Milestone> &given, const Goal &stored)
{
    QList<Milestone> result;
    result.reserve(given.size());
    for (const Milestone &milestone : given) {
        const std::optional<Milestone> kept = stored.milestoneById(milestone.id());
        // A milestone whose id is not in the stored goal is new and passes through as given.
        result.append(kept ? milestone.copyWith({.linkedTaskIds = kept->linkedTaskIds()}) : milestone);
    }
    return result;
}

// Parameters are taken by value so that they stay valid in the coroutine frame across its
// suspensions. Tasks and habits lose only their milestone here; their goal link stays.
QCoro::Task<void> detachRemovedMilestones(std::shared_ptr<TaskRepository> tasks,
                                          std::shared_ptr<HabitRepository> habits, QString goalId,
                                          QSet<QString> removed, DateTime now)
{
    QCoro::Task<QList<Task>> listing = tasks->getTasks(allTasks());
    const QList<Task> allTaskList = co_await std::move(listing);
    for (const Task &task : allTaskList) {
        const bool ofGoal = task.goalId() == goalId;
        const bool clearLink = ofGoal && task.milestoneId() && removed.contains(*task.milestoneId());
        QStringList tags = task.tags();
        bool dropTags = false;
        // A task without a goal can still carry a milestone tag, so it is checked too. Tasks of
        // another goal keep their tags.
        if (!task.goalId() || ofGoal) {
            QStringList kept;
            for (const QString &tag : std::as_const(tags)) {
                // With the prefix "milestone:", the tag "milestone:m1" yields the id "m1" and is
                // dropped if m1 was removed.
                if (tag.startsWith(milestoneTagPrefix) && removed.contains(tag.mid(milestoneTagPrefix.size())))
                    dropTags = true;
                else
                    kept.append(tag);
            }
            tags = kept;
        }
        // Unaffected tasks are not written, so their revision and update time stay as they were.
        if (!clearLink && !dropTags)
            continue;
        TaskPatch patch;
        // A task found only through its tag has no milestone change in its patch.
        if (clearLink)
            patch.milestoneId = std::nullopt;
        patch.tags = tags;
        patch.updatedAt = now;
        patch.revision = task.revision() + 1;
        QCoro::Task<Task> writing = tasks->updateTask(task.copyWith(patch));
        co_await std::move(writing);
    }
    QCoro::Task<QList<Habit>> habitListing = habits->getHabits(true);
    const QList<Habit> allHabits = co_await std::move(habitListing);
    for (const Habit &habit : allHabits) {
        // Habits are matched by their milestone link alone; no tags are involved.
        if (habit.goalId() != goalId || !habit.milestoneId() || !removed.contains(*habit.milestoneId()))
            continue;
        HabitPatch patch;
        patch.milestoneId = std::nullopt;
        patch.updatedAt = now;
        patch.revision = habit.revision() + 1;
        QCoro::Task<Habit> writing = habits->updateHabit(habit.copyWith(patch));
        co_await std::move(writing);
    }
}

} // namespace

UpdateGoal::UpdateGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                       std::shared_ptr<HabitRepository> habits, std::shared_ptr<UuidService> uuid,
                       std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)),
      _tasks(std::move(tasks)),
      _habits(std::move(habits)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock))
{
}

QCoro::Task<Goal> UpdateGoal::call(Goal goal)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<HabitRepository> habits = _habits;
    // Held until the coroutine ends, so reading, merging and writing form one step for others that
    // take this goal's lock.
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goal.id()});
    const GoalWriteGate::Lock lock = co_await std::move(locking);

    const std::optional<Goal> stored = goals->getById(goal.id());
    const DateTime now = _clock->utcNow();
    const QString summary = stored ? changeSummary(*stored, goal) : u"اطلاعات هدف ویرایش شد."_s;
    const GoalChangeRecord record(_uuid->generateSortable(), now, u"هدف ویرایش شد"_s, GoalChangeType::edited, summary);
    // Without a stored goal, the passed one supplies the history and the revision itself.
    const Goal &base = stored ? *stored : goal;
    QList<GoalChangeRecord> history = base.changeHistory();
    history.append(record);

    GoalFields f = goal.fields();
    f.title = f.title.trimmed();
    f.description = f.description.trimmed();
    f.importanceReason = f.importanceReason.trimmed();
    f.unit = f.unit.trimmed();
    f.tags = normalizedTags(f.tags);
    f.changeHistory = history;
    f.updatedAt = now;
    // Counts on from the stored revision, not the editor's: with 7 stored and 5 in the editor's
    // copy, the result is 8.
    f.revision = base.revision() + 1;
    if (stored) {
        // The editor's copy may be older than these lists, so taking them from storage keeps
        // entries added since it was loaded.
        f.progressEntries = stored->progressEntries();
        f.weeklyReviews = stored->weeklyReviews();
        f.milestones = withStoredLinks(f.milestones, *stored);
    }
    double weights = 0.0;
    for (const Milestone &milestone : f.milestones)
        weights += milestone.weight();
    // Runs on the loose fields before they are moved into the goal; the second check then sees the
    // finished object. Both come before the first write, so a rejected edit leaves tasks and
    // habits untouched.
    GoalValidator::validateBasics(f.title, f.startDate, f.targetDate, weights);
    const Goal toSave = Goal::create(std::move(f));
    GoalValidator::validate(toSave);

    if (stored) {
        // With m1, m2 and m3 stored and m1, m3 and m4 saved, only m2 is removed; the new m4 plays
        // no part.
        QSet<QString> removed;
        for (const Milestone &milestone : stored->milestones()) {
            if (!toSave.milestoneById(milestone.id()))
                removed.insert(milestone.id());
        }
        // Without removals, the full task and habit lists need not be loaded.
        if (!removed.isEmpty()) {
            QCoro::Task<void> detaching = detachRemovedMilestones(tasks, habits, toSave.id(), removed, now);
            co_await std::move(detaching);
        }
    }
    co_return goals->update(toSave);
}

} // namespace vevuvi
