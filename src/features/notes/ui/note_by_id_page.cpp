/*
 * Shows one of three views for a note id: the editor, a waiting view or a missing view. The
 * constructor looks the id up in the current list and, on a miss, asks for a reload. Later changes
 * of the shared notes state run onNotesChanged(), which settles the lookup, and then render(),
 * which picks the view.
 */
#include "features/notes/ui/note_by_id_page.h"

namespace vevuvi {
namespace {

// The result points into `notes`, so callers copy the note before the list can change.
const Note *findNote(const QList<Note> &notes, const QString &id)
{
    for (const Note &note : notes) {
        if (note.id() == id)
            return &note;
    }
    return nullptr;
}

} // namespace

NoteByIdPage::NoteByIdPage(QString noteId, std::shared_ptr<Cubit<NoteState>> notes, std::function<void()> reload,
                           std::function<QWidget *(const Note &)> editor, EntityPageBuilders builders, QWidget *parent)
    : EntityByIdPageBase(parent),
      _noteId(std::move(noteId)),
      _notes(std::move(notes)),
      _editor(std::move(editor)),
      _builders(std::move(builders))
{
    _lastNotes = _notes->state().notes;
    if (const Note *note = findNote(_lastNotes, _noteId)) {
        _kept = *note;
    } else {
        _waiting = true;
        if (reload)
            reload();
    }
    connect(_notes.get(), &StateMachineBase::changed, this, [this] { onNotesChanged(); });
    render();
}

NoteByIdPage::~NoteByIdPage()
{
    // The editor inside stores its pending edits as it goes, after this page's members: the
    // state that store sends must not reach the page any more.
    disconnect(_notes.get(), nullptr, this, nullptr);
}

void NoteByIdPage::onNotesChanged()
{
    const NoteState &state = _notes->state();
    if (state.notes != _lastNotes) {
        _lastNotes = state.notes;
        // Once a note is kept, a later list without it changes nothing. Until then, a new list
        // that lacks it ends the wait only with status ready or failure; while loading, the wait
        // goes on.
        if (!_kept) {
            if (const Note *note = findNote(state.notes, _noteId)) {
                _kept = *note;
                _waiting = false;
            } else if (state.status == NoteViewStatus::ready || state.status == NoteViewStatus::failure) {
                _waiting = false;
            }
        }
    } else if (!_kept && _waiting
               && (state.status == NoteViewStatus::ready || state.status == NoteViewStatus::failure)) {
        // The reload ended with the same list: the note is not there.
        _waiting = false;
    }
    render();
}

void NoteByIdPage::render()
{
    const NoteState &state = _notes->state();
    std::optional<Note> note = _kept;
    if (!note) {
        if (const Note *found = findNote(state.notes, _noteId))
            note = *found;
    }
    if (note) {
        // The builder captures its own copy, since `note` is local to this call.
        const Note found = *note;
        show(EntityPageView::editor, found.id(), [this, found] { return _editor(found); });
    } else if (_waiting || state.status == NoteViewStatus::initial || state.status == NoteViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

} // namespace vevuvi
