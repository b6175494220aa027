/*
 * Turns raw build values into a configuration that does not change afterwards. The environment is
 * resolved first because the address rules depend on it: the test environment takes any valid
 * absolute URL, the others only HTTPS on the given host and default port. A refused address throws
 * before the object is constructed.
 */
#include "app/config/app_config.h"

#include "core/build_constants/build_constants.h"
#include "core/errors/core_error.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vevuvi {

Environment environmentFromName(const QString &name)
{
    // Case and outer spaces do not matter: " Staging " gives staging.
    const QString key = name.trimmed().toLower();
    if (key == u"dev"_s || key == u"development"_s)
        return Environment::development;
    if (key == u"stage"_s || key == u"staging"_s)
        return Environment::staging;
    if (key == u"prod"_s || key == u"production"_s)
        return Environment::production;
    if (key == u"test"_s || key == u"testing"_s)
        return Environment::test;
    return Environment::development;
}

AppConfig AppConfig::fromEnvironment()
{
    return fromBuildValues(build_constants::environmentName(), build_constants::apiBaseUrl(),
                           build_constants::serverHost());
}

AppConfig AppConfig::fromBuildValues(const QString &environmentName, const QString &apiBaseUrl,
                                     const QString &serverHost)
{
    const Environment environment = environmentFromName(environmentName);
    return AppConfig(environment, validatedApiBaseUrl(apiBaseUrl, environment, serverHost));
}

QString AppConfig::appName() const
{
    return u"تارنل"_s;
}

QString AppConfig::applicationId() const
{
    return u"com.qorin.vevuvi"_s;
}

QString AppConfig::version() const
{
    return u"1.0.0"_s;
}

QString AppConfig::fullVersion() const
{
    // Version 1.0.0 with build number 7 gives "1.0.0+7".
    return version() + u'+' + QString::number(buildNumber());
}

QString AppConfig::validatedApiBaseUrl(const QString &raw, Environment environment, const QString &serverHost)
{
    QString address = raw.trimmed();
    // Removes every trailing slash, not just one. A value of slashes or spaces alone becomes empty
    // and fails the next check.
    while (address.endsWith(u'/'))
        address.chop(1);

    // Strict mode rejects malformed input that QUrl's default mode would try to repair.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        throw StateError(u"VEVUVI_API_BASE_URL is not a valid absolute URL."_s);
    // Returns ahead of the scheme, host and port checks, so tests can use plain HTTP and a local
    // port.
    if (environment == Environment::test)
        return address;

    const QString scheme = url.scheme().toLower();
    if (scheme != u"https"_s)
        throw StateError(u"Vevuvi API must use HTTPS outside the test environment."_s);
    // The whole host must match, so a subdomain of it is refused.
    if (url.host().toLower() != serverHost.toLower())
        throw StateError(u"App builds may only use https://"_s + serverHost + u'.');
    // An explicit port equal to the scheme's default is no port at all.
    constexpr int httpsDefaultPort = 443;
    // QUrl gives -1 when no port is written; 443 passes too, while 8443 throws.
    const int port = url.port();
    if (port != -1 && port != httpsDefaultPort)
        throw StateError(u"Vevuvi API must not use a direct port in app builds."_s);
    return address;
}

} // namespace vevuvi
