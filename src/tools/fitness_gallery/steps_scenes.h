#pragma once

#include "tools/gallery_support/gallery_main.h"

#include <QList>

namespace vevuvi::gallery {

// The steps page without data, with a month of synced steps (the week and the month views) and
// the year view, at the gallery's clock.
QList<Picture> stepsPictures();

} // namespace vevuvi::gallery
