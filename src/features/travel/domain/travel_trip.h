#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

enum class TripStatus { planning, confirmed, completed, cancelled };
constexpr auto enumNameTable(TripStatus)
{
    return enumNames(u"planning", u"confirmed", u"completed", u"cancelled");
}

// The fields of a trip the today page and the insights read.
struct TravelTrip {
    QString id;
    QString title;
    DateTime startDate;
    DateTime endDate;
    TripStatus status = TripStatus::planning;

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
