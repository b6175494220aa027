// The notes feature's registration over a real store.
#include "features/notes/notes_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/presentation/bloc/note_bloc.h"

#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class NotesFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        // The fake id service takes the place of a real one, while the database and clock come
        // from the fixture.
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
    }
    // Runs before the fixture's members are destroyed, so the container is reset while they still
    // exist.
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(NotesFeatureTest, RegistersOnceWithAFreshMachinePerRequestOverOneRepository)
{
    registerNotesFeature(container);
    // The repeat is deliberate: it must neither throw nor disturb the first registration.
    registerNotesFeature(container);
    const auto first = container.get<NoteBloc>();
    const auto second = container.get<NoteBloc>();
    EXPECT_NE(first, second);
    // Two separate lookups must give the same object, otherwise each machine would work over a
    // repository of its own.
    EXPECT_EQ(container.get<NoteRepository>(), container.get<NoteRepository>());

    first->add(NoteCreateRequested{{u"t"_s, u"c"_s, {}, std::nullopt, false}, 1});
    // `add` only queues the event, so the event loop has to run until nothing is pending. The note
    // is then looked for in both the machine's state and the repository.
    testing::pumpUntil([&] { return first->pendingEvents() == 0; });
    EXPECT_EQ(first->state().allNotes.size(), 1);
    EXPECT_EQ(container.get<NoteRepository>()->getNotes().size(), 1);
}

} // namespace
} // namespace vevuvi
