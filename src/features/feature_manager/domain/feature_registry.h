#pragma once

#include "features/feature_manager/domain/entities/app_feature.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The eighteen features with their defaults and capabilities, in their fixed order.
class FeatureRegistry {
public:
    FeatureRegistry() = delete;

    static const QList<AppFeature> &defaults();
    // The default of `id`; none for an id the registry does not know.
    static std::optional<AppFeature> byId(const QString &id);
};

} // namespace vevuvi
