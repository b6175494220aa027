#pragma once

#include "features/wellness/ui/wellness_page_inputs.h"

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The wellness route: the overview on a new, started cubit of the container for each visit
// (closed with the page), built again whenever the scope's feature switches change, inside the
// wellness guide.
void registerWellnessPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
