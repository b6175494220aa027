#pragma once

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "support/store_scope_fixture.h"

#include <memory>

namespace vevuvi::testing {

// A started store in a temporary folder with the task data source over it.
class TaskStoreFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelTaskLocalDataSource>(database);
    }

    void putRaw(const QString &key, const Value &value)
    {
        database->put(QString::fromUtf16(DatabaseBoxes::tasks), Value(key), value);
    }

    std::shared_ptr<VorrelTaskLocalDataSource> local;
};

} // namespace vevuvi::testing
