#include "features/budget/budget_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct BudgetFeatureRegistered {};
} // namespace

void registerBudgetFeature(ServiceLocator &container)
{
    if (container.isRegistered<BudgetFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<BudgetFeatureRegistered>());
}

} // namespace vevuvi
