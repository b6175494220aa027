#include "features/notes/notes_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct NotesFeatureRegistered {};
} // namespace

void registerNotesFeature(ServiceLocator &container)
{
    if (container.isRegistered<NotesFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<NotesFeatureRegistered>());
}

} // namespace vevuvi
