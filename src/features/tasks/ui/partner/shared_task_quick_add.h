#pragma once

#include "core/shell_contracts/quick_add_entries.h"

#include <QCoroTask>

#include <chrono>

namespace vevuvi {

// Quick add's "کار برای ما": asks the partner repository for the space; a failure shows the
// offline message, a missing or inactive space the activation message (each for 4 s); an
// active space opens the container's shared-task editor in create mode on a fresh, unloaded
// TaskPartnerCubit, closed when the editor closes (also when it fails; the error then
// propagates). Stops silently once the shell is gone.
QCoro::Task<void> openSharedTaskQuickAdd(QuickAddContext context);

// The feedback's duration of the flow's messages.
inline constexpr std::chrono::milliseconds sharedTaskQuickAddSnackDuration{4000};

} // namespace vevuvi
