/*
 * Wraps a real habit repository and throws a CacheException in place of two calls, listing habits
 * and saving a completion, when the matching flag is set. Everything else is passed straight to
 * the wrapped repository, so a test can break one path while the rest of the store keeps working.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"

#include <memory>

namespace vevuvi::testing {

// A habit repository whose reads of the habits or writes of completions fail on demand.
class FlakyHabitRepository final : public HabitRepository {
public:
    explicit FlakyHabitRepository(std::shared_ptr<HabitRepository> inner) : _inner(std::move(inner)) {}
    // Read at call time, so a test may switch it during its run. Reading one habit, reading
    // completions and the watches go on working.
    bool failReads = false;
    bool failWrites = false;

    QCoro::Task<QList<Habit>> getHabits(bool archived) override
    {
        // This method is not a coroutine, so the exception leaves the call itself before there is
        // a task to await.
        if (failReads)
            throw CacheException(QStringLiteral("خواندن عادت‌ها ممکن نشد."));
        return _inner->getHabits(archived);
    }
    WatchHandle watchHabits(bool archived, HabitsListener onData, ErrorListener onError) override
    {
        return _inner->watchHabits(archived, std::move(onData), std::move(onError));
    }
    QCoro::Task<std::optional<Habit>> getHabitById(QString id) override { return _inner->getHabitById(id); }
    QCoro::Task<Habit> createHabit(Habit habit) override { return _inner->createHabit(habit); }
    QCoro::Task<Habit> updateHabit(Habit habit) override { return _inner->updateHabit(habit); }
    QCoro::Task<void> deleteHabit(QString id) override { return _inner->deleteHabit(id); }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString id, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        return _inner->getCompletions(id, from, to);
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        return _inner->getAllCompletions(from, to);
    }
    WatchHandle watchCompletions(CompletionsListener onData, ErrorListener onError) override
    {
        return _inner->watchCompletions(std::move(onData), std::move(onError));
    }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override
    {
        // Thrown before the wrapped repository is asked, so a failed save leaves the store as it
        // was.
        if (failWrites)
            throw CacheException(QStringLiteral("ثبت انجام نشد."));
        return _inner->saveCompletion(completion);
    }
    QCoro::Task<void> deleteCompletion(QString id) override { return _inner->deleteCompletion(id); }

private:
    std::shared_ptr<HabitRepository> _inner;
};

} // namespace vevuvi::testing
