// What follows a focus session on a study: the study session it records, the review it
// completes, and the mastery the result sheet asks for.
#include "features/education/ui/education_focus_follow_up.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_study_session.h"
#include "features/education/ui/education_study_result_presenter.h"
#include "features/education/ui/register_education_pages.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"

#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/page_registry_fixture.h"
#include "support/pending_answer.h"
#include "support/persian_text.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PendingAnswer;

// Drives handleEducationStudyFinished against fakes that log their calls and hold the result sheet
// open until a test answers it. The fixture shares those fakes with one EducationFocusServices and
// starts the flow through finish(). The flow suspends at the sheet, so checks placed before the
// answer see the first record, and checks after it see what the rating caused. The last test runs
// the same flow through the registered follow-up list, with the fakes resolved from the container.
class FakeSetup final : public GetEducationSetup {
public:
    QCoro::Task<EducationSetup> operator()(bool) override
    {
        const EducationSetup copy = setup;
        co_return copy;
    }
    // The only known course is c1, so a session that names another id, such as c404, has no course
    // to be recorded on.
    EducationSetup setup{.courses = {{.id = u"c1"_s, .title = u"ریاضی"_s}}};
};

class FakeRecordStudy final : public RecordEducationStudySession {
public:
    QCoro::Task<EducationStudySession> call(RecordEducationStudySessionInput input) override
    {
        // Logged before the throw below, so a failed call counts in the log too.
        inputs.push_back(input);
        // The count starts at one: failOnCall 2 lets the first record through and throws on the
        // second. Zero never matches, because the log holds at least one input here.
        if (int(inputs.size()) == failOnCall)
            throw std::runtime_error("store failed");
        co_return EducationStudySession{input.id, input.courseId};
    }
    std::vector<RecordEducationStudySessionInput> inputs;
    int failOnCall = 0;
};

class FakeCompleteReview final : public CompleteEducationReview {
public:
    QCoro::Task<void> call(DateTime at, QString id) override
    {
        calls.emplace_back(at, id);
        co_return;
    }
    std::vector<std::pair<DateTime, QString>> calls;
};

class FakeStudySheet final : public EducationStudyResultPresenter {
public:
    // Not a coroutine itself: it notes its arguments at once and hands back the pending task, so
    // the caller stays suspended until the test completes pending.answer.
    QCoro::Task<EducationStudyResult> show(Duration actual, QWidget *, const EducationCourse &course,
                                           const EducationFocusSource &source) override
    {
        shownWith = {actual, course.id, source};
        return pending.wait();
    }
    PendingAnswer<EducationStudyResult> pending;
    // Empty until the sheet is asked for, which lets a test tell a sheet never shown from one that
    // is still open.
    std::optional<std::tuple<Duration, QString, EducationFocusSource>> shownWith;
};

// The fakes are shared pointers held both here and in services, so a call the flow makes can be
// read straight from the fixture's members.
class EducationFocusFollowUpTest : public ::testing::Test {
protected:
    EducationFocusFollowUpTest()
    {
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        // The controller is installed for the whole process, not just for this fixture, so the
        // destructor has to take it out again.
        AppFeedback::setController(feedback);
        services.setup = setup;
        services.recordStudySession = study;
        services.completeReview = review;
        services.resultSheet = studySheet;
        services.clock = clock;
    }
    ~EducationFocusFollowUpTest() override
    {
        // A test may stop with its sheet still open, so a flow left waiting is ended first,
        // without a rating. This also runs when the test has already answered.
        studySheet->pending.answer.complete(EducationStudyResult{});
        // Fake timers move only when advanced. Ten seconds let those due in that span fire while
        // the controller is still installed, so this must stay above the reset.
        timers->advance(10s);
        AppFeedback::setController(nullptr);
    }

    // Passes the page as a raw pointer, so a test that destroys the page must do it after this
    // call.
    QCoro::Task<void> finish(FocusSession session)
    {
        return handleEducationStudyFinished(page.get(), std::move(session), services);
    }

    static FocusSession studySession(EducationFocusSource source)
    {
        FocusSession session;
        session.id = u"f9"_s;
        session.sourceType = u"education_study"_s;
        // The source travels only as encoded text, so each flow started from this session also
        // exercises the handler's decoding.
        session.sourceId = EducationFocusLink::encodeSourceId(source);
        session.startedAt = DateTime::utc(2024, 3, 20, 7, 0);
        // The end is 26 minutes (1560 s) after the start, unlike the actual duration below, so
        // seconds worked out from the two times would not match the expected 1590.
        session.endedAt = DateTime::utc(2024, 3, 20, 7, 26);
        // Neither duration is whole in the unit it is recorded in. 25 min 59 s must be cut to 25
        // planned minutes, not rounded to 26, and 26 min 30.9 s to 1590 actual seconds, not 1591.
        session.plannedDuration = 25min + 59s;
        session.actualDuration = 26min + 30s + 900ms;
        session.status = FocusSessionStatus::completed;
        return session;
    }

    // Gives an empty string when nothing is shown, so a missing message fails a text comparison
    // instead of dereferencing null.
    QString feedbackText() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    // The clock stands at 09:00, well after the session's end at 07:26, so a test can tell which
    // of the two times was used.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2024, 3, 20, 9, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<FakeSetup> setup = std::make_shared<FakeSetup>();
    std::shared_ptr<FakeRecordStudy> study = std::make_shared<FakeRecordStudy>();
    std::shared_ptr<FakeCompleteReview> review = std::make_shared<FakeCompleteReview>();
    std::shared_ptr<FakeStudySheet> studySheet = std::make_shared<FakeStudySheet>();
    EducationFocusServices services;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
};

TEST_F(EducationFocusFollowUpTest, AStudyIsRecordedFromTheSessionAndItsDecodedSource)
{
    // In order: the course, the topic, the plan and the session under review. The last is empty,
    // so no review may be completed.
    const EducationFocusSource source{u"c1"_s, u"مشتق"_s, u"plan-2"_s, std::nullopt};
    QCoro::Task<void> flow = finish(studySession(source));
    // The flow runs straight through to the sheet when it is called, so the record is there before
    // any answer is given.
    ASSERT_EQ(study->inputs.size(), 1u);
    const RecordEducationStudySessionInput &input = study->inputs[0];
    EXPECT_EQ(input.id, u"f9"_s);
    EXPECT_EQ(input.courseId, u"c1"_s);
    EXPECT_EQ(input.topic, source.topic);
    EXPECT_EQ(input.activityType, EducationStudyActivityType::study);
    EXPECT_EQ(input.source, EducationStudySessionSource::focus);
    EXPECT_EQ(input.plannedMinutes, 25) << "25 min 59 s";
    EXPECT_EQ(input.actualSeconds, 26 * 60 + 30);
    EXPECT_EQ(input.startedAt, DateTime::utc(2024, 3, 20, 7, 0));
    EXPECT_EQ(input.endedAt, DateTime::utc(2024, 3, 20, 7, 26));
    EXPECT_TRUE(input.completed);
    EXPECT_EQ(input.studyPlanId, source.studyPlanId);
    EXPECT_FALSE(input.reviewOfSessionId.has_value());
    EXPECT_FALSE(input.chapterId.has_value());
    EXPECT_FALSE(input.mastery.has_value());
    EXPECT_TRUE(review->calls.empty()) << "no review id, no review";

    ASSERT_TRUE(studySheet->shownWith.has_value());
    // The sheet gets the full duration, with the 900 ms that the record drops.
    EXPECT_EQ(std::get<0>(*studySheet->shownWith), 26min + 30s + 900ms);
    EXPECT_EQ(std::get<1>(*studySheet->shownWith), u"c1"_s);
    EXPECT_EQ(std::get<2>(*studySheet->shownWith), source);
    studySheet->pending.answer.complete(EducationStudyResult{});
    EXPECT_TRUE(flow.isReady());
    EXPECT_EQ(study->inputs.size(), 1u) << "closed without a rating: recorded once";
}

TEST_F(EducationFocusFollowUpTest, ARatingRecordsTheSameSessionAgainWithItsMastery)
{
    QCoro::Task<void> flow = finish(studySession({u"c1"_s, std::nullopt, std::nullopt, u"s-old"_s}));
    studySheet->pending.answer.complete(EducationStudyResult{4});
    EXPECT_TRUE(flow.isReady());
    ASSERT_EQ(study->inputs.size(), 2u);
    // Apart from mastery the second input must equal the first, the id f9 included, so the rating
    // goes out under the same session and not as a new one.
    RecordEducationStudySessionInput expected = study->inputs[0];
    expected.mastery = 4;
    EXPECT_EQ(study->inputs[1], expected);
    // Two records but one completed review: the rating must not complete it again. Its time is the
    // session's end, not the clock's.
    ASSERT_EQ(review->calls.size(), 1u);
    EXPECT_EQ(review->calls[0], std::make_pair(DateTime::utc(2024, 3, 20, 7, 26), u"s-old"_s));
}

TEST_F(EducationFocusFollowUpTest, ASessionWithoutAnEndIsRecordedAndReviewedAtTheCurrentTime)
{
    FocusSession session = studySession({u"c1"_s, std::nullopt, std::nullopt, u"s-old"_s});
    session.endedAt.reset();
    // A status other than completed has to reach the record as completed = false.
    session.status = FocusSessionStatus::paused;
    QCoro::Task<void> flow = finish(session);
    ASSERT_EQ(study->inputs.size(), 1u);
    // Nothing advances the fake clock in this test, so now() still gives the time the flow read.
    EXPECT_EQ(study->inputs[0].endedAt, clock->now());
    EXPECT_FALSE(study->inputs[0].completed);
    ASSERT_EQ(review->calls.size(), 1u);
    EXPECT_EQ(review->calls[0].first, clock->now());
    studySheet->pending.answer.complete(EducationStudyResult{});
}

TEST_F(EducationFocusFollowUpTest, StudyRecordFailuresBecomeTheirMessages)
{
    struct Case {
        const char *name;
        int failOnCall;
        std::optional<int> rating;
        QString message;
        bool sheetShown;
    };
    // Failing on call 1 ends the flow before the sheet. Failing on call 2 needs a rating, because
    // without one there is no second record to fail.
    const Case cases[] = {
        {"study record", 1, std::nullopt, u"زمان تمرکز ثبت شد، اما سابقه مطالعه ذخیره نشد."_s, false},
        {"mastery record", 2, 3, u"جلسه ثبت شد، اما میزان تسلط ذخیره نشد."_s, true},
    };
    for (const Case &c : cases) {
        clock->advance(1s); // past the messenger's repeat window
        // The fake compares failOnCall with the length of its log, so the log must start empty in
        // each case.
        study->inputs.clear();
        study->failOnCall = c.failOnCall;
        studySheet->pending = {};
        studySheet->shownWith.reset();
        QCoro::Task<void> flow = finish(studySession({u"c1"_s, std::nullopt, std::nullopt, std::nullopt}));
        EXPECT_EQ(studySheet->shownWith.has_value(), c.sheetShown) << c.name;
        // In the first case nothing waits for this answer, as the flow has already ended.
        studySheet->pending.answer.complete(EducationStudyResult{c.rating});
        EXPECT_TRUE(flow.isReady()) << c.name;
        EXPECT_PERSIAN_EQ(feedbackText(), c.message) << c.name;
    }
}

TEST_F(EducationFocusFollowUpTest, AnUnknownCourseOrUndecodableSourceOrGonePageEndsTheStudyFollowUp)
{
    QCoro::Task<void> unknown = finish(studySession({u"c404"_s, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(unknown.isReady());
    FocusSession blank = studySession({u"c1"_s, std::nullopt, std::nullopt, std::nullopt});
    // A source id of spaces names no course, so decoding it must fail.
    blank.sourceId = u"  "_s;
    QCoro::Task<void> undecodable = finish(blank);
    EXPECT_TRUE(undecodable.isReady());
    // Covers both flows above, and shows the log is still empty before the third one adds its
    // single record.
    EXPECT_TRUE(study->inputs.empty());

    QCoro::Task<void> orphaned = finish(studySession({u"c1"_s, std::nullopt, std::nullopt, std::nullopt}));
    // Destroyed while the flow is suspended at the sheet, so the flow has to notice on resuming.
    // With the page alive, the rating of 5 would lead to a second record.
    page.reset();
    studySheet->pending.answer.complete(EducationStudyResult{5});
    EXPECT_TRUE(orphaned.isReady());
    EXPECT_EQ(study->inputs.size(), 1u) << "nothing after the sheet once the timer page is gone";
}

// The education registration adds its follow-up to the container's list, on the container's
// services when it runs.
class EducationFocusSourceTest : public testing::PageRegistryFixture {
protected:
    EducationFocusSourceTest() { registerEducationPages(container, *registry); }
};

TEST_F(EducationFocusSourceTest, TheRegisteredFollowUpRecordsOnTheContainersServices)
{
    auto study = std::make_shared<FakeRecordStudy>();
    auto sheet = std::make_shared<FakeStudySheet>();
    // The fixture's constructor has already added the follow-up by now, so these late
    // registrations count only if it looks its services up when it runs.
    container.registerSingleton<GetEducationSetup>(std::make_shared<FakeSetup>());
    container.registerSingleton<RecordEducationStudySession>(study);
    container.registerSingleton<EducationStudyResultPresenter>(sheet);
    QWidget timerPage;
    FocusSession session;
    session.id = u"f1"_s;
    session.sourceType = u"education_study"_s;
    // Written by hand instead of through the encoder, which also pins the text form that a source
    // is stored in.
    session.sourceId = u"course=c1"_s;
    QCoro::Task<void> flow = FocusFollowUps::of(container)->run(&timerPage, session);
    ASSERT_EQ(study->inputs.size(), 1u);
    EXPECT_EQ(study->inputs[0].courseId, u"c1"_s);
    EXPECT_EQ(sheet->pending.shown, 1);
    sheet->pending.answer.complete(EducationStudyResult{});
    EXPECT_TRUE(flow.isReady());
}

} // namespace
} // namespace vevuvi
