#pragma once

#include "core/shared/browser_launcher.h"
#include "core/shared/value.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace vevuvi {

// Google's OAuth addresses for installed applications.
struct GoogleOAuthEndpoints {
    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    // Google's issuer name of id tokens (the bare host).
    QString issuer;
    // What every Google OAuth client id ends with.
    QString clientIdSuffix;

    // Google's published values; what every build uses.
    static GoogleOAuthEndpoints published();
    // The stand-in for Google that the local test server serves under "/fake-google/".
    static GoogleOAuthEndpoints localTestServer(const QUrl &serverBaseUrl, const QString &issuer,
                                                const QString &clientIdSuffix);
    // True when both endpoints are https, or plain http to the loopback address (test servers).
    bool isAcceptable() const;
};

// Reads application assets as text by key.
class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // Throws when the asset cannot be read.
    virtual QString loadString(const QString &key) = 0;
};

namespace google_oauth {
// n random bytes in URL-safe Base64 without "=".
QString randomUrlSafeValue(int byteCount);
// The S256 code challenge of a verifier.
QString codeChallenge(const QString &verifier);
// Compares the UTF-8 bytes over the whole longer length.
bool constantTimeEquals(const QString &a, const QString &b);
// The browser page sent after the redirect.
QByteArray browserPage(const QString &message, bool success);
} // namespace google_oauth

} // namespace vevuvi
