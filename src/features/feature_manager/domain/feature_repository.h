#pragma once

#include "features/feature_manager/presentation/feature_manager_bloc_port.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// The feature registry of the active account.
class FeatureRepository {
public:
    virtual ~FeatureRepository() = default;
    virtual QCoro::Task<QList<AppFeature>> getFeatures() = 0;
};

} // namespace vevuvi
