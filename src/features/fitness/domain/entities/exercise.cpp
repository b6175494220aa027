/*
 * Checks an exercise and returns a cleaned copy, leaving the original untouched; the first failed
 * check throws.
 */
#include "features/fitness/domain/entities/exercise.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

Exercise Exercise::validated() const
{
    // Trimming serves the test only, so a name with outer spaces passes and keeps them.
    if (id.trimmed().isEmpty())
        throw ArgumentError(QString(), u"id"_s);
    if (userId.trimmed().isEmpty())
        throw ArgumentError(QString(), u"userId"_s);
    if (name.trimmed().isEmpty())
        throw ArgumentError(QString(), u"name"_s);
    if (equipment == ExerciseEquipment::other && (!customEquipmentLabel || customEquipmentLabel->trimmed().isEmpty()))
        throw ArgumentError(u"customEquipmentLabel is required for other equipment."_s);
    Exercise checked = *this;
    // Rebuilt from the original list, first occurrence kept: chest, back, chest becomes chest,
    // back.
    checked.secondaryMuscleGroups.clear();
    for (MuscleGroup group : secondaryMuscleGroups) {
        if (!checked.secondaryMuscleGroups.contains(group))
            checked.secondaryMuscleGroups.append(group);
    }
    return checked;
}

} // namespace vevuvi
