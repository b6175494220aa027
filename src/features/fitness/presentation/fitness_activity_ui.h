#pragma once

#include "features/fitness/domain/entities/fitness_enums.h"

#include <QString>

#include <optional>

namespace vevuvi {

class FitnessActivityUi {
public:
    FitnessActivityUi() = delete;

    // The Persian label of an activity type; for other with a non-blank custom label, that
    // label trimmed.
    static QString typeLabel(FitnessActivityType type, const std::optional<QString> &customLabel = std::nullopt);
};

} // namespace vevuvi
