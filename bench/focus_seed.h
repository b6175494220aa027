// The focus sessions the benches seed.
#pragma once

#include "features/focus_timer/domain/focus_session.h"

#include <chrono>

namespace vevuvi::bench {

// A completed one-round 25-minute focus session from `startedAt`.
inline FocusSession completedFocusSession(const QString &id, const DateTime &startedAt)
{
    FocusSession session;
    session.id = id;
    session.startedAt = startedAt;
    session.phaseStartedAt = session.startedAt;
    session.plannedDuration = std::chrono::minutes(25);
    session.totalRounds = 1;
    session.actualDuration = std::chrono::minutes(25);
    session.completedFocusDuration = std::chrono::minutes(25);
    session.status = FocusSessionStatus::completed;
    session.currentPhase = FocusTimerPhase::completed;
    session.endedAt = session.startedAt.add(std::chrono::minutes(25));
    return session;
}

} // namespace vevuvi::bench
