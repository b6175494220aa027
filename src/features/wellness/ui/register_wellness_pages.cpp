/*
 * Wires the wellness route into the page registry in two steps: a builder that turns
 * WellnessPageInputs into the overview widget, and a route that gathers those inputs for a visit.
 * A request takes one overview cubit from the container and starts it, then puts a RebuildingView
 * around a closure that asks the registry for the page. Rebuilds run that closure again with the
 * same cubit but freshly read feature switches. The cubit's closing is tied to the outer widget,
 * not to the page inside it.
 */
#include "features/wellness/ui/register_wellness_pages.h"

#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/wellness/ui/pages/wellness_overview_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Binds a fixed path to the general open callback, giving the page an argument-free action. Both
// are copied into the closure, so it stays valid after the inputs are gone. An empty open callback
// makes the action do nothing, where calling it would throw std::bad_function_call.
std::function<void()> opener(const std::function<void(const QString &)> &open, const QString &path)
{
    return [open, path] {
        if (open)
            open(path);
    };
}

} // namespace

void registerWellnessPages(ServiceLocator &container, PageRegistry &registry)
{
    // The callbacks run after this function has returned and hold plain pointers, so the container
    // and the registry must outlive them.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerPage<WellnessPageInputs>(AppRouteKind::wellness, [](const WellnessPageInputs &inputs) {
        WellnessOverviewPage::Inputs page;
        page.availability = inputs.availability;
        page.onNutrition = opener(inputs.open, u"/nutrition"_s);
        page.onWater = opener(inputs.open, u"/life/water"_s);
        page.onWeight = opener(inputs.open, u"/life/weight"_s);
        page.onActivity = opener(inputs.open, u"/life/fitness"_s);
        page.onSleepEnergy = opener(inputs.open, u"/energy"_s);
        page.onNightlyReview = opener(inputs.open, u"/nightly-review"_s);
        page.onCycle = opener(inputs.open, u"/life/cycle"_s);
        page.guideScope = inputs.context.guideScope;
        page.clock = inputs.clock;
        page.timers = inputs.timers;
        return new WellnessOverviewPage(std::move(page), inputs.overview);
    });
    registry.registerRoute(AppRouteKind::wellness, [c, r](const PageRequest &request) -> QWidget * {
        // Context and path are copied because the build closure outlives this call, while the
        // request is just a reference.
        const PageContext context = request.context;
        const QString path = request.path;
        std::shared_ptr<FeatureManagerBloc> features = scopedMachine<FeatureManagerBloc>(context);
        // One machine for the visit, whatever the rebuilds of its page.
        std::shared_ptr<WellnessOverviewCubit> overview = registeredOrNull<WellnessOverviewCubit>(*c);
        if (overview)
            overview->start();
        auto open = RouteMoves{context.navigation}.openPath();
        std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(*c);
        std::shared_ptr<TimerSource> timers = registeredOrNull<TimerSource>(*c);
        auto buildPage = [r, context, features, overview, open, path, clock, timers] {
            // Read inside the closure so that each rebuild sees the current switches; captured
            // outside, the availability would stay as it was at the first build. Without a
            // features machine the default state decides.
            const FeatureManagerState state = features ? features->state() : FeatureManagerState{};
            WellnessPageInputs inputs{context, wellnessAvailability(state, context.gender), open, overview, clock,
                                      timers};
            return r->pageOr(AppRouteKind::wellness, inputs, path);
        };
        // Only the features machine drives rebuilds. The overview cubit is left out, so its state
        // changes are the page's own to render.
        std::vector<std::shared_ptr<StateMachineBase>> machines;
        if (features)
            machines.push_back(features);
        // The features machine is absent here because it comes from the scope and was not made for
        // this visit; closing it with the page would take it from its other users.
        std::vector<std::shared_ptr<StateMachineBase>> closing;
        if (overview)
            closing.push_back(overview);
        QWidget *page = closingWithPage(new RebuildingView(std::move(machines), std::move(buildPage)), closing);
        return r->wrapInGuide(page, FeatureGuideRequest{u"wellness"_s, context.userKey, true});
    });
}

} // namespace vevuvi
