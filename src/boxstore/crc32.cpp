/*
 * Checks that a byte range lies inside a buffer, then folds it into a running CRC-32 through
 * libdeflate.
 */
#include "boxstore/crc32.h"

#include "core/errors/core_error.h"

#include <libdeflate.h>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

quint32 Crc32::update(quint32 crc, const std::uint8_t *data, qsizetype length) noexcept
{
    // An empty piece must leave the checksum as it was, but libdeflate answers a null buffer with
    // its start value.
    if (length <= 0)
        return crc;
    return libdeflate_crc32(crc, data, std::size_t(length));
}

quint32 Crc32::compute(QByteArrayView bytes, quint32 crc, qsizetype offset, qsizetype length)
{
    if (offset < 0 || offset > bytes.size())
        throw RangeError(offset, 0, bytes.size(), u"offset"_s);
    if (length < 0)
        length = bytes.size() - offset;
    // Subtracting cannot overflow as offset + length could: with 10 bytes and offset 4, length 7
    // exceeds 6 and throws.
    if (length > bytes.size() - offset)
        throw RangeError(length, 0, bytes.size() - offset, u"length"_s);
    return update(crc, reinterpret_cast<const std::uint8_t *>(bytes.data()) + offset, length);
}

} // namespace vevuvi::boxstore
