#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace vevuvi::boxstore {

class Keystore;
class TypeRegistry;
class VorrelCipher;

// Reading the frames of a box file held in memory.
class FrameHelper {
public:
    // Decodes the frames in file order into the key store (without events). Returns -1 when
    // every byte was read, or the offset at which the first unusable frame starts. Errors
    // inside a frame whose checksum matched propagate.
    static qint64 framesFromBytes(QByteArrayView bytes, Keystore &keystore, const TypeRegistry &registry,
                                  VorrelCipher *cipher);

    // Whether the length fields of the frames lead from offset 0 exactly to the end of the
    // bytes (every frame at least 8 bytes long).
    static bool lengthsTile(QByteArrayView bytes);

    // The number of frames along the length fields whose checksum holds when seeded with
    // `crcSeed`; stops at the first frame that does not fit in the bytes.
    static int checksumMatches(QByteArrayView bytes, quint32 crcSeed);
};

} // namespace vevuvi::boxstore
