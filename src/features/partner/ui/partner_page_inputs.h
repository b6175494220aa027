#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"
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
    // A fresh shared-life machine for the shared growth page, loading and refreshing; the page
    // closes it.
    std::function<std::shared_ptr<PartnerSharedLifeCubit>()> sharedGrowthCubit;
    // The shared growth page over such a machine, which it closes.
    std::function<QWidget *()> sharedGrowthPage;
};

struct PartnerSharedLifePageInputs {
    PageContext context;
    PartnerSharedLifeInitialAction initialAction = PartnerSharedLifeInitialAction::none;
};

} // namespace vevuvi
