#include "features/travel/ui/today_travel_section.h"

namespace vevuvi {

QWidget *createTodayTravelSection(const TodayTravelSectionInputs &, QWidget *)
{
    // The section shows no card: the page leaves it out.
    return nullptr;
}

} // namespace vevuvi
