/*
 * Carries a habit completion as an event, with the habit as the aggregate and the completion's own
 * id in the payload.
 */
#include "core/events/habit_events.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

HabitCompletedEvent::HabitCompletedEvent(Fields fields)
    : DomainEvent(u"habit_tracker"_s, fields.habitId, u"habit"_s), _fields(std::move(fields))
{
}

QString HabitCompletedEvent::name() const
{
    return u"habit.completed"_s;
}

ValueMap HabitCompletedEvent::payload() const
{
    ValueMap map;
    map.insert(u"habitId"_s, _fields.habitId);
    map.insert(u"completionId"_s, _fields.completionId);
    map.insert(u"completedForDate"_s, eventTimeText(_fields.completedForDate));
    // Written as text, so renaming an enumerator in the name table changes the payload.
    map.insert(u"level"_s, enumName(_fields.level));
    map.insert(u"streakAfterCompletion"_s, _fields.streakAfterCompletion);
    return map;
}

} // namespace vevuvi
