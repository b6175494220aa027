// The use cases with checks or defaults of their own, over the store in a temporary folder:
// a routine's title and exercises, the settings a new user gets, an exercise archived.
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/usecases/delete_exercise.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_routine.h"

#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class FitnessUseCasesTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Comes before the repository is built, because the data source is constructed from the
        // fixture's `database`.
        initialize();
        repository = std::make_shared<FitnessRepositoryImpl>(
            std::make_shared<VorrelFitnessLocalDataSource>(database, std::make_shared<testing::FakeUuidService>()),
            std::make_shared<const FitnessDataIntegrityService>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
    }

    // Shared by the use cases under test and by the direct reads that check what they stored, so
    // both look at the same store.
    std::shared_ptr<FitnessRepositoryImpl> repository;
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
};

// The title goes in untouched, so blanks reach the use case as typed. Without an exercise the list
// stays empty, which lets a caller break one rule at a time.
Routine routineTitled(const QString &title, bool withExercise)
{
    const DateTime at = DateTime::local(2024, 3, 21);
    Routine routine{.id = u"r"_s, .userId = u"u1"_s, .title = title, .createdAt = at, .updatedAt = at};
    if (withExercise)
        routine.exercises = {
            RoutineExerciseTemplate{.id = u"x"_s, .exerciseId = u"e"_s, .exerciseNameSnapshot = u"Squat"_s}};
    return routine;
}

TEST_F(FitnessUseCasesTest, ARoutineNeedsATitleAndAnExercise_CheckedBeforeAnythingIsStored)
{
    const SaveRoutine save(repository);
    struct Case {
        Routine routine;
        QString message;
    };
    // Each case breaks exactly one rule: two spaces count as no title even with an exercise
    // present, and a proper title does not make up for an empty exercise list.
    for (const Case &c : {Case{routineTitled(u"  "_s, true), u"Routine title is required."_s},
                          Case{routineTitled(u"Legs"_s, false), u"Routine must contain at least one exercise."_s}}) {
        // Thrown from the call itself, not from its task.
        const auto error = testing::expectThrows<ArgumentError>([&] { (void)save.call(c.routine); });
        // Both failures have the same type, so the message is what tells which check fired.
        EXPECT_EQ(error.message(), c.message);
    }
    // Archived routines are included in this read, so a rejected routine could not hide behind the
    // archived filter.
    EXPECT_TRUE(wait(repository->getRoutines(u"u1"_s, true)).isEmpty());
    // With both rules met the same id is saved, which shows that the refusals came from the checks
    // and not from the store.
    wait(save.call(routineTitled(u"Legs"_s, true)));
    EXPECT_EQ(wait(repository->getRoutines(u"u1"_s)).size(), 1);
}

TEST_F(FitnessUseCasesTest, ANewUserGetsTheDefaultSettingsStored_ThenTheStoredOnes)
{
    const EnsureFitnessSettings ensure(repository, clock);
    const FitnessSettings first = wait(ensure.call(u"u1"_s));
    EXPECT_EQ(first.userId, u"u1"_s);
    EXPECT_EQ(first.defaultRestSeconds, 90);
    EXPECT_TRUE(first.hideNotificationContent);
    // The fake clock has not been moved since the call, so the stored time can be compared
    // exactly.
    EXPECT_EQ(first.createdAt, clock->now());
    EXPECT_EQ(first.updatedAt, first.createdAt);
    // Reads past the use case, to show that the returned defaults were also written and come back
    // equal.
    EXPECT_EQ(wait(repository->getSettings(u"u1"_s)), first);

    // An hour later, newly made defaults would carry another `createdAt`. Equality with `first`
    // therefore shows that the stored settings were returned and not rebuilt.
    clock->advance(std::chrono::hours(1));
    EXPECT_EQ(wait(ensure.call(u"u1"_s)), first);
}

TEST_F(FitnessUseCasesTest, DeletingAnExerciseArchivesIt_TheLibraryHidesIt)
{
    // A day before the clock's time, so the archive time checked at the end cannot be mistaken for
    // the creation time.
    const DateTime at = clock->now().add(-std::chrono::hours(24));
    wait(SaveExercise(repository)
             .call(Exercise{.id = u"e1"_s, .userId = u"u1"_s, .name = u"Squat"_s, .createdAt = at, .updatedAt = at}));
    // Deleting with another user's id completes without an error and changes nothing: the exercise
    // of u1 is still listed afterwards.
    wait(DeleteExercise(repository, clock).call(u"u2"_s, u"e1"_s));
    EXPECT_EQ(wait(GetExercises(repository).call(u"u1"_s)).size(), 1);
    wait(DeleteExercise(repository, clock).call(u"u1"_s, u"e1"_s));
    EXPECT_TRUE(wait(GetExercises(repository).call(u"u1"_s)).isEmpty());
    // The default read hides archived rows. Asking for them too separates an archived exercise
    // from one that was removed.
    const QList<Exercise> all = wait(repository->getExercises(u"u1"_s, true));
    ASSERT_EQ(all.size(), 1);
    // `archivedAt` is optional, and an empty optional compares unequal to a time, so this line
    // also fails if no archive time was set.
    EXPECT_EQ(all.first().archivedAt, clock->now());
}

} // namespace
} // namespace vevuvi
