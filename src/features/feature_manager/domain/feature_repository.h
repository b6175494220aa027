#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// One switchable area of the application.
struct AppFeature {
    QString id;
    bool enabled = true;

    bool operator==(const AppFeature &) const = default;
};

// The feature registry of the active account.
class FeatureRepository {
public:
    virtual ~FeatureRepository() = default;
    virtual QCoro::Task<QList<AppFeature>> getFeatures() = 0;
};

} // namespace vevuvi
