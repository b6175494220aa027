#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class MedicationReminderCoordinator;
class MedicationRepository;

// Ticks today's dose occurrence the widget showed, or takes the tick back when it was taken.
class ToggleMedicationPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString takenMessage;
    static const QString untakenMessage;

    ToggleMedicationPerformer(std::shared_ptr<MedicationRepository> medications,
                              std::shared_ptr<MedicationReminderCoordinator> reminders,
                              std::shared_ptr<ClockService> clock);
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<MedicationRepository> _medications;
    std::shared_ptr<MedicationReminderCoordinator> _reminders;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
