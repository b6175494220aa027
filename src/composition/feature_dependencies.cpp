#include "composition/feature_dependencies.h"

#include "app/lifecycle/runtime_coordinators.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "features/account/account_feature.h"
#include "features/alarms/alarms_feature.h"
#include "features/analytics/analytics_feature.h"
#include "features/app_updates/app_updates_feature.h"
#include "features/auth/auth_feature.h"
#include "features/books/books_feature.h"
#include "features/budget/budget_feature.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/calendar_feature.h"
#include "features/cloud_backup/cloud_backup_feature.h"
#include "features/cycle_tracker/cycle_tracker_feature.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/dashboard/dashboard_feature.h"
#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "features/education/education_feature.h"
#include "features/energy_map/energy_map_feature.h"
#include "features/feature_manager/feature_manager_feature.h"
#include "features/files/files_feature.h"
#include "features/fitness/fitness_feature.h"
#include "features/focus_timer/focus_timer_feature.h"
#include "features/goals/di/goals_feature.h"
#include "features/habit_tracker/habit_tracker_feature.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/medications_feature.h"
#include "features/nightly_review/nightly_review_feature.h"
#include "features/notes/notes_feature.h"
#include "features/nutrition/nutrition_feature.h"
#include "features/onboarding/onboarding_feature.h"
#include "features/partner/partner_feature.h"
#include "features/product_intro/product_intro_feature.h"
#include "features/settings/settings_feature.h"
#include "features/stories/stories_feature.h"
#include "features/support/support_feature.h"
#include "features/tasks/tasks_feature.h"
#include "features/templates/templates_feature.h"
#include "features/travel/travel_feature.h"
#include "features/water/water_feature.h"
#include "features/weight/weight_feature.h"
#include "features/wellness/wellness_feature.h"

namespace vevuvi {

namespace {

struct FeatureDependenciesReady {};

constexpr FeatureRegistration registrations[] = {
    {"alarms", &registerAlarmsFeature},
    {"tasks", &registerTasksFeature},
    {"habit_tracker", &registerHabitTrackerFeature},
    {"energy_map", &registerEnergyMapFeature},
    {"focus_timer", &registerFocusTimerFeature},
    {"nutrition", &registerNutritionFeature},
    {"medications", &registerMedicationsFeature},
    {"water", &registerWaterFeature},
    {"weight", &registerWeightFeature},
    {"wellness", &registerWellnessFeature},
    {"fitness", &registerFitnessFeature},
    {"analytics", &registerAnalyticsFeature},
    {"nightly_review", &registerNightlyReviewFeature},
    {"cycle_tracker", &registerCycleTrackerFeature},
    {"notes", &registerNotesFeature},
    {"templates", &registerTemplatesFeature},
    {"goals", &registerGoalsFeature},
    {"feature_manager", &registerFeatureManagerFeature},
    {"auth", &registerAuthFeature},
    {"account", &registerAccountFeature},
    {"partner", &registerPartnerFeature},
    {"files", &registerFilesFeature},
    {"support", &registerSupportFeature},
    {"app_updates", &registerAppUpdatesFeature},
    {"stories", &registerStoriesFeature},
    {"cloud_backup", &registerCloudBackupFeature},
    {"budget", &registerBudgetFeature},
    {"books", &registerBooksFeature},
    {"calendar", &registerCalendarFeature},
    {"travel", &registerTravelFeature},
    {"dashboard", &registerDashboardFeature},
    {"education", &registerEducationFeature},
    {"home_widgets", &registerHomeWidgetsFeature},
    {"product_intro", &registerProductIntroFeature},
    {"onboarding", &registerOnboardingFeature},
    {"settings", &registerSettingsFeature},
};

} // namespace

const FeatureRegistration *featureRegistrations(int *count)
{
    *count = int(std::size(registrations));
    return registrations;
}

void registerFeatureDependencies(ServiceLocator &container)
{
    if (container.isRegistered<FeatureDependenciesReady>())
        return;
    for (const FeatureRegistration &feature : registrations)
        feature.registerFeature(container);
    ServiceLocator *c = &container;
    container.registerLazySingleton<HealthRuntimeCoordinator>([c] {
        return std::make_shared<HealthRuntimeCoordinator>(
            HealthRuntimeParts{.medications = c->get<MedicationRepository>(),
                               .medicationReminders = c->get<MedicationReminderCoordinator>(),
                               .cycleReminders = c->get<CycleNotificationCoordinator>(),
                               .getCycleProfile = c->get<GetCycleProfile>(),
                               .getCycleSettings = c->get<GetCycleSettings>(),
                               .getMenstrualCycles = c->get<GetMenstrualCycles>(),
                               .getCycleDayLogs = c->get<GetCycleDayLogs>(),
                               .calculateCyclePrediction = c->get<CalculateCyclePrediction>(),
                               .clock = c->get<ClockService>()});
    });
    container.registerLazySingleton<GrowthRuntimeCoordinator>([c] {
        return std::make_shared<GrowthRuntimeCoordinator>(c->get<EducationRepository>(),
                                                          c->get<EducationReminderCoordinator>());
    });
    container.registerLazySingleton<PersonalManagementRuntimeCoordinator>([c] {
        return std::make_shared<PersonalManagementRuntimeCoordinator>(
            c->get<BudgetRepository>(), c->get<BudgetCommitmentReminderCoordinator>(), c->get<ClockService>());
    });
    container.registerSingleton(std::make_shared<FeatureDependenciesReady>());
}

} // namespace vevuvi
