/*
 * Registers one shared builder that maps an onboarding step to a new page for it, passing the bloc
 * on to that page.
 */
#include "features/onboarding/ui/register_onboarding_pages.h"

#include "core/di/service_locator.h"
#include "features/onboarding/presentation/onboarding_step_pages.h"
#include "features/onboarding/ui/pages/energy_setup_page.h"
#include "features/onboarding/ui/pages/notification_setup_page.h"
#include "features/onboarding/ui/pages/onboarding_complete_page.h"
#include "features/onboarding/ui/pages/welcome_page.h"

namespace vevuvi {

void registerOnboardingPages(ServiceLocator &container, PageRegistry &)
{
    // Makes a repeated call harmless and keeps a builder that was registered earlier.
    if (container.isRegistered<OnboardingStepPages>())
        return;
    auto pages = std::make_shared<OnboardingStepPages>();
    // The page is returned without a parent, so the caller has to take ownership.
    pages->build = [](OnboardingStep step, std::shared_ptr<OnboardingBloc> bloc) -> QWidget * {
        switch (step) {
        case OnboardingStep::welcome:
            return new WelcomePage(std::move(bloc));
        case OnboardingStep::energy:
            return new EnergySetupPage(std::move(bloc));
        case OnboardingStep::notifications:
            return new NotificationSetupPage(std::move(bloc));
        case OnboardingStep::completed:
            // Leaves the switch for the return below, so a value outside the listed steps also
            // gets a page and not a missing return.
            break;
        }
        return new OnboardingCompletePage(std::move(bloc));
    };
    container.registerSingleton<OnboardingStepPages>(std::move(pages));
}

} // namespace vevuvi
