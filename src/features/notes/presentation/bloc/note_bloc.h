#pragma once

#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/notes/presentation/bloc/note_event.h"
#include "features/notes/presentation/bloc/note_state.h"

#include <functional>
#include <memory>

namespace vevuvi {

class CreateNote;
class DeleteNote;
class GetNotes;
class RestoreNote;
class SearchNotes;
class UpdateNote;

// Drives the notes list and the note editor: every action is one use case followed by a
// reload, with a status, a one-shot message and a failure. Autosaves only move the
// autosave status.
class NoteBloc final : public Bloc<NoteState, NoteEvent> {
    Q_OBJECT

public:
    struct UseCases {
        std::shared_ptr<GetNotes> getNotes;
        std::shared_ptr<SearchNotes> searchNotes;
        std::shared_ptr<CreateNote> createNote;
        std::shared_ptr<UpdateNote> updateNote;
        std::shared_ptr<DeleteNote> deleteNote;
        std::shared_ptr<RestoreNote> restoreNote;
    };

    explicit NoteBloc(UseCases useCases);
    ~NoteBloc() override;

    // An autosave written before this returns (the store is synchronous), then its states.
    // The stored note, or none when it failed.
    std::optional<Note> autosaveNow(const Note &note);
    // The first autosave of a new note: the note is created, with the states of an autosave
    // (no message). The new note, or none when it failed.
    std::optional<Note> autosaveNewNow(const CreateNoteInput &input);
    // A create written at once for an editor that is going away; its states follow as for
    // NoteCreateRequested. The new note, or none when it failed.
    std::optional<Note> createNow(const CreateNoteInput &input);

protected:
    QCoro::Task<> onEvent(NoteEvent event) override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(NoteState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    struct Lists {
        QList<Note> notes;
        QList<Note> all;
    };
    Lists reload(const QString &query) const;
    void load(const QString &query);
    // An autosave's states around one write.
    std::optional<Note> autosaveWith(const std::function<Note()> &write);
    // Saving, the action, the reload and ready with the message; failure otherwise.
    void run(const std::function<std::optional<Note>()> &action, const QString &message,
             std::optional<quint64> requestId);
    void emitWith(const std::function<void(NoteState &)> &change);

    UseCases _u;
};

} // namespace vevuvi
