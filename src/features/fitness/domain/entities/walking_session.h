#pragma once

#include "core/datetime/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// One located point of a walk's route; its ranges are checked when a stored point is read.
struct WalkingRoutePoint {
    double latitude = 0.0;
    double longitude = 0.0;
    DateTime recordedAt;
    double accuracyMeters = 0.0;
    std::optional<double> altitudeMeters;
    std::optional<double> speedMetersPerSecond;

    friend bool operator==(const WalkingRoutePoint &, const WalkingRoutePoint &) = default;
};

// One recorded walk; walks are told apart by `id`.
struct WalkingSession {
    QString id;
    QString userId;
    DateTime startedAt;
    DateTime endedAt;
    // Walking time, pauses left out.
    Duration activeDuration{0};
    qint64 steps = 0;
    double distanceMeters = 0.0;
    QList<WalkingRoutePoint> route;
    DateTime createdAt;
    DateTime updatedAt;

    // This walk, or ArgumentError naming the first field that fails.
    WalkingSession validated() const;

    // Km/h; none under 1 m or without a whole second of walking.
    std::optional<double> averageSpeedKilometersPerHour() const;
    // Minutes per km; none under 50 m or without a whole second of walking.
    std::optional<double> averagePaceMinutesPerKilometer() const;
};

} // namespace vevuvi
