#include "support/local_server/local_server_routes.h"

#include "support/local_server/fake_google_routes.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"

namespace vevuvi::testing {

LocalServerRoutes::LocalServerRoutes() = default;
LocalServerRoutes::~LocalServerRoutes() = default;
LocalServerRoutes::LocalServerRoutes(LocalServerRoutes &&) noexcept = default;
LocalServerRoutes &LocalServerRoutes::operator=(LocalServerRoutes &&) noexcept = default;

LocalServerRoutes mountAllRoutes(FakeApiServer &server, LocalServerSettings settings)
{
    LocalServerRoutes routes;
    routes.auth = std::make_unique<FakeAuthRoutes>(server);
    routes.google = std::make_unique<FakeGoogleRoutes>(server, settings.googleIssuer, settings.seededUser.email);
    FakeGoogleRoutes *google = routes.google.get();
    routes.accounts = std::make_unique<StatefulAccountRoutes>(
        server, *routes.auth,
        StatefulAccountRoutes::Options{
            .seededUser = settings.seededUser,
            .print = settings.print,
            .acceptIdToken = [google](const QString &idToken) { return google->takeIdToken(idToken); }});
    routes.sync = std::make_unique<FakeSyncRoutes>(server, *routes.auth);
    if (settings.syncStore)
        routes.sync->keepIn(settings.syncStore);
    return routes;
}

} // namespace vevuvi::testing
