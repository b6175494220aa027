#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class TravelRepository;

// Packs or unpacks one packing-list item.
class ToggleTravelChecklistPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString packedMessage;
    static const QString unpackedMessage;

    ToggleTravelChecklistPerformer(std::shared_ptr<TravelRepository> travel, std::shared_ptr<ClockService> clock);
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<TravelRepository> _travel;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
