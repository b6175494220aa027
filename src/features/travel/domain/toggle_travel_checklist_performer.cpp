/*
 * Marks a checklist item as packed from a home widget action, in two steps: one builds the
 * question to ask, the other does the work. Both load the item anew, so the second does not rely
 * on what the first saw.
 */
#include "features/travel/domain/toggle_travel_checklist_performer.h"

#include "core/shared/clock_service.h"
#include "features/travel/domain/travel_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString ToggleTravelChecklistPerformer::packedMessage = u"وسیله برای سفر آماده شد."_s;
const QString ToggleTravelChecklistPerformer::alreadyPackedMessage = u"این وسیله قبلاً آماده شده است."_s;

namespace {

// Without a clock the system time is used, so the clock may be null.
DateTime nowOf(const std::shared_ptr<ClockService> &clock)
{
    return clock ? clock->now() : DateTime::now();
}

} // namespace

ToggleTravelChecklistPerformer::ToggleTravelChecklistPerformer(std::shared_ptr<TravelRepository> travel,
                                                               std::shared_ptr<ClockService> clock)
    : _travel(std::move(travel)), _clock(std::move(clock))
{
}

QCoro::Task<HomeWidgetActionQuestion> ToggleTravelChecklistPerformer::describe(HomeWidgetActionPayload action)
{
    QCoro::Task<std::optional<TravelChecklistItem>> loading = _travel->getChecklistItemById(action.itemId.trimmed());
    const std::optional<TravelChecklistItem> item = co_await loading;
    // A missing or already packed item needs no question.
    if (!item || item->isPacked)
        co_return HomeWidgetActionQuestion{.ask = false};
    co_return HomeWidgetActionQuestion{.text =
                                           u"«%1» آماده‌شده علامت بخورد؟"_s.arg(item->title)};
}

QCoro::Task<HomeWidgetActionResult> ToggleTravelChecklistPerformer::perform(HomeWidgetActionPayload action,
                                                                            std::function<bool()> accountStillCurrent)
{
    QCoro::Task<std::optional<TravelChecklistItem>> loading = _travel->getChecklistItemById(action.itemId.trimmed());
    const std::optional<TravelChecklistItem> item = co_await loading;
    // Checked after the load, since the account may change while it is awaited, and before the
    // write. The function must be set; calling an empty one throws.
    if (!item || !accountStillCurrent())
        co_return HomeWidgetActionResult{};
    // The item may have been packed after the question was asked; it is then left unwritten,
    // keeping its earlier time.
    if (item->isPacked)
        co_return HomeWidgetActionResult{.performed = false, .message = alreadyPackedMessage};
    QCoro::Task<void> saving = _travel->saveChecklistItem(item->copyWith(true, nowOf(_clock)));
    co_await saving;
    co_return HomeWidgetActionResult{true, packedMessage};
}

} // namespace vevuvi
