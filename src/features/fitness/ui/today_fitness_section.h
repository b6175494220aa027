#pragma once

#include "core/shared/watch_handle.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class TodaySections;
class ClockService;
class FitnessRepository;
class RoutineScheduleResolver;
class StepCounterPort;
struct FitnessCardTexts;

struct TodayFitnessSectionInputs {
    std::shared_ptr<FitnessRepository> fitnessRepository;
    std::shared_ptr<StepCounterPort> stepCounter;
    QString userId;
    std::function<void()> onOpenFitness;
    // Null: the fitness feature's own.
    std::shared_ptr<RoutineScheduleResolver> routineSchedule;
    // Null: the system clock.
    std::shared_ptr<ClockService> clock;
};

// Today's activity card: the active time, the steps where the platform counts them and the
// routine planned for the day, read when shown and again after each stored change of an
// activity, a workout or a routine.
class TodayFitnessSection : public QWidget {
    Q_OBJECT

public:
    explicit TodayFitnessSection(TodayFitnessSectionInputs inputs, QWidget *parent = nullptr);
    ~TodayFitnessSection() override;

    // Reloads unless the user id, the repository and the step counter are the same as before.
    void setInputs(TodayFitnessSectionInputs inputs);

private:
    void reload();
    void watchRecords();
    void display(QWidget *content);
    void showCard(const FitnessCardTexts &texts);

    struct Private;
    std::unique_ptr<Private> d;
};

// Adds the activity card to Today's summaries, shown while fitness shows in today and the
// container has its records and a step counter.
void addFitnessTodaySection(TodaySections &sections);

} // namespace vevuvi
