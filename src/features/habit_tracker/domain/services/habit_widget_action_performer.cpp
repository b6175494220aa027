/*
 * Carries out a tap on the home widget that marks a habit as done today. The checks run from cheap
 * to costly: the id, the habit, today's completions, and last the account. Only when all pass is
 * the completion written and the habit's reminders planned again. A refusal returns a default
 * result and writes nothing.
 */
#include "features/habit_tracker/domain/services/habit_widget_action_performer.h"

#include "core/shared/clock_service.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString HabitWidgetActionPerformer::completedMessage = u"عادت انجام شد."_s;

HabitWidgetActionPerformer::HabitWidgetActionPerformer(std::shared_ptr<HabitRepository> habits,
                                                       std::shared_ptr<CompleteHabit> completeHabit,
                                                       std::shared_ptr<ClockService> clock,
                                                       std::function<QCoro::Task<void>(QString)> reconcile)
    : _habits(std::move(habits)),
      _completeHabit(std::move(completeHabit)),
      _clock(std::move(clock)),
      _reconcile(std::move(reconcile))
{
}

QCoro::Task<HomeWidgetActionResult> HabitWidgetActionPerformer::perform(HomeWidgetActionPayload action,
                                                                        std::function<bool()> accountStillCurrent)
{
    const QString habitId = action.itemId.trimmed();
    if (habitId.isEmpty())
        co_return HomeWidgetActionResult{};
    QCoro::Task<std::optional<Habit>> loading = _habits->getHabitById(habitId);
    const std::optional<Habit> habit = co_await loading;
    // Only a target of exactly 1 can be met by a single tap.
    if (!habit || habit->targetValue() != 1.0)
        co_return HomeWidgetActionResult{};

    // Today: from the local midnight that began it, one day long.
    const DateTime now = _clock->now().toLocal();
    const DateTime from = DateTime::local(now.year(), now.month(), now.day());
    // Both bounds are inclusive, so one microsecond is taken off to keep the next midnight out: a
    // day from 00:00 ends at 23:59:59.999999.
    const DateTime to = from.add(std::chrono::seconds(86400)).subtract(Duration(1));
    QCoro::Task<QList<HabitCompletion>> reading = _habits->getCompletions(habitId, from, to);
    const QList<HabitCompletion> today = co_await reading;
    const double target = habit->targetValue();
    // A smaller value, such as 0.5, doesn't block the tap.
    if (std::any_of(today.begin(), today.end(), [target](const HabitCompletion &c) { return c.value >= target; }))
        co_return HomeWidgetActionResult{};

    // Asked after the reads, because the account may change while they are awaited, and directly
    // before the first write.
    if (!accountStillCurrent())
        co_return HomeWidgetActionResult{};
    QCoro::Task<HabitCompletion> completing = _completeHabit->call(habitId, from, CompleteHabit::Options{});
    co_await completing;
    // Follows the write, so planning sees the new completion. An empty function skips this step.
    if (_reconcile) {
        QCoro::Task<void> reconciling = _reconcile(habitId);
        co_await reconciling;
    }
    co_return HomeWidgetActionResult{.performed = true, .message = completedMessage};
}

} // namespace vevuvi
