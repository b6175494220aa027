#pragma once

#include "features/feature_manager/domain/entities/app_feature.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The user's feature switches and placements, over the registry's defaults.
class FeatureRepository {
public:
    virtual ~FeatureRepository() = default;

    // The eighteen features in registry order.
    virtual QCoro::Task<QList<AppFeature>> getFeatures() = 0;
    // The feature as saved (an always-enabled feature is saved enabled).
    virtual QCoro::Task<AppFeature> updateFeature(AppFeature feature) = 0;
    // Stores the registry defaults and gives them.
    virtual QCoro::Task<QList<AppFeature>> resetFeatures() = 0;
};

} // namespace vevuvi
