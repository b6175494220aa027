// The day's evaluation, the decisions applied to real tasks, the submission over a real store
// and the coaching rules.
#include "features/nightly_review/domain/usecases/nightly_review_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "features/nightly_review/nightly_review_fixture.h"

#include "support/expect_throws.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::PersianTextEq;
using testing::reviewTaskFields;

// The moment the fixture's clock stands at, so the evaluated day and the "now" of a submission
// agree.
const DateTime kEvening = testing::kReviewEvening;

// Keeps the order, so the checks also cover the order in which tasks are returned.
QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &task : tasks)
        ids << task.id();
    return ids;
}

// Four of the eight tasks count for the day: done1, due, cancelled and done2. Two of them are
// completed, which gives 2 / 4 = 0.5. Counting the archived task too would make it 2 / 5 = 0.4.
TEST(DailyReviewEvaluatorTest, CountsTheDaysTasksByTheirPlannedTime)
{
    const DateTime tomorrow = kEvening.add(24h);
    // The scheduled time goes before the due time: movedAway is due this evening but scheduled for
    // tomorrow, so it is out, while due has no schedule and counts by its due time. Midnight at
    // the start of the day is in, the next midnight is out, and a task with neither time belongs
    // to no day.
    const QList<Task> tasks{
        Task(reviewTaskFields(u"done1"_s, TaskStatus::completed)),
        Task(reviewTaskFields(u"due"_s, TaskStatus::planned, std::nullopt, kEvening)),
        Task(reviewTaskFields(u"movedAway"_s, TaskStatus::planned, tomorrow, kEvening)),
        Task(reviewTaskFields(u"cancelled"_s, TaskStatus::cancelled)),
        Task(reviewTaskFields(u"archived"_s, TaskStatus::archived)),
        Task(reviewTaskFields(u"done2"_s, TaskStatus::completed, DateTime::local(2025, 6, 15, 0, 0))),
        Task(reviewTaskFields(u"undated"_s, TaskStatus::planned, std::nullopt)),
        Task(reviewTaskFields(u"nextMidnight"_s, TaskStatus::planned, DateTime::local(2025, 6, 16, 0, 0))),
    };
    const DailyReviewEvaluation evaluation = DailyReviewEvaluator().evaluate(kEvening, tasks);
    // A cancelled task counts as unfinished. The ids come in the order of the input, although due
    // has the later time of the two.
    EXPECT_EQ(idsOf(evaluation.unfinished), (QStringList{u"due"_s, u"cancelled"_s}));
    EXPECT_DOUBLE_EQ(evaluation.completionRate, 0.5);

    // A day without tasks has the rate 0 instead of a division by zero.
    const DailyReviewEvaluation empty = DailyReviewEvaluator().evaluate(kEvening, {});
    EXPECT_TRUE(empty.unfinished.isEmpty());
    EXPECT_EQ(empty.completionRate, 0);
}

TEST(CoachingMessageGeneratorTest, TheFirstRuleThatHoldsGivesTheText)
{
    struct Case {
        int anxiety;
        double rate;
        int focus;
        QString text;
    };
    // The rows overlap on purpose to fix the order of the rules. Anxiety 8 wins even over a
    // completion rate of 1.0; anxiety 7 no longer does, so a rate of 0.8 wins over the low focus
    // of 2; at a rate of 0.5 that focus decides. The last row meets none of these and gets the
    // closing text.
    const Case cases[] = {
        {9, 0.0, 2,
         u"لازم نیست همه‌چیز را همین امشب حل کنی. فقط یک تصمیم کوچک برای فردا کافی است."_s},
        {8, 1.0, 5,
         u"لازم نیست همه‌چیز را همین امشب حل کنی. فقط یک تصمیم کوچک برای فردا کافی است."_s},
        {7, 0.8, 2, u"بخش زیادی از برنامه انجام شد. فردا همین ریتم را با ظرفیت واقعی خودت ادامه بده."_s},
        {3, 0.5, 2,
         u"یک کار کوتاه و روشن برای شروع انتخاب کن؛ شروع آسان اغلب تمرکز را برمی‌گرداند."_s},
        {5, 0.0, 5, u"آنچه انجام نشد اطلاعاتی دربارهٔ ظرفیت امروز است، نه حکمی دربارهٔ ارزش تو."_s},
    };
    for (const Case &c : cases) {
        // Only the three fields the rules are tried on are set; the others keep their defaults.
        NightlyReview review;
        review.anxietyScore = c.anxiety;
        review.completionRate = c.rate;
        review.focusScore = c.focus;
        EXPECT_THAT(GenerateCoachingMessage(std::make_shared<CoachingMessageGenerator>())(review).text,
                    PersianTextEq(c.text))
            << c.anxiety << ' ' << c.rate << ' ' << c.focus;
    }
}

TEST(ApplyTaskRescueDecisionTest, ReduceScopeShortensTheEstimate)
{
    // Long estimates shrink to 60 percent: 3600 seconds give 2160 and 600 give 360. For 360 that
    // would be 216, but the result is held at 300. An estimate of 300 can't shrink to 300, so it
    // loses one minute instead and gives 240, just as 120 gives 60.
    const std::pair<qint64, qint64> cases[] = {
        {3600, 2160}, {1800, 1080}, {600, 360}, {360, 300}, {300, 240},
        {120, 60},    {60, 60},     {61, 1},    {30, 60},   {301, 300},
    };
    for (const auto &[seconds, reduced] : cases)
        EXPECT_EQ(ApplyTaskRescueDecision::reducedSeconds(seconds), reduced) << seconds;
}

// Offers two ways in: `decide` applies a single decision to a task without storing a review, and
// `run` sends the evening through the complete submission.
class NightlyReviewSubmissionTest : public testing::NightlyReviewStoreFixture {
protected:
    void decide(DeferredTaskDecision decision) { testing::waitFor((*apply)(std::move(decision))); }
    // Mood and focus are fixed; anxiety can be chosen because one test follows it into the
    // announced event. The spaces around the note are there on purpose, to show that the stored
    // note is trimmed. Without a `stopped` function the submission runs to its end.
    NightlyReview run(QList<DeferredTaskDecision> decisions, int anxiety = 5, SubmitNightlyReview::Stopped stopped = {})
    {
        return testing::waitFor(
            (*submit)(SubmitNightlyReviewInput{u"u1"_s, kEvening, MoodScore(6), FocusScore(5), AnxietyScore(anxiety),
                                               u"  یادداشت  "_s, std::move(decisions)},
                      std::move(stopped)));
    }
};

TEST_F(NightlyReviewSubmissionTest, EachActionChangesItsTask)
{
    TaskFields estimated = reviewTaskFields(u"long"_s);
    estimated.estimatedDuration = 60min;
    store(estimated);
    TaskFields versions = reviewTaskFields(u"small"_s, TaskStatus::inProgress);
    // The first version is not a minimum and the two after it are, so the check tells "the first
    // minimum version" apart from "the first version" and "the last minimum version".
    versions.versions = {TaskVersion{.id = u"full"_s}, TaskVersion{.id = u"min1"_s, .isMinimum = true},
                         TaskVersion{.id = u"min2"_s, .isMinimum = true}};
    store(versions);
    store(reviewTaskFields(u"later"_s));
    store(reviewTaskFields(u"gone"_s));
    const DateTime target = DateTime::local(2025, 6, 16, 18, 30);

    // 60 minutes are 3600 seconds, which are cut to 2160, or 36 minutes. The change raises the
    // task's revision from 1 to 2.
    decide(DeferredTaskDecision(u"long"_s, DeferredTaskAction::reduceScope));
    EXPECT_EQ(task(u"long"_s)->estimatedDuration(), Duration(36min));
    EXPECT_EQ(task(u"long"_s)->revision(), 2);
    // The task was in progress. Switching to the smaller version also puts it back to planned.
    decide(DeferredTaskDecision(u"small"_s, DeferredTaskAction::useMinimumVersion));
    EXPECT_EQ(task(u"small"_s)->activeVersionId(), u"min1"_s);
    EXPECT_EQ(task(u"small"_s)->status(), TaskStatus::planned);
    // Both times move to the target, even though the task had no due time before, and the move is
    // counted as a deferral.
    decide(DeferredTaskDecision(u"later"_s, DeferredTaskAction::reschedule, target));
    // Compares the instants in microseconds, so it makes no difference whether the stored time is
    // held as local time or UTC.
    EXPECT_EQ(task(u"later"_s)->scheduledAt()->microsecondsSinceEpoch(), target.microsecondsSinceEpoch());
    EXPECT_EQ(task(u"later"_s)->dueAt()->microsecondsSinceEpoch(), target.microsecondsSinceEpoch());
    EXPECT_EQ(task(u"later"_s)->deferCount(), 1);
    decide(DeferredTaskDecision(u"gone"_s, DeferredTaskAction::delete_));
    EXPECT_FALSE(task(u"gone"_s));

    struct Refusal {
        DeferredTaskDecision decision;
        QString message;
    };
    store(reviewTaskFields(u"plain"_s));
    // The task plain has neither an estimate nor versions, so there is nothing to cut or to switch
    // to. Even `keep`, which would change nothing, is refused for a task that does not exist.
    const Refusal refusals[] = {
        {DeferredTaskDecision(u"plain"_s, DeferredTaskAction::reduceScope),
         u"برای سبک‌کردن این کار، ابتدا مدت تخمینی مشخص کن."_s},
        {DeferredTaskDecision(u"plain"_s, DeferredTaskAction::useMinimumVersion),
         u"نسخهٔ حداقلی برای این کار تعریف نشده است."_s},
        {DeferredTaskDecision(u"missing"_s, DeferredTaskAction::keep), u"کار پیدا نشد."_s},
    };
    for (const Refusal &r : refusals) {
        // The common base type is enough here, as the message tells the refusals apart.
        const auto error = expectThrows<AppException>([&] { decide(r.decision); });
        EXPECT_THAT(error.message(), PersianTextEq(r.message));
    }
    // The refusals happen before any write, so the revision is still the one the task was created
    // with.
    EXPECT_EQ(task(u"plain"_s)->revision(), 1);
}

// Two of the four tasks of the day are completed, which gives the rate 0.5.
TEST_F(NightlyReviewSubmissionTest, ASubmissionStoresTheDayAndAnnouncesIt)
{
    store(reviewTaskFields(u"a"_s, TaskStatus::completed));
    store(reviewTaskFields(u"b"_s, TaskStatus::completed));
    store(reviewTaskFields(u"c"_s));
    store(reviewTaskFields(u"d"_s));
    const NightlyReview first = run({DeferredTaskDecision(u"c"_s, DeferredTaskAction::delete_)}, 9);
    EXPECT_DOUBLE_EQ(first.completionRate, 0.5);
    // Counted before tonight's decisions.
    EXPECT_EQ(first.unfinishedTaskIds, (QStringList{u"c"_s, u"d"_s}));
    EXPECT_EQ(first.notes, u"یادداشت"_s);
    EXPECT_EQ(first.revision, 1);
    EXPECT_FALSE(task(u"c"_s));
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]->reviewId(), first.id);
    EXPECT_EQ(submitted[0]->anxietyScore(), 9);
    // Still two, although c has been deleted by the time of the event: the count is that of the
    // stored review, not that of the tasks left.
    EXPECT_EQ(submitted[0]->unfinishedTaskCount(), 2);
    EXPECT_EQ(testing::waitFor(reviews->getForDate(kEvening, u"u1"_s))->id, first.id);
}

// Submits the same evening three times. Cutting an estimate or deferring a task again would change
// it each time, so a decision must take effect once and not with every submission.
TEST_F(NightlyReviewSubmissionTest, ALaterSubmissionAppliesOnlyTheDecisionsThatChanged)
{
    TaskFields estimated = reviewTaskFields(u"long"_s);
    estimated.estimatedDuration = 60min;
    store(estimated);
    store(reviewTaskFields(u"moved"_s));
    store(reviewTaskFields(u"gone"_s));
    const DateTime tomorrow = DateTime::local(2025, 6, 16, 21, 30);
    const QList<DeferredTaskDecision> tonight{
        DeferredTaskDecision(u"long"_s, DeferredTaskAction::reduceScope),
        DeferredTaskDecision(u"moved"_s, DeferredTaskAction::reschedule, tomorrow),
        DeferredTaskDecision(u"gone"_s, DeferredTaskAction::delete_)};
    const NightlyReview first = run(tonight);
    // The clock does not move by itself. Setting it ahead gives the second submission another
    // "now", so an equal creation time proves that the first one was kept.
    clock->setNow(kEvening.add(10min).toUtc());
    QList<DeferredTaskDecision> again = tonight;
    // The same day at another hour is the same choice.
    again[1] = DeferredTaskDecision(u"moved"_s, DeferredTaskAction::reschedule, tomorrow.add(1h));
    const NightlyReview second = run(again);
    EXPECT_EQ(second.id, first.id);
    EXPECT_TRUE(second.createdAt.isAtSameMomentAs(first.createdAt));
    EXPECT_EQ(second.revision, 2);
    // Still 36 minutes: a repeated cut would have shortened the estimate further. The deletion is
    // unchanged as well and is not applied to the missing task.
    EXPECT_EQ(task(u"long"_s)->estimatedDuration(), Duration(36min));
    EXPECT_EQ(task(u"moved"_s)->deferCount(), 1);

    // Another day is another choice.
    again[1] = DeferredTaskDecision(u"moved"_s, DeferredTaskAction::reschedule, tomorrow.add(24h));
    // The new target is a day later, so this decision alone is applied again and raises the
    // deferral count to 2. The revision rises with each submission, whether or not a decision
    // changed.
    EXPECT_EQ(run(again).revision, 3);
    EXPECT_EQ(task(u"moved"_s)->deferCount(), 2);
    // Each of the three submissions is announced, including the one that applied no decision.
    EXPECT_EQ(submitted.size(), 3u);
}

// Decisions are applied one by one in the order given, and there is no rollback. The failing one
// stands second, so that the first has already changed its task.
TEST_F(NightlyReviewSubmissionTest, AFailingDecisionKeepsTheEarlierOnesAndStoresNothing)
{
    store(reviewTaskFields(u"moved"_s));
    store(reviewTaskFields(u"plain"_s));
    const auto error = expectThrows<ValidationException>([&] {
        run({DeferredTaskDecision(u"moved"_s, DeferredTaskAction::reschedule, kEvening.add(24h)),
             DeferredTaskDecision(u"plain"_s, DeferredTaskAction::reduceScope)});
    });
    // The earlier decision stays in force, while the review is neither stored nor announced.
    EXPECT_EQ(task(u"moved"_s)->deferCount(), 1);
    EXPECT_FALSE(testing::waitFor(reviews->getForDate(kEvening, u"u1"_s)));
    EXPECT_TRUE(submitted.empty());
}

// The function answers true from the first time it is asked, so the submission ends in a
// StateError before the deletion is applied: the task is still there and the day has no review.
TEST_F(NightlyReviewSubmissionTest, AStoppedSubmissionWritesNothingMore)
{
    store(reviewTaskFields(u"gone"_s));
    EXPECT_THROW(run({DeferredTaskDecision(u"gone"_s, DeferredTaskAction::delete_)}, 5, [] { return true; }),
                 StateError);
    EXPECT_TRUE(task(u"gone"_s));
    EXPECT_FALSE(testing::waitFor(reviews->getForDate(kEvening, u"u1"_s)));
}

} // namespace
} // namespace vevuvi
