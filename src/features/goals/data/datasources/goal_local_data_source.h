#pragma once

#include "core/database/model_box.h"
#include "core/shared/watch_handle.h"
#include "features/goals/data/models/goal_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The goal records of the active scope.
class GoalLocalDataSource {
public:
    using ModelsListener = std::function<void(const QList<GoalModel> &)>;
    // One change of the box; nullptr for a store event that changed no record.
    using ChangeListener = std::function<void(const ModelBoxChange<GoalModel> *)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~GoalLocalDataSource() = default;

    // CacheException "فرمت هدف معتبر نیست." for a stored value that is no map.
    virtual std::optional<GoalModel> getById(const QString &id) const = 0;
    // Every map value in the box's order; other values and damaged records are skipped.
    virtual QList<GoalModel> getAll() const = 0;
    // getAll at once and after every change of the box.
    [[nodiscard]] virtual WatchHandle watchAll(ModelsListener onData, ErrorListener onError = {}) = 0;
    // watchAll for a reader that keeps its own form of the records: `onData` gets getAll at
    // once and whenever that form must be built anew, every other change goes to `onChange`.
    [[nodiscard]] virtual WatchHandle watchKept(ModelsListener onData, ChangeListener onChange,
                                                ErrorListener onError = {}) = 0;
    // ValidationException "شناسهٔ هدف معتبر نیست." without an id.
    virtual void put(const GoalModel &model) = 0;
    // put() made ready to go to the store beside a write of another box; nothing when this
    // source cannot, and then put() is the way.
    virtual std::optional<ModelBoxWrite> preparePut(const GoalModel &model)
    {
        (void)model;
        return std::nullopt;
    }
    virtual void deleteGoal(const QString &id) = 0;
};

// The saved revision records of every goal of the active scope.
class GoalRevisionLocalDataSource {
public:
    virtual ~GoalRevisionLocalDataSource() = default;

    // FormatError "Revision id is required." without an id.
    virtual void put(const GoalRevisionModel &model) = 0;
    // Every map whose "goalId" text is this id, in key order.
    virtual QList<GoalRevisionModel> getForGoal(const QString &goalId) const = 0;
    // getForGoal() one record at a time, without a list; `visit` must not write.
    virtual void forEachForGoal(const QString &goalId,
                                const std::function<void(const GoalRevisionModel &)> &visit) const
    {
        for (const GoalRevisionModel &model : getForGoal(goalId))
            visit(model);
    }
    virtual std::optional<GoalRevisionModel> getById(const QString &id) const = 0;
    // Each change of the revision records once the store has raised it (none at once), for a
    // reader that keeps what it read; an inactive handle when this source does not tell them.
    [[nodiscard]] virtual WatchHandle
    watchChanges(std::function<void(const ModelBoxChange<GoalRevisionModel> &)> onChange)
    {
        (void)onChange;
        return {};
    }
    // One store call.
    virtual void deleteAll(const QStringList &ids) = 0;
    // put() and then deleteAll() of `removals`.
    virtual void write(const GoalRevisionModel &model, const QStringList &removals)
    {
        put(model);
        deleteAll(removals);
    }
    // write() of `model` (only the removals when it is null) and the prepared write of
    // another box in one store call: both or neither; the prepared write is taken. False
    // when this source cannot, and then nothing is written and `alongside` is left as it is.
    virtual bool writeAlongside(const GoalRevisionModel *model, const QStringList &removals, ModelBoxWrite &alongside)
    {
        (void)model;
        (void)removals;
        (void)alongside;
        return false;
    }
};

// The goal feature has no server of its own: the port has no operations.
class GoalRemoteDataSource {
public:
    virtual ~GoalRemoteDataSource() = default;
};

class DisabledGoalRemoteDataSource final : public GoalRemoteDataSource {};

} // namespace vevuvi
