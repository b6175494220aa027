/*
 * Turns the TaskBlocFixture into a plain object for tests that have a fixture of their own: the
 * harness owns an Impl derived from it, which sets up on construction and tears down on
 * destruction, and forwards calls to it.
 */
#include "features/tasks/ui/task_bloc_harness.h"

#include "features/tasks/presentation/bloc/task_bloc_fixture.h"

namespace vevuvi::testing {

class TaskBlocHarness::Impl final : public TaskBlocFixture {
public:
    Impl() { SetUp(); }
    ~Impl() override { TearDown(); }
    // GoogleTest leaves this pure virtual, so it needs a body before Impl can be created directly.
    void TestBody() override {}

    using TaskBlocFixture::bloc;
    using TaskBlocFixture::clock;
    using TaskBlocFixture::send;
    using TaskBlocFixture::store;
    using TaskBlocFixture::stored;
};

TaskBlocHarness::TaskBlocHarness() : _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because the unique_ptr has to delete it.
TaskBlocHarness::~TaskBlocHarness() = default;

std::shared_ptr<TaskBloc> TaskBlocHarness::bloc() const
{
    return _impl->bloc;
}

std::shared_ptr<FakeClockService> TaskBlocHarness::clock() const
{
    return _impl->clock;
}

void TaskBlocHarness::store(TaskFields fields)
{
    _impl->store(std::move(fields));
}

std::optional<Task> TaskBlocHarness::stored(const QString &id)
{
    return _impl->stored(id);
}

void TaskBlocHarness::send(TaskEvent event)
{
    _impl->send(std::move(event));
}

} // namespace vevuvi::testing
