#pragma once

#include "features/analytics/domain/life_feature_connection.h"

#include <QList>

namespace vevuvi {

// The features that fed the analysis, active ones first.
struct LifePersonalizationProfile {
    QList<LifeFeatureConnection> connections;

    // The active connections, in order.
    QList<LifeFeatureConnection> activeConnections() const
    {
        QList<LifeFeatureConnection> active;
        for (const LifeFeatureConnection &connection : connections) {
            if (connection.state == LifeConnectionState::active)
                active.append(connection);
        }
        return active;
    }

    friend bool operator==(const LifePersonalizationProfile &, const LifePersonalizationProfile &) = default;
};

} // namespace vevuvi
