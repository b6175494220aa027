// Library exercises: the stored map, lenient enumerations and the built-in catalogue.
#include "features/fitness/data/models/exercise_model.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A valid library exercise that the tests change one field at a time. The name has blanks around
// it on purpose, to show that they survive storing.
Exercise press()
{
    return Exercise{.id = u"e-1"_s,
                    .userId = u"u-1"_s,
                    .name = u" Bench "_s,
                    .measurementType = ExerciseMeasurementType::weightAndReps,
                    .category = ExerciseCategory::strength,
                    .primaryMuscleGroup = MuscleGroup::chest,
                    .secondaryMuscleGroups = {MuscleGroup::triceps, MuscleGroup::shoulders},
                    .equipment = ExerciseEquipment::barbell,
                    .isCustom = false,
                    .createdAt = DateTime::local(2024, 1, 1),
                    .updatedAt = DateTime::local(2024, 1, 2)};
}

// Takes the map by value, so the caller's stored map stays as it was and can serve the next case.
ValueMap with(ValueMap map, const char *key, Value value)
{
    map.insert(Value(key), std::move(value));
    return map;
}

TEST(ExerciseModelTest, RoundTripKeepsNameAsGiven)
{
    const ValueMap map = ExerciseModel{press()}.toMap();
    // The keys at both ends pin the written order. archivedAt is the fourteenth key and is written
    // even though press() sets no archive time.
    EXPECT_EQ(map.keyAt(0), Value(u"schemaVersion"_s));
    EXPECT_EQ(map.keyAt(13), Value(u"archivedAt"_s));
    EXPECT_EQ(ExerciseModel::fromMap(map).entity, press());
}

TEST(ExerciseModelTest, LenientFieldsReadAsTheirFallbacks)
{
    const ValueMap stored = ExerciseModel{press()}.toMap();
    ValueMap noEquipment = stored;
    noEquipment.remove(Value("equipment"));
    ValueMap noCustomFlag = stored;
    noCustomFlag.remove(Value("isCustom"));
    // "laps" is no known measurement type and falls back to custom.
    EXPECT_EQ(ExerciseModel::fromMap(with(stored, "measurementType", u"laps"_s)).entity.measurementType,
              ExerciseMeasurementType::custom);
    // Names match by exact case, so "Strength" is unknown and reads as other.
    EXPECT_EQ(ExerciseModel::fromMap(with(stored, "category", u"Strength"_s)).entity.category, ExerciseCategory::other);
    EXPECT_EQ(ExerciseModel::fromMap(noEquipment).entity.equipment, ExerciseEquipment::none);
    // A missing flag means custom, the opposite of what press() holds, so the value can only come
    // from the fallback.
    EXPECT_TRUE(ExerciseModel::fromMap(noCustomFlag).entity.isCustom);
    // A wrong value and no value differ here: the number 4 reads as other, while the null below
    // leaves the group unset.
    EXPECT_EQ(ExerciseModel::fromMap(with(stored, "primaryMuscleGroup", 4)).entity.primaryMuscleGroup,
              MuscleGroup::other);
    EXPECT_FALSE(ExerciseModel::fromMap(with(stored, "primaryMuscleGroup", Value())).entity.primaryMuscleGroup);
    // The number is dropped, and the unknown text "x" is kept as other, so three items become
    // chest and other.
    const Value mixed = ValueList{Value(u"chest"_s), Value(3), Value(u"x"_s)};
    EXPECT_EQ(ExerciseModel::fromMap(with(stored, "secondaryMuscleGroups", mixed)).entity.secondaryMuscleGroups,
              (QList<MuscleGroup>{MuscleGroup::chest, MuscleGroup::other}));
    // A single text is not taken as a list of one.
    EXPECT_TRUE(ExerciseModel::fromMap(with(stored, "secondaryMuscleGroups", u"chest"_s))
                    .entity.secondaryMuscleGroups.isEmpty());
}

TEST(ExerciseModelTest, RecordsThatFailToRead)
{
    const ValueMap stored = ExerciseModel{press()}.toMap();
    // Each case spoils one field of a map that reads well, so the failure comes from that field.
    // The barbell of press() has no label, which is why changing the equipment to other is enough.
    const std::pair<const char *, ValueMap> cases[] = {
        {"blank id", with(stored, "id", u" "_s)},
        {"name not a text", with(stored, "name", 1)},
        {"other equipment without a label", with(stored, "equipment", u"other"_s)},
        {"no update time", with(stored, "updatedAt", Value())},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ExerciseModel::fromMap(map), core::Error);
    }
    Exercise spaces = press();
    spaces.equipment = ExerciseEquipment::other;
    // Three blanks count as no label, for an exercise built in memory just as for a stored one.
    spaces.customEquipmentLabel = u"   "_s;
    const auto error = testing::expectThrows<ArgumentError>([&] { spaces.validated(); });
    EXPECT_EQ(error.message(), u"customEquipmentLabel is required for other equipment."_s);
}

TEST(DefaultExerciseCatalogTest, TwentyFourDistinctBuiltIns)
{
    const QList<DefaultExerciseSpec> &all = DefaultExerciseCatalog().exercises();
    // Stops the test before the fixed positions below are read from a shorter list.
    ASSERT_EQ(all.size(), 24);
    QSet<QString> names;
    for (const DefaultExerciseSpec &spec : all)
        names.insert(spec.name.trimmed().toLower());
    EXPECT_EQ(names.size(), 24);
    EXPECT_EQ(all.first().name, u"پرس سینه هالتر"_s);
    // The zero-width non-joiner is written as an escape because it cannot be seen in the source.
    EXPECT_EQ(all.at(5).name, u"لت سیم\u200cکش"_s);
    // Positions 22 and 19 pin the catalogue's order along with these values, so moving an entry
    // breaks the checks.
    EXPECT_EQ(all.at(22).equipment, ExerciseEquipment::other);
    EXPECT_FALSE(all.at(19).primaryMuscleGroup.has_value());
    EXPECT_EQ(all.last().category, ExerciseCategory::flexibility);
}

} // namespace
} // namespace vevuvi
