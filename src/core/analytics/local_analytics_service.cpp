/*
 * Stores usage events as keyed records and keeps their number within a cap. Recording checks the
 * collection switch, writes the record, prunes if needed and then tells the listeners. Reading
 * decodes and sorts the records, and pruning builds on that order to pick the oldest ones and hand
 * them to deleteEvents. The switch is held in memory and refreshed by initialize() or
 * reloadActiveScope(), so a change in the stored preference takes effect at the next of those
 * calls.
 */
#include "core/analytics/local_analytics_service.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/decoded_records.h"
#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kAnalyticsBox = QString::fromUtf16(DatabaseBoxes::analytics);
const QString kPreferencesBox = QString::fromUtf16(DatabaseBoxes::preferences);

// The prefix test keeps other kinds of record in the shared box out of the event count.
bool isEventKey(const Value &key)
{
    return key.isString() && key.toString().startsWith(QStringView(LocalAnalyticsService::keyPrefix));
}

QString eventKey(const QString &id)
{
    return QString::fromUtf16(LocalAnalyticsService::keyPrefix) + id;
}

} // namespace

LocalAnalyticsService::LocalAnalyticsService(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

LocalAnalyticsService::~LocalAnalyticsService() = default;

void LocalAnalyticsService::checkNotDisposed() const
{
    if (_disposed)
        throw StateError(u"AnalyticsService has already been disposed."_s);
}

void LocalAnalyticsService::checkReady() const
{
    checkNotDisposed();
    if (!_initialized)
        throw StateError(u"AnalyticsService.initialize() must be called first."_s);
}

bool LocalAnalyticsService::readCollectionSwitch() const
{
    // Collection needs an explicit stored true; an absent or non-boolean value gives false.
    const std::optional<Value> stored = _database->get(kPreferencesBox, QString::fromUtf16(collectionEnabledKey));
    return stored && stored->isBool() && stored->toBool();
}

void LocalAnalyticsService::initialize()
{
    checkNotDisposed();
    if (_initialized)
        return;
    try {
        _collectionEnabled = readCollectionSwitch();
        // Has to come before prune(), whose readiness check would otherwise throw and end in the
        // handler below with collection off.
        _initialized = true;
        prune();
    } catch (...) {
        _collectionEnabled = false;
        _initialized = true;
    }
}

// Unlike initialize(), this reads the switch again on each call, as the active scope may have
// changed since.
void LocalAnalyticsService::reloadActiveScope()
{
    checkNotDisposed();
    // The previous scope's switch must not outlive a failed read.
    _collectionEnabled = false;
    _collectionEnabled = readCollectionSwitch();
    _initialized = true;
    prune();
}

int LocalAnalyticsService::storedEventCount() const
{
    // Works on keys alone, so the check after each recording need not decode the stored events.
    const ValueList keys = _database->keys(kAnalyticsBox);
    return int(std::count_if(keys.cbegin(), keys.cend(), isEventKey));
}

bool LocalAnalyticsService::record(const AnalyticsEvent &event)
{
    checkNotDisposed();
    // Before initialization the switch is still false, so an early call returns here instead of
    // throwing.
    if (!_collectionEnabled)
        return false;
    // The key is derived from the id, so recording an id again writes to the same record.
    _database->put(kAnalyticsBox, eventKey(event.id()), event.toMap());
    if (storedEventCount() > maxStoredEvents)
        prune();
    // Delivery is synchronous and comes after the write, so a listener runs with the event already
    // put in the store.
    _events.add(event);
    return true;
}

QList<AnalyticsEvent> LocalAnalyticsService::readEvents(std::optional<int> limit)
{
    checkReady();
    if (limit && *limit < 0)
        throw ArgumentValueError(Value(*limit), u"limit"_s, u"Limit cannot be negative."_s);
    QList<AnalyticsEvent> events =
        decodedRecords(*_database, kAnalyticsBox, LocalAnalyticsService::keyPrefix, &AnalyticsEvent::fromMap);
    // A stable sort keeps events with equal times in the order in which they were decoded.
    std::stable_sort(events.begin(), events.end(), [](const AnalyticsEvent &a, const AnalyticsEvent &b) {
        return a.occurredAt().isBefore(b.occurredAt());
    });
    // The newest events are at the end, so the surplus goes from the front: with 5 events and a
    // limit of 2, the first 3 are removed. A limit of 0 gives an empty list.
    if (limit && *limit < events.size())
        events.remove(0, events.size() - *limit);
    return events;
}

int LocalAnalyticsService::deleteEvents(const QStringList &ids)
{
    checkReady();
    QSet<QString> seen;
    ValueList keys;
    for (const QString &raw : ids) {
        const QString id = raw.trimmed();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        const QString key = eventKey(id);
        // Keeping only keys that exist makes the result a count of stored records: the ids " a ",
        // "a" and "b" with just "a" stored return 1.
        if (_database->containsKey(kAnalyticsBox, key))
            keys.append(key);
    }
    if (keys.isEmpty())
        return 0;
    _database->deleteAll(kAnalyticsBox, keys);
    return int(keys.size());
}

int LocalAnalyticsService::prune()
{
    checkReady();
    const QList<AnalyticsEvent> events = readEvents();
    if (events.size() <= maxStoredEvents)
        return 0;
    QStringList oldest;
    // With 5003 decoded events the excess is 3, and the first three of the sorted list are the
    // oldest.
    const qsizetype excess = events.size() - maxStoredEvents;
    oldest.reserve(excess);
    for (qsizetype i = 0; i < excess; ++i)
        oldest.append(events.at(i).id());
    return deleteEvents(oldest);
}

Subscription LocalAnalyticsService::events(std::function<void(const AnalyticsEvent &)> onEvent,
                                           std::function<void()> onDone)
{
    return _events.listen(std::move(onEvent), std::move(onDone));
}

void LocalAnalyticsService::dispose()
{
    if (_disposed)
        return;
    // Set before the stream closes, so a second call, even one made while closing, returns early.
    _disposed = true;
    _events.close();
}

} // namespace vevuvi
