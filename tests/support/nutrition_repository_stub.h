#pragma once

#include "features/nutrition/domain/nutrition_repository.h"

namespace vevuvi::testing {

// A nutrition repository that holds nothing and keeps nothing: every list is empty, the goal
// is 2000, every write is dropped. Fakes override what their test reads.
class NutritionRepositoryStub : public NutritionRepository {
public:
    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime) override { co_return QList<FoodEntry>{}; }
    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime, DateTime) override { co_return QList<FoodEntry>{}; }
    QCoro::Task<double> getDailyCalorieGoal() override { co_return 2000.0; }
    QCoro::Task<void> setDailyCalorieGoal(double) override { co_return; }
    QCoro::Task<void> saveEntry(FoodEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<QList<FoodItem>> searchFoods(QString) override { co_return QList<FoodItem>{}; }
    QCoro::Task<QList<FoodItem>> getFoodSuggestions() override { co_return QList<FoodItem>{}; }
    QCoro::Task<QList<FoodServing>> getFoodServings(QString) override { co_return QList<FoodServing>{}; }
};

} // namespace vevuvi::testing
