#pragma once

#include "tools/gallery_support/gallery_main.h"

#include <QList>

namespace vevuvi {

// The wellness overview with a week of records, with none, and with every domain switched off.
QList<gallery::Picture> wellnessPictures();

} // namespace vevuvi
