#pragma once

#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"
#include "features/partner/shared/presentation/partner_shared_life_initial_action.h"

#include <memory>

class QWidget;

namespace vevuvi {

class ServiceLocator;

// A new shared-life machine over the registered services, loading and on live refresh.
std::shared_ptr<PartnerSharedLifeCubit> makeRefreshingSharedLifeCubit(ServiceLocator &container);
// The page of "/life/partner/shared" with its own machine.
QWidget *buildPartnerSharedLifePage(ServiceLocator &container, PartnerSharedLifeInitialAction initialAction);
// The shared growth page over a fresh machine of its own, which it closes.
QWidget *buildPartnerSharedGrowthPage(ServiceLocator &container);

} // namespace vevuvi
