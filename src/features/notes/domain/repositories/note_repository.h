#pragma once

#include "core/shared/watch_handle.h"
#include "features/notes/domain/note.h"

#include <QList>

#include <exception>
#include <functional>

namespace vevuvi {

using NotesListener = std::function<void(const QList<Note> &)>;
using NotesErrorListener = std::function<void(std::exception_ptr)>;

// The notes of the active account. Lists come pinned first, then newest update first.
class NoteRepository {
public:
    virtual ~NoteRepository() = default;

    virtual QList<Note> getNotes(bool includeArchived = false) const = 0;
    // Unarchived notes at once, then again after every change of the box, until the handle ends.
    virtual WatchHandle watchNotes(NotesListener onData, NotesErrorListener onError = {}) = 0;
    // Title, plain content or a tag containing the trimmed query in any case; never archived notes.
    virtual QList<Note> search(const QString &query) const = 0;
    // ConflictException when the id is stored already.
    virtual Note create(const Note &note) = 0;
    // NotFoundException when the id is not stored.
    virtual Note update(const Note &note) = 0;
    virtual void remove(const QString &id) = 0;
};

} // namespace vevuvi
