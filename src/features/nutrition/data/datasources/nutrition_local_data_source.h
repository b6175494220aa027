#pragma once

#include "features/nutrition/domain/food_entry.h"

#include <QDate>
#include <QList>

namespace vevuvi {

// The food log and the daily calorie goal of the active data scope. Synchronous: callers run
// it inside their tasks, so a write is never cut off halfway.
class NutritionLocalDataSource {
public:
    static constexpr double defaultDailyGoal = 2000;

    virtual ~NutritionLocalDataSource() = default;

    // Every entry, oldest consumedAt first.
    virtual QList<FoodEntry> getEntries() = 0;
    // The entries eaten on a local calendar date, in no particular order.
    virtual QList<FoodEntry> getEntriesOn(const QDate &date) = 0;
    // The entries with start <= consumedAt < end, oldest first.
    virtual QList<FoodEntry> getEntriesBetween(const DateTime &start, const DateTime &end) = 0;
    // Inserts or replaces the entry under its trimmed id; a blank id writes nothing.
    virtual void saveEntry(const FoodEntry &entry) = 0;
    // Removes the entry with the trimmed id; a blank id does nothing.
    virtual void deleteEntry(const QString &id) = 0;
    // Kilocalories a day: the goal record, else the older bare number, else 2000.
    virtual double getGoal() = 0;
    // Stores a finite goal above 0; anything else is ignored.
    virtual void setGoal(double goal) = 0;
};

} // namespace vevuvi
