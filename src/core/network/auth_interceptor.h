#pragma once

#include "core/network/http_client.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class SessionRefreshCoordinator;
class TokenManager;

// Puts the stored access token on each request ("Authorization: Bearer <token>"), refreshing
// it first when it ends within 120 s. A 401 answered to a token of ours leads to one forced
// refresh (or takes a newer token of the same server session) and one replay through the main
// client, so through the whole chain. The public sign-in paths never carry a token. A request
// cancelled while it waits for a refresh leaves at once (the refresh goes on for the others).
// Nothing here clears the session: a refresh that fails by a fault of its own hands the caller
// that fault, and a replay answered 401 again fails that call alone.
class AuthInterceptor : public HttpInterceptor {
public:
    static constexpr const char16_t *skipAuthenticationKey = u"skipAuthentication";
    static constexpr const char16_t *accessTokenAttemptKey = u"vevuviAccessTokenAttempt";
    static constexpr const char16_t *authRetryKey = u"vevuviAuthRetry";
    // The account a request belongs to: it is sent only while the stored session is that
    // account's (or names none), else refused as cancelled with `accountSwitchCode`.
    static constexpr const char16_t *boundAccountKey = u"vevuviBoundAccount";
    static constexpr const char16_t *accountSwitchCode = u"sync_account_switch";

    AuthInterceptor(std::weak_ptr<HttpClient> client, std::shared_ptr<TokenManager> tokens,
                    std::shared_ptr<SessionRefreshCoordinator> refresher);
    ~AuthInterceptor() override;

    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override;
    QCoro::Task<ErrorDecision> onError(HttpFailure failure) override;

    // The paths that never carry a token.
    static const QSet<QString> &excludedPaths();
    // The path part of `path` (read as an address, or the raw text when it is none) is one of
    // the excluded paths, compared exactly.
    static bool isExcluded(const QString &path);
    // A 401 whose body decodes to "recent_login_required": a fresh sign-in is wanted.
    static bool requiresRecentAuthentication(const HttpFailure &failure);
    // The "sid" claim of a three-part token's middle part (URL-safe Base64 of UTF-8 JSON);
    // none when anything fails or the id is empty. The signature is not checked.
    static std::optional<QString> sessionIdOf(const QString &token);
    // The first token has a session id and the second has the same.
    static bool sameServerSession(const QString &first, const QString &second);

    struct Collaborators;

private:
    std::shared_ptr<Collaborators> _collaborators;
};

} // namespace vevuvi
