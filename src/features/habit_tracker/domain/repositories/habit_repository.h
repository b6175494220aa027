#pragma once

#include "core/shared/watch_handle.h"
#include "features/habit_tracker/domain/entities/habit.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The one way into the habit store. Keeps at most one completion per habit and day, and
// publishes its events after each write, each dispatched and awaited in turn.
class HabitRepository {
public:
    using HabitsListener = std::function<void(const QList<Habit> &)>;
    using CompletionsListener = std::function<void(const QList<HabitCompletion> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~HabitRepository() = default;

    // In id order; archived ones only when asked for.
    virtual QCoro::Task<QList<Habit>> getHabits(bool includeArchived = false) = 0;
    // getHabits' result at once and after every change of the habits box.
    [[nodiscard]] virtual WatchHandle watchHabits(bool includeArchived, HabitsListener onData,
                                                  ErrorListener onError = {}) = 0;
    virtual QCoro::Task<std::optional<Habit>> getHabitById(QString id) = 0;
    // ConflictException "این عادت قبلاً ساخته شده است." when the id is taken.
    virtual QCoro::Task<Habit> createHabit(Habit habit) = 0;
    // NotFoundException "عادت پیدا نشد." when there is no such habit. Stores what it is given.
    virtual QCoro::Task<Habit> updateHabit(Habit habit) = 0;
    // Removes the habit and its completions; an unknown id is no error.
    virtual QCoro::Task<void> deleteHabit(QString id) = 0;
    // The habit's completions with `from` <= date <= `to` (each bound optional), oldest first.
    virtual QCoro::Task<QList<HabitCompletion>> getCompletions(QString habitId, std::optional<DateTime> from = {},
                                                               std::optional<DateTime> to = {}) = 0;
    // The same over every habit, from one read of the store.
    virtual QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> from = {},
                                                                  std::optional<DateTime> to = {}) = 0;
    // The completions of those habits on the local calendar day of `day`, oldest first (one
    // instant by id); the default reads every completion of the day.
    virtual QCoro::Task<QList<HabitCompletion>> getCompletionsOnDay(QStringList habitIds, DateTime day)
    {
        const DateTime local = day.isUtc() ? day.toLocal() : day;
        const DateTime start = DateTime::local(local.year(), local.month(), local.day());
        const DateTime end = DateTime::local(local.year(), local.month(), local.day() + 1).subtract(Duration(1));
        const QSet<QString> wanted(habitIds.cbegin(), habitIds.cend());
        QList<HabitCompletion> completions = co_await getAllCompletions(start, end);
        completions.removeIf([&](const HabitCompletion &c) { return !wanted.contains(c.habitId); });
        co_return completions;
    }
    // Every completion, oldest first, at once and after every change of the completions box.
    [[nodiscard]] virtual WatchHandle watchCompletions(CompletionsListener onData, ErrorListener onError = {}) = 0;
    // Replaces the day's other completions of the habit. NotFoundException "عادت پیدا نشد."
    // for an unknown habit.
    virtual QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) = 0;
    virtual QCoro::Task<void> deleteCompletion(QString id) = 0;
};

} // namespace vevuvi
