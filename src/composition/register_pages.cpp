#include "composition/register_pages.h"

#include "app/pages/cycle_privacy_gate.h"
#include "app/router/app_router.h"
#include "app/router/feature_guide_hosts.h"
#include "app/router/linked_focus_follow_up.h"
#include "composition/main_shell_builder.h"
#include "core/di/service_locator.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"
#include "features/account/ui/register_account_pages.h"
#include "features/alarms/ui/register_alarms_pages.h"
#include "features/analytics/ui/register_analytics_pages.h"
#include "features/auth/ui/register_auth_pages.h"
#include "features/books/ui/register_books_pages.h"
#include "features/budget/ui/register_budget_pages.h"
#include "features/calendar/ui/register_calendar_pages.h"
#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"
#include "features/dashboard/ui/register_dashboard_pages.h"
#include "features/education/ui/register_education_pages.h"
#include "features/energy_map/ui/register_energy_map_pages.h"
#include "features/feature_manager/ui/register_feature_manager_pages.h"
#include "features/fitness/ui/register_fitness_pages.h"
#include "features/focus_timer/ui/register_focus_timer_pages.h"
#include "features/goals/ui/register_goals_pages.h"
#include "features/habit_tracker/ui/register_habit_tracker_pages.h"
#include "features/help_center/ui/register_help_center_pages.h"
#include "features/medications/ui/register_medications_pages.h"
#include "features/notes/ui/register_notes_pages.h"
#include "features/onboarding/ui/register_onboarding_pages.h"
#include "features/partner/ui/register_partner_pages.h"
#include "features/product_intro/ui/register_product_intro_pages.h"
#include "features/settings/ui/register_settings_pages.h"
#include "features/support/ui/register_support_pages.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/templates/ui/register_templates_pages.h"
#include "features/travel/ui/register_travel_pages.h"
#include "features/wellness/ui/register_wellness_pages.h"

namespace vevuvi {

CyclePrivacyGateBuilder cyclePrivacyGate(ServiceLocator &container)
{
    ServiceLocator *c = &container;
    return [c](QWidget *home) -> QWidget * {
        std::shared_ptr<BiometricLockService> lock =
            c->isRegistered<BiometricLockService>() ? c->get<BiometricLockService>() : nullptr;
        return new CyclePrivacyGate(std::move(lock), home);
    };
}

LinkedFocusFollowUp linkedFocusFollowUp(ServiceLocator &container)
{
    ServiceLocator *c = &container;
    return [c](QWidget *timerPage, FocusSession session) {
        return handleLinkedFocusSourceFinished(timerPage, std::move(session), LinkedFocusServices::of(*c));
    };
}

void registerApplicationPages(ServiceLocator &container)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    installFeatureGuideHosts(*registry, container.isRegistered<TimerSource>() ? container.get<TimerSource>() : nullptr);
    if (!container.isRegistered<MainShellBuilder>()) {
        ServiceLocator *c = &container;
        container.registerSingleton(std::make_shared<MainShellBuilder>(
            MainShellBuilder{[c](const PageContext &context) { return buildMainNavigationShell(*c, context); }}));
    }
    registerFeaturePages(container, *registry);
}

void registerFeaturePages(ServiceLocator &container, PageRegistry &reg)
{
    PageRegistry *registry = &reg;
    // The sign-in and the shell's own pages first, then the features in the order of the shell's
    // destinations.
    registerAuthPages(container, *registry);
    registerProductIntroPages(container, *registry);
    registerAccountPages(container, *registry);
    registerOnboardingPages(container, *registry);
    registerDashboardPages(container, *registry);
    registerSettingsPages(container, *registry);
    registerFeatureManagerPages(container, *registry);
    registerHelpCenterPages(container, *registry);
    registerTasksPages(container, *registry);
    registerHabitTrackerPages(container, *registry);
    registerGoalsPages(container, *registry);
    registerCalendarPages(container, *registry);
    registerFocusTimerPages(container, *registry, linkedFocusFollowUp(container));
    registerNotesPages(container, *registry);
    registerAnalyticsPages(container, *registry, &openAnalyticsRecommendation);
    registerEnergyMapPages(container, *registry);
    registerTemplatesPages(container, *registry);
    registerSupportPages(container, *registry);
    registerWellnessPages(container, *registry);
    registerMedicationsPages(container, *registry);
    registerPartnerPages(container, *registry);
    registerCycleTrackerPages(container, *registry, cyclePrivacyGate(container));
    registerFitnessPages(container, *registry);
    registerAlarmsPages(container, *registry);
    registerTravelPages(container, *registry);
    registerEducationPages(container, *registry);
    registerBudgetPages(container, *registry);
    registerBooksPages(container, *registry);
}

} // namespace vevuvi
