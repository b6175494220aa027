#pragma once

#include <QtGlobal>

#include <cstdint>
#include <span>

namespace vevuvi::boxstore {

// The cipher of an encrypted box: encrypts and decrypts the value part of each frame and
// supplies the key CRC that seeds every frame checksum of the box.
class VorrelCipher {
public:
    virtual ~VorrelCipher() = default;

    // CRC-32 that seeds the checksum of every frame written or read with this cipher.
    virtual quint32 keyCrc() const = 0;

    // Room to reserve before encrypting an input buffer of the given capacity.
    virtual qsizetype maxEncryptedSize(qsizetype inputCapacity) const = 0;

    // Encrypts all of `input` into the start of `output`; returns the bytes written.
    // Throws ArgumentError when `output` is too small (nothing is written then).
    virtual qsizetype encrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) = 0;

    // Decrypts all of `input` (as written by encrypt) into the start of `output`; returns the
    // plaintext length. `output` needs input.size() bytes at most.
    virtual qsizetype decrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) = 0;

    // The room decrypt() needs in `output` for `inputSize` bytes of input.
    virtual qsizetype decryptedCapacity(qsizetype inputSize) const { return inputSize; }
};

} // namespace vevuvi::boxstore
