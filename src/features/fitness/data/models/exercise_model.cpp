/*
 * Turns an exercise into a map for storage and back. Both directions must use the same key
 * strings, and enums are stored by name, so renaming an enumerator changes how existing records
 * are read while reordering does not.
 */
#include "features/fitness/data/models/exercise_model.h"

#include "features/fitness/data/models/fitness_model_codec.h"

namespace vevuvi {

namespace {
using C = FitnessModelCodec;
} // namespace

ValueMap ExerciseModel::toMap() const
{
    const Exercise &e = entity;
    QStringList secondary;
    for (MuscleGroup group : e.secondaryMuscleGroups)
        secondary.append(enumName(group));
    // The schema version is written but not looked at by fromMap. An unset primary muscle group
    // keeps its key, with a null value.
    return ValueMap{
        {"schemaVersion", 1},
        {"id", e.id},
        {"userId", e.userId},
        {"name", e.name},
        {"measurementType", enumName(e.measurementType)},
        {"category", enumName(e.category)},
        {"primaryMuscleGroup", e.primaryMuscleGroup ? Value(enumName(*e.primaryMuscleGroup)) : Value()},
        {"secondaryMuscleGroups", Value::stringList(secondary)},
        {"equipment", enumName(e.equipment)},
        {"customEquipmentLabel", Value(e.customEquipmentLabel)},
        {"isCustom", e.isCustom},
        {"createdAt", C::encodeTimestamp(e.createdAt)},
        {"updatedAt", C::encodeTimestamp(e.updatedAt)},
        {"archivedAt", C::encodeNullableTimestamp(e.archivedAt)},
    };
}

ExerciseModel ExerciseModel::fromMap(const ValueMap &map)
{
    // Gives a null pointer for a missing key, so readers that look at the value themselves test
    // the pointer first.
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    Exercise e;
    e.id = C::requiredText(at("id"), "id");
    e.userId = C::requiredText(at("userId"), "userId");
    e.name = C::requiredText(at("name"), "name");
    e.measurementType = C::enumValue(at("measurementType"), ExerciseMeasurementType::custom);
    e.category = C::enumValue(at("category"), ExerciseCategory::other);
    // Missing and null both leave the group unset, which is not the same as a group of other.
    if (const Value *primary = at("primaryMuscleGroup"); primary && !primary->isNull())
        e.primaryMuscleGroup = C::enumValue(primary, MuscleGroup::other);
    // Typed lists (as another writer may store them) count as lists.
    if (const Value *secondary = at("secondaryMuscleGroups"); secondary && secondary->isAnyList()) {
        const ValueList items = *secondary->asList();
        for (const Value &item : items) {
            const MuscleGroup group = C::enumValue(&item, MuscleGroup::other);
            // Keeps the first of equal groups in their stored order: a, b, a becomes a, b. Two
            // items that both read as other also become one.
            if (!e.secondaryMuscleGroups.contains(group))
                e.secondaryMuscleGroups.append(group);
        }
    }
    e.equipment = C::enumValue(at("equipment"), ExerciseEquipment::none);
    e.customEquipmentLabel = C::optionalText(at("customEquipmentLabel"), "customEquipmentLabel");
    e.isCustom = C::flag(at("isCustom"), true, "isCustom");
    e.createdAt = C::decodeTimestamp(at("createdAt"));
    e.updatedAt = C::decodeTimestamp(at("updatedAt"));
    e.archivedAt = C::decodeNullableTimestamp(at("archivedAt"));
    // Validation comes last because it needs the fields filled in, and its result is what is
    // returned, not e.
    return {e.validated()};
}

} // namespace vevuvi
