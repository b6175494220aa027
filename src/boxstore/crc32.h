#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <cstdint>

namespace vevuvi::boxstore {

// The reflected CRC-32 of ISO-HDLC / zlib (polynomial 0xEDB88320), as a running checksum:
// compute(b, compute(a)) == compute(a + b), and a start value of 0 gives the plain CRC-32.
class Crc32 {
public:
    // CRC of `length` bytes at `data`, continuing from `crc` (zlib's crc32(crc, data, length)).
    static quint32 update(quint32 crc, const std::uint8_t *data, qsizetype length) noexcept;

    // CRC of bytes[offset .. offset + length) (the rest of the buffer when length < 0).
    // Throws RangeError when the range lies outside the buffer.
    static quint32 compute(QByteArrayView bytes, quint32 crc = 0, qsizetype offset = 0, qsizetype length = -1);
};

} // namespace vevuvi::boxstore
