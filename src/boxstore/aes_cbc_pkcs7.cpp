#include "boxstore/aes_cbc_pkcs7.h"

#include "boxstore/vorrel_error.h"
#include "core/errors/core_error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VEVUVI_AES_NI 1
#endif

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

#ifdef VEVUVI_AES_NI

bool hasAesNi() noexcept
{
    static const bool has = __builtin_cpu_supports("aes");
    return has;
}

__attribute__((target("aes"))) inline __m128i expandEven(__m128i key, __m128i assist) noexcept
{
    assist = _mm_shuffle_epi32(assist, 0xff);
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}

__attribute__((target("aes"))) inline __m128i expandOdd(__m128i key, __m128i previous) noexcept
{
    const __m128i assist = _mm_shuffle_epi32(_mm_aeskeygenassist_si128(previous, 0), 0xaa);
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}

// The AES-256 key schedule: 15 round keys of 16 bytes.
__attribute__((target("aes"))) void expandKey(const std::uint8_t *key, __m128i *rk) noexcept
{
    rk[0] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(key));
    rk[1] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(key + 16));
    rk[2] = expandEven(rk[0], _mm_aeskeygenassist_si128(rk[1], 0x01));
    rk[3] = expandOdd(rk[1], rk[2]);
    rk[4] = expandEven(rk[2], _mm_aeskeygenassist_si128(rk[3], 0x02));
    rk[5] = expandOdd(rk[3], rk[4]);
    rk[6] = expandEven(rk[4], _mm_aeskeygenassist_si128(rk[5], 0x04));
    rk[7] = expandOdd(rk[5], rk[6]);
    rk[8] = expandEven(rk[6], _mm_aeskeygenassist_si128(rk[7], 0x08));
    rk[9] = expandOdd(rk[7], rk[8]);
    rk[10] = expandEven(rk[8], _mm_aeskeygenassist_si128(rk[9], 0x10));
    rk[11] = expandOdd(rk[9], rk[10]);
    rk[12] = expandEven(rk[10], _mm_aeskeygenassist_si128(rk[11], 0x20));
    rk[13] = expandOdd(rk[11], rk[12]);
    rk[14] = expandEven(rk[12], _mm_aeskeygenassist_si128(rk[13], 0x40));
}

// `steps` blocks of each of N chains, their states in `state`, their next blocks at `at`.
template <int N>
__attribute__((target("aes"))) void cbcSteps(const __m128i *rk, __m128i *state, std::uint8_t **at,
                                             qsizetype steps) noexcept
{
    __m128i s[N];
    std::uint8_t *p[N];
    for (int j = 0; j < N; ++j) {
        s[j] = state[j];
        p[j] = at[j];
    }
    for (qsizetype b = 0; b < steps; ++b) {
        for (int j = 0; j < N; ++j)
            s[j] = _mm_xor_si128(_mm_xor_si128(s[j], _mm_loadu_si128(reinterpret_cast<const __m128i *>(p[j]))), rk[0]);
        for (int r = 1; r < 14; ++r) {
            const __m128i k = rk[r];
            for (int j = 0; j < N; ++j)
                s[j] = _mm_aesenc_si128(s[j], k);
        }
        for (int j = 0; j < N; ++j) {
            s[j] = _mm_aesenclast_si128(s[j], rk[14]);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p[j]), s[j]);
            p[j] += kBlock;
        }
    }
    for (int j = 0; j < N; ++j) {
        state[j] = s[j];
        at[j] = p[j];
    }
}

__attribute__((target("aes"))) void encryptChainsNi(const __m128i *rk, std::span<const AesCbcPkcs7::Chain> chains)
{
    constexpr int lanes = AesCbcPkcs7::maxChains;
    for (size_t first = 0; first < chains.size(); first += lanes) {
        const int n = int(std::min<size_t>(lanes, chains.size() - first));
        __m128i state[lanes];
        std::uint8_t *at[lanes];
        qsizetype left[lanes];
        int active = 0;
        for (int j = 0; j < n; ++j) {
            const AesCbcPkcs7::Chain &chain = chains[first + size_t(j)];
            if (chain.length <= 0)
                continue;
            state[active] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chain.iv));
            at[active] = chain.data;
            left[active] = chain.length / kBlock;
            ++active;
        }
        while (active > 0) {
            const qsizetype steps = *std::min_element(left, left + active);
            switch (active) {
            case 1:
                cbcSteps<1>(rk, state, at, steps);
                break;
            case 2:
                cbcSteps<2>(rk, state, at, steps);
                break;
            case 3:
                cbcSteps<3>(rk, state, at, steps);
                break;
            case 4:
                cbcSteps<4>(rk, state, at, steps);
                break;
            case 5:
                cbcSteps<5>(rk, state, at, steps);
                break;
            case 6:
                cbcSteps<6>(rk, state, at, steps);
                break;
            case 7:
                cbcSteps<7>(rk, state, at, steps);
                break;
            default:
                cbcSteps<8>(rk, state, at, steps);
                break;
            }
            // Finished chains make room for the rest.
            for (int j = 0; j < active;) {
                left[j] -= steps;
                if (left[j] > 0) {
                    ++j;
                    continue;
                }
                --active;
                state[j] = state[active];
                at[j] = at[active];
                left[j] = left[active];
            }
        }
    }
}

// The decryption schedule of the equivalent inverse cipher: the encryption round keys in
// reverse order, the inner ones through InvMixColumns.
__attribute__((target("aes"))) void invertKey(const __m128i *rk, __m128i *dk) noexcept
{
    dk[0] = rk[14];
    for (int r = 1; r < 14; ++r)
        dk[r] = _mm_aesimc_si128(rk[14 - r]);
    dk[14] = rk[0];
}

// N blocks of CBC decryption side by side, `previous` the ciphertext block before them (updated
// to the last of them); a constant N keeps every state in a register.
template <int N>
__attribute__((target("aes"), always_inline)) inline void
cbcDecryptGroup(const __m128i *dk, __m128i &previous, const std::uint8_t *in, std::uint8_t *out) noexcept
{
    __m128i c[N];
    __m128i s[N];
    for (int j = 0; j < N; ++j) {
        c[j] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + j * kBlock));
        s[j] = _mm_xor_si128(c[j], dk[0]);
    }
    for (int r = 1; r < 14; ++r) {
        const __m128i k = dk[r];
        for (int j = 0; j < N; ++j)
            s[j] = _mm_aesdec_si128(s[j], k);
    }
    for (int j = 0; j < N; ++j) {
        s[j] = _mm_aesdeclast_si128(s[j], dk[14]);
        s[j] = _mm_xor_si128(s[j], j == 0 ? previous : c[j - 1]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + j * kBlock), s[j]);
    }
    previous = c[N - 1];
}

// CBC decryption of `blocks` blocks from `in` to `out` (apart from each other) under the
// vector `iv`: every block's decryption is independent, so eight go through the rounds
// together and the chaining XOR is done in the registers.
__attribute__((target("aes"))) void cbcDecryptNi(const __m128i *dk, const std::uint8_t *iv, const std::uint8_t *in,
                                                 std::uint8_t *out, qsizetype blocks) noexcept
{
    __m128i previous = _mm_loadu_si128(reinterpret_cast<const __m128i *>(iv));
    qsizetype b = 0;
    for (; b + 8 <= blocks; b += 8)
        cbcDecryptGroup<8>(dk, previous, in + b * kBlock, out + b * kBlock);
    // The last one to seven blocks, side by side as well.
    in += b * kBlock;
    out += b * kBlock;
    switch (blocks - b) {
    case 1:
        cbcDecryptGroup<1>(dk, previous, in, out);
        break;
    case 2:
        cbcDecryptGroup<2>(dk, previous, in, out);
        break;
    case 3:
        cbcDecryptGroup<3>(dk, previous, in, out);
        break;
    case 4:
        cbcDecryptGroup<4>(dk, previous, in, out);
        break;
    case 5:
        cbcDecryptGroup<5>(dk, previous, in, out);
        break;
    case 6:
        cbcDecryptGroup<6>(dk, previous, in, out);
        break;
    case 7:
        cbcDecryptGroup<7>(dk, previous, in, out);
        break;
    default:
        break;
    }
}

#endif

} // namespace

#ifdef VEVUVI_AES_NI
struct AesCbcPkcs7::RoundKeys {
    __m128i keys[15];
};
#else
struct AesCbcPkcs7::RoundKeys {};
#endif

void AesCbcPkcs7::CtxDeleter::operator()(evp_cipher_ctx_st *ctx) const noexcept
{
    EVP_CIPHER_CTX_free(ctx);
}

AesCbcPkcs7::AesCbcPkcs7(const Key &key) : _key(key) {}

AesCbcPkcs7::~AesCbcPkcs7()
{
    OPENSSL_cleanse(_key.data(), _key.size());
    if (_roundKeys)
        OPENSSL_cleanse(_roundKeys.get(), sizeof(RoundKeys));
    if (_decryptionRoundKeys)
        OPENSSL_cleanse(_decryptionRoundKeys.get(), sizeof(RoundKeys));
}

void AesCbcPkcs7::encryptChains(std::span<const Chain> chains)
{
    for (const Chain &chain : chains) {
        if (chain.length < 0 || chain.length % kBlock != 0)
            throw ArgumentError(u"A chain to encrypt must be a multiple of 16 bytes long."_s, u"chains"_s);
    }
#ifdef VEVUVI_AES_NI
    if (hasAesNi()) {
        if (!_roundKeys) {
            _roundKeys = std::make_unique<RoundKeys>();
            expandKey(_key.data(), _roundKeys->keys);
        }
        encryptChainsNi(_roundKeys->keys, chains);
        return;
    }
#endif
    // One chain after another through OpenSSL; the next encrypt() sets its vector again.
    EVP_CIPHER_CTX *ctx = encryptionKey();
    _chained = false;
    for (const Chain &chain : chains) {
        if (chain.length == 0)
            continue;
        if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, chain.iv, 1) != 1)
            throwOpenSsl("EVP_CipherInit_ex");
        for (qsizetype done = 0; done < chain.length;) {
            const qsizetype chunk = std::min(chain.length - done, kMaxChunk);
            int written = 0;
            if (EVP_CipherUpdate(ctx, chain.data + done, &written, chain.data + done, int(chunk)) != 1
                || written != int(chunk))
                throwOpenSsl("EVP_CipherUpdate");
            done += chunk;
        }
    }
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
#ifdef VEVUVI_AES_NI
    if (hasAesNi()) {
        if (!_decryptionRoundKeys) {
            auto keys = std::make_unique<RoundKeys>();
            expandKey(_key.data(), keys->keys);
            __m128i inverse[15];
            invertKey(keys->keys, inverse);
            std::memcpy(keys->keys, inverse, sizeof inverse);
            OPENSSL_cleanse(inverse, sizeof inverse);
            _decryptionRoundKeys = std::move(keys);
        }
        cbcDecryptNi(_decryptionRoundKeys->keys, iv.data(), cipherText, out, n / kBlock);
    } else
#endif
    {
        ecb(decryptionKey(), cipherText, out, n);
        xorBlock(out, iv.data());
        for (qsizetype off = kBlock; off < n; off += kBlock)
            xorBlock(out + off, cipherText + off - kBlock);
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
