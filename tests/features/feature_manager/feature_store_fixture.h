/*
 * Puts a feature data source and repository over the store's database and gives tests direct
 * access to the raw values underneath. Tests write entries in whatever shape they need with put
 * and entry, go through the repository, and look at the result with stored or storedMap.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "features/feature_manager/data/datasources/feature_local_data_source.h"
#include "features/feature_manager/data/repositories/feature_repository_impl.h"
#include "support/store_scope_fixture.h"

#include <memory>
#include <optional>

namespace vevuvi::testing {

// A started store with the feature data source and repository over its preferences box.
class FeatureStoreFixture : public StoreScopeFixture {
public:
    // A stored entry; a field left as none is not written.
    struct Entry {
        // A Value and not a number, so a test can store a version of the wrong type.
        std::optional<Value> version;
        std::optional<bool> enabled;
        std::optional<bool> today;
        std::optional<bool> quickAdd;
        std::optional<bool> life;
        std::optional<bool> pinned;
    };

protected:
    void SetUp() override
    {
        // Comes first, because the data source is given the database just after.
        initialize();
        local = std::make_shared<FeatureLocalDataSource>(database);
        repository = std::make_shared<FeatureRepositoryImpl>(local);
    }

    static QString box() { return QString::fromUtf16(DatabaseBoxes::preferences); }
    void put(const QString &key, const Value &value) { database->put(box(), Value(key), value); }
    std::optional<Value> stored(const QString &key) const { return database->get<Value>(box(), Value(key)); }
    ValueMap storedMap(const QString &key) const
    {
        const std::optional<Value> value = stored(key);
        // Absent and not a map both come out empty; use stored where the difference matters.
        return value && value->isMap() ? value->toMap() : ValueMap();
    }

    // Leaving a flag out differs from storing false: {.enabled = true} gives a map with one key
    // and no version.
    static ValueMap entry(const Entry &e)
    {
        ValueMap map;
        const auto add = [&map](const char16_t *key, const std::optional<Value> &value) {
            if (value)
                map.insert(Value(QString::fromUtf16(key)), *value);
        };
        // Only an absent flag gives no value; a false one is still written as false.
        const auto flag = [](std::optional<bool> b) { return b ? std::optional<Value>(Value(*b)) : std::nullopt; };
        add(u"schemaVersion", e.version);
        add(u"enabled", flag(e.enabled));
        add(u"showInToday", flag(e.today));
        add(u"showInQuickAdd", flag(e.quickAdd));
        add(u"showInLife", flag(e.life));
        add(u"pinnedInLife", flag(e.pinned));
        return map;
    }

    std::shared_ptr<FeatureLocalDataSource> local;
    std::shared_ptr<FeatureRepositoryImpl> repository;
};

} // namespace vevuvi::testing
