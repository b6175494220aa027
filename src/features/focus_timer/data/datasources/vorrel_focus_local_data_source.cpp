#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = u"vevuvi_focus_sessions"_s;

std::optional<FocusModel> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return FocusModel::fromMap(stored.toMap());
}

} // namespace

VorrelFocusLocalDataSource::VorrelFocusLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _sessions(std::make_unique<ModelBox<FocusModel>>(std::move(database), kBox, &recordOf))
{
}

VorrelFocusLocalDataSource::~VorrelFocusLocalDataSource() = default;

QList<FocusModel> VorrelFocusLocalDataSource::getAll() const
{
    return _sessions->all();
}

std::optional<FocusModel> VorrelFocusLocalDataSource::getById(const QString &id) const
{
    std::optional<FocusModel> model = _sessions->get(id);
    if (!model && _sessions->holdsOther(id))
        throw CacheException(u"فرمت جلسهٔ تمرکز معتبر نیست."_s);
    return model;
}

WatchHandle VorrelFocusLocalDataSource::watchAll(FocusModelsListener onData,
                                                 std::function<void(std::exception_ptr)> onError)
{
    return _sessions->watch(std::move(onData), std::move(onError));
}

void VorrelFocusLocalDataSource::put(const FocusModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ جلسه معتبر نیست."_s);
    _sessions->put(id, Value(model.toMap()));
}

} // namespace vevuvi
