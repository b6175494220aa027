/*
 * Turns stored records into sorted note lists and writes notes back. A plain read maps the
 * records, drops archived notes unless asked for them, and sorts. A watch instead keeps its list
 * in a KeptView and feeds single changes into it. Both use listedBefore, so they follow the same
 * order. Create and update check whether the id exists before they write.
 */
#include "features/notes/data/repositories/note_repository_impl.h"

#include "core/database/kept_view.h"
#include "core/errors/app_exception.h"
#include "features/notes/data/mappers/note_mapper.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QList<Note> listedNotes(const QList<Note> &all, bool includeArchived)
{
    QList<Note> notes;
    notes.reserve(all.size());
    for (const Note &note : all) {
        if (includeArchived || !note.isArchived())
            notes.append(note);
    }
    NoteRepositoryImpl::sortNotes(notes);
    return notes;
}

// Maps the archived records too before they are filtered out, so one that the Note constructor
// rejects fails the whole read.
QList<Note> toNotes(const QList<NoteModel> &models, bool includeArchived)
{
    QList<Note> all;
    all.reserve(models.size());
    for (const NoteModel &model : models)
        all.append(NoteMapper::toEntity(model));
    return listedNotes(all, includeArchived);
}

} // namespace

NoteRepositoryImpl::NoteRepositoryImpl(std::shared_ptr<NoteLocalDataSource> local,
                                       std::shared_ptr<NoteRemoteDataSource> remote)
    : _local(std::move(local)), _remote(std::move(remote))
{
}

namespace {

// Pinned first, then the newest change first.
bool listedBefore(const Note &a, const Note &b)
{
    // Equal notes must give false both ways, as the sort needs a strict order. A pinned note from
    // Monday comes before unpinned ones from Wednesday and Tuesday, in that order.
    if (a.isPinned() != b.isPinned())
        return a.isPinned();
    return a.updatedAt().isAfter(b.updatedAt());
}

} // namespace

void NoteRepositoryImpl::sortNotes(QList<Note> &notes)
{
    // Stable, so notes with the same pin state and time keep the order they came in.
    std::stable_sort(notes.begin(), notes.end(), &listedBefore);
}

QList<Note> NoteRepositoryImpl::getNotes(bool includeArchived) const
{
    return toNotes(_local->getAll(), includeArchived);
}

WatchHandle NoteRepositoryImpl::watchNotes(NotesListener onData, NotesErrorListener onError)
{
    // The listed notes are kept: a change maps its record and moves its note only.
    auto view = std::make_shared<KeptView<NoteModel, Note>>(
        &NoteMapper::toEntity, [](const Note &note) { return !note.isArchived(); },
        [](const Note &note) { return note.id(); }, &listedBefore);
    // Reports a failed mapping to onError and returns false; the callers then send no list, and
    // the listener stays with its last one.
    const auto rebuilt = [view, onError](const QList<NoteModel> &models) {
        try {
            view->reset(models);
            return true;
        } catch (...) {
            if (onError)
                onError(std::current_exception());
            return false;
        }
    };
    return _local->watchKept(
        [onData, view, rebuilt](const QList<NoteModel> &models) {
            if (rebuilt(models) && onData)
                onData(view->list());
        },
        [onData, onError, view, rebuilt,
         local = std::weak_ptr<NoteLocalDataSource>(_local)](const ModelBoxChange<NoteModel> *change) {
            try {
                if (change && view->apply(*change) && onData) {
                    onData(view->list());
                    return;
                }
            } catch (...) {
                if (onError)
                    onError(std::current_exception());
                return;
            }
            // Reached when the event carried no change or apply returned false. The records are
            // read again only if the view has become invalid; a view that is still valid is sent
            // as it is.
            if (!view->isValid()) {
                // The callback holds the source weakly, so a watch does not keep it alive; once
                // the source is gone, an invalid view sends nothing more.
                const auto source = local.lock();
                if (!source || !rebuilt(source->getAll()))
                    return;
            }
            if (onData)
                onData(view->list());
        },
        onError);
}

QList<Note> NoteRepositoryImpl::search(const QString &query) const
{
    // Trimmed and in lower case like the texts it is compared with: " Milk " finds "Buy MILK". A
    // blank query returns the whole list.
    const QString needle = query.trimmed().toLower();
    QList<Note> notes = getNotes();
    if (needle.isEmpty())
        return notes;
    QList<Note> found;
    for (const Note &note : notes) {
        // The content is reduced to its plain text first, so a query does not match the markup of
        // the rich format. Tags are tried only if title and content have no match.
        bool keep = note.title().toLower().contains(needle)
                    || NoteRichDocumentCodec::plainText(note.content()).toLower().contains(needle);
        for (qsizetype i = 0; !keep && i < note.tags().size(); ++i)
            keep = note.tags()[i].toLower().contains(needle);
        if (keep)
            found.append(note);
    }
    return found;
}

Note NoteRepositoryImpl::create(const Note &note)
{
    // An unreadable value under this id makes getById throw, so it is not overwritten.
    if (_local->getById(note.id()))
        throw ConflictException(u"این یادداشت از قبل وجود دارد."_s);
    _local->put(NoteMapper::toModel(note));
    return note;
}

Note NoteRepositoryImpl::update(const Note &note)
{
    if (!_local->getById(note.id()))
        throw NotFoundException(u"یادداشت پیدا نشد."_s);
    // Replaces the whole record with the given note. The revision is written as it comes, neither
    // compared with the stored one nor raised.
    _local->put(NoteMapper::toModel(note));
    return note;
}

void NoteRepositoryImpl::remove(const QString &id)
{
    // Does not check first whether the note exists, unlike update.
    _local->remove(id);
}

} // namespace vevuvi
