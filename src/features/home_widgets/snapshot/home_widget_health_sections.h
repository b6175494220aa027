#pragma once

#include "core/datetime/day_boundary.h"
#include "core/shared/value.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/nightly_review/domain/entities/nightly_review.h"
#include "features/nutrition/domain/food_entry.h"
#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QList>

namespace vevuvi {

// Today's intakes against the daily goal (at least 1 ml); the latest six, latest first.
// Without "dataReady".
ValueMap homeWidgetWaterSection(const HydrationSettings &settings, const QList<WaterIntake> &intakes,
                                const DayBoundary &today);

// The newest weights and the settings' band, from the entries of the last 90 days.
// Without "dataReady".
ValueMap homeWidgetWeightSection(const WeightSettings &settings, QList<WeightEntry> entries, const DateTime &now);

// Today's food entries summed against the calorie goal; the latest five, latest first.
// Without "dataReady".
ValueMap homeWidgetNutritionSection(double calorieGoal, const QList<FoodEntry> &entries, const DayBoundary &today);

// Today's morning check-in, the nightly review standing in for its mood and focus when there
// is none. Without "dataReady".
ValueMap homeWidgetWellbeingSection(const std::optional<MorningCheckIn> &checkIn,
                                    const std::optional<NightlyReview> &review);

} // namespace vevuvi
