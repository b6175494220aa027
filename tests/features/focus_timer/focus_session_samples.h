/*
 * Builds ended sessions in memory, without use cases or a store, so a test decides the exact focus
 * and pause figures.
 */
#pragma once

#include "features/focus_timer/domain/focus_session.h"

namespace vevuvi::testing {

// A finished session of `focus` started at `start` with `pauses` pauses that together take
// `pauseTime`.
inline FocusSession finished(DateTime start, Duration focus, int pauses, Duration pauseTime,
                             FocusSessionStatus status = FocusSessionStatus::completed, int rounds = 1)
{
    FocusSession s;
    s.id = QStringLiteral("s-%1").arg(start.millisecondsSinceEpoch());
    s.startedAt = start;
    s.phaseStartedAt = start;
    s.plannedDuration = std::chrono::minutes(25);
    s.totalRounds = rounds;
    s.actualDuration = focus;
    s.completedFocusDuration = focus;
    s.status = status;
    s.currentPhase = FocusTimerPhase::completed;
    DateTime at = start.add(std::chrono::minutes(1));
    for (int i = 0; i < pauses; ++i) {
        // Dividing inside the loop keeps zero pauses from dividing by zero; 10 minutes over 2
        // pauses give 5 minutes each.
        const Duration each = pauseTime / pauses;
        s.pauseIntervals << FocusPauseInterval{at, at.add(each), FocusPauseReason::manual};
        at = at.add(each + std::chrono::minutes(1));
    }
    // With 50 minutes of focus and those two pauses, the end falls 1 + 2 × 6 + 50 = 63 minutes
    // after the start.
    s.endedAt = at.add(focus);
    return s;
}

} // namespace vevuvi::testing
