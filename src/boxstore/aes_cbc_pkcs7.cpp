#include "boxstore/aes_cbc_pkcs7.h"

#include "boxstore/vorrel_error.h"
#include "core/errors/core_error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

constexpr qsizetype kBlock = AesCbcPkcs7::blockSize;
// Largest piece handed to OpenSSL in one call (its lengths are ints).
constexpr qsizetype kMaxChunk = qsizetype(1) << 30;

[[noreturn]] void throwOpenSsl(const char *what)
{
    throw VorrelError(u"AES failure: "_s + QString::fromLatin1(what));
}

// Both directions run AES-256-CBC without OpenSSL's padding: the padding is ours.
EVP_CIPHER_CTX *makeContext(const AesCbcPkcs7::Key &key, bool encrypt)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        throwOpenSsl("EVP_CIPHER_CTX_new");
    if (EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        EVP_CIPHER_CTX_free(ctx);
        throwOpenSsl("EVP_CipherInit_ex");
    }
    return ctx;
}

// One CBC message of `length` bytes (a multiple of 16) from `in` to `out` under `iv`, in the
// context's direction; `in` and `out` are the same or apart.
void cbc(EVP_CIPHER_CTX *ctx, const std::uint8_t *iv, const std::uint8_t *in, std::uint8_t *out, qsizetype length)
{
    if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, -1) != 1)
        throwOpenSsl("EVP_CipherInit_ex");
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

evp_cipher_ctx_st *AesCbcPkcs7::context(Ctx &slot, bool encrypt)
{
    if (!slot)
        slot.reset(makeContext(_key, encrypt));
    return slot.get();
}

void AesCbcPkcs7::encryptChains(std::span<const Chain> chains)
{
    for (const Chain &chain : chains) {
        if (chain.length < 0 || chain.length % kBlock != 0)
            throw ArgumentError(u"A chain to encrypt must be a multiple of 16 bytes long."_s, u"chains"_s);
    }
    const std::lock_guard hold(_encryptionLock);
    EVP_CIPHER_CTX *ctx = context(_encryptionKey, true);
    for (const Chain &chain : chains)
        cbc(ctx, chain.iv, chain.data, chain.data, chain.length);
}

qsizetype AesCbcPkcs7::encrypt(const Block &iv, std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    const qsizetype n = qsizetype(input.size());
    const qsizetype total = encryptedLength(n);
    if (qsizetype(output.size()) < total)
        throw ArgumentError(u"Output buffer too small for the ciphertext."_s, u"output"_s);
    const std::lock_guard hold(_encryptionLock);
    EVP_CIPHER_CTX *ctx = context(_encryptionKey, true);

    // The plaintext and its padding go to the output, which is then encrypted in place: the
    // remaining n mod 16 bytes are followed by 16 - (n mod 16) bytes of that value (a whole
    // block of 16s when n is a multiple of 16).
    std::uint8_t *out = output.data();
    if (n > 0)
        std::memmove(out, input.data(), size_t(n));
    const qsizetype rest = n % kBlock;
    std::memset(out + n, int(kBlock - rest), size_t(kBlock - rest));
    cbc(ctx, iv.data(), out, out, total);
    return total;
}

qsizetype AesCbcPkcs7::decrypt(const Block &iv, std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    const qsizetype n = qsizetype(input.size());
    if (n <= 0 || n % kBlock != 0)
        throw VorrelError(u"Invalid ciphertext: its length must be a positive multiple of 16 bytes."_s);
    if (qsizetype(output.size()) < n)
        throw VorrelError(u"Output buffer too small for the plaintext."_s);

    // OpenSSL decrypts in place or between buffers apart, not between overlapping ones.
    std::vector<std::uint8_t> copy;
    const std::uint8_t *cipherText = input.data();
    if (cipherText != output.data() && overlaps(input, output)) {
        copy.assign(input.begin(), input.end());
        cipherText = copy.data();
    }
    std::uint8_t *out = output.data();
    {
        const std::lock_guard hold(_decryptionLock);
        cbc(context(_decryptionKey, false), iv.data(), cipherText, out, n);
    }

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
