#pragma once

#include "support/network/fake_sync_routes.h"

#include <QString>

namespace vevuvi::testing {

// The sync routes' data in one SQLite file (through QtSql): the records and the mutation ids
// the server has seen, written in one transaction per change; beside them, named texts of the
// server's other state (the accounts and sign-in sessions).
class SqliteSyncStore final : public FakeSyncRoutes::Store {
public:
    // Opens or creates the file and its tables; StateError when it cannot.
    explicit SqliteSyncStore(const QString &path);
    ~SqliteSyncStore() override;
    SqliteSyncStore(const SqliteSyncStore &) = delete;
    SqliteSyncStore &operator=(const SqliteSyncStore &) = delete;

    Contents load() override;

    // Other state of the server kept by name (a JSON text), none when never saved.
    std::optional<QString> kept(const QString &name);
    void keep(const QString &name, const QString &json);
    void save(const QString &userId, const std::optional<FakeSyncRoutes::Record> &record,
              const std::optional<FakeSyncRoutes::SeenMutation> &mutation) override;

private:
    QString _connection;
};

} // namespace vevuvi::testing
