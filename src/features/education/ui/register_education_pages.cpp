/*
 * Turns the education route into a widget. The route handler gathers machines, services and
 * navigation actions from the container and the request into one inputs value, then has the
 * registry make a page from it. The builder registered beside it receives those inputs and makes
 * the EducationPage. On the way back the handler ties the page to its machines, bridges refreshes
 * to it and wraps it in the guide. Both handlers are stored in the registry, so what they capture
 * has to stay valid after registration returns.
 */
#include "features/education/ui/register_education_pages.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/education_focus_follow_up.h"
#include "features/education/ui/education_page_inputs.h"
#include "features/education/ui/pages/education_page.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The parameters are taken by value, so they live in the coroutine frame until the push has
// finished, even if the widget that started it is gone by then. Without a navigation service the
// task ends with nothing pushed.
QCoro::Task<void> pushed(std::shared_ptr<NavigationService> navigation, QString path, std::any argument)
{
    if (navigation)
        co_await navigation->pushNamed(std::move(path), std::move(argument));
}

EducationHomeActions routeActions(const PageContext &context)
{
    // A copy, which the actions below capture in turn. They can run long after this call and must
    // not reach back into the context reference.
    auto nav = context.navigation;
    EducationHomeActions actions;
    // This action and openFocus push the same route with different payloads, a QString here and
    // FocusSetupArguments there. std::any_cast needs the exact type, so changing either type also
    // means changing its reader.
    actions.focusTask = [nav](QString taskId) {
        return pushed(nav, RouteConstants::focus.toString(), std::any(std::move(taskId)));
    };
    actions.openFocus = [nav](FocusSetupArguments arguments) {
        return pushed(nav, RouteConstants::focus.toString(), std::any(std::move(arguments)));
    };
    // The id travels inside the path here, so the argument stays an empty std::any.
    actions.openTaskDetails = [nav](QString taskId) { return pushed(nav, AppRoutes::taskDetails(taskId), {}); };
    actions.createTask = [nav](TaskEditorPrefill prefill) {
        return pushed(nav, RouteConstants::taskCreate.toString(), std::any(std::move(prefill)));
    };
    actions.guideScope = context.guideScope;
    return actions;
}

} // namespace

void registerEducationPages(ServiceLocator &container, PageRegistry &registry)
{
    // The handler below keeps these raw pointers, so the container and the registry must both
    // outlive the registered route.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::education, [c, r](const PageRequest &request) {
        EducationPageInputs inputs{request.context,
                                   startedMachine(registeredOrNull<EducationBloc>(*c), EducationStarted{})};
        inputs.tasks = registeredOrNull<TaskBloc>(*c);
        inputs.actions = routeActions(request.context);
        // Looked up at the time of the call, unlike inputs.tasks above, which is resolved once
        // while the page is being made.
        inputs.actions.makeCourseTasks = [c] { return registeredOrNull<TaskBloc>(*c); };
        inputs.chapters = EducationChapterServices{registeredOrNull<CreateEducationChapter>(*c),
                                                   registeredOrNull<UpdateEducationChapter>(*c),
                                                   registeredOrNull<DeleteEducationChapter>(*c)};
        inputs.capture = EducationCaptureServices::of(*c);
        // Needs both earlier steps: routeActions() has to have filled openFocus, and capture has
        // to hold a value before its members are set.
        inputs.capture->openFocus = inputs.actions.openFocus;
        // Found anew at the time of the call, since the navigator may not exist yet while the page
        // is being made. Gives null without a navigator widget, and the stack itself when it
        // contains no overlay host.
        inputs.capture->shellContext = [nav = request.context.navigation]() -> QWidget * {
            // The shell's page stack, whose overlay host holds its sheets.
            auto *stack =
                dynamic_cast<QWidget *>(nav && nav->navigatorKey() ? nav->navigatorKey()->currentNavigator() : nullptr);
            if (!stack)
                return nullptr;
            auto *host = stack->findChild<OverlayHost *>();
            return host ? static_cast<QWidget *>(host) : stack;
        };
        if (std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(*c))
            inputs.now = [clock] { return clock->now(); };
        QWidget *page =
            closingWithPage(r->pageOr(AppRouteKind::education, inputs, request.path), {inputs.education, inputs.tasks});
        // The callback holds the machine and not the page, so a refresh goes through the machine's
        // state.
        page = request.bridged(
            page, [education = inputs.education] { sendToMachine(education, EducationRefreshRequested{}); });
        // The home offers the guide on its first visit (its anchors are there, not on the onboarding).
        return r->wrapInGuide(page, FeatureGuideRequest{u"education"_s, request.context.userKey, false});
    });
    registry.registerPage<EducationPageInputs>(
        AppRouteKind::education, [](const EducationPageInputs &inputs) -> QWidget * {
            // Without a machine there is no state to show, so no widget is made.
            if (!inputs.education)
                return nullptr;
            auto *page = new EducationPage(inputs.education, inputs.tasks, inputs.actions, inputs.now);
            page->setChapterServices(inputs.chapters);
            page->setCaptureServices(inputs.capture);
            return page;
        });
    registerEducationFocusSource(container);
}

} // namespace vevuvi
