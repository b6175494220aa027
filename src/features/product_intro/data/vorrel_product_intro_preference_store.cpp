/*
 * Keeps the number of the last seen intro in one entry of the metadata box and answers whether it
 * reaches the current version; both methods build the same box name and key.
 */
#include "features/product_intro/data/vorrel_product_intro_preference_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"

#include <cmath>

namespace vevuvi {

namespace {

QString metadataBox()
{
    return QString::fromUtf16(DatabaseBoxes::metadata);
}

Value seenKey()
{
    return Value(QString::fromUtf16(VorrelProductIntroPreferenceStore::seenVersionKey));
}

} // namespace

VorrelProductIntroPreferenceStore::VorrelProductIntroPreferenceStore(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

bool VorrelProductIntroPreferenceStore::hasSeenCurrentVersion() const
{
    const std::optional<Value> stored = _database->get<Value>(metadataBox(), seenKey());
    // A missing entry or one that is not a number counts as not seen, so the intro shows again.
    if (!stored || !stored->isNumber())
        return false;
    // Fractions are cut off: 1.9 counts as 1 and passes for version 1, 0.9 counts as 0 and does
    // not.
    const double whole = stored->isInt() ? double(stored->toInt()) : std::trunc(stored->toDouble());
    return whole >= currentVersion;
}

QCoro::Task<void> VorrelProductIntroPreferenceStore::markCurrentVersionSeen()
{
    _database->put(metadataBox(), seenKey(), Value(qint64(currentVersion)), true);
    co_return;
}

} // namespace vevuvi
