// The review machine over the real use cases and store: loading, edits, submission, the kept
// edits across a sync and the history.
#include "features/nightly_review/presentation/nightly_review_bloc.h"

#include "features/nightly_review/nightly_review_fixture.h"

#include "support/event_pump.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::kReviewEvening;
using testing::PersianTextEq;
using testing::reviewTaskFields;

// Keeps the order, so the checks cover the order of the tasks as well.
QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &task : tasks)
        ids << task.id();
    return ids;
}

// Drives the machine by events only and reads its state, with nothing faked between it and the
// store. `statuses` gets one entry for each change signalled, so a test can check the path and not
// only the end.
class NightlyReviewBlocTest : public testing::NightlyReviewStoreFixture {
protected:
    void SetUp() override
    {
        // Creates the use cases and repositories that are handed to the machine next.
        NightlyReviewStoreFixture::SetUp();
        bloc = std::make_shared<NightlyReviewBloc>(NightlyReviewBloc::Dependencies{
            .getUnfinishedTasks = std::make_shared<GetUnfinishedTasks>(tasks, evaluator),
            .submitNightlyReview = submit,
            .generateCoachingMessage =
                std::make_shared<GenerateCoachingMessage>(std::make_shared<CoachingMessageGenerator>()),
            .repository = reviews,
            .clock = clock,
        });
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { statuses.push_back(bloc->state().status); });
    }
    // Also runs after tests that have closed the machine themselves, so closing has to bear a
    // second call.
    void TearDown() override { bloc->close(); }

    // Adds the event and runs the loop until the machine is idle again.
    void send(NightlyReviewEvent event)
    {
        // An event is only queued here and is handled as the loop runs, so the state must not be
        // read before the queue is empty. A failed ASSERT leaves this function but not the test
        // that called it.
        bloc->add(std::move(event));
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }
    // Without a date the machine takes the day from the clock.
    void start() { send(NightlyReviewStarted{u"u1"_s, std::nullopt}); }

    std::shared_ptr<NightlyReviewBloc> bloc;
    std::vector<NightlyReviewStatus> statuses;
};

// Before a start there is no user and no day to submit for, so the event passes without even a
// change signal.
TEST_F(NightlyReviewBlocTest, ASubmitBeforeAStartChangesNothing)
{
    send(NightlyReviewSubmitRequested{});
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(bloc->state().status, NightlyReviewStatus::initial);
}

TEST_F(NightlyReviewBlocTest, EditsThenSubmitStoreTheReviewAndAStartReloadsIt)
{
    store(reviewTaskFields(u"a"_s));
    store(reviewTaskFields(u"b"_s));
    start();
    // A reference, not a copy: the checks below read the state as it is after each event.
    const NightlyReviewState &s = bloc->state();
    EXPECT_EQ(s.status, NightlyReviewStatus::ready);
    EXPECT_EQ(s.date, kReviewEvening);
    EXPECT_EQ(idsOf(s.unfinished), (QStringList{u"a"_s, u"b"_s}));

    // Only focus is set. Fields left out of the event keep their values, so mood and anxiety stay
    // at the starting value 5.
    send(NightlyReviewScoresChanged{.focus = 3});
    EXPECT_EQ(std::tuple(s.mood, s.focus, s.anxiety), std::tuple(5, 3, 5));
    send(NightlyReviewScoresChanged{.mood = 7, .anxiety = 9});
    send(NightlyReviewNotesChanged{u"شب آرام"_s});
    send(NightlyReviewDecisionChanged{DeferredTaskDecision(u"a"_s, DeferredTaskAction::delete_)});
    send(NightlyReviewDecisionChanged{DeferredTaskDecision(u"b"_s, DeferredTaskAction::keep)});
    // The second decision for a replaces the first but keeps its place ahead of b, so two
    // decisions remain and not three.
    send(NightlyReviewDecisionChanged{
        DeferredTaskDecision(u"a"_s, DeferredTaskAction::reschedule, kReviewEvening.add(24h))});
    ASSERT_EQ(s.decisions.size(), 2);
    EXPECT_EQ(s.decisions[0].first, u"a"_s);
    EXPECT_EQ(s.decisions[0].second.action(), DeferredTaskAction::reschedule);

    // Drops what the edits recorded, so that only the path of the submission is compared.
    statuses.clear();
    send(NightlyReviewSubmitRequested{});
    EXPECT_EQ(statuses, (std::vector{NightlyReviewStatus::submitting, NightlyReviewStatus::success}));
    ASSERT_TRUE(s.saved && s.coachingMessage);
    EXPECT_THAT(
        s.coachingMessage->text,
        PersianTextEq(
            u"لازم نیست همه‌چیز را همین امشب حل کنی. فقط یک تصمیم کوچک برای فردا کافی است."_s));
    // Only the last choice for a was applied: the task was deferred once and not deleted, as the
    // replaced decision would have done.
    EXPECT_EQ(task(u"a"_s)->deferCount(), 1);

    // A fresh start of the day reads the stored review back; the result stays.
    send(NightlyReviewScoresChanged{.mood = 2});
    // The review was stored with mood 7, and the 2 exists only in the machine. Names the day
    // explicitly, but it is the same day the clock gave before.
    send(NightlyReviewStarted{u"u1"_s, kReviewEvening});
    EXPECT_EQ(bloc->state().status, NightlyReviewStatus::ready);
    EXPECT_EQ(bloc->state().mood, 2) << "an unsent edit survives a start of the same day";
    bloc->close();
}

TEST_F(NightlyReviewBlocTest, AStartOfTheSameDayKeepsUnsentEditsAndRefreshesTheTasks)
{
    store(reviewTaskFields(u"a"_s));
    start();
    send(NightlyReviewScoresChanged{.mood = 8});
    send(NightlyReviewNotesChanged{u"نیمه‌کاره"_s});
    // Stored behind the machine's back, as a sync would do it. The machine learns of the task from
    // the next start.
    store(reviewTaskFields(u"synced"_s));
    send(NightlyReviewStarted{u"u1"_s, bloc->state().date});
    EXPECT_EQ(bloc->state().mood, 8);
    EXPECT_EQ(bloc->state().notes, u"نیمه‌کاره"_s);
    EXPECT_EQ(idsOf(bloc->state().unfinished), (QStringList{u"a"_s, u"synced"_s}));

    // Another user's day starts afresh.
    send(NightlyReviewStarted{u"u2"_s, bloc->state().date});
    // Edits are kept for the same user and day only. For u2 on that same day, mood is back at its
    // starting value and the notes are empty.
    EXPECT_EQ(bloc->state().mood, 5);
    EXPECT_TRUE(bloc->state().notes.isEmpty());
}

TEST_F(NightlyReviewBlocTest, ASecondSubmissionOfTheDayLoadsAndKeepsTheFirstsDecisions)
{
    store(reviewTaskFields(u"moved"_s));
    store(reviewTaskFields(u"gone"_s));
    start();
    send(NightlyReviewDecisionChanged{
        DeferredTaskDecision(u"moved"_s, DeferredTaskAction::reschedule, kReviewEvening.add(24h))});
    send(NightlyReviewDecisionChanged{DeferredTaskDecision(u"gone"_s, DeferredTaskAction::delete_)});
    send(NightlyReviewSubmitRequested{});
    ASSERT_EQ(bloc->state().status, NightlyReviewStatus::success);

    // Starting again after a success brings back the two stored decisions. If they were lost here,
    // the next submission would store the review without them.
    send(NightlyReviewStarted{u"u1"_s, kReviewEvening});
    EXPECT_EQ(bloc->state().decisions.size(), 2);
    send(NightlyReviewScoresChanged{.mood = 9});
    send(NightlyReviewSubmitRequested{});
    ASSERT_EQ(bloc->state().status, NightlyReviewStatus::success);
    // Submitting again raised the revision of the same review. The reschedule, sent along
    // unchanged, was not applied a second time, so the task still counts one deferral.
    EXPECT_EQ(bloc->state().saved->revision, 2);
    EXPECT_EQ(task(u"moved"_s)->deferCount(), 1);
}

// The task has no estimate, so cutting it is refused in the middle of the submission. The edits
// must outlast that, so that the user can change the decision and submit again.
TEST_F(NightlyReviewBlocTest, AFailedSubmissionKeepsTheEditsAndNamesTheFailure)
{
    store(reviewTaskFields(u"plain"_s));
    start();
    send(NightlyReviewScoresChanged{.mood = 4});
    send(NightlyReviewDecisionChanged{DeferredTaskDecision(u"plain"_s, DeferredTaskAction::reduceScope)});
    send(NightlyReviewSubmitRequested{});
    const NightlyReviewState &s = bloc->state();
    ASSERT_EQ(s.status, NightlyReviewStatus::failure);
    ASSERT_TRUE(s.failure);
    EXPECT_THAT(
        s.failure->message(),
        PersianTextEq(u"برای سبک‌کردن این کار، ابتدا مدت تخمینی مشخص کن."_s));
    EXPECT_EQ(s.mood, 4);
    EXPECT_EQ(s.decisions.size(), 1);
    // Nothing was stored, so there is no result to show beside the failure.
    EXPECT_FALSE(s.saved);
}

TEST_F(NightlyReviewBlocTest, AMachineClosedDuringASubmissionStoresNothing)
{
    store(reviewTaskFields(u"gone"_s));
    start();
    send(NightlyReviewDecisionChanged{DeferredTaskDecision(u"gone"_s, DeferredTaskAction::delete_)});
    // The account shell closes the machine while the task's deletion is announced.
    dispatcher->registerHandler<DomainEvent>({this, QStringLiteral("close")},
                                             [this](std::shared_ptr<const DomainEvent>) { bloc->close(); });
    // Adds the event directly and waits for the machine to close, not for an empty queue as `send`
    // does.
    bloc->add(NightlyReviewSubmitRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->isClosed(); }));
    // Gives the interrupted submission time to store the review if it were still going to.
    testing::pumpTurns();
    EXPECT_FALSE(task(u"gone"_s));
    EXPECT_FALSE(testing::waitFor(reviews->getForDate(kReviewEvening, u"u1"_s)));
    // The deletion had already happened and stays, but a closed machine takes on no further state:
    // it remains at submitting, with neither success nor failure.
    EXPECT_EQ(bloc->state().status, NightlyReviewStatus::submitting);
}

TEST_F(NightlyReviewBlocTest, TheHistoryListsEveryUsersReviewsNewestFirst)
{
    start();
    send(NightlyReviewSubmitRequested{});
    // The review of u2 is stored second but belongs to the day before. Its second place in the
    // history thus shows that the review date sorts the list, not the time of writing.
    send(NightlyReviewStarted{u"u2"_s, kReviewEvening.subtract(24h)});
    send(NightlyReviewSubmitRequested{});
    statuses.clear();
    send(NightlyReviewHistoryRequested{});
    EXPECT_EQ(statuses, (std::vector{NightlyReviewStatus::loading, NightlyReviewStatus::ready}));
    ASSERT_EQ(bloc->state().history.size(), 2);
    EXPECT_EQ(bloc->state().history[0].userId, u"u1"_s);
    EXPECT_EQ(bloc->state().history[1].userId, u"u2"_s);
}

} // namespace
} // namespace vevuvi
