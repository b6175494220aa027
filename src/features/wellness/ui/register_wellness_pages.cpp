#include "features/wellness/ui/register_wellness_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

bool featureEnabled(const FeatureManagerState &features, const QString &id)
{
    if (const auto feature = features.feature(id))
        return feature->enabled;
    const std::optional<AppFeature> registered = FeatureRegistry::byId(id);
    return registered && registered->enabled;
}

} // namespace

WellnessFeatureAvailability wellnessAvailability(const FeatureManagerState &features,
                                                 const std::optional<QString> &gender)
{
    WellnessFeatureAvailability availability;
    availability.nutrition = featureEnabled(features, u"nutrition"_s);
    availability.water = featureEnabled(features, u"water"_s);
    availability.weight = featureEnabled(features, u"weight"_s);
    availability.sports = featureEnabled(features, u"sports"_s);
    availability.sleepMood = featureEnabled(features, u"sleep_mood"_s);
    const bool male = gender && gender->trimmed().toLower() == u"male"_s;
    availability.cycle = featureEnabled(features, u"cycle"_s) && !male;
    return availability;
}

void registerWellnessPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::wellness, [c, r](const PageRequest &request) -> QWidget * {
        const PageContext context = request.context;
        const QString path = request.path;
        std::shared_ptr<FeatureManagerBloc> features = scopedMachine<FeatureManagerBloc>(context);
        std::shared_ptr<WellnessOverviewCubitPort> overview =
            loadedCubit(registeredOrNull<WellnessOverviewCubitPort>(*c));
        auto open = RouteMoves{context.navigation}.openPath();
        auto buildPage = [r, context, features, overview, open, path] {
            const FeatureManagerState state = features ? features->state() : FeatureManagerState{};
            WellnessPageInputs inputs{context, wellnessAvailability(state, context.gender), open, overview};
            return r->pageOr(AppRouteKind::wellness, inputs, path);
        };
        std::vector<std::shared_ptr<StateMachineBase>> machines;
        if (features)
            machines.push_back(features);
        QWidget *page = closingWithPage(new RebuildingView(std::move(machines), std::move(buildPage)), {overview});
        return r->wrapInGuide(page, FeatureGuideRequest{u"wellness"_s, context.userKey, true});
    });
}

} // namespace vevuvi
