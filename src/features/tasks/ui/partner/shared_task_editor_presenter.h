#pragma once

#include <QCoroTask>

#include <memory>

class QWidget;

namespace vevuvi {

class ClockService;
class ServiceLocator;
class TaskPartnerCubit;

// Opens the shared-task editor in create mode; the quick add's shared-task flow opens it
// through the container's presenter.
class SharedTaskEditorPresenter {
public:
    virtual ~SharedTaskEditorPresenter() = default;
    // Opens the shared-task editor in create mode on `cubit`; completes when it closes.
    virtual QCoro::Task<void> showCreate(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit) = 0;
};

// The tasks feature's editor sheet on the cubit it is given.
class TasksSharedTaskEditorPresenter final : public SharedTaskEditorPresenter {
public:
    explicit TasksSharedTaskEditorPresenter(std::shared_ptr<ClockService> clock = {});

    QCoro::Task<void> showCreate(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit) override;

private:
    std::shared_ptr<ClockService> _clock;
};

// Puts the presenter in the container as its SharedTaskEditorPresenter, unless one is there
// already.
void registerSharedTaskEditorPresenter(ServiceLocator &container);

} // namespace vevuvi
