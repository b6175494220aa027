/*
 * Puts the shared-task editor sheet behind the presenter interface and registers that presenter in
 * the container, bound to the clock the container holds at that moment.
 */
#include "features/tasks/ui/partner/shared_task_editor_presenter.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "features/tasks/ui/partner/task_partner_surface.h"

namespace vevuvi {

TasksSharedTaskEditorPresenter::TasksSharedTaskEditorPresenter(std::shared_ptr<ClockService> clock)
    : _clock(std::move(clock))
{
}

QCoro::Task<void> TasksSharedTaskEditorPresenter::showCreate(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit)
{
    co_await showSharedTaskEditorSheet(context, std::move(cubit), std::nullopt, _clock);
}

void registerSharedTaskEditorPresenter(ServiceLocator &container)
{
    if (container.isRegistered<SharedTaskEditorPresenter>())
        return;
    // The clock is looked up once, here, so a clock registered afterwards does not reach this
    // presenter, which keeps its null one.
    std::shared_ptr<ClockService> clock =
        container.isRegistered<ClockService>() ? container.get<ClockService>() : nullptr;
    container.registerSingleton<SharedTaskEditorPresenter>(std::make_shared<TasksSharedTaskEditorPresenter>(clock));
}

} // namespace vevuvi
