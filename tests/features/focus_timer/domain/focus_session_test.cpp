// The time arithmetic of a focus session.
#include "features/focus_timer/domain/focus_session.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The tests write their times as offsets from this fixed instant, so no result depends on the wall
// clock.
const DateTime kStart = DateTime::utc(2024, 3, 20, 8, 0);

// Leaves status and currentPhase at their defaults. The tests below count on those being an active
// session in its focus phase, for example when 10 minutes in leave 15 of the 25.
FocusSession running()
{
    FocusSession s;
    s.id = u"s1"_s;
    s.startedAt = kStart;
    s.phaseStartedAt = kStart;
    s.plannedDuration = 25min;
    s.shortBreakDuration = 5min;
    s.longBreakDuration = 15min;
    return s;
}

TEST(FocusSessionTest, PhaseTimesLeaveOutPausesOfThePhaseAndStayWithinBounds)
{
    FocusSession s = running();
    // A time before the phase began clamps to zero instead of giving minus one minute.
    EXPECT_EQ(s.phaseElapsedAt(kStart - 1min), 0us);
    EXPECT_EQ(s.phaseRemainingAt(kStart + 10min), 15min);
    EXPECT_EQ(s.phaseRemainingAt(kStart + 25min), 0us);
    // Unclamped this would be 25 - 120 = -95 minutes.
    EXPECT_EQ(s.phaseRemainingAt(kStart + 2h), 0us);

    // One closed pause of 3 minutes and one still open since minute 10. At minute 12 the pauses
    // add up to 3 + 2 = 5, so 12 - 5 = 7 minutes have run.
    s.pauseIntervals = {{kStart + 5min, kStart + 8min, FocusPauseReason::manual},
                        {kStart + 10min, std::nullopt, FocusPauseReason::manual}};
    EXPECT_EQ(s.phasePauseDurationAt(kStart + 12min), 5min);
    EXPECT_EQ(s.phaseElapsedAt(kStart + 12min), 7min);
    EXPECT_EQ(s.pauseDurationAt(kStart + 12min), 5min);
}

TEST(FocusSessionTest, AnOpenPauseFromAnEarlierPhaseDoesNotCountAgainstTheNewOne)
{
    FocusSession s = running();
    // The pause opens at minute 20 and the break starts at minute 25. At minute 27 the break has
    // run 2 of its 5 minutes, while the session total still counts the pause as 27 - 20 = 7.
    // Clipping the pause to the phase start instead would leave the break at zero elapsed.
    s.pauseIntervals = {{kStart + 20min, std::nullopt, FocusPauseReason::manual}};
    s.currentPhase = FocusTimerPhase::shortBreak;
    s.phaseStartedAt = kStart + 25min;
    EXPECT_EQ(s.phasePauseDurationAt(kStart + 27min), 0us);
    EXPECT_EQ(s.phaseElapsedAt(kStart + 27min), 2min);
    EXPECT_EQ(s.phaseRemainingAt(kStart + 27min), 3min);
    EXPECT_EQ(s.pauseDurationAt(kStart + 27min), 7min);
}

TEST(FocusSessionTest, PauseIntervalsNeverGoNegative)
{
    // The end lies before the start, so the length clamps to zero. The stored end decides, not the
    // time asked for, which would give an hour.
    const FocusPauseInterval backwards{kStart, kStart - 1min, FocusPauseReason::system};
    EXPECT_EQ(backwards.durationAt(kStart + 1h), 0us);
    const FocusPauseInterval open{kStart, std::nullopt, FocusPauseReason::appBackground};
    EXPECT_EQ(open.durationAt(kStart + 3min), 3min);
    // Closing returns a new interval and leaves the open one as it was, so it can be closed again
    // below. An end before the start is moved up to the start, and the reason is carried over.
    const FocusPauseInterval closedEarly = open.close(kStart - 5min);
    EXPECT_EQ(closedEarly.endedAt, kStart);
    EXPECT_EQ(closedEarly.reason, FocusPauseReason::appBackground);
    EXPECT_EQ(open.close(kStart + 2min).endedAt, kStart + 2min);
}

TEST(FocusSessionTest, PhaseLengthFollowsThePhase)
{
    FocusSession s = running();
    const std::pair<FocusTimerPhase, Duration> cases[] = {{FocusTimerPhase::focus, 25min},
                                                          {FocusTimerPhase::shortBreak, 5min},
                                                          {FocusTimerPhase::longBreak, 15min},
                                                          {FocusTimerPhase::idle, 0us},
                                                          {FocusTimerPhase::completed, 0us}};
    for (const auto &[phase, length] : cases) {
        s.currentPhase = phase;
        EXPECT_EQ(s.phaseDuration(), length) << enumName(phase).toStdString();
    }
}

TEST(FocusSessionTest, FocusedTimeCountsTheRunningFocusPhaseOnlyAndFinishedSessionsKeepTheirCredit)
{
    FocusSession s = running();
    s.completedFocusDuration = 25min;
    // 25 minutes credited from earlier rounds plus 10 of the running phase.
    EXPECT_EQ(s.focusedDurationAt(kStart + 10min), 35min);
    s.currentPhase = FocusTimerPhase::shortBreak;
    EXPECT_EQ(s.focusedDurationAt(kStart + 3min), 25min);
    s.status = FocusSessionStatus::stopped;
    // Once the session is finished, actualDuration replaces the sum: 12 minutes, although
    // completedFocusDuration still says 25 and ten hours have passed.
    s.actualDuration = 12min;
    EXPECT_TRUE(s.isFinished());
    EXPECT_EQ(s.focusedDurationAt(kStart + 10h), 12min);
}

TEST(FocusSessionTest, CopyWithKeepsOrClearsThePauseAndEndTimes)
{
    FocusSession s = running();
    s.pausedAt = kStart + 1min;
    s.endedAt = kStart + 2min;
    // The changes name just the fields to replace; a field left out keeps its value. The new
    // revision is passed apart from them.
    const FocusSession kept = s.copyWith(2, {.status = FocusSessionStatus::active});
    EXPECT_EQ(kept.revision, 2);
    EXPECT_EQ(kept.pausedAt, kStart + 1min);
    EXPECT_EQ(kept.endedAt, kStart + 2min);
    EXPECT_EQ(kept.status, FocusSessionStatus::active);
    // An explicit nullopt clears the field, so it has to stay distinct from a field left out, as
    // endedAt is here.
    const FocusSession cleared = s.copyWith(3, {.pausedAt = std::nullopt});
    EXPECT_FALSE(cleared.pausedAt);
    EXPECT_EQ(cleared.endedAt, kStart + 2min);
    EXPECT_EQ(cleared.id, s.id);
}

TEST(FocusSessionTest, AmbientSoundOfAnUnknownOrAbsentNameIsNone)
{
    EXPECT_EQ(ambientSoundFromName(u"rain"_s), AmbientSound::rain);
    EXPECT_EQ(ambientSoundFromName(u"thunder"_s), AmbientSound::none);
    EXPECT_EQ(ambientSoundFromName(std::nullopt), AmbientSound::none);
}

} // namespace
} // namespace vevuvi
