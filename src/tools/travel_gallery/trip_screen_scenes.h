#pragma once

#include "core/datetime/date_time.h"
#include "features/travel/presentation/travel_bloc_port.h"
#include "tools/gallery_support/gallery_main.h"

#include <QList>

#include <memory>

namespace vevuvi {
class ClockService;
}

namespace vevuvi::gallery {

// The travel gallery's clock: 2025-06-15 10:00 local time.
DateTime travelGalleryNow();
std::shared_ptr<ClockService> travelGalleryClock();

// A travel machine that stays in the state it is given.
class FixedTravel final : public TravelBlocPort {
public:
    explicit FixedTravel(TravelState state) { emitState(std::move(state)); }
    void add(TravelEvent) override {}
};

// The trip hub, its itinerary, reservations, expenses and packing screens and their sheets over a
// fixed trip at 2025-06-15 10:00 local time (Tehran): each with content, the empty ones and the
// trip that cannot be found.
QList<Picture> tripScreenPictures();

} // namespace vevuvi::gallery
