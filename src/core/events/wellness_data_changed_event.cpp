/*
 * Gives the shared data-changed base its wellness values: a hydration write, for example, is
 * announced with the source "hydration".
 */
#include "core/events/wellness_data_changed_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

WellnessDataChangedEvent::WellnessDataChangedEvent(Fields fields)
    : DataChangedEvent(enumName(fields.kind), u"wellness"_s, std::move(fields))
{
}

QString WellnessDataChangedEvent::name() const
{
    return u"wellness.data_changed"_s;
}

} // namespace vevuvi
