#include "core/database/app_database.h"

#include "boxstore/box.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/database_boxes.h"
#include "core/database/database_exception_mapper.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_database_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using boxstore::FrameKey;

[[noreturn]] void refuseKey(const QString &message, const Value &key)
{
    throw AppDatabaseException(DatabaseFailureType::invalidKey, message, u"validate key"_s, std::nullopt, key);
}

// A text that is not blank or an integer of at least 0, within the file format's limits.
FrameKey validateKey(const Value &key)
{
    if (key.isString()) {
        const QString &text = key.toString();
        if (text.trimmed().isEmpty())
            refuseKey(u"String database keys cannot be empty."_s, key);
        if (text.toUtf8().size() > FrameKey::maxTextKeyBytes)
            refuseKey(u"String database keys cannot be longer than 255 UTF-8 bytes."_s, key);
        return FrameKey(text);
    }
    if (key.isInt() && key.toInt() >= 0) {
        if (key.toInt() > FrameKey::maxIntKey)
            refuseKey(u"Integer database keys cannot be greater than 4294967295."_s, key);
        return FrameKey(key.toInt());
    }
    refuseKey(u"Vorrel keys must be String or non-negative int."_s, key);
}

QList<FrameKey> validateKeys(const ValueList &keys)
{
    QList<FrameKey> result;
    result.reserve(keys.size());
    for (const Value &key : keys)
        result.append(validateKey(key));
    return result;
}

} // namespace

AppDatabase::AppDatabase(std::shared_ptr<DatabaseScopeController> scopes)
    : AppDatabase(std::move(scopes), boxstore::Vorrel())
{
}

AppDatabase::AppDatabase(std::shared_ptr<DatabaseScopeController> scopes, boxstore::VorrelInterface &vorrel)
    : _scopes(std::move(scopes)), _vorrel(&vorrel)
{
}

std::shared_ptr<boxstore::Box> AppDatabase::box(const QString &boxName) const
{
    if (!_scopes->isSwitching()) {
        const auto found = _found.constFind(boxName);
        if (found != _found.cend() && found->generation == _scopes->generation()) {
            if (std::shared_ptr<boxstore::Box> held = found->box.lock(); held && held->isOpen())
                return held;
        }
    }
    if (!DatabaseBoxes::isKnown(boxName))
        throw AppDatabaseException(DatabaseFailureType::invalidBox, u"Unknown database box \""_s + boxName + u"\"."_s,
                                   u"validate box"_s, boxName);
    const QString physical = _scopes->resolve(boxName);
    if (!_vorrel->isBoxOpen(physical))
        throw AppDatabaseException(DatabaseFailureType::boxNotOpen,
                                   u"Database box \""_s + boxName + u"\" is not open for the active account."_s,
                                   u"get box"_s, boxName, Value(), true);
    std::shared_ptr<boxstore::Box> opened = _vorrel->box(physical);
    _found.insert(boxName, FoundBox{_scopes->generation(), opened});
    return opened;
}

bool AppDatabase::compactsAt(int entries, int deletedEntries)
{
    return deletedEntries > 60 && deletedEntries >= entries;
}

std::shared_ptr<boxstore::Box> AppDatabase::writable(const QString &boxName) const
{
    std::shared_ptr<boxstore::Box> target = box(boxName);
    target->setCompactionStrategy(&AppDatabase::compactsAt);
    return target;
}

std::optional<Value> AppDatabase::getChecked(const QString &boxName, const Value &key, const QString &typeName,
                                             Matcher matches) const
{
    const FrameKey frameKey = validateKey(key);
    return DatabaseExceptionMapper::guardSync(
        [&]() -> std::optional<Value> {
            std::optional<Value> value = box(boxName)->get(frameKey);
            if (!value)
                return std::nullopt;
            if (!matches(*value))
                throw AppDatabaseException(DatabaseFailureType::read,
                                           u"Stored value for \""_s + frameKey.toString() + u"\" in \""_s + boxName
                                               + u"\" is not of type \""_s + typeName + u"\"."_s,
                                           u"get value"_s, boxName, key);
            return value;
        },
        boxName, u"get value"_s, key);
}

void AppDatabase::put(const QString &boxName, const Value &key, const Value &value, bool flush)
{
    const FrameKey frameKey = validateKey(key);
    DatabaseExceptionMapper::guard(
        [&] {
            const std::shared_ptr<boxstore::Box> target = writable(boxName);
            target->put(frameKey, value);
            if (flush)
                target->flush();
        },
        DatabaseFailureType::write, u"put value"_s, boxName, key);
}

void AppDatabase::putAll(const QString &boxName, const ValueMap &entries)
{
    boxstore::BoxBase::Entries batch;
    batch.reserve(entries.size());
    for (const ValueMap::Entry &entry : entries)
        batch.append({validateKey(entry.key), entry.value});
    DatabaseExceptionMapper::guard([&] { writable(boxName)->putAll(batch); }, DatabaseFailureType::write,
                                   u"put all values"_s, boxName);
}

void AppDatabase::deleteKey(const QString &boxName, const Value &key, bool flush)
{
    const FrameKey frameKey = validateKey(key);
    DatabaseExceptionMapper::guard(
        [&] {
            const std::shared_ptr<boxstore::Box> target = writable(boxName);
            target->deleteKey(frameKey);
            if (flush)
                target->flush();
        },
        DatabaseFailureType::delete_, u"delete value"_s, boxName, key);
}

void AppDatabase::deleteAll(const QString &boxName, const ValueList &keys, bool flush)
{
    const QList<FrameKey> frameKeys = validateKeys(keys);
    DatabaseExceptionMapper::guard(
        [&] {
            const std::shared_ptr<boxstore::Box> target = writable(boxName);
            target->deleteAll(frameKeys);
            if (flush)
                target->flush();
        },
        DatabaseFailureType::delete_, u"delete all values"_s, boxName);
}

void AppDatabase::writeAll(const QString &boxName, const ValueMap &puts, const ValueList &deletions)
{
    boxstore::BoxBase::Entries batch;
    batch.reserve(puts.size());
    for (const ValueMap::Entry &entry : puts)
        batch.append({validateKey(entry.key), entry.value});
    const QList<FrameKey> removed = validateKeys(deletions);
    DatabaseExceptionMapper::guard([&] { writable(boxName)->writeAll(batch, removed); }, DatabaseFailureType::write,
                                   u"write values"_s, boxName);
}

ValueList AppDatabase::keys(const QString &boxName) const
{
    ValueList result;
    const QList<FrameKey> frameKeys = box(boxName)->keys();
    result.reserve(frameKeys.size());
    for (const FrameKey &key : frameKeys)
        result.append(key.toValue());
    return result;
}

QList<Value> AppDatabase::valuesChecked(const QString &boxName) const
{
    return DatabaseExceptionMapper::guardSync([&] { return box(boxName)->values(); }, boxName, u"read values"_s);
}

void AppDatabase::forEachEntry(
    const QString &boxName, const std::function<bool(const boxstore::FrameKey &key)> &wanted,
    const std::function<void(const boxstore::FrameKey &key, const Value *value)> &visit) const
{
    DatabaseExceptionMapper::guardSync([&] { box(boxName)->forEachEntry(wanted, visit); }, boxName, u"read values"_s);
}

bool AppDatabase::containsKey(const QString &boxName, const Value &key) const
{
    const FrameKey frameKey = validateKey(key);
    return box(boxName)->containsKey(frameKey);
}

bool AppDatabase::isEmpty(const QString &boxName) const
{
    return box(boxName)->isEmpty();
}

int AppDatabase::length(const QString &boxName) const
{
    return box(boxName)->length();
}

quint64 AppDatabase::changeStamp(const QString &boxName) const
{
    return box(boxName)->changeStamp();
}

boxstore::BoxEventStream AppDatabase::watch(const QString &boxName, const std::optional<Value> &key) const
{
    std::optional<FrameKey> frameKey;
    if (key)
        frameKey = validateKey(*key);
    return box(boxName)->watch(frameKey);
}

int AppDatabase::clear(const QString &boxName)
{
    return DatabaseExceptionMapper::guard([&] { return writable(boxName)->clear(); }, DatabaseFailureType::clear,
                                          u"clear box"_s, boxName);
}

void AppDatabase::flush(const std::optional<QString> &boxName)
{
    DatabaseExceptionMapper::guard(
        [&] {
            if (boxName) {
                box(*boxName)->flush();
                return;
            }
            for (const QString &name : DatabaseBoxes::all()) {
                const QString physical = _scopes->resolve(name);
                if (_vorrel->isBoxOpen(physical))
                    _vorrel->box(physical)->flush();
            }
        },
        DatabaseFailureType::flush, u"flush database"_s, boxName);
}

void AppDatabase::close()
{
    DatabaseExceptionMapper::guard(
        [&] {
            const QStringList &names = DatabaseBoxes::all();
            for (auto it = names.crbegin(); it != names.crend(); ++it) {
                const QString physical = _scopes->resolve(*it);
                if (!_vorrel->isBoxOpen(physical))
                    continue;
                const std::shared_ptr<boxstore::Box> open = _vorrel->box(physical);
                open->flush();
                open->close();
            }
        },
        DatabaseFailureType::close, u"close database"_s);
}

} // namespace vevuvi
