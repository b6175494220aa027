#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"
#include "core/shared/watch_handle.h"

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

// The local calendar day of a date-time as a day number (days since 1970-01-01); two
// dates' difference is their distance in calendar days, also across a clock change.
qint64 travelDayNumber(const DateTime &at);
// Local midnight of that day.
DateTime travelLocalMidnight(const DateTime &at);

// A trip: its dates are local days at midnight, the end day included.
struct Trip {
    QString id;
    QString title;
    QString destination;
    DateTime startDate;
    DateTime endDate;
    TripStatus status = TripStatus::planning;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    QString description;
    std::optional<QString> coverImagePath;
    int companionCount = 0;
    double budgetAmount = 0;
    QString currencyCode = QStringLiteral("IRR");

    // Calendar days from the start day to the end day, both counted.
    int durationDays() const;
    // Calendar days from the day of `now` to the start day; negative once begun.
    int daysUntilStart(const DateTime &now) const;
    bool isActiveAt(const DateTime &now) const;
    bool isUpcomingAt(const DateTime &now) const;
    bool isPastAt(const DateTime &now) const;
};

// The trip list as it changes: the latest list stays readable, and each later one reaches the
// listeners. Built by the repository over the trips box; the box is followed while someone
// listens (or the stream is held, for latest()).
class TravelTripsStream {
public:
    TravelTripsStream();
    ~TravelTripsStream();
    TravelTripsStream(const TravelTripsStream &) = delete;
    TravelTripsStream &operator=(const TravelTripsStream &) = delete;

    const std::optional<QList<Trip>> &latest() const noexcept { return _latest; }
    [[nodiscard]] Subscription listen(std::function<void(const QList<Trip> &)> onTrips);
    void add(QList<Trip> trips);
    // The box watch that feeds this stream; dropped with the stream.
    void hold(WatchHandle source);

private:
    Broadcast<QList<Trip>> _changes;
    std::optional<QList<Trip>> _latest;
    WatchHandle _source;
};

} // namespace vevuvi
