/*
 * Turns a feature kind into its text key and derives the event's source, aggregate type and name
 * from that one key.
 */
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
    // Spelled with an underscore, unlike the enum name table's "focusSession".
    case FeatureDataKind::focusSession:
        return u"focus_session"_s;
    case FeatureDataKind::alarm:
        return u"alarm"_s;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

FeatureDataChangedEvent::FeatureDataChangedEvent(Fields fields)
    : DataChangedEvent(featureDataKindKey(fields.kind), featureDataKindKey(fields.kind), std::move(fields))
{
}

QString FeatureDataChangedEvent::name() const
{
    return featureDataKindKey(kind()) + u".data_changed"_s;
}

} // namespace vevuvi
