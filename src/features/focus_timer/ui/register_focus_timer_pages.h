#pragma once

#include "features/focus_timer/domain/focus_session.h"

#include <QCoroTask>

#include <functional>

class QWidget;

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// What follows a finished session linked to a source (a book, a study), with the timer page
// as its context.
using LinkedFocusFollowUp = std::function<QCoro::Task<void>(QWidget *timerPage, FocusSession session)>;

// The focus routes: the setup (from its argument or a task id, with the focus guide unless the
// argument suppresses it), the full-screen timer with the follow-up, and the history, reloaded
// after a sync through the scope's focus machine.
void registerFocusTimerPages(ServiceLocator &container, PageRegistry &registry, LinkedFocusFollowUp followUp);

} // namespace vevuvi
