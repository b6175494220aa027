#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The pages of "/life/fitness/routines" and "/life/fitness/settings" over their route's machines.
void registerFitnessRoutineAndSettingsScreens(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
