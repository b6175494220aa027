#pragma once

#include "core/shared/value.h"

namespace vevuvi {

// One stored task record: a map with text keys.
class TaskModel {
public:
    TaskModel() = default;
    // Takes the map as it is (its keys must already be texts).
    explicit TaskModel(ValueMap map) : _map(std::move(map)) {}

    // A copy of any map, each key replaced by its text form; values kept as they are.
    static TaskModel fromMap(const ValueMap &map);

    // The record as stored.
    const ValueMap &map() const noexcept { return _map; }
    // The "id" as text; "" when missing or null.
    QString id() const;

private:
    ValueMap _map;
};

} // namespace vevuvi
