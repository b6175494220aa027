#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class HomeWidgetActionPerformer;
struct HomeWidgetActionPerformers;
class ServiceLocator;

// Registers the home widgets feature's services; does nothing when they are registered already.
void registerHomeWidgetsFeature(ServiceLocator &container);

// The container's performers of widget actions, registered empty on first use.
std::shared_ptr<HomeWidgetActionPerformers> homeWidgetActionPerformers(ServiceLocator &container);

// What a feature offers for one type of widget action.
struct HomeWidgetActionOffer {
    // The feature the action belongs to: it must be switched on for the action to run.
    QString featureId;
    QString type;
    // Runs on the first such action.
    std::function<std::shared_ptr<HomeWidgetActionPerformer>()> build;
    // The action is confirmed before it runs.
    bool needsConfirmation = false;
};

// Lets a feature perform the widget actions of the offer's type, replacing an earlier offer.
void offerHomeWidgetActionPerformer(ServiceLocator &container, HomeWidgetActionOffer offer);

// The feature a known widget action follows while no feature has offered its performer; none
// for "item" and unknown types.
std::optional<QString> homeWidgetActionFeature(const QString &type);

} // namespace vevuvi
