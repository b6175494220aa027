/*
 * Defines the requests NoteBloc accepts, as plain values in one variant that onEvent dispatches by
 * type.
 */
#pragma once

#include "features/notes/domain/note.h"
#include "features/notes/domain/usecases/create_note_input.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Reload with the current query.
struct NoteStarted {};
struct NoteSearchChanged {
    QString query;
};
struct NoteCreateRequested {
    CreateNoteInput input;
    // Repeated in the states this request causes; may be empty.
    std::optional<quint64> requestId;
};
struct NoteUpdateRequested {
    Note note;
    std::optional<quint64> requestId;
};
struct NoteAutosaveRequested {
    Note note;
};
struct NoteDeleteRequested {
    QString id;
    std::optional<quint64> requestId;
};
struct NoteRestoreRequested {
    Note note;
};
// Carries the note with its flag as it was before the toggle; the handler inverts it.
struct NotePinToggled {
    Note note;
};
struct NoteArchiveToggled {
    Note note;
};

using NoteEvent =
    std::variant<NoteStarted, NoteSearchChanged, NoteCreateRequested, NoteUpdateRequested, NoteAutosaveRequested,
                 NoteDeleteRequested, NoteRestoreRequested, NotePinToggled, NoteArchiveToggled>;

} // namespace vevuvi
