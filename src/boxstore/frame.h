#pragma once

#include "boxstore/frame_key.h"
#include "core/shared/value.h"

#include <memory>
#include <variant>

namespace vevuvi::boxstore {

class EncodedValues;

// One record of a box file: a key with a value, or the mark that the key was deleted.
//
// A frame read from a file may keep its value encoded; the reader has checked by then that
// it decodes. Such a frame decodes on every read and keeps no second copy: a decoded map is
// shared with later reads for as long as any copy of it lives. Frames belong to one thread,
// as boxes do.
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
    Value value() const
    {
        if (_encoded)
            return decoded();
        return std::get<Value>(_value);
    }
    void setValue(Value value)
    {
        _value = std::move(value);
        _encoded.reset();
    }
    // The value is the `size` bytes at `at` in `values`, decoded on each read.
    void setEncoded(std::shared_ptr<EncodedValues> values, quint32 at, quint32 size)
    {
        _value = ValueMap::Weak();
        _encoded = std::move(values);
        _at = at;
        _size = size;
    }
    // The value has been written to the box file at the frame's offset and is read from there
    // from now on; while a copy of its map lives, reads share it.
    void leaveValueInFile(std::shared_ptr<EncodedValues> values)
    {
        const Value *held = std::get_if<Value>(&_value);
        ValueMap::Weak shared = held && held->isMap() ? ValueMap::Weak(held->toMap()) : ValueMap::Weak();
        _value = std::move(shared);
        _encoded = std::move(values);
        _at = 0;
        _size = 0;
    }
    // Asks for the first bytes of a value kept encoded to be fetched into the cache, ahead of
    // its decoding.
    void prefetch() const noexcept;
    // Whether the frame holds its value decoded, or a decoded copy it handed out still lives.
    bool isDecoded() const noexcept { return !_encoded || !std::get<ValueMap::Weak>(_value).isEmpty(); }

    // Key, value, length and deleted flag (not the offset).
    bool operator==(const Frame &other) const
    {
        return key == other.key && value() == other.value() && length == other.length && deleted == other.deleted;
    }

    // "Frame(key: k, value: v, length: n, offset: o)" or
    // "Frame.deleted(key: k, length: n)"; an unknown length or offset shows as null.
    QString toString() const;

private:
    Value decoded() const;

    // The value; for a frame kept encoded, the map last decoded from _encoded while some
    // copy of it lives.
    mutable std::variant<Value, ValueMap::Weak> _value;
    std::shared_ptr<EncodedValues> _encoded;
    quint32 _at = 0;
    quint32 _size = 0;
};

} // namespace vevuvi::boxstore
