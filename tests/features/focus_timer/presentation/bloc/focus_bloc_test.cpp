// The focus machine over the real use cases and store, a fake clock, timers and window.
#include "features/focus_timer/presentation/bloc/focus_bloc.h"

#include "core/notifications/local_notification_service.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"

#include "../../focus_store_fixture.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_timer_source.h"
#include "support/fake_window_lifecycle.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

// Tests add events, move the fake clock and pump until the queue is empty, then compare the
// machine's state with the stored session. The clock and the timers are separate fakes: moving the
// clock sends no tick, so most tests send FocusTicked themselves, and moving the timers does not
// change the time.
class FocusBlocTest : public testing::FocusStoreFixture {
protected:
    void SetUp() override
    {
        FocusStoreFixture::SetUp();
        vevuvi::testing::waitFor(notifications->initialize());
        // The use cases are made here and not in member initializers because `repository` exists
        // only after the base SetUp.
        start = std::make_shared<StartFocusSession>(repository, clock);
        pause = std::make_shared<PauseFocusSession>(repository, clock);
        resume = std::make_shared<ResumeFocusSession>(repository, clock);
        complete = std::make_shared<CompleteFocusSession>(repository, clock);
        end = std::make_shared<EndFocusSession>(repository, clock);
        bloc = makeBloc();
    }

    void TearDown() override
    {
        // The pointer is still null if SetUp stopped early. A test may also have closed the bloc
        // already, so close() has to bear a second call.
        if (bloc)
            bloc->close();
    }

    // Calling this again after a close acts as a restart of the program: a new machine with empty
    // state over the same store, clock, timers and window.
    std::shared_ptr<FocusBloc> makeBloc()
    {
        return std::make_shared<FocusBloc>(FocusBloc::Dependencies{
            start, pause, resume, complete, end, std::make_shared<GetFocusStatistics>(repository), repository,
            std::make_shared<FocusNotificationCoordinator>(notifications, clock), timers, clock, window});
    }

    // Sends the event and waits until the machine has nothing left to do.
    void send(FocusEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void settle()
    {
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }

    // Asserts that a session is running, so it does not suit a start that is expected to fail;
    // such tests send the event themselves. `lastId` keeps its value after the session ends.
    void startSession(int rounds, int focusMinutes = 25, int shortMinutes = 5, int longMinutes = 15)
    {
        send(FocusSessionStartRequested{focusMinutes, shortMinutes, longMinutes, rounds});
        ASSERT_TRUE(bloc->state().activeSession);
        lastId = bloc->state().activeSession->id;
    }

    // Needs a running session, since it dereferences the optional in the state. stored() reads by
    // `lastId` instead and so also works once the session is over.
    FocusSession active() const { return *bloc->state().activeSession; }
    FocusSession stored() const { return *repository->getSession(lastId); }
    int completionEvents() const { return int(eventNames().count(u"focus_session.completed"_s)); }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeWindowLifecycle> window =
        std::make_shared<testing::FakeWindowLifecycle>(AppLifecycleState::resumed);
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<StartFocusSession> start;
    std::shared_ptr<PauseFocusSession> pause;
    std::shared_ptr<ResumeFocusSession> resume;
    std::shared_ptr<CompleteFocusSession> complete;
    std::shared_ptr<EndFocusSession> end;
    std::shared_ptr<FocusBloc> bloc;
    QString lastId;
};

TEST_F(FocusBlocTest, TwoRoundsRunFocusBreakFocusBreakAndComplete)
{
    startSession(2);
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"جلسهٔ تمرکز آغاز شد."_s));
    EXPECT_TRUE(bloc->isTicking());
    const QString id = active().id;
    QList<FocusTimerPhase> phases{active().currentPhase};
    // Each step is exactly one phase long, so the tick lands on the boundary, and reaching the
    // boundary is enough to change the phase.
    for (const Duration step : {25min, 5min, 25min}) {
        clock->advance(step);
        send(FocusTicked{});
        phases << active().currentPhase;
    }
    EXPECT_EQ(phases, (QList<FocusTimerPhase>{FocusTimerPhase::focus, FocusTimerPhase::shortBreak,
                                              FocusTimerPhase::focus, FocusTimerPhase::shortBreak}));
    EXPECT_EQ(active().currentRound, 2);
    // The break after the last round is run as well; the session completes when that break ends,
    // not when the second focus does.
    clock->advance(5min);
    send(FocusTicked{});
    EXPECT_FALSE(bloc->state().activeSession);
    EXPECT_FALSE(bloc->isTicking());
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"همهٔ راندهای تمرکز کامل شد."_s));
    // The state has dropped the session by now, so the result is read from the store. Two rounds
    // give 2 × 25 = 50 minutes of focus and 2 × 5 = 10 minutes of break.
    const FocusSession done = *repository->getSession(id);
    EXPECT_EQ(done.status, FocusSessionStatus::completed);
    EXPECT_EQ(done.actualDuration, 50min);
    EXPECT_EQ(done.completedBreakDuration, 10min);
    // Guards against completing twice, which would repeat the event for its listeners.
    EXPECT_EQ(completionEvents(), 1);
    EXPECT_EQ(bloc->state().statistics.completedSessions, 1);
    EXPECT_EQ(facility->cancelled.last(), 41001);
}

TEST_F(FocusBlocTest, EveryFourthBreakIsLong)
{
    // Eight rounds of 1 minute, with short breaks of 1 minute and long ones of 2, so that the two
    // kinds differ in length.
    startSession(8, 1, 1, 2);
    QList<int> longBreaks;
    for (int round = 1; round <= 8; ++round) {
        clock->advance(1min);
        send(FocusTicked{});
        if (active().currentPhase == FocusTimerPhase::longBreak)
            longBreaks << round;
        // Taking the length from the session fits both kinds of break. It also works in round 8,
        // because the session stays active until its last break has run out.
        clock->advance(active().phaseDuration());
        send(FocusTicked{});
    }
    EXPECT_EQ(longBreaks, (QList<int>{4, 8}));
    EXPECT_FALSE(bloc->state().activeSession);
}

TEST_F(FocusBlocTest, ALoadAfterTheProgramWasClosedCatchesUpAndCompletesQuietly)
{
    startSession(1);
    const QString id = active().id;
    // Closing the machine does not end the session; it stays unfinished in the store for the next
    // machine to find.
    bloc->close();
    bloc = makeBloc();
    // Forgets the events of the start, so the count below covers the load alone.
    events.clear();
    // 25 minutes of focus and 5 of break are over, with 10 to spare, so a single load has to pass
    // through both phases.
    clock->advance(40min);
    send(FocusStarted{});
    EXPECT_EQ(bloc->state().status, FocusViewStatus::ready);
    EXPECT_FALSE(bloc->state().activeSession);
    EXPECT_FALSE(bloc->state().message);
    EXPECT_FALSE(bloc->isTicking());
    const FocusSession done = *repository->getSession(id);
    EXPECT_EQ(done.status, FocusSessionStatus::completed);
    // The credit stops at the planned 25 minutes although 40 have passed. The end time, however,
    // is the moment of the load and not the moment the break ran out.
    EXPECT_EQ(done.actualDuration, 25min);
    EXPECT_EQ(done.endedAt, clock->peek());
    EXPECT_EQ(completionEvents(), 1);
}

TEST_F(FocusBlocTest, NoTicksWhileHiddenAndTheReturnCatchesUpFromTheRunOutMoment)
{
    startSession(1);
    clock->advance(22min);
    window->setState(AppLifecycleState::hidden);
    settle();
    EXPECT_FALSE(bloc->isTicking());
    clock->advance(7min);
    // Moving the timers as well would fire a ticker that was still running. The phase stays on
    // focus, 4 minutes past its end, because none is.
    timers->advance(7min);
    settle();
    EXPECT_EQ(active().currentPhase, FocusTimerPhase::focus);
    EXPECT_EQ(stored().currentPhase, FocusTimerPhase::focus);

    window->setState(AppLifecycleState::resumed);
    settle();
    EXPECT_TRUE(bloc->isTicking());
    EXPECT_EQ(active().currentPhase, FocusTimerPhase::shortBreak);
    // The break is dated from the moment the focus ran out: 22 + 7 = 29 minutes after the start is
    // 4 minutes into the break, which leaves 1. Dating it from the return would give the full 5.
    EXPECT_EQ(active().phaseElapsedAt(clock->peek()), 4min);
    EXPECT_EQ(bloc->state().timer->remaining, 1min);
    EXPECT_EQ(active().completedFocusDuration, 25min);
}

TEST_F(FocusBlocTest, TheTickerSendsTicksOnlyWhileTheWindowIsResumed)
{
    startSession(1);
    window->setState(AppLifecycleState::inactive);
    settle();
    // Inactive stops the ticker; a ticker started meanwhile still adds nothing while inactive.
    send(FocusSkipPhaseRequested{});
    EXPECT_TRUE(bloc->isTicking());
    const qsizetype shown = facility->shown.size();
    // Goes well past the 5-minute break, so a tick that got through would alter the state. The
    // remaining time checked below is the value last put in the state, not one computed from the
    // clock.
    clock->advance(10min);
    timers->advance(3s);
    settle();
    EXPECT_EQ(facility->shown.size(), shown);
    EXPECT_EQ(bloc->state().timer->remaining, 5min);
}

TEST_F(FocusBlocTest, SkippingCreditsTheFocusSoFarAndStartsTheBreakNow)
{
    startSession(2);
    clock->advance(10min);
    send(FocusSkipPhaseRequested{});
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"مرحله رد شد."_s));
    EXPECT_EQ(active().currentPhase, FocusTimerPhase::shortBreak);
    // The credit is the 10 minutes that really ran, not the planned 25, and the break gets its
    // full length from now on.
    EXPECT_EQ(active().completedFocusDuration, 10min);
    EXPECT_EQ(active().phaseStartedAt, clock->peek());
    EXPECT_EQ(bloc->state().timer->remaining, 5min);
}

TEST_F(FocusBlocTest, ASkipWhilePausedKeepsTheNextPhaseStillUntilTheResume)
{
    startSession(2);
    clock->advance(10min);
    send(FocusPauseRequested{});
    EXPECT_FALSE(bloc->isTicking());
    clock->advance(3min);
    send(FocusSkipPhaseRequested{});
    EXPECT_EQ(active().status, FocusSessionStatus::paused);
    EXPECT_EQ(active().currentPhase, FocusTimerPhase::shortBreak);
    // Skipping during a pause carries the same pause into the next phase and does not count as
    // another interruption.
    EXPECT_EQ(active().interruptionCount, 1);
    EXPECT_FALSE(bloc->isTicking());
    clock->advance(20min);
    EXPECT_EQ(active().phaseRemainingAt(clock->peek()), 5min);
    send(FocusResumeRequested{});
    EXPECT_EQ(bloc->state().timer->remaining, 5min);
    // The pause covers both sides of the skip: 3 minutes before it and 20 after. None of it is
    // taken from the break, which starts with its full 5 minutes and has 3 left after 2 minutes of
    // running.
    EXPECT_EQ(active().accumulatedPause, 23min);
    clock->advance(2min);
    send(FocusTicked{});
    EXPECT_EQ(bloc->state().timer->remaining, 3min);
}

TEST_F(FocusBlocTest, APauseSentDuringATickStaysPausedInStateAndStore)
{
    // No settling between the two events below, so both are queued together. The tick moves the
    // session to the break first, and the pause must then apply to that new phase and not write
    // the old one back.
    startSession(2);
    clock->advance(25min);
    // The tick's phase change and the pause are handled one after the other.
    bloc->add(FocusTicked{});
    bloc->add(FocusPauseRequested{});
    settle();
    EXPECT_EQ(active().status, FocusSessionStatus::paused);
    EXPECT_EQ(stored().status, FocusSessionStatus::paused);
    EXPECT_EQ(stored().currentPhase, FocusTimerPhase::shortBreak);
    // Ticks after it change nothing.
    clock->advance(10min);
    send(FocusTicked{});
    EXPECT_EQ(stored().status, FocusSessionStatus::paused);
    // Equal revisions show that the state and the store hold the same write.
    EXPECT_EQ(stored().revision, active().revision);
}

TEST_F(FocusBlocTest, AStartWhileASessionIsUnfinishedAsksAndTheAnswersAct)
{
    startSession(1);
    // A paused session counts as unfinished too and blocks a new start.
    send(FocusPauseRequested{});
    const QString first = active().id;
    send(FocusSessionStartRequested{30, 5, 15, 2});
    EXPECT_EQ(bloc->state().status, FocusViewStatus::conflict);
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"یک جلسهٔ تمرکز ناتمام وجود دارد."_s));
    ASSERT_TRUE(bloc->state().pendingStart);
    // The requested session is not stored before the question is answered; its values wait in
    // `pendingStart`.
    EXPECT_EQ(repository->getSessions().size(), 1);

    // Cancelling returns to the earlier session as it was, still paused, hence no ticker.
    send(FocusConflictResolved{FocusConflictResolution::cancel});
    EXPECT_EQ(bloc->state().status, FocusViewStatus::ready);
    EXPECT_EQ(active().id, first);
    EXPECT_FALSE(bloc->isTicking());

    send(FocusSessionStartRequested{30, 5, 15, 2});
    // The answer carries no durations, so the 30 minutes and 2 rounds checked below come from the
    // waiting start. The earlier session is kept as interrupted, not as completed.
    send(FocusConflictResolved{FocusConflictResolution::savePreviousAndStart});
    EXPECT_EQ(repository->getSession(first)->status, FocusSessionStatus::interrupted);
    EXPECT_NE(active().id, first);
    EXPECT_EQ(active().plannedDuration, 30min);
    EXPECT_EQ(bloc->state().totalRounds, 2);
    EXPECT_TRUE(bloc->isTicking());
}

TEST_F(FocusBlocTest, AFailedStartShowsTheUseCaseMessage)
{
    // 16 × 60 + 1 = 961 minutes, one above the longest round allowed. The state carries the
    // failure and nothing is stored.
    send(FocusSessionStartRequested{16 * 60 + 1, 5, 15, 1});
    EXPECT_EQ(bloc->state().status, FocusViewStatus::failure);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_THAT(bloc->state().failure->message(), PersianTextEq(u"مدت هر راند باید بین یک دقیقه و ۱۶ ساعت باشد."_s));
    EXPECT_TRUE(repository->getSessions().isEmpty());
}

TEST_F(FocusBlocTest, APausedSessionLoadsAsPausedWithItsTimeAndNoTicker)
{
    startSession(1);
    clock->advance(5min);
    send(FocusPauseRequested{});
    bloc->close();
    bloc = makeBloc();
    clock->advance(2h);
    send(FocusStarted{});
    EXPECT_EQ(active().status, FocusSessionStatus::paused);
    // 5 of the 25 minutes had run before the pause; the 2 hours with the program closed belong to
    // the pause and take nothing away.
    EXPECT_EQ(bloc->state().timer->remaining, 20min);
    EXPECT_FALSE(bloc->isTicking());
    // Unlike a load that finds the session run out, this one tells the user, and it shows the
    // notice again with the paused title.
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"یک جلسهٔ تمرکز قبلی آمادهٔ ادامه است."_s));
    EXPECT_THAT(facility->shown.last().title, PersianTextEq(u"تمرکز در حالت مکث"_s));
}

TEST_F(FocusBlocTest, FinishingEndsWithItsStatusAndMessage)
{
    startSession(1);
    const QString id = active().id;
    clock->advance(12min);
    // Stores the session as stopped with the 12 minutes reached. The three ways to finish differ
    // in status and message, and each frees the machine for the next start.
    send(FocusCancelRequested{});
    EXPECT_EQ(repository->getSession(id)->status, FocusSessionStatus::stopped);
    EXPECT_EQ(repository->getSession(id)->actualDuration, 12min);
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"جلسه پایان یافت و آمار آن ذخیره شد."_s));
    EXPECT_FALSE(bloc->state().activeSession);

    startSession(1);
    send(FocusAbandonRequested{});
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"جلسه به‌عنوان رهاشده ذخیره شد."_s));

    startSession(1);
    clock->advance(3min);
    send(FocusCompleteRequested{});
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"جلسهٔ تمرکز کامل شد."_s));
    EXPECT_EQ(stored().status, FocusSessionStatus::completed);
    // Completing by hand credits the 3 minutes that ran and does not fill up to the planned 25.
    EXPECT_EQ(stored().actualDuration, 3min);
    // Nothing to finish now: dropped, the message stays.
    send(FocusCompleteRequested{});
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"جلسهٔ تمرکز کامل شد."_s));
}

TEST_F(FocusBlocTest, ClosingRemovesTheNotice)
{
    startSession(1);
    EXPECT_EQ(facility->shown.size(), 1);
    bloc->close();
    // Gives the event loop some turns, so that a removal which is still under way after close()
    // can finish before it is checked.
    testing::pumpTurns();
    EXPECT_EQ(facility->cancelled, QList<int>{41001});
    // The window fake outlives the machine, so a listener left behind would be called for a closed
    // one.
    EXPECT_FALSE(window->hasListener());
}

} // namespace
} // namespace vevuvi
