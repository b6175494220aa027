/*
 * Keeps focus sessions in a ModelBox that turns stored maps into models and maintains two indexes
 * over them. A session with a usable start is in the range index, any other in the unplaced slice.
 * placeOf decides both, so a query for a period can join the two without losing or doubling a
 * record. Reads without limits and the watches go directly to the box.
 */
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = u"vevuvi_focus_sessions"_s;
const QString kUnplaced = u"unplaced"_s;
constexpr qint64 kLast = std::numeric_limits<qint64>::max();

// None marks a stored value that is not a map. getById tells this apart from a missing record
// through holdsOther.
std::optional<FocusModel> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return FocusModel::fromMap(stored.toMap());
}

// The stored start in microseconds; none without one, or at the last instant (which no
// half-open range reaches).
std::optional<qint64> placeOf(const FocusModel &model)
{
    const std::optional<DateTime> start = model.startedAt();
    if (!start || start->microsecondsSinceEpoch() == kLast)
        return std::nullopt;
    return start->microsecondsSinceEpoch();
}

} // namespace

VorrelFocusLocalDataSource::VorrelFocusLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _sessions(std::make_unique<ModelBox<FocusModel>>(std::move(database), kBox, &recordOf))
{
    _byStart = _sessions->addRangeIndex(&placeOf);
    _unplaced = _sessions->addIndex([](const FocusModel &model) -> std::optional<QString> {
        if (placeOf(model))
            return std::nullopt;
        return kUnplaced;
    });
}

VorrelFocusLocalDataSource::~VorrelFocusLocalDataSource() = default;

QList<FocusModel> VorrelFocusLocalDataSource::getAll() const
{
    return _sessions->all();
}

QList<FocusModel> VorrelFocusLocalDataSource::getStartedIn(const std::optional<DateTime> &from,
                                                           const std::optional<DateTime> &to) const
{
    // Without limits the period covers every record, so the index walk and the sort are spared.
    if (!from && !to)
        return getAll();
    std::vector<std::pair<QString, FocusModel>> found;
    const auto take = [&found](const QString &key, const FocusModel &model) { found.emplace_back(key, model); };
    const qint64 first = from ? from->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
    // The range index is half-open: one past an inclusive end.
    const qint64 last = to ? to->microsecondsSinceEpoch() : kLast;
    // An end of 1000 becomes 1001, so a start at exactly 1000 is found. At kLast adding one would
    // overflow, so the limit stays; a start at that instant is in the unplaced slice read next.
    _sessions->forEachInRange(_byStart, first, last == kLast ? kLast : last + 1, take);
    _sessions->forEachInSlice(_unplaced, kUnplaced, take);
    // Two indexes were read one after the other, so sorting by key is what merges them into one
    // order.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<FocusModel> models;
    models.reserve(qsizetype(found.size()));
    for (auto &[key, model] : found)
        models.append(std::move(model));
    return models;
}

std::optional<FocusModel> VorrelFocusLocalDataSource::getById(const QString &id) const
{
    // An unknown id gives none; a value under the id that is no record throws.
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

WatchHandle VorrelFocusLocalDataSource::watchKept(FocusModelsListener onData, FocusChangeListener onChange,
                                                  std::function<void(std::exception_ptr)> onError)
{
    return _sessions->watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

void VorrelFocusLocalDataSource::put(const FocusModel &model)
{
    // The id serves as the key in the box, so an empty one is refused before anything is written.
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ جلسه معتبر نیست."_s);
    _sessions->put(id, Value(model.toMap()), model);
}

} // namespace vevuvi
