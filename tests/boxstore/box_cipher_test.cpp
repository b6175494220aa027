#include "boxstore/box_cipher.h"
#include "boxstore/vorrel_error.h"
#include "codec_test_helpers.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {
namespace {

using testing::fromHex;
using testing::toHex;

QList<int> sequentialKey()
{
    QList<int> key;
    for (int i = 0; i < 32; ++i)
        key.append(i);
    return key;
}

VorrelAesCipher::Iv sequentialIv(int first)
{
    VorrelAesCipher::Iv iv;
    for (int i = 0; i < 16; ++i)
        iv[size_t(i)] = std::uint8_t(first + i);
    return iv;
}

std::span<const std::uint8_t> bytesOf(const QByteArray &bytes)
{
    return std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

QByteArray encryptWith(VorrelAesCipher &cipher, const QByteArray &plain)
{
    QByteArray out(cipher.maxEncryptedSize(plain.size()), '\0');
    const qsizetype n =
        cipher.encrypt(bytesOf(plain), std::span(reinterpret_cast<std::uint8_t *>(out.data()), size_t(out.size())));
    out.resize(n);
    return out;
}

QByteArray decryptWith(VorrelAesCipher &cipher, const QByteArray &part)
{
    QByteArray out(part.size(), '\0');
    const qsizetype n =
        cipher.decrypt(bytesOf(part), std::span(reinterpret_cast<std::uint8_t *>(out.data()), size_t(out.size())));
    out.resize(n);
    return out;
}

TEST(VorrelAesCipher, KeyCrc_IsCrcOfTheKeysSha256)
{
    EXPECT_EQ(VorrelAesCipher(QList<int>(32, 0)).keyCrc(), 0xEED8E499u);
    // python3: zlib.crc32(hashlib.sha256(bytes(range(32))).digest())
    EXPECT_EQ(VorrelAesCipher(sequentialKey()).keyCrc(), 0xBE1D6680u);
}

// Vectors made with the OpenSSL command-line tool:
//   K=000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f
//   printf '\x04\x05\x00\x00\x00hello' | openssl enc -aes-256-cbc -K $K -iv a0a1a2a3a4a5a6a7a8a9aaabacadaeaf | xxd -p
//   head -c 16 /dev/zero | openssl enc -aes-256-cbc -K $K -iv a0a1a2a3a4a5a6a7a8a9aaabacadaeaf | xxd -p
TEST(VorrelAesCipher, FixedKeyAndIv_MatchesOpenSslCommandLine)
{
    VorrelAesCipher cipher(sequentialKey(), [] { return sequentialIv(0xA0); });
    const QByteArray iv = fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");

    const QByteArray hello = fromHex("0405000000 68656c6c6f");
    EXPECT_EQ(toHex(encryptWith(cipher, hello)), toHex(iv + fromHex("39fd6d56fe26f3243ad547cc5ae5d211")));

    const QByteArray zeros(16, '\0');
    EXPECT_EQ(toHex(encryptWith(cipher, zeros)), toHex(iv
                                                       + fromHex("dc9f01fd76b87c0d0f4be8850b0bece0"
                                                                 "17801dec0e10b7c74fc008a73c9afae6")));
    EXPECT_EQ(decryptWith(cipher, iv
                                      + fromHex("dc9f01fd76b87c0d0f4be8850b0bece0"
                                                "17801dec0e10b7c74fc008a73c9afae6")),
              zeros);
}

TEST(VorrelAesCipher, EveryPlainLength_PadsToNextBlockAndRoundTrips)
{
    VorrelAesCipher cipher(sequentialKey(), [] { return sequentialIv(7); });
    // Up to 19 blocks: every tail of one to seven blocks behind none, one and two groups of eight.
    for (qsizetype n = 0; n <= 300; ++n) {
        QByteArray plain(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            plain[i] = char(i * 37 + 1);
        const QByteArray part = encryptWith(cipher, plain);
        ASSERT_EQ(part.size(), 16 + 16 * (n / 16 + 1)) << n;
        ASSERT_EQ(decryptWith(cipher, part), plain) << n;
    }
    // 15 bytes: one padding byte; 16 bytes: a whole block of padding.
    EXPECT_EQ(encryptWith(cipher, QByteArray(15, 'x')).size(), 16 + 16);
    EXPECT_EQ(encryptWith(cipher, QByteArray(16, 'x')).size(), 16 + 32);
}

// One cipher encrypting message after message must give what a cipher made for each
// message alone gives (its first encryption), whatever the lengths and vectors before.
TEST(VorrelAesCipher, ConsecutiveEncryptions_MatchAFreshCipherEach)
{
    int next = 0;
    VorrelAesCipher shared(sequentialKey(), [&] { return sequentialIv(next); });
    for (qsizetype n = 0; n <= 70; ++n) {
        next = int(n * 13 % 200);
        QByteArray plain(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            plain[i] = char(i * 29 + n);
        const int first = next;
        VorrelAesCipher fresh(sequentialKey(), [first] { return sequentialIv(first); });
        ASSERT_EQ(toHex(encryptWith(shared, plain)), toHex(encryptWith(fresh, plain))) << n;
    }
}

// Chains encrypted side by side, fewer and more than run together and of unequal lengths,
// must each be what encrypt() makes of its bytes under its vector.
TEST(VorrelAesCipher, EncryptChains_EachMatchesEncrypt)
{
    const std::vector<std::vector<qsizetype>> cases{
        {0}, {5}, {16, 0, 33}, {1, 2, 3, 4, 5, 6, 7, 8}, {100, 3, 47, 250, 16, 0, 31, 64, 9, 200, 15}};
    for (const std::vector<qsizetype> &lengths : cases) {
        VorrelAesCipher cipher(sequentialKey());
        std::vector<QByteArray> plains, buffers, expected;
        for (size_t c = 0; c < lengths.size(); ++c) {
            QByteArray plain(lengths[c], Qt::Uninitialized);
            for (qsizetype i = 0; i < plain.size(); ++i)
                plain[i] = char(i * 31 + int(c) * 7 + 3);
            VorrelAesCipher fresh(sequentialKey(), [c] { return sequentialIv(int(c) * 16); });
            expected.push_back(encryptWith(fresh, plain));
            // The vector, then the plain bytes padded as encrypt() pads them.
            const qsizetype padded = AesCbcPkcs7::encryptedLength(plain.size());
            QByteArray buffer = expected.back().left(16) + plain;
            buffer.append(QByteArray(padded - plain.size(), char(padded - plain.size())));
            buffers.push_back(buffer);
        }
        std::vector<AesCbcPkcs7::Chain> chains;
        for (QByteArray &buffer : buffers) {
            auto *data = reinterpret_cast<std::uint8_t *>(buffer.data());
            chains.push_back({data, data + 16, buffer.size() - 16});
        }
        cipher.encryptChains(chains);
        for (size_t c = 0; c < lengths.size(); ++c)
            EXPECT_EQ(toHex(buffers[c]), toHex(expected[c])) << lengths.size() << " chains, chain " << c;
        // The chains leave the cipher's own encryption as it was.
        VorrelAesCipher fresh(sequentialKey(), [] { return sequentialIv(3); });
        VorrelAesCipher after(sequentialKey(), [] { return sequentialIv(3); });
        encryptWith(after, QByteArray("before the chains"));
        after.encryptChains(chains);
        EXPECT_EQ(encryptWith(after, QByteArray("after the chains")),
                  encryptWith(fresh, QByteArray("after the chains")));
    }
}

// OpenSSL's own AES-256-CBC of `bytes` under the sequential key and `iv`, with its padding
// (encrypting) or with none (decrypting, so that a damaged pad still shows).
QByteArray openSslCbc(const QByteArray &bytes, const VorrelAesCipher::Iv &iv, bool encrypt)
{
    std::uint8_t key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = std::uint8_t(i);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv.data(), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, encrypt ? 1 : 0);
    QByteArray out(bytes.size() + 32, '\0');
    int n = 0;
    int last = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<std::uint8_t *>(out.data()), &n,
                     reinterpret_cast<const std::uint8_t *>(bytes.constData()), int(bytes.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<std::uint8_t *>(out.data()) + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(n + last);
    return out;
}

// Values of 1 to 400 bytes encrypted by OpenSSL, whole (runs of eight blocks and the rest
// after them) and with one byte flipped: in the vector or a block, which changes that block
// and the next as OpenSSL's own decryption changes them; or so that the pad no longer holds,
// which is refused.
TEST(VorrelAesCipher, Decrypt_MatchesOpenSslOverLengthsAndDamage)
{
    struct Case {
        qsizetype plain;
        qsizetype flipAt; // offset into vector + ciphertext; -1 leaves it whole
        bool padHolds;
    };
    const Case cases[] = {
        {1, -1, true},         {15, -1, true},  {16, -1, true},       {17, -1, true},
        {112, -1, true},       {127, -1, true}, {128, -1, true},      {129, -1, true},
        {400, -1, true},       {17, 3, true},   {400, 16 + 5, true},  {400, 16 + 130, true},
        {400, 16 + 383, true}, {1, 15, false},  {16, 16 + 15, false}, {400, 16 + 16 * 24 + 15, false},
    };
    const VorrelAesCipher::Iv iv = sequentialIv(0x30);
    VorrelAesCipher cipher(sequentialKey(), [&] { return iv; });
    for (const Case &c : cases) {
        QByteArray plain(c.plain, Qt::Uninitialized);
        for (qsizetype i = 0; i < plain.size(); ++i)
            plain[i] = char(i * 53 + 11);
        QByteArray part = QByteArray(reinterpret_cast<const char *>(iv.data()), 16) + openSslCbc(plain, iv, true);
        ASSERT_EQ(toHex(encryptWith(cipher, plain)), toHex(part)) << c.plain;
        if (c.flipAt >= 0)
            part[c.flipAt] = char(part[c.flipAt] ^ 0x5A);
        VorrelAesCipher::Iv used;
        std::memcpy(used.data(), part.constData(), 16);
        const QByteArray raw = openSslCbc(part.mid(16), used, false);
        if (c.padHolds) {
            const QByteArray got = decryptWith(cipher, part);
            EXPECT_EQ(toHex(got), toHex(raw.left(raw.size() - quint8(raw.back()))))
                << c.plain << " flipped at " << c.flipAt;
            EXPECT_EQ(got == plain, c.flipAt < 0) << c.plain << " flipped at " << c.flipAt;
        } else {
            EXPECT_THROW(decryptWith(cipher, part), ArgumentError) << c.plain << " flipped at " << c.flipAt;
        }
    }
}

TEST(VorrelAesCipher, DefaultIvSource_GivesFreshVectorsEachTime)
{
    VorrelAesCipher cipher(sequentialKey());
    const QByteArray plain("the same value twice");
    const QByteArray a = encryptWith(cipher, plain);
    const QByteArray b = encryptWith(cipher, plain);
    EXPECT_NE(a.left(16), b.left(16));
    EXPECT_NE(a.mid(16), b.mid(16));
    EXPECT_EQ(decryptWith(cipher, a), plain);
    EXPECT_EQ(decryptWith(cipher, b), plain);
}

TEST(VorrelAesCipher, RawByteKey_SameAsIntegerKey)
{
    QByteArray raw;
    for (int i = 0; i < 32; ++i)
        raw.append(char(i));
    EXPECT_EQ(VorrelAesCipher(QByteArrayView(raw)).keyCrc(), VorrelAesCipher(sequentialKey()).keyCrc());
}

TEST(VorrelAesCipher, BadKeys_AreRefused)
{
    QList<int> withBigByte = sequentialKey();
    withBigByte[5] = 256;
    QList<int> withNegative = sequentialKey();
    withNegative[31] = -1;
    const QList<QList<int>> bad = {QList<int>(31, 0), QList<int>(33, 0), QList<int>(), withBigByte, withNegative};
    for (const QList<int> &key : bad) {
        try {
            VorrelAesCipher cipher(key);
            ADD_FAILURE() << "accepted a key of " << key.size() << " elements";
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.message(), u"The encryption key has to be a 32 byte (256 bit) array."_s);
        }
    }
    EXPECT_THROW(VorrelAesCipher(QByteArrayView(QByteArray(31, 'k'))), ArgumentError);
}

TEST(VorrelAesCipher, CiphertextNotPositiveMultipleOfBlock_IsRefused)
{
    VorrelAesCipher cipher(sequentialKey());
    const QByteArray good = encryptWith(cipher, QByteArray("abc"));
    for (qsizetype size : {0, 1, 15, 16, 17, 31, 33, 47}) {
        QByteArray part = (good + good).left(size);
        EXPECT_THROW(decryptWith(cipher, part), VorrelError) << size;
    }
}

TEST(VorrelAesCipher, PaddingRule_AcceptsValidAndZeroRefusesOthers)
{
    AesCbcPkcs7 aes(AesCbcPkcs7::Key{});
    const AesCbcPkcs7::Block iv{};
    // Encrypt a raw final block (no padding added) by encrypting 16 bytes and keeping the first
    // ciphertext block: CBC of one block is independent of what follows.
    auto rawBlock = [&](const QByteArray &last) {
        std::vector<std::uint8_t> out(32);
        aes.encrypt(iv, bytesOf(last), out);
        out.resize(16);
        return out;
    };
    auto plainLength = [&](const QByteArray &last) {
        const std::vector<std::uint8_t> block = rawBlock(last);
        std::vector<std::uint8_t> out(16);
        return aes.decrypt(iv, block, out);
    };
    QByteArray block(16, 'a');
    block[15] = 3;
    block[14] = 3;
    block[13] = 3;
    EXPECT_EQ(plainLength(block), 13);
    block[15] = 0; // a last byte of 0 removes nothing
    EXPECT_EQ(plainLength(block), 16);
    EXPECT_EQ(plainLength(QByteArray(16, char(16))), 0);

    const char bad[][2] = {{17, 0}, {3, 2}, {char(200), 0}};
    for (const auto &[last, before] : bad) {
        QByteArray b(16, 'a');
        b[15] = last;
        b[14] = before;
        b[13] = last;
        try {
            plainLength(b);
            ADD_FAILURE() << "accepted pad byte " << int(quint8(last));
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.message(), u"Invalid or corrupted pad block"_s);
        }
    }
}

TEST(VorrelAesCipher, OutputTooSmall_WritesNothing)
{
    VorrelAesCipher cipher(sequentialKey());
    std::vector<std::uint8_t> out(31, 0xEE);
    const QByteArray plain("x");
    EXPECT_THROW(cipher.encrypt(bytesOf(plain), out), ArgumentError);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0xEE), 31);
}

TEST(VorrelAesCipher, InPlaceDecryption_Works)
{
    VorrelAesCipher cipher(sequentialKey());
    const QByteArray plain("a value long enough to take three blocks....");
    QByteArray part = encryptWith(cipher, plain);
    auto *data = reinterpret_cast<std::uint8_t *>(part.data());
    const qsizetype n =
        cipher.decrypt(std::span<const std::uint8_t>(data, size_t(part.size())), std::span(data, size_t(part.size())));
    EXPECT_EQ(part.left(n), plain);
}

// Decryption into the bytes it reads from, at the same place or shifted either way, must give
// what decryption into a buffer of its own gives.
TEST(AesCbcPkcs7, DecryptIntoOverlappingBytes_SameAsApart)
{
    AesCbcPkcs7 aes(AesCbcPkcs7::Key{1, 2, 3});
    const AesCbcPkcs7::Block iv = sequentialIv(0x40);
    QByteArray plain(300, Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = char(i * 19 + 5);
    std::vector<std::uint8_t> cipherText(size_t(AesCbcPkcs7::encryptedLength(plain.size())));
    const qsizetype n = aes.encrypt(iv, bytesOf(plain), cipherText);
    for (const qsizetype shift : {0, -16, 16, -5, 7, -64, 160}) {
        std::vector<std::uint8_t> buffer(size_t(n + 2 * 160), 0);
        std::uint8_t *in = buffer.data() + 160;
        std::memcpy(in, cipherText.data(), size_t(n));
        std::uint8_t *out = in + shift;
        const qsizetype got = aes.decrypt(iv, std::span<const std::uint8_t>(in, size_t(n)), std::span(out, size_t(n)));
        ASSERT_EQ(got, plain.size()) << shift;
        EXPECT_EQ(toHex(QByteArray(reinterpret_cast<const char *>(out), got)), toHex(plain)) << shift;
    }
}

// One cipher shared by several threads, as the store shares one among its encrypted boxes:
// every message each thread encrypts and decrypts must come out as it does on one thread.
TEST(VorrelAesCipher, SharedAcrossThreads_EachMessageAsOnOneThread)
{
    constexpr int threads = 4;
    constexpr int rounds = 2000;
    static thread_local VorrelAesCipher::Iv current{};
    VorrelAesCipher shared(sequentialKey(), [] { return current; });
    struct Message {
        VorrelAesCipher::Iv iv;
        QByteArray plain;
        QByteArray part;
    };
    std::vector<std::vector<Message>> work(threads);
    for (int t = 0; t < threads; ++t) {
        for (int r = 0; r < rounds; ++r) {
            Message m{sequentialIv((t * 61 + r) % 240), QByteArray((r * 7 + t) % 120, Qt::Uninitialized), {}};
            for (qsizetype i = 0; i < m.plain.size(); ++i)
                m.plain[i] = char(i * 13 + r + t);
            current = m.iv;
            m.part = encryptWith(shared, m.plain);
            work[size_t(t)].push_back(std::move(m));
        }
    }
    std::atomic<int> wrong = 0;
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            try {
                for (const Message &m : work[size_t(t)]) {
                    current = m.iv;
                    if (encryptWith(shared, m.plain) != m.part || decryptWith(shared, m.part) != m.plain)
                        ++wrong;
                }
            } catch (...) {
                ++wrong;
            }
        });
    }
    for (std::thread &thread : running)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace vevuvi::boxstore
