#pragma once

#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"
#include "features/nutrition/domain/food_entry.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The account's food log and calorie goal, and the bundled food database. Every write
// announces itself as a nutrition WellnessDataChangedEvent once it is stored.
class NutritionRepository {
public:
    virtual ~NutritionRepository() = default;

    // The entries eaten on day's local calendar date, newest first.
    virtual QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime day) = 0;
    // The entries consumed from local midnight of from's day up to local midnight of to's day
    // plus one calendar day (exclusive), oldest first.
    virtual QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime from, DateTime to) = 0;
    // Kilocalories a day; 2000 when none is stored.
    virtual QCoro::Task<double> getDailyCalorieGoal() = 0;
    virtual QCoro::Task<void> setDailyCalorieGoal(double calories) = 0;
    virtual QCoro::Task<void> saveEntry(FoodEntry entry) = 0;
    virtual QCoro::Task<void> deleteEntry(QString id) = 0;

    // The food database's three queries.
    virtual QCoro::Task<QList<FoodItem>> searchFoods(QString query) = 0;
    virtual QCoro::Task<QList<FoodItem>> getFoodSuggestions() = 0;
    virtual QCoro::Task<QList<FoodServing>> getFoodServings(QString foodId) = 0;
};

} // namespace vevuvi
