#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class CompleteHabit;
class HabitRepository;

// The widget's "complete_habit": records today's check of a single-check habit (target 1) that
// is not done yet today, then re-plans that habit's reminders and alarms (`reconcile`, given its id). A habit that is
// gone, has another target or is already done today is left as it is.
class HabitWidgetActionPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString completedMessage;

    HabitWidgetActionPerformer(std::shared_ptr<HabitRepository> habits, std::shared_ptr<CompleteHabit> completeHabit,
                               std::shared_ptr<ClockService> clock,
                               std::function<QCoro::Task<void>(QString)> reconcile);
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<CompleteHabit> _completeHabit;
    std::shared_ptr<ClockService> _clock;
    std::function<QCoro::Task<void>(QString)> _reconcile;
};

} // namespace vevuvi
