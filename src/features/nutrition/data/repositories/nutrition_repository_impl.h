/*
 * Declares the implementation behind the NutritionRepository interface, which shares ownership of
 * its collaborators. They are only forward declared, because shared pointers to them need no full
 * type here; the source file includes the real headers.
 */
#pragma once

#include "features/nutrition/domain/nutrition_repository.h"

#include <memory>

namespace vevuvi {

class EventBus;
class FoodDatabase;
class NutritionLocalDataSource;

// The food log over its local data source and the food database, publishing a nutrition
// WellnessDataChangedEvent on the bus after each write.
class NutritionRepositoryImpl final : public NutritionRepository {
public:
    NutritionRepositoryImpl(std::shared_ptr<NutritionLocalDataSource> local, std::shared_ptr<EventBus> bus,
                            std::shared_ptr<FoodDatabase> foods);

    // Arguments are taken by value because a coroutine keeps them in its frame; a reference could
    // dangle once the task is suspended.
    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime day) override;
    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime from, DateTime to) override;
    QCoro::Task<double> getDailyCalorieGoal() override;
    QCoro::Task<void> setDailyCalorieGoal(double calories) override;
    QCoro::Task<void> saveEntry(FoodEntry entry) override;
    QCoro::Task<void> deleteEntry(QString id) override;
    QCoro::Task<QList<FoodItem>> searchFoods(QString query) override;
    QCoro::Task<QList<FoodItem>> getFoodSuggestions() override;
    QCoro::Task<QList<FoodServing>> getFoodServings(QString foodId) override;

private:
    void publish(QString changeType, QString entityId, std::optional<DateTime> effectiveAt);

    std::shared_ptr<NutritionLocalDataSource> _local;
    // May be null, which publish checks. The other two are used unchecked and must be set.
    std::shared_ptr<EventBus> _bus;
    std::shared_ptr<FoodDatabase> _foods;
};

} // namespace vevuvi
