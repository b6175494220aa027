/*
 * Builds the education event and its payload, with the fields as the one source for both the
 * accessors and the map.
 */
#include "core/events/education_data_changed_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// The base is initialised before _fields, so entityId is copied out before the struct is moved.
EducationDataChangedEvent::EducationDataChangedEvent(Fields fields)
    : DomainEvent(u"education"_s, fields.entityId, u"education"_s), _fields(std::move(fields))
{
}

QString EducationDataChangedEvent::name() const
{
    return u"education.data_changed"_s;
}

ValueMap EducationDataChangedEvent::payload() const
{
    ValueMap map;
    map.insert(u"changeType"_s, _fields.changeType);
    map.insert(u"entityId"_s, _fields.entityId);
    if (_fields.courseId)
        map.insert(u"courseId"_s, *_fields.courseId);
    return map;
}

} // namespace vevuvi
