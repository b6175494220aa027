#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace vevuvi {

class OverlayHost;

struct NutritionScene {
    QString name;
    std::function<void(OverlayHost *)> open;
};

// The nutrition page with four meal cards, the food search on its results and on its serving
// form, and the manual entry sheet with a refusal, over a food log in memory on 15 June 2025.
QList<NutritionScene> nutritionScenes();

} // namespace vevuvi
