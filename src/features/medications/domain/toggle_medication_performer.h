#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/medications/domain/medication.h"

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class MedicationReminderCoordinator;
class MedicationRepository;

// Marks today's dose occurrence the widget showed as taken. It only sets: a dose already
// taken is left as it is and the answer says so.
class ToggleMedicationPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString takenMessage;
    static const QString alreadyLoggedMessage;

    // Today's occurrence of the action's item, and whether it is taken already.
    struct Dose {
        MedicationDoseOccurrence occurrence;
        bool taken = false;
    };

    ToggleMedicationPerformer(std::shared_ptr<MedicationRepository> medications,
                              std::shared_ptr<MedicationReminderCoordinator> reminders,
                              std::shared_ptr<ClockService> clock);

    // The dose the action names: none when the item is no dose of today.
    QCoro::Task<std::optional<Dose>> doseOf(HomeWidgetActionPayload action);
    // "نوبت «<name>» ساعت <time> مصرف‌شده ثبت شود؟" for an untaken dose; nothing to ask when
    // the item is no dose of today or is taken already.
    QCoro::Task<HomeWidgetActionQuestion> describe(HomeWidgetActionPayload action) override;
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    QCoro::Task<void> replan(DateTime today, QList<MedicationPlan> plans);

    std::shared_ptr<MedicationRepository> _medications;
    std::shared_ptr<MedicationReminderCoordinator> _reminders;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
