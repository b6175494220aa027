/*
 * Keeps an account's alarms in one database record, a map whose "items" entry holds the whole
 * list. Saving and deleting read that list, change it, write it back and then publish an event on
 * the bus. Separately, watchAccount() turns changes of the record into notices on the broadcast.
 * Which account is meant comes from the database's active scope, and the list operations check it
 * before they touch the database.
 */
#include "features/alarms/domain/alarm_platform_bridge.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/feature_data_changed_event.h"
#include "core/shared/clock_service.h"
#include "core/shared/value.h"
#include "core/sync/sync_entity_registry.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString preferencesBox()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

} // namespace

QString AlarmPlatformBridge::recordKey()
{
    return QString::fromUtf16(SyncRecordIds::accountAlarms);
}

// Leaves bus, database and clock null. A null database reads as no account, but deleteAlarm()
// publishes on the bus even then, so a subclass built this way has to override it.
AlarmPlatformBridge::AlarmPlatformBridge() = default;

AlarmPlatformBridge::AlarmPlatformBridge(std::shared_ptr<EventBus> bus, std::shared_ptr<AppDatabase> database,
                                         std::shared_ptr<ClockService> clock)
    : _bus(std::move(bus)), _database(std::move(database)), _clock(std::move(clock))
{
}

AlarmPlatformBridge::~AlarmPlatformBridge() = default;

QCoro::Task<AlarmPlatformCapabilities> AlarmPlatformBridge::capabilities()
{
    co_return AlarmPlatformCapabilities{};
}

QCoro::Task<AlarmPrivacyMode> AlarmPlatformBridge::defaultLinkedPrivacy()
{
    co_return AlarmPrivacyMode::discreet;
}

QCoro::Task<void> AlarmPlatformBridge::setDefaultLinkedPrivacy(AlarmPrivacyMode)
{
    co_return;
}

QCoro::Task<void> AlarmPlatformBridge::setActiveAccount(std::optional<QString>)
{
    co_return;
}

// A null database counts as no account. Callers use _database directly once this has returned an
// id, so the check has to stay ahead of every database access.
std::optional<QString> AlarmPlatformBridge::activeUserId() const
{
    if (!_database)
        return std::nullopt;
    return _database->scopeController().activeScope().userId();
}

DateTime AlarmPlatformBridge::now() const
{
    return _clock ? _clock->now() : DateTime::now();
}

// None and an empty list differ: none means there is no account, no record or no usable "items",
// while an empty list was stored as such. deleteAlarm() depends on this and writes only when a
// list was found.
std::optional<QList<AlarmEntry>> AlarmPlatformBridge::readList() const
{
    if (!activeUserId())
        return std::nullopt;
    const std::optional<Value> record = _database->get<Value>(preferencesBox(), recordKey());
    if (!record || !record->isMap())
        return std::nullopt;
    const Value items = record->toMap().value(u"items"_s);
    if (!items.isList())
        return std::nullopt;
    QList<AlarmEntry> alarms;
    // Entries that are not maps are skipped, so the next write of the list leaves them out as
    // well.
    for (const Value &item : items.toList()) {
        if (item.isMap())
            alarms.append(AlarmEntry::fromMap(item.toMap()));
    }
    return alarms;
}

void AlarmPlatformBridge::writeList(const QList<AlarmEntry> &alarms)
{
    if (!activeUserId())
        return;
    ValueList items;
    items.reserve(alarms.size());
    for (const AlarmEntry &alarm : alarms) {
        // No chosen sound is ever stored from this platform.
        ValueMap map = alarm.toMap();
        map.insert(u"soundUri"_s, Value());
        map.insert(u"soundLabel"_s, AlarmEntry::defaultSoundLabel());
        items.append(Value(std::move(map)));
    }
    // The whole record is replaced by a map with the single key "items"; any other key in the old
    // record is not carried over.
    _database->put(preferencesBox(), recordKey(), Value(ValueMap{{u"items"_s, Value(std::move(items))}}));
}

// Turns each kind of absence, a failed read included, into an empty list. Such a result must not
// be edited and written back, or an unreadable record would be overwritten; the writers therefore
// call readList() themselves.
QCoro::Task<QList<AlarmEntry>> AlarmPlatformBridge::loadAlarms()
{
    std::optional<QList<AlarmEntry>> alarms;
    try {
        alarms = readList();
    } catch (const std::exception &) {
        // A record that cannot be read is no list.
    }
    co_return alarms.value_or(QList<AlarmEntry>{});
}

QCoro::Task<void> AlarmPlatformBridge::saveAlarm(AlarmEntry alarm)
{
    const std::optional<QString> userId = activeUserId();
    if (!userId)
        throw StateError(u"An account is required to save an alarm on this platform."_s);
    // A personal alarm takes the active account as its owner, whatever the caller had set; alarms
    // from other sources keep theirs.
    if (alarm.sourceType == AlarmSourceType::personal)
        alarm.ownerUserId = userId;
    // One reading of the clock serves both the fixed date and the published time, so the two
    // cannot fall on different sides of a minute or a midnight.
    const DateTime current = now();
    alarm = alarm.withFixedOneShotDate(current);
    // Read and write in one stretch. A failed read fails the save, so readable alarms are
    // never replaced by this one alone.
    QList<AlarmEntry> alarms = readList().value_or(QList<AlarmEntry>{});
    alarms.removeIf([&](const AlarmEntry &stored) { return stored.id == alarm.id; });
    alarms.append(alarm);
    writeList(alarms);
    // Published after the write, so that a subscriber who loads the list at once finds the new
    // alarm. effectiveAt is none when nothing is due, as for a disabled alarm.
    _bus->publish(FeatureDataChangedEvent({.changeType = u"saved"_s,
                                           .entityId = alarm.id,
                                           .kind = FeatureDataKind::alarm,
                                           .effectiveAt = alarm.nextOccurrence(current)}));
    co_return;
}

QCoro::Task<void> AlarmPlatformBridge::deleteAlarm(QString id)
{
    std::optional<QList<AlarmEntry>> alarms;
    // An unreadable record stays as it is: alarms remains none and the write below is skipped, but
    // the event still goes out.
    try {
        alarms = readList();
    } catch (const std::exception &) {
        // Nothing readable to delete from.
    }
    if (alarms) {
        alarms->removeIf([&](const AlarmEntry &stored) { return stored.id == id; });
        writeList(*alarms);
    }
    _bus->publish(FeatureDataChangedEvent(
        {.changeType = u"deleted"_s, .entityId = id, .kind = FeatureDataKind::alarm, .effectiveAt = std::nullopt}));
    co_return;
}

QCoro::Task<void> AlarmPlatformBridge::watchAccount()
{
    // The old subscription is dropped before the account check, so signing out also stops its
    // notices, and repeated activations do not add up to several notices per change.
    _subscription.cancel();
    _subscription = boxstore::BoxSubscription();
    if (!activeUserId())
        co_return;
    // The listener needs only this address. It stays valid for as long as the bridge lives, since
    // the bridge can be neither copied nor moved.
    Broadcast<std::monostate> *changes = &_changes;
    _subscription =
        _database->watch(preferencesBox(), Value(recordKey())).listen([changes](const boxstore::BoxEvent &) {
            changes->add(std::monostate{});
        });
    // Subscribing comes before this await so that changes made during the reconciliation are
    // noticed too. The opening notice waits until it is over, so listeners then read the
    // reconciled list.
    QCoro::Task<void> reconciling = reconcileAccount();
    co_await reconciling;
    _changes.add(std::monostate{});
}

QCoro::Task<void> AlarmPlatformBridge::reconcileAccount()
{
    co_return;
}

QCoro::Task<std::optional<AlarmSourceDestination>> AlarmPlatformBridge::consumePendingSourceOpen()
{
    co_return std::nullopt;
}

QCoro::Task<void> AlarmPlatformBridge::testAlarm(AlarmEntry, QString)
{
    throw UnsupportedError(u"Alarm engine is available on Android."_s);
    // Never reached, but it makes the function a coroutine: the error is kept in the task and
    // appears when the task is awaited, not at the call.
    co_return;
}

QCoro::Task<std::optional<AlarmSoundSelection>> AlarmPlatformBridge::pickAlarmSound()
{
    co_return std::nullopt;
}

QCoro::Task<void> AlarmPlatformBridge::openExactAlarmSettings()
{
    co_return;
}

QCoro::Task<void> AlarmPlatformBridge::openFullScreenSettings()
{
    co_return;
}

QCoro::Task<void> AlarmPlatformBridge::openBatteryOptimizationSettings()
{
    co_return;
}

} // namespace vevuvi
