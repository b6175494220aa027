/*
 * Logs one fixed-size drink for a home widget action and then refreshes the day's reminders. The
 * save comes first and its failure reaches the caller, while trouble with the reminders is
 * swallowed, so the result reports success once the intake is stored.
 */
#include "features/water/domain/add_water_performer.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/domain/water_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString AddWaterPerformer::addedMessage = u"۲۵۰ میلی‌لیتر آب ثبت شد."_s;

AddWaterPerformer::AddWaterPerformer(std::shared_ptr<WaterRepository> repository,
                                     std::shared_ptr<WaterReminderPort> reminders, std::shared_ptr<UuidService> uuid,
                                     std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)),
      _reminders(std::move(reminders)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock))
{
}

QCoro::Task<HomeWidgetActionResult> AddWaterPerformer::perform(HomeWidgetActionPayload action,
                                                               std::function<bool()> accountStillCurrent)
{
    Q_UNUSED(action);
    // Checked before anything is written, so a drink is not logged once the account has changed.
    // An empty function skips the check.
    if (accountStillCurrent && !accountStillCurrent())
        co_return HomeWidgetActionResult{};
    // One reading of the clock serves the intake, the day that is read back and the plan, so all
    // three agree even when midnight passes during the waits.
    const DateTime now = _clock->now();
    WaterIntake intake{
        .id = _uuid->generateSortable(), .amountMl = amountMl, .consumedAt = now, .source = HealthRecordSource::manual};
    QCoro::Task<void> saved = _repository->saveIntake(std::move(intake));
    co_await std::move(saved);
    if (_reminders) {
        try {
            QCoro::Task<HydrationSettings> readingSettings = _repository->getSettings();
            HydrationSettings settings = co_await std::move(readingSettings);
            // Read after the save, so the plan counts the new drink.
            QCoro::Task<QList<WaterIntake>> readingDay = _repository->getIntakesForDay(now);
            QList<WaterIntake> today = co_await std::move(readingDay);
            QCoro::Task<void> planned = _reminders->syncReminder(now, std::move(settings), std::move(today));
            co_await std::move(planned);
        } catch (...) {
            // The intake is stored; the reminders follow at the machine's next change.
        }
    }
    co_return HomeWidgetActionResult{.performed = true, .message = addedMessage};
}

} // namespace vevuvi
