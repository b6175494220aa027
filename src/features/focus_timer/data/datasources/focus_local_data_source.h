#pragma once

#include "core/database/model_box.h"
#include "core/shared/watch_handle.h"
#include "features/focus_timer/data/models/focus_model.h"

#include <QList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

using FocusModelsListener = std::function<void(const QList<FocusModel> &)>;
// One change of the box; nullptr for a store event that changed no record.
using FocusChangeListener = std::function<void(const ModelBoxChange<FocusModel> *)>;

// The focus sessions box of the active data scope.
class FocusLocalDataSource {
public:
    virtual ~FocusLocalDataSource() = default;

    // Every map value of the box in the box's order; other values are skipped.
    virtual QList<FocusModel> getAll() const = 0;
    // The records whose stored start lies in [from, to] (no limit on a side left out) and
    // those without a readable start, in the box's order. Every record by default.
    virtual QList<FocusModel> getStartedIn(const std::optional<DateTime> &from, const std::optional<DateTime> &to) const
    {
        (void)from;
        (void)to;
        return getAll();
    }
    // CacheException when the stored value is not a map.
    virtual std::optional<FocusModel> getById(const QString &id) const = 0;
    // getAll at once, then after every change event of the box.
    virtual WatchHandle watchAll(FocusModelsListener onData, std::function<void(std::exception_ptr)> onError) = 0;
    // watchAll for a reader that keeps its own form of the records: `onData` gets getAll at
    // once and whenever that form must be built anew, every other change goes to `onChange`.
    virtual WatchHandle watchKept(FocusModelsListener onData, FocusChangeListener onChange,
                                  std::function<void(std::exception_ptr)> onError) = 0;
    // ValidationException for a record without id; nothing is written then.
    virtual void put(const FocusModel &model) = 0;
};

// Focus sessions reach a server only through sync.
class FocusRemoteDataSource {
public:
    virtual ~FocusRemoteDataSource() = default;
};

class DisabledFocusRemoteDataSource final : public FocusRemoteDataSource {};

} // namespace vevuvi
