#pragma once

#include "core/shell_contracts/page_context.h"

#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

class ServiceLocator;

// Where a feature puts the editor the shell's create action opens in the editor surface (e.g.
// the tasks feature's registration fills `createTask`). An empty slot falls back to the page
// registry's editor page of that route kind, then to a placeholder.
struct ShellCreateEditors {
    using Builder = std::function<QWidget *(const PageContext &context)>;
    Builder createTask;
    Builder createHabit;
    Builder createGoal;
    Builder createNote;
    Builder createAlarm;

    // The container's slots, registered on first use.
    static std::shared_ptr<ShellCreateEditors> of(ServiceLocator &container);
};

} // namespace vevuvi
