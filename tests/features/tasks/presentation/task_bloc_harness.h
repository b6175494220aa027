#pragma once

#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/bloc/task_event.h"

#include <memory>
#include <optional>

namespace vevuvi {
class ClockService;
class TaskBloc;
} // namespace vevuvi

namespace vevuvi::testing {

class FakeClockService;

// A TaskBloc over a store in a temporary folder, for tests that cannot include the store's
// fixtures next to the application's headers (both name an `AppEvent`).
class TaskBlocHarness {
public:
    TaskBlocHarness();
    ~TaskBlocHarness();

    std::shared_ptr<TaskBloc> bloc() const;
    std::shared_ptr<FakeClockService> clock() const;
    void store(TaskFields fields);
    std::optional<Task> stored(const QString &id);
    // Adds the event and runs the loop until the handlers are idle.
    void send(TaskEvent event);

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace vevuvi::testing
