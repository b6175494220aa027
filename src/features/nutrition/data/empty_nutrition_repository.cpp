/*
 * Both coroutines finish without awaiting anything, and the range is unnamed because the answer
 * does not depend on it.
 */
#include "features/nutrition/data/empty_nutrition_repository.h"

namespace vevuvi {

QCoro::Task<QList<FoodEntry>> EmptyNutritionRepository::getEntriesForRange(DateTime, DateTime)
{
    co_return QList<FoodEntry>{};
}

QCoro::Task<int> EmptyNutritionRepository::getDailyCalorieGoal()
{
    co_return defaultDailyCalorieGoal;
}

} // namespace vevuvi
