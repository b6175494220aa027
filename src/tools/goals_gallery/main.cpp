// Renders the goal screens in the light and the dark theme at 390, 1100 and 1500 points, one
// PNG per scene, theme and width, for a person to look at.
//
//     goals_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "tools/gallery_support/gallery_main.h"
#include "tools/goals_gallery/goal_editor_scenes.h"

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"goals_gallery"_s, [] { return gallery::goalEditorPictures(); });
}
