#pragma once

#include <QString>

#include <memory>

namespace vevuvi::testing {

class FakeApiServer;
class FakeAuthRoutes;
class FakeSyncRoutes;
class SqliteSyncStore;

// The user-services routes of the local server. The update check answers without a token, in
// the mode given at start ("up-to-date", "optional" or "required") or switched while running by
// PUT /api/v1/test/app-update {"mode": …}; the mode is kept under "app_updates". Behind the
// token: the active stories with their view and completion marks ("stories"), at most three
// snapshots of the user's synced records that a restore writes back as new versions
// ("backups"), and the avatar plus two documents with soft delete and restore ("files").
// Deleting or restoring a snapshot more than 15 minutes after the session was first seen
// answers 401 "recent_login_required".
class ServicesRoutes {
public:
    static constexpr const char16_t *upToDate = u"up-to-date";
    static constexpr const char16_t *optionalMode = u"optional";
    static constexpr const char16_t *required = u"required";

    struct Options {
        // Empty: the kept mode, else up to date.
        QString updateMode;
        std::shared_ptr<SqliteSyncStore> store;
    };

    static constexpr int maxBackups = 3;

    ServicesRoutes(FakeApiServer &server, FakeAuthRoutes &auth, FakeSyncRoutes &sync, Options options);
    ~ServicesRoutes();

    static bool isUpdateMode(const QString &mode);
    QString updateMode() const;
    void setUpdateMode(const QString &mode);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
