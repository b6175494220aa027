/*
 * Converts frame keys to and from general values and text, and hashes them by kind.
 */
#include "boxstore/frame_key.h"

#include "core/shared/value.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

std::optional<FrameKey> FrameKey::fromValue(const Value &value)
{
    if (value.isInt())
        return FrameKey(value.toInt());
    if (value.isString())
        return FrameKey(value.toString());
    return std::nullopt;
}

Value FrameKey::toValue() const
{
    return _isText ? Value(_text) : Value(_int);
}

QString FrameKey::toString() const
{
    return _isText ? _text : QString::number(_int);
}

std::size_t FrameKey::hash() const noexcept
{
    // Integer and text keys never compare equal, so a clash between the two seeds costs time, not
    // correctness.
    return _isText ? ::qHash(_text, 1) : ::qHash(_int, 0);
}

} // namespace vevuvi::boxstore
