#pragma once

#include "tools/gallery_support/gallery_main.h"

#include <QList>

namespace vevuvi {

// The workout screen's pictures: the start view with the recovery card, an active workout with
// a superset and the rest card, and the summary sheet.
QList<gallery::Picture> workoutGalleryPictures();

} // namespace vevuvi
