#pragma once

#include "core/shared/broadcast.h"
#include "features/water/presentation/water_bloc_port.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class EventBus;
class Timer;
class TimerSource;
class UuidService;
class WaterReminderPort;
class WaterRepository;
class WellnessDataChangedEvent;

// The water log's machine, shared by every water view of the account. Each event starts its
// handler at once; handlers interleave at their awaits and read the state after each one.
// Only a load is guarded (ignored while one runs). Reminders are planned best effort after
// each change while the feature is on, and a timer moves the view to the next day at midnight.
// A hydration change announced on the bus that the machine did not make (the widget's add, say)
// reloads what a loaded machine shows.
class WaterBloc final : public WaterBlocPort {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<WaterRepository> repository;
        std::shared_ptr<WaterReminderPort> reminders;
        std::shared_ptr<UuidService> uuid;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<TimerSource> timers;
        // Without a bus, changes made elsewhere are seen at the next load.
        std::shared_ptr<EventBus> events;
    };

    explicit WaterBloc(Dependencies dependencies);
    ~WaterBloc() override;

    void add(WaterEvent event) override;

    // The first refusal of the settings, or none when they may be saved.
    static std::optional<QString> validate(const HydrationSettings &settings);

protected:
    void onClose() override;

private:
    QCoro::Task<void> start(std::optional<DateTime> date);
    QCoro::Task<void> availability(bool enabled);
    QCoro::Task<void> dayBoundary();
    QCoro::Task<void> saveAndRefresh(WaterIntake intake, bool isNew, QString success);
    QCoro::Task<void> remove(WaterIntake intake);
    QCoro::Task<void> undoAdd();
    QCoro::Task<void> undoDelete();
    QCoro::Task<void> changeSettings(HydrationSettings settings);
    QCoro::Task<void> planReminders(QList<WaterIntake> history, HydrationSettings settings);
    QCoro::Task<void> cancelReminders();
    void scheduleDayBoundary();
    // Awaits one of the machine's own writes, counted so that its announcement is not taken
    // for a change made elsewhere.
    QCoro::Task<void> ownWrite(QCoro::Task<void> write);
    void heard(const WellnessDataChangedEvent &event);
    // Patches the kept log from what the announcement says was written; one that does not
    // say reads everything again.
    QCoro::Task<void> applyOutsideChange(QString changeType, QString entityId);
    // Emits saving, then runs `step`; a step that throws leaves the failure state with
    // `failureMessage` (and `alsoOnFailure`'s changes). True when the step ran through.
    QCoro::Task<bool> mutation(std::function<QCoro::Task<void>()> step, QString failureMessage,
                               std::function<void(WaterMachineState &)> alsoOnFailure = {});
    // Emits `next` ready on `date`, its day cut from its kept log.
    void showLogged(WaterMachineState next, DateTime date);
    QCoro::Task<void> replanAfterChange();
    void emitMessage(QString message);
    DateTime now() const;

    Dependencies _d;
    std::unique_ptr<Timer> _dayTimer;
    std::unique_ptr<Timer> _firedTimer;
    Subscription _changes;
    // Own writes whose announcement has not been heard yet.
    int _ownWrites = 0;
};

} // namespace vevuvi
