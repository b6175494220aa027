/*
 * Reports a change in the link between an item and its goal or milestone, keeping both the old and
 * the new ids so that listeners of either goal can react. The item is the aggregate, not the goal.
 */
#include "core/events/goal_connection_changed_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

GoalConnectionChangedEvent::GoalConnectionChangedEvent(Fields fields)
    : DomainEvent(u"goal_connections"_s, fields.itemId, enumName(fields.itemType)), _fields(std::move(fields))
{
}

bool GoalConnectionChangedEvent::affectsGoal(const QString &goalId) const
{
    // An empty optional equals no string, not even an empty one, so a missing goal never matches.
    return _fields.previousGoalId == goalId || _fields.currentGoalId == goalId;
}

QString GoalConnectionChangedEvent::name() const
{
    return u"goal.connection_changed"_s;
}

ValueMap GoalConnectionChangedEvent::payload() const
{
    ValueMap map;
    map.insert(u"itemType"_s, enumName(_fields.itemType));
    map.insert(u"changeType"_s, enumName(_fields.changeType));
    map.insert(u"itemId"_s, _fields.itemId);
    // Leaves absent ids out of the map; a newly linked item without a previous goal has no
    // "previousGoalId" key.
    const auto addPresent = [&map](const QString &key, const std::optional<QString> &id) {
        if (id)
            map.insert(key, *id);
    };
    addPresent(u"previousGoalId"_s, _fields.previousGoalId);
    addPresent(u"currentGoalId"_s, _fields.currentGoalId);
    addPresent(u"previousMilestoneId"_s, _fields.previousMilestoneId);
    addPresent(u"currentMilestoneId"_s, _fields.currentMilestoneId);
    return map;
}

} // namespace vevuvi
