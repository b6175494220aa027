#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// What the other features recorded about one calendar day.
struct CycleLifeDailyData {
    DateTime date;
    std::optional<int> sleepMinutes;
    std::optional<double> sleepQuality;
    std::optional<double> morningMood;
    std::optional<double> eveningMood;
    std::optional<double> anxiety;
    std::optional<double> energy;
    std::optional<double> selfRatedFocus;
    std::optional<int> focusMinutes;
    std::optional<double> productivity;
    std::optional<double> habitAdherence;
    std::optional<double> weightKg;

    bool hasAnyValue() const
    {
        return sleepMinutes || sleepQuality || morningMood || eveningMood || anxiety || energy || selfRatedFocus
               || focusMinutes || productivity || habitAdherence || weightKg;
    }

    bool operator==(const CycleLifeDailyData &) const = default;
};

// The daily life data of a span, ascending by date, one per day with at least one value.
class CycleLifeDataPort {
public:
    virtual ~CycleLifeDataPort() = default;
    virtual QCoro::Task<QList<CycleLifeDailyData>> loadDailyData(DateTime from, DateTime to, QString userId) = 0;
};

} // namespace vevuvi
