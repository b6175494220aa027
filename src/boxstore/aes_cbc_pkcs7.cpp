#include "boxstore/aes_cbc_pkcs7.h"

#include "boxstore/vorrel_error.h"
#include "core/errors/core_error.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

constexpr qsizetype kBlock = AesCbcPkcs7::blockSize;
// Largest chunk handed to OpenSSL in one call (its lengths are ints).
constexpr qsizetype kMaxChunk = qsizetype(1) << 30;

inline void xorBlock(std::uint8_t *dst, const std::uint8_t *src) noexcept
{
    for (qsizetype i = 0; i < kBlock; ++i)
        dst[i] ^= src[i];
}

[[noreturn]] void throwOpenSsl(const char *what)
{
    throw VorrelError(u"AES failure: "_s + QString::fromLatin1(what));
}

// Encryption chains in CBC mode (the vector is set per call); decryption is a raw ECB
// transform with the chaining done here. Neither pads: the padding is ours.
EVP_CIPHER_CTX *makeContext(const AesCbcPkcs7::Key &key, bool encrypt)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        throwOpenSsl("EVP_CIPHER_CTX_new");
    if (EVP_CipherInit_ex(ctx, encrypt ? EVP_aes_256_cbc() : EVP_aes_256_ecb(), nullptr, key.data(), nullptr,
                          encrypt ? 1 : 0)
            != 1
        || EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        EVP_CIPHER_CTX_free(ctx);
        throwOpenSsl("EVP_CipherInit_ex");
    }
    return ctx;
}

// ECB transform of `length` bytes (a multiple of 16); in == out is allowed.
void ecb(EVP_CIPHER_CTX *ctx, const std::uint8_t *in, std::uint8_t *out, qsizetype length)
{
    while (length > 0) {
        const qsizetype chunk = std::min(length, kMaxChunk);
        int written = 0;
        if (EVP_CipherUpdate(ctx, out, &written, in, int(chunk)) != 1 || written != int(chunk))
            throwOpenSsl("EVP_CipherUpdate");
        in += chunk;
        out += chunk;
        length -= chunk;
    }
}

bool overlaps(std::span<const std::uint8_t> a, std::span<std::uint8_t> b) noexcept
{
    const auto *a0 = a.data();
    const auto *b0 = b.data();
    return !a.empty() && !b.empty() && a0 < b0 + b.size() && b0 < a0 + a.size();
}

} // namespace

void AesCbcPkcs7::CtxDeleter::operator()(evp_cipher_ctx_st *ctx) const noexcept
{
    EVP_CIPHER_CTX_free(ctx);
}

AesCbcPkcs7::AesCbcPkcs7(const Key &key) : _key(key) {}

AesCbcPkcs7::~AesCbcPkcs7()
{
    OPENSSL_cleanse(_key.data(), _key.size());
}

evp_cipher_ctx_st *AesCbcPkcs7::encryptionKey()
{
    if (!_encryptionKey)
        _encryptionKey.reset(makeContext(_key, true));
    return _encryptionKey.get();
}

evp_cipher_ctx_st *AesCbcPkcs7::decryptionKey()
{
    if (!_decryptionKey)
        _decryptionKey.reset(makeContext(_key, false));
    return _decryptionKey.get();
}

qsizetype AesCbcPkcs7::encrypt(const Block &iv, std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    const qsizetype n = qsizetype(input.size());
    const qsizetype total = encryptedLength(n);
    if (qsizetype(output.size()) < total)
        throw ArgumentError(u"Output buffer too small for the ciphertext."_s, u"output"_s);
    EVP_CIPHER_CTX *ctx = encryptionKey();

    // The plaintext and its padding go to the output, which is then encrypted in place in
    // one call: the remaining n mod 16 bytes are followed by 16 - (n mod 16) bytes of that
    // value (a whole block of 16s when n is a multiple of 16).
    std::uint8_t *out = output.data();
    if (n > 0)
        std::memmove(out, input.data(), size_t(n));
    const qsizetype rest = n % kBlock;
    std::memset(out + n, int(kBlock - rest), size_t(kBlock - rest));

    // CBC takes the first block as P1 xor chain; P1 xor iv is wanted.
    if (_chained) {
        xorBlock(out, iv.data());
        xorBlock(out, _chain.data());
    } else if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv.data(), 1) != 1) {
        throwOpenSsl("EVP_CipherInit_ex");
    }
    _chained = false;
    for (qsizetype done = 0; done < total;) {
        const qsizetype chunk = std::min(total - done, kMaxChunk);
        int written = 0;
        if (EVP_CipherUpdate(ctx, out + done, &written, out + done, int(chunk)) != 1 || written != int(chunk))
            throwOpenSsl("EVP_CipherUpdate");
        done += chunk;
    }
    std::memcpy(_chain.data(), out + total - kBlock, kBlock);
    _chained = true;
    return total;
}

qsizetype AesCbcPkcs7::decrypt(const Block &iv, std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    const qsizetype n = qsizetype(input.size());
    if (n <= 0 || n % kBlock != 0)
        throw VorrelError(u"Invalid ciphertext: its length must be a positive multiple of 16 bytes."_s);
    if (qsizetype(output.size()) < n)
        throw VorrelError(u"Output buffer too small for the plaintext."_s);

    // Decryption of every block is independent: one ECB pass, then the chaining XOR.
    std::vector<std::uint8_t> copy;
    const std::uint8_t *cipherText = input.data();
    if (overlaps(input, output)) {
        copy.assign(input.begin(), input.end());
        cipherText = copy.data();
    }
    std::uint8_t *out = output.data();
    ecb(decryptionKey(), cipherText, out, n);
    xorBlock(out, iv.data());
    for (qsizetype off = kBlock; off < n; off += kBlock)
        xorBlock(out + off, cipherText + off - kBlock);

    const std::uint8_t pad = out[n - 1];
    if (pad > kBlock)
        throw ArgumentError(u"Invalid or corrupted pad block"_s);
    for (qsizetype i = n - pad; i < n; ++i) {
        if (out[i] != pad)
            throw ArgumentError(u"Invalid or corrupted pad block"_s);
    }
    return n - pad;
}

} // namespace vevuvi::boxstore
