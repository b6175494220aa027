#pragma once

#include "features/product_intro/domain/product_intro_preference_store.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// The seen intro version in the store's metadata box, which every account shares: the intro
// is shown once per installation.
class VorrelProductIntroPreferenceStore final : public ProductIntroPreferenceStore {
public:
    static constexpr const char16_t *seenVersionKey = u"product_intro.seen_version";

    explicit VorrelProductIntroPreferenceStore(std::shared_ptr<AppDatabase> database);

    bool hasSeenCurrentVersion() const override;
    QCoro::Task<void> markCurrentVersionSeen() override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
