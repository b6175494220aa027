/*
 * Forwards preference reads and writes to one box of the shared database and keeps no copy here,
 * so what a caller gets is what the store returns at that moment.
 */
#include "composition/store_preferences.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"

namespace vevuvi {

namespace {
QString preferencesBox()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}
} // namespace

VorrelPreferencesPort::VorrelPreferencesPort(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

Value VorrelPreferencesPort::read(const QString &key)
{
    // An absent key reads as a default-constructed Value instead of failing, so callers need no
    // separate existence check.
    return _database->get<Value>(preferencesBox(), Value(key)).value_or(Value());
}

void VorrelPreferencesPort::write(const QString &key, const Value &value)
{
    _database->put(preferencesBox(), Value(key), value);
}

void VorrelPreferencesPort::writeAll(const ValueMap &entries)
{
    _database->putAll(preferencesBox(), entries);
}

void VorrelPreferencesPort::remove(const QString &key)
{
    _database->deleteKey(preferencesBox(), Value(key));
}

VorrelLocaleStorage::VorrelLocaleStorage(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

std::optional<QString> VorrelLocaleStorage::readLocaleCode()
{
    const std::optional<Value> stored = _database->get<Value>(preferencesBox(), Value(QString::fromUtf16(key)));
    // A stored value that is not text counts as no choice made, so asString() is reached only with
    // text.
    if (!stored || !stored->isString())
        return std::nullopt;
    return stored->asString();
}

} // namespace vevuvi
