/*
 * Holds the program's feature table as constant data and hands out a read-only view of it.
 * registerFeatureDependencies walks the rows for services and registerFeaturePages walks them for
 * pages, so one row order governs both passes. Each row pairs an id with two plain function
 * pointers, and a null pointer means the feature takes no part in that pass. Moving a row
 * therefore changes the order of services and pages together, and a feature that relies on an
 * earlier one's registration depends on its place here.
 */
#include "composition/feature_modules.h"

#include "composition/register_pages.h"
#include "features/account/account_feature.h"
#include "features/account/ui/register_account_pages.h"
#include "features/alarms/alarms_feature.h"
#include "features/alarms/ui/register_alarms_pages.h"
#include "features/analytics/analytics_feature.h"
#include "features/analytics/ui/register_analytics_pages.h"
#include "features/app_updates/app_updates_feature.h"
#include "features/auth/auth_feature.h"
#include "features/auth/ui/register_auth_pages.h"
#include "features/books/books_feature.h"
#include "features/books/ui/register_books_pages.h"
#include "features/budget/budget_feature.h"
#include "features/budget/ui/register_budget_pages.h"
#include "features/calendar/calendar_feature.h"
#include "features/calendar/ui/register_calendar_pages.h"
#include "features/cloud_backup/cloud_backup_feature.h"
#include "features/cycle_tracker/adapters/cycle_tracker_adapters_feature.h"
#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"
#include "features/dashboard/dashboard_feature.h"
#include "features/dashboard/ui/register_dashboard_pages.h"
#include "features/education/education_feature.h"
#include "features/education/ui/register_education_pages.h"
#include "features/energy_map/energy_map_feature.h"
#include "features/energy_map/ui/register_energy_map_pages.h"
#include "features/feature_manager/feature_manager_feature.h"
#include "features/feature_manager/ui/register_feature_manager_pages.h"
#include "features/files/files_feature.h"
#include "features/fitness/fitness_feature.h"
#include "features/fitness/ui/register_fitness_pages.h"
#include "features/focus_timer/focus_timer_feature.h"
#include "features/focus_timer/ui/register_focus_timer_pages.h"
#include "features/goals/di/goals_feature.h"
#include "features/goals/ui/register_goals_pages.h"
#include "features/habit_tracker/habit_tracker_feature.h"
#include "features/habit_tracker/ui/register_habit_tracker_pages.h"
#include "features/help_center/ui/register_help_center_pages.h"
#include "features/home_widgets/snapshot/home_widgets_refresh_registration.h"
#include "features/home_widgets/ui/register_home_widgets_pages.h"
#include "features/life_os/ui/register_life_os_pages.h"
#include "features/medications/medications_feature.h"
#include "features/medications/ui/register_medications_pages.h"
#include "features/nightly_review/nightly_review_feature.h"
#include "features/nightly_review/ui/register_nightly_review_pages.h"
#include "features/notes/notes_feature.h"
#include "features/notes/ui/register_notes_pages.h"
#include "features/nutrition/nutrition_feature.h"
#include "features/nutrition/ui/register_nutrition_pages.h"
#include "features/onboarding/onboarding_feature.h"
#include "features/onboarding/ui/register_onboarding_pages.h"
#include "features/partner/partner_feature.h"
#include "features/partner/ui/register_partner_pages.h"
#include "features/product_intro/product_intro_feature.h"
#include "features/product_intro/ui/register_product_intro_pages.h"
#include "features/settings/settings_feature.h"
#include "features/settings/ui/register_settings_pages.h"
#include "features/stories/stories_feature.h"
#include "features/support/support_feature.h"
#include "features/support/ui/register_support_pages.h"
#include "features/tasks/tasks_feature.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/templates/templates_feature.h"
#include "features/templates/ui/register_templates_pages.h"
#include "features/travel/travel_feature.h"
#include "features/travel/ui/register_travel_pages.h"
#include "features/water/ui/register_water_pages.h"
#include "features/water/water_feature.h"
#include "features/weight/ui/register_weight_pages.h"
#include "features/weight/weight_feature.h"
#include "features/wellness/ui/register_wellness_pages.h"
#include "features/wellness/wellness_feature.h"

namespace vevuvi {

namespace {

// One row per feature. The account hooks and the account scope's machines run in this order.
constexpr FeatureModule modules[] = {
    {"fitness", &registerFitnessFeature, &registerFitnessPages},
    {"alarms", &registerAlarmsFeature, &registerAlarmsPages},
    {"tasks", &registerTasksFeature, &registerTasksPages},
    {"habit_tracker", &registerHabitTrackerFeature, &registerHabitTrackerPages},
    {"energy_map", &registerEnergyMapFeature, &registerEnergyMapPages},
    {"focus_timer", &registerFocusTimerFeature, &registerFocusTimerPages},
    {"nutrition", &registerNutritionFeature, &registerNutritionPages},
    {"medications", &registerMedicationsFeature, &registerMedicationsPages},
    {"water", &registerWaterFeature, &registerWaterPages},
    {"weight", &registerWeightFeature, &registerWeightPages},
    {"wellness", &registerWellnessFeature, &registerWellnessPages},
    {"analytics", &registerAnalyticsFeature, &registerAnalyticsPages},
    {"nightly_review", &registerNightlyReviewFeature, &registerNightlyReviewPages},
    {"cycle_tracker", &registerCycleTrackerWithAdapters, &registerCycleTrackerPages},
    {"notes", &registerNotesFeature, &registerNotesPages},
    {"templates", &registerTemplatesFeature, &registerTemplatesPages},
    {"goals", &registerGoalsFeature, &registerGoalsPages},
    {"feature_manager", &registerFeatureManagerFeature, &registerFeatureManagerPages},
    {"life_os", nullptr, &registerLifeOsPages},
    {"auth", &registerAuthFeature, &registerAuthPages},
    {"account", &registerAccountFeature, &registerAccountPages},
    {"partner", &registerPartnerFeature, &registerPartnerPages},
    {"files", &registerFilesFeature, nullptr},
    {"support", &registerSupportFeature, &registerSupportPages},
    {"app_updates", &registerAppUpdatesFeature, nullptr},
    {"stories", &registerStoriesFeature, nullptr},
    {"cloud_backup", &registerCloudBackupFeature, nullptr},
    {"education", &registerEducationFeature, &registerEducationPages},
    {"budget", &registerBudgetFeature, &registerBudgetPages},
    {"books", &registerBooksFeature, &registerBooksPages},
    {"calendar", &registerCalendarFeature, &registerCalendarPages},
    {"travel", &registerTravelFeature, &registerTravelPages},
    {"dashboard", &registerDashboardFeature, &registerDashboardPages},
    {"home_widgets", &registerHomeWidgetsWithSnapshot, &registerHomeWidgetsPages},
    {"product_intro", &registerProductIntroFeature, &registerProductIntroPages},
    {"onboarding", &registerOnboardingFeature, &registerOnboardingPages},
    {"settings", &registerSettingsFeature, &registerSettingsPages},
    {"help_center", nullptr, &registerHelpCenterPages},
};

} // namespace

// Gives both registration passes the same rows in the same order. A caller must test each pointer
// before calling it, because absent halves are stored as nullptr: life_os and help_center have no
// service registration, while files, app_updates, stories and cloud_backup have no pages. In the
// service pass, for example, the walk goes from feature_manager past life_os straight to auth; in
// the page pass life_os is called between those two, and the walk goes from partner past files to
// support. Calling a null entry would be undefined behaviour, so a new loop over this table needs
// the same check.
std::span<const FeatureModule> featureModules()
{
    // The array converts to a span that carries its address and its length, with no copy. The
    // length comes from the initializer list, so adding a row needs no count to be updated: the 38
    // rows here give a span of size 38. The array has static storage duration and is
    // constant-initialized, so the span stays valid after this function returns, may be kept by
    // the caller, and can be asked for even during the start-up of other static objects. The
    // elements are const, so callers cannot reorder or change the rows.
    return modules;
}

} // namespace vevuvi
