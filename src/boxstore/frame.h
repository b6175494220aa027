#pragma once

#include "boxstore/frame_key.h"
#include "core/shared/value.h"

namespace vevuvi::boxstore {

// One record of a box file: a key with a value, or the mark that the key was deleted.
struct Frame {
    FrameKey key;
    Value value;
    bool deleted = false;
    // Size of the frame in bytes; -1 until it has been written or read.
    qint64 length = -1;
    // File offset of the frame's first byte; -1 until it has been written or read.
    qint64 offset = -1;

    Frame() = default;
    Frame(FrameKey key, Value value) : key(std::move(key)), value(std::move(value)) {}

    // The deletion frame of a key.
    static Frame deletion(FrameKey key)
    {
        Frame f;
        f.key = std::move(key);
        f.deleted = true;
        return f;
    }

    // Key, value, length and deleted flag (not the offset).
    bool operator==(const Frame &other) const
    {
        return key == other.key && value == other.value && length == other.length && deleted == other.deleted;
    }

    // "Frame(key: k, value: v, length: n, offset: o)" or
    // "Frame.deleted(key: k, length: n)"; an unknown length or offset shows as null.
    QString toString() const;
};

} // namespace vevuvi::boxstore
