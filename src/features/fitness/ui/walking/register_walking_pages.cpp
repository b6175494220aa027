/*
 * Registers the saved-walks route with a factory that builds its page from services in the
 * container. The factory starts a history machine for the request's user, gives it and a share
 * service to a new page, and returns that page with a callback that asks the same machine to
 * refresh.
 */
#include "features/fitness/ui/walking/register_walking_pages.h"

#include "core/di/service_locator.h"
#include "core/security/biometric_lock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/fitness/presentation/fitness_walking_history_bloc.h"
#include "features/fitness/ui/walking/walking_pages.h"
#include "features/fitness/ui/walking/walking_share_sheet.h"

namespace vevuvi {

void registerWalkingPages(ServiceLocator &container, PageRegistry &registry)
{
    // The factory keeps this pointer after the function returns, so the container must outlive the
    // registered route.
    ServiceLocator *c = &container;
    registry.registerRoute(AppRouteKind::fitnessWalks, [c](const PageRequest &request) -> QWidget * {
        const QString user = orLocalUser(request.context.userKey);
        auto history =
            startedMachine(registeredOrNull<FitnessWalkingHistoryBloc>(*c), FitnessWalkingHistoryStarted{user});
        // Without a history machine the factory returns null before it creates a page.
        if (!history)
            return nullptr;
        auto share = std::make_shared<WalkingImageShareService>(WalkingImageShareService::SaveDialog{},
                                                                registeredOrNull<BiometricLockService>(*c));
        QWidget *page = closingWithPage(new FitnessWalkingHistoryPage(history, share), {history});
        return request.bridged(user, page,
                               [history] { sendToMachine(history, FitnessWalkingHistoryRefreshRequested{}); });
    });
}

} // namespace vevuvi
