/*
 * Asks for a weight in a sheet and passes the draft to the weight machine as an event, after
 * finding the presenter and the machine.
 */
#include "features/weight/ui/weight_quick_add.h"

#include "core/di/service_locator.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "features/weight/ui/weight_entry_presenter.h"

#include <QPointer>
#include <QWidget>

namespace vevuvi {

QCoro::Task<void> quickAddWeight(QuickAddContext context)
{
    // A QPointer turns null when its widget is destroyed, which can happen while the sheet is
    // awaited.
    const QPointer<QWidget> shell = context.shell;
    // Held in a local so the presenter outlives the wait below.
    std::shared_ptr<WeightEntryPresenter> presenter =
        context.container && context.container->isRegistered<WeightEntryPresenter>()
            ? context.container->get<WeightEntryPresenter>()
            : makePlaceholderWeightEntryPresenter();
    const std::shared_ptr<WeightBlocPort> bloc =
        context.page.scope ? context.page.scope->get<WeightBlocPort>() : nullptr;
    if (!shell || !bloc)
        co_return;

    QCoro::Task<std::optional<WeightEntryDraft>> asked = presenter->show(shell, bloc->state().weightSettings.unit);
    const std::optional<WeightEntryDraft> draft = co_await asked;
    // Tested again because the shell and the machine may both have ended during the wait.
    if (!draft || !shell || bloc->isClosed())
        co_return;
    bloc->add(WeightEntryAdded{draft->weightKg, draft->recordedAt, draft->note, HealthRecordSource::manual});
}

} // namespace vevuvi
