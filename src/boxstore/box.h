#pragma once

#include "boxstore/box_base.h"

#include <functional>

namespace vevuvi::boxstore {

// A box whose values are all held in memory.
class Box : public BoxBase {
public:
    // The key's value, or nothing when the key is absent.
    virtual std::optional<Value> get(const FrameKey &key) const = 0;
    // In key order.
    virtual QList<Value> values() const = 0;
    // Every key (as an int or string value) with its value, in key order. Works after close.
    virtual ValueMap toMap() const = 0;
    // Every key in key order, each with its value when `wanted` accepts the key (an empty
    // `wanted` accepts all) and with nullptr otherwise: that value is not read. `visit` must
    // not change the box.
    virtual void forEachEntry(const std::function<bool(const FrameKey &key)> &wanted,
                              const std::function<void(const FrameKey &key, const Value *value)> &visit) const = 0;
};

} // namespace vevuvi::boxstore
