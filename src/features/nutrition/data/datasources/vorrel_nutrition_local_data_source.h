#pragma once

#include "features/nutrition/data/datasources/nutrition_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The entries box through a kept model box (each record decoded once, current from the box's
// own changes, dropped on a scope change), indexed by local date and by instant, so a day or a
// range costs what it returns. The goal lives in the preferences box under its fixed id.
//
// The older food log (a JSON list in the preferences box) is taken over once per scope: its
// entries are copied into an empty entries box and a marker key records that it was done, so
// the old list is never read again and never written.
class VorrelNutritionLocalDataSource final : public NutritionLocalDataSource {
public:
    static const QString entriesBox;
    static const QString legacyEntriesKey;
    static const QString oldestLegacyEntriesKey;
    static const QString legacyGoalKey;
    // Not a UUID: it never syncs.
    static const QString takenOverKey;

    explicit VorrelNutritionLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelNutritionLocalDataSource() override;

    QList<FoodEntry> getEntries() override;
    QList<FoodEntry> getEntriesOn(const QDate &date) override;
    QList<FoodEntry> getEntriesBetween(const DateTime &start, const DateTime &end) override;
    void saveEntry(const FoodEntry &entry) override;
    void deleteEntry(const QString &id) override;
    double getGoal() override;
    void setGoal(double goal) override;

private:
    void takeOverLegacyEntries();

    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<FoodEntry>> _entries;
    int _byDate = 0;
    int _byInstant = 0;
};

} // namespace vevuvi
