#pragma once

#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

// The preferences box of the active data scope, key by key. Calls are synchronous and throw
// the store's failure when the box cannot be read or written.
class PreferencesPort {
public:
    virtual ~PreferencesPort() = default;

    // The value stored under the key, or null when there is none.
    virtual Value read(const QString &key) = 0;
    virtual void write(const QString &key, const Value &value) = 0;
    // Writes every entry as one batch, in the map's order: all of them or none.
    virtual void writeAll(const ValueMap &entries) = 0;
    // Removing a key that is not there does nothing.
    virtual void remove(const QString &key) = 0;
};

} // namespace vevuvi
