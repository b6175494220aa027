/*
 * Seals text into a JSON envelope with AES-256-GCM and opens such envelopes again. Encryption runs
 * from UTF-8 bytes through seal() to Base64url members; decryption validates the members, fetches
 * the key and lets open() verify the tag before the bytes are decoded as text. The key is
 * requested from the provider for each operation and not kept here. Associated data is
 * authenticated but not put in the envelope, so the caller must pass the same bytes again to
 * decrypt.
 */
#include "core/security/encryption_service.h"

#include "core/security/encryption_key_provider.h"
#include "core/shared/json.h"
#include "core/shared/secure_random.h"
#include "core/shared/sha256.h"
#include "core/shared/value.h"

#include <QStringDecoder>

#include <openssl/evp.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;
constexpr qsizetype kKeyLength = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr frees the context on every exit, including when a later check() throws.
CipherContext newContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw StateError(u"AES-GCM is not available."_s);
    return context;
}

// The EVP calls passed here report success as exactly 1, so 0 and negative results both throw.
void check(int result)
{
    if (result != 1)
        throw StateError(u"AES-GCM failed."_s);
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// The non-const data() detaches a shared QByteArray first, so OpenSSL writes into this array's own
// buffer and not into one shared with a copy.
unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// OpenSSL gets the key as a bare pointer and reads 32 bytes from it, so a shorter array would be
// read past its end. The provider is an interface, hence the check on whatever it returns.
void checkKey(const QByteArray &key)
{
    if (key.size() != kKeyLength)
        throw FormatError(u"Stored content key has an invalid size."_s);
}

struct Sealed {
    QByteArray cipherText;
    QByteArray tag;
};

// Expects a 32-byte key and a 12-byte nonce; neither length is checked here. The cipher text is as
// long as the plain text, since GCM adds no padding: 5 bytes in give 5 bytes out plus the separate
// 16-byte tag.
Sealed seal(const QByteArray &key, const QByteArray &nonce, const QByteArray &plain, const QByteArray &aad)
{
    CipherContext context = newContext();
    // Three steps in a fixed order: choose the cipher, set the nonce length, then load key and
    // nonce, which are read according to the lengths set before.
    check(EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr));
    check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr));
    check(EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)));
    int length = 0;
    // A null output pointer marks the input as associated data. It has to be fed in before the
    // text itself.
    if (!aad.isEmpty())
        check(EVP_EncryptUpdate(context.get(), nullptr, &length, bytes(aad), int(aad.size())));
    Sealed sealed;
    sealed.cipherText.resize(plain.size());
    int written = 0;
    if (!plain.isEmpty()) {
        check(EVP_EncryptUpdate(context.get(), bytes(sealed.cipherText), &length, bytes(plain), int(plain.size())));
        written = length;
    }
    // An empty buffer still needs a valid pointer for the final call.
    unsigned char tail[16];
    check(EVP_EncryptFinal_ex(context.get(), tail, &length));
    sealed.cipherText.resize(written);
    sealed.tag.resize(kTagLength);
    // The tag exists only after the final call has run.
    check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, bytes(sealed.tag)));
    return sealed;
}

// Reverses seal() and throws EncryptionAuthenticationError when the tag does not match. The tag is
// taken by value because OpenSSL wants a non-const pointer to it.
QByteArray open(const QByteArray &key, const QByteArray &nonce, const QByteArray &cipherText, QByteArray tag,
                const QByteArray &aad)
{
    // Both lengths come from the envelope. They are checked first because OpenSSL is told to read
    // 12 and 16 bytes whatever the arrays hold.
    if (nonce.size() != kNonceLength || tag.size() != kTagLength)
        throw EncryptionAuthenticationError();
    CipherContext context = newContext();
    check(EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr));
    check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr));
    check(EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)));
    int length = 0;
    if (!aad.isEmpty())
        check(EVP_DecryptUpdate(context.get(), nullptr, &length, bytes(aad), int(aad.size())));
    QByteArray plain(cipherText.size(), Qt::Uninitialized);
    int written = 0;
    if (!cipherText.isEmpty()) {
        // The bytes written here are not yet authenticated; they leave this function only if the
        // final call below succeeds.
        check(EVP_DecryptUpdate(context.get(), bytes(plain), &length, bytes(cipherText), int(cipherText.size())));
        written = length;
    }
    // The expected tag must be set before the final call, which compares it with the computed one.
    check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, bytes(tag)));
    unsigned char tail[16];
    // Does not go through check(): a failure here means the tag did not match, which callers must
    // be able to tell from a StateError.
    if (EVP_DecryptFinal_ex(context.get(), tail, &length) != 1)
        throw EncryptionAuthenticationError();
    plain.resize(written);
    return plain;
}

QString base64Url(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding));
}

// Accepts only padded text. Qt's decoder also takes input without padding, so the length test is
// what refuses it: "QQ==" gives one byte, while "QQ" has length 2 and throws.
QByteArray fromBase64Url(const QString &text)
{
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.size() % 4 != 0)
        throw FormatError(u"Invalid Base64url text."_s);
    return decoded.decoded;
}

// The member's text form in the version message.
QString versionText(const Value &version)
{
    if (version.isNull())
        return u"null"_s;
    if (version.isString())
        return version.toString();
    // This text is only for an error message, so a value that cannot be written as JSON falls back
    // to its debug form and does not replace the version error with another one.
    try {
        return toJson(version);
    } catch (...) {
        return version.debugString();
    }
}

// Accepts the number as an integer or a double, so 1 and 1.0 both pass, while the string "1" does
// not.
bool isVersionOne(const Value &version)
{
    return (version.isInt() && version.toInt() == 1) || (version.isDouble() && version.toDouble() == 1.0);
}

// A present text; empty is allowed only where `allowEmpty` (the cipher text of "").
QByteArray member(const ValueMap &envelope, const QString &name, bool allowEmpty)
{
    const Value value = envelope.value(name);
    if (!value.isString() || (!allowEmpty && value.toString().isEmpty()))
        throw FormatError(u"Encrypted envelope is missing \""_s + name + u"\"."_s);
    return fromBase64Url(value.toString());
}

} // namespace

AesGcmEncryptionService::AesGcmEncryptionService(std::shared_ptr<EncryptionKeyProvider> keyProvider)
    : _keyProvider(std::move(keyProvider))
{
}

QCoro::Task<QString> AesGcmEncryptionService::encryptString(QString plainText, QByteArray associatedData)
{
    const QByteArray plain = plainText.toUtf8();
    // The local copy keeps the provider alive while the coroutine is suspended, even if this
    // service is destroyed meanwhile.
    std::shared_ptr<EncryptionKeyProvider> provider = _keyProvider;
    const QByteArray key = co_await provider->getOrCreateKey();
    checkKey(key);
    // A new nonce for each call is essential: repeating one under the same key breaks GCM's
    // secrecy and its authentication.
    const QByteArray nonce = secureRandomBytes(kNonceLength);
    const Sealed sealed = seal(key, nonce, plain, associatedData);
    ValueMap envelope;
    envelope.insert(u"v"_s, 1);
    envelope.insert(u"nonce"_s, base64Url(nonce));
    envelope.insert(u"cipherText"_s, base64Url(sealed.cipherText));
    envelope.insert(u"mac"_s, base64Url(sealed.tag));
    co_return toJson(Value(std::move(envelope)));
}

QCoro::Task<QString> AesGcmEncryptionService::decryptString(QString envelopeText, QByteArray associatedData)
{
    const Value decoded = parseJson(envelopeText);
    if (!decoded.isMap())
        throw FormatError(u"Encrypted envelope must be a JSON object."_s);
    const ValueMap &envelope = decoded.toMap();
    const Value version = envelope.value(u"v"_s);
    if (!isVersionOne(version))
        throw FormatError(u"Unsupported encryption envelope version: "_s + versionText(version) + u"."_s);
    // Every member is read and decoded before the key is requested, so a malformed envelope fails
    // without touching key storage. Only the cipher text may be empty, as it is for an empty plain
    // text.
    const QByteArray cipherText = member(envelope, u"cipherText"_s, true);
    const QByteArray nonce = member(envelope, u"nonce"_s, false);
    const QByteArray tag = member(envelope, u"mac"_s, false);

    std::shared_ptr<EncryptionKeyProvider> provider = _keyProvider;
    const QByteArray key = co_await provider->getOrCreateKey();
    checkKey(key);
    const QByteArray plain = open(key, nonce, cipherText, tag, associatedData);
    QStringDecoder toUtf16(QStringDecoder::Utf8);
    QString text = toUtf16(plain);
    // Checked after the conversion to QString, because the decoder records errors while it
    // converts.
    if (toUtf16.hasError())
        throw FormatError(u"Decrypted text is not valid UTF-8."_s);
    co_return text;
}

QString AesGcmEncryptionService::sha256(const QString &text) const
{
    return base64Url(sha256Digest(text.toUtf8()));
}

bool AesGcmEncryptionService::constantTimeEquals(const QByteArray &a, const QByteArray &b) const
{
    const qsizetype longer = std::max(a.size(), b.size());
    // Starting from the XOR of the lengths keeps arrays of different size unequal even though the
    // shorter one is padded with zeros. For {1} and {1, 0} the bytes add no difference, but 1 ^ 2
    // = 3 remains and the result is false.
    quint64 difference = quint64(a.size()) ^ quint64(b.size());
    for (qsizetype i = 0; i < longer; ++i) {
        const quint8 x = i < a.size() ? quint8(a.at(i)) : 0;
        const quint8 y = i < b.size() ? quint8(b.at(i)) : 0;
        // Differences are gathered with OR and the loop has no early exit, so where the first
        // mismatch lies does not change the number of rounds.
        difference |= quint8(x ^ y);
    }
    return difference == 0;
}

} // namespace vevuvi
