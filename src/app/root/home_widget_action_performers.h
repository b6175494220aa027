#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class MedicationReminderCoordinator;
class MedicationRepository;
class ServiceLocator;
class TravelRepository;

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

// Adds the performers of the widget actions a link can carry to the container's performers
// (each only when its feature's services are registered and no performer is there yet).
void registerHomeWidgetActionPerformers(ServiceLocator &container);

} // namespace vevuvi
