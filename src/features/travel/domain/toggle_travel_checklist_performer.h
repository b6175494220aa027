#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class TravelRepository;

// Packs one packing-list item; an item packed already is left as it is and said so, so the
// same link twice does not unpack it.
class ToggleTravelChecklistPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString packedMessage;
    static const QString alreadyPackedMessage;

    ToggleTravelChecklistPerformer(std::shared_ptr<TravelRepository> travel, std::shared_ptr<ClockService> clock);
    // Names the item; nothing to ask when it is gone or packed already.
    QCoro::Task<HomeWidgetActionQuestion> describe(HomeWidgetActionPayload action) override;
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<TravelRepository> _travel;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
