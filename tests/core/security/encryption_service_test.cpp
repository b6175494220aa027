/*
 * Checks authenticated encryption of strings into JSON envelopes, the storage of the content key
 * behind it, and the redaction of sensitive metadata. The service asks a key provider for its key,
 * and the provider reads it from secure storage or creates and stores it there. The fixture puts
 * an in-memory fake at the bottom of that chain, so tests can inspect, replace or remove the
 * stored key between calls. The key provider and the redaction policy also have tests of their
 * own, without the fixture.
 */
#include "core/security/encryption_key_provider.h"
#include "core/security/encryption_service.h"
#include "core/security/sensitive_data_policy.h"
#include "core/shared/json.h"
#include "core/shared/shared_future.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using vevuvi::testing::FakeSecureStorage;
using vevuvi::testing::wait;

namespace {

// Has to match the name the provider stores under, because tests read and change that entry
// directly.
const QString kContentKey = u"database_encryption_key_content_v1"_s;

// Storage is new for each test, so the first encryption in a test creates the key unless the test
// has stored one itself.
class EncryptionServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSecureStorage> _storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<SecureStorageEncryptionKeyProvider> _keys =
        std::make_shared<SecureStorageEncryptionKeyProvider>(_storage);
    AesGcmEncryptionService _service{_keys};

    QString encrypt(const QString &text, const QByteArray &aad = "aad")
    {
        return wait(_service.encryptString(text, aad));
    }
    QString decrypt(const QString &envelope, const QByteArray &aad = "aad")
    {
        return wait(_service.decryptString(envelope, aad));
    }
    // Rebuilds the envelope with one member changed. A null value removes the member, so passing
    // Value() stands for a missing member rather than a JSON null.
    QString withMember(const QString &envelope, const QString &name, const Value &value)
    {
        ValueMap map = parseJson(envelope).toMap();
        if (value.isNull())
            map.remove(name);
        else
            map.insert(name, value);
        return toJson(Value(map));
    }
    // Gives the message of the FormatError, or a marker text that matches no expected message when
    // decryption succeeds. Other exception types pass through and fail the test.
    QString formatErrorOf(const QString &envelope)
    {
        try {
            decrypt(envelope);
        } catch (const FormatError &error) {
            return error.message();
        }
        return u"<no FormatError>"_s;
    }
};

TEST_F(EncryptionServiceTest, Envelope_MembersInOrderAndRoundTrip)
{
    for (const QString &text : {u"سلام دنیا"_s, u"x"_s, QString(5000, u'é')}) {
        const QString envelope = encrypt(text);
        const ValueMap map = parseJson(envelope).toMap();
        EXPECT_EQ(map.keys(), (ValueList{u"v"_s, u"nonce"_s, u"cipherText"_s, u"mac"_s}));
        EXPECT_EQ(map.value(u"v"_s), Value(1));
        // Base64 turns 3 bytes into 4 characters: a 12-byte nonce gives 16, and the 16-byte GCM
        // tag gives 24 with its padding.
        EXPECT_EQ(map.value(u"nonce"_s).toString().size(), 16);
        EXPECT_EQ(map.value(u"mac"_s).toString().size(), 24);
        // GCM does not pad, so the cipher text is as long as the UTF-8 input: 5000 times é is
        // 10000 bytes, not 5000.
        EXPECT_EQ(
            QByteArray::fromBase64(map.value(u"cipherText"_s).toString().toLatin1(), QByteArray::Base64UrlEncoding)
                .size(),
            text.toUtf8().size());
        EXPECT_FALSE(envelope.contains(u' '));
        EXPECT_EQ(decrypt(envelope), text);
    }
    // The content key was made once, 32 bytes, and kept.
    EXPECT_EQ(_storage->entries.value(kContentKey).size(), 44);
}

TEST_F(EncryptionServiceTest, EmptyText_RoundTrips)
{
    const QString envelope = encrypt(QString());
    // An empty cipher text is valid and must be told apart from a missing one; an empty nonce, by
    // contrast, is reported as missing.
    EXPECT_EQ(parseJson(envelope).toMap().value(u"cipherText"_s), Value(u""_s));
    EXPECT_EQ(decrypt(envelope), QString());
}

// Both calls use the same stored key, so the difference comes from a fresh nonce. Repeating a
// nonce under one GCM key would break its secrecy and its authentication.
TEST_F(EncryptionServiceTest, SameTextTwice_GivesDifferentNonceAndCipherText)
{
    const ValueMap a = parseJson(encrypt(u"same text"_s)).toMap();
    const ValueMap b = parseJson(encrypt(u"same text"_s)).toMap();
    EXPECT_NE(a.value(u"nonce"_s), b.value(u"nonce"_s));
    EXPECT_NE(a.value(u"cipherText"_s), b.value(u"cipherText"_s));
}

TEST_F(EncryptionServiceTest, Tampering_FailsAuthentication)
{
    const QString envelope = encrypt(u"secret"_s, "backup:1");
    // The additional data is not part of the envelope. The caller has to supply the same bytes
    // again, and leaving them out fails just like wrong ones.
    EXPECT_THROW(decrypt(envelope, "backup:2"), EncryptionAuthenticationError);
    EXPECT_THROW(decrypt(envelope, QByteArray()), EncryptionAuthenticationError);

    const ValueMap map = parseJson(envelope).toMap();
    QByteArray cipher =
        QByteArray::fromBase64(map.value(u"cipherText"_s).toString().toLatin1(), QByteArray::Base64UrlEncoding);
    // Flips one bit and encodes the bytes again, so the envelope stays well formed and the failure
    // comes from authentication, not from parsing.
    cipher[0] = char(cipher[0] ^ 1);
    EXPECT_THROW(decrypt(withMember(envelope, u"cipherText"_s,
                                    QString::fromLatin1(cipher.toBase64(QByteArray::Base64UrlEncoding))),
                         "backup:1"),
                 EncryptionAuthenticationError);

    // Another content key opens nothing sealed before.
    _storage->entries.remove(kContentKey);
    // With the entry gone the provider makes a new key, so the failure is one of authentication.
    // It also shows that the service does not hold on to the key from the earlier call.
    EXPECT_THROW(decrypt(envelope, "backup:1"), EncryptionAuthenticationError);
}

TEST_F(EncryptionServiceTest, MalformedEnvelope_FailsWithFormatErrors)
{
    const QString envelope = encrypt(u"secret"_s);
    EXPECT_EQ(formatErrorOf(u"[1]"_s), u"Encrypted envelope must be a JSON object."_s);
    // The version must be a number: the string "1" is refused, although the message prints it just
    // like the number.
    EXPECT_EQ(formatErrorOf(withMember(envelope, u"v"_s, u"1"_s)), u"Unsupported encryption envelope version: 1."_s);
    EXPECT_EQ(formatErrorOf(withMember(envelope, u"v"_s, 2)), u"Unsupported encryption envelope version: 2."_s);
    EXPECT_EQ(formatErrorOf(withMember(envelope, u"v"_s, Value())),
              u"Unsupported encryption envelope version: null."_s);
    EXPECT_EQ(formatErrorOf(withMember(envelope, u"cipherText"_s, Value())),
              u"Encrypted envelope is missing \"cipherText\"."_s);
    EXPECT_EQ(formatErrorOf(withMember(envelope, u"nonce"_s, u""_s)), u"Encrypted envelope is missing \"nonce\"."_s);
    EXPECT_EQ(formatErrorOf(withMember(envelope, u"mac"_s, 5)), u"Encrypted envelope is missing \"mac\"."_s);
    EXPECT_THROW(decrypt(u"not json"_s), FormatError);
    // 1.0 is the number 1.
    EXPECT_EQ(decrypt(withMember(envelope, u"v"_s, 1.0)), u"secret"_s);
}

TEST_F(EncryptionServiceTest, Sha256_PaddedBase64Url)
{
    EXPECT_EQ(_service.sha256(QString()), u"47DEQpj8HBSa-_TImW-5JCeuQeRkm5NMpJWZG3hSuFU="_s);
    for (const QString &text : {u"a"_s, u"user-123"_s, u"سلام"_s}) {
        const QString digest = _service.sha256(text);
        // 32 digest bytes are ten groups of three and two left over: 11 groups of 4 characters,
        // the last ending in a single padding sign.
        EXPECT_EQ(digest.size(), 44);
        EXPECT_TRUE(digest.endsWith(u'=') && !digest.endsWith(u"=="_s));
    }
}

TEST_F(EncryptionServiceTest, ConstantTimeEquals)
{
    EXPECT_TRUE(_service.constantTimeEquals({}, {}));
    EXPECT_TRUE(_service.constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(_service.constantTimeEquals("abc", "abd"));
    // The explicit length keeps the trailing NUL in the array; built from the bare literal it
    // would stop at "abc" and the two would be equal.
    EXPECT_FALSE(_service.constantTimeEquals("abc", QByteArray("abc\0", 4)));
    EXPECT_FALSE(_service.constantTimeEquals({}, QByteArray(1, '\0')));
}

TEST_F(EncryptionServiceTest, StoredContentKeyOfWrongSize_FailsAndIsKept)
{
    // Valid base64url, but 16 bytes instead of 32, so it is the size check that refuses it.
    const QString shortKey = QString::fromLatin1(QByteArray(16, 'k').toBase64(QByteArray::Base64UrlEncoding));
    _storage->entries.insert(kContentKey, shortKey);
    try {
        encrypt(u"x"_s);
        FAIL();
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Stored content key has an invalid size."_s);
    }
    // The bad entry must not be replaced by a new key, since data sealed under a lost key can no
    // longer be opened.
    EXPECT_EQ(_storage->entries.value(kContentKey), shortKey);
}

// Reads wait for the gate, so calls overlap.
class GatedStorage : public FakeSecureStorage {
public:
    SharedFuture<void> gate;

protected:
    QCoro::Task<std::optional<QString>> readEntry(QString key) override
    {
        co_await gate;
        co_return co_await FakeSecureStorage::readEntry(key);
    }
};

TEST(SecureStorageEncryptionKeyProvider, OverlappingCalls_CreateOneKey)
{
    auto storage = std::make_shared<GatedStorage>();
    int made = 0;
    SecureStorageEncryptionKeyProvider provider(storage, [&](qsizetype n) {
        ++made;
        // The fill byte depends on the count: the first key is all 'b', a second would be all 'c',
        // so two keys could not pass for one.
        return QByteArray(n, char('a' + made));
    });
    // QCoro tasks start running when called, so both calls are under way before the gate opens.
    // Awaiting the first one before that would never finish.
    QCoro::Task<QByteArray> first = provider.getOrCreateKey();
    QCoro::Task<QByteArray> second = provider.getOrCreateKey();
    storage->gate.complete();
    const QByteArray a = wait(first);
    const QByteArray b = wait(second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(storage->calls.count(u"write database_encryption_key_content_v1"_s), 1);
    // Later calls read the stored key again.
    EXPECT_EQ(wait(provider.getOrCreateKey()), a);
    // Three calls made two reads: the overlapping pair shared one, and the later call did its own.
    EXPECT_EQ(storage->calls.count(u"read database_encryption_key_content_v1"_s), 2);
}

TEST(SensitiveDataPolicy, Sanitize_RedactsListedKeysInAnyCase)
{
    // Names match whole but in any case: "PASSWORD" is redacted, while "myPassword", which merely
    // contains a listed word, is kept. The number under "stepcount" becomes the marker text too.
    const ValueMap metadata{{u"route"_s, u"/tasks"_s},    {u"AccessToken"_s, u"abc"_s},
                            {u"PASSWORD"_s, u"p"_s},      {u"stepcount"_s, 1200},
                            {u"myPassword"_s, u"kept"_s}, {u"cycleDataSummary"_s, u"kept"_s}};
    const ValueMap clean = SensitiveDataPolicy::sanitizeMetadata(metadata);
    EXPECT_EQ(clean.keys(), metadata.keys());
    EXPECT_EQ(clean.value(u"route"_s), Value(u"/tasks"_s));
    EXPECT_EQ(clean.value(u"AccessToken"_s), Value(u"<redacted>"_s));
    EXPECT_EQ(clean.value(u"PASSWORD"_s), Value(u"<redacted>"_s));
    EXPECT_EQ(clean.value(u"stepcount"_s), Value(u"<redacted>"_s));
    EXPECT_EQ(clean.value(u"myPassword"_s), Value(u"kept"_s));
    EXPECT_EQ(clean.value(u"cycleDataSummary"_s), Value(u"kept"_s));
    // Pins the size of the list, so adding or dropping a sensitive key has to be matched here.
    EXPECT_EQ(SensitiveDataPolicy::sensitiveKeys().size(), 14);
}

} // namespace
