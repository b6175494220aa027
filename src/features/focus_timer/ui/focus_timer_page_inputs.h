#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

#include <QCoroTask>

#include <functional>

class QWidget;

namespace vevuvi {

struct FocusSetupPageInputs {
    PageContext context;
    FocusSetupArguments arguments;
    // Replaces the setup with "/focus/timer".
    OpenAction onStart;
};

// The full-screen timer: once a finished session linked to a source (a book, a study) is
// loaded, the page hands it to the router's follow-up with itself as the context.
struct FocusTimerPageInputs {
    PageContext context;
    std::function<QCoro::Task<void>(QWidget *timerPage, FocusSession session)> onLinkedSourceFinished;
};

} // namespace vevuvi
