#pragma once

#include "core/database/model_box.h"
#include "core/datetime/date_time.h"
#include "core/shared/watch_handle.h"
#include "features/habit_tracker/data/models/habit_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The habit and completion records of the active data scope. Errors of the store pass
// through.
class HabitLocalDataSource {
public:
    using HabitsListener = std::function<void(const QList<HabitModel> &)>;
    using CompletionsListener = std::function<void(const QList<HabitCompletionModel> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;
    using CompletionChangeListener = std::function<void(const ModelBoxChange<HabitCompletionModel> &)>;

    virtual ~HabitLocalDataSource() = default;

    // Every stored map in key order; other values and damaged records are skipped.
    virtual QList<HabitModel> getHabits() const = 0;
    // CacheException "فرمت عادت معتبر نیست." for a stored value that is not a map.
    virtual std::optional<HabitModel> getHabit(const QString &id) const = 0;
    // ValidationException "شناسهٔ عادت معتبر نیست." for a record without an id.
    virtual void putHabit(const HabitModel &model) = 0;
    virtual void deleteHabit(const QString &id) = 0;
    // getHabits() at once, inside this call, and after each change of the box, until the
    // watch is cancelled; a failing read goes to `onError` and ends the watch.
    [[nodiscard]] virtual WatchHandle watchHabits(HabitsListener onData, ErrorListener onError = {}) = 0;

    virtual QList<HabitCompletionModel> getCompletions() const = 0;
    virtual std::optional<HabitCompletionModel> getCompletion(const QString &id) const = 0;
    // The completions of one habit, and of one habit on one local day (dayKey()), in key order.
    virtual QList<HabitCompletionModel> getCompletionsOfHabit(const QString &habitId) const = 0;
    virtual QList<HabitCompletionModel> getCompletionsOfHabitOnDay(const QString &habitId, int dayKey) const = 0;
    // The completions of every habit on one local day (dayKey()), in key order.
    virtual QList<HabitCompletionModel> getCompletionsOnDay(int dayKey) const
    {
        QList<HabitCompletionModel> models;
        if (dayKey == 0)
            return models;
        for (const HabitCompletionModel &model : getCompletions()) {
            if (model.dayKey() == dayKey)
                models.append(model);
        }
        return models;
    }
    // getCompletionsOfHabit() one at a time, without a list; `visit` must not write.
    virtual void forEachCompletionOfHabit(const QString &habitId,
                                          const std::function<void(const HabitCompletionModel &)> &visit) const
    {
        for (const HabitCompletionModel &model : getCompletionsOfHabit(habitId))
            visit(model);
    }
    // The completions whose date lies in [from, to] (either bound open when nullopt) and those
    // without a readable date, in key order.
    virtual QList<HabitCompletionModel> getCompletionsBetween(std::optional<DateTime> from,
                                                              std::optional<DateTime> to) const = 0;
    // A number that changes with every change of the stored completions; 0 when unknown.
    virtual quint64 completionsStamp() const { return 0; }
    // ValidationException "شناسهٔ ثبت عادت معتبر نیست." for a record without an id.
    virtual void putCompletion(const HabitCompletionModel &model) = 0;
    virtual void deleteCompletion(const QString &id) = 0;
    // One store write; nothing is removed when a key is refused.
    virtual void deleteCompletions(const QStringList &ids) = 0;
    // Writes `model` and deletes `removedIds` in one store write: all of it or none.
    virtual void replaceCompletions(const QStringList &removedIds, const HabitCompletionModel &model) = 0;
    [[nodiscard]] virtual WatchHandle watchCompletions(CompletionsListener onData, ErrorListener onError = {}) = 0;
    // Each changed completion once the store has raised it; nothing at once.
    [[nodiscard]] virtual WatchHandle watchCompletionChanges(CompletionChangeListener onChange) = 0;
};

} // namespace vevuvi
