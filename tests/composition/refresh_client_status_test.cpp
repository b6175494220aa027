/*
 * Builds the application's services through configureDependencies against a fake HTTP server and
 * checks how two HTTP clients classify bare 204 and 304 answers. SetUp starts the server first,
 * because its base URL goes into the AppConfig from which the container is filled. The test then
 * takes the session coordinator's refresh client and the API client's own client out of that
 * container and sends both the same requests. The platform services are fakes, while the storage
 * engine is a VorrelImpl kept in a temporary folder.
 */
#include "composition/configure_dependencies.h"

#include "app/config/app_config.h"
#include "boxstore/vorrel_impl.h"
#include "composition/shell_platform.h"
#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/http_api_client.h"
#include "core/network/session_refresh_coordinator.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_server.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The configured refresh client against a server on the loopback address: it keeps the main
// client's status rule, so an empty success is a success and "not modified" is a failure.
class RefreshClientStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.start());
        ShellPlatform platform;
        platform.clock = std::make_shared<testing::FakeClockService>();
        platform.timers = std::make_shared<testing::FakeTimerSource>();
        platform.secureStorage = std::make_shared<testing::FakeSecureStorage>();
        platform.notificationFacility = std::make_shared<testing::FakeNotificationFacility>();
        platform.connectivity = std::make_shared<testing::FakeConnectivityPlugin>();
        platform.authenticator = std::make_shared<testing::FakeLocalAuthenticator>();
        platform.clipboard = std::make_shared<testing::FakeClipboard>();
        platform.lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
        platform.vorrel = engine;
        // The engine gets its folder name from the composition code; resolving it against dir
        // keeps the files inside the temporary directory.
        platform.initializeEngine = [this](const QString &folder) { engine->init(dir.filePath(folder)); };
        const AppConfig config =
            AppConfig::fromBuildValues(u"test"_s, server.baseUrl().toString(), u"api.vevuvi.example"_s);
        testing::waitFor(configureDependencies(config, container, std::move(platform)));
    }
    void TearDown() override
    {
        // The container goes first, so the services it releases are gone before the server they
        // talk to stops.
        container.reset();
        server.stop();
    }

    // Through a copy of the client: same options, transport and steps.
    static HttpResponse fetch(HttpClient client, const QString &path)
    {
        HttpRequest request;
        request.method = u"POST"_s;
        request.path = path;
        return testing::waitFor(client.fetch(std::move(request)));
    }

    // Members are destroyed in reverse order, so dir, declared first, outlives the engine that has
    // files in it.
    QTemporaryDir dir;
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    testing::FakeApiServer server;
    ServiceLocator container;
};

TEST_F(RefreshClientStatusTest, EmptySuccessIsASuccessAndNotModifiedAFailure)
{
    // Each path is scripted with one answer although both clients ask for it, so the test relies
    // on the server repeating that answer.
    server.script("POST", u"/no-content"_s, {testing::FakeServerAnswer::empty(204)});
    server.script("POST", u"/not-modified"_s, {testing::FakeServerAnswer::empty(304)});
    auto coordinator =
        std::dynamic_pointer_cast<VevuviSessionRefreshCoordinator>(container.get<SessionRefreshCoordinator>());
    ASSERT_NE(coordinator, nullptr);
    auto api = std::dynamic_pointer_cast<HttpApiClient>(container.get<ApiClient>());
    ASSERT_NE(api, nullptr);

    // These are plain pointers into objects owned elsewhere; coordinator and api must stay in
    // scope for the whole loop.
    const HttpClient *clients[] = {&coordinator->refreshClient(), api->httpClient().get()};
    for (const HttpClient *client : clients) {
        EXPECT_EQ(client->options().baseUrl, server.baseUrl());
        EXPECT_EQ(fetch(*client, u"/no-content"_s).statusCode, 204);
        // The failure still carries the response, so a caller can read the 304 from it.
        const auto failure = testing::expectThrows<HttpFailure>([&] { fetch(*client, u"/not-modified"_s); });
        EXPECT_EQ(failure.kind(), HttpFailureKind::badResponse);
        ASSERT_TRUE(failure.response().has_value());
        EXPECT_EQ(failure.response()->statusCode, 304);
    }
    // One request from each of the two clients makes two; a higher count would mean that a client
    // had repeated its request.
    EXPECT_EQ(server.requestsTo("POST", u"/no-content"_s).size(), 2);
    EXPECT_EQ(server.requestsTo("POST", u"/not-modified"_s).size(), 2);
}

} // namespace
} // namespace vevuvi
