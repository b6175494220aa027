#pragma once

#include "boxstore/aes_cbc_pkcs7.h"
#include "boxstore/vorrel_cipher.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <functional>

namespace vevuvi::boxstore {

// AES-256-CBC with PKCS#7 padding and a fresh random 16-byte IV per frame. The encrypted value
// part is the IV followed by the ciphertext. The key CRC is the CRC-32 of the key's SHA-256.
class VorrelAesCipher : public VorrelCipher {
public:
    using Iv = AesCbcPkcs7::Block;
    // Supplies initialisation vectors; the default draws them from OpenSSL's RAND_bytes.
    using IvSource = std::function<Iv()>;

    // `key` must hold exactly 32 integers from 0 to 255, otherwise ArgumentError
    // "The encryption key has to be a 32 byte (256 bit) array.". The key is copied.
    explicit VorrelAesCipher(const QList<int> &key, IvSource ivSource = {});
    // The same with the key as 32 raw bytes.
    explicit VorrelAesCipher(QByteArrayView key, IvSource ivSource = {});
    ~VorrelAesCipher() override;

    quint32 keyCrc() const override { return _keyCrc; }
    qsizetype maxEncryptedSize(qsizetype inputCapacity) const override;
    // Writes the IV and then the ciphertext; returns 16 + the ciphertext length.
    qsizetype encrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) override;
    // Reads the IV from the first 16 bytes of `input`; the rest must be a positive multiple of
    // 16 bytes (VorrelError otherwise). `output` needs input.size() - 16 bytes.
    qsizetype decrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) override;
    // The input without its IV.
    qsizetype decryptedCapacity(qsizetype inputSize) const override
    {
        return std::max<qsizetype>(0, inputSize - AesCbcPkcs7::blockSize);
    }

    // Values padded already behind their IVs, encrypted in place several at a time: the
    // bytes encrypt() would write after each IV.
    void encryptChains(std::span<const AesCbcPkcs7::Chain> chains) { _cipher->encryptChains(chains); }

    // A fresh IV from this cipher's source.
    Iv generateIv();
    // 16 bytes from the operating system's secure random source.
    static Iv randomIv();

private:
    void init(const AesCbcPkcs7::Key &key);

    std::unique_ptr<AesCbcPkcs7> _cipher;
    quint32 _keyCrc = 0;
    IvSource _ivRandom;
};

} // namespace vevuvi::boxstore
