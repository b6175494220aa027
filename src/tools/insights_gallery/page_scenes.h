#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_personalization_profile.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi::insights_gallery {

// One picture of a whole insight page, drawn at `height`.
struct PageScene {
    QString name;
    std::function<QWidget *()> build;
    int height = 1400;
};

struct PageData {
    // The `count` days ending at the gallery's day.
    std::function<QList<LifeDailySnapshot>(int count)> days;
    LifePersonalizationProfile profile;
};

// The overview in each period, its skeleton and both errors; the metric detail as bars, as a
// line and with the thin-data notices; the report by day and by month; the correlations.
QList<PageScene> pageScenes(PageData data);

} // namespace vevuvi::insights_gallery
