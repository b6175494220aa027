#pragma once

#include "core/shared/coalescing_runner.h"
#include "features/weight/domain/ports/weight_reminder_port.h"

#include <QList>

#include <memory>

namespace vevuvi {

class NotificationService;

// Weight reminders as eight one-off local notifications at 09:00, the given number of calendar
// days apart: the first is the first such morning after the latest entry's day (after today's
// or tomorrow's 09:00 without entries) that is still ahead. An interval below one day plans
// nothing. One plan runs at a time; calls made meanwhile fold into one more plan, the newest
// winning (a cancel counts as a plan).
class LocalWeightReminderService final : public WeightReminderPort {
public:
    static constexpr int legacyId = 15102;
    static constexpr int firstSlotId = 15200;
    static constexpr int slotCount = 8;
    static const QString title;
    static const QString body;

    explicit LocalWeightReminderService(std::shared_ptr<NotificationService> notifications);

    // The reminder times alone.
    static QList<DateTime> plan(const std::optional<WeightEntry> &latest, const DateTime &now,
                                const WeightSettings &settings);

    QCoro::Task<void> syncReminder(std::optional<WeightEntry> latest, DateTime now, WeightSettings settings) override;
    QCoro::Task<void> cancelReminder() override;

private:
    QCoro::Task<void> apply(QList<DateTime> times);

    std::shared_ptr<NotificationService> _notifications;
    CoalescingRunner<QList<DateTime>> _runner;
};

} // namespace vevuvi
