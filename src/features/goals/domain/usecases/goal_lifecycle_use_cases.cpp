/*
 * Creates, copies, deletes and changes goals through the goal repository, and adds or toggles
 * their milestones. The operations that change or remove a stored goal take the write gate for its
 * id before they load the records they work on, so check and write rest on one reading. Status,
 * deadline and planning changes go through nextVersion, which also appends to the change history,
 * while milestone changes go through withMilestones with the raised revision passed in. Creating
 * and copying build a full GoalFields with new ids and take no gate. Deleting first clears the
 * goal from its tasks and habits.
 */
#include "core/extensions/string_x.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/delete_goal.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/domain/usecases/milestone_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/services/goal_validator.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// Trims the tags, then drops blank ones and repeats, keeping the order of first appearance. The
// comparison comes after trimming and is case-sensitive: " a", "a ", "" and "A" give "a" and "A".
QStringList trimmedTags(const QStringList &tags)
{
    QStringList kept;
    for (const QString &tag : tags) {
        const QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed))
            kept.append(trimmed);
    }
    return kept;
}

// Picks the criterion for a goal that names none. The milestone and hybrid types leave the switch
// and share the return below it. The progress engine's effectiveCriteria holds the same mapping,
// so the two have to change together.
QList<GoalSuccessCriterion> defaultCriteria(GoalType type)
{
    switch (type) {
    case GoalType::numeric:
        return {GoalSuccessCriterion::numericTarget};
    case GoalType::habitBased:
        return {GoalSuccessCriterion::habitConsistency};
    case GoalType::milestoneBased:
    case GoalType::hybrid:
        break;
    }
    return {GoalSuccessCriterion::allMilestones};
}

// Adds up the weights for GoalValidator::validateBasics; an empty list gives 0.0.
double weightSum(const QList<Milestone> &milestones)
{
    double sum = 0.0;
    for (const Milestone &milestone : milestones)
        sum += milestone.weight();
    return sum;
}

// Loads a goal or leaves by exception. The dereference at the end relies on throwGoalNotFound
// never returning. The caller gets its own Goal value, which stays the "before" state while a new
// version is built.
Goal loadedGoal(GoalRepository &goals, const QString &id)
{
    std::optional<Goal> goal = goals.getById(id);
    if (!goal)
        throwGoalNotFound();
    return *goal;
}

// The goal with one more change record, a new time and its revision raised.
GoalPatch nextVersion(const Goal &goal, const GoalChangeRecord &record, const DateTime &now)
{
    // The list is copied and the record goes at its end, so the history runs from oldest to newest
    // and the given goal stays as it was.
    QList<GoalChangeRecord> history = goal.changeHistory();
    history.append(record);
    GoalPatch patch;
    patch.changeHistory = history;
    patch.updatedAt = now;
    // Callers set their own fields on the returned patch and store the result once, so one
    // operation raises the revision by exactly one.
    patch.revision = goal.revision() + 1;
    return patch;
}

// Cuts a moment down to midnight of its local calendar day, so that deadlines compare by day and
// not by hour.
DateTime localDay(const DateTime &moment)
{
    // The conversion has to come before the day is read: 22:30 UTC at an offset of +03:30 is 02:00
    // on the following local day.
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

CreateGoal::CreateGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                       std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

// Cleans the texts, fills in what the input leaves open, validates, and only then stores the goal.
// One reading of the clock serves the start date, the first history record and both timestamps, so
// they agree exactly.
QCoro::Task<Goal> CreateGoal::call(CreateGoalInput input)
{
    const DateTime now = _clock->utcNow();
    const bool draft = input.status == GoalStatus::draft;
    GoalFields f;
    // A draft may be stored with no criteria at all; a goal in another status gets the default for
    // its type. Criteria that were given are kept in both cases.
    f.successCriteria = input.successCriteria.isEmpty() && !draft ? defaultCriteria(input.type) : input.successCriteria;
    // The position in the input becomes the order, so the milestones are numbered from 0 without
    // gaps.
    for (qsizetype i = 0; i < input.milestones.size(); ++i) {
        const CreateGoalMilestoneInput &m = input.milestones[i];
        f.milestones.append(Milestone({.id = _uuid->generateSortable(),
                                       .title = m.title.trimmed(),
                                       .description = m.description.trimmed(),
                                       .order = int(i),
                                       .startDate = m.startDate,
                                       .targetDate = m.targetDate,
                                       .status = m.status,
                                       .weight = m.weight,
                                       .progress = m.progress}));
    }
    f.id = _uuid->generateSortable();
    f.title = input.title.trimmed();
    f.description = input.description.trimmed();
    f.importanceReason = input.importanceReason.trimmed();
    f.unit = input.unit.trimmed();
    f.type = input.type;
    f.category = input.category;
    f.status = input.status;
    f.targetDate = input.targetDate;
    f.criteriaMatchPolicy = input.criteriaMatchPolicy;
    f.startValue = input.startValue;
    f.currentValue = input.currentValue;
    f.targetValue = input.targetValue;
    f.targetActivityCount = input.targetActivityCount;
    f.targetHabitDays = input.targetHabitDays;
    f.targetHabitAdherencePercent = input.targetHabitAdherencePercent;
    f.colorValue = input.colorValue;
    f.iconCodePoint = input.iconCodePoint;
    // A given start date wins. Without one, a draft stays undated and a goal in another status
    // starts now.
    f.startDate = input.startDate ? input.startDate : (draft ? std::nullopt : std::optional<DateTime>(now));
    f.tags = trimmedTags(input.tags);
    // The history opens with a single record, and its text tells a draft from a goal created in
    // another status.
    f.changeHistory = {GoalChangeRecord(_uuid->generateSortable(), now,
                                        draft ? u"پیش‌نویس هدف ساخته شد"_s : u"هدف ساخته شد"_s,
                                        GoalChangeType::created)};
    f.createdAt = now;
    f.updatedAt = now;
    // This check reads the fields of f, so it has to stay above the std::move that empties them.
    // Goal::create builds the goal from those fields, and the second validation then sees the goal
    // as a whole before it is stored.
    GoalValidator::validateBasics(f.title, f.startDate, f.targetDate, weightSum(f.milestones));
    const Goal goal = Goal::create(std::move(f));
    GoalValidator::validate(goal);
    co_return _goals->create(goal);
}

DuplicateGoal::DuplicateGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                             std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

// Builds a new draft from a stored goal; the source is only read and its revision does not change.
QCoro::Task<Goal> DuplicateGoal::call(QString sourceGoalId)
{
    const Goal source = loadedGoal(*_goals, sourceGoalId);
    const DateTime now = _clock->now();
    // The copy begins with all the source's fields, and the lines below reset those that belong to
    // the source's own run. A field not reset here, such as the type, the unit, the criteria or
    // the target value, carries over, so a field added to GoalFields needs a decision at this
    // point.
    GoalFields f = source.fields();
    f.milestones.clear();
    // Only the title, description, order and weight of a milestone are taken over. Its dates,
    // status, progress and linked tasks are left at their defaults, and a new id keeps the copy's
    // milestones apart from the source's.
    for (const Milestone &m : source.milestones()) {
        f.milestones.append(Milestone({.id = _uuid->generateSortable(),
                                       .title = m.title(),
                                       .description = m.description(),
                                       .order = m.order(),
                                       .weight = m.weight()}));
    }
    f.id = _uuid->generateSortable();
    f.title = u"کپی "_s + source.title();
    f.status = GoalStatus::draft;
    f.startDate = std::nullopt;
    f.targetDate = std::nullopt;
    // Progress returns to the start value and not to zero: a goal that runs from 90 to 80 and
    // stands at 84 gives a copy that stands at 90.
    f.currentValue = source.startValue();
    // The source's tags are already in the list, so a copy of a copy carries one such tag for each
    // step.
    f.tags.append(u"copiedFrom:"_s + source.id());
    f.progressEntries.clear();
    f.weeklyReviews.clear();
    // The source's history is replaced, not extended. The source stays traceable through the id in
    // the record's metadata and through the tag added above.
    f.changeHistory = {GoalChangeRecord(_uuid->generateSortable(), now, u"هدف از «"_s + source.title() + u"» کپی شد"_s,
                                        GoalChangeType::duplicated, {}, {{u"sourceGoalId"_s, source.id()}})};
    f.createdAt = now;
    f.updatedAt = now;
    // The copy is a new record, so its revision starts over instead of following the source's.
    f.revision = 1;
    co_return _goals->create(Goal::create(std::move(f)));
}

DeleteGoal::DeleteGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                       std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _tasks(std::move(tasks)), _habits(std::move(habits)), _clock(std::move(clock))
{
}

// Detaches the tasks, then the habits, and removes the goal last. An exception from a write ends
// the call with the goal still stored, and a later call finds only the records that are still
// linked to it.
QCoro::Task<void> DeleteGoal::call(QString goalId)
{
    // A coroutine's frame does not keep the object it was called on alive. The members needed
    // after the first suspension are therefore copied into locals, and the clock is read before
    // it.
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<HabitRepository> habits = _habits;
    const DateTime now = _clock->utcNow();
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    // The lock lives until the coroutine ends, so it covers both loops and the removal.
    const GoalWriteGate::Lock lock = co_await std::move(locking);

    QCoro::Task<QList<Task>> listing = tasks->getTasks(allTasks());
    const QList<Task> allTaskList = co_await std::move(listing);
    // The listing is not narrowed by goal, so tasks of other goals are skipped here. Each write is
    // awaited before the next one starts.
    for (const Task &task : allTaskList) {
        if (task.goalId() != goalId)
            continue;
        TaskPatch patch;
        // The milestone tags go together with the ids, otherwise a tag would still name a
        // milestone of the removed goal.
        patch.tags = withoutMilestoneTags(task.tags());
        patch.goalId = std::nullopt;
        patch.milestoneId = std::nullopt;
        patch.updatedAt = now;
        patch.revision = task.revision() + 1;
        QCoro::Task<Task> writing = tasks->updateTask(task.copyWith(patch));
        co_await std::move(writing);
    }
    QCoro::Task<QList<Habit>> habitListing = habits->getHabits(true);
    const QList<Habit> allHabits = co_await std::move(habitListing);
    for (const Habit &habit : allHabits) {
        if (habit.goalId() != goalId)
            continue;
        // Habits get the same treatment, except that no milestone tags are touched.
        HabitPatch patch;
        patch.goalId = std::nullopt;
        patch.milestoneId = std::nullopt;
        patch.updatedAt = now;
        patch.revision = habit.revision() + 1;
        QCoro::Task<Habit> writing = habits->updateHabit(habit.copyWith(patch));
        co_await std::move(writing);
    }
    // This has to stay behind both loops: removed earlier, the goal could leave tasks and habits
    // that point at nothing if one of their writes failed.
    goals->deleteGoal(goalId);
}

ManageGoalLifecycle::ManageGoalLifecycle(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                                         std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

// The switch only checks the action and picks the status, the deadline and the wording. The code
// below it then writes the goal and its history record in one update, so a refused action leaves
// nothing stored.
QCoro::Task<Goal> ManageGoalLifecycle::call(ManageGoalLifecycleInput input)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({input.goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    const Goal goal = loadedGoal(*goals, input.goalId);
    const DateTime now = _clock->now();
    const bool finished = goal.isFinished();
    // This always throws, so the lines after a call to it run only when the condition before it
    // was false. The dereference of newTargetDate further down depends on that.
    const auto refuse = [](const QString &message) { throw ValidationException(message); };

    // These defaults keep the goal as it is. Extending the deadline leaves the status alone, so
    // its record shows the same value for fromStatus and toStatus.
    GoalStatus status = goal.status();
    GoalChangeType type = GoalChangeType::edited;
    QString title;
    std::optional<DateTime> targetDate = goal.targetDate();
    switch (input.action) {
    case GoalLifecycleAction::pause:
        if (finished)
            refuse(u"هدف پایان‌یافته را نمی‌توان متوقف کرد."_s);
        status = GoalStatus::paused;
        type = GoalChangeType::paused;
        title = u"هدف موقتاً متوقف شد"_s;
        break;
    case GoalLifecycleAction::resume:
        // A draft becomes active by this action too, which includes the copies made by
        // DuplicateGoal.
        if (goal.status() != GoalStatus::paused && goal.status() != GoalStatus::draft)
            refuse(u"فقط هدف متوقف یا پیش‌نویس قابل ادامه است."_s);
        status = GoalStatus::active;
        type = GoalChangeType::resumed;
        title = u"هدف دوباره فعال شد"_s;
        break;
    case GoalLifecycleAction::complete:
        if (finished)
            refuse(
                u"وضعیت هدف پایان‌یافته قابل تغییر به تکمیل‌شده نیست."_s);
        status = GoalStatus::completed;
        type = GoalChangeType::completed;
        title = u"هدف با موفقیت تکمیل شد"_s;
        break;
    case GoalLifecycleAction::abandon:
        if (finished)
            refuse(u"هدف پایان‌یافته را نمی‌توان کنار گذاشت."_s);
        status = GoalStatus::abandoned;
        type = GoalChangeType::abandoned;
        title = u"هدف کنار گذاشته شد"_s;
        break;
    case GoalLifecycleAction::archive:
        // The finished flag is not consulted here, so a completed or abandoned goal can still be
        // archived; only archiving twice is refused.
        if (goal.status() == GoalStatus::archived)
            refuse(u"هدف از قبل بایگانی شده است."_s);
        status = GoalStatus::archived;
        type = GoalChangeType::archived;
        title = u"هدف بایگانی شد"_s;
        break;
    case GoalLifecycleAction::extendDeadline: {
        if (finished)
            refuse(u"مهلت هدف پایان‌یافته قابل تمدید نیست."_s);
        if (!input.newTargetDate)
            refuse(u"مهلت جدید را انتخاب کن."_s);
        const DateTime day = localDay(*input.newTargetDate);
        // Both sides are local midnights and the test is strict, so today is still accepted as a
        // deadline.
        if (day.isBefore(localDay(now)))
            refuse(u"مهلت جدید نمی‌تواند در گذشته باشد."_s);
        // The new day must lie after the present deadline: with one at midnight on 10 May, 10 May
        // is refused and 11 May passes. A goal without a deadline may take today or a later day.
        if (goal.targetDate() && !day.isAfter(*goal.targetDate()))
            refuse(u"برای تمدید، تاریخی بعد از مهلت فعلی انتخاب کن."_s);
        // The title, start date and weights are the goal's present ones; only the deadline differs
        // from what is stored.
        GoalValidator::validateBasics(goal.title(), goal.startDate(), day, weightSum(goal.milestones()));
        targetDate = day;
        type = GoalChangeType::deadlineExtended;
        title = u"مهلت هدف تمدید شد"_s;
        break;
    }
    }

    GoalChangeMetadata metadata{{u"fromStatus"_s, enumName(goal.status())}, {u"toStatus"_s, enumName(status)}};
    // The deadline is recorded for every action on a goal that has one, not just for an extension.
    if (targetDate)
        metadata.append({u"targetDate"_s, targetDate->toIso8601String()});
    const GoalChangeRecord record(_uuid->generateSortable(), now, title, type, input.note.trimmed(), metadata);
    GoalPatch patch = nextVersion(goal, record, now);
    // Both fields are set whatever the action was; one that the action did not touch is written
    // back with its old value.
    patch.status = status;
    patch.targetDate = targetDate;
    co_return goals->update(goal.copyWith(patch));
}

UpdateGoalPlanningPreferences::UpdateGoalPlanningPreferences(std::shared_ptr<GoalRepository> goals,
                                                             std::shared_ptr<UuidService> uuid,
                                                             std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

// Checks the input before asking for the gate, so a bad request neither waits for the goal nor
// loads it.
QCoro::Task<Goal> UpdateGoalPlanningPreferences::call(UpdateGoalPlanningPreferencesInput input)
{
    QList<int> weekdays;
    // Repeated weekdays are dropped and the given order is kept: 3, 1, 3 becomes 3, 1.
    for (int day : input.activeWeekdays) {
        if (!weekdays.contains(day))
            weekdays.append(day);
    }
    // Weekdays run from 1 to 7, and one value outside that range refuses the whole list. The empty
    // list needs its own test because any_of is false for it.
    if (weekdays.isEmpty() || std::any_of(weekdays.begin(), weekdays.end(), [](int d) { return d < 1 || d > 7; }))
        throw ValidationException(u"حداقل یک روز فعال معتبر انتخاب کن."_s);
    // Both limits are allowed themselves: 5 and 720 pass, 4 and 721 do not.
    if (input.preferredSessionMinutes < 5 || input.preferredSessionMinutes > 720)
        throw ValidationException(u"مدت جلسه باید بین ۵ دقیقه تا ۱۲ ساعت باشد."_s);

    const std::shared_ptr<GoalRepository> goals = _goals;
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({input.goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    const Goal goal = loadedGoal(*goals, input.goalId);
    const DateTime now = _clock->now();
    QStringList days;
    for (int day : weekdays)
        days.append(QString::number(day));
    const QString minutes = QString::number(input.preferredSessionMinutes);
    // The note is meant for reading and uses Persian digits, while the metadata keeps plain ones.
    // Weekdays 3 and 1 with 45 minutes give a note with the count ۲ and the length ۴۵, and
    // metadata of "3,1" and "45".
    const GoalChangeRecord record(
        _uuid->generateSortable(), now, u"تنظیمات برنامه هدف تغییر کرد"_s, GoalChangeType::planningUpdated,
        StringX::toPersianDigits(QString::number(weekdays.size())) + u" روز فعال در هفته، جلسه "_s
            + StringX::toPersianDigits(minutes) + u" دقیقه‌ای"_s,
        {{u"activeWeekdays"_s, days.join(u',')},
         {u"preferredSessionMinutes"_s, minutes},
         {u"autoRedistribute"_s, input.autoRedistribute ? u"true"_s : u"false"_s}});
    GoalPatch patch = nextVersion(goal, record, now);
    patch.activeWeekdays = weekdays;
    patch.preferredSessionMinutes = input.preferredSessionMinutes;
    patch.autoRedistribute = input.autoRedistribute;
    co_return goals->update(goal.copyWith(patch));
}

CreateMilestone::CreateMilestone(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                                 std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

// Adds a milestone at the end of the goal's list and returns that milestone, not the goal.
QCoro::Task<Milestone> CreateMilestone::call(QString goalId, QString title, QString description,
                                             std::optional<DateTime> targetDate)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    const Goal goal = loadedGoal(*goals, goalId);
    // A title made only of spaces counts as missing. The goal is loaded first, so an unknown goal
    // is reported before a bad title.
    if (title.trimmed().isEmpty())
        throw ValidationException(u"عنوان قدم الزامی است."_s);
    // The order is the present number of milestones, so with three of them numbered 0 to 2 the new
    // one gets 3.
    const Milestone milestone({.id = _uuid->generateSortable(),
                               .title = title.trimmed(),
                               .description = description.trimmed(),
                               .order = int(goal.milestones().size()),
                               .targetDate = targetDate});
    QList<Milestone> milestones = goal.milestones();
    milestones.append(milestone);
    const Goal next = withMilestones(goal, milestones, _clock->utcNow(), goal.revision() + 1);
    // The whole new version is checked before the update, so a milestone that breaks a rule of the
    // goal is never stored.
    GoalValidator::validate(next);
    goals->update(next);
    co_return milestone;
}

ToggleMilestoneCompletion::ToggleMilestoneCompletion(std::shared_ptr<GoalRepository> goals,
                                                     std::shared_ptr<TaskRepository> tasks,
                                                     std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _tasks(std::move(tasks)), _clock(std::move(clock))
{
}

// Flips a milestone between completed and not started, provided that no task in use is linked to
// it.
QCoro::Task<Goal> ToggleMilestoneCompletion::call(QString goalId, QString milestoneId)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<ClockService> clock = _clock;
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    const Goal goal = loadedGoal(*goals, goalId);
    if (goal.isFinished())
        throw ValidationException(u"مسیر هدف پایان‌یافته قابل تغییر نیست."_s);
    const std::optional<Milestone> milestone = goal.milestoneById(milestoneId);
    if (!milestone)
        throw NotFoundException(u"قدم پیدا نشد."_s);
    // The progress engine takes the ratio of a milestone with linked tasks from those tasks and
    // ignores its status, so a toggle would have no effect there. The test skips archived and
    // cancelled tasks just as the engine does.
    QCoro::Task<QList<Task>> listing = tasks->getTasks(allTasks());
    const QList<Task> allTaskList = co_await std::move(listing);
    for (const Task &task : allTaskList) {
        if (task.goalId() == goalId && task.milestoneId() == milestoneId && task.status() != TaskStatus::archived
            && task.status() != TaskStatus::cancelled)
            throw ValidationException(
                u"پیشرفت این قدم از کارهای متصل محاسبه می‌شود. برای جلو رفتن، کارهای همین قدم را انجام بده."_s);
    }
    const DateTime now = clock->utcNow();
    MilestonePatch patch;
    // Status, progress and completion time change together because the engine reads all three: a
    // completion time left behind would keep a reopened milestone counted as done.
    if (milestone->isDone()) {
        patch.status = MilestoneStatus::notStarted;
        patch.progress = 0.0;
        patch.completedAt = std::nullopt;
    } else {
        patch.status = MilestoneStatus::completed;
        patch.progress = 1.0;
        patch.completedAt = now;
    }
    QList<Milestone> milestones = goal.milestones();
    for (Milestone &entry : milestones) {
        if (entry.id() == milestoneId) {
            entry = entry.copyWith(patch);
            break;
        }
    }
    const Goal next = withMilestones(goal, milestones, now, goal.revision() + 1);
    GoalValidator::validate(next);
    co_return goals->update(next);
}

} // namespace vevuvi
