#pragma once

#include "core/shell_contracts/sheet_presenters.h"

#include <memory>

namespace vevuvi {

class ClockService;
class ServiceLocator;

// The main shell's shared-task editor: the tasks feature's editor sheet on the cubit it is given.
class TasksSharedTaskEditorPresenter final : public SharedTaskEditorPresenter {
public:
    explicit TasksSharedTaskEditorPresenter(std::shared_ptr<ClockService> clock = {});

    QCoro::Task<void> showCreate(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit) override;

private:
    std::shared_ptr<ClockService> _clock;
};

// Puts the presenter in the container as the shell's SharedTaskEditorPresenter, unless one is
// there already.
void registerSharedTaskEditorPresenter(ServiceLocator &container);

} // namespace vevuvi
