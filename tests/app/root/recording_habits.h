#pragma once

#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"

#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

class HabitBloc;

// A habit machine over a store that records each read of the habit list: "started" when
// it reads for a load, "external-refresh" when it reads without one.
class RecordingHabitStore final : public HabitRepository {
public:
    QStringList events;
    const HabitBloc *bloc = nullptr;
    // The state of `bloc`; defined where the machine is complete.
    HabitViewStatus status() const;
    QCoro::Task<QList<Habit>> getHabits(bool) override
    {
        events.append(status() == HabitViewStatus::loading ? u"started"_s : u"external-refresh"_s);
        co_return QList<Habit>{};
    }
    WatchHandle watchHabits(bool, HabitsListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Habit>> getHabitById(QString) override { co_return std::nullopt; }
    QCoro::Task<Habit> createHabit(Habit habit) override { co_return habit; }
    QCoro::Task<Habit> updateHabit(Habit habit) override { co_return habit; }
    QCoro::Task<void> deleteHabit(QString) override { co_return; }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return QList<HabitCompletion>{};
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime>, std::optional<DateTime>) override
    {
        co_return QList<HabitCompletion>{};
    }
    WatchHandle watchCompletions(CompletionsListener, ErrorListener) override { return {}; }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override { co_return completion; }
    QCoro::Task<void> deleteCompletion(QString) override { co_return; }
};

// A habit machine over the store, with quiet reminders and alarms and no goals.
std::shared_ptr<HabitBloc> recordingHabits(std::shared_ptr<RecordingHabitStore> store);

} // namespace vevuvi
