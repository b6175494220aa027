/*
 * Stores each guide's progress as a status name in the metadata box, under a key made of guide
 * version, user, platform and guide id. Each operation looks the box up afresh and, if it is
 * closed, does nothing or reads as neverShown. Exceptions stay inside, so callers need no error
 * handling.
 */
#include "core/guides/app_guide_progress_store.h"

#include "boxstore/box.h"
#include "boxstore/vorrel_impl.h"
#include "boxstore/vorrel_interface.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

std::shared_ptr<boxstore::Box> openMetadataBox(boxstore::VorrelInterface &store)
{
    const QString name = QString::fromUtf16(AppGuideProgressStore::metadataBoxName);
    // The box is used only if something else has opened it; it is not opened here.
    if (!store.isBoxOpen(name))
        return nullptr;
    auto box = store.box(name);
    return box && box->isOpen() ? box : nullptr;
}

} // namespace

// The store is kept as a plain pointer and must outlive this object.
AppGuideProgressStore::AppGuideProgressStore(QString userKey, QString platformKey, boxstore::VorrelInterface *store)
    : _userKey(std::move(userKey)), _platformKey(std::move(platformKey)), _store(store ? store : &boxstore::Vorrel())
{
}

QString AppGuideProgressStore::keyFor(const AppGuideDefinition &guide) const
{
    // A raised version gives a new key, so the guide counts as never shown again. The values are
    // filled in by one call, so a "%1" inside a user key is not replaced.
    return u"guide:v%1:%2:%3:%4"_s.arg(QString::number(guide.version), _userKey, _platformKey, guide.id);
}

AppGuideProgressStatus AppGuideProgressStore::read(const AppGuideDefinition &guide) const
{
    try {
        const auto box = openMetadataBox(*_store);
        if (!box)
            return AppGuideProgressStatus::neverShown;
        const std::optional<Value> stored = box->get(keyFor(guide));
        if (!stored || !stored->isString())
            return AppGuideProgressStatus::neverShown;
        // A name that matches no status also reads as neverShown.
        return enumFromName<AppGuideProgressStatus>(stored->toString()).value_or(AppGuideProgressStatus::neverShown);
    } catch (...) {
        return AppGuideProgressStatus::neverShown;
    }
}

void AppGuideProgressStore::write(const AppGuideDefinition &guide, AppGuideProgressStatus status)
{
    try {
        const auto box = openMetadataBox(*_store);
        if (!box)
            return;
        box->put(keyFor(guide), Value(enumName(status)));
        box->flush();
    } catch (...) {
        // Progress is a convenience; losing it only means an offer may come again.
    }
}

void AppGuideProgressStore::reset(const AppGuideDefinition &guide)
{
    try {
        const auto box = openMetadataBox(*_store);
        if (!box)
            return;
        // With its key gone, the guide reads as neverShown.
        box->deleteKey(keyFor(guide));
        box->flush();
    } catch (...) {
    }
}

} // namespace vevuvi
