#pragma once

#include "core/errors/failure.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_statistics.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class FocusViewStatus { initial, loading, ready, saving, conflict, failure };

// The display value of the current phase, built for one moment.
struct TimerState {
    FocusTimerPhase phase = FocusTimerPhase::idle;
    Duration phaseDuration{};
    Duration remaining{};
    bool isRunning = false;

    // 1 − remaining / length in whole milliseconds, within 0 … 1; 0 for a phase under 1 ms.
    double progress() const;
    static TimerState of(const FocusSession &session, const DateTime &now);
};

// A start request held while the user answers the conflict; the sound is not kept.
struct PendingFocusStart {
    int focusDuration = 25;
    int shortBreakDuration = 5;
    int longBreakDuration = 15;
    int totalRounds = 1;
    std::optional<QString> taskId;
    std::optional<QString> sourceType;
    std::optional<QString> sourceId;
    std::optional<QString> sourceLabel;
};

// No value equality: every emitted state reaches the listeners. The message stays until the
// next one replaces it.
struct FocusState {
    FocusViewStatus status = FocusViewStatus::initial;
    // Newest start first.
    QList<FocusSession> sessions;
    FocusStatistics statistics;
    std::optional<FocusSession> activeSession;
    std::optional<TimerState> timer;
    std::optional<PendingFocusStart> pendingStart;
    int totalRounds = 1;
    int currentRound = 1;
    Duration focusDuration = std::chrono::minutes(25);
    Duration shortBreakDuration = std::chrono::minutes(5);
    Duration longBreakDuration = std::chrono::minutes(15);
    std::optional<Failure> failure;
    std::optional<QString> message;
    // Grows with each new message or failure text; pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
};

} // namespace vevuvi
