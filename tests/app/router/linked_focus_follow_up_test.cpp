/*
 * Follows a finished focus session that is linked to a book or a course: what gets recorded, which
 * sheet opens and which message a failure leaves. Each flow is a coroutine that runs within the
 * call as far as its sheet and waits there on a pending answer. A test therefore inspects the
 * fakes, completes the answer and then expects the task to be ready, with no event loop in
 * between. The fakes log their calls, some can fail on demand, and clock and timers are fake. The
 * last tests cover the encoding of education source ids and the routes that analytics
 * recommendations open.
 */
#include "app/router/linked_focus_follow_up.h"
#include "app/router/shell_quick_add.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/books/domain/book_repository.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_study_session.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "support/pending_answer.h"

#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PendingAnswer;

// Knows a single book and answers nullopt for any other id.
class FakeBooks final : public BookRepository {
public:
    QCoro::Task<std::optional<Book>> getBookById(QString id) override
    {
        // Logged before the lookup, so misses count too, and the log shows the id as the follow-up
        // passed it, after any trimming.
        asked.push_back(id);
        if (id == book.id) {
            const Book found = book;
            co_return found;
        }
        co_return std::nullopt;
    }
    // Page 40 is the book's current page; the tests pick 40 for no change and other numbers for
    // progress.
    Book book{u"b1"_s, u"Dune"_s, 40};
    QStringList asked;
};

class FakeRecordProgress final : public RecordBookProgress {
public:
    struct Call {
        QString bookId;
        int page;
        BookProgressRecordMode mode;
    };
    QCoro::Task<void> operator()(QString bookId, int page, BookProgressRecordMode mode) override
    {
        // Logged before the possible failure, so an attempt that throws is counted as well.
        calls.push_back({bookId, page, mode});
        // Thrown inside the coroutine, so the error surfaces where the task is awaited and not
        // where it is created.
        if (fail)
            throw std::runtime_error("store failed");
        co_return;
    }
    std::vector<Call> calls;
    bool fail = false;
};

class FakeSetup final : public GetEducationSetup {
public:
    QCoro::Task<EducationSetup> operator()() override
    {
        const EducationSetup copy = setup;
        co_return copy;
    }
    // c1 is the only course, so a session linked to any other course id is unknown.
    EducationSetup setup{{EducationCourse{u"c1"_s, u"ریاضی"_s}}};
};

class FakeRecordStudy final : public RecordEducationStudySession {
public:
    QCoro::Task<void> operator()(RecordEducationStudySessionInput input) override
    {
        // Stored before the check below, which makes failOnCall count from one: 1 fails the first
        // record, 2 the second. The default 0 never matches, because the size is at least 1 by
        // then.
        inputs.push_back(input);
        if (int(inputs.size()) == failOnCall)
            throw std::runtime_error("store failed");
        co_return;
    }
    std::vector<RecordEducationStudySessionInput> inputs;
    int failOnCall = 0;
};

class FakeCompleteReview final : public CompleteEducationReview {
public:
    QCoro::Task<void> operator()(DateTime at, QString id) override
    {
        calls.emplace_back(at, id);
        co_return;
    }
    std::vector<std::pair<DateTime, QString>> calls;
};

// Stands in for the book sheet: it stays open until the test completes the pending answer, and
// pending.shown tells whether it was opened.
class FakeBookSheet final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *) override
    {
        return pending.wait();
    }
    PendingAnswer<std::optional<BookQuickProgressResult>> pending;
};

class FakeStudySheet final : public EducationStudyResultPresenter {
public:
    QCoro::Task<EducationStudyResult> show(Duration actual, QWidget *, const EducationCourse &course,
                                           const EducationFocusSource &source) override
    {
        // Stores copies before waiting, so a test can check the arguments while the sheet is still
        // open. No value means that the sheet was never asked for.
        shownWith = {actual, course.id, source};
        return pending.wait();
    }
    PendingAnswer<EducationStudyResult> pending;
    std::optional<std::tuple<Duration, QString, EducationFocusSource>> shownWith;
};

class LinkedFocusFollowUpTest : public ::testing::Test {
protected:
    LinkedFocusFollowUpTest()
    {
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        // The controller is set globally for the process, so messages from the follow-up reach
        // this one; the destructor removes it again.
        AppFeedback::setController(feedback);
        services.books = books;
        services.recordBookProgress = record;
        services.educationSetup = setup;
        services.recordStudySession = study;
        services.completeReview = review;
        services.bookProgressSheet = bookSheet;
        services.studyResultSheet = studySheet;
        services.clock = clock;
    }
    ~LinkedFocusFollowUpTest() override
    {
        // Answers any sheet still open so that a waiting flow can end while the fakes exist. The
        // ten seconds outlast the four that a message stays up, and only then is the controller
        // removed.
        bookSheet->pending.answer.complete(std::nullopt);
        studySheet->pending.answer.complete(EducationStudyResult{});
        timers->advance(10s);
        AppFeedback::setController(nullptr);
    }

    // Hands over the page as a plain pointer. Tests that reset the page while a sheet is open rely
    // on the flow noticing that it is gone.
    QCoro::Task<void> finish(FocusSession session)
    {
        return handleLinkedFocusSourceFinished(page.get(), std::move(session), services);
    }

    // The id is passed on untouched, so a test can give a null, blank or padded one.
    static FocusSession bookSession(QString bookId)
    {
        FocusSession session;
        session.id = u"f1"_s;
        session.sourceType = u"book"_s;
        session.sourceId = std::move(bookId);
        session.actualDuration = 25min;
        session.status = FocusSessionStatus::completed;
        return session;
    }

    // The times are chosen to expose rounding and mix-ups. The plan of 25 min 59 s must be
    // recorded as 25 minutes, and the actual 26 min 30.9 s as 1590 seconds. Start and end lie
    // exactly 26 minutes apart, so seconds worked out from them would be 1560 and fail.
    static FocusSession studySession(EducationFocusSource source)
    {
        FocusSession session;
        session.id = u"f9"_s;
        session.sourceType = u"education_study"_s;
        session.sourceId = EducationFocusLink::encodeSourceId(source);
        session.startedAt = DateTime::utc(2024, 3, 20, 7, 0);
        session.endedAt = DateTime::utc(2024, 3, 20, 7, 26);
        session.plannedDuration = 25min + 59s;
        session.actualDuration = 26min + 30s + 900ms;
        session.status = FocusSessionStatus::completed;
        return session;
    }

    QString feedbackText() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    // 09:00 is well after the sessions' end at 07:26, so a recorded time shows whether it came
    // from the session or from the clock.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2024, 3, 20, 9, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<FakeBooks> books = std::make_shared<FakeBooks>();
    std::shared_ptr<FakeRecordProgress> record = std::make_shared<FakeRecordProgress>();
    std::shared_ptr<FakeSetup> setup = std::make_shared<FakeSetup>();
    std::shared_ptr<FakeRecordStudy> study = std::make_shared<FakeRecordStudy>();
    std::shared_ptr<FakeCompleteReview> review = std::make_shared<FakeCompleteReview>();
    std::shared_ptr<FakeBookSheet> bookSheet = std::make_shared<FakeBookSheet>();
    std::shared_ptr<FakeStudySheet> studySheet = std::make_shared<FakeStudySheet>();
    LinkedFocusServices services;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
};

// ---- Books ------------------------------------------------------------------------------

TEST_F(LinkedFocusFollowUpTest, ABlankBookIdOrAnotherSourceDoesNothing)
{
    // A null id and one made only of spaces both count as blank.
    for (const QString &id : {QString(), u"   "_s}) {
        QCoro::Task<void> flow = finish(bookSession(id));
        EXPECT_TRUE(flow.isReady());
    }
    // b1 does exist, so the source type alone is what stops this flow.
    FocusSession other = bookSession(u"b1"_s);
    other.sourceType = u"task"_s;
    QCoro::Task<void> flow = finish(other);
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(books->asked.isEmpty());
    EXPECT_EQ(bookSheet->pending.shown, 0);
}

TEST_F(LinkedFocusFollowUpTest, TheChosenPageIsRecordedUnlessItIsTheBooksCurrentPage)
{
    // The padded id is looked up as b1, so the follow-up trims it first.
    QCoro::Task<void> same = finish(bookSession(u" b1 "_s));
    EXPECT_EQ(books->asked, QStringList{u"b1"_s});
    // The answer equals the book's current page 40, so there is no progress to write.
    bookSheet->pending.answer.complete(BookQuickProgressResult{40, BookProgressRecordMode::session});
    EXPECT_TRUE(same.isReady());
    EXPECT_TRUE(record->calls.empty());

    // The first answer is already used up; the second sheet needs a fresh one to wait on.
    bookSheet->pending = {};
    QCoro::Task<void> moved = finish(bookSession(u"b1"_s));
    // 58 differs from 40, so one record is written, with the chosen mode passed through unchanged.
    bookSheet->pending.answer.complete(BookQuickProgressResult{58, BookProgressRecordMode::correction});
    EXPECT_TRUE(moved.isReady());
    ASSERT_EQ(record->calls.size(), 1u);
    EXPECT_EQ(record->calls[0].bookId, u"b1"_s);
    EXPECT_EQ(record->calls[0].page, 58);
    EXPECT_EQ(record->calls[0].mode, BookProgressRecordMode::correction);
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(LinkedFocusFollowUpTest, AMissingBookOrAClosedSheetEndsTheBookFollowUp)
{
    // The lookup finds no book, so the flow ends before a sheet is shown.
    QCoro::Task<void> missing = finish(bookSession(u"gone"_s));
    EXPECT_TRUE(missing.isReady());
    EXPECT_EQ(bookSheet->pending.shown, 0);

    QCoro::Task<void> closed = finish(bookSession(u"b1"_s));
    // An empty answer is a sheet closed without a choice, which is neither progress nor an error.
    bookSheet->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(closed.isReady());
    EXPECT_TRUE(record->calls.empty());
}

TEST_F(LinkedFocusFollowUpTest, AFailedProgressRecordShowsItsMessageForFourSeconds)
{
    // Puts an earlier message on screen, so the failure message has to replace it rather than
    // appear on an empty messenger.
    feedback->show(u"پیام قبلی"_s);
    record->fail = true;
    QCoro::Task<void> flow = finish(bookSession(u"b1"_s));
    bookSheet->pending.answer.complete(BookQuickProgressResult{41, BookProgressRecordMode::session});
    EXPECT_TRUE(flow.isReady());
    EXPECT_PERSIAN_EQ(feedbackText(), u"جلسه ثبت شد، اما پیشرفت صفحه ذخیره نشد."_s);
    // The time on screen is four seconds plus the change from the earlier message. This stops one
    // millisecond short of the end, and the next step crosses it.
    timers->advance(3999ms + AppFeedbackController::morphLength);
    EXPECT_TRUE(feedback->currentItem().has_value());
    timers->advance(1ms);
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(LinkedFocusFollowUpTest, ATimerPageGoneDuringTheBookSheetRecordsNothing)
{
    QCoro::Task<void> flow = finish(bookSession(u"b1"_s));
    // The page goes while the sheet is open. Page 90 differs from 40 and would be recorded if the
    // flow did not check for the page after the answer.
    page.reset();
    bookSheet->pending.answer.complete(BookQuickProgressResult{90, BookProgressRecordMode::session});
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(record->calls.empty());
}

// ---- Studies ----------------------------------------------------------------------------

TEST_F(LinkedFocusFollowUpTest, AStudyIsRecordedFromTheSessionAndItsDecodedSource)
{
    // The fields are course, topic, study plan and reviewed session; the last is empty here, so no
    // review may be completed.
    const EducationFocusSource source{u"c1"_s, u"مشتق"_s, u"plan-2"_s, std::nullopt};
    QCoro::Task<void> flow = finish(studySession(source));
    // The study is recorded before the sheet is answered, so closing the sheet cannot lose the
    // session.
    ASSERT_EQ(study->inputs.size(), 1u);
    // Refers into the vector, where a second record could move the element; it is read before the
    // sheet is answered.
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
    EXPECT_FALSE(input.reviewedSessionId.has_value());
    EXPECT_FALSE(input.chapterId.has_value());
    EXPECT_FALSE(input.mastery.has_value());
    EXPECT_TRUE(review->calls.empty()) << "no review id, no review";

    ASSERT_TRUE(studySheet->shownWith.has_value());
    // The sheet gets the full duration with its 900 ms, while the record above holds whole
    // seconds.
    EXPECT_EQ(std::get<0>(*studySheet->shownWith), 26min + 30s + 900ms);
    EXPECT_EQ(std::get<1>(*studySheet->shownWith), u"c1"_s);
    EXPECT_EQ(std::get<2>(*studySheet->shownWith), source);
    studySheet->pending.answer.complete(EducationStudyResult{});
    EXPECT_TRUE(flow.isReady());
    EXPECT_EQ(study->inputs.size(), 1u) << "closed without a rating: recorded once";
}

TEST_F(LinkedFocusFollowUpTest, ARatingRecordsTheSameSessionAgainWithItsMastery)
{
    // The last field names the session being reviewed, s-old.
    QCoro::Task<void> flow = finish(studySession({u"c1"_s, std::nullopt, std::nullopt, u"s-old"_s}));
    studySheet->pending.answer.complete(EducationStudyResult{4});
    EXPECT_TRUE(flow.isReady());
    ASSERT_EQ(study->inputs.size(), 2u);
    // Starting from the first record and changing only the mastery proves that every other
    // compared field, the id included, is repeated, so the rating belongs to the same session.
    RecordEducationStudySessionInput expected = study->inputs[0];
    expected.mastery = 4;
    EXPECT_EQ(study->inputs[1], expected);
    // The study is written twice but the review is completed once, at the session's end of 07:26
    // and not at the clock's 09:00.
    ASSERT_EQ(review->calls.size(), 1u);
    EXPECT_EQ(review->calls[0], std::make_pair(DateTime::utc(2024, 3, 20, 7, 26), u"s-old"_s));
}

TEST_F(LinkedFocusFollowUpTest, ASessionWithoutAnEndIsRecordedAndReviewedAtTheCurrentTime)
{
    FocusSession session = studySession({u"c1"_s, std::nullopt, std::nullopt, u"s-old"_s});
    // Without an end the clock's time takes its place, both in the record and for the review. The
    // paused status does not prevent the record; it only makes it not completed.
    session.endedAt.reset();
    session.status = FocusSessionStatus::paused;
    QCoro::Task<void> flow = finish(session);
    ASSERT_EQ(study->inputs.size(), 1u);
    EXPECT_EQ(study->inputs[0].endedAt, clock->now());
    EXPECT_FALSE(study->inputs[0].completed);
    ASSERT_EQ(review->calls.size(), 1u);
    EXPECT_EQ(review->calls[0].first, clock->now());
    studySheet->pending.answer.complete(EducationStudyResult{});
}

TEST_F(LinkedFocusFollowUpTest, StudyRecordFailuresBecomeTheirMessages)
{
    struct Case {
        const char *name;
        // Which record throws: 1 is the one written before the sheet, 2 is the one that adds the
        // rating.
        int failOnCall;
        std::optional<int> rating;
        QString message;
        bool sheetShown;
    };
    // In the first row the initial record throws, so the sheet never opens. In the second that
    // record succeeds, the sheet opens, and the rating of 3 leads to a second record, which
    // throws. Each failure has its own message because different data was lost.
    const Case cases[] = {
        {"study record", 1, std::nullopt, u"زمان تمرکز ثبت شد، اما سابقه مطالعه ذخیره نشد."_s, false},
        {"mastery record", 2, 3, u"جلسه ثبت شد، اما میزان تسلط ذخیره نشد."_s, true},
    };
    for (const Case &c : cases) {
        clock->advance(1s); // past the messenger's repeat window
        // Emptied because failOnCall is compared with the size of this list; leftovers from the
        // first row would shift the count.
        study->inputs.clear();
        study->failOnCall = c.failOnCall;
        studySheet->pending = {};
        studySheet->shownWith.reset();
        QCoro::Task<void> flow = finish(studySession({u"c1"_s, std::nullopt, std::nullopt, std::nullopt}));
        EXPECT_EQ(studySheet->shownWith.has_value(), c.sheetShown) << c.name;
        // In the first row the flow is already over here, and the answer changes nothing.
        studySheet->pending.answer.complete(EducationStudyResult{c.rating});
        EXPECT_TRUE(flow.isReady()) << c.name;
        EXPECT_PERSIAN_EQ(feedbackText(), c.message) << c.name;
    }
}

TEST_F(LinkedFocusFollowUpTest, AnUnknownCourseOrUndecodableSourceOrGonePageEndsTheStudyFollowUp)
{
    // The source decodes, but c404 is not in the setup, so nothing is recorded and no sheet opens.
    QCoro::Task<void> unknown = finish(studySession({u"c404"_s, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(unknown.isReady());
    FocusSession blank = studySession({u"c1"_s, std::nullopt, std::nullopt, std::nullopt});
    // A source id of spaces names no course and cannot be decoded.
    blank.sourceId = u"  "_s;
    QCoro::Task<void> undecodable = finish(blank);
    EXPECT_TRUE(undecodable.isReady());
    EXPECT_TRUE(study->inputs.empty());

    QCoro::Task<void> orphaned = finish(studySession({u"c1"_s, std::nullopt, std::nullopt, std::nullopt}));
    // The first record is already written at this point. The rating of 5 would add a second one,
    // and the missing page must prevent that.
    page.reset();
    studySheet->pending.answer.complete(EducationStudyResult{5});
    EXPECT_TRUE(orphaned.isReady());
    EXPECT_EQ(study->inputs.size(), 1u) << "nothing after the sheet once the timer page is gone";
}

TEST(EducationFocusLinkTest, SourceIdsRoundTripAndBlankCoursesDecodeToNothing)
{
    // The course id contains a bar and the topic an equals sign, the same characters that the
    // encoded form uses as separators. They must be escaped in some way, or the decoder would
    // split the values.
    const EducationFocusSource full{u"c|1"_s, u"فصل ۲=مشتق"_s, u"p1"_s, u"r1"_s};
    EXPECT_EQ(EducationFocusLink::decodeSourceId(EducationFocusLink::encodeSourceId(full)), full);
    const EducationFocusSource bare{u"c2"_s, std::nullopt, std::nullopt, std::nullopt};
    // With no optional parts the encoded form is the course id itself, and a plain id decodes back
    // to a source without extras.
    EXPECT_EQ(EducationFocusLink::encodeSourceId(bare), u"c2"_s);
    EXPECT_EQ(EducationFocusLink::decodeSourceId(u"c2"_s), bare);
    EXPECT_FALSE(EducationFocusLink::decodeSourceId(u""_s).has_value());
    // The text before the first bar is the course. It is empty here, so the topic alone does not
    // make a source.
    EXPECT_FALSE(EducationFocusLink::decodeSourceId(u"|topic=x"_s).has_value());
}

// ---- Recommendation targets -------------------------------------------------------------

TEST(AnalyticsRecommendationTest, EachTargetOpensItsRoute)
{
    const std::pair<LifeRecommendationTarget, const char16_t *> plain[] = {
        {LifeRecommendationTarget::tasks, u"/tasks"},
        {LifeRecommendationTarget::habits, u"/habits"},
        {LifeRecommendationTarget::calendar, u"/calendar"},
        {LifeRecommendationTarget::fitness, u"/life/fitness"},
        {LifeRecommendationTarget::water, u"/life/water"},
        {LifeRecommendationTarget::nutrition, u"/nutrition"},
        {LifeRecommendationTarget::weight, u"/life/weight"},
        {LifeRecommendationTarget::morningCheckIn, u"/energy/check-in"},
        {LifeRecommendationTarget::nightlyReview, u"/nightly-review"},
        {LifeRecommendationTarget::education, u"/life/education"},
        {LifeRecommendationTarget::books, u"/life/books"},
        {LifeRecommendationTarget::goals, u"/goals"},
        {LifeRecommendationTarget::cycle, u"/life/cycle"},
        {LifeRecommendationTarget::medications, u"/life/medications"},
        {LifeRecommendationTarget::travel, u"/life/travel"},
        {LifeRecommendationTarget::budget, u"/life/budget"},
    };
    for (const auto &[target, path] : plain) {
        // Forty minutes are passed to every target, yet none of these routes carries arguments, so
        // the minutes are dropped outside focus.
        const auto route = analyticsRecommendationRoute({target, 40});
        ASSERT_TRUE(route.has_value()) << int(target);
        EXPECT_EQ(route->first, QString::fromUtf16(path));
        EXPECT_FALSE(route->second.has_value());
    }
    // The target none has no route at all, which callers must handle as nothing to open.
    EXPECT_FALSE(analyticsRecommendationRoute({LifeRecommendationTarget::none, 40}).has_value());

    // A missing duration becomes 25 minutes, and a given one such as 50 is kept.
    for (const auto &[minutes, expected] :
         {std::pair{std::optional<int>(), 25}, std::pair{std::optional<int>(50), 50}}) {
        const auto focus = analyticsRecommendationRoute({LifeRecommendationTarget::focus, minutes});
        ASSERT_TRUE(focus.has_value());
        EXPECT_EQ(focus->first, u"/focus"_s);
        // The pointer form of any_cast returns null on a type mismatch instead of throwing, so a
        // wrong argument type fails the check below.
        const auto *arguments = std::any_cast<FocusSetupArguments>(&focus->second);
        ASSERT_NE(arguments, nullptr);
        // Only two fields are set and the rest keep their defaults, so the comparison covers those
        // defaults too. The session is expected to start immediately.
        FocusSetupArguments wanted;
        wanted.minutesPerSession = expected;
        wanted.startImmediately = true;
        EXPECT_EQ(*arguments, wanted);
    }
}

TEST(AnalyticsRecommendationTest, OpeningPushesWithoutWaiting)
{
    testing::RecordingNavigator navigator;
    NavigationService navigation(std::make_shared<NavigatorKey>());
    // The service reaches the navigator through its key, so the recorder is attached before the
    // first call and detached at the end, before it goes out of scope.
    navigation.navigatorKey()->attach(&navigator);
    // A target without a route must leave the navigator untouched.
    openAnalyticsRecommendation(navigation, {LifeRecommendationTarget::none, std::nullopt});
    EXPECT_TRUE(navigator.calls.empty());
    openAnalyticsRecommendation(navigation, {LifeRecommendationTarget::focus, std::nullopt});
    // The push is already recorded when the call returns, although nothing has awaited the result
    // of the pushed page.
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].operation, u"push"_s);
    EXPECT_EQ(navigator.calls[0].path, u"/focus"_s);
    navigation.navigatorKey()->detach(&navigator);
}

} // namespace
} // namespace vevuvi
