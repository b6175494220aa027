#pragma once

#include "features/medications/domain/medication.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace vevuvi {

class AlarmPlatformBridge;

// Medication reminders in alarm mode. This desktop rings no alarms: nothing is scheduled, and a
// sync only tells whether an active medication asks for one.
class MedicationAlarmCoordinator {
public:
    // Shown where a medication's alarm mode is asked for.
    static const QString unavailableMessage;

    // `bridge` may be null; the settings operations then do nothing.
    explicit MedicationAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge = nullptr);
    virtual ~MedicationAlarmCoordinator() = default;

    bool alarmSupported() const noexcept { return false; }

    // True when no medication that is not archived has alarm mode (missing settings are the
    // defaults).
    virtual QCoro::Task<bool> sync(QList<MedicationReminderPlanItem> items, QList<MedicationPlan> plans,
                                   QHash<QString, MedicationReminderSettings> settingsByMedication);
    virtual QCoro::Task<void> suspendAll();
    virtual QCoro::Task<void> cancelAllForMedication(QString medicationId);

    QCoro::Task<void> openBatteryOptimizationSettings();
    QCoro::Task<void> openFullScreenSettings();
    QCoro::Task<void> openExactAlarmSettings();

private:
    std::shared_ptr<AlarmPlatformBridge> _bridge;
};

} // namespace vevuvi
