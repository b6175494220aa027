#include "boxstore/frame.h"

#include "boxstore/binary_reader_impl.h"

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

QString numberOrNull(qint64 n)
{
    return n < 0 ? u"null"_s : QString::number(n);
}

} // namespace

void Frame::decode() const
{
    _value = _encoded->decode(_at, _size);
    _encoded.reset();
}

QString Frame::toString() const
{
    if (deleted)
        return u"Frame.deleted(key: %1, length: %2)"_s.arg(key.toString(), numberOrNull(length));
    return u"Frame(key: %1, value: %2, length: %3, offset: %4)"_s.arg(key.toString(), value().debugString(),
                                                                      numberOrNull(length), numberOrNull(offset));
}

} // namespace vevuvi::boxstore
