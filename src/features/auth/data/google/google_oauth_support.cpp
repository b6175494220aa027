/*
 * Supplies the building blocks of the Google OAuth flow: the endpoint sets and their check, random
 * values, the code challenge, a text comparison and the final browser page. The functions keep no
 * state between calls and do not call one another, so they can be used in any order. Random values
 * and challenges share one encoding, URL-safe Base64 without padding, and so fit into a query
 * string unescaped.
 */
#include "features/auth/data/google/google_oauth_support.h"

#include "core/shared/secure_random.h"
#include "core/shared/sha256.h"

#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace vevuvi {

GoogleOAuthEndpoints GoogleOAuthEndpoints::published()
{
    return {QUrl(u"https://accounts.google.com/o/oauth2/v2/auth"_s), QUrl(u"https://oauth2.googleapis.com/token"_s),
            u"accounts.google.com"_s, u".apps.googleusercontent.com"_s};
}

GoogleOAuthEndpoints GoogleOAuthEndpoints::localTestServer(const QUrl &serverBaseUrl, const QString &issuer,
                                                           const QString &clientIdSuffix)
{
    // Only scheme, host and port survive: a base on port 8080 with the path "/api?x=1" yields
    // "/fake-google/auth" directly under that host and port.
    QString base = serverBaseUrl.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Slashes left at the end would double the one that starts each path below.
    while (base.endsWith(u'/'))
        base.chop(1);
    return {QUrl(base + u"/fake-google/auth"_s), QUrl(base + u"/fake-google/token"_s), issuer, clientIdSuffix};
}

bool GoogleOAuthEndpoints::isAcceptable() const
{
    const auto acceptable = [](const QUrl &url) {
        if (url.scheme() == u"https"_s)
            return true;
        return url.scheme() == u"http"_s && QHostAddress(url.host()) == QHostAddress(QHostAddress::LocalHost);
    };
    return acceptable(authorizationEndpoint) && acceptable(tokenEndpoint);
}

namespace google_oauth {

QString randomUrlSafeValue(int byteCount)
{
    // The text is longer than byteCount: 32 bytes give 43 characters, the 44th being the omitted
    // "=".
    return QString::fromLatin1(
        secureRandomBytes(byteCount).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString codeChallenge(const QString &verifier)
{
    // The server repeats this calculation on the verifier it receives later and compares the
    // texts, so the alphabet and the missing padding must stay as they are, and the caller must
    // keep the verifier until the token request.
    return QString::fromLatin1(
        sha256Digest(verifier.toUtf8()).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool constantTimeEquals(const QString &a, const QString &b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    // Starts from the lengths: sizes 3 and 5 give 6, which already decides for "different".
    // Without it a text and the same text followed by a zero byte would compare equal, since
    // missing bytes count as 0 below.
    unsigned difference = unsigned(left.size() ^ right.size());
    const qsizetype length = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned x = i < left.size() ? static_cast<unsigned char>(left[i]) : 0u;
        const unsigned y = i < right.size() ? static_cast<unsigned char>(right[i]) : 0u;
        // Differences are only collected, with no early exit, so the number of rounds does not
        // depend on where the texts differ. Two empty texts count as equal.
        difference |= x ^ y;
    }
    return difference == 0;
}

QByteArray browserPage(const QString &message, bool success)
{
    const QString mark = success ? u"✓"_s : u"!"_s;
    const QString background = success ? u"#e8f7ee"_s : u"#fff0ed"_s;
    const QString heading = success ? u"پاسخ گوگل دریافت شد"_s : u"ورود کامل نشد"_s;
    // All four values go into one arg() call, so a "%1" inside the message is not replaced in
    // turn. The message is escaped and shows as plain text, not markup. The script asks the window
    // to close 1.2 seconds after loading, which a browser may refuse.
    const QString page =
        u"<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
        u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>ورود به تارنل</title>" // ascii-digits:
                                                                                                                // page
                                                                                                                // markup
        u"<style>body{font-family:sans-serif;display:flex;align-items:center;justify-content:center;min-height:100vh;"
        u"margin:0;background:#f6f7f9}.card{background:#fff;border-radius:16px;padding:32px;max-width:420px;"
        u"text-align:center;box-shadow:0 4px 24px rgba(0,0,0,.08)}.mark{width:56px;height:56px;border-radius:50%;"
        u"margin:0 auto 16px;display:flex;align-items:center;justify-content:center;font-size:28px;background:%1}"
        u"</style></head><body><div class=\"card\"><div class=\"mark\">%2</div><h1>%3</h1><p>%4</p></div>"
        u"<script>window.addEventListener('load',function(){setTimeout(function(){window.close();},1200);});</script>"
        u"</body></html>\n"_s.arg(background, mark, heading, message.toHtmlEscaped());
    return page.toUtf8();
}

} // namespace google_oauth

} // namespace vevuvi
