// The review and history screens on a real NightlyReviewBloc over the store.
#include "features/nightly_review/ui/pages/nightly_review_page.h"
#include "features/nightly_review/ui/pages/review_history_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/nightly_review/nightly_review_fixture.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/nightly_review/ui/widgets/nightly_review_widgets.h"

#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <QComboBox>
#include <QSlider>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::kReviewEvening;
using testing::PersianTextEq;
using testing::reviewTaskFields;

// Drives the review and history screens through real widgets and a real bloc, then checks the
// widgets, the bloc state and the stored records against each other. The fixture joins one bloc
// and one feedback controller to the inherited store, clock and timers. Tests store their tasks or
// reviews before the page is shown, because showing it starts the load of the day. Input reaches
// the bloc as queued events, so settle() has to run before any result is read. One table test
// stands apart and checks only the date arithmetic behind moving a task to tomorrow.
class NightlyReviewPagesTest : public testing::NightlyReviewStoreFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because clock, tasks, evaluator, submit and reviews, all used
        // below, belong to the base fixture.
        NightlyReviewStoreFixture::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        // The controller is installed through a static setter and so outlives a single test body;
        // TearDown puts nullptr back for that reason.
        AppFeedback::setController(feedback);
        // There is no current item once a message has expired, hence the check before reading it.
        // The same item can be recorded more than once if the signal fires again while it is
        // showing, so tests look at messages.last() and not at the count.
        QObject::connect(feedback.get(), &AppFeedbackController::changed, [this] {
            if (feedback->currentItem())
                messages << feedback->currentItem()->message;
        });
        bloc = std::make_shared<NightlyReviewBloc>(NightlyReviewBloc::Dependencies{
            .getUnfinishedTasks = std::make_shared<GetUnfinishedTasks>(tasks, evaluator),
            .submitNightlyReview = submit,
            .generateCoachingMessage =
                std::make_shared<GenerateCoachingMessage>(std::make_shared<CoachingMessageGenerator>()),
            .repository = reviews,
            .clock = clock,
        });
    }
    void TearDown() override
    {
        // The page was built on the bloc, so it goes first. The bloc is then closed, and the extra
        // turns let work already queued run out while the feedback controller is still installed.
        page.reset();
        bloc->close();
        testing::pumpTurns(10, 5);
        AppFeedback::setController(nullptr);
    }
    void settle()
    {
        // A fatal assertion leaves only this helper: on a timeout the failure is recorded, but the
        // calling test carries on with its next line.
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
        // An empty queue speaks for the bloc alone. The further turns give posted widget events a
        // chance to be delivered before the test reads the page.
        testing::pumpTurns(10, 5);
    }
    NightlyReviewPage *openReview()
    {
        // The time is passed as a callback that asks the clock on each call, so the page follows
        // clock->setNow().
        auto *built = new NightlyReviewPage(
            NightlyReviewPage::Inputs{u"u1"_s, [this] { ++historyOpened; }, [this] { return clock->now(); }}, bloc);
        // The fixture takes ownership before the page is shown, so TearDown destroys it even if a
        // later step fails. The returned pointer is good only until page is reset.
        page.reset(built);
        built->resize(500, 900);
        built->show();
        settle();
        return built;
    }
    void choose(UnfinishedTaskCard *card, DeferredTaskAction action)
    {
        QComboBox *combo = card->selector()->dropdown()->comboBox();
        // The enum value doubles as the row number in the dropdown, so the order of the rows has
        // to match DeferredTaskAction.
        combo->setCurrentIndex(int(action));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to stand for the click.
        Q_EMIT combo->activated(int(action));
        settle();
    }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    QStringList messages;
    std::shared_ptr<NightlyReviewBloc> bloc;
    std::unique_ptr<QWidget> page;
    int historyOpened = 0;
};

TEST_F(NightlyReviewPagesTest, TheCardsShowEachTasksEstimateAndEnergyAndNoDecisionYet)
{
    TaskFields estimated = reviewTaskFields(u"a"_s);
    // The odd 30 seconds show that a started minute is dropped: 45 min 30 s must read as 45, not
    // 46.
    estimated.estimatedDuration = 45min + 30s;
    estimated.energyRequirement = TaskEnergyRequirement::deep;
    store(estimated);
    // With no estimate the detail line is the energy alone, without a leading separator.
    TaskFields bare = reviewTaskFields(u"b"_s);
    bare.energyRequirement = TaskEnergyRequirement::deep;
    store(bare);
    NightlyReviewPage *review = openReview();
    ASSERT_EQ(review->taskCards().size(), 2);
    EXPECT_EQ(review->taskCards()[0]->detailText()->text(), u"۴۵ دقیقه • عمیق"_s);
    EXPECT_EQ(review->taskCards()[1]->detailText()->text(), u"عمیق"_s);
    EXPECT_EQ(review->taskCards()[0]->objectName(), u"nightly-task:a"_s);
    // An index of -1 is how QComboBox reports that no row is selected. Submitting is allowed even
    // so.
    EXPECT_EQ(review->taskCards()[0]->selector()->dropdown()->comboBox()->currentIndex(), -1);
    EXPECT_TRUE(review->submitButton()->isEnabled());
    EXPECT_EQ(review->historyAction()->toolTip(), u"تاریخچهٔ مرورها"_s);
}

// The date comes from now and the clock time from the task: at 22:30 on 15 June, a task from 12
// June 09:15:20 moves to 16 June 09:15:20, seconds included. With no task time, the clock time of
// now is used, giving 16 June 22:30.
TEST(NightlyReviewTomorrow, TheNextDayAtTheTasksClockTimeOrAtNowsWithoutOne)
{
    struct Case {
        const char *note;
        DateTime now;
        std::optional<DateTime> taskTime;
        DateTime expected;
    };
    // In the UTC row, 07:45 local must be recovered before the clock time is read, or the zone
    // offset would leak into the result. The clock-change row can tell a calendar-day step from
    // adding 24 hours only in a zone whose clocks move between those two evenings.
    const Case cases[] = {
        {"a task of the evening", DateTime::local(2025, 6, 15, 22, 30), DateTime::local(2025, 6, 15, 18, 30),
         DateTime::local(2025, 6, 16, 18, 30)},
        {"a task left from an earlier day", DateTime::local(2025, 6, 15, 22, 30),
         DateTime::local(2025, 6, 12, 9, 15, 20), DateTime::local(2025, 6, 16, 9, 15, 20)},
        {"a task time given in UTC", DateTime::local(2025, 6, 15, 22, 30), DateTime::local(2025, 6, 15, 7, 45).toUtc(),
         DateTime::local(2025, 6, 16, 7, 45)},
        // The night before the clocks moved in zones that had daylight time on that day.
        {"across a clock change", DateTime::local(2021, 3, 21, 22, 30), DateTime::local(2021, 3, 21, 20, 0),
         DateTime::local(2021, 3, 22, 20, 0)},
        {"no task time", DateTime::local(2025, 6, 15, 22, 30), std::nullopt, DateTime::local(2025, 6, 16, 22, 30)},
    };
    for (const Case &c : cases) {
        const DateTime target = tomorrowAt(c.now, c.taskTime).toLocal();
        EXPECT_TRUE(target.isAtSameMomentAs(c.expected)) << c.note << ": " << target.toIso8601String().toStdString();
    }
}

TEST_F(NightlyReviewPagesTest, MovingToTomorrowKeepsTheTasksTimeOfDay)
{
    store(reviewTaskFields(u"a"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 18, 30)));
    // Now is 22:30 and the task is at 18:30, so the expected 18:30 tomorrow cannot come from the
    // current time by accident.
    clock->setNow(DateTime::local(2025, 6, 15, 22, 30).toUtc());
    NightlyReviewPage *review = openReview();
    ASSERT_EQ(review->taskCards().size(), 1);
    choose(review->taskCards()[0], DeferredTaskAction::reschedule);
    const DeferredTaskDecision *decision = bloc->state().decisionFor(u"a"_s);
    ASSERT_TRUE(decision && decision->targetDate());
    EXPECT_TRUE(decision->targetDate()->isAtSameMomentAs(DateTime::local(2025, 6, 16, 18, 30)));
    // Until this click the new date exists only as a decision in the bloc state. Submitting writes
    // it to the task, which is then read back from the store.
    review->submitButton()->click();
    settle();
    ASSERT_EQ(bloc->state().status, NightlyReviewStatus::success);
    const std::optional<Task> moved = task(u"a"_s);
    ASSERT_TRUE(moved && moved->scheduledAt());
    EXPECT_TRUE(moved->scheduledAt()->isAtSameMomentAs(DateTime::local(2025, 6, 16, 18, 30)));
}

TEST_F(NightlyReviewPagesTest, TheStoredMoodIsTheOneTheSliderShows)
{
    NightlyReviewPage *review = openReview();
    // This is the raw QSlider, which counts from zero, while the score counts from one: knob 7 is
    // mood 8, knob 4 is mood 5, and mood 3 puts the knob at 2.
    QSlider *knob = review->moodSlider()->slider()->slider();
    // There and back: 8, then 5 again.
    knob->setValue(7);
    settle();
    EXPECT_EQ(review->moodSlider()->slider()->shownValue(), u"۸"_s);
    EXPECT_EQ(bloc->state().mood, 8);
    knob->setValue(4);
    settle();
    EXPECT_EQ(review->moodSlider()->slider()->shownValue(), u"۵"_s);
    EXPECT_EQ(bloc->state().mood, 5);
    // A value from the machine moves the knob and the number together.
    bloc->add(NightlyReviewScoresChanged{.mood = 3});
    settle();
    EXPECT_EQ(knob->value(), 2);
    EXPECT_EQ(review->moodSlider()->slider()->shownValue(), u"۳"_s);
    // The mood was last set to 3 by an event, so a stored 5 proves that this knob move reached the
    // submission.
    knob->setValue(4);
    settle();
    review->submitButton()->click();
    settle();
    ASSERT_EQ(bloc->state().status, NightlyReviewStatus::success);
    const std::optional<NightlyReview> stored = testing::waitFor(reviews->getForDate(kReviewEvening, u"u1"_s));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->moodScore, 5);
    EXPECT_EQ(review->moodSlider()->slider()->shownValue(), u"۵"_s);
}

TEST_F(NightlyReviewPagesTest, TheCoachingTextShowsWholeInTheFeedbackPillLongEnoughToRead)
{
    store(reviewTaskFields(u"plain"_s));
    auto *review = new NightlyReviewPage(NightlyReviewPage::Inputs{u"u1"_s, {}, [this] { return clock->now(); }}, bloc);
    auto *host = new AppFeedbackHost(review, feedback);
    // The host is the outermost widget here, so it is what the fixture holds, and the review page
    // is shown inside it.
    page.reset(host);
    host->resize(1200, 900);
    host->show();
    settle();
    bloc->add(NightlyReviewScoresChanged{.anxiety = 9});
    settle();
    review->submitButton()->click();
    settle();
    ASSERT_EQ(bloc->state().status, NightlyReviewStatus::success);
    const QString coaching = bloc->state().coachingMessage->text;
    AppDynamicIsland *pill = host->island();
    EXPECT_EQ(pill->toState().message, coaching);
    // The message handed to the pill and the text it draws are compared separately, so a shortened
    // drawing would fail even with the right message set.
    EXPECT_EQ(pill->drawnMessage(), coaching);
    EXPECT_GT(pill->sizeHint().height(), AppDynamicIsland::minHeight) << "the text needs more than one line";
    EXPECT_LE(pill->sizeHint().width(), AppDynamicIsland::maxWidth);
    EXPECT_GE(host->height() - pill->geometry().bottom(), 18) << "the pill stays inside the window";
    // The two steps bracket the display time: the text is still there after 5000 ms of timer time
    // and gone by 6500 ms.
    timers->advance(std::chrono::milliseconds(5000));
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_EQ(feedback->currentItem()->message, coaching);
    timers->advance(std::chrono::milliseconds(1500));
    EXPECT_FALSE(feedback->currentItem());
}

TEST_F(NightlyReviewPagesTest, AFailureShowsItsMessageAndFreesTheButtonAndSuccessShowsTheCoachingText)
{
    store(reviewTaskFields(u"plain"_s));
    NightlyReviewPage *review = openReview();
    // This task has no estimated duration and reduceScope needs one, so the submission below fails
    // with a message asking for it.
    choose(review->taskCards()[0], DeferredTaskAction::reduceScope);
    bloc->add(NightlyReviewScoresChanged{.anxiety = 9});
    settle();
    // Unlike the raw knob, the slider widget's own value() is the score itself.
    EXPECT_EQ(review->anxietySlider()->value(), 9);
    review->submitButton()->click();
    settle();
    EXPECT_EQ(bloc->state().status, NightlyReviewStatus::failure);
    EXPECT_TRUE(review->submitButton()->isEnabled());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_THAT(
        messages.last(),
        PersianTextEq(u"برای سبک‌کردن این کار، ابتدا مدت تخمینی مشخص کن."_s));

    // The same page must recover from the failure by a new decision alone.
    // QAbstractButton::click() does nothing on a disabled button, so this second submission also
    // depends on the button having been freed.
    choose(review->taskCards()[0], DeferredTaskAction::keep);
    review->submitButton()->click();
    settle();
    EXPECT_EQ(bloc->state().status, NightlyReviewStatus::success);
    EXPECT_THAT(
        messages.last(),
        PersianTextEq(
            u"لازم نیست همه‌چیز را همین امشب حل کنی. فقط یک تصمیم کوچک برای فردا کافی است."_s));
}

TEST_F(NightlyReviewPagesTest, TheButtonWaitsWhileTheDayLoadsAndTheNoteFillsWhenItEnds)
{
    NightlyReview stored;
    stored.id = u"r1"_s;
    stored.userId = u"u1"_s;
    stored.reviewDate = stored.createdAt = stored.updatedAt = kReviewEvening.subtract(1h);
    stored.notes = u"دیشب"_s;
    stored.moodScore = 8;
    // Saved before the page is built, so the load finds it and fills in the note and the mood.
    testing::waitFor(reviews->save(stored));
    std::vector<std::pair<NightlyReviewStatus, bool>> seen;
    // Both callbacks are left empty because this test neither opens the history nor moves a task.
    auto *built = new NightlyReviewPage(NightlyReviewPage::Inputs{u"u1"_s, {}, {}}, bloc);
    page.reset(built);
    // Connected after the page, so each status is seen as the page shows it.
    QObject::connect(bloc.get(), &StateMachineBase::changed,
                     [&] { seen.emplace_back(bloc->state().status, built->submitButton()->isEnabled()); });
    built->show();
    settle();
    EXPECT_FALSE(bloc->state().edited) << "filling the note is not an edit";
    built->submitButton()->click();
    settle();
    // The whole sequence is compared, so a skipped status or an additional change signal fails as
    // well as a wrong button state.
    const std::vector<std::pair<NightlyReviewStatus, bool>> expected{{NightlyReviewStatus::loading, false},
                                                                     {NightlyReviewStatus::ready, true},
                                                                     {NightlyReviewStatus::submitting, false},
                                                                     {NightlyReviewStatus::success, true}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(built->noteField()->text(), u"دیشب"_s);
    EXPECT_EQ(built->moodSlider()->value(), 8);
}

TEST_F(NightlyReviewPagesTest, TheHistoryListsTheReviewsWithJalaliDatesInPersianDigitsAndIsEmptyWithoutAny)
{
    auto *history = new ReviewHistoryPage(bloc);
    page.reset(history);
    history->resize(500, 900);
    history->show();
    settle();
    EXPECT_EQ(history->list()->rowCount(), 0);

    NightlyReview r;
    r.id = u"r1"_s;
    r.userId = u"u1"_s;
    r.reviewDate = r.createdAt = r.updatedAt = DateTime::local(2025, 6, 5, 21, 0);
    r.moodScore = 7;
    r.anxietyScore = 3;
    r.notes = u"روز خوب"_s;
    testing::waitFor(reviews->save(r));
    // The review was saved after the first load, and showing the page again is what makes it read
    // the reviews once more.
    history->hide();
    history->show();
    settle();
    EXPECT_EQ(history->list()->rowCount(), 1);
    ASSERT_TRUE(history->list()->builtRow(0));
    EXPECT_EQ(history->list()->builtRow(0)->objectName(), u"nightly-history:r1"_s);
    QStringList shown;
    for (const AppText *text : history->list()->builtRow(0)->findChildren<AppText *>())
        shown << text->text();
    // Focus was never set on the review, so the 5 in the middle is its default. Only the first two
    // texts of the row are compared.
    EXPECT_EQ(shown.mid(0, 2), (QStringList{u"۱۴۰۴/۳/۱۵"_s, u"حال ۷ • تمرکز ۵ • اضطراب ۳"_s}));
    // The first and last days of a Jalali year, and a day late in the evening that is still that day.
    EXPECT_EQ(ReviewHistoryPage::dateText(DateTime::local(2025, 3, 21, 8, 0)), u"۱۴۰۴/۱/۱"_s);
    // 1403 is a leap year in the Jalali calendar, so its twelfth month has a 30th day.
    EXPECT_EQ(ReviewHistoryPage::dateText(DateTime::local(2025, 3, 20, 23, 59)), u"۱۴۰۳/۱۲/۳۰"_s);
    // The value is passed in UTC and must be turned to local time before the date is taken. West
    // of Greenwich, 23:30 local already falls on the next UTC day.
    EXPECT_EQ(ReviewHistoryPage::dateText(DateTime::local(2025, 12, 29, 23, 30).toUtc()), u"۱۴۰۴/۱۰/۸"_s);
}

} // namespace
} // namespace vevuvi
