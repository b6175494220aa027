/*
 * Declares the note data source that works on a database box and hides the box behind the abstract
 * interface.
 */
#pragma once

#include "core/database/model_box.h"
#include "features/notes/data/datasources/note_local_data_source.h"

#include <memory>

namespace vevuvi {

// A forward declaration is enough, as the database is only passed on through a shared pointer.
class AppDatabase;

// Notes in vevuvi_notes, through a kept model box.
class VorrelNoteLocalDataSource final : public NoteLocalDataSource {
public:
    explicit VorrelNoteLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelNoteLocalDataSource() override;

    QList<NoteModel> getAll() const override;
    std::optional<NoteModel> getById(const QString &id) const override;
    WatchHandle watchAll(NoteModelsListener onData, std::function<void(std::exception_ptr)> onError) override;
    WatchHandle watchKept(NoteModelsListener onData, NoteChangeListener onChange,
                          std::function<void(std::exception_ptr)> onError) override;
    void put(const NoteModel &model) override;
    void remove(const QString &id) override;

private:
    // Set in the constructor and kept for the object's whole life, so the methods use it without a
    // null check.
    std::unique_ptr<ModelBox<NoteModel>> _notes;
};

} // namespace vevuvi
