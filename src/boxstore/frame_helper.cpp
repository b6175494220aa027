/*
 * Walks length-prefixed frames lying back to back in memory. One method decodes them into a key
 * store, while the other two follow only the length fields, to test the layout or count matching
 * checksums without decoding. They share no state.
 */
#include "boxstore/frame_helper.h"

#include "boxstore/binary_reader_impl.h"
#include "boxstore/crc32.h"
#include "boxstore/keystore.h"

#include <QtEndian>

namespace vevuvi::boxstore {

namespace {

// A length field of 4 bytes in front and a checksum of 4 at the end. The lower bound also keeps
// the walks below moving: a length of 0 would loop forever.
constexpr qint64 minFrameLength = 8;

quint32 u32At(QByteArrayView bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

} // namespace

qint64 FrameHelper::framesFromBytes(QByteArrayView bytes, Keystore &keystore, const TypeRegistry &registry,
                                    VorrelCipher *cipher)
{
    BinaryReaderImpl reader(bytes, registry);
    while (reader.availableBytes() > 0) {
        const qint64 offset = reader.usedBytes();
        std::optional<Frame> frame = reader.readFrame(cipher, offset);
        if (!frame)
            return offset;
        // Frames stored before an unusable one stay in the key store.
        keystore.insert(std::make_shared<Frame>(std::move(*frame)), false);
    }
    return -1;
}

bool FrameHelper::lengthsTile(QByteArrayView bytes)
{
    const qint64 size = bytes.size();
    qint64 offset = 0;
    while (offset < size) {
        if (size - offset < 4)
            return false;
        const qint64 length = u32At(bytes, offset);
        if (length < minFrameLength || length > size - offset)
            return false;
        offset += length;
    }
    return true;
}

int FrameHelper::checksumMatches(QByteArrayView bytes, quint32 crcSeed)
{
    const qint64 size = bytes.size();
    qint64 offset = 0;
    int matches = 0;
    while (size - offset >= 4) {
        const qint64 length = u32At(bytes, offset);
        if (length < minFrameLength || length > size - offset)
            break;
        // For a length of 20, bytes 0 to 15 are summed, length field included, and compared with
        // bytes 16 to 19.
        const quint32 stored = u32At(bytes, offset + length - 4);
        if (Crc32::compute(bytes, crcSeed, offset, length - 4) == stored)
            ++matches;
        offset += length;
    }
    return matches;
}

} // namespace vevuvi::boxstore
