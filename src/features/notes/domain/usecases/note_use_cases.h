#pragma once

#include "features/notes/domain/note.h"
#include "features/notes/domain/usecases/create_note_input.h"

#include <memory>

namespace vevuvi {

class ClockService;
class NoteRepository;
class UuidService;

// The notes feature's operations, one class each.

class GetNotes {
public:
    explicit GetNotes(std::shared_ptr<NoteRepository> repository) : _repository(std::move(repository)) {}
    // Unarchived notes, pinned first, then newest first.
    QList<Note> operator()() const;

private:
    std::shared_ptr<NoteRepository> _repository;
};

class SearchNotes {
public:
    explicit SearchNotes(std::shared_ptr<NoteRepository> repository) : _repository(std::move(repository)) {}
    QList<Note> operator()(const QString &query) const;

private:
    std::shared_ptr<NoteRepository> _repository;
};

// A new note with a fresh time-ordered id; a note blank in title and content is refused, and
// so is a title with a control character or a lone surrogate. Titles lose their bidi controls.
class CreateNote {
public:
    CreateNote(std::shared_ptr<NoteRepository> repository, std::shared_ptr<UuidService> uuid,
               std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _uuid(std::move(uuid)), _clock(std::move(clock))
    {
    }
    Note operator()(const CreateNoteInput &input) const;

private:
    std::shared_ptr<NoteRepository> _repository;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

// Stores the note with its title cleaned and checked as on create, the current time and the
// next revision.
class UpdateNote {
public:
    UpdateNote(std::shared_ptr<NoteRepository> repository, std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _clock(std::move(clock))
    {
    }
    Note operator()(const Note &note) const;

private:
    std::shared_ptr<NoteRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

class DeleteNote {
public:
    explicit DeleteNote(std::shared_ptr<NoteRepository> repository) : _repository(std::move(repository)) {}
    void operator()(const QString &id) const;

private:
    std::shared_ptr<NoteRepository> _repository;
};

// Writes a deleted note back exactly as it was.
class RestoreNote {
public:
    explicit RestoreNote(std::shared_ptr<NoteRepository> repository) : _repository(std::move(repository)) {}
    void operator()(const Note &note) const;

private:
    std::shared_ptr<NoteRepository> _repository;
};

} // namespace vevuvi
