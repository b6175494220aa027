#pragma once

#include "support/local_server/vevuvi_test_account.h"
#include "support/network/fake_sync_routes.h"

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi::testing {

class FakeApiServer;
class FakeAuthRoutes;
class FakeGoogleRoutes;
class StatefulAccountRoutes;

struct LocalServerSettings {
    VevuviTestAccount seededUser;
    // The issuer of the Google stand-in's id tokens.
    QString googleIssuer;
    // Gets each line the server prints (the sign-in codes).
    std::function<void(const QString &)> print;
    // Where the sync data are kept; in memory only when none.
    std::shared_ptr<FakeSyncRoutes::Store> syncStore;
};

// The route sets the local test server serves, in their stateful form; they stay mounted
// while this lives.
struct LocalServerRoutes {
    std::unique_ptr<FakeAuthRoutes> auth;
    std::unique_ptr<FakeGoogleRoutes> google;
    std::unique_ptr<StatefulAccountRoutes> accounts;
    std::unique_ptr<FakeSyncRoutes> sync;

    LocalServerRoutes();
    ~LocalServerRoutes();
    LocalServerRoutes(LocalServerRoutes &&) noexcept;
    LocalServerRoutes &operator=(LocalServerRoutes &&) noexcept;
};

// Mounts every route set of the local test server on `server`. The program and the tests
// share it; later route sets are added here.
LocalServerRoutes mountAllRoutes(FakeApiServer &server, LocalServerSettings settings);

} // namespace vevuvi::testing
