#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class CycleRepository;

// The user's day log on the calendar day of the date, if any.
class GetCycleDayLog {
public:
    explicit GetCycleDayLog(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<std::optional<CycleDayLog>> call(QString userId, DateTime date);

private:
    std::shared_ptr<CycleRepository> _repository;
};

// Stores the tracked fields: bleeding always first, then the given ones without repeats.
class UpdateCycleTrackingFields {
public:
    explicit UpdateCycleTrackingFields(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<CycleSettings> call(CycleSettings settings, QList<CycleTrackingField> fields);

private:
    std::shared_ptr<CycleRepository> _repository;
};

// Removes every cycle record, day log, profile and settings record of the user.
class ClearCycleData {
public:
    explicit ClearCycleData(std::shared_ptr<CycleRepository> repository);
    QCoro::Task<void> call(QString userId);

private:
    std::shared_ptr<CycleRepository> _repository;
};

} // namespace vevuvi
