#pragma once

#include "features/water/presentation/water_bloc_port.h"

#include <memory>

namespace vevuvi {

class ClockService;
class Timer;
class TimerSource;
class UuidService;
class WaterReminderPort;
class WaterRepository;

// The water log's machine, shared by every water view of the account. Each event starts its
// handler at once; handlers interleave at their awaits and read the state after each one.
// Only a load is guarded (ignored while one runs). Reminders are planned best effort after
// each change while the feature is on, and a timer moves the view to the next day at midnight.
class WaterBloc final : public WaterBlocPort {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<WaterRepository> repository;
        std::shared_ptr<WaterReminderPort> reminders;
        std::shared_ptr<UuidService> uuid;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<TimerSource> timers;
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
    void emitMessage(QString message);
    DateTime now() const;

    Dependencies _d;
    std::unique_ptr<Timer> _dayTimer;
    std::unique_ptr<Timer> _firedTimer;
};

} // namespace vevuvi
