#include "features/support/support_feature.h"

#include "core/di/service_locator.h"
#include "features/support/presentation/support_machine_ports.h"

#include <memory>

namespace vevuvi {

namespace {
struct SupportFeatureRegistered {};
} // namespace

void registerSupportFeature(ServiceLocator &container)
{
    if (container.isRegistered<SupportFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<SupportFeatureRegistered>());
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<SupportTicketListBlocPort>(
        [] { return std::make_shared<SilentMachine<SupportTicketListBlocPort>>(); });
    container.registerFactory<SupportConversationBlocPort>(
        [] { return std::make_shared<SilentMachine<SupportConversationBlocPort>>(); });
    container.registerFactory<CreateSupportTicketCubitPort>(
        [] { return std::make_shared<SilentMachine<CreateSupportTicketCubitPort>>(); });
}

} // namespace vevuvi
