#pragma once

#include "core/database/app_database.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <exception>
#include <functional>
#include <type_traits>

namespace vevuvi {

// The records of a box stored under text keys that start with `prefix`, in key order, each
// stored map read by `decode`. A value that is not a map is passed over; a record whose
// decoding throws is left out, after `onSkipped` (when given) has seen its key and the failure.
// Store failures reach the caller.
template <typename Decode>
auto decodedRecords(const AppDatabase &database, const QString &boxName, QStringView prefix, Decode decode,
                    const std::function<void(const QString &key, std::exception_ptr failure)> &onSkipped = {})
    -> QList<std::invoke_result_t<Decode &, const ValueMap &>>
{
    QList<std::invoke_result_t<Decode &, const ValueMap &>> records;
    for (const Value &key : database.keys(boxName)) {
        if (!key.isString() || !key.toString().startsWith(prefix))
            continue;
        const std::optional<Value> stored = database.get(boxName, key);
        if (!stored || !stored->isMap())
            continue;
        try {
            records.append(decode(stored->toMap()));
        } catch (...) {
            if (onSkipped)
                onSkipped(key.toString(), std::current_exception());
        }
    }
    return records;
}

} // namespace vevuvi
