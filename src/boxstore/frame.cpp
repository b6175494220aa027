/*
 * Decodes values that a frame keeps encoded, warms the cache for them and prints frames.
 */
#include "boxstore/frame.h"

#include "boxstore/binary_reader_impl.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

QString numberOrNull(qint64 n)
{
    return n < 0 ? u"null"_s : QString::number(n);
}

} // namespace

Value Frame::decoded() const
{
    // An encoded frame always holds the Weak alternative here; setEncoded and leaveValueInFile see
    // to that.
    ValueMap::Weak &shared = std::get<ValueMap::Weak>(_value);
    if (std::optional<ValueMap> live = shared.lock())
        return Value::map(std::move(*live));
    // A value on file is found by the whole frame's offset and length, one in memory by its own
    // position and size.
    Value value = _encoded->onFile() ? _encoded->readFromFile(offset, length) : _encoded->decode(_at, _size);
    if (value.isMap())
        shared = ValueMap::Weak(value.toMap());
    return value;
}

void Frame::prefetch() const noexcept
{
    // Must come first: without _encoded the variant holds a Value, and std::get would throw out of
    // a noexcept function.
    if (!_encoded || _encoded->onFile())
        return;
    std::get<ValueMap::Weak>(_value).prefetch();
    const char *bytes = _encoded->bytesAt(_at);
    const quint32 lines = std::min<quint32>(_size, 256);
    // One fetch per 64 bytes: a 100-byte value takes two, at 0 and 64.
    for (quint32 at = 0; at < lines; at += 64)
        __builtin_prefetch(bytes + at);
}

QString Frame::toString() const
{
    if (deleted)
        return u"Frame.deleted(key: %1, length: %2)"_s.arg(key.toString(), numberOrNull(length));
    return u"Frame(key: %1, value: %2, length: %3, offset: %4)"_s.arg(key.toString(), value().debugString(),
                                                                      numberOrNull(length), numberOrNull(offset));
}

} // namespace vevuvi::boxstore
