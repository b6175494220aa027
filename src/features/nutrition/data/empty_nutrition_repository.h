#pragma once

#include "features/nutrition/domain/nutrition_repository.h"

namespace vevuvi {

// No food logged and the default calorie goal.
class EmptyNutritionRepository final : public NutritionRepository {
public:
    static constexpr int defaultDailyCalorieGoal = 2000;

    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime from, DateTime to) override;
    QCoro::Task<int> getDailyCalorieGoal() override;
};

} // namespace vevuvi
