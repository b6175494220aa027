#include "app/config/app_config.h"
#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString kHost = u"api.vevuvi.example"_s;
const QString kInvalid = u"VEVUVI_API_BASE_URL is not a valid absolute URL."_s;
const QString kHttps = u"Vevuvi API must use HTTPS outside the test environment."_s;
const QString kHostOnly = u"App builds may only use https://api.vevuvi.example."_s;
const QString kPort = u"Vevuvi API must not use a direct port in app builds."_s;

struct AddressCase {
    const char *environment;
    QString address;
    std::optional<QString> stored; // nullopt: refused
    QString message;               // when refused
};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.environment << " '" << c.address.toStdString() << "'";
}

class ApiBaseUrlTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ApiBaseUrlTest, AcceptsOrRefusesWithItsMessage)
{
    const AddressCase &c = GetParam();
    if (c.stored) {
        const AppConfig config = AppConfig::fromBuildValues(QString::fromUtf8(c.environment), c.address, kHost);
        EXPECT_EQ(config.apiBaseUrl(), *c.stored);
        return;
    }
    try {
        AppConfig::fromBuildValues(QString::fromUtf8(c.environment), c.address, kHost);
        ADD_FAILURE() << "accepted";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ApiBaseUrlTest,
    ::testing::Values(
        // Surrounding spaces and trailing slashes go; the host stays as written.
        AddressCase{"production", u"  https://API.VEVUVI.EXAMPLE///  "_s, u"https://API.VEVUVI.EXAMPLE"_s},
        AddressCase{"staging", u"HTTPS://api.vevuvi.example/v1/"_s, u"HTTPS://api.vevuvi.example/v1"_s},
        AddressCase{"development", u"https://api.vevuvi.example/a//b//"_s, u"https://api.vevuvi.example/a//b"_s},
        AddressCase{"production", u"http://api.vevuvi.example"_s, std::nullopt, kHttps},
        AddressCase{"test", u"http://api.vevuvi.example/"_s, u"http://api.vevuvi.example"_s},
        // The scheme's default port counts as none.
        AddressCase{"production", u"https://api.vevuvi.example:443"_s, u"https://api.vevuvi.example:443"_s},
        AddressCase{"production", u"https://api.vevuvi.example:8443"_s, std::nullopt, kPort},
        AddressCase{"development", u"https://api.vevuvi.example:80/"_s, std::nullopt, kPort},
        AddressCase{"staging", u"https://other.example"_s, std::nullopt, kHostOnly},
        AddressCase{"production", u"https://api.vevuvi.example.evil.test"_s, std::nullopt, kHostOnly},
        AddressCase{"test", u"http://127.0.0.1:8080/api/"_s, u"http://127.0.0.1:8080/api"_s},
        AddressCase{"test", u"ftp://files.example:21"_s, u"ftp://files.example:21"_s},
        // The first failing check decides.
        AddressCase{"production", u"http://other.example:8080"_s, std::nullopt, kHttps},
        AddressCase{"production", u"https://other.example:8080"_s, std::nullopt, kHostOnly},
        // Relative, host-less and unparsable addresses fail everywhere.
        AddressCase{"production", u"api.vevuvi.example/v1"_s, std::nullopt, kInvalid},
        AddressCase{"test", u"/v1"_s, std::nullopt, kInvalid},
        AddressCase{"test", u"mailto:someone@example.com"_s, std::nullopt, kInvalid},
        AddressCase{"test", u"https:///v1"_s, std::nullopt, kInvalid},
        AddressCase{"test", u"   "_s, std::nullopt, kInvalid},
        AddressCase{"development", u"///"_s, std::nullopt, kInvalid},
        AddressCase{"test", u"http://exa mple.com"_s, std::nullopt, kInvalid}));

TEST(AppConfigTest, HostMessageNamesTheFixedServerAddress)
{
    try {
        AppConfig::fromBuildValues(u"prod"_s, u"https://elsewhere.example"_s, u"api.other.example"_s);
        ADD_FAILURE() << "accepted";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"App builds may only use https://api.other.example."_s);
    }
}

TEST(AppConfigTest, EnvironmentNamesMapWithDevelopmentAsFallback)
{
    const std::pair<QString, Environment> cases[] = {
        {u" PROD "_s, Environment::production}, {u"Staging"_s, Environment::staging},
        {u"testing"_s, Environment::test},      {u"qa"_s, Environment::development},
        {u""_s, Environment::development},      {u"dev"_s, Environment::development},
        {u"stage"_s, Environment::staging},     {u"production"_s, Environment::production},
        {u"\tTEST\n"_s, Environment::test},     {u"develop"_s, Environment::development},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(environmentFromName(name), expected) << name.toStdString();
}

TEST(AppConfigTest, VerboseLogsOnlyInDevelopmentAndTest)
{
    const std::pair<const char *, bool> cases[] = {
        {"development", true}, {"staging", false}, {"production", false}, {"test", true}};
    for (const auto &[name, verbose] : cases) {
        const AppConfig config =
            AppConfig::fromBuildValues(QString::fromUtf8(name), u"https://api.vevuvi.example"_s, kHost);
        EXPECT_EQ(enumName(config.environment()), QString::fromUtf8(name));
        EXPECT_EQ(config.enableVerboseLogs(), verbose) << name;
    }
}

TEST(AppConfigTest, ShippedConfigurationHasTheFixedValues)
{
    const AppConfig config = AppConfig::fromEnvironment();
    EXPECT_EQ(config.fullVersion(), u"1.0.0+1"_s);
    EXPECT_EQ(config.appName(), u"تارنل"_s);
    EXPECT_EQ(config.applicationId(), u"com.qorin.vevuvi"_s);
    EXPECT_EQ(config.enableVerboseLogs(), enablesVerboseLogs(config.environment()));
    EXPECT_FALSE(config.apiBaseUrl().endsWith(u'/'));
}

} // namespace
} // namespace vevuvi
