/*
 * Reads and writes the feature map as one whole value under two keys, and one flag inside a
 * separate settings record. A change to one feature is therefore a read of the full map, an insert
 * and a full write.
 */
#include "features/feature_manager/data/datasources/feature_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString box()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

} // namespace

// One of the record ids the sync engine accepts for the preferences box.
const QString FeatureLocalDataSource::recordId = u"2bd93ca7-8f7f-4de6-9b20-8c01ba5e81c4"_s;
const QString FeatureLocalDataSource::legacyKey = u"app:features:v1"_s;
const QString FeatureLocalDataSource::settingsKey = u"app:settings:v1"_s;

FeatureLocalDataSource::FeatureLocalDataSource(std::shared_ptr<AppDatabase> database) : _database(std::move(database))
{
}

ValueMap FeatureLocalDataSource::readAll()
{
    const std::optional<Value> stored = _database->get<Value>(box(), Value(recordId));
    if (stored && stored->isMap())
        return stored->toMap();
    // Reached when the record is absent or isn't a map. An empty map under the record id counts as
    // found and ends the search before this.
    const std::optional<Value> legacy = _database->get<Value>(box(), Value(legacyKey));
    if (legacy && legacy->isMap()) {
        const ValueMap copy = legacy->toMap();
        writeAll(copy);
        return copy;
    }
    return {};
}

// Replaces the stored map under both keys, so an entry left out of the argument is gone
// afterwards.
void FeatureLocalDataSource::writeAll(const ValueMap &features)
{
    _database->put(box(), Value(recordId), Value(features), true);
    _database->put(box(), Value(legacyKey), Value(features), true);
}

// Goes through readAll, so entries of other features are written back as they were.
void FeatureLocalDataSource::writeFeature(const QString &id, const ValueMap &entry)
{
    ValueMap features = readAll();
    features.insert(Value(id), Value(entry));
    writeAll(features);
}

ValueMap FeatureLocalDataSource::readLegacySettings()
{
    const std::optional<Value> stored = _database->get<Value>(box(), Value(settingsKey));
    return stored && stored->isMap() ? stored->toMap() : ValueMap();
}

void FeatureLocalDataSource::writeLegacyFlag(bool enabled)
{
    ValueMap settings = readLegacySettings();
    // Absent, malformed and empty settings all arrive here as an empty map. Going on would create
    // a settings record that holds nothing but this flag.
    if (settings.isEmpty())
        return;
    settings.insert(Value(u"nutritionEnabled"_s), Value(enabled));
    _database->put(box(), Value(settingsKey), Value(settings), true);
}

} // namespace vevuvi
