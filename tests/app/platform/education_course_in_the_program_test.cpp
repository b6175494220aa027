// A course in the running program on the shell's page stack, as a user goes through it: a focus
// study started on the course page and finished after the page was left is still recorded, and a
// focus test finished so asks its counts on the shell's stack; a planned study run under the
// timer asks its result sheet and keeps the rated mastery; a manual study captured in a child
// process that a termination signal ends is listed at the next start.
#include "program_fixture.h"
#include "program_page_stack.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/course/education_course_detail_page.h"
#include "features/education/ui/courses/education_course_card.h"
#include "features/education/ui/pages/education_courses_page.h"
#include "features/education/ui/pages/education_page.h"
#include "features/education/ui/sheets/education_study_result_sheet.h"
#include "features/education/ui/workspace/education_course_activity_page.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/ui/pages/fullscreen_timer_page.h"
#include "support/animation_time.h"

#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using namespace std::chrono_literals;

// Runs course flows from the education section to the stored result, using the shell's page stack,
// its overlay surfaces and the focus timer. The fixture's helpers build on one another: onboarding
// stores a course, openSection creates the stack, openCourse taps the course's card, and the sheet
// helpers work on the page that comes up. Results are checked by reading the setup from the
// repository again, so they don't depend on what a page still shows. Time is moved by the
// fixture's clock. The last two fixtures split one scenario over two processes that use the same
// store folder, whose path the child reads from this environment variable.
const char *const kCourseChildFolder = "VEVUVI_EDUCATION_COURSE_CHILD_FOLDER";

// The stack stays null until openSection runs, so helpers that look at the top page or the top
// surface can be called only after it. The widget pointers they return belong to the stack's pages
// and surfaces and are valid only while those exist.
class EducationCourseInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }

    // Pages are popped and the loop is run before the push tasks and the stack are dropped, so
    // closing pages can finish while the stack and the program's services still exist. The base
    // fixture comes last because the stack was built from its container, state and scope.
    void TearDown() override
    {
        // A test that was skipped or failed before openSection has no stack, yet GoogleTest still
        // calls TearDown for it.
        if (stack) {
            stack->popUntilFirst();
            pumpUntil([&] { return stack->depth() == 1; });
            pump(20);
        }
        pushed.clear();
        stack.reset();
        ProgramFixture::TearDown();
    }

    // Stores a setup with one named course, the one firstCourse() then returns. The tests compare
    // against that course's id, so this comes before they read it.
    void onboard()
    {
        testing::waitFor(container.get<CompleteEducationOnboarding>()->call(
            {EducationTrack::university, u"مهندسی"_s, u"سال دوم"_s, u"ریاضی ۲"_s, {}, 0xFF3366CC}));
    }
    // Asks the repository anew on every call, which is why it can be polled inside a wait
    // condition to notice a new record.
    EducationSetup stored() { return testing::waitFor(container.get<EducationRepository>()->getSetup()); }
    // Needs a setup with at least one course, because first() on an empty QList is not allowed.
    EducationCourse firstCourse() { return stored().courses.first(); }

    // "/life/education" on the shell's page stack, once its machine has loaded.
    EducationPage *openSection()
    {
        stack = testing::shellStack(container, state, scope);
        pushed.push_back(container.get<AppRouter>()->navigationService()->pushNamed(u"/life/education"_s));
        EducationPage *page = nullptr;
        // The page is looked up again on every pass, since the top page changes while the push is
        // under way, and its view must have reached the content.
        pumpUntil([&] {
            page = findIn<EducationPage>(stack->topPage());
            return page && page->view() == EducationPage::View::content;
        });
        return page;
    }

    // The course's card on the courses destination, tapped; the course page once it shows.
    EducationCourseDetailPage *openCourse(EducationPage *page, const QString &courseId)
    {
        page->navigation()->add(EducationDestinationSelected{EducationDestination::courses});
        EducationCourseCard *card = nullptr;
        pumpUntil([&] {
            // The pointer is cleared on every pass, so a card removed while the list is rebuilt is
            // not kept from an earlier look.
            card = nullptr;
            for (EducationCourseCard *c : page->coursesPage()->findChildren<EducationCourseCard *>()) {
                // Visibility is judged relative to the courses page, which leaves out cards hidden
                // within it without requiring the window itself to be shown.
                if (c->courseId() == courseId && c->isVisibleTo(page->coursesPage()))
                    card = c;
            }
            return card != nullptr;
        });
        EXPECT_NE(card, nullptr);
        if (!card)
            return nullptr;
        card->findChild<AppTactileSurface *>()->activate();
        EducationCourseDetailPage *detail = nullptr;
        pumpUntil([&] { return (detail = findIn<EducationCourseDetailPage>(stack->topPage())) != nullptr; });
        // Routes are indexed from the bottom of the stack, so with three pages the top one has
        // index 2.
        EXPECT_EQ(stack->routeName(stack->depth() - 1), u"/life/education/courses/"_s + courseId);
        return detail;
    }

    // Returns the first button with exactly this label that is not hidden within root, or null.
    // The label is compared as shown text, so changing the wording on the page breaks the lookup.
    static AppButton *buttonLabelled(QWidget *root, const QString &label)
    {
        for (AppButton *button : root->findChildren<AppButton *>()) {
            if (button->label() == label && button->isVisibleTo(root))
                return button;
        }
        return nullptr;
    }

    // Waits until the topmost overlay surface contains a T and returns it, or null if none turns
    // up. Surfaces further down are ignored, so a sheet covered by another one is not found.
    template <typename T>
    T *onTopSurface()
    {
        T *found = nullptr;
        pumpUntil([&] {
            OverlaySurface *top = stack->overlayHost()->topSurface();
            return top && (found = top->findChild<T *>()) != nullptr;
        });
        return found;
    }

    // "شروع مطالعه" on the course page, then the study sheet over it.
    EducationStudyCaptureSheet *startStudy(EducationCourseDetailPage *detail)
    {
        AppButton *start = buttonLabelled(detail, u"شروع مطالعه"_s);
        EXPECT_NE(start, nullptr);
        if (!start)
            return nullptr;
        start->click();
        return onTopSurface<EducationStudyCaptureSheet>();
    }

    // The running timer on top of the stack once the focus setup has started it.
    FullscreenTimerPage *runningTimer()
    {
        FullscreenTimerPage *timer = nullptr;
        pumpUntil([&] {
            timer = findIn<FullscreenTimerPage>(stack->topPage());
            // The page type alone is not enough, because the same page also has a view other than
            // the running timer.
            return timer && timer->view() == FullscreenTimerPage::View::timer;
        });
        return timer;
    }

    // A manual study of `minutes` from the course page's sheet; its stored id.
    QString captureManualStudy(EducationCourseDetailPage *detail, int minutes)
    {
        // The count is taken before the sheet is submitted and the wait is for exactly one more.
        // In a fresh store it goes from 0 to 1, so the front entry is the study just captured.
        const int before = int(stored().studySessions.size());
        EducationStudyCaptureSheet *sheet = startStudy(detail);
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return {};
        sheet->setMode(EducationStudyCaptureMode::manual);
        sheet->chooseMinutes(minutes);
        sheet->submit();
        EXPECT_TRUE(pumpUntil([&] { return stored().studySessions.size() == before + 1; }));
        const QList<EducationStudySession> studies = stored().studySessions;
        return studies.isEmpty() ? QString() : studies.front().id;
    }

    std::unique_ptr<AppPageStack> stack;
    // Holds the tasks of the pushed routes, which are not awaited where they are started because
    // the tests go on to use the pages they open.
    std::vector<QCoro::Task<std::any>> pushed;
};

// The course page and its activity page, pushed on the shell's stack, each show one back arrow:
// their own, with no stack bar above it; the activity's back returns to the course.
TEST_F(EducationCourseInTheProgramTest, TheCourseAndActivityPages_ShowTheirOwnBackOnly)
{
    onboard();
    EducationPage *page = openSection();
    ASSERT_NE(page, nullptr);
    EducationCourseDetailPage *detail = openCourse(page, firstCourse().id);
    ASSERT_NE(detail, nullptr);
    // Counts back buttons with isVisible(), which also requires every ancestor to be shown, so a
    // button on a covered or hidden page is left out.
    const auto visibleBacks = [](QWidget *root) {
        QList<AppBackButton *> shown;
        for (AppBackButton *back : root->findChildren<AppBackButton *>()) {
            if (back->isVisible())
                shown.append(back);
        }
        return shown;
    };
    pump(10);
    EXPECT_FALSE(stack->showsBackBar());
    EXPECT_EQ(visibleBacks(detail).size(), 1);

    const int depth = stack->depth();
    // The task is started without being awaited, since the test itself has to drive the activity
    // page and press its back button.
    spawnReported(detail->openActivityPage());
    EducationCourseActivityPage *activity = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (activity = findIn<EducationCourseActivityPage>(stack->topPage())); }));
    pump(10);
    EXPECT_FALSE(stack->showsBackBar());
    const QList<AppBackButton *> backs = visibleBacks(activity);
    ASSERT_EQ(backs.size(), 1);
    backs.front()->click();
    EXPECT_TRUE(pumpUntil([&] { return stack->depth() == depth; }));
    // Comparing pointers shows that the same course page is back on top, not a new one for the
    // same course.
    EXPECT_EQ(findIn<EducationCourseDetailPage>(stack->topPage()), detail);
}

TEST_F(EducationCourseInTheProgramTest, AFocusStudyFinishedAfterLeavingTheCoursePage_IsStillRecorded)
{
    onboard();
    const EducationCourse course = firstCourse();
    EducationPage *page = openSection();
    ASSERT_NE(page, nullptr);
    // QPointer turns null when the page is destroyed, which is how the test later knows that the
    // page is really gone and not just off the stack.
    QPointer<EducationCourseDetailPage> detail = openCourse(page, course.id);
    ASSERT_TRUE(detail);

    EducationStudyCaptureSheet *sheet = startStudy(detail);
    ASSERT_NE(sheet, nullptr);
    sheet->setMode(EducationStudyCaptureMode::focus);
    sheet->chooseMinutes(25);
    sheet->submit();
    ASSERT_NE(runningTimer(), nullptr);
    const std::shared_ptr<FocusBloc> focus = scope->get<FocusBloc>();
    ASSERT_TRUE(focus->state().activeSession);

    // Back out of the timer and the course page while the session runs on.
    const std::shared_ptr<NavigationService> navigation = container.get<AppRouter>()->navigationService();
    // The first pop leaves the timer and the second leaves the course page. The wait between them
    // makes sure that the second pop acts on the course page.
    navigation->pop();
    ASSERT_TRUE(pumpUntil([&] { return findIn<EducationCourseDetailPage>(stack->topPage()) == detail.data(); }));
    navigation->pop();
    // The page runs out and goes.
    ASSERT_TRUE(testing::advanceAnimationsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !detail;
    }));
    // Leaving the pages must not end the session, and no study may be stored before the timer is
    // finished. This makes the single record found later the result of finishing it.
    ASSERT_TRUE(focus->state().activeSession);
    EXPECT_TRUE(stored().studySessions.isEmpty());

    // Twenty minutes later the timer is opened again and finished.
    clock->advance(20min);
    pushed.push_back(navigation->pushNamed(u"/focus/timer"_s));
    FullscreenTimerPage *timer = runningTimer();
    ASSERT_NE(timer, nullptr);
    timer->completeButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return stored().studySessions.size() == 1; }));
    const EducationStudySession study = stored().studySessions.front();
    EXPECT_EQ(study.courseId, course.id);
    EXPECT_EQ(study.source, EducationStudySessionSource::focus);
    EXPECT_EQ(study.actualSeconds, 20 * 60);
    EXPECT_EQ(study.plannedMinutes, 25);
    EXPECT_TRUE(study.completed);
}

// Differs from the focus study in that finishing the timer isn't enough: the question counts have
// to be asked for while the page that started the test no longer exists, so the sheet is looked
// for on the stack's overlay host.
TEST_F(EducationCourseInTheProgramTest, AFocusTestFinishedAfterLeavingTheCoursePage_AsksItsCountsOnTheShell)
{
    onboard();
    const EducationCourse course = firstCourse();
    EducationPage *page = openSection();
    ASSERT_NE(page, nullptr);
    QPointer<EducationCourseDetailPage> detail = openCourse(page, course.id);
    ASSERT_TRUE(detail);
    AppButton *test = buttonLabelled(detail, u"ثبت تست"_s);
    ASSERT_NE(test, nullptr);
    test->click();
    EducationTestCaptureSheet *first = onTopSurface<EducationTestCaptureSheet>();
    ASSERT_NE(first, nullptr);
    first->setMode(EducationTestCaptureMode::focus);
    first->setTargetMinutes(30);
    first->findChild<AppButton *>(u"education-test-capture-submit"_s)->click();
    ASSERT_NE(runningTimer(), nullptr);

    const std::shared_ptr<NavigationService> navigation = container.get<AppRouter>()->navigationService();
    navigation->pop();
    ASSERT_TRUE(pumpUntil([&] { return findIn<EducationCourseDetailPage>(stack->topPage()) == detail.data(); }));
    navigation->pop();
    ASSERT_TRUE(testing::advanceAnimationsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !detail;
    }));

    clock->advance(20min);
    pushed.push_back(navigation->pushNamed(u"/focus/timer"_s));
    FullscreenTimerPage *timer = runningTimer();
    ASSERT_NE(timer, nullptr);
    timer->completeButton()->click();
    EducationTestCaptureSheet *counts = onTopSurface<EducationTestCaptureSheet>();
    ASSERT_NE(counts, nullptr);
    // The total is entered in Persian digits and the other counts in Latin ones, and both must be
    // read as numbers. The unanswered count isn't entered: 40 - 30 - 6 leaves the 4 checked below.
    counts->totalField()->lineEdit()->setText(u"۴۰"_s);
    counts->correctField()->lineEdit()->setText(u"30"_s);
    counts->wrongField()->lineEdit()->setText(u"6"_s);
    counts->findChild<AppButton *>(u"education-test-capture-submit"_s)->click();
    ASSERT_TRUE(pumpUntil([&] { return stored().testSessions.size() == 1; }));
    const EducationTestSession recorded = stored().testSessions.front();
    EXPECT_EQ(recorded.courseId, course.id);
    EXPECT_EQ(recorded.source, EducationTestSessionSource::focus);
    // The duration follows the 20 minutes that passed on the clock, not the target of 30 set on
    // the sheet.
    EXPECT_EQ(recorded.durationSeconds, std::optional<qint64>(20 * 60));
    EXPECT_EQ(recorded.totalQuestions, 40);
    EXPECT_EQ(recorded.unanswered, 4);
}

TEST_F(EducationCourseInTheProgramTest, APlannedStudyUnderTheTimer_KeepsTheMasteryRatedOnItsResultSheet)
{
    onboard();
    const EducationCourse course = firstCourse();
    const DateTime today = clock->now().toLocal();
    // The plan is made through the use case before the section opens, so the page finds it in the
    // store. It begins on the clock's current day and lists all seven weekdays, so it applies
    // today whatever day the test runs on.
    const EducationStudyPlan plan = testing::waitFor(
        container.get<CreateEducationStudyPlan>()->call({course.id,
                                                         u"مرور حد و پیوستگی"_s,
                                                         DateTime::local(today.year(), today.month(), today.day()),
                                                         DateTime::local(today.year(), today.month(), today.day() + 14),
                                                         30,
                                                         QList<int>{1, 2, 3, 4, 5, 6, 7},
                                                         {}}));
    EducationPage *page = openSection();
    ASSERT_NE(page, nullptr);
    EducationCourseDetailPage *detail = openCourse(page, course.id);
    ASSERT_NE(detail, nullptr);
    AppButton *start = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        start = detail->findChild<AppButton *>(u"education-course-plan-start"_s);
        return start != nullptr;
    }));
    start->click();
    FullscreenTimerPage *timer = runningTimer();
    ASSERT_NE(timer, nullptr);

    clock->advance(30min);
    timer->completeButton()->click();
    EducationStudyResultSheet *sheet = onTopSurface<EducationStudyResultSheet>();
    ASSERT_NE(sheet, nullptr);
    // The study is already stored while the result sheet is still open, with no mastery yet.
    // Submitting the rating then fills it in on that record, so a study whose sheet is left
    // unanswered would still have been kept.
    ASSERT_EQ(stored().studySessions.size(), 1);
    EXPECT_EQ(stored().studySessions.front().mastery, std::nullopt);
    sheet->choose(4);
    sheet->submitButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return stored().studySessions.front().mastery == std::optional<int>(4); }));
    const EducationStudySession study = stored().studySessions.front();
    // The link to the plan shows that the study was recorded for the plan that started it, not
    // merely for the course.
    EXPECT_EQ(study.studyPlanId, std::optional<QString>(plan.id));
    EXPECT_EQ(study.actualSeconds, 30 * 60);
    EXPECT_EQ(study.source, EducationStudySessionSource::focus);
}

// Run by the test below in a child process: captures a manual study on the course page and runs
// until a termination signal ends it as the program ends.
class EducationCourseChildTest : public EducationCourseInTheProgramTest {
protected:
    void SetUp() override
    {
        storeFolder = qEnvironmentVariable(kCourseChildFolder);
        // In an ordinary run the variable is unset and the test is skipped. GTEST_SKIP returns
        // from SetUp at once, so no store is opened; with a folder given, it must be set before
        // the base SetUp starts the program on it.
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by AManualStudyCapturedBeforeATerminationSignal_IsInTheActivityAtTheNextStart";
        EducationCourseInTheProgramTest::SetUp();
    }
};

TEST_F(EducationCourseChildTest, Child)
{
    onboard();
    EducationPage *page = openSection();
    ASSERT_NE(page, nullptr);
    EducationCourseDetailPage *detail = openCourse(page, firstCourse().id);
    ASSERT_NE(detail, nullptr);
    const QString id = captureManualStudy(detail, 40);
    ASSERT_FALSE(id.isEmpty());
    // Passes on the stored study's id and then keeps the program running, so that it ends by the
    // signal and not by the test returning normally.
    testing::runUntilTerminated(*secrets, id);
}

// Runs the first half of the scenario in a child process before its own program starts, so the
// test body sees the store as a second start would.
class EducationCourseRestartTest : public EducationCourseInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child has to end before the base SetUp opens the same folder, so the two programs
        // don't use the store at the same time. The wrapping macro is needed because a fatal
        // failure inside a called function returns only from that function; here it also stops
        // SetUp.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(
            u"EducationCourseChildTest.Child"_s, kCourseChildFolder, folder.path(), *secrets, &studyId));
        storeFolder = folder.path();
        EducationCourseInTheProgramTest::SetUp();
    }

    // QTemporaryDir deletes the folder when it is destroyed. As a member of the fixture it
    // outlives TearDown, so the store's files remain until the program has been shut down.
    QTemporaryDir folder;
    QString studyId;
};

TEST_F(EducationCourseRestartTest, AManualStudyCapturedBeforeATerminationSignal_IsInTheActivityAtTheNextStart)
{
    ASSERT_FALSE(studyId.isEmpty());
    // There is no onboarding here: the setup, the course and the study all come from the child's
    // store. The 40 minutes chosen there must read back as 40 * 60 = 2400 seconds.
    const QList<EducationStudySession> studies = stored().studySessions;
    ASSERT_EQ(studies.size(), 1);
    EXPECT_EQ(studies.front().id, studyId);
    EXPECT_EQ(studies.front().actualSeconds, 40 * 60);
    EXPECT_EQ(studies.front().source, EducationStudySessionSource::manual);

    EducationPage *page = openSection();
    ASSERT_NE(page, nullptr);
    EducationCourseDetailPage *detail = openCourse(page, studies.front().courseId);
    ASSERT_NE(detail, nullptr);
    spawnReported(detail->openActivityPage());
    EducationCourseActivityPage *activity = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (activity = findIn<EducationCourseActivityPage>(stack->topPage())); }));
    // The page may show before its list has loaded, so the ids are waited for. The list must hold
    // exactly this one study, and on failure the ids found are printed.
    EXPECT_TRUE(pumpUntil([&] { return activity->recentIds() == QStringList{studyId}; }))
        << activity->recentIds().join(u' ').toStdString();
}

} // namespace
} // namespace vevuvi
