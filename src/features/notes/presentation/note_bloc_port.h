#pragma once

#include "core/shared/state_machine.h"
#include "features/notes/domain/note.h"

#include <QList>

#include <variant>

namespace vevuvi {

enum class NoteViewStatus { initial, loading, ready, failure };

struct NoteState {
    NoteViewStatus status = NoteViewStatus::initial;
    QList<Note> notes;
};

// Reload the note list.
struct NoteStarted {};
using NoteEvent = std::variant<NoteStarted>;

// The note list state machine as the shell and its pages use it.
class NoteBlocPort : public Cubit<NoteState> {
public:
    virtual void add(NoteEvent event) = 0;

protected:
    NoteBlocPort() : Cubit<NoteState>(NoteState{}) {}
};

// Holds no notes: a reload ends ready and empty.
class EmptyNoteBloc final : public NoteBlocPort {
public:
    void add(NoteEvent) override { emitState(NoteState{NoteViewStatus::ready, {}}); }
};

} // namespace vevuvi
