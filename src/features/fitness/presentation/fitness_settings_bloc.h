#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class ClockService;
class EnsureFitnessSettings;
class GetRoutines;
class NotificationPermission;
class RoutineReminderSync;
class SaveFitnessSettings;
class StepCounterPort;

enum class FitnessSettingsStatus { initial, loading, ready, saving, failure };

// Every emitted state reaches the listeners (no equality on purpose).
struct FitnessSettingsState {
    FitnessSettingsStatus status = FitnessSettingsStatus::initial;
    QString userId;
    std::optional<FitnessSettings> settings;
    // Not archived, read at every start.
    QList<Routine> routines;
    // Always false on this build, which has no export.
    bool exportLoading = false;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    int messageToken = 0;

    bool busy() const
    {
        return status == FitnessSettingsStatus::loading || status == FitnessSettingsStatus::saving || exportLoading;
    }
};

struct FitnessRoutineReminderToggled {
    bool enabled = false;
};
struct FitnessRoutineReminderMinutesChanged {
    int minutes = 30;
};
struct FitnessNotificationPrivacyChanged {
    bool hideContent = true;
};
struct FitnessStepCountNotificationToggled {
    bool enabled = false;
};
struct FitnessExportNotesChanged {
    bool includeNotes = false;
};
struct FitnessExportRequested {};
struct FitnessSettingsMessageConsumed {};

using FitnessSettingsEvent =
    std::variant<FitnessSettingsStarted, FitnessRoutineReminderToggled, FitnessRoutineReminderMinutesChanged,
                 FitnessNotificationPrivacyChanged, FitnessStepCountNotificationToggled, FitnessExportNotesChanged,
                 FitnessExportRequested, FitnessSettingsMessageConsumed>;

// The fitness settings screen's machine: loads the settings and routines, re-syncs the routine
// reminders at each start and save, and stores one switch at a time. A change that arrives while
// a load or a save runs is dropped (the screen disables its controls then).
class FitnessSettingsBloc final : public Bloc<FitnessSettingsState, FitnessSettingsEvent> {
    Q_OBJECT

public:
    using Event = FitnessSettingsEvent;

    struct Dependencies {
        std::shared_ptr<EnsureFitnessSettings> ensureFitnessSettings;
        std::shared_ptr<SaveFitnessSettings> saveFitnessSettings;
        std::shared_ptr<GetRoutines> getRoutines;
        // May be null: no reminders then.
        std::shared_ptr<RoutineReminderSync> reminders;
        // May be null: no step notification then.
        std::shared_ptr<StepCounterPort> stepCounter;
        // May be null: the permission then counts as not required.
        std::shared_ptr<NotificationPermission> notificationPermission;
        std::shared_ptr<ClockService> clock;
    };
    explicit FitnessSettingsBloc(Dependencies dependencies);
    ~FitnessSettingsBloc() override;

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> started(QString userId);
    QCoro::Task<> save(std::function<void(FitnessSettings &)> change, std::optional<QString> message);
    QCoro::Task<> stepCountNotificationToggled(bool enabled);
    void failure(const QString &text);
    QCoro::Task<> syncReminders(FitnessSettings settings, QList<Routine> routines);
    QCoro::Task<> syncStepCounterNotification(FitnessSettings settings);

    Dependencies _d;
};

} // namespace vevuvi
