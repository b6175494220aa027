#pragma once

#include "boxstore/frame_key.h"
#include "core/shared/value.h"

#include <memory>

namespace vevuvi::boxstore {

class EncodedValues;

// One record of a box file: a key with a value, or the mark that the key was deleted.
//
// A frame read from a file may keep its value encoded until the value is first read; the
// reader has checked by then that it decodes. Frames belong to one thread, as boxes do.
struct Frame {
    FrameKey key;
    // Size of the frame in bytes; -1 until it has been written or read.
    qint64 length = -1;
    // File offset of the frame's first byte; -1 until it has been written or read.
    qint64 offset = -1;
    bool deleted = false;

    Frame() = default;
    Frame(FrameKey key, Value value) : key(std::move(key)), _value(std::move(value)) {}

    // The deletion frame of a key.
    static Frame deletion(FrameKey key)
    {
        Frame f;
        f.key = std::move(key);
        f.deleted = true;
        return f;
    }

    // Null for a deletion frame.
    const Value &value() const
    {
        if (_encoded)
            decode();
        return _value;
    }
    void setValue(Value value)
    {
        _value = std::move(value);
        _encoded.reset();
    }
    // The value is the `size` bytes at `at` in `values`, decoded on first read.
    void setEncoded(std::shared_ptr<EncodedValues> values, quint32 at, quint32 size)
    {
        _value = Value();
        _encoded = std::move(values);
        _at = at;
        _size = size;
    }
    bool isDecoded() const noexcept { return !_encoded; }

    // Key, value, length and deleted flag (not the offset).
    bool operator==(const Frame &other) const
    {
        return key == other.key && value() == other.value() && length == other.length && deleted == other.deleted;
    }

    // "Frame(key: k, value: v, length: n, offset: o)" or
    // "Frame.deleted(key: k, length: n)"; an unknown length or offset shows as null.
    QString toString() const;

private:
    void decode() const;

    mutable Value _value;
    mutable std::shared_ptr<EncodedValues> _encoded;
    quint32 _at = 0;
    quint32 _size = 0;
};

} // namespace vevuvi::boxstore
