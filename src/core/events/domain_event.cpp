/*
 * Gives events their identity, map form and text form. AppEvent stamps the id and time, its
 * toMap() joins them with the name and payload of the concrete type, and DomainEvent adds two
 * aggregate keys on top. Equality and hash both rest on the event id, so equal events hash alike.
 */
#include "core/events/domain_event.h"

#include "core/events/event_id_generator.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppEvent::AppEvent(QString source)
    : _eventId(EventIdGenerator::next()), _occurredAt(DateTime::now().toUtc()), _source(std::move(source))
{
}

AppEvent::~AppEvent() = default;

ValueMap AppEvent::toMap() const
{
    ValueMap map;
    map.insert(u"eventId"_s, _eventId);
    map.insert(u"name"_s, name());
    map.insert(u"occurredAt"_s, eventTimeText(_occurredAt));
    map.insert(u"source"_s, _source);
    map.insert(u"metadata"_s, _metadata);
    map.insert(u"payload"_s, payload());
    return map;
}

QString AppEvent::toString() const
{
    // typeName() and toMap() are virtual, so keys added by a subtype appear in the text too.
    return typeName() + u'(' + Value(toMap()).debugString() + u')';
}

bool AppEvent::operator==(const AppEvent &other) const noexcept
{
    // Both sides must be domain events; otherwise the result is false whatever the ids.
    return dynamic_cast<const DomainEvent *>(this) && dynamic_cast<const DomainEvent *>(&other)
           && _eventId == other._eventId;
}

std::size_t AppEvent::hash() const noexcept
{
    return qHash(_eventId);
}

DomainEvent::DomainEvent(QString source, QString aggregateId, QString aggregateType)
    : AppEvent(std::move(source)), _aggregateId(std::move(aggregateId)), _aggregateType(std::move(aggregateType))
{
}

ValueMap DomainEvent::toMap() const
{
    ValueMap map = AppEvent::toMap();
    map.insert(u"aggregateId"_s, _aggregateId);
    map.insert(u"aggregateType"_s, _aggregateType);
    return map;
}

QString eventTimeText(const DateTime &time)
{
    return time.toUtc().toIso8601String();
}

qint64 eventWholeSeconds(Duration duration)
{
    // duration_cast drops the fraction: 1.9 s gives 1 and -1.9 s gives -1.
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

} // namespace vevuvi
