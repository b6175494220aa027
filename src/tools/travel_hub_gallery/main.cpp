// Renders a trip's hub and its screens and sheets in the light and the dark theme at 390, 619,
// 620 and 1300 points, one PNG per scene, theme and width (run it with TZ=Asia/Tehran).
//
//     travel_hub_gallery <output folder> [name filter]

#include "tools/travel_hub_gallery/travel_hub_scenes.h"

#include <QString>

int main(int argc, char **argv)
{
    return vevuvi::gallery::runGallery(argc, argv, QStringLiteral("travel_hub_gallery"),
                                       &vevuvi::gallery::travelHubPictures, {390, 619, 620, 1300});
}
