#include "boxstore/crc32.h"

#include "core/errors/core_error.h"

#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

using Tables = std::array<std::array<quint32, 256>, 8>;

// tables[0] is the classic byte table; tables[k][b] is the CRC of byte b followed by k zero bytes,
// which lets the loop below fold eight bytes per step (slicing-by-8).
constexpr Tables makeTables()
{
    Tables t{};
    for (quint32 b = 0; b < 256; ++b) {
        quint32 c = b;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[0][b] = c;
    }
    for (quint32 b = 0; b < 256; ++b)
        for (int k = 1; k < 8; ++k)
            t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFFu];
    return t;
}

constexpr Tables kTables = makeTables();

inline quint32 load32le(const std::uint8_t *p) noexcept
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

quint32 Crc32::update(quint32 crc, const std::uint8_t *data, qsizetype length) noexcept
{
    quint32 c = crc ^ 0xFFFFFFFFu;
    const std::uint8_t *p = data;
    qsizetype n = length;
    while (n >= 8) {
        const quint32 lo = load32le(p) ^ c;
        const quint32 hi = load32le(p + 4);
        c = kTables[7][lo & 0xFFu] ^ kTables[6][(lo >> 8) & 0xFFu] ^ kTables[5][(lo >> 16) & 0xFFu]
            ^ kTables[4][lo >> 24] ^ kTables[3][hi & 0xFFu] ^ kTables[2][(hi >> 8) & 0xFFu]
            ^ kTables[1][(hi >> 16) & 0xFFu] ^ kTables[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n-- > 0)
        c = kTables[0][(c ^ *p++) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

quint32 Crc32::compute(QByteArrayView bytes, quint32 crc, qsizetype offset, qsizetype length)
{
    if (offset < 0 || offset > bytes.size())
        throw RangeError(offset, 0, bytes.size(), u"offset"_s);
    if (length < 0)
        length = bytes.size() - offset;
    if (length > bytes.size() - offset)
        throw RangeError(length, 0, bytes.size() - offset, u"length"_s);
    return update(crc, reinterpret_cast<const std::uint8_t *>(bytes.data()) + offset, length);
}

} // namespace vevuvi::boxstore
