#include "features/habit_tracker/data/models/habit_model.h"

#include "core/shared/plain_value.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool hasTextKeys(const ValueMap &map)
{
    for (const auto &entry : map) {
        if (!entry.key.isString())
            return false;
    }
    return true;
}

ValueMap withTextKeys(const ValueMap &map)
{
    if (hasTextKeys(map))
        return map;
    std::vector<ValueMap::Entry> entries;
    entries.reserve(std::size_t(map.size()));
    for (const auto &entry : map)
        entries.push_back({Value(plainText(entry.key)), entry.value});
    return ValueMap::fromEntries(std::move(entries));
}

QString idOf(const ValueMap &map)
{
    const Value *id = map.find(Value(u"id"_s));
    if (!id || id->isNull())
        return {};
    return id->isString() ? id->toString() : plainText(*id);
}

} // namespace

HabitModel HabitModel::fromMap(const ValueMap &map)
{
    return HabitModel(withTextKeys(map));
}

QString HabitModel::id() const
{
    return idOf(_map);
}

HabitCompletionModel HabitCompletionModel::fromMap(const ValueMap &map)
{
    return HabitCompletionModel(withTextKeys(map));
}

QString HabitCompletionModel::id() const
{
    return idOf(_map);
}

} // namespace vevuvi
