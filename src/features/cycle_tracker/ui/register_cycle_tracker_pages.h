#pragma once

#include <functional>

class QWidget;

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// What the shell puts around the cycle owner's home: it shows the home only once the app lock's
// check has passed.
using CyclePrivacyGateBuilder = std::function<QWidget *(QWidget *home)>;

// The cycle route, for the session's user ("local-user" without an id): the owner's home on the
// container's tracking machine, started for the user, behind the privacy gate, reloaded after a
// sync for the day it shows and closed with the home.
void registerCycleTrackerPages(ServiceLocator &container, PageRegistry &registry, CyclePrivacyGateBuilder privacyGate);

} // namespace vevuvi
