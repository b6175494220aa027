/*
 * Stores calendar events and accounts in two model boxes and answers range reads from two indexes
 * over the events. An event with a fixed span of at most a day is indexed by its start; the others
 * share one slice that each range read goes through in full. The watches wrap the box's own watch,
 * so that a listener that throws is told of its error and then hears nothing more.
 */
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"

#include "core/database/app_database.h"
#include "features/calendar/data/mappers/calendar_mapper.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

const QString kEvents = u"vevuvi_calendar_events"_s;
const QString kAccounts = u"vevuvi_external_calendar_accounts"_s;
const QString kUnplaced = u"unplaced"_s;
// The longest span kept by start: an event that overlaps a range starts at most this long
// before it.
constexpr qint64 kLongestPlaced = std::chrono::microseconds(24h).count();

std::optional<CalendarModel> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return CalendarModel::fromMap(stored.toMap());
}

// The start of an event kept by start, in microseconds; none for the others.
std::optional<qint64> placeOf(const CalendarModel &model)
{
    // An event whose times would be filled in from the clock has no span here. Its place would
    // move with each reading, so it cannot be kept under a fixed start.
    const std::optional<std::pair<DateTime, DateTime>> span = CalendarMapper::eventSpan(model);
    if (!span)
        return std::nullopt;
    const qint64 start = span->first.microsecondsSinceEpoch();
    // Exactly 24 hours still counts as placed. An event of 25 hours does not: a range read looks
    // back one day only and could miss it.
    if (span->second.microsecondsSinceEpoch() - start > kLongestPlaced)
        return std::nullopt;
    return start;
}

std::unique_ptr<ModelBox<CalendarModel>> keptBox(std::shared_ptr<AppDatabase> database, const QString &box)
{
    auto kept = std::make_unique<ModelBox<CalendarModel>>(std::move(database), box, &recordOf);
    // Set before the box is handed out, so it already holds for the first watcher.
    kept->announceEveryEvent();
    return kept;
}

} // namespace

VorrelCalendarLocalDataSource::VorrelCalendarLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _events(keptBox(database, kEvents)), _accounts(keptBox(database, kAccounts))
{
    // The two indexes split the events: placeOf() gives a start for this one, and its failure puts
    // the event in the other. Both must keep using placeOf(), or an event could be missed or
    // visited twice in a range read.
    _byStart = _events->addRangeIndex(&placeOf);
    _unplaced = _events->addIndex([](const CalendarModel &model) -> std::optional<QString> {
        if (placeOf(model))
            return std::nullopt;
        return kUnplaced;
    });
}

VorrelCalendarLocalDataSource::~VorrelCalendarLocalDataSource() = default;

QList<CalendarModel> VorrelCalendarLocalDataSource::getEvents() const
{
    return _events->all();
}

QList<CalendarModel> VorrelCalendarLocalDataSource::getEventsNear(const DateTime &from, const DateTime &to) const
{
    QList<CalendarModel> models;
    forEachEventNear(from, to, [&models](const QString &, const CalendarModel &model) { models.append(model); });
    return models;
}

// Visits a superset of the overlapping events, so the caller still has to compare times. For a
// range from Tuesday 10:00 the scan begins at Monday 10:00, and an event on Monday from 12:00 to
// 13:00 is visited although it ended long before.
void VorrelCalendarLocalDataSource::forEachEventNear(
    const DateTime &from, const DateTime &to,
    const std::function<void(const QString &key, const CalendarModel &model)> &visit) const
{
    // Gathered first and visited afterwards, because the two index reads have to be merged into
    // one key order.
    std::vector<std::pair<QString, CalendarModel>> near;
    const auto take = [&near](const QString &key, const CalendarModel &model) { near.emplace_back(key, model); };
    const qint64 first = from.microsecondsSinceEpoch();
    // The lower bound is clamped, since taking a day from a value near the smallest qint64 would
    // overflow.
    _events->forEachInRange(_byStart,
                            first < std::numeric_limits<qint64>::min() + kLongestPlaced
                                ? std::numeric_limits<qint64>::min()
                                : first - kLongestPlaced,
                            to.microsecondsSinceEpoch(), take);
    // These events have no usable start or run too long for the look-back, so they are passed on
    // whatever the range is.
    _events->forEachInSlice(_unplaced, kUnplaced, take);
    std::sort(near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, model] : near)
        visit(key, model);
}

WatchHandle VorrelCalendarLocalDataSource::watchEvents(ModelsListener onData, ErrorListener onError)
{
    // A listener that throws ends the watch like a failed read.
    auto handle = std::make_shared<WatchHandle>();
    // The first call to the listener comes from inside watch(), before the handle below is
    // assigned. If that call throws there is nothing to cancel yet, and this flag is what silences
    // later calls.
    auto ended = std::make_shared<bool>(false);
    *handle = _events->watch(
        [weak = std::weak_ptr<WatchHandle>(handle), ended, onData = std::move(onData),
         onError](const QList<CalendarModel> &models) {
            if (*ended)
                return;
            try {
                if (onData)
                    onData(models);
            } catch (...) {
                *ended = true;
                if (const auto held = weak.lock())
                    held->cancel();
                if (onError)
                    onError(std::current_exception());
            }
        },
        std::move(onError));
    // This callback keeps the inner handle alive. The listener holds it weakly, as a strong
    // reference would make the watch own itself.
    return WatchHandle([handle] { handle->cancel(); });
}

WatchHandle VorrelCalendarLocalDataSource::watchEventChanges(std::function<void()> onChange, ErrorListener onError)
{
    // As watchEvents(), without the list of every event after each change.
    auto handle = std::make_shared<WatchHandle>();
    auto ended = std::make_shared<bool>(false);
    // Both callbacks below copy this lambda but share the flag and the handle, so a throw from
    // either one ends both.
    const auto tell = [weak = std::weak_ptr<WatchHandle>(handle), ended, onChange = std::move(onChange), onError] {
        if (*ended)
            return;
        try {
            if (onChange)
                onChange();
        } catch (...) {
            *ended = true;
            if (const auto held = weak.lock())
                held->cancel();
            if (onError)
                onError(std::current_exception());
        }
    };
    *handle = _events->watchKept([tell](const QList<CalendarModel> &) { tell(); },
                                 [tell](const ModelBoxChange<CalendarModel> *) { tell(); }, std::move(onError));
    return WatchHandle([handle] { handle->cancel(); });
}

WatchHandle VorrelCalendarLocalDataSource::watchEventEdits(std::function<void()> onReset, EventChangeListener onChange,
                                                           ErrorListener onError)
{
    // As watchEventChanges(), naming the record of each change; a store event that changed no
    // kept record is a reset, as any change was before.
    auto handle = std::make_shared<WatchHandle>();
    auto ended = std::make_shared<bool>(false);
    // Runs a listener call under the same rule for both callbacks: after the first throw, neither
    // onReset nor onChange is called again.
    const auto guarded = [weak = std::weak_ptr<WatchHandle>(handle), ended, onError](const auto &call) {
        if (*ended)
            return;
        try {
            call();
        } catch (...) {
            *ended = true;
            if (const auto held = weak.lock())
                held->cancel();
            if (onError)
                onError(std::current_exception());
        }
    };
    *handle = _events->watchKept(
        [guarded, onReset](const QList<CalendarModel> &) {
            guarded([&] {
                if (onReset)
                    onReset();
            });
        },
        [guarded, onReset, onChange = std::move(onChange)](const ModelBoxChange<CalendarModel> *change) {
            // A change of one record goes to onChange, with nullptr when the key no longer holds a
            // record. A missing change, a clear, or an empty onChange falls back to onReset, so a
            // reader with kept records knows to read them again.
            guarded([&] {
                if (change && change->kind != ModelBoxChange<CalendarModel>::Kind::cleared && onChange)
                    onChange(change->key, change->model ? &*change->model : nullptr);
                else if (onReset)
                    onReset();
            });
        },
        std::move(onError));
    return WatchHandle([handle] { handle->cancel(); });
}

std::optional<CalendarModel> VorrelCalendarLocalDataSource::getEvent(const QString &id) const
{
    return _events->get(id);
}

void VorrelCalendarLocalDataSource::putEvent(const CalendarModel &model)
{
    // The key is taken from the record itself, so saving a model whose id was changed leaves the
    // record under the former id in place.
    _events->put(model.id(), Value(model.toMap()));
}

void VorrelCalendarLocalDataSource::deleteEvent(const QString &id)
{
    _events->remove(id);
}

QList<CalendarModel> VorrelCalendarLocalDataSource::getAccounts() const
{
    return _accounts->all();
}

void VorrelCalendarLocalDataSource::deleteAccount(const QString &id)
{
    _accounts->remove(id);
}

} // namespace vevuvi
