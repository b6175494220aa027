#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class CalculateCyclePrediction;
class CycleObservedStatusResolver;
class CycleRepository;

// What Today's cycle card shows, worked out from the cycle's reads.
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
    CycleSettings settings{QStringLiteral("local-user")};
    std::optional<CyclePrediction> prediction;
    // The tracker's lock is on: only the settings were read.
    bool locked = false;
};
// One read of the day's cycle data for `userId` (the guest's for a blank one): the settings
// first, and nothing else while the tracker's lock is on. Failures pass on.
QCoro::Task<TodayCycleData> loadTodayCycle(std::shared_ptr<CycleRepository> repository,
                                           std::shared_ptr<CalculateCyclePrediction> calculator, QString userId,
                                           DateTime now);
// The fixed card while the tracker's lock is on.
CycleCardTexts cycleCardTexts(const TodayCycleData &data, const CycleObservedStatusResolver &resolver);
QString cyclePredictionDetail(const CycleSettings &settings, const std::optional<CyclePrediction> &prediction,
                              const DateTime &today);

} // namespace vevuvi
