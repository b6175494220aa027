/*
 * Lays stored choices over the registry's defaults and writes them back in the current format. A
 * read takes the raw map through entry lookup, field fallbacks, version upgrades and a final
 * check, then stores the result if the map was empty or an entry's version differed. Updates and
 * resets skip the upgrade and stamp the current version directly, so they expect features that
 * already follow the current rules.
 */
#include "features/feature_manager/data/repositories/feature_repository_impl.h"

#include "features/feature_manager/data/datasources/feature_local_data_source.h"
#include "features/feature_manager/domain/feature_registry.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString keySchemaVersion = u"schemaVersion"_s;
const QString keyEnabled = u"enabled"_s;
const QString keyShowInToday = u"showInToday"_s;
const QString keyShowInQuickAdd = u"showInQuickAdd"_s;
const QString keyShowInLife = u"showInLife"_s;
const QString keyPinnedInLife = u"pinnedInLife"_s;

// A missing key and a value that isn't a bool both give the fallback, so one bad field costs only
// itself and not the whole entry.
bool flagOr(const ValueMap &entry, const QString &key, bool fallback)
{
    const Value *value = entry.find(Value(key));
    return value && value->isBool() ? value->toBool() : fallback;
}

ValueMap entryOf(const ValueMap &stored, const QString &id)
{
    const Value *entry = stored.find(Value(id));
    return entry && entry->isMap() ? entry->toMap() : ValueMap();
}

// Empty means no readable version. That stays apart from the 1 which fromEntry assumes in the same
// case, so getFeatures can tell that the entry needs rewriting.
std::optional<qint64> versionOf(const ValueMap &stored, const QString &id)
{
    const Value *entry = stored.find(Value(id));
    if (!entry || !entry->isMap())
        return std::nullopt;
    const Value *version = entry->toMap().find(Value(keySchemaVersion));
    return version && version->isInt() ? std::optional<qint64>(version->toInt()) : std::nullopt;
}

AppFeature sanitized(AppFeature feature)
{
    if (feature.alwaysEnabled)
        feature.enabled = true;
    return feature;
}

// The moves of the upgrade rules.
void defaultsWhereHidden(AppFeature &f, const AppFeature &d)
{
    // A placement counts only where the feature supports it: showInLife set on a feature without
    // Life support still leaves it hidden. One visible place is enough to keep the user's choices
    // untouched.
    const bool shows = (f.supportsToday && f.showInToday) || (f.supportsQuickAdd && f.showInQuickAdd)
                       || (f.supportsLife && f.showInLife);
    if (shows)
        return;
    f.showInToday = f.supportsToday && d.showInToday;
    f.showInQuickAdd = f.supportsQuickAdd && d.showInQuickAdd;
    f.showInLife = f.supportsLife && d.showInLife;
}

// Overwrites all three stored placements, whatever the user chose; only the Life default can
// survive.
void lifeOnly(AppFeature &f, const AppFeature &d)
{
    f.showInToday = false;
    f.showInQuickAdd = false;
    f.showInLife = f.supportsLife && d.showInLife;
}

void todayAndLife(AppFeature &f, const AppFeature &d)
{
    f.showInToday = f.supportsToday && d.showInToday;
    f.showInLife = f.supportsLife && d.showInLife;
    f.showInQuickAdd = false;
}

void todayDefault(AppFeature &f, const AppFeature &d)
{
    f.showInToday = f.supportsToday && d.showInToday;
}

// Steps for one feature run from low to high version and are tested separately, so an old entry
// passes through each later step too. A budget entry at version 4 first goes to Life only and then
// gets its Today default back; one at version 5 takes the second step alone. A new step belongs
// after the existing ones of its feature, because the last write wins.
void upgrade(AppFeature &f, const AppFeature &d, qint64 version)
{
    const QString &id = f.id;
    if ((id == u"water"_s || id == u"weight"_s) && version < 2)
        defaultsWhereHidden(f, d);
    if (id == u"travel"_s) {
        if (version < 3)
            defaultsWhereHidden(f, d);
        if (version < 4)
            todayDefault(f, d);
    }
    if (id == u"budget"_s) {
        if (version < 5)
            lifeOnly(f, d);
        if (version < 6)
            todayAndLife(f, d);
    }
    if (id == u"books"_s) {
        if (version < 7)
            lifeOnly(f, d);
        if (version < 8)
            todayAndLife(f, d);
    }
    if (id == u"cycle"_s && version < 9)
        lifeOnly(f, d);
    if (id == u"sports"_s) {
        if (version < 10)
            lifeOnly(f, d);
        if (version < 11)
            todayAndLife(f, d);
    }
    if (id == u"education"_s) {
        if (version < 13) {
            lifeOnly(f, d);
            f.enabled = false;
        }
        // An entry at version 13 takes only this step: its placements change but the user's
        // enabled switch stays. Older entries were switched off just above.
        if (version < 14)
            todayAndLife(f, d);
    }
    if (id == u"medications"_s && version < 16) {
        lifeOnly(f, d);
        f.enabled = false;
    }
}

AppFeature fromEntry(const AppFeature &d, const ValueMap &entry, const ValueMap &legacySettings)
{
    // Starting from the default means title, category and capabilities come from the registry;
    // storage can change only the switch and the placements.
    AppFeature f = d;
    f.enabled = flagOr(entry, keyEnabled, d.enabled);
    // The old settings flag decides for nutrition only when it has no usable entry of its own.
    if (entry.isEmpty() && d.id == u"nutrition"_s)
        f.enabled = flagOr(legacySettings, u"nutritionEnabled"_s, d.enabled);
    const Value *storedVersion = entry.find(Value(keySchemaVersion));
    const qint64 version = storedVersion && storedVersion->isInt() ? storedVersion->toInt() : 1;
    f.showInToday = flagOr(entry, keyShowInToday, d.showInToday);
    f.showInQuickAdd = flagOr(entry, keyShowInQuickAdd, d.showInQuickAdd);
    f.showInLife = flagOr(entry, keyShowInLife, d.showInLife);
    // Has to follow the stored placements, which it may overwrite, and precede the pin, which
    // depends on the final showInLife.
    upgrade(f, d, version);
    const bool pin = flagOr(entry, keyPinnedInLife, d.pinnedInLife);
    // A pin is believed only from an entry at schemaVersion or later and only while the feature
    // shows in Life. An entry at version 16 with a pin loads unpinned.
    f.pinnedInLife = version >= FeatureRepositoryImpl::schemaVersion && pin && f.showInLife;
    return sanitized(f);
}

ValueMap mapOf(const QList<AppFeature> &features)
{
    ValueMap map;
    for (const AppFeature &feature : features)
        map.insert(Value(feature.id), Value(FeatureRepositoryImpl::toEntry(feature)));
    return map;
}

} // namespace

FeatureRepositoryImpl::FeatureRepositoryImpl(std::shared_ptr<FeatureLocalDataSource> local) : _local(std::move(local))
{
}

QList<AppFeature> FeatureRepositoryImpl::fromStored(const ValueMap &stored, const ValueMap &legacySettings)
{
    QList<AppFeature> features;
    for (const AppFeature &d : FeatureRegistry::defaults()) {
        ValueMap entry = entryOf(stored, d.id);
        // Water and weight both inherit the joint entry, but only when their own key is absent. A
        // malformed entry under their own key gives the defaults instead.
        if ((d.id == u"water"_s || d.id == u"weight"_s) && !stored.contains(Value(d.id)))
            entry = entryOf(stored, u"water_weight"_s);
        features.append(fromEntry(d, entry, legacySettings));
    }
    return features;
}

// Stamps the current version whatever the feature came from, so the upgrade steps won't run on
// this entry again.
ValueMap FeatureRepositoryImpl::toEntry(const AppFeature &feature)
{
    return ValueMap{
        {Value(keySchemaVersion), Value(qint64(schemaVersion))},
        {Value(keyEnabled), Value(feature.enabled)},
        {Value(keyShowInToday), Value(feature.showInToday)},
        {Value(keyShowInQuickAdd), Value(feature.showInQuickAdd)},
        {Value(keyShowInLife), Value(feature.showInLife)},
        {Value(keyPinnedInLife), Value(feature.pinnedInLife)},
    };
}

QCoro::Task<QList<AppFeature>> FeatureRepositoryImpl::getFeatures()
{
    const std::shared_ptr<FeatureLocalDataSource> local = _local;
    const ValueMap stored = local->readAll();
    const ValueMap legacy = stored.isEmpty() ? local->readLegacySettings() : ValueMap();
    const QList<AppFeature> features = fromStored(stored, legacy);
    bool rewrite = stored.isEmpty();
    for (const AppFeature &d : FeatureRegistry::defaults()) {
        // Tests for inequality, so an older version, a newer one and an unreadable one each cause
        // a rewrite. One such entry is enough to rewrite the whole map.
        if (versionOf(stored, d.id) != std::optional<qint64>(schemaVersion))
            rewrite = true;
    }
    // The new map holds registry ids alone. The joint water and weight entry drops out here, after
    // both features have taken their choices from it.
    if (rewrite)
        local->writeAll(mapOf(features));
    co_return features;
}

QCoro::Task<AppFeature> FeatureRepositoryImpl::updateFeature(AppFeature feature)
{
    const std::shared_ptr<FeatureLocalDataSource> local = _local;
    // Corrected before storing, so the caller gets back exactly what was written, which may differ
    // from what it passed.
    const AppFeature saved = sanitized(std::move(feature));
    local->writeFeature(saved.id, toEntry(saved));
    if (saved.id == u"nutrition"_s)
        local->writeLegacyFlag(saved.enabled);
    co_return saved;
}

QCoro::Task<QList<AppFeature>> FeatureRepositoryImpl::resetFeatures()
{
    const std::shared_ptr<FeatureLocalDataSource> local = _local;
    QList<AppFeature> features;
    for (const AppFeature &d : FeatureRegistry::defaults())
        features.append(sanitized(d));
    local->writeAll(mapOf(features));
    // Matches nutrition's registry default, which is off.
    local->writeLegacyFlag(false);
    co_return features;
}

} // namespace vevuvi
