#pragma once

#include "boxstore/box.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "support/value_printer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

inline const QString kAnalyticsBox = QString::fromUtf16(DatabaseBoxes::analytics);
inline const QString kPreferencesBox = QString::fromUtf16(DatabaseBoxes::preferences);

// A store in a temporary folder with the analytics and preferences boxes of the active
// (guest) scope open, as the analytics services and the crash log see it.
class AnalyticsStoreFixture : public ::testing::Test {
protected:
    AnalyticsStoreFixture()
    {
        vorrel.init(dir.path());
        for (const QString &name : {kAnalyticsBox, kPreferencesBox})
            vorrel.openBox(scopes->resolve(name));
    }

    void setCollection(const Value &enabled)
    {
        database->put(kPreferencesBox, QStringLiteral("analytics_collection_enabled"), enabled);
    }

    std::shared_ptr<boxstore::Box> analyticsBox() const { return vorrel.box(scopes->resolve(kAnalyticsBox)); }

    // Closes the analytics box, so every operation on it fails.
    void breakAnalyticsBox() { analyticsBox()->close(); }

    QTemporaryDir dir;
    boxstore::VorrelImpl vorrel;
    std::shared_ptr<DatabaseScopeController> scopes = std::make_shared<DatabaseScopeController>();
    std::shared_ptr<AppDatabase> database = std::make_shared<AppDatabase>(scopes, vorrel);
};

} // namespace vevuvi::testing
