/*
 * Gives a record text keys, whatever kinds of key the source map holds, and reads its id
 * leniently.
 */
#include "features/tasks/data/models/task_model.h"

#include "core/shared/plain_value.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

TaskModel TaskModel::fromMap(const ValueMap &map)
{
    // A map whose keys are already texts is taken over as it is; a single other key makes the loop
    // below rebuild all entries.
    bool allText = true;
    for (const ValueMap::Entry &entry : map) {
        if (!entry.key.isString()) {
            allText = false;
            break;
        }
    }
    if (allText)
        return TaskModel(map);
    std::vector<ValueMap::Entry> entries;
    entries.reserve(std::size_t(map.size()));
    for (const ValueMap::Entry &entry : map)
        entries.push_back({Value(entry.key.isString() ? entry.key.toString() : plainText(entry.key)), entry.value});
    return TaskModel(ValueMap::fromEntries(std::move(entries)));
}

QString TaskModel::id() const
{
    // Built on the first call and reused by later ones.
    static const Value key(u"id"_s);
    const Value *value = _map.find(key);
    if (!value || value->isNull())
        return {};
    return value->isString() ? value->toString() : plainText(*value);
}

} // namespace vevuvi
