#pragma once

#include "core/guides/app_guide_types.h"

#include <QString>

namespace vevuvi::boxstore {
class VorrelInterface;
}

namespace vevuvi {

// The stored progress of the guided tours of one user on this device, kept in the store's
// metadata box. Nothing is cached: every read goes to the box. Store failures never reach
// the caller: a read then gives neverShown, a write is dropped.
class AppGuideProgressStore {
public:
    // The metadata box is the same in every data scope, which is why the user is part of the key.
    static constexpr const char16_t *metadataBoxName = u"vevuvi_database_metadata";

    // `store` is the store's root; null means the process's own.
    AppGuideProgressStore(QString userKey, QString platformKey, boxstore::VorrelInterface *store = nullptr);

    const QString &userKey() const noexcept { return _userKey; }
    const QString &platformKey() const noexcept { return _platformKey; }

    // "guide:v<version>:<user>:<platform>:<id>".
    QString keyFor(const AppGuideDefinition &guide) const;

    AppGuideProgressStatus read(const AppGuideDefinition &guide) const;
    void write(const AppGuideDefinition &guide, AppGuideProgressStatus status);
    void reset(const AppGuideDefinition &guide);

private:
    QString _userKey;
    QString _platformKey;
    boxstore::VorrelInterface *_store;
};

} // namespace vevuvi
