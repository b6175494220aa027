#pragma once

#include "core/shell_contracts/quick_add_entries.h"

#include <QCoroTask>

namespace vevuvi {

// Quick add's "وزن": opens the container's weight entry sheet in the unit of the scope's weight
// machine and adds the draft it hands back (the manual source). No feedback; a closed sheet or
// a shell that is gone adds nothing.
QCoro::Task<void> quickAddWeight(QuickAddContext context);

} // namespace vevuvi
