#include "features/travel/ui/today_travel_section.h"

namespace vevuvi {

QWidget *createTodayTravelSection(const TodayTravelSectionInputs &, QWidget *)
{
    // No trip screens yet, so no card.
    return nullptr;
}

} // namespace vevuvi
