#pragma once

#include "tools/gallery_support/gallery_main.h"

namespace vevuvi::gallery {

// The routine list (empty and with routines), the origin chooser, the editor with its schedule, the exercise picker,
// the custom exercise editor and the fitness settings.
QList<Picture> fitnessRoutinePictures();

} // namespace vevuvi::gallery
