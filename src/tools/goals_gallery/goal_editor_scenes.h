#pragma once

#include "tools/gallery_support/gallery_main.h"

#include <QList>

namespace vevuvi::gallery {

// The goal editor's scenes: the three steps new and edited, the banner, the restore and exit
// dialogs, the advanced settings with their sections open and the milestone sheet.
QList<Picture> goalEditorPictures();

} // namespace vevuvi::gallery
