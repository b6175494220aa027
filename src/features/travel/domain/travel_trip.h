#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// The fields of a trip the today page reads.
struct TravelTrip {
    QString id;
    QString title;
    DateTime startDate;
    DateTime endDate;

    friend bool operator==(const TravelTrip &, const TravelTrip &) = default;
};

// The trip list as it changes. A listener gets each list added after it subscribed; the
// latest one stays readable for those that come later.
class TravelTripsStream {
public:
    TravelTripsStream();

    const std::optional<QList<TravelTrip>> &latest() const noexcept { return _latest; }
    [[nodiscard]] Subscription listen(std::function<void(const QList<TravelTrip> &)> onTrips);
    void add(QList<TravelTrip> trips);

private:
    Broadcast<QList<TravelTrip>> _changes;
    std::optional<QList<TravelTrip>> _latest;
};

} // namespace vevuvi
