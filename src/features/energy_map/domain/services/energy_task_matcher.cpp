/*
 * Picks the open tasks a person can take on at an energy level and sorts them. The level is
 * reduced to a band of 1 to 3, which is compared with the energy each task requires.
 */
#include "features/energy_map/domain/services/energy_task_matcher.h"

#include <algorithm>

namespace vevuvi {

namespace {

// Levels up to 3 give band 1, 4 to 6 band 2, and higher ones band 3.
int capacityBand(int level)
{
    if (level <= 3)
        return 1;
    return level <= 6 ? 2 : 3;
}

// A task without a due time counts as due after every real one.
DateTime dueOrLast(const Task &task)
{
    static const DateTime last = DateTime::local(9999, 1, 1);
    return task.dueAt().value_or(last);
}

} // namespace

QList<Task> EnergyTaskMatcher::match(const QList<Task> &tasks, int level) const
{
    const int band = capacityBand(level);
    QList<Task> matched;
    for (const Task &task : tasks) {
        const TaskStatus status = task.status();
        if (status == TaskStatus::completed || status == TaskStatus::cancelled || status == TaskStatus::archived)
            continue;
        // The band is an upper limit: at level 5 requirements of 1 and 2 pass and 3 is left out.
        if (taskEnergyLevel(task.energyRequirement()) <= band)
            matched.append(task);
    }
    // Stable, so tasks equal in energy, priority and due time keep the order they came in.
    std::stable_sort(matched.begin(), matched.end(), [](const Task &a, const Task &b) {
        const int energyA = taskEnergyLevel(a.energyRequirement());
        const int energyB = taskEnergyLevel(b.energyRequirement());
        if (energyA != energyB)
            return energyA > energyB;
        const int rankA = taskPriorityRank(a.priority());
        const int rankB = taskPriorityRank(b.priority());
        if (rankA != rankB)
            return rankA > rankB;
        return dueOrLast(a).isBefore(dueOrLast(b));
    });
    return matched;
}

} // namespace vevuvi
