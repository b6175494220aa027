#pragma once

#include "features/nutrition/domain/food_entry.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The account's food log and calorie goal.
class NutritionRepository {
public:
    virtual ~NutritionRepository() = default;

    // The entries consumed from the start of from's calendar day up to the end of to's, oldest
    // first.
    virtual QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime from, DateTime to) = 0;
    // Kilocalories a day; 2000 when none is stored.
    virtual QCoro::Task<int> getDailyCalorieGoal() = 0;
};

} // namespace vevuvi
