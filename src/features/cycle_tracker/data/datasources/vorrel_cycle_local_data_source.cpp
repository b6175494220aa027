/*
 * Stores cycles, day logs, settings and profiles in four database boxes and keeps each user's
 * cycles and day logs as sorted lists between reads. A list is built on the first read for a user,
 * from the box's index by user, and afterwards adjusted in place. Two paths keep it current: the
 * box's change callback, and the direct update each write makes before flushing. The record count
 * noted after each change lets a read notice records that came in another way and rebuild.
 * Settings and profiles are keyed by user id and need no lists.
 */
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/map_decoder.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The order of the kept lists: cycles newest start first, day logs oldest first; equal ones by id.
struct CycleOrder {
    // With starts of 1 March for b, 1 March for a and 5 February for c, the list reads a, b, c:
    // the later start comes first and the id settles the tie.
    static DateTime placeOf(const MenstrualCycle &cycle) { return cycle.startDate(); }
    static constexpr bool newestFirst = true;
};
struct DayLogOrder {
    static DateTime placeOf(const CycleDayLog &log) { return log.date(); }
    static constexpr bool newestFirst = false;
};
// Declared without a body, so using SortedByUser with a record type that has no order below fails
// to compile.
template <typename Record>
struct OrderOf;
template <>
struct OrderOf<MenstrualCycle> : CycleOrder {
};
template <>
struct OrderOf<CycleDayLog> : DayLogOrder {
};

} // namespace

// Keeps two maps in step: the lists by user, and for each listed record the user and date it was
// filed under. The second is needed because a changed record no longer tells where its old version
// stands. When the two disagree, the list is dropped and built again on the next read, so a lost
// list costs time but no data.
template <typename Record>
class VorrelCycleLocalDataSource::SortedByUser {
public:
    using Order = OrderOf<Record>;

    // The user's list; built from `slice` (the user's records in id order) when not kept.
    const QList<Record> &of(const QString &userId, const std::function<QList<Record>()> &slice)
    {
        // The reference returned points into the map and holds only until the next change; the
        // public getters return a copy, which shares its data with the kept list.
        auto found = _byUser.find(userId);
        if (found != _byUser.end())
            return *found;
        QList<Record> records = slice();
        // Must order exactly as lowerBound does, or the binary searches would miss records that
        // are in the list.
        std::sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
            if (comesBefore(placeOf(a), placeOf(b)))
                return true;
            if (comesBefore(placeOf(b), placeOf(a)))
                return false;
            return a.id() < b.id();
        });
        // Notes the place of each record, so that later puts and removals can find it by id alone.
        for (const Record &record : std::as_const(records))
            _placed.insert(record.id(), Placed{userId, placeOf(record)});
        return *_byUser.insert(userId, std::move(records));
    }

    // The record as the box now holds it, in or out of its user's list.
    void put(const Record &record)
    {
        // A record whose user and date are unchanged keeps its position, so only the element is
        // replaced and nothing shifts. Lists handed out earlier are not altered, as QList detaches
        // on writing.
        const auto placed = _placed.constFind(record.id());
        if (placed != _placed.cend() && placed->userId == record.userId() && placed->place == placeOf(record)) {
            // In its place already: replaced there.
            const auto list = _byUser.find(record.userId());
            if (list != _byUser.end()) {
                const qsizetype at = lowerBound(*list, placed->place, record.id());
                if (at < list->size() && list->at(at).id() == record.id()) {
                    (*list)[at] = record;
                    return;
                }
            }
        }
        // The user or date may have changed, so the old version goes first, found through its
        // noted place. A cycle moved from 1 March to 3 March is looked up under 1 March and then
        // inserted under 3 March.
        remove(record.id());
        const auto list = _byUser.find(record.userId());
        // No list is kept for this user yet; the next read builds one from the box, with this
        // record in it.
        if (list == _byUser.end())
            return;
        const DateTime place = placeOf(record);
        list->insert(lowerBound(*list, place, record.id()), record);
        _placed.insert(record.id(), Placed{record.userId(), place});
    }
    void remove(const QString &id)
    {
        const auto placed = _placed.constFind(id);
        if (placed == _placed.cend())
            return;
        const auto list = _byUser.find(placed->userId);
        if (list != _byUser.end()) {
            const qsizetype at = lowerBound(*list, placed->place, id);
            // If the noted place does not lead to the record, the list cannot be relied on and is
            // dropped whole.
            if (at < list->size() && list->at(at).id() == id)
                list->removeAt(at);
            else
                _byUser.erase(list);
        }
        _placed.erase(placed);
    }
    void clear()
    {
        _byUser.clear();
        _placed.clear();
    }
    // A box whose record count moved past the lists (a record written straight into the
    // store, caught up on reading) has them built again.
    void sync(qsizetype boxSize)
    {
        // The count starts at -1, so the first read always passes through clear. Later, a list
        // noted at 5 records is rebuilt when the box reports 6.
        if (boxSize != _boxSize)
            clear();
        _boxSize = boxSize;
    }
    // Called after a change the lists already follow. Without it, a save that takes the box from 5
    // to 6 records would make the next read throw the lists away.
    void noteSize(qsizetype boxSize) { _boxSize = boxSize; }

private:
    struct Placed {
        QString userId;
        DateTime place;
    };

    static DateTime placeOf(const Record &record) { return Order::placeOf(record); }
    static bool comesBefore(const DateTime &a, const DateTime &b)
    {
        return Order::newestFirst ? a.isAfter(b) : a.isBefore(b);
    }
    // Index of the first record not ordered before the given place and id: its position if
    // present, otherwise where to insert it. In a newest first list of 1 March, 1 March and 5
    // February, a probe for 10 February gives 2.
    static qsizetype lowerBound(const QList<Record> &list, const DateTime &place, const QString &id)
    {
        const auto at = std::lower_bound(list.cbegin(), list.cend(), std::pair(place, id),
                                         [](const Record &record, const std::pair<DateTime, QString> &probe) {
                                             const DateTime own = placeOf(record);
                                             if (comesBefore(own, probe.first))
                                                 return true;
                                             if (comesBefore(probe.first, own))
                                                 return false;
                                             return record.id() < probe.second;
                                         });
        return at - list.cbegin();
    }

    QHash<QString, QList<Record>> _byUser;
    // Where each record of a kept list stands.
    QHash<QString, Placed> _placed;
    qsizetype _boxSize = -1;
};

namespace {

// Keeps the sorted lists current from the box's changes, a sync pull's included.
template <typename Record, typename Sorted>
WatchHandle followChanges(ModelBox<Record> &box, Sorted &sorted)
{
    // The callback holds references to the box and the list. Both live behind unique pointers, and
    // the watch handles are declared after them in the class, so the handles are destroyed first.
    return box.watchChanges([&box, &sorted](const ModelBoxChange<Record> &change) {
        switch (change.kind) {
        case ModelBoxChange<Record>::Kind::put:
            // The lists find records by their own id, so one stored under a different key cannot
            // be placed; starting over is the fallback.
            if (change.model->id() == change.key)
                sorted.put(*change.model);
            else
                sorted.clear();
            break;
        case ModelBoxChange<Record>::Kind::removed:
            sorted.remove(change.key);
            break;
        case ModelBoxChange<Record>::Kind::cleared:
            sorted.clear();
            break;
        }
        sorted.noteSize(box.size());
    });
}

// The record a write left under `key`, as the box reads it.
template <typename Record, typename Sorted>
void follow(const ModelBox<Record> &box, Sorted &sorted, const QString &key)
{
    // Reads the record back instead of using the one passed in, so the list holds what the box
    // decodes. Running this as well as the change callback does no harm, since a second put of the
    // same record only replaces it in place.
    const std::optional<Record> now = box.get(key);
    if (now && now->id() == key)
        sorted.put(*now);
    else if (now)
        sorted.clear();
    else
        sorted.remove(key);
    sorted.noteSize(box.size());
}

} // namespace

// The stored records sit under these names, so a changed name opens a different box and leaves
// existing data behind.
const QString VorrelCycleLocalDataSource::cyclesBox = u"vevuvi_menstrual_cycles"_s;
const QString VorrelCycleLocalDataSource::dayLogsBox = u"vevuvi_cycle_day_logs"_s;
const QString VorrelCycleLocalDataSource::settingsBox = u"vevuvi_cycle_settings"_s;
const QString VorrelCycleLocalDataSource::profilesBox = u"vevuvi_cycle_profiles"_s;

// The boxes are built from _database and not from the parameter, which has been moved from by
// then. This works because the class declares _database first.
VorrelCycleLocalDataSource::VorrelCycleLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _cycles(std::make_unique<ModelBox<MenstrualCycle>>(_database, cyclesBox, mapDecoderOf<MenstrualCycleModel>())),
      _dayLogs(std::make_unique<ModelBox<CycleDayLog>>(_database, dayLogsBox, mapDecoderOf<CycleDayLogModel>())),
      _settings(std::make_unique<ModelBox<CycleSettings>>(_database, settingsBox, mapDecoderOf<CycleSettingsModel>())),
      _profiles(std::make_unique<ModelBox<CycleProfile>>(_database, profilesBox, mapDecoderOf<CycleProfileModel>()))
{
    // The returned index number is what slice and keysOwnedBy need later to find a user's records
    // without going through the whole box.
    _cyclesByUser =
        _cycles->addIndex([](const MenstrualCycle &cycle) -> std::optional<QString> { return cycle.userId(); });
    _dayLogsByUser = _dayLogs->addIndex([](const CycleDayLog &log) -> std::optional<QString> { return log.userId(); });
    _sortedCycles = std::make_unique<SortedByUser<MenstrualCycle>>();
    _sortedLogs = std::make_unique<SortedByUser<CycleDayLog>>();
    // Comes last, because the callbacks refer to lists that must already exist.
    _cycleChanges = followChanges(*_cycles, *_sortedCycles);
    _logChanges = followChanges(*_dayLogs, *_sortedLogs);
}

// Defined here because SortedByUser is complete only in this file, and the unique pointers need
// the full type to delete it.
VorrelCycleLocalDataSource::~VorrelCycleLocalDataSource() = default;

QList<MenstrualCycle> VorrelCycleLocalDataSource::getCycles(const QString &userId) const
{
    // Has to come before the list is fetched, or a stale one would be returned. Although the
    // method is const, it may build or drop kept lists.
    _sortedCycles->sync(_cycles->size());
    return _sortedCycles->of(userId, [&] { return _cycles->slice(_cyclesByUser, userId); });
}

QList<CycleDayLog> VorrelCycleLocalDataSource::getDayLogs(const QString &userId) const
{
    _sortedLogs->sync(_dayLogs->size());
    return _sortedLogs->of(userId, [&] { return _dayLogs->slice(_dayLogsByUser, userId); });
}

std::optional<MenstrualCycle> VorrelCycleLocalDataSource::getCycle(const QString &id) const
{
    std::optional<MenstrualCycle> cycle = _cycles->get(id);
    if (cycle && cycle->id() != id)
        cycle.reset();
    return cycle;
}

std::optional<CycleDayLog> VorrelCycleLocalDataSource::getDayLog(const QString &id) const
{
    std::optional<CycleDayLog> log = _dayLogs->get(id);
    if (log && log->id() != id)
        log.reset();
    return log;
}

CycleSettings VorrelCycleLocalDataSource::getSettings(const QString &userId) const
{
    std::optional<CycleSettings> stored = _settings->get(userId);
    // A record that names another user counts as not found, and the caller gets defaults instead
    // of someone else's settings.
    if (stored && stored->userId() == userId)
        return std::move(*stored);
    return CycleSettings(userId);
}

std::optional<CycleProfile> VorrelCycleLocalDataSource::getProfile(const QString &userId) const
{
    std::optional<CycleProfile> stored = _profiles->get(userId);
    if (stored && stored->userId() != userId)
        return std::nullopt;
    return stored;
}

void VorrelCycleLocalDataSource::saveCycle(const MenstrualCycle &cycle)
{
    _cycles->put(cycle.id(), Value(MenstrualCycleModel::toMap(cycle)));
    follow(*_cycles, *_sortedCycles, cycle.id());
    _database->flush(cyclesBox);
}

void VorrelCycleLocalDataSource::deleteCycle(const QString &id)
{
    _cycles->remove(id);
    _sortedCycles->remove(id);
    // Keeps the next read from taking the smaller box for an outside change.
    _sortedCycles->noteSize(_cycles->size());
    _database->flush(cyclesBox);
}

void VorrelCycleLocalDataSource::saveDayLog(const CycleDayLog &log)
{
    _dayLogs->put(log.id(), Value(CycleDayLogModel::toMap(log)));
    follow(*_dayLogs, *_sortedLogs, log.id());
    _database->flush(dayLogsBox);
}

void VorrelCycleLocalDataSource::deleteDayLog(const QString &id)
{
    _dayLogs->remove(id);
    _sortedLogs->remove(id);
    _sortedLogs->noteSize(_dayLogs->size());
    _database->flush(dayLogsBox);
}

void VorrelCycleLocalDataSource::writeCycles(const QList<MenstrualCycle> &puts, const QStringList &removedIds)
{
    // With nothing to do, both the store call and the flush are skipped; clearUserData relies on
    // this for a user without records.
    if (puts.isEmpty() && removedIds.isEmpty())
        return;
    QList<std::pair<QString, Value>> entries;
    entries.reserve(puts.size());
    for (const MenstrualCycle &cycle : puts)
        entries.append({cycle.id(), Value(MenstrualCycleModel::toMap(cycle))});
    _cycles->write(entries, removedIds);
    // Runs after the whole write, so an id given twice in puts is placed both times as the one
    // record the box ended up with.
    for (const MenstrualCycle &cycle : puts)
        follow(*_cycles, *_sortedCycles, cycle.id());
    for (const QString &id : removedIds)
        _sortedCycles->remove(id);
    _sortedCycles->noteSize(_cycles->size());
    _database->flush(cyclesBox);
}

void VorrelCycleLocalDataSource::writeDayLogs(const QList<CycleDayLog> &puts, const QStringList &removedIds)
{
    if (puts.isEmpty() && removedIds.isEmpty())
        return;
    QList<std::pair<QString, Value>> entries;
    entries.reserve(puts.size());
    for (const CycleDayLog &log : puts)
        entries.append({log.id(), Value(CycleDayLogModel::toMap(log))});
    _dayLogs->write(entries, removedIds);
    for (const CycleDayLog &log : puts)
        follow(*_dayLogs, *_sortedLogs, log.id());
    for (const QString &id : removedIds)
        _sortedLogs->remove(id);
    _sortedLogs->noteSize(_dayLogs->size());
    _database->flush(dayLogsBox);
}

void VorrelCycleLocalDataSource::saveSettings(const CycleSettings &settings)
{
    // Keyed by user id, so there is one settings record per user and saving again replaces it.
    _settings->put(settings.userId(), Value(CycleSettingsModel::toMap(settings)));
    _database->flush(settingsBox);
}

void VorrelCycleLocalDataSource::saveProfile(const CycleProfile &profile)
{
    _profiles->put(profile.userId(), Value(CycleProfileModel::toMap(profile)));
    _database->flush(profilesBox);
}

void VorrelCycleLocalDataSource::clearUserData(const QString &userId)
{
    // Hers as stored, readable or not, so nothing of hers is left that she could not see.
    const RecordOwner owner{u"userId"_s, userId};
    const auto removeFrom = [&](auto &box, const QString &boxName) {
        QStringList keys = box.keysOwnedBy(owner);
        // Profiles and settings are stored under the user id itself, so that key is added even
        // when the record's content does not name its owner.
        if (!keys.contains(userId) && _database->containsKey(boxName, Value(userId)))
            keys.append(userId);
        box.removeAll(keys);
        _database->flush(boxName);
    };
    removeFrom(*_profiles, profilesBox);
    removeFrom(*_settings, settingsBox);
    // Cycles and day logs are keyed by their own ids and go through the write methods, which also
    // update the sorted lists and flush.
    writeCycles({}, _cycles->keysOwnedBy(owner, _cyclesByUser));
    writeDayLogs({}, _dayLogs->keysOwnedBy(owner, _dayLogsByUser));
}

} // namespace vevuvi
