// Starting, pausing, resuming, completing and ending focus sessions on a real store.
#include "features/focus_timer/domain/usecases/focus_use_cases.h"

#include "core/errors/app_exception.h"

#include "../../focus_store_fixture.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

class FocusUseCasesTest : public testing::FocusStoreFixture {
protected:
    // Returns the message of the AppException the call throws. Other exception types pass through
    // and fail the test by themselves. A call that throws nothing is recorded as a failure, and
    // the empty text returned lets the test go on.
    template <typename F>
    static QString failure(F &&call)
    {
        try {
            call();
        } catch (const AppException &error) {
            return error.message();
        }
        ADD_FAILURE() << "no exception";
        return {};
    }

    // The default is 25 minutes of focus, breaks of 5 and 15 minutes, and one round.
    FocusSession startSession(FocusStartRequest request = {25min, 5min, 15min, 1})
    {
        return vevuvi::testing::waitFor(start->call(std::move(request)));
    }

    // Waits for a use case and hands back its result. An exception from the task comes out of this
    // call, which is what lets failure() catch refusals.
    template <typename T>
    static T run(QCoro::Task<T> &&task)
    {
        return vevuvi::testing::waitFor(std::move(task));
    }

    // The base fixture comes first, since the five use cases share its repository and clock.
    // Sharing them lets one use case see what another has stored.
    void SetUp() override
    {
        FocusStoreFixture::SetUp();
        start = std::make_unique<StartFocusSession>(repository, clock);
        pause = std::make_unique<PauseFocusSession>(repository, clock);
        resume = std::make_unique<ResumeFocusSession>(repository, clock);
        complete = std::make_unique<CompleteFocusSession>(repository, clock);
        end = std::make_unique<EndFocusSession>(repository, clock);
    }

    std::unique_ptr<StartFocusSession> start;
    std::unique_ptr<PauseFocusSession> pause;
    std::unique_ptr<ResumeFocusSession> resume;
    std::unique_ptr<CompleteFocusSession> complete;
    std::unique_ptr<EndFocusSession> end;
};

TEST_F(FocusUseCasesTest, StartsANewSessionWithTrimmedSourcesAtRevisionOne)
{
    // The padded source type is trimmed to "book", and a source id of nothing but spaces becomes
    // absent instead of an empty string.
    const FocusSession s = startSession({25min, 5min, 15min, 4, u"t1"_s, u" book "_s, u"   "_s, std::nullopt});
    // 36 characters is the text form of a UUID. Index 14 follows 8 digits, a dash, 4 digits and a
    // dash, which is where the version digit stands, here 7.
    EXPECT_EQ(s.id.size(), 36);
    EXPECT_EQ(s.id[14], u'7');
    EXPECT_EQ(s.taskId, u"t1"_s);
    EXPECT_EQ(s.sourceType, u"book"_s);
    EXPECT_FALSE(s.sourceId);
    EXPECT_EQ(s.startedAt, clock->peek());
    EXPECT_EQ(s.phaseStartedAt, clock->peek());
    EXPECT_EQ(s.status, FocusSessionStatus::active);
    EXPECT_EQ(s.totalRounds, 4);
    EXPECT_EQ(s.revision, 1);
    // Compares the whole session with the stored one, so a field lost on the way to the store is
    // noticed.
    EXPECT_EQ(repository->getSession(s.id), s);
    EXPECT_EQ(eventNames(), QStringList{u"focus_session.data_changed"_s});
}

// One row of the refusal table: a request with a single bad value and the message it must produce.
struct RefusedStart {
    FocusStartRequest request;
    const char16_t *message;
};

// Adds a parameter to the fixture, so each row runs as its own test with a fresh SetUp.
class FocusStartValidationTest : public FocusUseCasesTest, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(FocusStartValidationTest, RefusesAndWritesNothing)
{
    EXPECT_THAT(failure([&] { startSession(GetParam().request); }),
                PersianTextEq(QString::fromUtf16(GetParam().message)));
    // The check has to come before the write, so a refused request leaves no session behind.
    EXPECT_TRUE(repository->getSessions().isEmpty());
}

// The rows sit outside the limits: a minute over 16 hours, a second under one minute, a break of
// zero, and 0 and 101 rounds. The next test accepts the upper limits themselves, 16 hours and 100
// rounds.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FocusStartValidationTest,
    ::testing::Values(RefusedStart{{16h + 1min, 5min, 15min, 1}, u"مدت هر راند باید بین یک دقیقه و ۱۶ ساعت باشد."},
                      RefusedStart{{59s, 5min, 15min, 1}, u"مدت هر راند باید بین یک دقیقه و ۱۶ ساعت باشد."},
                      RefusedStart{{25min, 5min, 0min, 1}, u"مدت استراحت باید بیشتر از صفر باشد."},
                      RefusedStart{{25min, 5min, 15min, 0}, u"تعداد راند باید بین ۱ تا ۱۰۰ باشد."},
                      RefusedStart{{25min, 5min, 15min, 101}, u"تعداد راند باید بین ۱ تا ۱۰۰ باشد."}));

TEST_F(FocusUseCasesTest, AcceptsSixteenHoursAndRefusesASecondUnfinishedSession)
{
    const FocusSession first = startSession({16h, 5min, 15min, 100});
    // A paused session counts as unfinished too, so it blocks a new start just as a running one
    // does.
    run(pause->call(first.id));
    // Drops the events of the start and the pause, so the check below speaks for the refused start
    // alone.
    events.clear();
    EXPECT_THAT(failure([&] { startSession(); }), PersianTextEq(u"یک جلسهٔ تمرکز ناتمام وجود دارد."_s));
    EXPECT_EQ(repository->getSessions().size(), 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(FocusUseCasesTest, APauseAndResumeKeepTheRemainingTimeAndCountOneInterruption)
{
    const FocusSession s = startSession();
    clock->advance(5min);
    const FocusSession paused = run(pause->call(s.id));
    EXPECT_EQ(paused.status, FocusSessionStatus::paused);
    EXPECT_EQ(paused.pausedAt, clock->peek());
    EXPECT_EQ(paused.interruptionCount, 1);
    EXPECT_EQ(paused.revision, 2);
    // 5 of the 25 minutes have run, and the open pause has no length yet.
    const Duration remaining = paused.phaseRemainingAt(clock->peek());
    EXPECT_EQ(remaining, 20min);

    clock->advance(10min);
    const FocusSession resumed = run(resume->call(s.id));
    EXPECT_EQ(resumed.status, FocusSessionStatus::active);
    EXPECT_FALSE(resumed.pausedAt);
    EXPECT_EQ(resumed.accumulatedPause, 10min);
    // Resuming does not shift the phase start. The closed pause is subtracted instead: 15 minutes
    // since the start less 10 paused is 5 elapsed, which leaves the same 20.
    EXPECT_EQ(resumed.phaseStartedAt, s.phaseStartedAt);
    EXPECT_EQ(resumed.phaseRemainingAt(clock->peek()), remaining);
    ASSERT_EQ(resumed.pauseIntervals.size(), 1);
    EXPECT_EQ(resumed.pauseIntervals[0].endedAt, clock->peek());
}

TEST_F(FocusUseCasesTest, RepeatedPausesAndResumesChangeNothing)
{
    const FocusSession s = startSession();
    // Resuming a session that is already running hands it back unchanged instead of refusing it,
    // so the revision stays at 1.
    EXPECT_EQ(run(resume->call(s.id)).revision, 1);
    run(pause->call(s.id));
    events.clear();
    // The first pause made revision 2. The second writes nothing, so there is neither a new
    // revision nor an event.
    EXPECT_EQ(run(pause->call(s.id)).revision, 2);
    EXPECT_TRUE(events.empty());
}

TEST_F(FocusUseCasesTest, RefusesChangesThatDoNotFitTheStatus)
{
    EXPECT_THAT(failure([&] { run(pause->call(u"nope"_s)); }), PersianTextEq(u"جلسه پیدا نشد."_s));
    // The status is checked before anything is read.
    EXPECT_THAT(failure([&] { run(end->call(u"nope"_s, FocusSessionStatus::active)); }),
                PersianTextEq(u"وضعیت پایان معتبر نیست."_s));
    const FocusSession s = startSession();
    EXPECT_THAT(failure([&] { run(resume->call(u"nope"_s)); }), PersianTextEq(u"جلسه پیدا نشد."_s));
    const FocusSession done = run(complete->call(s.id));
    // A finished session is refused here, unlike a paused one, for which a second pause is
    // accepted as a no-op.
    EXPECT_THAT(failure([&] { run(pause->call(s.id)); }), PersianTextEq(u"جلسه در حال اجرا نیست."_s));
    EXPECT_THAT(failure([&] { run(resume->call(s.id)); }), PersianTextEq(u"جلسه در وضعیت مکث نیست."_s));
    events.clear();
    // Finishing twice returns the stored session as it is. Asking for stopped does not overwrite
    // the completed status.
    EXPECT_EQ(run(complete->call(s.id)), done);
    EXPECT_EQ(run(end->call(s.id, FocusSessionStatus::stopped)), done);
    EXPECT_TRUE(events.empty());
}

TEST_F(FocusUseCasesTest, CompletingAPausedSessionClosesThePauseAndLeavesItsTimeOut)
{
    const FocusSession s = startSession();
    clock->advance(8min);
    run(pause->call(s.id));
    clock->advance(30min);
    events.clear();
    // 38 minutes have passed since the start and 30 of them were paused, so 8 are credited. The
    // open pause is closed at the moment of completion.
    const FocusSession done = run(complete->call(s.id));
    EXPECT_EQ(done.status, FocusSessionStatus::completed);
    EXPECT_EQ(done.endedAt, clock->peek());
    EXPECT_FALSE(done.pausedAt);
    EXPECT_EQ(done.actualDuration, 8min);
    EXPECT_EQ(done.accumulatedPause, 30min);
    EXPECT_EQ(done.pauseIntervals.last().endedAt, clock->peek());
    // The data change is announced before the completion. The extra parentheses keep the macro
    // from splitting the list at its comma.
    EXPECT_EQ(eventNames(), (QStringList{u"focus_session.data_changed"_s, u"focus_session.completed"_s}));
}

TEST_F(FocusUseCasesTest, EndingCreditsTheFocusSoFarAndAGivenActualDurationWins)
{
    const FocusSession s = startSession();
    clock->advance(10min);
    // No duration is given, so the 10 minutes of focus run so far become the actual duration.
    const FocusSession ended = run(end->call(s.id, FocusSessionStatus::interrupted));
    EXPECT_EQ(ended.status, FocusSessionStatus::interrupted);
    EXPECT_EQ(ended.actualDuration, 10min);
    EXPECT_EQ(ended.endedAt, clock->peek());

    // Allowed because the first session has ended; an unfinished one would refuse this start.
    const FocusSession other = startSession();
    // A given duration below zero is stored as zero.
    EXPECT_EQ(run(complete->call(other.id, Duration(-5min))).actualDuration, 0us);
}

} // namespace
} // namespace vevuvi
