#include "features/education/domain/education_timeline.h"

namespace vevuvi {

QList<EducationTimelineEntry> EducationTimelineBuilder::forDay(const DateTime &, const EducationSetup &, bool)
{
    return {};
}

} // namespace vevuvi
