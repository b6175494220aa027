/*
 * Plain structs that name what a user, the ticker or the window lifecycle asks of the focus bloc,
 * gathered into one std::variant so a single handler can tell them apart by type. Most carry no
 * data because the alternative itself is the request.
 */
#pragma once

#include "core/shared/window_lifecycle.h"
#include "features/focus_timer/domain/focus_session.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Reload the sessions and catch the unfinished one up.
struct FocusStarted {};
// Lengths in whole minutes.
struct FocusSessionStartRequested {
    // These defaults make a bare request one round of 25 minutes.
    int focusDuration = 25;
    int shortBreakDuration = 5;
    int longBreakDuration = 15;
    int totalRounds = 1;
    std::optional<QString> taskId;
    std::optional<QString> sourceType;
    std::optional<QString> sourceId;
    std::optional<QString> sourceLabel;
    std::optional<AmbientSound> ambientSound;
};
struct FocusConflictResolved {
    // An event built without a choice resolves as a cancel.
    FocusConflictResolution resolution = FocusConflictResolution::cancel;
};
struct FocusPauseRequested {};
struct FocusResumeRequested {};
struct FocusCompleteRequested {};
// Handled as a cancel.
struct FocusStopRequested {};
struct FocusCancelRequested {};
struct FocusAbandonRequested {};
struct FocusSkipPhaseRequested {};
struct FocusTicked {};
struct FocusLifecycleChanged {
    // Defaults to resumed, so a sender reporting any other state must set it.
    AppLifecycleState state = AppLifecycleState::resumed;
};

using FocusEvent = std::variant<FocusStarted, FocusSessionStartRequested, FocusConflictResolved, FocusPauseRequested,
                                FocusResumeRequested, FocusCompleteRequested, FocusStopRequested, FocusCancelRequested,
                                FocusAbandonRequested, FocusSkipPhaseRequested, FocusTicked, FocusLifecycleChanged>;

} // namespace vevuvi
