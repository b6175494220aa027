#pragma once

#include "core/errors/failure.h"
#include "features/notes/domain/note.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class NoteViewStatus { initial, loading, ready, saving, failure };
enum class NoteAutosaveStatus { idle, saving, saved, failure };

// The notes list and the editor's saves. No value equality: every emission is a new state.
struct NoteState {
    NoteViewStatus status = NoteViewStatus::initial;
    // The search result when the query is not blank, else allNotes.
    QList<Note> notes;
    // Every unarchived note in list order.
    QList<Note> allNotes;
    // As typed, not trimmed.
    QString query;
    NoteAutosaveStatus autosaveStatus = NoteAutosaveStatus::idle;
    std::optional<Note> autosavedNote;
    std::optional<Note> lastDeletedNote;
    std::optional<Failure> failure;
    // One-shot success text.
    std::optional<QString> message;
    // Grows with each new message or failure text; pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
    // The request a create, update or delete was sent with, on its own saving, ready and
    // failure states only.
    std::optional<quint64> requestId;
    // The note that request's create or update wrote, also when the reload after it failed.
    std::optional<Note> savedNote;
};

} // namespace vevuvi
