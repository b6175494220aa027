#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/nutrition/presentation/nutrition_bloc_port.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

class CalculateCyclePrediction;
class CycleObservedStatusResolver;
class CycleRepository;
class FitnessRepository;
class StepCounterPort;

// What the today summary cards show, worked out from their feature's state or reads.

// --- Nutrition ---
struct NutritionCardTexts {
    // "750 / 600 kcal", ordinary digits.
    QString amounts;
    QString entriesLine;
    double progress = 0;
    bool overTarget = false;
};
NutritionCardTexts nutritionCardTexts(const NutritionMachineState &state);

// --- Water ---
// Litres in Persian digits: whole ones without decimals, others with two ("۱.۵۰").
QString waterLiters(double millilitres);
struct WaterCardTexts {
    // "۰.۷۵ / ۲ لیتر".
    QString amounts;
    double progress = 0;
    double quickAmountMl = 250;
    // The quick add's amount and unit, kept left to right.
    QString quickAddLabel;
    bool saving = false;
};
WaterCardTexts waterCardTexts(const WaterMachineState &state);
// Whether a quick add begun while `noted` was the undoable entry has come to its end.
bool waterAddSettled(const WaterMachineState &state, const std::optional<QString> &noted);
// The message after a saved add, or none when the state reports something else.
std::optional<QString> waterAddedMessage(const WaterMachineState &settled, double amountMl);

// --- Weight ---
struct WeightCardTexts {
    QString value;
    QString detail;
};
WeightCardTexts weightCardTexts(const WeightMachineState &state);

// --- Cycle ---
// A woman tracking her own cycle: the gender, trimmed, is "female" in any case.
bool usesCycleOwnerExperience(const std::optional<QString> &gender);
struct CycleCardTexts {
    QString title;
    QString detail;
    bool pregnancy = false;
    bool periodDay = false;
};
// The card without reading anything, for everyone but the owner.
CycleCardTexts cycleFixedCardTexts(const std::optional<QString> &gender);

struct TodayCycleData {
    std::optional<CycleProfile> profile;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> todayLogs;
    DateTime today;
    CycleSettings settings;
    std::optional<CyclePrediction> prediction;
};
// One read of the day's cycle data for `userId` (the guest's for a blank one). Failures pass on.
QCoro::Task<TodayCycleData> loadTodayCycle(std::shared_ptr<CycleRepository> repository,
                                           std::shared_ptr<CalculateCyclePrediction> calculator, QString userId,
                                           DateTime now);
CycleCardTexts cycleCardTexts(const TodayCycleData &data, const CycleObservedStatusResolver &resolver);
QString cyclePredictionDetail(const CycleSettings &settings, const std::optional<CyclePrediction> &prediction,
                              const DateTime &today);

// --- Fitness ---
struct TodayFitnessSnapshot {
    Duration activeDuration{0};
    std::optional<int> steps;
    std::optional<Routine> routine;
};
// The day of `now`: its activities and finished workouts, its step count where the platform
// counts steps, and the first routine planned that day. Failures pass on.
QCoro::Task<TodayFitnessSnapshot> loadTodayFitness(std::shared_ptr<FitnessRepository> repository,
                                                   std::shared_ptr<StepCounterPort> stepCounter,
                                                   std::shared_ptr<RoutineScheduleResolver> schedule, QString userId,
                                                   DateTime now);
// "۴۵ دقیقه", "۱ ساعت", "۱ ساعت و ۳۵ دقیقه".
QString fitnessDurationText(Duration duration);
QString fitnessRoutineLabel(const QString &title);
struct FitnessCardTexts {
    QString headline;
    QString detail;
};
// None for a load that failed.
FitnessCardTexts fitnessCardTexts(const std::optional<TodayFitnessSnapshot> &snapshot);

// --- Shared life ---
struct SharedTodayCardTexts {
    QString subtitle;
    std::optional<QString> taskLine;
    std::optional<QString> eventLine;
    // Shown when the day shares nothing at all.
    std::optional<QString> emptyLine;
};
SharedTodayCardTexts sharedTodayCardTexts(const PartnerSharedToday &today);

} // namespace vevuvi
