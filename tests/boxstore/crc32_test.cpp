/*
 * Checks Crc32::compute against known check values and against a slow bitwise reference that uses
 * the same seeding. A seed is the finished checksum of the bytes that came before, so results
 * chain from one buffer to the next. A range that leaves the buffer must throw RangeError.
 */
#include "boxstore/crc32.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <random>

namespace vevuvi::boxstore {
namespace {

// Bit-at-a-time reference CRC-32 (reflected, 0xEDB88320), continuing from `crc`.
quint32 referenceCrc(const QByteArray &bytes, quint32 crc)
{
    // Undoes the final inversion of the previous result so that the sum can continue; a seed of 0
    // starts from all ones.
    quint32 c = crc ^ 0xFFFFFFFFu;
    for (char ch : bytes) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed,
        // and flip the upper 24 bits too.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

TEST(Crc32, StandardCheckValue_Matches)
{
    EXPECT_EQ(Crc32::compute(QByteArrayView("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32::compute(QByteArrayView()), 0u);
    EXPECT_EQ(Crc32::compute(QByteArrayView("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

TEST(Crc32, EveryLengthAndAlignment_MatchesBitwiseReference)
{
    std::mt19937 rng(7);
    QByteArray data(300, Qt::Uninitialized);
    for (char &c : data)
        c = char(rng());
    for (qsizetype offset = 0; offset < 9; ++offset) {
        for (qsizetype length = 0; length + offset <= 120; ++length) {
            const quint32 seed = rng();
            ASSERT_EQ(Crc32::compute(data, seed, offset, length), referenceCrc(data.mid(offset, length), seed))
                << "offset " << offset << " length " << length;
        }
    }
}

TEST(Crc32, RunningChecksum_EqualsChecksumOfConcatenation)
{
    const QByteArray a("frame header and key");
    const QByteArray b("and the value bytes that follow them");
    EXPECT_EQ(Crc32::compute(b, Crc32::compute(a)), Crc32::compute(a + b));
    // Offset and default length pick out the rest of the buffer.
    EXPECT_EQ(Crc32::compute(a + b, Crc32::compute(a), a.size()), Crc32::compute(a + b));
}

TEST(Crc32, RangeOutsideBuffer_IsRefused)
{
    const QByteArray bytes("abcdef");
    EXPECT_THROW(Crc32::compute(bytes, 0, 7), RangeError);
    EXPECT_THROW(Crc32::compute(bytes, 0, -1), RangeError);
    // Offset 2 plus length 5 ends at 7, one past the six bytes.
    EXPECT_THROW(Crc32::compute(bytes, 0, 2, 5), RangeError);
    EXPECT_NO_THROW(Crc32::compute(bytes, 0, 6, 0));
}

} // namespace
} // namespace vevuvi::boxstore
