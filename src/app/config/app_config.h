#pragma once

#include "core/build_constants/build_constants.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <utility>

namespace vevuvi {

// The run environment, fixed at build time.
enum class Environment { development, staging, production, test };

constexpr auto enumNameTable(Environment)
{
    return enumNames(u"development", u"staging", u"production", u"test");
}

// Maps a build-time name to an environment; unknown and empty names give development.
Environment environmentFromName(const QString &name);

constexpr bool enablesVerboseLogs(Environment environment)
{
    return environment == Environment::development || environment == Environment::test;
}

// The application's configuration: built once per process from the build constants, never changed.
class AppConfig {
public:
    // Builds the configuration from the values compiled into this program.
    // Throws StateError when the server base address is unacceptable.
    static AppConfig fromEnvironment();

    // Builds the configuration from the given build values (the environment name, the server base
    // address and the one server host app builds may use). Throws StateError like fromEnvironment().
    static AppConfig fromBuildValues(const QString &environmentName, const QString &apiBaseUrl,
                                     const QString &serverHost);

    Environment environment() const { return _environment; }
    QString appName() const;
    QString applicationId() const;
    QString version() const;
    int buildNumber() const { return build_constants::buildNumber(); }
    const QString &apiBaseUrl() const { return _apiBaseUrl; }
    bool enableVerboseLogs() const { return enablesVerboseLogs(_environment); }

    // "<version>+<buildNumber>", sent as the client version header.
    QString fullVersion() const;

private:
    AppConfig(Environment environment, QString apiBaseUrl)
        : _environment(environment), _apiBaseUrl(std::move(apiBaseUrl))
    {
    }

    static QString validatedApiBaseUrl(const QString &raw, Environment environment, const QString &serverHost);

    Environment _environment;
    QString _apiBaseUrl;
};

} // namespace vevuvi
