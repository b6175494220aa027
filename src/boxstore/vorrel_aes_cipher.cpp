/*
 * Encrypts with AES-CBC and PKCS7 padding, drawing one initialisation vector per call and writing
 * it in front of the ciphertext. Both constructors check and copy the key, then share init(),
 * which sets up the cipher, the key checksum and the vector source. decrypt() takes the vector
 * back from the front of its input, so callers need not store it.
 */
#include "boxstore/vorrel_aes_cipher.h"

#include "boxstore/crc32.h"
#include "boxstore/vorrel_error.h"
#include "core/errors/core_error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

constexpr qsizetype kIvSize = AesCbcPkcs7::blockSize;

[[noreturn]] void throwBadKey()
{
    throw ArgumentError(u"The encryption key has to be a 32 byte (256 bit) array."_s);
}

} // namespace

VorrelAesCipher::VorrelAesCipher(const QList<int> &key, IvSource ivSource) : _ivRandom(std::move(ivSource))
{
    if (key.size() != AesCbcPkcs7::keySize)
        throwBadKey();
    AesCbcPkcs7::Key bytes{};
    for (qsizetype i = 0; i < key.size(); ++i) {
        // Checked before the narrowing cast, which would turn 256 into 0 and quietly accept a
        // different key.
        if (key[i] < 0 || key[i] > 255)
            throwBadKey();
        bytes[size_t(i)] = std::uint8_t(key[i]);
    }
    init(bytes);
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

VorrelAesCipher::VorrelAesCipher(QByteArrayView key, IvSource ivSource) : _ivRandom(std::move(ivSource))
{
    if (key.size() != AesCbcPkcs7::keySize)
        throwBadKey();
    AesCbcPkcs7::Key bytes{};
    std::memcpy(bytes.data(), key.data(), bytes.size());
    init(bytes);
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

VorrelAesCipher::~VorrelAesCipher() = default;

void VorrelAesCipher::init(const AesCbcPkcs7::Key &key)
{
    std::uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(key.data(), key.size(), digest, &digestLength, EVP_sha256(), nullptr) != 1)
        throw VorrelError(u"SHA-256 of the encryption key failed."_s);
    _keyCrc = Crc32::update(0, digest, digestLength);
    _cipher = std::make_unique<AesCbcPkcs7>(key);
    // An empty source from either constructor falls back to randomIv(), so generateIv() has
    // something to call.
    if (!_ivRandom)
        _ivRandom = &VorrelAesCipher::randomIv;
}

qsizetype VorrelAesCipher::maxEncryptedSize(qsizetype inputCapacity) const
{
    // One block for the vector and at most one of padding: 16 bytes of input give 16 + 32 = 48,
    // exactly this bound, while 15 give 32.
    return inputCapacity + 2 * AesCbcPkcs7::blockSize;
}

VorrelAesCipher::Iv VorrelAesCipher::generateIv()
{
    return _ivRandom();
}

VorrelAesCipher::Iv VorrelAesCipher::randomIv()
{
    // Drawn from the secure source in batches: one call per 64 vectors instead of one each.
    constexpr qsizetype batch = 64 * kIvSize;
    thread_local std::array<std::uint8_t, batch> pool;
    // Starts as used up, so the first call on each thread fills the pool. It is reset only after a
    // successful refill; after a failure the next call tries again instead of reusing old bytes.
    thread_local qsizetype used = batch;
    if (used == batch) {
        if (RAND_bytes(pool.data(), int(pool.size())) != 1)
            throw VorrelError(u"The secure random source failed to supply an initialisation vector."_s);
        used = 0;
    }
    Iv iv;
    std::memcpy(iv.data(), pool.data() + used, iv.size());
    // Wipes the handed-out bytes, so the pool keeps no copy of a vector.
    OPENSSL_cleanse(pool.data() + used, iv.size());
    used += kIvSize;
    return iv;
}

qsizetype VorrelAesCipher::encrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    const qsizetype total = kIvSize + AesCbcPkcs7::encryptedLength(qsizetype(input.size()));
    if (qsizetype(output.size()) < total)
        throw ArgumentError(u"Output buffer too small for the ciphertext."_s, u"output"_s);
    const Iv iv = generateIv();
    std::memcpy(output.data(), iv.data(), iv.size());
    return kIvSize + _cipher->encrypt(iv, input, output.subspan(kIvSize));
}

qsizetype VorrelAesCipher::decrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    // Guards only the copy of the vector; exactly 16 bytes pass and leave an empty remainder for
    // the cipher to judge.
    if (qsizetype(input.size()) < kIvSize)
        throw VorrelError(u"Invalid ciphertext: its length must be a positive multiple of 16 bytes."_s);
    Iv iv;
    std::memcpy(iv.data(), input.data(), iv.size());
    return _cipher->decrypt(iv, input.subspan(kIvSize), output);
}

} // namespace vevuvi::boxstore
