// Which open tasks fit an energy level, and in which order.
#include "features/energy_map/domain/services/energy_task_matcher.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Serves as creation, update and due time, so the tasks differ just in what a test sets.
const DateTime kToday = DateTime::local(2024, 3, 20, 18, 0);

// The id doubles as the title, and the defaults describe an open task of medium priority without a
// due date.
Task task(const QString &id, TaskEnergyRequirement energy, TaskPriority priority = TaskPriority::medium,
          std::optional<DateTime> due = std::nullopt, TaskStatus status = TaskStatus::planned)
{
    TaskFields f;
    f.id = id;
    f.title = id;
    f.status = status;
    f.priority = priority;
    f.energyRequirement = energy;
    f.dueAt = due;
    f.createdAt = kToday;
    f.updatedAt = kToday;
    return Task(std::move(f));
}

// Keeps the order of the list, so comparing ids checks the sorting as well as the selection.
QStringList ids(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &t : tasks)
        out << t.id();
    return out;
}

// Levels 3 and 4 lie on either side of the cut. At 4 both tasks stay, in the order in which they
// were given.
TEST(EnergyTaskMatcherTest, ALowLevelKeepsRecoveryTasksOnly)
{
    const QList<Task> tasks{task(u"routine"_s, TaskEnergyRequirement::routine),
                            task(u"recovery"_s, TaskEnergyRequirement::recovery)};
    EXPECT_EQ(ids(EnergyTaskMatcher().match(tasks, 3)), QStringList{u"recovery"_s});
    EXPECT_EQ(ids(EnergyTaskMatcher().match(tasks, 4)), (QStringList{u"routine"_s, u"recovery"_s}));
}

TEST(EnergyTaskMatcherTest, AHighLevelPutsDeepWorkFirstThenPriorityThenTheEarliestDue)
{
    // Each expected place isolates one rule. routineToday is critical and due first, yet ends last
    // because depth outranks priority. deepCritical is due after 500 hours but leads the high ones
    // because priority outranks the date. Of the three with equal priority, the undated one
    // follows the dated ones. The completed and archived tasks would sort near the top, so their
    // absence shows that they are filtered out.
    const QList<Task> tasks{
        task(u"routineToday"_s, TaskEnergyRequirement::routine, TaskPriority::critical, kToday),
        task(u"deepUndated"_s, TaskEnergyRequirement::deep, TaskPriority::high),
        task(u"deepTomorrow"_s, TaskEnergyRequirement::deep, TaskPriority::high, kToday.add(std::chrono::hours(24))),
        task(u"deepNextWeek"_s, TaskEnergyRequirement::deep, TaskPriority::high, kToday.add(std::chrono::hours(168))),
        task(u"deepCritical"_s, TaskEnergyRequirement::deep, TaskPriority::critical,
             kToday.add(std::chrono::hours(500))),
        task(u"deepDone"_s, TaskEnergyRequirement::deep, TaskPriority::critical, kToday, TaskStatus::completed),
        task(u"deepArchived"_s, TaskEnergyRequirement::deep, TaskPriority::critical, kToday, TaskStatus::archived),
    };
    EXPECT_EQ(
        ids(EnergyTaskMatcher().match(tasks, 7)),
        (QStringList{u"deepCritical"_s, u"deepTomorrow"_s, u"deepNextWeek"_s, u"deepUndated"_s, u"routineToday"_s}));
}

} // namespace
} // namespace vevuvi
