#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"
#include "features/partner/shared/presentation/partner_shared_life_initial_action.h"

#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

class Clipboard;
class ClockService;
class PartnerAvatarSource;
class PartnerInvalidationSource;
class PartnerInviteStore;
class PartnerRepository;
class PartnerSharedLifeRepository;
class PartnerSharingRepository;
class TimerSource;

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
    // The registered services of the partner space (a stand-in answering "no space" for a
    // repository that is not registered).
    std::shared_ptr<PartnerRepository> repository;
    std::shared_ptr<PartnerInviteStore> invites;
    std::shared_ptr<PartnerSharedLifeRepository> sharedLife;
    std::shared_ptr<PartnerSharingRepository> sharing;
    std::shared_ptr<PartnerAvatarSource> avatars;
    std::shared_ptr<PartnerInvalidationSource> invalidations;
    std::shared_ptr<TimerSource> timers;
    std::shared_ptr<ClockService> clock;
    // The system clipboard when null.
    std::shared_ptr<Clipboard> clipboard;
    // The sharing settings page over the sharing repository and the invalidation source.
    std::function<QWidget *()> sharingPage;
};

struct PartnerSharedLifePageInputs {
    PageContext context;
    PartnerSharedLifeInitialAction initialAction = PartnerSharedLifeInitialAction::none;
};

} // namespace vevuvi
