#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

struct evp_cipher_ctx_st;

namespace vevuvi::boxstore {

// AES-256 in CBC mode with PKCS#7 padding under one 32-byte key, through OpenSSL's EVP. Each
// direction has one context, set up with the key on first use and kept for the life of the
// engine; every message only sets the vector again. The padding is added and checked here,
// as the file format has it (a last byte of 0 removes nothing). Safe for concurrent use: each
// context is held by one call at a time.
class AesCbcPkcs7 {
public:
    static constexpr qsizetype blockSize = 16;
    static constexpr qsizetype keySize = 32;
    using Block = std::array<std::uint8_t, blockSize>;
    using Key = std::array<std::uint8_t, keySize>;

    explicit AesCbcPkcs7(const Key &key);
    ~AesCbcPkcs7();
    AesCbcPkcs7(const AesCbcPkcs7 &) = delete;
    AesCbcPkcs7 &operator=(const AesCbcPkcs7 &) = delete;

    // Ciphertext length for n bytes of plaintext: 16 × (⌊n / 16⌋ + 1).
    static constexpr qsizetype encryptedLength(qsizetype n) noexcept { return blockSize * (n / blockSize + 1); }

    // Pads and encrypts `input` into the start of `output`; returns the ciphertext length.
    // Throws ArgumentError when `output` is shorter than encryptedLength(input.size()).
    qsizetype encrypt(const Block &iv, std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

    // Decrypts `input` into the start of `output` and strips the padding; returns the
    // plaintext length. Throws VorrelError when `input` is not a positive multiple of 16 bytes
    // or `output` is shorter than `input`, and ArgumentError "Invalid or corrupted pad block"
    // when the last block does not end in valid padding.
    qsizetype decrypt(const Block &iv, std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

    // One CBC chain encrypted in place: `length` bytes at `data` (a multiple of 16, padded
    // already) under the vector at `iv`.
    struct Chain {
        const std::uint8_t *iv;
        std::uint8_t *data;
        qsizetype length;
    };
    // The chains a writer hands to encryptChains() at once.
    static constexpr int maxChains = 8;
    // Encrypts each chain as encrypt() would encrypt its bytes (without padding them), all
    // under one hold of the encryption context.
    void encryptChains(std::span<const Chain> chains);

private:
    struct CtxDeleter {
        void operator()(evp_cipher_ctx_st *ctx) const noexcept;
    };
    using Ctx = std::unique_ptr<evp_cipher_ctx_st, CtxDeleter>;

    // The context of one direction, built on first use; its mutex held by the caller.
    evp_cipher_ctx_st *context(Ctx &slot, bool encrypt);

    Key _key;
    std::mutex _encryptionLock;
    Ctx _encryptionKey;
    std::mutex _decryptionLock;
    Ctx _decryptionKey;
};

} // namespace vevuvi::boxstore
