/*
 * Builds the two shared-life pages, each over a cubit put together from the service locator's
 * services. Both page builders go through makeRefreshingSharedLifeCubit, so each page gets a
 * separate cubit with its load started and auto-refresh on.
 */
#include "features/partner/shared/ui/shared_life_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/ui/partner_shared_growth_page.h"
#include "features/partner/shared/ui/partner_shared_life_page.h"

namespace vevuvi {

std::shared_ptr<PartnerSharedLifeCubit> makeRefreshingSharedLifeCubit(ServiceLocator &container)
{
    auto cubit = std::make_shared<PartnerSharedLifeCubit>(container.get<PartnerSharedLifeRepository>(),
                                                          container.get<PartnerInvalidationSource>(),
                                                          container.get<ClockService>(), container.get<TimerSource>());
    // This function is not a coroutine and cannot co_await, so the load is handed off and its
    // outcome is not looked at here.
    spawnBestEffort(cubit->load());
    cubit->startAutoRefresh();
    return cubit;
}

QWidget *buildPartnerSharedLifePage(ServiceLocator &container, PartnerSharedLifeInitialAction initialAction)
{
    return new PartnerSharedLifePage(makeRefreshingSharedLifeCubit(container), container.get<ClockService>(),
                                     initialAction);
}

QWidget *buildPartnerSharedGrowthPage(ServiceLocator &container)
{
    // Ownership::owned marks the cubit as belonging to this page; it is created in this very call
    // and no other reference to it is kept here.
    return new PartnerSharedGrowthPage(makeRefreshingSharedLifeCubit(container), container.get<ClockService>(),
                                       PartnerSharedGrowthPage::Ownership::owned);
}

} // namespace vevuvi
