#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

class HomeWidgetActionPerformer;
struct HomeWidgetActionPerformers;
class ServiceLocator;

// Registers the home widgets feature's services; does nothing when they are registered already.
void registerHomeWidgetsFeature(ServiceLocator &container);

// The container's performers of widget actions, registered empty on first use.
std::shared_ptr<HomeWidgetActionPerformers> homeWidgetActionPerformers(ServiceLocator &container);

// Lets a feature perform the widget actions of `type`; `build` runs on the first such action.
void offerHomeWidgetActionPerformer(ServiceLocator &container, const QString &type,
                                    std::function<std::shared_ptr<HomeWidgetActionPerformer>()> build);

} // namespace vevuvi
