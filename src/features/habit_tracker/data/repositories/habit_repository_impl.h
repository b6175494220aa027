#pragma once

#include "features/habit_tracker/domain/repositories/habit_repository.h"

#include <memory>

namespace vevuvi {

class ClockService;
class EventDispatcher;
class HabitLocalDataSource;
class HabitModel;
class HabitRemoteDataSource;
template <typename Record, typename T>
class KeptMappings;

// Habits over the local data source's kept models; its completion watchers share one kept
// list, ordered by date, that each change updates in place. Publishes the data-changed, habit
// completed and goal connection events.
class HabitRepositoryImpl final : public HabitRepository {
public:
    HabitRepositoryImpl(std::shared_ptr<HabitLocalDataSource> local, std::shared_ptr<HabitRemoteDataSource> remote,
                        std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<ClockService> clock);

    QCoro::Task<QList<Habit>> getHabits(bool includeArchived = false) override;
    WatchHandle watchHabits(bool includeArchived, HabitsListener onData, ErrorListener onError = {}) override;
    QCoro::Task<std::optional<Habit>> getHabitById(QString id) override;
    QCoro::Task<Habit> createHabit(Habit habit) override;
    QCoro::Task<Habit> updateHabit(Habit habit) override;
    QCoro::Task<void> deleteHabit(QString id) override;
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString habitId, std::optional<DateTime> from = {},
                                                       std::optional<DateTime> to = {}) override;
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> from = {},
                                                          std::optional<DateTime> to = {}) override;
    // From the kept index of the day: costs the day's completions.
    QCoro::Task<QList<HabitCompletion>> getCompletionsOnDay(QStringList habitIds, DateTime day) override;
    WatchHandle watchCompletions(CompletionsListener onData, ErrorListener onError = {}) override;
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override;
    QCoro::Task<void> deleteCompletion(QString id) override;

    // The run of consecutive calendar days that ends on the newest day among `completions`.
    static int currentStreak(const QList<HabitCompletion> &completions);

private:
    struct KeptCompletions;
    struct DecodedHabits;
    struct KeptRuns;

    std::shared_ptr<HabitLocalDataSource> _local;
    std::shared_ptr<HabitRemoteDataSource> _remote;
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<KeptCompletions> _kept;
    // The habits of the last read, so that a read maps only the records changed since.
    std::shared_ptr<KeptMappings<HabitModel, Habit>> _keptHabits;
    // The habits a completion save decoded, by id with their records.
    std::shared_ptr<DecodedHabits> _decodedHabits;
    // Each habit's run of met days as the last tick counted it.
    std::shared_ptr<KeptRuns> _runs;
};

} // namespace vevuvi
