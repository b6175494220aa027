#pragma once

#include "features/travel/ui/travel_page_inputs.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;

// The trip-details route's page on the route's machine: the editor opens through the navigation
// service (the page reloads the trip when it closes), the notes screen from `notesPage`.
QWidget *tripDetailsPageFor(const TravelPageInputs &inputs, std::shared_ptr<ClockService> clock,
                            std::function<QWidget *()> notesPage);

} // namespace vevuvi
