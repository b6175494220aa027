#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// One step of a guided tour: the anchor it highlights, a title and a short text.
struct AppGuideStep {
    QString anchorId;
    QString title;
    QString body;
};

// A guided tour. The catalogue's definitions are constants that live for the whole
// process, so a tour can be recognised by its address.
struct AppGuideDefinition {
    QString id;
    int version = 1;
    QString title;
    QList<AppGuideStep> steps;
};

// A help topic; `guideId` is the tour it can replay, `route` the page to open first.
struct AppGuideTopic {
    QString id;
    QString title;
    QString body;
    QStringList keywords;
    std::optional<QString> guideId;
    std::optional<QString> route;
};

enum class AppGuideProgressStatus { neverShown, started, completed, dismissed };
constexpr auto enumNameTable(AppGuideProgressStatus)
{
    return enumNames(u"neverShown", u"started", u"completed", u"dismissed");
}

enum class AppGuideCommand { replayMainTour };

enum class AppGuideFeatureRequestKind { replay, offer };

struct AppGuideFeatureRequest {
    AppGuideFeatureRequestKind kind = AppGuideFeatureRequestKind::offer;
    QString guideId;

    bool operator==(const AppGuideFeatureRequest &) const = default;
};

} // namespace vevuvi
