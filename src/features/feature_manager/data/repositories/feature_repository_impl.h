#pragma once

#include "core/shared/value.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"

#include <memory>

namespace vevuvi {

class FeatureLocalDataSource;

// The features as the registry defines them with the user's stored choices over them.
// Older stored entries are brought up to the current format on reading; malformed data never
// fails a read. Store errors pass through.
class FeatureRepositoryImpl final : public FeatureRepository {
public:
    static constexpr int schemaVersion = 17;

    explicit FeatureRepositoryImpl(std::shared_ptr<FeatureLocalDataSource> local);

    QCoro::Task<QList<AppFeature>> getFeatures() override;
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override;
    QCoro::Task<QList<AppFeature>> resetFeatures() override;

    // The features of a stored map (the legacy settings map counts only when it is empty).
    static QList<AppFeature> fromStored(const ValueMap &stored, const ValueMap &legacySettings);
    // The stored entry of a feature, at the current version.
    static ValueMap toEntry(const AppFeature &feature);

private:
    std::shared_ptr<FeatureLocalDataSource> _local;
};

} // namespace vevuvi
