#pragma once

#include "core/shared/value.h"

namespace vevuvi {

// One stored calendar record (an event or an external account): a map with text keys.
class CalendarModel {
public:
    CalendarModel() = default;
    explicit CalendarModel(ValueMap map) : _map(std::move(map)) {}

    // A copy of any map, each key replaced by its text form.
    static CalendarModel fromMap(const ValueMap &map);

    const ValueMap &map() const noexcept { return _map; }
    ValueMap toMap() const { return _map; }
    // The "id" as text; "" when missing or null.
    QString id() const;

private:
    ValueMap _map;
};

} // namespace vevuvi
