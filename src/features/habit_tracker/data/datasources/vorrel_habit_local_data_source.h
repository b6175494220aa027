#pragma once

#include "features/habit_tracker/data/datasources/habit_local_data_source.h"

#include "core/shared/broadcast.h"

#include <memory>
#include <utility>
#include <vector>

namespace vevuvi {

class AppDatabase;

// Habits in vevuvi_habits and completions in vevuvi_habit_completions, through kept model
// boxes; completions are also kept by habit and by local day (a read of a few days costs those
// days), and by date for the reads of longer spans.
class VorrelHabitLocalDataSource final : public HabitLocalDataSource {
public:
    explicit VorrelHabitLocalDataSource(std::shared_ptr<AppDatabase> database);

    QList<HabitModel> getHabits() const override;
    std::optional<HabitModel> getHabit(const QString &id) const override;
    void putHabit(const HabitModel &model) override;
    void deleteHabit(const QString &id) override;
    WatchHandle watchHabits(HabitsListener onData, ErrorListener onError = {}) override;

    QList<HabitCompletionModel> getCompletions() const override;
    std::optional<HabitCompletionModel> getCompletion(const QString &id) const override;
    QList<HabitCompletionModel> getCompletionsOfHabit(const QString &habitId) const override;
    quint64 completionsStamp() const override;
    void forEachCompletionOfHabit(const QString &habitId,
                                  const std::function<void(const HabitCompletionModel &)> &visit) const override;
    QList<HabitCompletionModel> getCompletionsOfHabitOnDay(const QString &habitId, int dayKey) const override;
    QList<HabitCompletionModel> getCompletionsOnDay(int dayKey) const override;
    QList<HabitCompletionModel> getCompletionsBetween(std::optional<DateTime> from,
                                                      std::optional<DateTime> to) const override;
    void putCompletion(const HabitCompletionModel &model) override;
    void deleteCompletion(const QString &id) override;
    void deleteCompletions(const QStringList &ids) override;
    void replaceCompletions(const QStringList &removedIds, const HabitCompletionModel &model) override;
    WatchHandle watchCompletions(CompletionsListener onData, ErrorListener onError = {}) override;
    WatchHandle watchCompletionChanges(CompletionChangeListener onChange) override;

private:
    std::unique_ptr<ModelBox<HabitModel>> _habits;
    std::unique_ptr<ModelBox<HabitCompletionModel>> _completions;
    int _byHabit = 0;
    int _byDay = 0;
    // The completions by the instant of their date (then by key), and those without one in key
    // order; built at the first read between two instants, again once the box changed.
    struct ByDate {
        quint64 stamp = 0;
        std::vector<std::pair<qint64, HabitCompletionModel>> dated;
        QList<HabitCompletionModel> undated;
    };
    const ByDate &byDate() const;
    std::shared_ptr<AppDatabase> _database;
    mutable ByDate _byDate;
    Subscription _scopeSwitch;
};

} // namespace vevuvi
