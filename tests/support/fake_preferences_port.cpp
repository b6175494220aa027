/*
 * Serves preferences from a map, throwing the scripted failure before anything is changed or
 * logged.
 */
#include "support/fake_preferences_port.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

Value FakePreferencesPort::read(const QString &key)
{
    if (readFailure)
        throw StateError(*readFailure);
    return values.value(key);
}

void FakePreferencesPort::write(const QString &key, const Value &value)
{
    ValueMap batch;
    batch.insert(key, value);
    // Going through writeAll() gives single writes the same failure check and log.
    writeAll(batch);
}

void FakePreferencesPort::writeAll(const ValueMap &entries)
{
    if (writeFailure)
        throw StateError(*writeFailure);
    for (qsizetype i = 0; i < entries.size(); ++i)
        values.insert(entries.keyAt(i), entries.valueAt(i));
    writes.append(entries);
}

void FakePreferencesPort::remove(const QString &key)
{
    if (removeFailure || failingRemoveKeys.contains(key))
        throw StateError(removeFailure.value_or(u"remove failed"_s));
    values.remove(key);
    // Logged even if the key held no value.
    removed.append(key);
}

} // namespace vevuvi::testing
