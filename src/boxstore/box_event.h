#pragma once

#include "boxstore/frame_key.h"
#include "core/shared/value.h"

namespace vevuvi::boxstore {

// One change of a box: the key, its new value (null for a deletion) and whether the key
// was deleted. Two events are equal when their keys and values are equal.
struct BoxEvent {
    FrameKey key;
    Value value;
    bool deleted = false;

    friend bool operator==(const BoxEvent &a, const BoxEvent &b) { return a.key == b.key && a.value == b.value; }
};

} // namespace vevuvi::boxstore
