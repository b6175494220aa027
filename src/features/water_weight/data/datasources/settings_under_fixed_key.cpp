/*
 * Keeps one settings value under two keys, which means that even a read can write to the store.
 */
#include "features/water_weight/data/datasources/settings_under_fixed_key.h"

#include "core/database/app_database.h"

namespace vevuvi {

std::optional<ValueMap> readSettingsUnderFixedKey(AppDatabase &database, const QString &box, const QString &key,
                                                  const QString &olderKey)
{
    std::optional<Value> value = database.get(box, Value(key));
    if (value) {
        // Only a mirror that differs is written, so a read does not touch the box every time.
        if (database.get(box, Value(olderKey)) != value)
            database.put(box, Value(olderKey), *value);
    } else {
        value = database.get(box, Value(olderKey));
        if (value)
            database.put(box, Value(key), *value, true);
    }
    // Checked only after the keys are brought in line, so a value that is no map is still copied
    // across before none is returned.
    if (!value || !value->isMap())
        return std::nullopt;
    return value->toMap();
}

void writeSettingsUnderFixedKey(AppDatabase &database, const QString &box, const QString &key, const QString &olderKey,
                                const ValueMap &map)
{
    // The fixed key goes first: if the second write fails, the next read already prefers the new
    // map and repairs the mirror from it.
    database.put(box, Value(key), Value(map), true);
    database.put(box, Value(olderKey), Value(map), true);
}

} // namespace vevuvi
