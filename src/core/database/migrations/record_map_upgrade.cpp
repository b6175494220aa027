/*
 * Rewrites the map records of a box in two phases: each is copied with text keys, changed by the
 * callback and collected, and only then are all of them stored together.
 */
#include "core/database/migrations/record_map_upgrade.h"

#include "boxstore/box.h"
#include "core/shared/value_text.h"

namespace vevuvi::record_upgrade {

ValueMap withTextKeys(const ValueMap &map)
{
    ValueMap copy;
    copy.reserve(map.size());
    for (const auto &entry : map)
        copy.insert(valueText(entry.key), entry.value);
    return copy;
}

void setDefault(ValueMap &record, const QString &field, const Value &value)
{
    if (!record.contains(field))
        record.insert(field, value);
}

void upgradeRecordMaps(boxstore::Box &box, const std::function<void(ValueMap &)> &upgrade)
{
    boxstore::BoxBase::Entries upgraded;
    const QList<boxstore::FrameKey> keys = box.keys();
    for (const boxstore::FrameKey &key : keys) {
        const std::optional<Value> value = box.get(key);
        if (!value || !value->isMap())
            continue;
        ValueMap record = withTextKeys(value->toMap());
        // Nothing has been written at this point, so a callback that throws leaves the box as it
        // was.
        upgrade(record);
        // The record goes back under its original box key; only the keys inside the map become
        // text.
        upgraded.append({key, Value(std::move(record))});
    }
    if (upgraded.isEmpty())
        return;
    box.putAll(upgraded);
    box.flush();
}

} // namespace vevuvi::record_upgrade
