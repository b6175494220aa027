/*
 * Computes the times of a focus session for a given moment and makes changed copies of it. Nothing
 * here reads a clock: the caller passes `t`, and elapsed and remaining time follow from the phase
 * start, the planned lengths and the pause intervals.
 */
#include "features/focus_timer/domain/focus_session.h"

#include <algorithm>

namespace vevuvi {

AmbientSound ambientSoundFromName(const std::optional<QString> &name)
{
    if (!name)
        return AmbientSound::none;
    return enumFromName<AmbientSound>(*name).value_or(AmbientSound::none);
}

Duration FocusPauseInterval::durationAt(const DateTime &t) const
{
    // `t` matters only while the pause is open; a closed one counts in full.
    const DateTime end = endedAt.value_or(t);
    return std::max(Duration::zero(), end.difference(startedAt));
}

FocusPauseInterval FocusPauseInterval::close(const DateTime &t) const
{
    FocusPauseInterval closed = *this;
    // Keeps the end from lying before the start; an end already set is replaced.
    closed.endedAt = t.isBefore(startedAt) ? startedAt : t;
    return closed;
}

Duration FocusSession::phaseDuration() const
{
    switch (currentPhase) {
    case FocusTimerPhase::focus:
        return plannedDuration;
    case FocusTimerPhase::shortBreak:
        return shortBreakDuration;
    case FocusTimerPhase::longBreak:
        return longBreakDuration;
    case FocusTimerPhase::idle:
    case FocusTimerPhase::completed:
        break;
    }
    return Duration::zero();
}

Duration FocusSession::phasePauseDurationAt(const DateTime &t) const
{
    Duration total = Duration::zero();
    for (const FocusPauseInterval &interval : pauseIntervals) {
        // A pause belongs to the phase in which it began, including one that starts exactly with
        // the phase.
        if (!interval.startedAt.isBefore(phaseStartedAt))
            total += interval.durationAt(t);
    }
    return total;
}

Duration FocusSession::phaseElapsedAt(const DateTime &t) const
{
    // Phase from 10:00, pause from 10:10 to 10:15: at 10:20 this is 15 minutes. During an open
    // pause both terms grow alike, so the result stands still.
    return std::max(Duration::zero(), t.difference(phaseStartedAt) - phasePauseDurationAt(t));
}

Duration FocusSession::phaseRemainingAt(const DateTime &t) const
{
    // With 25 minutes planned and 15 elapsed, 10 remain; an overrun gives zero.
    return std::max(Duration::zero(), phaseDuration() - phaseElapsedAt(t));
}

Duration FocusSession::pauseDurationAt(const DateTime &t) const
{
    Duration total = Duration::zero();
    for (const FocusPauseInterval &interval : pauseIntervals)
        total += interval.durationAt(t);
    return total;
}

Duration FocusSession::focusedDurationAt(const DateTime &t) const
{
    if (isFinished())
        return actualDuration;
    // `completedFocusDuration` must not include the running phase, or it would count twice. Breaks
    // add nothing.
    return completedFocusDuration + (currentPhase == FocusTimerPhase::focus ? phaseElapsedAt(t) : Duration::zero());
}

bool FocusSession::isFinished() const noexcept
{
    // Any status added to the enum counts as finished unless it is excluded here.
    return status != FocusSessionStatus::active && status != FocusSessionStatus::paused;
}

FocusSession FocusSession::copyWith(int nextRevision, const FocusSessionPatch &patch) const
{
    // Nothing is recomputed: a patch with new `pauseIntervals` leaves `accumulatedPause` as it was
    // unless it sets that too.
    FocusSession copy = *this;
    copy.revision = nextRevision;
    if (patch.status)
        copy.status = *patch.status;
    if (patch.currentPhase)
        copy.currentPhase = *patch.currentPhase;
    if (patch.phaseStartedAt)
        copy.phaseStartedAt = *patch.phaseStartedAt;
    if (patch.currentRound)
        copy.currentRound = *patch.currentRound;
    if (patch.interruptionCount)
        copy.interruptionCount = *patch.interruptionCount;
    if (patch.actualDuration)
        copy.actualDuration = *patch.actualDuration;
    if (patch.completedFocusDuration)
        copy.completedFocusDuration = *patch.completedFocusDuration;
    if (patch.completedBreakDuration)
        copy.completedBreakDuration = *patch.completedBreakDuration;
    if (patch.accumulatedPause)
        copy.accumulatedPause = *patch.accumulatedPause;
    if (patch.pauseIntervals)
        copy.pauseIntervals = *patch.pauseIntervals;
    // These two may be none in the session itself, so a plain optional could not tell clearing
    // from leaving alone.
    copy.endedAt = patch.endedAt.applyTo(endedAt);
    copy.pausedAt = patch.pausedAt.applyTo(pausedAt);
    return copy;
}

} // namespace vevuvi
