/*
 * Runs note use cases and publishes the states around each one. Every path emits an in-progress
 * state, performs its write if it has one, re-reads the lists through reload, then emits the
 * result; an exception is mapped to a Failure and emitted instead of leaving the method. Events
 * enter through onEvent and share these paths with the calls that return a note directly. All
 * states are built by emitWith from the current one, so a field that no step touches carries over.
 */
#include "features/notes/presentation/bloc/note_bloc.h"

#include "core/errors/error_mapper.h"
#include "features/notes/domain/usecases/note_use_cases.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// Inherits the call operator of each lambda, so std::visit picks the handler by event type. An
// event type without a handler fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

// Every pointer must be set, because the methods dereference them unchecked.
NoteBloc::NoteBloc(UseCases useCases) : Bloc<NoteState, NoteEvent>(NoteState{}), _u(std::move(useCases)) {}

NoteBloc::~NoteBloc() = default;

// Edits a copy of the current state and emits it. The two fields that belong to a single request
// are cleared before change runs, so a step that wants them in its state must set them each time;
// run therefore sets requestId in its saving state and again in the final one.
void NoteBloc::emitWith(const std::function<void(NoteState &)> &change)
{
    NoteState next = state();
    next.requestId = std::nullopt;
    next.savedNote = std::nullopt;
    change(next);
    emitState(std::move(next));
}

// Exceptions pass to the caller, whose catch block turns them into a failure state.
NoteBloc::Lists NoteBloc::reload(const QString &query) const
{
    Lists lists;
    lists.all = (*_u.getNotes)();
    // A query of only spaces counts as empty and reuses the full list without a search. Any other
    // query is passed on untrimmed.
    lists.notes = query.trimmed().isEmpty() ? lists.all : (*_u.searchNotes)(query);
    return lists;
}

void NoteBloc::load(const QString &query)
{
    emitWith([&](NoteState &s) {
        s.status = NoteViewStatus::loading;
        // Stored before the read, so a failed search still leaves the new query in the state, and
        // later reloads use it.
        s.query = query;
        s.failure = std::nullopt;
        s.message = std::nullopt;
    });
    try {
        Lists lists = reload(query);
        emitWith([&](NoteState &s) {
            s.status = NoteViewStatus::ready;
            s.notes = std::move(lists.notes);
            s.allNotes = std::move(lists.all);
        });
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        // The lists are not touched, so the previous notes stay in the failure state.
        emitWith([&](NoteState &s) {
            s.status = NoteViewStatus::failure;
            s.failure = failure;
        });
    }
}

void NoteBloc::run(const std::function<std::optional<Note>()> &action, const QString &message,
                   std::optional<quint64> requestId)
{
    emitWith([&](NoteState &s) {
        s.status = NoteViewStatus::saving;
        s.failure = std::nullopt;
        s.message = std::nullopt;
        s.requestId = requestId;
    });
    // Declared outside the try so the catch block can tell two failures apart: if the write
    // throws, savedNote is empty; if the write succeeds and the reload throws, savedNote holds the
    // written note.
    std::optional<Note> saved;
    try {
        saved = action();
        Lists lists = reload(state().query);
        emitWith([&](NoteState &s) {
            s.status = NoteViewStatus::ready;
            s.notes = std::move(lists.notes);
            s.allNotes = std::move(lists.all);
            s.message = message;
            s.requestId = requestId;
            s.savedNote = saved;
        });
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        emitWith([&](NoteState &s) {
            s.status = NoteViewStatus::failure;
            s.failure = failure;
            s.requestId = requestId;
            s.savedNote = saved;
        });
    }
}

std::optional<Note> NoteBloc::autosaveNow(const Note &note)
{
    return autosaveWith([&] { return (*_u.updateNote)(note); });
}

std::optional<Note> NoteBloc::autosaveNewNow(const CreateNoteInput &input)
{
    return autosaveWith([&] { return (*_u.createNote)(input); });
}

// The saving and failure states leave status alone, but success sets it to ready because the lists
// are fresh, which also replaces an earlier failure status.
std::optional<Note> NoteBloc::autosaveWith(const std::function<Note()> &write)
{
    // A closed machine drops its states, but the write still happens.
    emitWith([&](NoteState &s) {
        s.autosaveStatus = NoteAutosaveStatus::saving;
        s.autosavedNote = std::nullopt;
        s.failure = std::nullopt;
    });
    std::optional<Note> stored;
    try {
        stored = write();
        Lists lists = reload(state().query);
        emitWith([&](NoteState &s) {
            s.status = NoteViewStatus::ready;
            s.notes = std::move(lists.notes);
            s.allNotes = std::move(lists.all);
            s.autosaveStatus = NoteAutosaveStatus::saved;
            s.autosavedNote = stored;
            s.message = std::nullopt;
        });
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        emitWith([&](NoteState &s) {
            s.autosaveStatus = NoteAutosaveStatus::failure;
            s.failure = failure;
        });
    }
    // Set before the reload, so a write that succeeded is returned even when the reload threw and
    // the state reports a failure.
    return stored;
}

std::optional<Note> NoteBloc::createNow(const CreateNoteInput &input)
{
    // run returns nothing, so the action leaves its note here as well. The value survives a
    // failing reload.
    std::optional<Note> created;
    run(
        [&]() -> std::optional<Note> {
            created = (*_u.createNote)(input);
            return created;
        },
        u"یادداشت ساخته شد."_s, std::nullopt);
    return created;
}

// The event is taken by value and lives in the coroutine frame, which keeps the references held by
// the handlers valid. Nothing is awaited, so a handler finishes its write, reload and states in
// one go.
QCoro::Task<> NoteBloc::onEvent(NoteEvent event)
{
    std::visit(Overloaded{
                   [this](const NoteStarted &) { load(state().query); },
                   [this](const NoteSearchChanged &e) { load(e.query); },
                   [this](const NoteCreateRequested &e) {
                       run([&]() -> std::optional<Note> { return (*_u.createNote)(e.input); }, u"یادداشت ساخته شد."_s,
                           e.requestId);
                   },
                   [this](const NoteUpdateRequested &e) {
                       run([&]() -> std::optional<Note> { return (*_u.updateNote)(e.note); }, u"یادداشت ذخیره شد."_s,
                           e.requestId);
                   },
                   [this](const NoteAutosaveRequested &e) { autosaveNow(e.note); },
                   [this](const NoteDeleteRequested &e) {
                       // Looked up before the delete, since the reload replaces allNotes. If the
                       // id is not in that list the delete still runs, but lastDeletedNote stays
                       // empty.
                       std::optional<Note> found;
                       for (const Note &note : state().allNotes) {
                           if (note.id() == e.id) {
                               found = note;
                               break;
                           }
                       }
                       emitWith([&](NoteState &s) {
                           s.status = NoteViewStatus::saving;
                           s.failure = std::nullopt;
                           s.message = std::nullopt;
                           // Drops the note of an earlier delete, so a failure of this one does
                           // not leave it on offer.
                           s.lastDeletedNote = std::nullopt;
                           s.requestId = e.requestId;
                       });
                       try {
                           (*_u.deleteNote)(e.id);
                           Lists lists = reload(state().query);
                           emitWith([&](NoteState &s) {
                               s.status = NoteViewStatus::ready;
                               s.notes = std::move(lists.notes);
                               s.allNotes = std::move(lists.all);
                               // Set only once the delete and the reload have both succeeded.
                               s.lastDeletedNote = found;
                               s.message = u"یادداشت حذف شد."_s;
                               s.requestId = e.requestId;
                           });
                       } catch (...) {
                           const Failure failure = ErrorMapper::mapCurrent();
                           emitWith([&](NoteState &s) {
                               s.status = NoteViewStatus::failure;
                               s.failure = failure;
                               s.requestId = e.requestId;
                           });
                       }
                   },
                   [this](const NoteRestoreRequested &e) {
                       // lastDeletedNote is kept here and cleared only on success, so after a
                       // failed restore the state still holds the note.
                       emitWith([&](NoteState &s) {
                           s.status = NoteViewStatus::saving;
                           s.failure = std::nullopt;
                           s.message = std::nullopt;
                       });
                       try {
                           (*_u.restoreNote)(e.note);
                           Lists lists = reload(state().query);
                           emitWith([&](NoteState &s) {
                               s.status = NoteViewStatus::ready;
                               s.notes = std::move(lists.notes);
                               s.allNotes = std::move(lists.all);
                               s.lastDeletedNote = std::nullopt;
                               s.message = u"یادداشت بازگردانده شد."_s;
                           });
                       } catch (...) {
                           const Failure failure = ErrorMapper::mapCurrent();
                           emitWith([&](NoteState &s) {
                               s.status = NoteViewStatus::failure;
                               s.failure = failure;
                           });
                       }
                   },
                   [this](const NotePinToggled &e) {
                       run(
                           [&]() -> std::optional<Note> {
                               // The flag is flipped from the note in the event, not from the
                               // stored one: sending the same unpinned note twice stores it pinned
                               // both times.
                               return (*_u.updateNote)(e.note.copyWith({.isPinned = !e.note.isPinned()}));
                           },
                           u"وضعیت سنجاق تغییر کرد."_s, std::nullopt);
                   },
                   [this](const NoteArchiveToggled &e) {
                       run(
                           [&]() -> std::optional<Note> {
                               return (*_u.updateNote)(e.note.copyWith({.isArchived = !e.note.isArchived()}));
                           },
                           u"وضعیت بایگانی تغییر کرد."_s, std::nullopt);
                   },
               },
               event);
    co_return;
}

} // namespace vevuvi
