#include "core/events/wellness_data_changed_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

WellnessDataChangedEvent::WellnessDataChangedEvent(Fields fields)
    : DomainEvent(enumName(fields.kind), fields.entityId, u"wellness"_s), _fields(std::move(fields))
{
}

QString WellnessDataChangedEvent::name() const
{
    return u"wellness.data_changed"_s;
}

ValueMap WellnessDataChangedEvent::payload() const
{
    ValueMap map;
    map.insert(u"kind"_s, enumName(_fields.kind));
    map.insert(u"changeType"_s, _fields.changeType);
    map.insert(u"entityId"_s, _fields.entityId);
    if (_fields.effectiveAt)
        map.insert(u"effectiveAt"_s, eventTimeText(*_fields.effectiveAt));
    return map;
}

} // namespace vevuvi
