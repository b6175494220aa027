#pragma once

#include "core/shell_contracts/page_registry.h"

#include <memory>

class QWidget;

namespace vevuvi {

namespace boxstore {
class VorrelInterface;
}

class AppGuideHost;
class TimerSource;

// The host of a feature's guided tour around a page: a controller of its own for the user
// (deleted with the host), no main-tour offer, the guide offered on the first visit when the
// request says so, and replays of that guide (help centre, command bus) served on this page.
// `store` is the store's root (null: the process's own); `timers` runs the host's waits.
AppGuideHost *guidedFeatureRoute(QWidget *child, const FeatureGuideRequest &request,
                                 std::shared_ptr<TimerSource> timers = {}, boxstore::VorrelInterface *store = nullptr);

// Makes the registry wrap the pages the router asks a guide for in such hosts.
void installFeatureGuideHosts(PageRegistry &registry, std::shared_ptr<TimerSource> timers = {},
                              boxstore::VorrelInterface *store = nullptr);

} // namespace vevuvi
