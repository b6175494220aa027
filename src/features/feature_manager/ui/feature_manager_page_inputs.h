#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/feature_manager/domain/entities/app_feature.h"

#include <QList>
#include <QString>

#include <functional>

namespace vevuvi {

// The Life hub, the main shell's "life" destination.
struct LifeHubPageInputs {
    PageContext context;
    // The feature registry's current list.
    QList<AppFeature> features;
    // Opens one of the life paths ("/life/water", "/goals", "/settings/features", …).
    std::function<void(const QString &path)> open;
    OpenAction openAccountSettings;
};

// A Life hub page that takes a new feature list in place of being built again.
class LifeHubInputsTarget {
public:
    virtual ~LifeHubInputsTarget() = default;
    virtual void setInputs(LifeHubPageInputs inputs) = 0;
};

} // namespace vevuvi
