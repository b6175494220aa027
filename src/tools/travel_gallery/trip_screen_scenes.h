#pragma once

#include "tools/gallery_support/gallery_main.h"

#include <QList>

namespace vevuvi::gallery {

// The trip hub, its itinerary, reservations, expenses and packing screens and their sheets over a
// fixed trip at 2025-06-15 10:00 local time (Tehran): each with content, the empty ones and the
// trip that cannot be found.
QList<Picture> tripScreenPictures();

} // namespace vevuvi::gallery
