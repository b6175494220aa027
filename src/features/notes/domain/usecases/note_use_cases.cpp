/*
 * Runs the note operations against the repository. Create and update first clean the title, then
 * validate it, so the checks see the text that will be stored and a refusal comes before any
 * write. The other operations pass their argument straight on.
 */
#include "features/notes/domain/usecases/note_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/validators/title_text.h"
#include "features/notes/domain/repositories/note_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The title that is stored: without bidi controls, trimmed.
QString cleanTitle(const QString &title)
{
    return TitleText::withoutBidiControls(title).trimmed();
}

// Expects a cleaned title, since it is not trimmed here. Content is trimmed for the test only, so
// its outer whitespace is stored.
void validate(const QString &title, const QString &content)
{
    if (title.isEmpty() && content.trimmed().isEmpty())
        throw ValidationException(u"یادداشت نمی‌تواند کاملاً خالی باشد."_s);
    if (TitleText::hasControl(title) || TitleText::hasLoneSurrogate(title)) {
        const QString message = u"عنوان شامل نویسهٔ نامعتبر است."_s;
        throw ValidationException(message, u"validation_error"_s, {{u"title"_s, message}});
    }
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
    const QString title = cleanTitle(input.title);
    validate(title, input.content);
    // One reading serves both times, so a new note starts with equal creation and update times.
    const DateTime now = _clock->utcNow();
    NoteFields f;
    f.id = _uuid->generateSortable();
    f.title = title;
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
    const QString title = cleanTitle(note.title());
    validate(title, note.content());
    // The caller's note stays unchanged. Revision 4 becomes 5, which also makes the result unequal
    // to the note passed in.
    const Note next = note.copyWith({.title = title, .updatedAt = _clock->utcNow(), .revision = note.revision() + 1});
    _repository->update(next);
    return next;
}

void DeleteNote::operator()(const QString &id) const
{
    _repository->remove(id);
}

void RestoreNote::operator()(const Note &note) const
{
    // Id, times and revision stay as they were; an id that is still stored is a conflict, as on
    // any create.
    _repository->create(note);
}

} // namespace vevuvi
