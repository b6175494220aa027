#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Active and paused are unfinished; the other five are final.
enum class FocusSessionStatus { active, paused, completed, stopped, interrupted, abandoned, cancelled };
constexpr auto enumNameTable(FocusSessionStatus)
{
    return enumNames(u"active", u"paused", u"completed", u"stopped", u"interrupted", u"abandoned", u"cancelled");
}

// A running session is in focus or one of the breaks; idle and completed last no time.
enum class FocusTimerPhase { idle, focus, shortBreak, longBreak, completed };
constexpr auto enumNameTable(FocusTimerPhase)
{
    return enumNames(u"idle", u"focus", u"shortBreak", u"longBreak", u"completed");
}

enum class FocusPauseReason { manual, appBackground, system, sessionConflict };
constexpr auto enumNameTable(FocusPauseReason)
{
    return enumNames(u"manual", u"appBackground", u"system", u"sessionConflict");
}

enum class AmbientSound { none, rain, forest, cafe, whiteNoise };
constexpr auto enumNameTable(AmbientSound)
{
    return enumNames(u"none", u"rain", u"forest", u"cafe", u"whiteNoise");
}

// The sound of that name; none for any other text or none at all.
AmbientSound ambientSoundFromName(const std::optional<QString> &name);

// The answer when a new session is asked for while another is unfinished.
enum class FocusConflictResolution { continuePrevious, savePreviousAndStart, cancel };

// One pause; open while `endedAt` is none.
struct FocusPauseInterval {
    DateTime startedAt;
    std::optional<DateTime> endedAt;
    FocusPauseReason reason = FocusPauseReason::manual;

    // Up to `endedAt`, or to `t` while open; never negative.
    Duration durationAt(const DateTime &t) const;
    // Ended at `t`, or at its start when `t` lies before it.
    FocusPauseInterval close(const DateTime &t) const;

    friend bool operator==(const FocusPauseInterval &, const FocusPauseInterval &) = default;
};

// The fields a session's change may set; what is not named stays.
struct FocusSessionPatch {
    std::optional<FocusSessionStatus> status;
    std::optional<FocusTimerPhase> currentPhase;
    std::optional<DateTime> phaseStartedAt;
    std::optional<int> currentRound;
    std::optional<int> interruptionCount;
    std::optional<Duration> actualDuration;
    std::optional<Duration> completedFocusDuration;
    std::optional<Duration> completedBreakDuration;
    std::optional<Duration> accumulatedPause;
    std::optional<QList<FocusPauseInterval>> pauseIntervals;
    Clearable<DateTime> endedAt;
    Clearable<DateTime> pausedAt;
};

// One stretch of timed work in rounds of focus and a break. Nothing counts down in the record:
// every remaining or elapsed time is computed from the phase start and the pauses for a moment.
// All times are UTC.
struct FocusSession {
    QString id;
    std::optional<QString> taskId;
    std::optional<QString> presetId;
    // What the session was started from ("book", "education_study", …) and its id there.
    std::optional<QString> sourceType;
    std::optional<QString> sourceId;
    std::optional<QString> sourceLabel;
    DateTime startedAt;
    std::optional<DateTime> endedAt;
    std::optional<DateTime> pausedAt;
    DateTime phaseStartedAt;
    Duration plannedDuration{};
    Duration shortBreakDuration{};
    Duration longBreakDuration{};
    Duration actualDuration{};
    Duration completedFocusDuration{};
    Duration completedBreakDuration{};
    Duration accumulatedPause{};
    QList<FocusPauseInterval> pauseIntervals;
    FocusSessionStatus status = FocusSessionStatus::active;
    FocusTimerPhase currentPhase = FocusTimerPhase::focus;
    AmbientSound ambientSound = AmbientSound::none;
    int interruptionCount = 0;
    int totalRounds = 1;
    int currentRound = 1;
    QString note;
    int revision = 1;

    // The planned length of the current phase; zero in idle and completed.
    Duration phaseDuration() const;
    // The pauses that began in the current phase, up to `t`.
    Duration phasePauseDurationAt(const DateTime &t) const;
    // Time of the current phase at `t` less its pauses; never negative.
    Duration phaseElapsedAt(const DateTime &t) const;
    Duration phaseRemainingAt(const DateTime &t) const;
    Duration pauseDurationAt(const DateTime &t) const;
    // `actualDuration` once finished; else the ended focus phases plus the running one.
    Duration focusedDurationAt(const DateTime &t) const;
    bool isFinished() const noexcept;

    // A copy with `revision` and the patch's fields.
    FocusSession copyWith(int revision, const FocusSessionPatch &patch = {}) const;

    friend bool operator==(const FocusSession &, const FocusSession &) = default;
};

} // namespace vevuvi
