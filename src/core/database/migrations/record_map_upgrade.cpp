#include "core/database/migrations/record_map_upgrade.h"

#include "boxstore/box.h"

using namespace Qt::StringLiterals;

namespace vevuvi::record_upgrade {

QString textOf(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::string:
        return value.toString();
    case ValueKind::int64:
        return QString::number(value.toInt());
    case ValueKind::boolean:
        return value.toBool() ? u"true"_s : u"false"_s;
    case ValueKind::null:
        return u"null"_s;
    default:
        return value.debugString();
    }
}

ValueMap withTextKeys(const ValueMap &map)
{
    ValueMap copy;
    copy.reserve(map.size());
    for (const auto &entry : map)
        copy.insert(textOf(entry.key), entry.value);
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
        upgrade(record);
        upgraded.append({key, Value(std::move(record))});
    }
    if (upgraded.isEmpty())
        return;
    box.putAll(upgraded);
    box.flush();
}

} // namespace vevuvi::record_upgrade
