/*
 * Keeps habits and their completions in two model boxes and answers completion queries through
 * indexes by habit and by local day. Writes go straight to the boxes under the record's id. Date
 * ranges take one of two paths: short ones read the day index, while long or open ones use a list
 * sorted by instant that byDate() keeps until the completions' change stamp moves or the data
 * scope switches.
 */
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"

#include "core/database/app_database.h"
#include "core/datetime/civil_calendar.h"
#include "core/errors/app_exception.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kHabits = u"vevuvi_habits"_s;
// Names both the box and the change stamp read for it; the two must agree, or the kept date list
// would not notice writes.
const QString kCompletions = u"vevuvi_habit_completions"_s;

// The decoder both boxes use: a stored value that is not a map gives no model. getHabit() later
// tells such a value from a missing one with holdsOther().
template <typename Model>
std::optional<Model> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return Model::fromMap(stored.toMap());
}

// The longest span of local days read day by day from the day index; a longer one walks the
// records by date.
constexpr qint64 kMostDaysBySlice = 62;

// The day index's value of a local day key (year * 10000 + month * 100 + day; 0 for no date).
QString dayText(int dayKey)
{
    return QString::number(dayKey);
}

// The local day key of an instant, as HabitCompletionModel::dayKey() reads it.
int localDayKey(const DateTime &at)
{
    return habitDayKeyOf(DateTime::fromMicrosecondsSinceEpoch(at.microsecondsSinceEpoch()));
}

// Takes the key apart: 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315 % 100
// = 15. Day numbers run on across month ends, so they can be subtracted and stepped through, which
// keys cannot.
qint64 dayNumberOf(int dayKey)
{
    return civil::daysFromCivil(dayKey / 10000, dayKey / 100 % 100, dayKey % 100);
}

// The inverse of dayNumberOf(): 15 March 2024 becomes 20240000 + 300 + 15 = 20240315.
int dayKeyOf(qint64 dayNumber)
{
    const civil::Date day = civil::civilFromDays(dayNumber);
    return int(day.year) * 10000 + day.month * 100 + day.day;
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
    // Those without a readable date stand under day 0.
    _byDay = _completions->addIndex(
        [](const HabitCompletionModel &model) -> std::optional<QString> { return dayText(model.dayKey()); });
}

QList<HabitModel> VorrelHabitLocalDataSource::getHabits() const
{
    return _habits->all();
}

std::optional<HabitModel> VorrelHabitLocalDataSource::getHabit(const QString &id) const
{
    std::optional<HabitModel> model = _habits->get(id);
    // An absent habit is a normal nullopt; only an id whose stored value could not be read as a
    // habit throws.
    if (!model && _habits->holdsOther(id))
        throw CacheException(u"فرمت عادت معتبر نیست."_s);
    return model;
}

void VorrelHabitLocalDataSource::putHabit(const HabitModel &model)
{
    const QString id = model.id();
    // The id is the record's key in the box, so a record without one is refused before anything is
    // written.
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
        // 0 stands for "unknown"; byDate() likewise never takes a 0 stamp as proof that its list
        // is current.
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
    QList<HabitCompletionModel> models;
    // Key 0 is where the index keeps completions without a readable date; they belong to no day,
    // so asking for it gives nothing.
    if (dayKey == 0)
        return models;
    // Walks the day's completions of all habits and keeps those of the one asked for.
    _completions->forEachInSlice(_byDay, dayText(dayKey), [&](const QString &, const HabitCompletionModel &model) {
        if (model.habitId() == habitId)
            models.append(model);
    });
    return models;
}

QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletionsOnDay(int dayKey) const
{
    if (dayKey == 0)
        return {};
    return _completions->slice(_byDay, dayText(dayKey));
}

// Returns a reference to the kept list, which the next rebuild or scope switch replaces: copy out
// what is needed before either can happen.
const VorrelHabitLocalDataSource::ByDate &VorrelHabitLocalDataSource::byDate() const
{
    // The kept models first: reading them brings them up to the store.
    const qsizetype count = _completions->size();
    const quint64 stamp = _database->changeStamp(kCompletions);
    if (stamp != 0 && stamp == _byDate.stamp)
        return _byDate;
    // Built aside and moved in at the end, so an exception on the way leaves the kept list and its
    // stamp as they were.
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

// Both paths give the same order: dated completions by instant, equal instants in key order, then
// those without a date. Bounds are inclusive, and a `from` after `to` leaves only the undated
// ones.
QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletionsBetween(std::optional<DateTime> from,
                                                                              std::optional<DateTime> to) const
{
    // An open bound becomes the smallest or largest value, so the comparisons below need no
    // special case.
    const qint64 first = from ? from->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 last = to ? to->microsecondsSinceEpoch() : std::numeric_limits<qint64>::max();
    QList<HabitCompletionModel> models;
    // The 0 for an open bound is only a filler: the day numbers are used only when both bounds are
    // given.
    const qint64 firstDay = from ? dayNumberOf(localDayKey(*from)) : 0;
    const qint64 lastDay = to ? dayNumberOf(localDayKey(*to)) : 0;
    // The difference is one less than the days touched: 1 January to 3 March of a common year is
    // 61, so 62 slices are read; to 4 March it is 62, and the sorted list is used.
    if (from && to && lastDay - firstDay < kMostDaysBySlice) {
        // A few days: their slices of the day index, in day order, each in key order.
        std::vector<std::pair<qint64, HabitCompletionModel>> dated;
        for (qint64 day = firstDay; day <= lastDay; ++day) {
            _completions->forEachInSlice(_byDay, dayText(dayKeyOf(day)),
                                         [&](const QString &, const HabitCompletionModel &model) {
                                             const std::optional<qint64> at = model.dateMicros();
                                             // The slices hold whole days, so the first and last
                                             // may reach past the bounds: with `from` at 10:00, a
                                             // completion at 08:00 that day is dropped here.
                                             if (at && *at >= first && *at <= last)
                                                 dated.emplace_back(*at, model);
                                         });
        }
        std::stable_sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        models.reserve(qsizetype(dated.size()));
        for (auto &entry : dated)
            models.append(std::move(entry.second));
        // The walk over real days never meets day 0, so the undated completions are added here,
        // once.
        models.append(_completions->slice(_byDay, dayText(0)));
        return models;
    }
    const ByDate &kept = byDate();
    // Finds the first entry not before `first`: with instants 10, 20, 20, 30 and the range 20 to
    // 25, the walk starts at the first 20 and stops at 30.
    const auto begin = std::lower_bound(kept.dated.begin(), kept.dated.end(), first,
                                        [](const auto &entry, qint64 at) { return entry.first < at; });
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
    // Checked before the write, so a model without an id leaves the records in `removedIds` in
    // place.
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
