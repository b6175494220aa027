#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/partner/shared/presentation/partner_shared_life_cubit_port.h"
#include "features/partner/shared/presentation/partner_shared_life_initial_action.h"

#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

// The partner space and the views it shows for its sections.
struct PartnerPageInputs {
    PageContext context;
    // The calendar and the shared task list, built as their routes build them.
    std::function<QWidget *()> calendarView;
    std::function<QWidget *()> sharedTasksView;
    // A shared-life cubit for the shared growth view, loaded and refreshing; the view closes it.
    std::function<std::shared_ptr<PartnerSharedLifeCubitPort>()> sharedGrowthCubit;
};

struct PartnerSharedLifePageInputs {
    PageContext context;
    PartnerSharedLifeInitialAction initialAction = PartnerSharedLifeInitialAction::none;
};

} // namespace vevuvi
