/*
 * Keeps notes in a plain list behind the repository interface and assembles a note machine over
 * any repository. Listing, watching and searching all go through `getNotes`, while the writing
 * methods locate their note by id with `indexOf`. Writes ignore `failReads`, so a test can let a
 * write land and make the reload after it fail. Tests may also fill or clear `notes` directly,
 * which leaves the `writes` counter alone.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/domain/usecases/note_use_cases.h"
#include "features/notes/presentation/bloc/note_bloc.h"

#include <memory>

namespace vevuvi::testing {

// Notes in memory, with the repository's order; `failReads` makes every read throw.
class InMemoryNoteRepository final : public NoteRepository {
public:
    // Filters into a new list and sorts that one, so `notes` itself stays in insertion order and
    // `notes[0]` need not be the first note returned here.
    QList<Note> getNotes(bool includeArchived = false) const override
    {
        if (failReads)
            throw CacheException(QStringLiteral("فرمت یادداشت معتبر نیست."));
        QList<Note> out;
        for (const Note &note : notes) {
            if (includeArchived || !note.isArchived())
                out.append(note);
        }
        NoteRepositoryImpl::sortNotes(out);
        return out;
    }
    WatchHandle watchNotes(NotesListener onData, NotesErrorListener) override
    {
        // The listener is called once, before this returns, and later writes are not reported.
        // With `failReads` set the exception leaves this call directly.
        onData(getNotes());
        return {};
    }
    QList<Note> search(const QString &query) const override
    {
        QList<Note> out;
        for (const Note &note : getNotes()) {
            // Only titles are searched, among unarchived notes. A query of blanks trims to an
            // empty string, which every title contains, so it matches them all.
            if (note.title().contains(query.trimmed(), Qt::CaseInsensitive))
                out.append(note);
        }
        return out;
    }
    Note create(const Note &note) override
    {
        // Checked before appending, so a conflict changes neither the list nor the counter.
        if (indexOf(note.id()) >= 0)
            throw ConflictException(QStringLiteral("این یادداشت از قبل وجود دارد."));
        notes.append(note);
        ++writes;
        return note;
    }
    Note update(const Note &note) override
    {
        const qsizetype i = indexOf(note.id());
        if (i < 0)
            throw NotFoundException(QStringLiteral("یادداشت پیدا نشد."));
        // The note is stored exactly as given; a higher revision or new update time has to be set
        // by the caller.
        notes[i] = note;
        ++writes;
        return note;
    }
    void remove(const QString &id) override
    {
        if (const qsizetype i = indexOf(id); i >= 0)
            notes.removeAt(i);
        // Counted even when the id was unknown, as removing a missing note is not an error here.
        ++writes;
    }

    qsizetype indexOf(const QString &id) const
    {
        for (qsizetype i = 0; i < notes.size(); ++i) {
            if (notes[i].id() == id)
                return i;
        }
        return -1;
    }

    QList<Note> notes;
    bool failReads = false;
    int writes = 0;
};

// A note machine over a repository.
inline std::shared_ptr<NoteBloc> makeNoteBloc(std::shared_ptr<NoteRepository> repository,
                                              std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
{
    // `clock` is copied because both the create and update use cases need it; `uuid` has a single
    // user and can be moved. All six use cases share one repository.
    return std::make_shared<NoteBloc>(
        NoteBloc::UseCases{std::make_shared<GetNotes>(repository), std::make_shared<SearchNotes>(repository),
                           std::make_shared<CreateNote>(repository, std::move(uuid), clock),
                           std::make_shared<UpdateNote>(repository, clock), std::make_shared<DeleteNote>(repository),
                           std::make_shared<RestoreNote>(repository)});
}

} // namespace vevuvi::testing
