#include "features/tasks/tasks_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct TasksFeatureRegistered {};
} // namespace

void registerTasksFeature(ServiceLocator &container)
{
    if (container.isRegistered<TasksFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<TasksFeatureRegistered>());
}

} // namespace vevuvi
