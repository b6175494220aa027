#pragma once

namespace vevuvi::boxstore {

// Counts one nesting level for as long as it lives, so the depth stays balanced however the
// read or write ends.
class DepthGuard {
public:
    explicit DepthGuard(int &depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &_depth;
};

} // namespace vevuvi::boxstore
