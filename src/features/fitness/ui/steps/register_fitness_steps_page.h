#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The page of "/life/fitness/steps" over the route's fresh steps machine.
void registerFitnessStepsPage(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
