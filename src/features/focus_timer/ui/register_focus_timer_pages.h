#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The focus routes: the setup (from its argument or a task id, with the focus guide unless the
// argument suppresses it), the full-screen timer with the follow-ups the linked sources added to
// the container's FocusFollowUps, and the history, reloaded after a sync through the scope's
// focus machine.
void registerFocusTimerPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
