#pragma once

#include "tools/gallery_support/gallery_main.h"

#include <QList>

namespace vevuvi::gallery {

// The goal details page: the page with its hero, next action and sections, the analysis and
// the settings open, the goal menu of an active, a paused and an archived goal, the missing
// page, and the sheets the page opens.
QList<Picture> goalDetailsPictures();

} // namespace vevuvi::gallery
