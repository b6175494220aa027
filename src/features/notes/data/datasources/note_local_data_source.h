#pragma once

#include "core/database/model_box.h"
#include "core/shared/watch_handle.h"
#include "features/notes/data/models/note_model.h"

#include <QList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

using NoteModelsListener = std::function<void(const QList<NoteModel> &)>;
// One change of the box; nullptr for a store event that changed no record.
using NoteChangeListener = std::function<void(const ModelBoxChange<NoteModel> *)>;

// The notes box of the active data scope.
class NoteLocalDataSource {
public:
    virtual ~NoteLocalDataSource() = default;

    // Every map value of the box in the box's order; other values and damaged records are skipped.
    virtual QList<NoteModel> getAll() const = 0;
    // CacheException when the stored value is not a map.
    virtual std::optional<NoteModel> getById(const QString &id) const = 0;
    // getAll at once, then after every change event of the box.
    virtual WatchHandle watchAll(NoteModelsListener onData, std::function<void(std::exception_ptr)> onError) = 0;
    // watchAll for a reader that keeps its own form of the records: `onData` gets getAll at
    // once and whenever that form must be built anew, every other change goes to `onChange`.
    virtual WatchHandle watchKept(NoteModelsListener onData, NoteChangeListener onChange,
                                  std::function<void(std::exception_ptr)> onError) = 0;
    // ValidationException for a record without id.
    virtual void put(const NoteModel &model) = 0;
    virtual void remove(const QString &id) = 0;
};

// Notes never reach a server.
class NoteRemoteDataSource {
public:
    virtual ~NoteRemoteDataSource() = default;
};

class DisabledNoteRemoteDataSource final : public NoteRemoteDataSource {};

} // namespace vevuvi
