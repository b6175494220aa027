// The education page on a machine over a load the test controls: what the gate shows, the
// layout by width and the destination kept across it, and the home built from the setup.
#include "features/education/ui/pages/education_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_scope.h"
#include "features/education/domain/usecases/education_use_case_services.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/ui/pages/education_courses_page.h"
#include "features/education/ui/pages/education_progress_page.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/in_memory_education_repository.h"
#include "support/persian_text.h"
#include "support/recording_education_reminders.h"
#include "support/test_page_stack.h"

#include <gtest/gtest.h>

#include <QVariantAnimation>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One fixed moment, 10:00 local time on 15 June 2025, is handed to the pages as their clock, so
// due times and day names do not depend on when the tests run.
const DateTime kNow = DateTime::local(2025, 6, 15, 10, 0);

// Gives `setup`, or fails while it is none.
class ControlledSetup final : public GetEducationSetup {
public:
    // Tests change this between loads. The bloc holds the same object, so the next load sees the
    // new value.
    std::optional<EducationSetup> setup;
    // The co_return makes this a coroutine, so the exception is kept in the task and reaches the
    // bloc where it awaits the result, not where it makes the call. The argument is ignored, so
    // each load gives the current `setup`.
    QCoro::Task<EducationSetup> operator()(bool) override
    {
        if (!setup)
            throw CacheException(u"خواندن داده‌ها انجام نشد."_s);
        co_return *setup;
    }
};

// A profile created 30 days before kNow and the given number of courses, with ids c0, c1 and so
// on. Zero gives a profile without courses, which is not the same as an empty setup: that one has
// no profile. Equal calls give equal data, so a test can build a course again to choose it.
EducationSetup onboarded(int courses = 1)
{
    EducationSetup setup;
    const DateTime created = kNow.subtract(std::chrono::hours(24 * 30)).toUtc();
    setup.profile = EducationProfile{.id = u"p"_s, .createdAt = created, .updatedAt = created};
    for (int i = 0; i < courses; ++i) {
        // The number in the title comes from QString::number, so it has Latin digits; a label made
        // from this title keeps them, as in "درس 0".
        setup.courses.append(EducationCourse{.id = u"c"_s + QString::number(i),
                                             .title = u"درس "_s + QString::number(i),
                                             .colorValue = 0xFF336699,
                                             .createdAt = created,
                                             .updatedAt = created});
    }
    return setup;
}

// The bloc is given no use case but the load, so these tests send it nothing except start and
// refresh events. Opening the page and starting the bloc are separate calls, which lets a test see
// the page before any data arrives.
class EducationPageTest : public ::testing::Test {
protected:
    EducationPageTest()
    {
        EducationBloc::Dependencies d;
        // `load` already exists here, because its member initializer runs before the constructor's
        // body.
        d.getSetup = load;
        bloc = std::make_shared<EducationBloc>(std::move(d));
    }
    ~EducationPageTest() override
    {
        // The page uses the bloc, so it goes first, before the bloc is closed.
        page.reset();
        bloc->close();
    }

    EducationPage *open(int width = 390)
    {
        page = std::make_unique<EducationPage>(bloc, nullptr, EducationHomeActions{}, [] { return kNow; });
        page->resize(width, 900);
        page->show();
        return page.get();
    }
    // Accepts either outcome, so tests of a failed load can use it too. The assertion ends just
    // this helper and not the test that called it, so tests check the view afterwards.
    void start()
    {
        bloc->add(EducationStarted{});
        ASSERT_TRUE(testing::pumpUntil([this] {
            return bloc->state().status == EducationViewStatus::ready
                   || bloc->state().status == EducationViewStatus::failure;
        }));
        // The wait above looks at the bloc; these turns let the page follow it.
        testing::pumpTurns();
    }

    std::shared_ptr<ControlledSetup> load = std::make_shared<ControlledSetup>();
    std::shared_ptr<EducationBloc> bloc;
    std::unique_ptr<EducationPage> page;
};

// `setup` is empty at first, so the first load throws. With no earlier setup to fall back on, the
// page shows the failure, and retry() must run the load again.
TEST_F(EducationPageTest, TheGateShowsLoadingThenTheFailureWithRetry_ThenTheSection)
{
    open();
    EXPECT_EQ(page->view(), EducationPage::View::loading);
    start();
    ASSERT_EQ(page->view(), EducationPage::View::failure);
    EXPECT_FALSE(page->failureMessage().isEmpty());

    load->setup = onboarded();
    page->retry();
    ASSERT_TRUE(testing::pumpUntil([this] { return page->view() == EducationPage::View::content; }));
    EXPECT_EQ(page->destination(), EducationDestination::home);
    // There are no tasks yet, so the next step is the one for an empty day.
    EXPECT_EQ(page->homePage()->nextStepKey(), u"education-next-empty"_s);
}

// The gate depends on the profile: an empty setup leads to the onboarding, a setup with a profile
// to the content. Once a profile has been loaded, a later failure no longer replaces the content.
TEST_F(EducationPageTest, WithoutAProfileTheOnboardingShows_AFailedReloadKeepsTheContent)
{
    load->setup = EducationSetup{};
    open();
    start();
    EXPECT_EQ(page->view(), EducationPage::View::onboarding);
    EXPECT_NE(page->onboardingPage(), nullptr);

    load->setup = onboarded();
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([this] { return page->view() == EducationPage::View::content; }));
    // The onboarding page must be gone, not just hidden, once the content shows.
    EXPECT_EQ(page->onboardingPage(), nullptr);

    // With no setup the next load throws, while the bloc already has a profile from the one
    // before.
    load->setup.reset();
    bloc->add(EducationStarted{});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == EducationViewStatus::failure; }));
    testing::pumpTurns();
    EXPECT_EQ(page->view(), EducationPage::View::content) << "a profile exists, so the last setup stays";
}

// 1024 is the first expanded width and 1023 the last compact one. The destination is chosen in the
// wide layout and has to survive the change to the narrow one.
TEST_F(EducationPageTest, TheLayoutFollowsTheWidth_AndKeepsTheDestination)
{
    load->setup = onboarded(7);
    open(1024);
    start();
    ASSERT_EQ(page->view(), EducationPage::View::content);
    EXPECT_TRUE(page->isExpanded());
    EXPECT_FALSE(page->homePage()->frame()->showsCompactNavigation());

    // The destination is changed through the page's navigation machine and not through the
    // education bloc.
    page->navigation()->add(EducationDestinationSelected{EducationDestination::progress});
    ASSERT_TRUE(testing::pumpUntil([this] { return page->destination() == EducationDestination::progress; }));
    page->resize(1023, 900);
    testing::pumpTurns();
    EXPECT_FALSE(page->isExpanded());
    EXPECT_TRUE(page->progressPage()->frame()->showsCompactNavigation());
    EXPECT_EQ(page->destination(), EducationDestination::progress);
    EXPECT_PERSIAN_EQ(page->headerTitle(), u"پیشرفت"_s);

    // The same destination tapped again changes nothing.
    page->navigation()->add(EducationDestinationSelected{EducationDestination::progress});
    testing::pumpTurns();
    EXPECT_EQ(page->destination(), EducationDestination::progress);
    EXPECT_TRUE(page->progressPage()->showsEmptyState()) << "courses without study are not measured";

    // Seven courses: the rail shows the first six; the courses page lists all.
    EXPECT_EQ(page->homePage()->railCourseIds(), (QStringList{u"c0"_s, u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s}));
    EXPECT_EQ(page->coursesPage()->shownIds().size(), 7);
}

// The same task is given twice under one id and has to count once in the chips, in the next step
// and in the timeline.
TEST_F(EducationPageTest, TheHomeCountsEachEducationTaskOnce)
{
    load->setup = onboarded();
    open();
    start();
    TaskFields f;
    f.id = u"t1"_s;
    f.title = u"خلاصه فصل"_s;
    // The first tag marks the task as education's own; the second ties it to the course c0 that
    // onboarded() creates.
    f.tags = QStringList{u"source:education"_s, u"education:course:c0"_s};
    // Five hours after kNow is 15:00 on the same day, so the task belongs in today's timeline.
    f.dueAt = kNow.add(std::chrono::hours(5)).toUtc();
    f.createdAt = kNow.toUtc();
    f.updatedAt = f.createdAt;
    TaskState state;
    state.tasks = {Task(f), Task(f)};
    page->setTaskState(state);
    const QStringList chips = page->homePage()->heroChips();
    ASSERT_EQ(chips.size(), 3);
    // One course, one open task in spite of the two entries, and no minutes, since the setup has
    // no study sessions.
    EXPECT_PERSIAN_EQ(chips[0], u"۱ درس"_s);
    EXPECT_PERSIAN_EQ(chips[1], u"۱ کار باز"_s);
    EXPECT_PERSIAN_EQ(chips[2], u"۰ دقیقه"_s);
    // The key is "task:" followed by the task's id; without the task it would be the empty step's
    // key.
    EXPECT_EQ(page->homePage()->nextStepKey(), u"task:t1"_s);
    EXPECT_EQ(page->homePage()->timelineTitles(), QStringList{u"خلاصه فصل"_s});
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// The page on a machine over the real use cases and a store in memory.
class EducationPageFlowTest : public ::testing::Test {
protected:
    // The use cases share one repository, clock and reminder recorder, so what one writes the next
    // load reads.
    EducationPageFlowTest()
    {
        const EducationUseCaseServices s{repository, uuids, clock, reminders};
        // The list is positional: the use cases have to stand in the order in which Dependencies
        // declares its members.
        bloc = std::make_shared<EducationBloc>(EducationBloc::Dependencies{
            std::make_shared<GetEducationSetup>(repository, reminders),
            std::make_shared<CompleteEducationOnboarding>(s), std::make_shared<CreateEducationCourse>(s),
            std::make_shared<UpdateEducationCourse>(s), std::make_shared<DeleteEducationCourse>(s),
            std::make_shared<CreateEducationAgendaItem>(s), std::make_shared<UpdateEducationAgendaItem>(s),
            std::make_shared<DeleteEducationAgendaItem>(s), std::make_shared<ToggleEducationAssignment>(s),
            std::make_shared<CreateEducationStudyPlan>(s), std::make_shared<UpdateEducationStudyPlan>(s),
            std::make_shared<DeleteEducationStudyPlan>(s)});
        // Each change that still carries a message adds it to the list, so a message left in the
        // state over two changes would appear twice. That makes the list's size a check that it
        // was acknowledged in time.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] {
            if (bloc->state().message)
                messages.append(*bloc->state().message);
        });
    }
    ~EducationPageFlowTest() override
    {
        // The page goes before the bloc is closed, and `messages` still exists at this point, so a
        // change sent during the close can still be recorded.
        page.reset();
        bloc->close();
    }

    // It starts without a profile, which is why the first load leads to the onboarding.
    std::shared_ptr<testing::InMemoryEducationRepository> repository =
        std::make_shared<testing::InMemoryEducationRepository>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    // The same instant as the clock function given to the page, so the use cases and the page
    // agree on the day.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(kNow.toUtc());
    std::shared_ptr<testing::RecordingEducationReminders> reminders =
        std::make_shared<testing::RecordingEducationReminders>();
    std::shared_ptr<EducationBloc> bloc;
    std::unique_ptr<EducationPage> page;
    QStringList messages;
};

TEST_F(EducationPageFlowTest, AfterOnboardingTheHomeShows_AndItsMessageIsShownOnceAndAcknowledged)
{
    page = std::make_unique<EducationPage>(bloc, nullptr, EducationHomeActions{}, [] { return kNow; });
    page->resize(390, 900);
    page->show();
    bloc->add(EducationStarted{});
    ASSERT_TRUE(testing::pumpUntil([this] { return page->view() == EducationPage::View::onboarding; }));

    // The braces fill the onboarding input in order: track, study field, stage, course name, an
    // instructor left empty, and the colour.
    bloc->add(EducationOnboardingCompleted{
        {EducationTrack::university, u"مهندسی"_s, u"سال دوم"_s, u"ریاضی ۲"_s, {}, 0xFF3366CC}});
    ASSERT_TRUE(testing::pumpUntil([this] { return page->view() == EducationPage::View::content; }));
    // The test itself sends no acknowledgement up to here, so the message leaving the state shows
    // that the page did so.
    ASSERT_TRUE(testing::pumpUntil([this] { return !bloc->state().message.has_value(); }));
    testing::pumpTurns();
    EXPECT_EQ(messages.size(), 1) << "the message is acknowledged after it is shown";
    EXPECT_PERSIAN_EQ(messages.value(0), u"فضای تحصیلی‌ات آماده شد."_s);
    EXPECT_EQ(page->homePage()->railCourseIds().size(), 1);
    EXPECT_EQ(page->gateBuilds(), 1);

    // A change that only moves the mutation status leaves the gate as it is.
    const int builds = page->gateBuilds();
    // The message is already gone, so this event has nothing to change in what the gate shows.
    bloc->add(EducationMutationAcknowledged{});
    testing::pumpTurns();
    EXPECT_EQ(page->gateBuilds(), builds);
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// The home in a page stack, as the navigator holds it, with its task editor recorded.
class EducationHomeActionsTest : public ::testing::Test {
protected:
    // The home sits in a page stack because its sheets open on the stack's overlay host, where the
    // helpers below look for them. The actions record their calls, so a test sees what the home
    // asked for without a real editor or capture flow.
    EducationHomePage *openHome(const EducationSetup &setup)
    {
        // A second call destroys the earlier window with its stack and home, so pointers from
        // before it must not be used any more.
        window = std::make_unique<QWidget>();
        window->resize(390, 844);
        stack = new testing::TestPageStack(window.get());
        EducationHomeActions actions;
        // The parameters are taken by value, so they live in the coroutine's frame. The co_return
        // is what makes the lambda a coroutine, as its return type requires.
        actions.createTask = [this](TaskEditorPrefill prefill) -> QCoro::Task<void> {
            prefills.append(prefill);
            co_return;
        };
        // Records the call and answers with captureRecords, which stands for whether the flow
        // recorded anything. Set it before the tap.
        actions.capture = [this](EducationCourse course, bool test,
                                 std::optional<QString> chapterId) -> QCoro::Task<bool> {
            captures.append({course.id, test, chapterId});
            co_return captureRecords;
        };
        actions.refreshEducation = [this] { ++refreshes; };
        auto *home = new EducationHomePage(actions, {}, [] { return kNow; });
        stack->setRoot(home);
        window->show();
        home->setWindowWidth(390);
        home->setUp(setup, {});
        return home;
    }
    // Null while no course sheet is open, so tests use it both to wait for a sheet and to show
    // that none came.
    EducationCoursePickerSheet *sheet() const { return stack->host()->findChild<EducationCoursePickerSheet *>(); }
    // Empty when no sheet is open, so a title check then fails instead of dereferencing null.
    QString sheetTitle() const
    {
        auto *container = stack->host()->findChild<BottomSheetContainer *>();
        return container ? container->title() : QString();
    }
    // Presses the card through its tactile surface, as the tile's own action. A failed assertion
    // ends just this helper; the checks after the call then find no capture.
    static void tap(QWidget *tile)
    {
        auto *card = qobject_cast<AppCard *>(tile);
        ASSERT_TRUE(card && card->tactileSurface()) << "a tile is pressable";
        card->tactileSurface()->activate();
    }

    struct Capture {
        QString courseId;
        bool test = false;
        std::optional<QString> chapterId;
    };
    std::unique_ptr<QWidget> window;
    // Borrowed: the window is its parent, and openHome() replaces both together.
    testing::TestPageStack *stack = nullptr;
    QList<TaskEditorPrefill> prefills;
    QList<Capture> captures;
    bool captureRecords = true;
    int refreshes = 0;
    // Declared before `feedback`, whose initializer uses it; members are initialized in the order
    // of declaration.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback =
        std::make_shared<AppFeedbackController>(std::make_shared<testing::FakeClockService>(kNow), timers);
};

// The expected numbers follow from a gap of 10. At 430 three tiles share 430 - 20 = 410, so each
// gets 136. At 429 two share 419, so each gets 209, and the third moves to a second row: 52 + 10 +
// 52 = 114 high.
TEST_F(EducationHomeActionsTest, TheQuickActionsAreStudyTestAndTask_OnOneLineFrom430Wide)
{
    EducationHomePage *home = openHome(onboarded(1));
    EXPECT_EQ(home->quickActionLabels(), (QStringList{u"مطالعه"_s, u"تست"_s, u"کار تحصیلی"_s}));
    const QList<QWidget *> tiles = home->quickActionTiles();
    ASSERT_EQ(tiles.size(), 3);
    // The geometry is read after the tiles are visible, when the first layout has been done.
    ASSERT_TRUE(testing::pumpUntil([&] { return tiles.front()->isVisible(); }));
    for (const auto &[width, tileWidth, oneLine] : {std::tuple{430, 136, true}, std::tuple{429, 209, false}}) {
        // The tiles' parent is resized directly, so it is the width of this row that decides and
        // not that of the window.
        tiles.front()->parentWidget()->resize(width, 200);
        EXPECT_EQ(tiles[0]->width(), tileWidth) << width;
        EXPECT_EQ(tiles[0]->y(), tiles[1]->y()) << width;
        EXPECT_EQ(tiles[2]->y() == tiles[0]->y(), oneLine) << width;
        EXPECT_EQ(tiles.front()->parentWidget()->heightForWidth(width), oneLine ? 52 : 114) << width;
    }
}

// The study and test tiles: nothing but a message without courses, the only course at once, and
// the course picked on the sheet among several; the flow's result is not looked at.
TEST_F(EducationHomeActionsTest, ACaptureTileGoesToTheCourseItIsFor)
{
    // The controller is global and belongs to this test's fixture, so it is taken out again at the
    // end; later tests would otherwise reach an object that no longer exists.
    AppFeedback::setController(feedback);
    const struct {
        int courses;
        bool test;
        bool sheet;
        std::optional<QString> captured;
    } cases[] = {
        {0, false, false, std::nullopt},
        {1, true, false, u"c0"_s},
        {2, false, true, u"c1"_s},
    };
    for (const auto &c : cases) {
        captures.clear();
        refreshes = 0;
        // The flow answers that nothing was recorded, and the tile still has to refresh. The
        // guidance step further down differs: it refreshes only after a recorded capture.
        captureRecords = false;
        EducationHomePage *home = openHome(onboarded(c.courses));
        // Tile 0 is study and tile 1 is test, in the order of the labels checked in the test
        // above.
        tap(home->quickActionTiles()[c.test ? 1 : 0]);
        if (c.sheet) {
            ASSERT_TRUE(testing::pumpUntil([this] { return sheet() != nullptr; })) << c.courses;
            EXPECT_PERSIAN_EQ(sheetTitle(), u"این کار برای کدام درس است؟"_s);
            // The second course is built again; it has the same id c1 as the one on the sheet, and
            // the id is what the capture is checked by.
            sheet()->choose(onboarded(2).courses[1]);
        }
        testing::pumpTurns();
        // Without courses there is nothing to capture for: the tap leads to the message alone, and
        // the remaining checks do not apply.
        if (!c.captured) {
            EXPECT_TRUE(captures.isEmpty());
            ASSERT_TRUE(feedback->currentItem().has_value());
            EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"اول یک درس بساز تا فعالیت به همان درس وصل شود."_s);
            continue;
        }
        ASSERT_EQ(captures.size(), 1) << c.courses;
        EXPECT_EQ(captures.front().courseId, *c.captured);
        EXPECT_EQ(captures.front().test, c.test);
        // A tile stands for a whole course, so no chapter may be passed on.
        EXPECT_EQ(captures.front().chapterId, std::nullopt);
        EXPECT_EQ(refreshes, 1) << "refreshed whatever the flow answered";
    }
    AppFeedback::setController(nullptr);
}

// A suggested chapter: the card's button runs the capture its action names, with that chapter,
// and refreshes only when something was recorded.
TEST_F(EducationHomeActionsTest, TheGuidanceStepCapturesItsChapter)
{
    // The two rows differ in their test history: with no questions answered the suggestion is to
    // study, and after a weak session of ten it is to practise with tests. They also differ in the
    // flow's answer, so both refresh outcomes are covered.
    const struct {
        const char *name;
        int questions;
        bool recorded;
        QString label;
        bool test;
    } cases[] = {
        {"keep studying", 0, true, u"مطالعه"_s, false},
        {"practise with tests", 10, false, u"ثبت / شروع تست"_s, true},
    };
    for (const auto &c : cases) {
        captures.clear();
        refreshes = 0;
        captureRecords = c.recorded;
        EducationSetup setup = onboarded(1);
        const DateTime at = kNow.subtract(std::chrono::hours(24)).toUtc();
        // The chapter is in the studying stage and was last changed a day before kNow, and it is
        // the only chapter of the only course, so the suggestion has to be about it.
        setup.chapters.append(EducationChapter{.id = u"ch1"_s,
                                               .courseId = u"c0"_s,
                                               .title = u"مشتق"_s,
                                               .stage = EducationChapterStage::studying,
                                               .createdAt = at,
                                               .updatedAt = at});
        if (c.questions > 0) {
            // Three of the ten questions are correct and the other seven unanswered, so the counts
            // add up to the total with no wrong answers.
            setup.testSessions.append(EducationTestSession{.id = u"t1"_s,
                                                           .courseId = u"c0"_s,
                                                           .chapterId = u"ch1"_s,
                                                           .totalQuestions = c.questions,
                                                           .correct = 3,
                                                           .unanswered = c.questions - 3,
                                                           .startedAt = at,
                                                           .endedAt = at});
        }
        EducationHomePage *home = openHome(setup);
        // The button is found by its object name, so renaming it in the home breaks this lookup.
        auto *button = home->findChild<AppButton *>(u"educationNextStepButton"_s);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_PERSIAN_EQ(button->label(), c.label);
        button->click();
        testing::pumpTurns();
        ASSERT_EQ(captures.size(), 1) << c.name;
        EXPECT_EQ(captures.front().courseId, u"c0"_s);
        EXPECT_EQ(captures.front().test, c.test) << c.name;
        EXPECT_EQ(captures.front().chapterId, std::optional<QString>(u"ch1"_s));
        // One refresh for the recorded study, none for the test that recorded nothing.
        EXPECT_EQ(refreshes, c.recorded ? 1 : 0) << c.name;
    }
}

// A capture goes straight to the only course, but a new task asks even then, so the sheet must
// open here with a single entry.
TEST_F(EducationHomeActionsTest, AnEducationTaskAsksForItsCourse_EvenWithOneCourse)
{
    EducationHomePage *home = openHome(onboarded(1));
    home->addEducationTask();
    ASSERT_TRUE(testing::pumpUntil([this] { return sheet() != nullptr; }));
    sheet()->choose(onboarded(1).courses.front());
    ASSERT_TRUE(testing::pumpUntil([this] { return !prefills.isEmpty(); }));
    EXPECT_EQ(prefills.front().estimatedMinutes, 45);
    // The label is made from the course's title, and the zero in it is a Latin digit because
    // onboarded() writes it that way.
    EXPECT_PERSIAN_EQ(prefills.front().sourceLabel, u"درس • درس 0"_s);
    // These are the two tags by which the home recognises a task as belonging to education and to
    // this course, so a task saved from the prefill shows up there.
    EXPECT_TRUE(prefills.front().tags.contains(u"education:course:c0"_s));
    EXPECT_TRUE(prefills.front().tags.contains(u"source:education"_s));
}

// Both ways of ending without a course must leave the task editor closed: having none to choose
// from, and closing the sheet without choosing.
TEST_F(EducationHomeActionsTest, WithoutCoursesNoSheetOpens_AndADismissedSheetOpensNothing)
{
    EducationSetup none = onboarded(0);
    EducationHomePage *home = openHome(none);
    home->addEducationTask();
    // Gives a sheet time to open, so that finding none afterwards means something.
    testing::pumpTurns();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(prefills.isEmpty());

    // The same home gets new data, so the second half also shows that the course count is read
    // again at each request.
    home->setUp(onboarded(2), {});
    home->addEducationTask();
    ASSERT_TRUE(testing::pumpUntil([this] { return sheet() != nullptr; }));
    // An empty std::any closes the surface without a course, as a dismissal does.
    if (OverlaySurface *surface = OverlaySurface::of(sheet()))
        surface->close(std::any{});
    testing::pumpTurns();
    EXPECT_TRUE(prefills.isEmpty());
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

TEST(EducationHomeRevealTest, TheHomeEntersOnce_ARebuildShowsItAtRest)
{
    // The motion policy is global. Cutting it off from the application's state, reporting the
    // application as active and turning reduced motion off lets the entrance play here; the end of
    // the test lets the policy follow the application again.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    AppMotionPolicy::setPlatformReduceMotion(false);
    EducationHomePage home({}, {}, [] { return kNow; });
    home.resize(1280, 900);
    home.setUp(onboarded(2), {});
    home.show();
    // Kept to a few short turns, because the entrance has to be still running when it is checked
    // below.
    testing::pumpTurns(3, 5);
    auto *first = home.findChild<EducationAnimatedReveal *>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->contextKey(), u"education:home"_s);
    EXPECT_TRUE(first->isAnimating());

    home.setUp(onboarded(3), {});
    testing::pumpTurns(3, 5);
    // The first reveal is left out because its entrance, begun when the home was shown, may still
    // be running. Any other one that animates would have been started by the refresh.
    for (const EducationAnimatedReveal *reveal : home.findChildren<EducationAnimatedReveal *>()) {
        if (reveal != first)
            EXPECT_FALSE(reveal->isAnimating()) << "a refresh does not play the entrance again";
    }
    // Shows that the refresh really took effect, so the absence of motion is not due to a skipped
    // update.
    EXPECT_EQ(home.railCourseIds().size(), 3);
    AppMotionPolicy::setFollowApplicationState(true);
}

// The home sends its offer over the static command bus, so the test listens there before the home
// is shown; a listener added later could miss it.
TEST(EducationHomeGuideTest, TheShownHomeOffersTheEducationGuideOnce)
{
    AppGuideController controller;
    AppGuideScope scope(&controller);
    std::vector<AppGuideFeatureRequest> requests;
    auto listening = AppGuideCommandBus::featureStream().listen(
        [&requests](const AppGuideFeatureRequest &request) { requests.push_back(request); });
    EducationHomeActions actions;
    // The scope is passed by address, so it is declared before the home and outlives it.
    actions.guideScope = &scope;
    EducationHomePage home(actions, {}, [] { return kNow; });
    home.resize(1024, 800);
    home.setUp(onboarded(2), {});
    home.show();
    ASSERT_TRUE(testing::pumpUntil([&requests] { return !requests.empty(); }));
    EXPECT_EQ(requests.front(), (AppGuideFeatureRequest{AppGuideFeatureRequestKind::offer, u"education"_s}));
    // A rebuild after a refresh asks no more.
    home.setUp(onboarded(3), {});
    // A second request would arrive through the event loop, so it gets some turns before the count
    // is checked.
    testing::pumpTurns(3, 5);
    EXPECT_EQ(requests.size(), 1u);
}

// Motion is off for the whole test, so a switch to another step has to be complete as soon as
// setUp() returns, with nothing still fading out.
TEST(EducationNextStepAreaTest, TheSameStepUpdatesInPlace_AnotherSwitchesAtOnceWithoutMotion)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    EducationHomePage home({}, {}, [] { return kNow; });
    home.resize(390, 900);
    home.show();
    const EducationSetup setup = onboarded(1);
    TaskFields f;
    f.id = u"t1"_s;
    f.title = u"خلاصه فصل"_s;
    f.tags = QStringList{u"source:education"_s, u"education:course:c0"_s};
    f.dueAt = kNow.add(std::chrono::hours(5)).toUtc();
    f.createdAt = kNow.toUtc();
    f.updatedAt = f.createdAt;
    home.setUp(setup, {Task(f)});
    AppCrossFadeStack *holder = home.nextStepHolder();
    ASSERT_NE(holder, nullptr);
    // The object name of the shown step is its key, which is how the holder's content is told
    // apart here.
    EXPECT_EQ(holder->current()->objectName(), u"task:t1"_s);

    // The title changes but the id does not, so the key stays "task:t1" and the step must be
    // updated without a switch.
    f.title = u"خلاصه فصل دو"_s;
    home.setUp(setup, {Task(f)});
    EXPECT_EQ(home.nextStepHolder(), holder) << "the holder outlives the rebuild";
    EXPECT_EQ(holder->leavingCount(), 0);
    EXPECT_PERSIAN_EQ(home.nextStepTitle(), u"خلاصه فصل دو"_s);

    // Without the task the key changes, which is a real switch to another step.
    home.setUp(setup, {});
    EXPECT_EQ(holder->current()->objectName(), u"education-next-empty"_s);
    EXPECT_EQ(holder->leavingCount(), 0) << "without motion the step switches at once";
    // Global, so it is put back for the tests that follow.
    AppMotionPolicy::setPlatformReduceMotion(false);
}

// "امروز" and "۷ روز" cross-fade the timeline's list over 240 ms; new data under the same scope
// updates the list in place; without motion another scope switches at once.
TEST(EducationHomeTimelineTest, AnotherScopeCrossFadesTheList_TheSameScopeUpdatesInPlace)
{
    using namespace std::chrono_literals;
    // The policy is set so that motion runs whatever state the application is in; the last two
    // lines of the test undo this.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    AppMotionPolicy::setPlatformReduceMotion(false);
    EducationHomePage home({}, {}, [] { return kNow; });
    home.resize(390, 900);
    home.show();
    const EducationSetup setup = onboarded(1);
    TaskFields f;
    f.id = u"t1"_s;
    f.title = u"خلاصه فصل"_s;
    f.tags = QStringList{u"source:education"_s, u"education:course:c0"_s};
    // Due at 15:00 today, so the task is listed under both scopes and the change of scope below is
    // between two lists with entries.
    f.dueAt = kNow.add(std::chrono::hours(5)).toUtc();
    f.createdAt = kNow.toUtc();
    f.updatedAt = f.createdAt;
    home.setUp(setup, {Task(f)});
    testing::pumpTurns(3, 5);
    AppCrossFadeStack *list = home.timelineStack();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(home.timelineKey(), u"timeline:today"_s);
    EXPECT_EQ(list->leavingCount(), 0);

    // The key takes the scope into its name, "timeline:today" to "timeline:week", and it is the
    // new key that starts the cross-fade. The old list stays in the stack as leaving until the
    // fade ends.
    home.setTimelineScope(education_home::TimelineScope::week);
    EXPECT_EQ(home.timelineStack(), list) << "the list outlives the rebuild";
    EXPECT_EQ(home.timelineKey(), u"timeline:week"_s);
    EXPECT_EQ(list->leavingCount(), 1);
    ASSERT_NE(list->enteringDriver(), nullptr);
    EXPECT_EQ(list->enteringDriver()->animation()->duration(), 240);
    // 300 ms is past the 240 ms of the fade, so the old list must have been removed.
    testing::advanceAnimations(300ms);
    EXPECT_EQ(list->leavingCount(), 0);

    f.title = u"خلاصه فصل دو"_s;
    home.setUp(setup, {Task(f)});
    EXPECT_EQ(list->leavingCount(), 0) << "the same scope's list is replaced in place";
    EXPECT_EQ(home.timelineTitles(), QStringList{u"خلاصه فصل دو"_s});

    // No entries under a scope is its own list: the empty text cross-fades in.
    home.setUp(setup, {});
    // The scope is still the week, but an empty list has the key "week" instead of
    // "timeline:week", so the stack treats it as another list.
    EXPECT_EQ(home.timelineKey(), u"week"_s);
    EXPECT_EQ(list->leavingCount(), 1);
    // Finishes this fade first; the list still leaving would otherwise be counted in the check
    // without motion below.
    testing::advanceAnimations(300ms);

    AppMotionPolicy::setPlatformReduceMotion(true);
    home.setTimelineScope(education_home::TimelineScope::today);
    EXPECT_EQ(home.timelineKey(), u"today"_s);
    EXPECT_EQ(list->leavingCount(), 0) << "without motion the scope switches at once";
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

// The weekly card's day bars move from the ratio on screen to a new one over 260 ms; they stand
// at their ratios on first display, and move at once without motion.
TEST(EducationHomeWeekTest, DayBarsGlideToANewRatio_AtOnceWithoutMotion)
{
    using namespace std::chrono_literals;
    // A session starts two hours before kNow on the given day: zero days ago it runs from 08:00 to
    // 08:30 for 1800 seconds, one day ago from 08:00 to 09:00 for 3600. The planned minutes match
    // the seconds, so 1800 gives 30.
    const auto studied = [](const QString &id, int daysAgo, qint64 seconds) {
        const DateTime start = kNow.subtract(std::chrono::hours(24 * daysAgo + 2));
        return EducationStudySession{.id = id,
                                     .courseId = u"c0"_s,
                                     .plannedMinutes = int(seconds / 60),
                                     .actualSeconds = seconds,
                                     .startedAt = start.toUtc(),
                                     .endedAt = start.add(std::chrono::seconds(seconds)).toUtc(),
                                     .completed = true};
    };
    // The bar's key ends in the date, the first ten characters of the ISO text: 2025-06-15.
    const QString today = u"education-study-day-"_s + kNow.toIso8601String().left(10);
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    // Both passes use the same data and a new home, so the first display is tested each time. The
    // reduced pass ends right after the update, where the bar already has to stand at its new
    // ratio.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        EducationHomePage home({}, {}, [] { return kNow; });
        home.resize(390, 1600);
        home.show();
        EducationSetup setup = onboarded(1);
        setup.studySessions = {studied(u"s1"_s, 0, 1800)};
        home.setUp(setup, {});
        testing::pumpTurns(3, 5);
        ASSERT_NE(home.findChild<QWidget *>(u"educationStudyDayBars"_s), nullptr);
        // Today is the only day with study, so it is its own maximum: 1800 / 1800 = 1.
        EXPECT_DOUBLE_EQ(home.dayBarsShown().value(today), 1.0) << "the first display stands at the ratio";

        // Yesterday's hour makes today's half hour half of the week's largest day.
        setup.studySessions.append(studied(u"s2"_s, 1, 3600));
        home.setUp(setup, {});
        testing::pumpTurns(3, 5);
        if (reduced) {
            // 1800 / 3600 = 0.5, reached without advancing any animation.
            EXPECT_DOUBLE_EQ(home.dayBarsShown().value(today), 0.5);
            continue;
        }
        // 80 ms is less than a third of the 260 ms, so the bar must be strictly between its old
        // and its new ratio. The 300 ms after that take it past the end.
        testing::advanceAnimations(80ms, 8ms);
        EXPECT_GT(home.dayBarsShown().value(today), 0.5);
        EXPECT_LT(home.dayBarsShown().value(today), 1.0);
        testing::advanceAnimations(300ms);
        EXPECT_DOUBLE_EQ(home.dayBarsShown().value(today), 0.5);
    }
    // Both settings are global and are put back after the loop, whose last pass leaves reduced
    // motion on.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

} // namespace
} // namespace vevuvi
