/*
 * Text helpers for the local server: HTML escaping, password digests, random codes and tokens, and
 * Iranian phone numbers. Passwords are stored as salt and derived key in one string, which the
 * matching function takes apart again and compares without stopping at the first difference. Phone
 * numbers are brought to one form for keeping and spaced out again for display.
 */
#include "support/local_server/local_server_text.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace vevuvi::testing::local_server {

// One pass over the input, so the "&" of an inserted entity is not escaped again: "<" gives
// "&lt;", not "&amp;lt;".
QString htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&#39;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool constantTimeEquals(const QString &a, const QString &b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    // Starting from the sizes makes "a" differ from "a" plus a NUL byte, whose padded bytes would
    // otherwise all match.
    unsigned difference = unsigned(left.size() ^ right.size());
    const qsizetype length = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned x = i < left.size() ? static_cast<unsigned char>(left[i]) : 0u;
        const unsigned y = i < right.size() ? static_cast<unsigned char>(right[i]) : 0u;
        difference |= x ^ y;
    }
    return difference == 0;
}

namespace {

// The digest text does not record this count, so changing it makes passwords kept earlier stop
// matching.
constexpr int digestRounds = 20000;

QByteArray derive(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, digestRounds, 32);
}

} // namespace

QString passwordDigest(const QString &password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(16, Qt::Uninitialized);
    for (char &byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    // 16 salt bytes and 32 key bytes give 32 + 1 + 64 = 97 characters.
    return QString::fromLatin1(salt.toHex() + ':' + derive(password, salt).toHex());
}

bool passwordMatches(const QString &password, const QString &digest)
{
    const qsizetype colon = digest.indexOf(u':');
    const QByteArray salt = colon > 0 ? QByteArray::fromHex(digest.left(colon).toLatin1()) : QByteArray(16, '\0');
    const QString derived = QString::fromLatin1(derive(password, salt).toHex());
    // Compared before the return, so the && there cannot skip the work for a malformed digest or
    // an empty password.
    const bool same = constantTimeEquals(derived, colon > 0 ? digest.mid(colon + 1) : QString());
    return colon > 0 && !password.isEmpty() && same;
}

QString randomSixDigits()
{
    // Zero-padded to six places: 42 becomes "000042".
    return u"%1"_s.arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QChar(u'0'));
}

QString randomToken(int byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QString> normalizedIranianMobile(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue()); // Persian and Arabic digits too
        else if (c != u' ' && c != u'-' && c != u'+' && c != u'(' && c != u')')
            return std::nullopt;
    }
    // The longest prefix goes first: testing "0" before "0098" would strip a single zero from
    // 00989120000000 and leave 13 digits, which is refused below. One prefix at most is removed.
    if (digits.startsWith(u"0098"_s))
        digits = digits.mid(4);
    else if (digits.startsWith(u"98"_s))
        digits = digits.mid(2);
    else if (digits.startsWith(u'0'))
        digits = digits.mid(1);
    if (digits.size() != 10 || !digits.startsWith(u'9'))
        return std::nullopt;
    return u"+98"_s + digits;
}

QString displayedPhone(const QString &normalized)
{
    if (normalized.size() != 13 || !normalized.startsWith(u"+98"_s))
        return normalized;
    // Offsets 3, 6 and 9 cut the ten digits after "+98" into groups of 3, 3 and 4.
    return u"+98 "_s + normalized.mid(3, 3) + u' ' + normalized.mid(6, 3) + u' ' + normalized.mid(9);
}

} // namespace vevuvi::testing::local_server
