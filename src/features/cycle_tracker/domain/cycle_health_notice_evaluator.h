#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QList>
#include <QString>

namespace vevuvi {

// A pattern of the user's own records worth mentioning to a doctor; never a diagnosis.
struct CycleHealthNotice {
    QString title;
    QString message;

    bool operator==(const CycleHealthNotice &) const = default;
};

// Looks for a long bleeding, an unusual gap between two starts and spotting outside the periods.
class CycleHealthNoticeEvaluator {
public:
    // How many of the newest natural cycles are looked at.
    static constexpr int windowSize = 12;

    // At most one notice of each kind, in the order long bleeding, gap, spotting.
    QList<CycleHealthNotice> evaluate(const QList<MenstrualCycle> &cycles, const QList<CycleDayLog> &dayLogs) const;
};

} // namespace vevuvi
