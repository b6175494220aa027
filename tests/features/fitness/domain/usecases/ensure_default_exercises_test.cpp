// Seeding the built-in exercises: what an empty, partial or archived library gets, and two
// seedings of one user that overlap.
#include "features/fitness/domain/usecases/ensure_default_exercises.h"

#include "core/shared/shared_future.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// A library in memory whose reads can be held until a gate opens.
class MemoryLibrary final : public testing::FitnessRepositoryStub {
public:
    // The filter runs after the gate, so a held read reports what is stored when it resumes, not
    // what was there when it was called. With no gate set it never suspends.
    QCoro::Task<QList<Exercise>> getExercises(QString userId, bool includeArchived) override
    {
        if (gate) {
            // The local copy gives the suspended read its own hold on the future. The overlap test
            // resets `gate` before completing it, so awaiting through the member would leave the
            // read on a destroyed optional value.
            SharedFuture<void> held = *gate;
            co_await held;
        }
        QList<Exercise> mine;
        for (const Exercise &exercise : stored) {
            if (exercise.userId == userId && (includeArchived || !exercise.archivedAt))
                mine.append(exercise);
        }
        co_return mine;
    }
    // Appends and never replaces a row of the same id or name, so an exercise seeded twice shows
    // up as a larger list.
    QCoro::Task<void> saveExercise(Exercise exercise) override
    {
        stored.append(exercise.validated());
        co_return;
    }

    QList<Exercise> stored;
    std::optional<SharedFuture<void>> gate;
};

// A library row that differs only in name, custom flag and archiving. The name is kept as given,
// padding included, because the archived test assigns rows straight to `stored` and so passes by
// `validated()`.
Exercise existing(const QString &name, bool custom, bool archived = false)
{
    const DateTime at = DateTime::utc(2024, 1, 1);
    return Exercise{.id = u"x-"_s + name,
                    .userId = u"u1"_s,
                    .name = name,
                    .isCustom = custom,
                    .createdAt = at,
                    .updatedAt = at,
                    .archivedAt = archived ? std::optional<DateTime>(at) : std::nullopt};
}

class EnsureDefaultExercisesTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryLibrary> library = std::make_shared<MemoryLibrary>();
    std::shared_ptr<const DefaultExerciseCatalog> catalog = std::make_shared<DefaultExerciseCatalog>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    // Must stay below `library`, `catalog` and `clock`: members are initialised in declaration
    // order, and this one takes those three pointers.
    EnsureDefaultExercises seed{library, catalog, std::make_shared<testing::FakeUuidService>(), clock};

    QStringList storedNames(bool custom) const
    {
        QStringList names;
        for (const Exercise &exercise : library->stored) {
            if (exercise.isCustom == custom)
                names.append(exercise.name);
        }
        return names;
    }
    QStringList catalogNames() const
    {
        QStringList names;
        for (const DefaultExerciseSpec &spec : catalog->exercises())
            names.append(spec.name);
        return names;
    }
};

TEST_F(EnsureDefaultExercisesTest, AnEmptyLibraryGetsTheBuiltInsInOrder_OnceOnly)
{
    // The clock moves on by itself here, so equal times on all rows show that one time is shared
    // by the whole run.
    clock->setAutoAdvance(std::chrono::seconds(1));
    wait(seed.call(u"u1"_s));
    // Fatal on mismatch, since `first()` below needs a list that is not empty.
    ASSERT_EQ(library->stored.size(), 24);
    EXPECT_EQ(storedNames(false), catalogNames());
    const DateTime first = library->stored.first().createdAt;
    for (const Exercise &exercise : std::as_const(library->stored)) {
        EXPECT_EQ(exercise.createdAt, first) << exercise.name.toStdString();
        EXPECT_EQ(exercise.updatedAt, first);
        EXPECT_EQ(exercise.userId, u"u1"_s);
        // Checked both ways: equipment `other` must carry a label, and any other equipment must
        // not.
        EXPECT_EQ(exercise.customEquipmentLabel.has_value(), exercise.equipment == ExerciseEquipment::other);
    }
    wait(seed.call(u"u1"_s));
    EXPECT_EQ(library->stored.size(), 24);
}

TEST_F(EnsureDefaultExercisesTest, ArchivedBuiltInsCount_CustomNamesDoNot)
{
    // Two rows count as present: the archived built-in, and the built-in whose padded name matches
    // once trimmed. The custom row does not, although its trimmed name is also a built-in's, so 24
    // - 2 = 22 are added.
    library->stored = {existing(u"ددلیفت"_s, false, true), existing(u"  پلانک "_s, true), existing(u"  کشش "_s, false)};
    wait(seed.call(u"u1"_s));
    // Saves append, so the two built-ins placed above come first in this list and `mid(2)` leaves
    // just the new ones. The custom row is already filtered out by `storedNames(false)`.
    const QStringList added = storedNames(false).mid(2);
    EXPECT_EQ(added.size(), 22);
    EXPECT_FALSE(added.contains(u"ددلیفت"_s));
    EXPECT_FALSE(added.contains(u"کشش"_s));
    EXPECT_TRUE(added.contains(u"پلانک"_s));
}

TEST_F(EnsureDefaultExercisesTest, TwoOverlappingSeedingsOfOneUserAddEachOnce)
{
    SharedFuture<void> gate;
    // Holds the library reads, so the second run for u1 begins while the first has stored nothing
    // yet. Without it each call could finish before the next one starts, and nothing would
    // overlap.
    library->gate = gate;
    QCoro::Task<void> first = seed.call(u"u1"_s);
    QCoro::Task<void> second = seed.call(u"u1"_s);
    // Another user's run is its own.
    QCoro::Task<void> other = seed.call(u"u2"_s);
    // Cleared before completing, so reads that begin from here on pass straight through, while
    // those already held resume from their own copy.
    library->gate.reset();
    gate.complete();
    wait(std::move(first));
    wait(std::move(second));
    wait(std::move(other));
    // 24 for u1 and 24 for u2. Had both runs of u1 added their own set, the list would hold 72.
    EXPECT_EQ(library->stored.size(), 48);
    qsizetype mine = 0;
    // The comparison adds 1 for a row of u1 and 0 otherwise.
    for (const Exercise &exercise : std::as_const(library->stored))
        mine += exercise.userId == u"u1"_s;
    EXPECT_EQ(mine, 24);
}

} // namespace
} // namespace vevuvi
