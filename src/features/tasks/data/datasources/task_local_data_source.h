#pragma once

#include "core/database/model_box.h"
#include "features/tasks/data/models/task_model.h"
#include "features/tasks/domain/repositories/task_watch.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The task records of the active data scope. Errors of the store pass through.
class TaskLocalDataSource {
public:
    using ModelsListener = std::function<void(const QList<TaskModel> &)>;
    // One change of the box; nullptr for a store event that changed no record.
    using ChangeListener = std::function<void(const ModelBoxChange<TaskModel> *)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~TaskLocalDataSource() = default;

    // ValidationException "شناسهٔ کار معتبر نیست." for a record without a usable id.
    virtual void put(const TaskModel &model) = 0;
    // CacheException for a stored value that is not a map.
    virtual std::optional<TaskModel> getById(const QString &id) const = 0;
    // Every stored map, in the store's order; other values are skipped.
    virtual QList<TaskModel> getAll() const = 0;
    // getAll() at once, inside this call, and again after each change of the box, until
    // the watch is cancelled. A failing read goes to `onError` and ends the watch; a failing
    // listener goes there too and the watch goes on.
    [[nodiscard]] virtual TaskWatch watchAll(ModelsListener onData, ErrorListener onError = {}) = 0;
    // watchAll() for a reader that keeps its own form of the records: `onData` gets getAll()
    // at once and whenever that form must be built anew, every other change goes to
    // `onChange` alone. Failures as with watchAll().
    [[nodiscard]] virtual TaskWatch watchKept(ModelsListener onData, ChangeListener onChange,
                                              ErrorListener onError = {}) = 0;
    // A missing key is no error.
    virtual void remove(const QString &id) = 0;
    // Runs `onChange` when another data scope (account) becomes the active one, until the
    // watch is cancelled. None by default.
    [[nodiscard]] virtual TaskWatch watchScope(std::function<void()> onChange)
    {
        (void)onChange;
        return {};
    }
};

} // namespace vevuvi
