#pragma once

#include "features/home_widgets/domain/home_widget_catalog.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The fixed illustration a gallery preview shows for one design; never the user's data.
struct HomeWidgetPreviewSample {
    QString mainText;
    QString secondaryText;
    QStringList lines;
    // Between 0 and 1.
    std::optional<double> progress;

    // A private sample hides what the family would tell (medications, cycle and budget have
    // their own); any other family's private sample is its ordinary one.
    static HomeWidgetPreviewSample forVariant(const HomeWidgetVariant &variant, bool isPrivate);

    bool operator==(const HomeWidgetPreviewSample &) const = default;
};

// The families whose gallery preview shows the private sample.
bool homeWidgetPreviewIsPrivate(HomeWidgetFamily family);

} // namespace vevuvi
