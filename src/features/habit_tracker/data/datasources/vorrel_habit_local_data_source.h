#pragma once

#include "features/habit_tracker/data/datasources/habit_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Habits in vevuvi_habits and completions in vevuvi_habit_completions, through the store
// facade. Holds nothing else.
class VorrelHabitLocalDataSource final : public HabitLocalDataSource {
public:
    explicit VorrelHabitLocalDataSource(std::shared_ptr<AppDatabase> database);

    QList<HabitModel> getHabits() const override;
    std::optional<HabitModel> getHabit(const QString &id) const override;
    void putHabit(const HabitModel &model) override;
    void deleteHabit(const QString &id) override;
    WatchHandle watchHabits(HabitsListener onData, ErrorListener onError = {}) override;

    QList<HabitCompletionModel> getCompletions() const override;
    void putCompletion(const HabitCompletionModel &model) override;
    void deleteCompletion(const QString &id) override;
    void deleteCompletions(const QStringList &ids) override;
    WatchHandle watchCompletions(CompletionsListener onData, ErrorListener onError = {}) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
