/*
 * Keeps the notes in one named box and passes reads, watches and writes on to a ModelBox, which
 * uses recordOf to turn stored values into models. Two checks are added here: a lookup by id
 * throws for a value that is no record, and a record without id is not written.
 */
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Stored notes are found under this name; with another one they would no longer appear.
const QString kBox = u"vevuvi_notes"_s;

std::optional<NoteModel> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return NoteModel::fromMap(stored.toMap());
}

} // namespace

VorrelNoteLocalDataSource::VorrelNoteLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _notes(std::make_unique<ModelBox<NoteModel>>(std::move(database), kBox, &recordOf))
{
}

VorrelNoteLocalDataSource::~VorrelNoteLocalDataSource() = default;

QList<NoteModel> VorrelNoteLocalDataSource::getAll() const
{
    return _notes->all();
}

std::optional<NoteModel> VorrelNoteLocalDataSource::getById(const QString &id) const
{
    std::optional<NoteModel> model = _notes->get(id);
    // An absent note and an unreadable value both come back empty from get. Without this check the
    // repository's create would take the id as free and overwrite the value.
    if (!model && _notes->holdsOther(id))
        throw CacheException(u"فرمت یادداشت معتبر نیست."_s);
    return model;
}

WatchHandle VorrelNoteLocalDataSource::watchAll(NoteModelsListener onData,
                                                std::function<void(std::exception_ptr)> onError)
{
    return _notes->watch(std::move(onData), std::move(onError));
}

WatchHandle VorrelNoteLocalDataSource::watchKept(NoteModelsListener onData, NoteChangeListener onChange,
                                                 std::function<void(std::exception_ptr)> onError)
{
    return _notes->watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

void VorrelNoteLocalDataSource::put(const NoteModel &model)
{
    // The key comes from the record itself, so the two agree.
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ یادداشت معتبر نیست."_s);
    _notes->put(id, Value(model.toMap()));
}

void VorrelNoteLocalDataSource::remove(const QString &id)
{
    _notes->remove(id);
}

} // namespace vevuvi
