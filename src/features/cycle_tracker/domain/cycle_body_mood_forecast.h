#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class CycleDayLog;
class CycleLifeDataPort;
class CycleRepository;
class CycleSettings;
class MenstrualCycle;
struct CycleLifeDailyData;

// The order fixes the titles and the order in which personal counters are built.
enum class CycleForecastMetric {
    pelvicDiscomfort,
    bloating,
    breastTenderness,
    headache,
    cravings,
    fatigue,
    sleepDifficulty,
    lowMood,
    irritability,
    anxietyTension,
    emotionalSensitivity,
    energy
};
constexpr auto enumNameTable(CycleForecastMetric)
{
    return enumNames(u"pelvicDiscomfort", u"bloating", u"breastTenderness", u"headache", u"cravings", u"fatigue",
                     u"sleepDifficulty", u"lowMood", u"irritability", u"anxietyTension", u"emotionalSensitivity",
                     u"energy");
}

// Energy always goes lower, every other metric higher.
enum class CycleForecastDirection { lower, higher };
constexpr auto enumNameTable(CycleForecastDirection)
{
    return enumNames(u"lower", u"higher");
}

enum class CycleForecastBasis {
    currentObservation,
    personalRepeated,
    personalEmerging,
    pillRegimenPersonal,
    pillRegimenPopulationPrior,
    populationPrior
};
constexpr auto enumNameTable(CycleForecastBasis)
{
    return enumNames(u"currentObservation", u"personalRepeated", u"personalEmerging", u"pillRegimenPersonal",
                     u"pillRegimenPopulationPrior", u"populationPrior");
}

// Ranking and the capacity adjustment use the position.
enum class CycleForecastConfidence { low, medium, high };
constexpr auto enumNameTable(CycleForecastConfidence)
{
    return enumNames(u"low", u"medium", u"high");
}

enum class CyclePersonalInsightStrength { emerging, repeated };
constexpr auto enumNameTable(CyclePersonalInsightStrength)
{
    return enumNames(u"emerging", u"repeated");
}

struct CycleForecastSignal {
    CycleForecastMetric metric = CycleForecastMetric::pelvicDiscomfort;
    CycleForecastDirection direction = CycleForecastDirection::higher;
    CycleForecastBasis basis = CycleForecastBasis::populationPrior;
    CycleForecastConfidence confidence = CycleForecastConfidence::low;
    QString title;
    QString explanation;

    bool operator==(const CycleForecastSignal &) const = default;
};

struct CycleBodyMoodForecast {
    static constexpr qsizetype maxSignals = 6;

    // In rank order, at most six.
    QList<CycleForecastSignal> signals;
    // Anything recorded for the day in the cycle log or the other features' daily data.
    bool hasTodayObservation = false;

    bool isNotEmpty() const noexcept { return !signals.isEmpty(); }
    // In [-0.75, 0]: lower energy and the heavier body signals take from the day's capacity.
    double capacityAdjustment() const;

    bool operator==(const CycleBodyMoodForecast &) const = default;
};

// What may show around the day: today's observations, the user's own earlier cycles or packs
// at the same point, then cautious population patterns. Stateless.
class CycleBodyMoodForecastEngine {
public:
    // Earlier cycles or pill packs compared at most.
    static constexpr int maxComparableCycles = 8;

    CycleBodyMoodForecast calculate(const QList<MenstrualCycle> &cycles, const DateTime &date,
                                    const QList<CycleLifeDailyData> &lifeData, const QList<CycleDayLog> &dayLogs,
                                    const std::optional<CyclePrediction> &prediction,
                                    const CycleSettings &settings) const;
};

// Loads a year of day logs and life data before the day and runs the engine.
class CalculateCycleBodyMoodForecast {
public:
    static constexpr int defaultLookbackDays = 365;

    CalculateCycleBodyMoodForecast(std::shared_ptr<CycleRepository> repository,
                                   std::shared_ptr<CycleLifeDataPort> lifeData, CycleBodyMoodForecastEngine engine = {},
                                   int lookbackDays = defaultLookbackDays);
    virtual ~CalculateCycleBodyMoodForecast() = default;

    virtual QCoro::Task<CycleBodyMoodForecast> call(QList<MenstrualCycle> cycles, DateTime date,
                                                    std::optional<CyclePrediction> prediction, CycleSettings settings,
                                                    QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
    std::shared_ptr<CycleLifeDataPort> _lifeData;
    CycleBodyMoodForecastEngine _engine;
    int _lookbackDays;
};

} // namespace vevuvi
