#pragma once

#include "features/travel/domain/trip.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppCard;
class AppText;

// One trip in the list: its icon, title, destination, dates, a status pill and three figures
// (length, companions, budget). Tapping it opens the trip.
class TripListCard final : public QWidget {
    Q_OBJECT

public:
    enum class Tone { cancelled, active, past, accent };

    TripListCard(Trip trip, DateTime now, std::function<void()> onOpen, QWidget *parent = nullptr);

    // The status pill's text; none for a trip that has begun but is not active.
    static std::optional<QString> badgeText(const Trip &trip, const DateTime &now);
    static Tone badgeTone(const Trip &trip, const DateTime &now);
    // "مدت", "همسفر" and "بودجه" with their values.
    static QList<std::pair<QString, QString>> metrics(const Trip &trip);

    const Trip &trip() const noexcept { return _trip; }
    AppCard *card() const noexcept { return _card; }
    QString badge() const;

private:
    Trip _trip;
    AppCard *_card = nullptr;
    AppText *_badge = nullptr;
};

} // namespace vevuvi
