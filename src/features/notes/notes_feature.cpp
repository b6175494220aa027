#include "features/notes/notes_feature.h"

#include "di/service_locator.h"
#include "features/notes/presentation/note_bloc_port.h"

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
    // A note list that stays empty.
    container.registerFactory<NoteBlocPort>([] { return std::make_shared<EmptyNoteBloc>(); });
}

} // namespace vevuvi
