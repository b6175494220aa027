#pragma once

#include "core/shell_contracts/quick_add_entries.h"

#include <QCoroTask>

#include <chrono>

namespace vevuvi {

// How long quick add waits for the water machine's answer to an add.
inline constexpr std::chrono::seconds waterQuickAddWaitLimit{10};
// How long the added amount's message shows.
inline constexpr std::chrono::milliseconds waterQuickAddMessageDuration{2200};

// Quick add's "آب": asks the container's water amount sheet for millilitres, adds them to the
// scope's water machine (no time, the manual source) and, when the machine answers "آب ثبت شد.",
// shows the rounded amount with an undo for 2.2 s. Any other answer, none within the limit, a
// closed sheet or a shell that is gone ends it silently.
QCoro::Task<void> quickAddWater(QuickAddContext context);

} // namespace vevuvi
