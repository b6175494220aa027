#pragma once

#include "core/guides/app_guide_types.h"

#include <QList>
#include <QString>

namespace vevuvi {

// The catalogue of guided tours and help topics. Every pointer it hands out points at a
// constant that lives as long as the process.
class AppGuideRegistry {
public:
    AppGuideRegistry() = delete;

    // The tour of the five main destinations.
    static const AppGuideDefinition &mainTour();
    // The 23 feature tours, in catalogue order (the main tour is not among them).
    static const QList<AppGuideDefinition> &featureGuides();
    // The 24 help topics, in catalogue order.
    static const QList<AppGuideTopic> &topics();

    // "main_shell" gives the main tour; otherwise the feature tour with that id, or null.
    static const AppGuideDefinition *guideById(const QString &id);
    // The topic with that id ("topic." and a name), or null.
    static const AppGuideTopic *topicById(const QString &id);
    // The topics whose title, body and keywords contain the trimmed, lower-cased query,
    // in catalogue order; every topic for an empty query.
    static QList<const AppGuideTopic *> searchTopics(const QString &query);
};

} // namespace vevuvi
