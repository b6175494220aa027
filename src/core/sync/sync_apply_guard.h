#pragma once

#include "core/shared/value.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Keeps the observer from queueing the writes the pull makes. Each suppression names what
// the pull wrote (a value, or none for a deletion) and swallows only the change event that
// carries exactly that; any other event of the record is a user change.
class SyncApplyGuard {
public:
    void suppressNext(const QString &entityType, const QString &recordId, const std::optional<Value> &written);
    // Takes back a suppression whose write raised no event (it failed).
    void forget(const QString &entityType, const QString &recordId, const std::optional<Value> &written);
    // True, and one suppression used up, when the event is one the pull wrote.
    bool consume(const QString &entityType, const QString &recordId, bool deleted, const Value &value);
    void clear();
    int pendingCount() const;

private:
    QHash<QString, QList<std::optional<Value>>> _expected;
};

} // namespace vevuvi
