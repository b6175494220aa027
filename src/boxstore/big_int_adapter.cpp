/*
 * Stores a big integer as its decimal text behind a one-byte length, which read() passes to
 * readString() so that no four-byte length is expected.
 */
#include "boxstore/big_int_adapter.h"

#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/vorrel_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

Value BigIntAdapter::read(BinaryReaderImpl &reader) const
{
    const qsizetype length = reader.readByte();
    return Value::bigInt(reader.readString(length));
}

void BigIntAdapter::write(BinaryWriterImpl &writer, const Value &value) const
{
    const QString &text = value.toBigInt();
    if (text.size() > maxTextLength)
        throw VorrelError(
            u"Cannot write a big integer whose decimal text has more than 255 characters (%1)."_s.arg(text.size()));
    // The check above keeps this cast lossless: "-120" gives the length byte 4.
    writer.writeByte(quint8(text.size()));
    writer.writeString(text, false);
}

} // namespace vevuvi::boxstore
