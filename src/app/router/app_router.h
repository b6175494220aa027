#pragma once

#include "app/router/app_page_stack.h"
#include "app/state/app_state.h"
#include "core/shell_contracts/app_route_match.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_inputs.h"
#include "features/account/ui/account_page_inputs.h"
#include "features/alarms/ui/alarms_page_inputs.h"
#include "features/analytics/ui/analytics_page_inputs.h"
#include "features/auth/ui/auth_page_inputs.h"
#include "features/books/ui/books_page_inputs.h"
#include "features/budget/ui/budget_page_inputs.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/cycle_tracker/ui/cycle_tracker_page_inputs.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/education/ui/education_page_inputs.h"
#include "features/energy_map/ui/energy_map_page_inputs.h"
#include "features/feature_manager/ui/feature_manager_page_inputs.h"
#include "features/fitness/ui/fitness_page_inputs.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"
#include "features/medications/ui/medications_page_inputs.h"
#include "features/notes/ui/notes_page_inputs.h"
#include "features/partner/ui/partner_page_inputs.h"
#include "features/settings/ui/settings_page_inputs.h"
#include "features/support/ui/support_page_inputs.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "features/templates/ui/templates_page_inputs.h"
#include "features/travel/ui/travel_page_inputs.h"
#include "features/wellness/ui/wellness_page_inputs.h"

#include <any>
#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace vevuvi {

class AppPageRoute;
class NavigationService;
class PageRegistry;
class RouteGuards;
class ServiceLocator;
struct AppRouteSettings;
struct FeatureManagerState;

// Builds the application's pages for the route names and the app status. Holds the container
// its pages resolve from, the route guards and the navigation service; every page is built by
// the factory its feature registered in the container's PageRegistry, or as a placeholder.
// Stateless beyond those references: it may be rebuilt at any time.
class AppRouter {
public:
    AppRouter(ServiceLocator &container, std::shared_ptr<RouteGuards> guards,
              std::shared_ptr<NavigationService> navigation);

    ServiceLocator &container() const noexcept { return *_container; }
    const std::shared_ptr<RouteGuards> &guards() const noexcept { return _guards; }
    const std::shared_ptr<NavigationService> &navigationService() const noexcept { return _navigation; }
    std::shared_ptr<PageRegistry> registry() const;

    // The root view of the state's status.
    QWidget *buildRoot(const AppState &state, std::shared_ptr<PageScope> scope = {}) const;
    // The route of a named navigation: the guard picks the location really opened, which the
    // route is named after; the request's arguments go along.
    std::unique_ptr<AppPageRoute> onGenerateRoute(const AppRouteSettings &settings, const AppState &state,
                                                  std::shared_ptr<PageScope> scope = {}) const;
    // The unknown-route page, with the neutral transition.
    std::unique_ptr<AppPageRoute> onUnknownRoute(const AppRouteSettings &settings) const;
    // The page of one route kind.
    QWidget *buildPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                       const QString &path) const;

    // Routes for a page stack that build for the state and scope current at each navigation.
    // The router must outlive the stack.
    AppPageStack::Routes stackRoutes(std::function<AppState()> state,
                                     std::function<std::shared_ptr<PageScope>()> scope = {}) const;

    PageContext contextFor(const AppState &state, std::shared_ptr<PageScope> scope) const;
    // The session user's id, or "local-user" without a session.
    static QString userKeyOf(const AppState &state);
    // The first day of the month of `localNow` and the first day of the next month, local.
    static std::pair<DateTime, DateTime> routineRange(const DateTime &localNow);
    static WellnessFeatureAvailability wellnessAvailability(const FeatureManagerState &features,
                                                            const std::optional<QString> &gender);
    // The initial title, body and tags of a new note for the argument of "/notes/new".
    static NoteEditorPageInputs newNoteInputs(const PageContext &context, const std::any &arguments);
    // The data sources of the features the today page shows (each none while its feature is
    // hidden there), for every place that builds the today page.
    void fillTodayDataSources(DashboardPageInputs &inputs) const;
    // The path a settings section opens, none for an unknown section.
    static std::optional<QString> settingsSectionPath(const QString &sectionId);

private:
    QWidget *withAccountAvatarSession(const PageContext &context, QWidget *child) const;
    QWidget *guided(QWidget *child, const QString &guideId, const QString &userKey, bool offer = true) const;
    QWidget *wrapRemainingFeatureGuide(QWidget *page, AppRouteKind kind, const QString &userKey) const;
    QWidget *startupPage(bool showTip) const;
    QWidget *placeholderOr(QWidget *page, const QString &path) const;
    // Wraps the page in the account feature sync bridge; unchanged without a sync engine.
    QWidget *syncBridge(const PageContext &context, QWidget *page, std::function<void()> onRefresh) const;
    template <typename Port>
    std::shared_ptr<Port> provide() const;
    template <typename Inputs>
    QWidget *build(AppRouteKind kind, const Inputs &inputs, const QString &path) const;

    QWidget *mainShell(const PageContext &context) const;
    QWidget *loginEntry(const PageContext &context) const;
    std::shared_ptr<AuthBloc> signInMachine() const;
    AccountPageInputs profileCompletionInputs(const PageContext &context) const;
    QWidget *dashboard(const PageContext &context) const;
    QWidget *tasks(const PageContext &context, std::optional<QString> initialGoalId, TaskOwnershipScope scope,
                   const QString &path) const;
    QWidget *habits(const PageContext &context, std::optional<QString> initialGoalId, const QString &path) const;
    QWidget *calendar(const PageContext &context, const QString &path) const;
    QWidget *notes(const PageContext &context, const QString &path) const;
    QWidget *focus(const PageContext &context, const std::any &arguments, const QString &path) const;
    QWidget *settings(const PageContext &context, const QString &path) const;
    // The route families buildPage asks in turn; each builds the pages of its kinds, null for another.
    QWidget *shellPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                       const QString &path) const;
    QWidget *planningPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                          const QString &path) const;
    QWidget *toolPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                      const QString &path) const;
    QWidget *lifePage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                      const QString &path) const;
    QWidget *carePage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                      const QString &path) const;
    QWidget *fitnessPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                         const QString &path) const;
    QWidget *planPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                      const QString &path) const;
    QWidget *moneyPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                       const QString &path) const;
    QWidget *booksPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                       const QString &path) const;

    ServiceLocator *_container;
    std::shared_ptr<RouteGuards> _guards;
    std::shared_ptr<NavigationService> _navigation;
};

} // namespace vevuvi
