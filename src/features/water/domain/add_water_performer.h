#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <memory>

namespace vevuvi {

class ClockService;
class UuidService;
class WaterReminderPort;
class WaterRepository;

// The widget's "add 250 ml": stores an intake of 250 ml drunk now (the manual source), then
// plans the day's reminders again, best effort.
class AddWaterPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString addedMessage;
    static constexpr double amountMl = 250;

    AddWaterPerformer(std::shared_ptr<WaterRepository> repository, std::shared_ptr<WaterReminderPort> reminders,
                      std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock);

    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<WaterRepository> _repository;
    std::shared_ptr<WaterReminderPort> _reminders;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
