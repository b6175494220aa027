/*
 * Declares the note repository built from a local and a remote data source, both held through
 * shared pointers. The list ordering is a static function that sorts in place, so it can be
 * applied to a list of notes without a repository instance.
 */
#pragma once

#include "features/notes/data/datasources/note_local_data_source.h"
#include "features/notes/domain/repositories/note_repository.h"

#include <memory>

namespace vevuvi {

class NoteRepositoryImpl final : public NoteRepository {
public:
    NoteRepositoryImpl(std::shared_ptr<NoteLocalDataSource> local, std::shared_ptr<NoteRemoteDataSource> remote);

    QList<Note> getNotes(bool includeArchived = false) const override;
    WatchHandle watchNotes(NotesListener onData, NotesErrorListener onError = {}) override;
    QList<Note> search(const QString &query) const override;
    Note create(const Note &note) override;
    Note update(const Note &note) override;
    void remove(const QString &id) override;

    // Pinned first, then newest update first.
    static void sortNotes(QList<Note> &notes);

private:
    std::shared_ptr<NoteLocalDataSource> _local;
    std::shared_ptr<NoteRemoteDataSource> _remote;
};

} // namespace vevuvi
