#pragma once

#include <QString>
#include <QStringView>

namespace vevuvi {

// The icon of a feature by its id (exact, case-sensitive); extension_outlined for any other id.
struct FeatureIconRegistry {
    static QString forId(QStringView featureId);
};

} // namespace vevuvi
