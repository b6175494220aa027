#include "features/notes/domain/usecases/note_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/notes/domain/repositories/note_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void validate(const QString &title, const QString &content)
{
    if (title.trimmed().isEmpty() && content.trimmed().isEmpty())
        throw ValidationException(u"یادداشت نمی‌تواند کاملاً خالی باشد."_s);
}

} // namespace

QList<Note> GetNotes::operator()() const
{
    return _repository->getNotes(false);
}

QList<Note> SearchNotes::operator()(const QString &query) const
{
    return _repository->search(query);
}

Note CreateNote::operator()(const CreateNoteInput &input) const
{
    validate(input.title, input.content);
    const DateTime now = _clock->utcNow();
    NoteFields f;
    f.id = _uuid->generateSortable();
    f.title = input.title.trimmed();
    f.content = input.content;
    f.tags = input.tags;
    f.createdAt = now;
    f.updatedAt = now;
    f.todayDate = input.todayDate;
    f.showEveryDay = input.showEveryDay;
    return _repository->create(Note(std::move(f)));
}

Note UpdateNote::operator()(const Note &note) const
{
    validate(note.title(), note.content());
    const Note next = note.copyWith(
        {.title = note.title().trimmed(), .updatedAt = _clock->utcNow(), .revision = note.revision() + 1});
    _repository->update(next);
    return next;
}

void DeleteNote::operator()(const QString &id) const
{
    _repository->remove(id);
}

void RestoreNote::operator()(const Note &note) const
{
    _repository->create(note);
}

} // namespace vevuvi
