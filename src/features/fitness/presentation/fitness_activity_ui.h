#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_enums.h"

#include <QString>

#include <optional>

namespace vevuvi {

struct FitnessActivity;

class FitnessActivityUi {
public:
    FitnessActivityUi() = delete;

    // The Persian label of an activity type; for other with a non-blank custom label, that
    // label trimmed.
    static QString typeLabel(FitnessActivityType type, const std::optional<QString> &customLabel = std::nullopt);
    // The trimmed title, else the type's label with its custom label.
    static QString activityTitle(const FitnessActivity &activity);
    // Walking, running, cycling, swimming, hiking, rowing and skiing.
    static bool supportsDistance(FitnessActivityType type);
    // "۴۵ دقیقه", "۱ ساعت", "۱ ساعت و ۳۵ دقیقه" from the whole minutes.
    static QString durationLabel(Duration duration);
    // "۸۵۰ متر" below 1000, else a left-to-right mark and "12.35 km" (one decimal from 10 km).
    static QString distanceLabel(double meters);
    static QString intensityLabel(FitnessActivityIntensity intensity);
};

} // namespace vevuvi
