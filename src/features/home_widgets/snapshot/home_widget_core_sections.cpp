#include "features/home_widgets/snapshot/home_widget_core_sections.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool isUnarchived(const Task &task)
{
    return task.status() != TaskStatus::archived;
}

std::optional<DateTime> taskTime(const Task &task)
{
    return task.scheduledAt() ? task.scheduledAt() : task.dueAt();
}

Value optionalTime(const std::optional<DateTime> &time)
{
    return time ? Value(*time) : Value();
}

ValueList taskItems(const QList<Task> &ordered, qsizetype limit)
{
    ValueList items;
    for (qsizetype i = 0; i < ordered.size() && i < limit; ++i)
        items.append(homeWidgetTaskItem(ordered.at(i)));
    return items;
}

ValueList habitItems(const QList<HomeWidgetDueHabit> &due, qsizetype limit)
{
    ValueList items;
    for (qsizetype i = 0; i < due.size() && i < limit; ++i)
        items.append(homeWidgetHabitItem(due.at(i)));
    return items;
}

qint64 completedTasks(const QList<Task> &tasks)
{
    return std::count_if(tasks.begin(), tasks.end(),
                         [](const Task &task) { return task.status() == TaskStatus::completed; });
}

qint64 completedHabits(const QList<HomeWidgetDueHabit> &due)
{
    return std::count_if(due.begin(), due.end(), [](const HomeWidgetDueHabit &each) { return each.completedToday(); });
}

double rate(qint64 part, qint64 whole)
{
    return whole > 0 ? std::clamp(double(part) / double(whole), 0.0, 1.0) : 0.0;
}

QList<Task> unarchived(const QList<Task> &tasks)
{
    QList<Task> kept;
    kept.reserve(tasks.size());
    for (const Task &task : tasks) {
        if (isUnarchived(task))
            kept.append(task);
    }
    return kept;
}

} // namespace

QList<Task> homeWidgetTodayTasks(const QList<Task> &tasks, const DayBoundary &day)
{
    QList<Task> today;
    for (const Task &task : tasks) {
        if (!isUnarchived(task))
            continue;
        const DateTime at =
            task.scheduledAt() ? *task.scheduledAt() : (task.dueAt() ? *task.dueAt() : task.createdAt());
        if (!at.isBefore(day.start()) && at.isBefore(day.endExclusive()))
            today.append(task);
    }
    return today;
}

QList<Task> homeWidgetOrderedTasks(QList<Task> tasks)
{
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task &a, const Task &b) {
        const bool aDone = a.status() == TaskStatus::completed;
        const bool bDone = b.status() == TaskStatus::completed;
        if (aDone != bDone)
            return !aDone;
        const std::optional<DateTime> aTime = taskTime(a);
        const std::optional<DateTime> bTime = taskTime(b);
        if (aTime.has_value() != bTime.has_value())
            return aTime.has_value();
        if (aTime)
            return aTime->isBefore(*bTime);
        return a.kanbanOrder() < b.kanbanOrder();
    });
    return tasks;
}

ValueMap homeWidgetTaskItem(const Task &task)
{
    return ValueMap{{u"id"_s, task.id()},
                    {u"title"_s, task.title()},
                    {u"completed"_s, task.status() == TaskStatus::completed},
                    {u"scheduledAt"_s, optionalTime(task.scheduledAt())},
                    {u"dueAt"_s, optionalTime(task.dueAt())}};
}

ValueMap homeWidgetHabitItem(const HomeWidgetDueHabit &due)
{
    return ValueMap{{u"id"_s, due.habit.id()},
                    {u"title"_s, due.habit.title()},
                    {u"targetValue"_s, due.habit.targetValue()},
                    {u"completed"_s, due.completedToday()}};
}

ValueMap homeWidgetTodaySection(const HomeWidgetCoreInputs &inputs)
{
    const bool tasksRead = inputs.tasks.has_value();
    const bool habitsReady = inputs.habitsReady();
    const bool focusRead = inputs.focus.has_value();
    const bool ready =
        (!inputs.tasksOn || tasksRead) && (!inputs.habitsOn || habitsReady) && (!inputs.focusOn || focusRead);

    QList<Task> todayTasks;
    if (inputs.tasksOn && tasksRead)
        todayTasks = homeWidgetOrderedTasks(homeWidgetTodayTasks(*inputs.tasks, inputs.today));
    QList<HomeWidgetDueHabit> due;
    if (inputs.habitsOn && habitsReady)
        due = *inputs.dueHabits;
    const qint64 focusMinutes = inputs.focusOn && focusRead ? inputs.focus->minutes : 0;

    const qint64 doneTasks = completedTasks(todayTasks);
    const qint64 doneHabits = completedHabits(due);
    double rateSum = 0.0;
    int rates = 0;
    if (!todayTasks.isEmpty()) {
        rateSum += rate(doneTasks, todayTasks.size());
        ++rates;
    }
    if (!due.isEmpty()) {
        rateSum += rate(doneHabits, due.size());
        ++rates;
    }
    if (inputs.focusOn && focusRead) {
        rateSum += std::clamp(double(focusMinutes) / homeWidgetTargetFocusMinutes, 0.0, 1.0);
        ++rates;
    }

    return ValueMap{
        {u"date"_s, inputs.today.start()},
        {u"dataReady"_s, ready},
        {u"completedTasks"_s, doneTasks},
        {u"totalTasks"_s, qint64(todayTasks.size())},
        {u"completedHabits"_s, doneHabits},
        {u"totalHabits"_s, qint64(due.size())},
        {u"focusMinutes"_s, focusMinutes},
        {u"targetFocusMinutes"_s, qint64(inputs.focusOn ? homeWidgetTargetFocusMinutes : 0)},
        {u"overallRate"_s, rates > 0 ? rateSum / rates : 0.0},
        {u"nextTask"_s, todayTasks.isEmpty() ? Value() : Value(homeWidgetTaskItem(todayTasks.first()))},
        {u"tasks"_s, taskItems(todayTasks, 5)},
        {u"habits"_s, habitItems(due, 5)},
    };
}

ValueMap homeWidgetTasksSection(const HomeWidgetCoreInputs &inputs)
{
    const QList<Task> all = inputs.tasks ? unarchived(*inputs.tasks) : QList<Task>{};
    const qint64 done = completedTasks(all);
    return ValueMap{
        {u"dataReady"_s, inputs.tasks.has_value()},
        {u"completed"_s, done},
        {u"total"_s, qint64(all.size())},
        {u"rate"_s, rate(done, all.size())},
        {u"items"_s, inputs.tasksOn ? taskItems(homeWidgetOrderedTasks(all), all.size()) : ValueList{}},
    };
}

ValueMap homeWidgetHabitsSection(const HomeWidgetCoreInputs &inputs)
{
    const QList<HomeWidgetDueHabit> due = inputs.dueHabits.value_or(QList<HomeWidgetDueHabit>{});
    const qint64 done = completedHabits(due);
    return ValueMap{
        {u"dataReady"_s, inputs.habitsReady()},
        {u"completed"_s, done},
        {u"total"_s, qint64(due.size())},
        {u"rate"_s, rate(done, due.size())},
        {u"items"_s, inputs.habitsOn && inputs.habitsReady() ? habitItems(due, 6) : ValueList{}},
    };
}

} // namespace vevuvi
