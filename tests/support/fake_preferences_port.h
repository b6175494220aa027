#pragma once

#include "core/shared/preferences_port.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi::testing {

// A preferences box in memory, with failures per operation and per key and a log of writes.
class FakePreferencesPort final : public PreferencesPort {
public:
    // The stored entries, in write order.
    ValueMap values;
    // When set, every call of that kind throws a StateError with this message.
    std::optional<QString> readFailure;
    std::optional<QString> writeFailure;
    std::optional<QString> removeFailure;
    // Removing these keys fails (with removeFailure's message, or "remove failed").
    QSet<QString> failingRemoveKeys;
    // Each write call as the batch it wrote (a single write is a batch of one).
    QList<ValueMap> writes;
    QStringList removed;

    Value read(const QString &key) override;
    void write(const QString &key, const Value &value) override;
    void writeAll(const ValueMap &entries) override;
    void remove(const QString &key) override;

    bool contains(const QString &key) const { return values.contains(key); }
};

} // namespace vevuvi::testing
