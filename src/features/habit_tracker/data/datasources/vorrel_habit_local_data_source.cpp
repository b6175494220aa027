#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kHabits = u"vevuvi_habits"_s;
const QString kCompletions = u"vevuvi_habit_completions"_s;

template <typename Model>
std::optional<Model> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return Model::fromMap(stored.toMap());
}

// "<habit id>/<day key>", built in one allocation.
QString habitDay(const QString &habitId, int dayKey)
{
    char16_t digits[12];
    qsizetype count = 0;
    const bool negative = dayKey < 0;
    qint64 rest = negative ? -qint64(dayKey) : qint64(dayKey);
    do {
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    QString text;
    text.reserve(habitId.size() + 2 + count);
    text.append(habitId);
    text.append(u'/');
    if (negative)
        text.append(u'-');
    while (count > 0)
        text.append(QChar(digits[--count]));
    return text;
}

} // namespace

VorrelHabitLocalDataSource::VorrelHabitLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _habits(std::make_unique<ModelBox<HabitModel>>(database, kHabits, &recordOf<HabitModel>)),
      _completions(
          std::make_unique<ModelBox<HabitCompletionModel>>(database, kCompletions, &recordOf<HabitCompletionModel>)),
      _database(database)
{
    // Another scope's box may stand at the same stamp.
    _scopeSwitch = _database->scopeController().activations().listen(
        [this](const DatabaseScopeDescriptor &) { _byDate = ByDate{}; });
    _byHabit = _completions->addIndex(
        [](const HabitCompletionModel &model) -> std::optional<QString> { return model.habitId(); });
    _byHabitDay = _completions->addIndex([](const HabitCompletionModel &model) -> std::optional<QString> {
        if (model.dayKey() == 0)
            return std::nullopt;
        return habitDay(model.habitId(), model.dayKey());
    });
}

QList<HabitModel> VorrelHabitLocalDataSource::getHabits() const
{
    return _habits->all();
}

std::optional<HabitModel> VorrelHabitLocalDataSource::getHabit(const QString &id) const
{
    std::optional<HabitModel> model = _habits->get(id);
    if (!model && _habits->holdsOther(id))
        throw CacheException(u"فرمت عادت معتبر نیست."_s);
    return model;
}

void VorrelHabitLocalDataSource::putHabit(const HabitModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ عادت معتبر نیست."_s);
    _habits->put(id, Value(model.map()));
}

void VorrelHabitLocalDataSource::deleteHabit(const QString &id)
{
    _habits->remove(id);
}

WatchHandle VorrelHabitLocalDataSource::watchHabits(HabitsListener onData, ErrorListener onError)
{
    return _habits->watch(std::move(onData), std::move(onError));
}

QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletions() const
{
    return _completions->all();
}

std::optional<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletion(const QString &id) const
{
    return _completions->get(id);
}

QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletionsOfHabit(const QString &habitId) const
{
    return _completions->slice(_byHabit, habitId);
}

quint64 VorrelHabitLocalDataSource::completionsStamp() const
{
    // The store's stamps are unique in the process: another scope's box shows another one.
    try {
        return _database->changeStamp(kCompletions);
    } catch (...) {
        return 0;
    }
}

void VorrelHabitLocalDataSource::forEachCompletionOfHabit(
    const QString &habitId, const std::function<void(const HabitCompletionModel &)> &visit) const
{
    _completions->forEachInSlice(_byHabit, habitId,
                                 [&](const QString &, const HabitCompletionModel &model) { visit(model); });
}

QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletionsOfHabitOnDay(const QString &habitId,
                                                                                   int dayKey) const
{
    return _completions->slice(_byHabitDay, habitDay(habitId, dayKey));
}

const VorrelHabitLocalDataSource::ByDate &VorrelHabitLocalDataSource::byDate() const
{
    // The kept models first: reading them brings them up to the store.
    const qsizetype count = _completions->size();
    const quint64 stamp = _database->changeStamp(kCompletions);
    if (stamp != 0 && stamp == _byDate.stamp)
        return _byDate;
    ByDate built;
    built.dated.reserve(std::size_t(count));
    _completions->forEach([&](const QString &, const HabitCompletionModel &model) {
        if (const std::optional<qint64> at = model.dateMicros())
            built.dated.emplace_back(*at, model);
        else
            built.undated.append(model);
    });
    // Visited in key order: equal instants stay so.
    std::stable_sort(built.dated.begin(), built.dated.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    built.stamp = stamp;
    _byDate = std::move(built);
    return _byDate;
}

QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletionsBetween(std::optional<DateTime> from,
                                                                              std::optional<DateTime> to) const
{
    const qint64 first = from ? from->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 last = to ? to->microsecondsSinceEpoch() : std::numeric_limits<qint64>::max();
    const ByDate &kept = byDate();
    const auto begin = std::lower_bound(kept.dated.begin(), kept.dated.end(), first,
                                        [](const auto &entry, qint64 at) { return entry.first < at; });
    QList<HabitCompletionModel> models;
    for (auto it = begin; it != kept.dated.end() && it->first <= last; ++it)
        models.append(it->second);
    models.append(kept.undated);
    return models;
}

void VorrelHabitLocalDataSource::putCompletion(const HabitCompletionModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ ثبت عادت معتبر نیست."_s);
    _completions->put(id, Value(model.map()));
}

void VorrelHabitLocalDataSource::deleteCompletion(const QString &id)
{
    _completions->remove(id);
}

void VorrelHabitLocalDataSource::deleteCompletions(const QStringList &ids)
{
    _completions->removeAll(ids);
}

void VorrelHabitLocalDataSource::replaceCompletions(const QStringList &removedIds, const HabitCompletionModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ ثبت عادت معتبر نیست."_s);
    _completions->write({{id, Value(model.map())}}, removedIds, &model);
}

WatchHandle VorrelHabitLocalDataSource::watchCompletions(CompletionsListener onData, ErrorListener onError)
{
    return _completions->watch(std::move(onData), std::move(onError));
}

WatchHandle VorrelHabitLocalDataSource::watchCompletionChanges(CompletionChangeListener onChange)
{
    return _completions->watchChanges(std::move(onChange));
}

} // namespace vevuvi
