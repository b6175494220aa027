#pragma once

#include "core/shared/coalescing_runner.h"
#include "features/water/domain/ports/water_reminder_port.h"

#include <memory>
#include <optional>

namespace vevuvi {

class NotificationPermission;
class NotificationService;

// One planned water reminder.
struct WaterReminderSlot {
    int id = 0;
    DateTime at;
    QString body;
};

// Water reminders as local notifications under fixed ids, spread over the rest of today: one
// gap after the later of now and the last drink, one gap apart, before the window's end hour,
// at most twenty, and none once the goal is reached. One plan runs at a time; the calls made
// meanwhile fold into one more plan, the newest winning (a cancel counts as a plan).
class LocalWaterReminderService final : public WaterReminderPort {
public:
    static constexpr int legacyId = 15101;
    static constexpr int firstSlotId = 15110;
    static constexpr int slotCount = 20;
    static const QString title;
    static const QString onTrackBody;
    static const QString behindBody;

    LocalWaterReminderService(std::shared_ptr<NotificationService> notifications,
                              std::shared_ptr<NotificationPermission> permission);

    // The plan alone, without touching notifications.
    static QList<WaterReminderSlot> plan(const DateTime &now, const HydrationSettings &settings,
                                         const QList<WaterIntake> &intakes);

    QCoro::Task<void> syncReminder(DateTime now, HydrationSettings settings, QList<WaterIntake> intakes) override;
    QCoro::Task<void> cancelReminder() override;
    QCoro::Task<bool> ensurePermission() override;

private:
    QCoro::Task<void> apply(QList<WaterReminderSlot> slots);

    std::shared_ptr<NotificationService> _notifications;
    std::shared_ptr<NotificationPermission> _permission;
    CoalescingRunner<QList<WaterReminderSlot>> _runner;
};

} // namespace vevuvi
