#include "features/education/ui/register_education_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/education/ui/education_focus_follow_up.h"
#include "features/education/ui/education_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerEducationPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::education, [c, r](const PageRequest &request) {
        EducationPageInputs inputs{request.context,
                                   startedMachine(registeredOrNull<EducationBloc>(*c), EducationStarted{})};
        QWidget *page = closingWithPage(r->pageOr(AppRouteKind::education, inputs, request.path), {inputs.education});
        page = request.bridged(
            page, [education = inputs.education] { sendToMachine(education, EducationRefreshRequested{}); });
        // The guide runs on a replay only.
        return r->wrapInGuide(page, FeatureGuideRequest{u"education"_s, request.context.userKey, false});
    });
    registerEducationFocusSource(container);
}

} // namespace vevuvi
