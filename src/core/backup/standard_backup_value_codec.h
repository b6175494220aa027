#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

// Writes stored keys and values as JSON-safe values. Scalars, texts and finite numbers stay
// as they are; lists become arrays; NaN and the infinities, date-times, bytes and maps
// become tagged objects {"$type": …, "$value": …}. Big integers and object lists are
// refused with "unsupported_backup_value".
class StandardBackupValueCodec {
public:
    // Containers may nest this deep below a box entry's key or value.
    static constexpr int maxDepth = 32;

    // `path` names the value in failure messages; a list element adds "[]", a map entry
    // ".key" or ".value". BackupException "backup_value_too_deep" past maxDepth.
    Value encode(const Value &value, const QString &boxName, int depth = 0,
                 const QString &path = QStringLiteral("$")) const;

    // {"$type": "duration", "$value": whole microseconds}.
    Value encode(Duration duration) const;

private:
    Value encodeDouble(double value) const;
    Value encodeList(const ValueList &elements, const QString &boxName, int depth, const QString &path) const;
};

} // namespace vevuvi
