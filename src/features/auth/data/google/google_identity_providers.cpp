/*
 * Obtains a Google id token for desktop sign-in. A request passes from the adaptive provider to
 * the desktop one, which loads the OAuth client configuration from an application asset and hands
 * it to the loopback client. Requests that overlap share one flow through _inFlight, and a
 * configuration that passed its checks is kept in _loaded. Asset and configuration failures reach
 * the caller as PermissionException with a code and, where the loader caught an error, that error
 * as the cause.
 */
#include "features/auth/data/google/google_identity_providers.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/spawn.h"
#include "features/auth/data/google/loopback_google_oauth_client.h"
#include "features/auth/domain/json_text.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString QtResourceAssetBundle::loadString(const QString &key)
{
    QFile file(u":/"_s + key);
    // A missing asset throws instead of giving empty text, which lets load() report it as missing
    // rather than as malformed.
    if (!file.open(QIODevice::ReadOnly))
        throw FormatError(u"Asset not found: "_s + key);
    return QString::fromUtf8(file.readAll());
}

AssetGoogleOAuthConfigurationLoader::AssetGoogleOAuthConfigurationLoader(std::shared_ptr<AssetBundle> bundle,
                                                                         QString expectedClientId,
                                                                         QString clientIdSuffix)
    : _bundle(std::move(bundle)),
      _expectedClientId(std::move(expectedClientId)),
      _clientIdSuffix(std::move(clientIdSuffix))
{
}

GoogleOAuthConfiguration AssetGoogleOAuthConfigurationLoader::load()
{
    if (_loaded)
        return *_loaded;
    QString text;
    // Reading and checking have separate try blocks so that the codes differ:
    // google_auth_configuration_missing for an unreadable asset, google_auth_configuration_error
    // for one with unusable content.
    try {
        text = _bundle->loadString(QString::fromUtf16(assetKey));
    } catch (...) {
        AppExceptionDetails details;
        details.cause = std::current_exception();
        throw PermissionException(u"فایل تنظیمات ورود گوگل در این نسخه پیدا نشد؛ لطفاً برنامه را دوباره نصب کنید."_s,
                                  u"google_auth_configuration_missing"_s, details);
    }
    try {
        const Value root = parseJson(text);
        if (!root.isMap())
            throw FormatError(u"OAuth configuration root is not an object."_s);
        const Value installed = root.get(u"installed"_s);
        if (!installed.isMap())
            throw FormatError(u"The Google OAuth JSON does not contain an installed application."_s);
        GoogleOAuthConfiguration configuration;
        // An absent value becomes an empty string, which the checks below refuse, so no separate
        // test for a missing key is needed.
        configuration.clientId = auth_json::textOf(installed.get(u"client_id"_s)).value_or(QString()).trimmed();
        configuration.clientSecret = auth_json::textOf(installed.get(u"client_secret"_s)).value_or(QString()).trimmed();
        static const QRegularExpression prefix(u"^[A-Za-z0-9._-]+$"_s);
        // With the suffix ".apps.test", the id "12-ab.apps.test" leaves "12-ab" and passes, while
        // ".apps.test" alone leaves nothing and fails, because the pattern wants at least one
        // character. An empty suffix refuses every id. endsWith() comes first so that chopped()
        // removes exactly the suffix.
        const bool wellFormed = !_clientIdSuffix.isEmpty() && configuration.clientId.endsWith(_clientIdSuffix)
                                && prefix.match(configuration.clientId.chopped(_clientIdSuffix.size())).hasMatch();
        if (!wellFormed || configuration.clientSecret.isEmpty())
            throw FormatError(u"The Google OAuth client ID or client secret is invalid."_s);
        // A blank expected id switches this comparison off; otherwise the ids must match exactly,
        // including case.
        const QString expected = _expectedClientId.trimmed();
        if (!expected.isEmpty() && configuration.clientId != expected)
            throw FormatError(u"The Google OAuth JSON belongs to a different Desktop client."_s);
        // Set only after every check has passed, so after a failure the next call reads the asset
        // again.
        _loaded = configuration;
        return configuration;
    } catch (...) {
        AppExceptionDetails details;
        details.cause = std::current_exception();
        throw PermissionException(u"فایل تنظیمات ورود گوگل در این نسخه معتبر نیست؛ لطفاً برنامه را دوباره نصب کنید."_s,
                                  u"google_auth_configuration_error"_s, details);
    }
}

DesktopGoogleIdentityProvider::DesktopGoogleIdentityProvider(
    std::shared_ptr<LoopbackGoogleOAuthClient> client, std::shared_ptr<AssetGoogleOAuthConfigurationLoader> loader)
    : _client(std::move(client)), _loader(std::move(loader))
{
}

QCoro::Task<QString> DesktopGoogleIdentityProvider::runFlow()
{
    // Loading comes before the first co_await, so a bad configuration ends the flow before the
    // client is asked for anything.
    const GoogleOAuthConfiguration configuration = _loader->load();
    const QString clientId = configuration.clientId.trimmed();
    const QString secret = configuration.clientSecret.trimmed();
    // load() is virtual, so the values are checked here too and do not depend on the checks of one
    // particular loader.
    if (clientId.isEmpty() || secret.isEmpty())
        throw PermissionException(u"تنظیمات ورود با گوگل کامل نیست؛ لطفاً با پشتیبانی تماس بگیرید."_s,
                                  u"google_auth_configuration_error"_s);
    // Trimming makes a token of nothing but white space count as missing.
    const QString token = (co_await _client->requestIdToken(clientId, secret, flowTimeout)).trimmed();
    if (token.isEmpty())
        throw AuthenticationException(u"توکن معتبر ورود گوگل دریافت نشد؛ لطفاً دوباره تلاش کنید."_s,
                                      u"google_id_token_missing"_s);
    co_return token;
}

// Waits until the flight ends, in success or failure, and then frees the slot so that the next
// request starts a new flow. The error is dropped here because each requester gets it from its own
// co_await.
QCoro::Task<void> DesktopGoogleIdentityProvider::settle(SharedFuture<QString> flight)
{
    try {
        co_await flight;
    } catch (...) {
    }
    // The slot is emptied only if it still holds this flight; a later one stays untouched.
    if (_inFlight && *_inFlight == flight)
        _inFlight.reset();
}

QCoro::Task<QString> DesktopGoogleIdentityProvider::requestIdToken()
{
    if (!_inFlight) {
        SharedFuture<QString> flight = SharedFuture<QString>::fromTask(runFlow());
        // A flow can be over already, for example when the configuration was refused before any
        // wait. It is then not stored, and the next request starts afresh.
        if (!flight.isCompleted()) {
            // Filled before settle() is started, since settle() compares against it.
            _inFlight = flight;
            spawnBestEffort(settle(flight));
        }
        co_return co_await flight;
    }
    // A local copy, because settle() may reset _inFlight while this coroutine is suspended.
    SharedFuture<QString> flight = *_inFlight;
    co_return co_await flight;
}

QCoro::Task<QString> AdaptiveGoogleIdentityProvider::requestIdToken()
{
    // Also false when there is no desktop provider, which guards the dereference below.
    if (!isAvailable())
        throw PermissionException(u"ورود با گوگل روی این پلتفرم در دسترس نیست."_s, u"google_auth_unavailable"_s);
    co_return co_await _desktop->requestIdToken();
}

QCoro::Task<void> AdaptiveGoogleIdentityProvider::signOut()
{
    // Without an available provider signing out quietly does nothing, whereas requestIdToken()
    // throws.
    if (isAvailable())
        co_await _desktop->signOut();
}

} // namespace vevuvi
