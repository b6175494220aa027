/*
 * Keeps task records in a ModelBox and adds the error rules around it: a blank id or a stored
 * value of the wrong kind becomes an exception, and a throwing listener is reported without ending
 * its watch. watchAll runs through watchKept, and each watch is returned as a TaskWatch whose
 * cancel action owns the underlying subscription.
 */
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_exception.h"
#include "core/extensions/text_helpers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = QString::fromUtf16(DatabaseBoxes::tasks);

// Decoder for the box. Its empty result marks a value that is not a map, which getById must tell
// apart from a missing key.
std::optional<TaskModel> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return TaskModel::fromMap(stored.toMap());
}

} // namespace

// _database is declared before _tasks and so takes its copy of the pointer before the parameter is
// moved into the box. Swapping the two members would leave _database null.
VorrelTaskLocalDataSource::VorrelTaskLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(database), _tasks(std::make_unique<ModelBox<TaskModel>>(std::move(database), kBox, &recordOf))
{
    // Without this, listeners would miss the events that changed no record, which reach them as
    // nullptr.
    _tasks->announceEveryEvent();
}

VorrelTaskLocalDataSource::~VorrelTaskLocalDataSource() = default;

void VorrelTaskLocalDataSource::put(const TaskModel &model)
{
    const QString id = model.id();
    // Checked before the write, so a rejected model leaves the box as it was.
    if (isBlank(id))
        throw ValidationException(u"شناسهٔ کار معتبر نیست."_s);
    _tasks->put(id, Value(model.map()));
}

std::optional<TaskModel> VorrelTaskLocalDataSource::getById(const QString &id) const
{
    std::optional<TaskModel> model = _tasks->get(id);
    // A missing key returns an empty result; only a key that holds something other than a map
    // throws.
    if (!model && _tasks->holdsOther(id))
        throw CacheException(u"فرمت ذخیره‌شدهٔ کار معتبر نیست."_s);
    return model;
}

QList<TaskModel> VorrelTaskLocalDataSource::getAll() const
{
    return _tasks->all();
}

TaskWatch VorrelTaskLocalDataSource::watchAll(ModelsListener onData, ErrorListener onError)
{
    return watchKept(std::move(onData), {}, std::move(onError));
}

TaskWatch VorrelTaskLocalDataSource::watchKept(ModelsListener onData, ChangeListener onChange, ErrorListener onError)
{
    // A listener's failure goes to `onError` too; the watch goes on.
    const auto reported = [onError](const auto &listener, const auto &...arguments) {
        try {
            if (listener)
                listener(arguments...);
        } catch (...) {
            // With no error listener the exception travels on to whoever triggered the event, with
            // its type kept.
            if (!onError)
                throw;
            onError(std::current_exception());
        }
    };
    ModelBox<TaskModel>::KeptChangeListener changes;
    // A missing change listener stays an empty callback instead of being wrapped in a lambda that
    // would look set. This is how the box can tell a watchAll from a watchKept.
    if (onChange) {
        changes = [reported, onChange = std::move(onChange)](const ModelBoxChange<TaskModel> *change) {
            reported(onChange, change);
        };
    }
    auto handle = std::make_shared<WatchHandle>(_tasks->watchKept(
        [reported, onData = std::move(onData)](const QList<TaskModel> &models) { reported(onData, models); },
        std::move(changes),
        [onError](std::exception_ptr failure) {
            if (!onError)
                std::rethrow_exception(failure);
            onError(failure);
        }));
    return TaskWatch([handle] { handle->cancel(); });
}

void VorrelTaskLocalDataSource::remove(const QString &id)
{
    _tasks->remove(id);
}

TaskWatch VorrelTaskLocalDataSource::watchScope(std::function<void()> onChange)
{
    // The descriptor is dropped, so the listener learns only that a scope became active and has to
    // read the records again itself.
    auto subscription = std::make_shared<Subscription>(_database->scopeController().activations().listen(
        [onChange = std::move(onChange)](const DatabaseScopeDescriptor &) {
            if (onChange)
                onChange();
        }));
    return TaskWatch([subscription] { subscription->cancel(); });
}

} // namespace vevuvi
