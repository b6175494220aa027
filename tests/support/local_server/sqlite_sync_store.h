#pragma once

#include "support/network/fake_sync_routes.h"

#include <QString>

namespace vevuvi::testing {

// The sync routes' data in one SQLite file (through QtSql): the records and the mutation ids
// the server has seen, written in one transaction per change.
class SqliteSyncStore final : public FakeSyncRoutes::Store {
public:
    // Opens or creates the file and its tables; StateError when it cannot.
    explicit SqliteSyncStore(const QString &path);
    ~SqliteSyncStore() override;
    SqliteSyncStore(const SqliteSyncStore &) = delete;
    SqliteSyncStore &operator=(const SqliteSyncStore &) = delete;

    Contents load() override;
    void save(const QString &userId, const std::optional<FakeSyncRoutes::Record> &record,
              const std::optional<FakeSyncRoutes::SeenMutation> &mutation) override;

private:
    QString _connection;
};

} // namespace vevuvi::testing
