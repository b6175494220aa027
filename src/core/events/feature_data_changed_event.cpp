#include "core/events/feature_data_changed_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString featureDataKindKey(FeatureDataKind kind)
{
    switch (kind) {
    case FeatureDataKind::task:
        return u"task"_s;
    case FeatureDataKind::habit:
        return u"habit"_s;
    case FeatureDataKind::focusSession:
        return u"focus_session"_s;
    case FeatureDataKind::alarm:
        return u"alarm"_s;
    }
    return {};
}

FeatureDataChangedEvent::FeatureDataChangedEvent(Fields fields)
    : DomainEvent(featureDataKindKey(fields.kind), fields.entityId, featureDataKindKey(fields.kind)),
      _fields(std::move(fields))
{
}

QString FeatureDataChangedEvent::name() const
{
    return featureDataKindKey(_fields.kind) + u".data_changed"_s;
}

ValueMap FeatureDataChangedEvent::payload() const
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
