#pragma once

#include "features/fitness/domain/entities/exercise.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// One built-in exercise.
struct DefaultExerciseSpec {
    QString name;
    ExerciseMeasurementType measurementType;
    ExerciseCategory category;
    std::optional<MuscleGroup> primaryMuscleGroup;
    ExerciseEquipment equipment;
};

// The built-in exercises every library starts with, in their fixed order.
class DefaultExerciseCatalog {
public:
    const QList<DefaultExerciseSpec> &exercises() const;
};

} // namespace vevuvi
