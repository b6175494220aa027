#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class PeriodEndStatus { ongoing, ended };

constexpr auto enumNameTable(PeriodEndStatus)
{
    return enumNames(u"ongoing", u"ended");
}

// Why a recorded bleeding happened: a natural cycle or another cause.
enum class CycleBleedingContext { naturalCycle, withdrawalBleed, postpartum, other };
constexpr auto enumNameTable(CycleBleedingContext)
{
    return enumNames(u"naturalCycle", u"withdrawalBleed", u"postpartum", u"other");
}

enum class CycleTrackingMode { cycle, tryingToConceive, pregnancy };
constexpr auto enumNameTable(CycleTrackingMode)
{
    return enumNames(u"cycle", u"tryingToConceive", u"pregnancy");
}

enum class CycleFlow { none, spotting, light, medium, heavy };
constexpr auto enumNameTable(CycleFlow)
{
    return enumNames(u"none", u"spotting", u"light", u"medium", u"heavy");
}

enum class PredictionConfidence { insufficientData, low, medium, high };
constexpr auto enumNameTable(PredictionConfidence)
{
    return enumNames(u"insufficientData", u"low", u"medium", u"high");
}

enum class CyclePredictionBasis {
    none,
    populationPrior,
    userReportedTypicalLength,
    personalEmerging,
    personalRepeated
};
constexpr auto enumNameTable(CyclePredictionBasis)
{
    return enumNames(u"none", u"populationPrior", u"userReportedTypicalLength", u"personalEmerging",
                     u"personalRepeated");
}

// One recorded cycle: its period's start, whether the period has ended, and the start of the
// cycle after it once that is known.
struct MenstrualCycle {
    QString id;
    DateTime startDate;
    PeriodEndStatus periodEndStatus = PeriodEndStatus::ended;
    std::optional<DateTime> nextCycleStartDate;
    CycleBleedingContext bleedingContext = CycleBleedingContext::naturalCycle;
    // The last bleeding day once the period has ended.
    std::optional<DateTime> periodEndDate;

    bool operator==(const MenstrualCycle &) const = default;
};

// The user's cycle settings, as the reminders read them.
struct CycleSettings {
    QString userId;
    bool remindersEnabled = true;
    bool showPredictions = true;
    std::optional<CycleContraceptivePillPlan> pillPlan;

    bool operator==(const CycleSettings &) const = default;
};

struct CycleProfile {
    QString userId;
    CycleTrackingMode trackingMode = CycleTrackingMode::cycle;

    bool operator==(const CycleProfile &) const = default;
};

// How strongly a pain or symptom was felt.
enum class CycleIntensity { none, mild, moderate, severe };
constexpr auto enumNameTable(CycleIntensity)
{
    return enumNames(u"none", u"mild", u"moderate", u"severe");
}

// One pain felt on a day.
struct CyclePainEntry {
    CycleIntensity intensity = CycleIntensity::none;

    bool operator==(const CyclePainEntry &) const = default;
};

// One symptom noted on a day.
struct CycleSymptomEntry {
    CycleIntensity intensity = CycleIntensity::none;

    bool operator==(const CycleSymptomEntry &) const = default;
};

// One day's log; any flow other than none is bleeding.
struct CycleDayLog {
    DateTime date;
    CycleFlow flow = CycleFlow::none;
    QList<CyclePainEntry> pain;
    QList<CycleSymptomEntry> symptoms;

    bool operator==(const CycleDayLog &) const = default;
};

// What the cycle model expects next; nothing when it cannot tell.
struct CyclePrediction {
    PredictionConfidence confidence = PredictionConfidence::insufficientData;
    CyclePredictionBasis basis = CyclePredictionBasis::none;
    // Days without a time, each none when it cannot tell.
    std::optional<DateTime> mostLikelyNextPeriodStart;
    std::optional<DateTime> nextPeriodWindowStart;
    std::optional<DateTime> nextPeriodWindowEnd;

    bool operator==(const CyclePrediction &) const = default;
};

} // namespace vevuvi
