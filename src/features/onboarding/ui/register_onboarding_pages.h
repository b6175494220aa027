#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// Offers the shell's onboarding flow the page of each step.
void registerOnboardingPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
