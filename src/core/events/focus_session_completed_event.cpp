/*
 * Describes an ended focus session as an event: the constructor passes the session id to the base
 * as the aggregate id, and the payload adds the completion ratio computed from the two durations.
 */
#include "core/events/focus_session_completed_event.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// The base is initialised before _fields, so sessionId is read before fields is moved from.
FocusSessionCompletedEvent::FocusSessionCompletedEvent(Fields fields)
    : DomainEvent(u"focus_timer"_s, fields.sessionId, u"focus_session"_s), _fields(std::move(fields))
{
}

double FocusSessionCompletedEvent::completionRatio() const noexcept
{
    const qint64 planned = eventWholeSeconds(_fields.plannedDuration);
    // Keeps zero and negative plans out of the division.
    if (planned < 1)
        return 0.0;
    const double ratio = double(eventWholeSeconds(_fields.actualDuration)) / double(planned);
    // With 1500 seconds planned, 1200 give 0.8, while 1800 give 1.2, cut to 1.0.
    return std::clamp(ratio, 0.0, 1.0);
}

QString FocusSessionCompletedEvent::name() const
{
    return u"focus_session.completed"_s;
}

ValueMap FocusSessionCompletedEvent::payload() const
{
    ValueMap map;
    map.insert(u"sessionId"_s, _fields.sessionId);
    if (_fields.taskId)
        map.insert(u"taskId"_s, *_fields.taskId);
    map.insert(u"plannedSeconds"_s, eventWholeSeconds(_fields.plannedDuration));
    map.insert(u"actualSeconds"_s, eventWholeSeconds(_fields.actualDuration));
    map.insert(u"completedAt"_s, eventTimeText(_fields.completedAt));
    map.insert(u"interruptionCount"_s, _fields.interruptionCount);
    map.insert(u"completionRatio"_s, completionRatio());
    return map;
}

} // namespace vevuvi
