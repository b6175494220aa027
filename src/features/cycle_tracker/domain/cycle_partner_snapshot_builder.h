#pragma once

#include "features/cycle_tracker/domain/cycle_calendar_projector.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vevuvi {

// What the partner would see, line by line; no lines while sharing is off.
struct CyclePartnerSnapshot {
    QStringList lines;

    bool operator==(const CyclePartnerSnapshot &) const = default;
};

// Builds the owner's preview of the partner summary from her sharing choices. Each kind of
// information appears only when she chose to share it. Stateless.
class CyclePartnerSnapshotBuilder {
public:
    explicit CyclePartnerSnapshotBuilder(CyclePhaseEstimator phaseEstimator = {});

    CyclePartnerSnapshot build(const QList<MenstrualCycle> &cycles, const std::optional<CyclePrediction> &prediction,
                               const CyclePartnerSharingSettings &sharing, const DateTime &date,
                               const std::optional<CycleDayLog> &dayLog) const;

private:
    CyclePhaseEstimator _phaseEstimator;
};

} // namespace vevuvi
