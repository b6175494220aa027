#pragma once

#include "support/local_server/sqlite_sync_store.h"
#include "support/local_server/vevuvi_test_account.h"

#include "core/datetime/date_time.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vevuvi::testing {

class FakeApiServer;
class FakeAuthRoutes;
class FakeGoogleRoutes;
class PartnerRoutes;
class PeriodPartnerRoutes;
class ServicesRoutes;
class StatefulAccountRoutes;
class SupportRoutes;

struct LocalServerSettings {
    VevuviTestAccount seededUser;
    // The issuer of the Google stand-in's id tokens.
    QString googleIssuer;
    // Gets each line the server prints (the sign-in codes).
    std::function<void(const QString &)> print;
    // Where the synced records, the accounts and the sign-in sessions are kept; in memory
    // only when none.
    std::shared_ptr<SqliteSyncStore> syncStore;
    // The update check's mode ("up-to-date", "optional", "required"); empty keeps the last one.
    QString updateMode;
    // The clock of the partner statuses' expiry; the real one when empty.
    std::function<DateTime()> now;
};

// The route sets the local test server serves, in their stateful form; they stay mounted
// while this lives.
struct LocalServerRoutes {
    std::unique_ptr<FakeAuthRoutes> auth;
    std::unique_ptr<FakeGoogleRoutes> google;
    std::unique_ptr<StatefulAccountRoutes> accounts;
    std::unique_ptr<FakeSyncRoutes> sync;
    std::unique_ptr<SupportRoutes> support;
    std::unique_ptr<PartnerRoutes> partner;
    std::unique_ptr<PeriodPartnerRoutes> periodPartner;
    std::unique_ptr<ServicesRoutes> services;
    // Saves the account state after each request that changed it.
    std::unique_ptr<QObject> keeper;

    LocalServerRoutes();
    ~LocalServerRoutes();
    LocalServerRoutes(LocalServerRoutes &&) noexcept;
    LocalServerRoutes &operator=(LocalServerRoutes &&) noexcept;
};

// Mounts every route set of the local test server on `server`, taking up the state kept in
// the settings' store. The program and the tests share it; later route sets are added here.
LocalServerRoutes mountAllRoutes(FakeApiServer &server, LocalServerSettings settings);

} // namespace vevuvi::testing
