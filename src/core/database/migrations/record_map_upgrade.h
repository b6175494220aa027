#pragma once

#include "core/shared/value.h"

#include <functional>

namespace vevuvi {

namespace boxstore {
class Box;
}

// Helpers of the record steps.
namespace record_upgrade {

// Rewrites every map in the box through `upgrade` (given a copy whose keys are the text
// forms of the old keys) and writes the results in one batch with one flush. Values that
// are not maps stay untouched; nothing is written when the box holds no map.
void upgradeRecordMaps(boxstore::Box &box, const std::function<void(ValueMap &)> &upgrade);

// A copy of the map whose keys are the text forms of its keys.
ValueMap withTextKeys(const ValueMap &map);

// Sets the field only when the map has no such key at all (a present null stays).
void setDefault(ValueMap &record, const QString &field, const Value &value);

} // namespace record_upgrade

} // namespace vevuvi
