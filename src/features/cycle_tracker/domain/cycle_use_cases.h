#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/fertility_prediction_engine.h"
#include "features/cycle_tracker/domain/period_prediction_engine.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class CycleRepository;
class UuidService;

class GetCycleSettings {
public:
    explicit GetCycleSettings(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<CycleSettings> call(QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
};

class GetCycleProfile {
public:
    explicit GetCycleProfile(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<std::optional<CycleProfile>> call(QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
};

class GetMenstrualCycles {
public:
    explicit GetMenstrualCycles(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<QList<MenstrualCycle>> call(QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
};

class GetCycleDayLogs {
public:
    explicit GetCycleDayLogs(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<QList<CycleDayLog>> call(QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
};

class SaveCycleSettings {
public:
    explicit SaveCycleSettings(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<void> call(CycleSettings settings);

private:
    std::shared_ptr<CycleRepository> _repository;
};

class SaveCycleProfile {
public:
    explicit SaveCycleProfile(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<void> call(CycleProfile profile);

private:
    std::shared_ptr<CycleRepository> _repository;
};

// The user's profile; a new one in cycle tracking mode is made and saved when none can be
// read (an unreadable stored one is thereby replaced).
class EnsureCycleProfile {
public:
    EnsureCycleProfile(std::shared_ptr<CycleRepository> repository, std::shared_ptr<UuidService> uuids,
                       std::shared_ptr<ClockService> clock);
    QCoro::Task<CycleProfile> call(QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

// The one entry point of the period and fertility prediction: which cycles count (the pill,
// a stopped pill, natural cycles only), the period window, the doubt after emergency
// contraception and the fertile window. Virtual so that tests can script it.
class CalculateCyclePrediction {
public:
    explicit CalculateCyclePrediction(PeriodPredictionEngine periodEngine = {},
                                      FertilityPredictionEngine fertilityEngine = {});
    virtual ~CalculateCyclePrediction() = default;
    virtual CyclePrediction call(const QList<MenstrualCycle> &cycles, const DateTime &now,
                                 const QList<CycleDayLog> &dayLogs, const std::optional<CycleProfile> &profile,
                                 const CycleSettings &settings) const;

private:
    PeriodPredictionEngine _periodEngine;
    FertilityPredictionEngine _fertilityEngine;
};

// Where a day stands in the recorded cycles: the cycle holding it and its day in it (none
// outside every recorded cycle), and on an observed bleeding day the period day.
struct ObservedCycleStatus {
    std::optional<MenstrualCycle> cycle;
    std::optional<int> cycleDay;
    std::optional<int> periodDay;
    bool isObservedPeriodDay = false;

    bool operator==(const ObservedCycleStatus &) const = default;
};

// Virtual so that tests can script it.
class CycleObservedStatusResolver {
public:
    virtual ~CycleObservedStatusResolver() = default;
    virtual ObservedCycleStatus resolve(const QList<MenstrualCycle> &cycles, const DateTime &date,
                                        const QList<CycleDayLog> &dayLogs) const;
};

} // namespace vevuvi
