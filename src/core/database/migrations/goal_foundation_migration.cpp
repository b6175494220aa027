/*
 * Brings goals, milestones, tasks and habits to version 2 by filling the fields they lack from
 * constants or from values already in the record. migrate() passes one upgrade function per box;
 * upgradeMilestone serves both the milestones box and the milestones nested in a goal.
 */
#include "core/database/migrations/goal_foundation_migration.h"

#include "boxstore/box.h"
#include "core/database/migrations/database_migration_context.h"
#include "core/database/migrations/record_map_upgrade.h"
#include "core/shared/value_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using record_upgrade::setDefault;

// Equals toVersion(); goals, tasks and habits are stamped with it, milestones are not.
constexpr int stampedVersion = 2;

// The first tag "milestone:<id>" with a non-blank id gives the trimmed id.
Value milestoneIdFromTags(const Value &tags)
{
    const std::optional<ValueList> items = tags.asList();
    if (!items)
        return {};
    static const QString prefix = u"milestone:"_s;
    for (const Value &item : *items) {
        const QString text = valueText(item);
        // The size test drops a bare "milestone:"; one followed only by spaces passes and is
        // dropped after trimming. Tags "work", "milestone: " and "milestone: m7 " give "m7".
        if (!text.startsWith(prefix) || text.size() <= prefix.size())
            continue;
        const QString id = text.mid(prefix.size()).trimmed();
        if (!id.isEmpty())
            return id;
    }
    return {};
}

} // namespace

void GoalFoundationMigration::upgradeGoal(ValueMap &goal)
{
    goal.insert(u"schemaVersion"_s, stampedVersion);
    setDefault(goal, u"importanceReason"_s, u""_s);
    setDefault(goal, u"type"_s, u"milestoneBased"_s);
    setDefault(goal, u"category"_s, u"other"_s);
    setDefault(goal, u"startDate"_s, goal.value(u"createdAt"_s));
    setDefault(goal, u"successCriteria"_s, Value::stringList({u"allMilestones"_s}));
    setDefault(goal, u"criteriaMatchPolicy"_s, u"all"_s);
    setDefault(goal, u"startValue"_s, 0.0);
    // Read after startValue has its default, so currentValue begins where the goal does: a start
    // of 12.5 gives 12.5, a null start gives 0.0.
    const Value startValue = goal.value(u"startValue"_s);
    setDefault(goal, u"currentValue"_s, startValue.isNull() ? Value(0.0) : startValue);
    setDefault(goal, u"targetValue"_s, nullptr);
    setDefault(goal, u"unit"_s, u""_s);
    setDefault(goal, u"targetActivityCount"_s, nullptr);
    setDefault(goal, u"targetHabitDays"_s, nullptr);
    setDefault(goal, u"targetHabitAdherencePercent"_s, nullptr);

    // Only a general list can hold milestone maps; typed lists stay as they are.
    const Value milestones = goal.value(u"milestones"_s);
    if (milestones.isList()) {
        ValueList upgraded;
        upgraded.reserve(milestones.toList().size());
        for (const Value &item : milestones.toList()) {
            // Items that are no map are carried over in place, so the list keeps its length and
            // order.
            if (!item.isMap()) {
                upgraded.append(item);
                continue;
            }
            // upgradeMilestone looks its fields up by text key, so the keys are converted first.
            ValueMap milestone = record_upgrade::withTextKeys(item.toMap());
            upgradeMilestone(milestone);
            upgraded.append(Value(std::move(milestone)));
        }
        goal.insert(u"milestones"_s, Value::list(std::move(upgraded)));
    }
}

void GoalFoundationMigration::upgradeMilestone(ValueMap &milestone)
{
    const Value *completedAt = milestone.find(u"completedAt"_s);
    // A missing and a null completedAt both mean not completed. With a date set, a milestone
    // lacking status and progress gets "completed" and 1.0; without one, "notStarted" and 0.0.
    const bool completed = completedAt && !completedAt->isNull();
    setDefault(milestone, u"startDate"_s, nullptr);
    setDefault(milestone, u"status"_s, completed ? u"completed"_s : u"notStarted"_s);
    setDefault(milestone, u"weight"_s, 0.0);
    setDefault(milestone, u"progress"_s, completed ? 1.0 : 0.0);
}

void GoalFoundationMigration::upgradeTask(ValueMap &task)
{
    task.insert(u"schemaVersion"_s, stampedVersion);
    // A milestoneId key that is present, even with a null value, stands, and the tags are not
    // searched.
    if (!task.contains(u"milestoneId"_s))
        task.insert(u"milestoneId"_s, milestoneIdFromTags(task.value(u"tags"_s)));
}

void GoalFoundationMigration::upgradeHabit(ValueMap &habit)
{
    habit.insert(u"schemaVersion"_s, stampedVersion);
    setDefault(habit, u"goalId"_s, nullptr);
    setDefault(habit, u"milestoneId"_s, nullptr);
}

void GoalFoundationMigration::migrate(const DatabaseMigrationContext &context) const
{
    // Each box is looked up only at its turn, so a closed tasks box throws after goals and
    // milestones have been through their upgrade.
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_goals"_s), upgradeGoal);
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_milestones"_s), upgradeMilestone);
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_tasks"_s), upgradeTask);
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_habits"_s), upgradeHabit);
}

} // namespace vevuvi
