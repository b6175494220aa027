// The education section's pages in the running program: "/life/education" shows the real page on
// the route's own machine; the life hub's tile and a Today schedule entry open it; a new user's
// onboarding ends on the home; the timeline's "مدیریت برنامه تحصیل" pushes the agenda page; a
// weekly class added in the editor shows on the agenda, the home's timeline and Today's schedule,
// and one added before a termination signal is listed at the next start.
#include "life_hub_row.h"
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_schedule_section.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/course/education_course_detail_page.h"
#include "features/education/ui/courses/education_course_card.h"
#include "features/education/ui/editors/education_course_editor.h"
#include "features/education/ui/education_agenda_editor.h"
#include "features/education/ui/pages/education_agenda_page.h"
#include "features/education/ui/pages/education_courses_page.h"
#include "features/education/ui/pages/education_onboarding_page.h"
#include "features/education/ui/pages/education_page.h"
#include "features/education/ui/workspace/education_course_activity_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "support/event_pump.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

// Offers two ways to the education page: openEducation builds the route alone, and openOnStack
// puts that same route on a page stack in a window, which the helpers that push pages or open
// sheets need. Data is prepared through the use cases or through the editors, and stored() reads
// the result back from the repository, so a test can compare what is shown with what was saved.
class EducationPagesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }

    void TearDown() override
    {
        // The order matters: the window with its pages goes first, then the shell, and both while
        // the program still runs. The navigator is a member of this fixture, so it is detached
        // before the base shuts down. Tests that never attached it leave navigation null.
        closeStack();
        shell.reset();
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    // The route's page, once its machine has loaded.
    EducationPage *openEducation()
    {
        QWidget *route = open(u"/life/education"_s);
        // A placeholder here would mean that the route is not connected to the real page.
        EXPECT_EQ(findIn<PlaceholderPage>(route), nullptr);
        auto *page = findIn<EducationPage>(route);
        // The result of the wait is not checked. If loading does not end in time, the page comes
        // back still in its loading view, and the caller's check of the view fails.
        if (page)
            testing::pumpUntil([page] { return page->view() != EducationPage::View::loading; });
        return page;
    }

    void onboard()
    {
        // Writes straight to the store without the onboarding page. Call it before the page is
        // opened, so that the page loads a finished profile and lands on its content.
        testing::waitFor(container.get<CompleteEducationOnboarding>()->call(
            {EducationTrack::university, u"مهندسی"_s, u"سال دوم"_s, u"ریاضی ۲"_s, {}, 0xFF3366CC}));
    }
    EducationSetup stored() { return testing::waitFor(container.get<EducationRepository>()->getSetup()); }

    void recordNavigation()
    {
        // From here on, requested paths are collected in navigator.calls and no page is opened by
        // them. A test that goes on to the target opens it itself; TearDown does the detaching.
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&navigator);
    }

    void showInToday()
    {
        const auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        // Two separate settings are needed: the feature must be on, and it must be allowed in
        // Today. The loop then runs so that both events are handled before a page reads them.
        features->add(FeatureToggleRequested{.featureId = u"education"_s, .enabled = true});
        features->add(FeatureVisibilityChanged{.featureId = u"education"_s, .showInToday = true});
        testing::runLoop(40);
    }

    // The route's page on a page stack in a window, as the navigator holds it.
    EducationPage *openOnStack()
    {
        EducationPage *page = openEducation();
        if (!page)
            return nullptr;
        // open() keeps the route in pages. Ownership is released there before the stack takes the
        // widget, as otherwise two owners would delete it; the empty entry is then removed.
        QWidget *route = pages.back().release();
        pages.pop_back();
        window = std::make_unique<QWidget>();
        window->resize(1100, 900);
        stack = new testing::TestPageStack(window.get());
        stack->host()->resize(1100, 900);
        stack->setRoot(route);
        window->show();
        testing::runLoop();
        return page;
    }

    void closeStack()
    {
        // The stack is created on the window and goes with it, so the pointer is only cleared, not
        // deleted. The loop runs afterwards to carry out deferred deletions. Calling this without
        // an open window does no harm.
        window.reset();
        stack = nullptr;
        testing::runLoop();
    }

    // "مدیریت برنامه تحصیل" on the home's timeline, then the pushed agenda page.
    EducationAgendaPage *manageAgenda(EducationPage *page)
    {
        // Needs a page opened with openOnStack, because the push is recognised by the stack's
        // depth. Each way of failing returns null, which the callers assert against.
        AppButton *manage = nullptr;
        for (AppButton *button : page->homePage()->findChildren<AppButton *>()) {
            if (button->label() == u"مدیریت برنامه تحصیل"_s)
                manage = button;
        }
        EXPECT_NE(manage, nullptr);
        if (!manage)
            return nullptr;
        // The depth is noted before the click because the push may come later: from depth 1, the
        // wait ends at 2. The transition is then finished by hand, so that the top page is the
        // settled one.
        const int depth = stack->depth();
        manage->click();
        if (!testing::pumpUntil([&] { return stack->depth() == depth + 1; }))
            return nullptr;
        stack->finishTransitions();
        return findIn<EducationAgendaPage>(stack->topPage());
    }

    // A weekly class today at 20:00 added in the editor over the page, as a user fills it in.
    EducationAgendaItem addWeeklyClass(EducationPage *page, const QString &title)
    {
        const EducationCourse course = stored().courses.first();
        // Counts the items beforehand, so that the wait after saving also works when the store
        // already has some. Taking the first course requires an onboarded user.
        const int before = stored().agendaItems.size();
        // The editor's task is started and left running, since it is this helper that fills in and
        // saves the editor; waiting for the task here would keep it from getting that far.
        spawnReported(showEducationAgendaEditor(page, page->education(), course, std::nullopt,
                                                EducationAgendaKind::classSession, clock));
        EducationAgendaEditor *editor = nullptr;
        // The condition also stores the editor it finds. The surface may not exist yet in the
        // first rounds, so it is tested before it is searched.
        EXPECT_TRUE(testing::pumpUntil([&] {
            OverlaySurface *top = stack->host()->topSurface();
            return top && (editor = top->findChild<EducationAgendaEditor *>());
        }));
        if (!editor)
            return {};
        // Weekday and date come from the same local time, as near midnight another time zone could
        // give a different day. Recurrence is not set by name: choosing today's weekday is what
        // must make the class weekly. At 20:00 with 90 minutes it runs until 21:30.
        const DateTime now = clock->now().toLocal();
        editor->titleField()->setText(title);
        editor->toggleWeekday(now.weekday());
        editor->setScheduledAt(DateTime::local(now.year(), now.month(), now.day(), 20));
        editor->chooseDuration(90);
        editor->save();
        // The failure text is read only if the wait fails, and then tells why the editor did not
        // save.
        EXPECT_TRUE(testing::pumpUntil([&] { return stored().agendaItems.size() == before + 1; }))
            << (editor ? editor->failureText().toStdString() : std::string());
        // The sheet has to be gone before the test goes on to click on the page beneath it.
        EXPECT_TRUE(testing::pumpUntil([&] { return stack->host()->topSurface() == nullptr; }));
        const EducationSetup after = stored();
        // The new item is found by its title, so a title should be used once per test. Without a
        // match an item with an empty id is returned, which the callers check for.
        for (const EducationAgendaItem &item : after.agendaItems) {
            if (item.title == title)
                return item;
        }
        return {};
    }

    static bool hasEntry(const QStringList &ids, const QString &prefix)
    {
        // Compares only the beginning, so that the agenda item's id finds its occurrence on any
        // day.
        return std::any_of(ids.cbegin(), ids.cend(), [&prefix](const QString &id) { return id.startsWith(prefix); });
    }

    // Today's schedule items, once the page is ready and shows one whose id starts with `expected`
    // (an occurrence's id ends with its day).
    QStringList todayScheduleIds(const QString &expected)
    {
        QWidget *routed = open(u"/dashboard"_s);
        routed->resize(1300, 900);
        routed->show();
        auto *today = findIn<DashboardPage>(routed);
        EXPECT_NE(today, nullptr);
        QStringList ids;
        if (!today)
            return ids;
        // Each round moves the fixture's timers by 20 ms and lets the loop run, so the limit of
        // 300 rounds equals 6 seconds of timer time. The list is cleared each time and so shows
        // the latest state, not a sum. When the limit is reached, the last list is returned for
        // the caller's failure message.
        for (int i = 0; i < 300 && !hasEntry(ids, expected); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            testing::runLoop(5);
            ids.clear();
            if (TodayScheduleSection *schedule = today->scheduleSection()) {
                for (const CalendarDayItem &item : schedule->items())
                    ids << item.id;
            }
        }
        return ids;
    }

    // Stays null until a test attaches the navigator, and TearDown uses that to decide whether to
    // detach.
    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
    std::unique_ptr<QWidget> window;
    // Not owned: it is valid only as long as window is, and null outside openOnStack and
    // closeStack.
    testing::TestPageStack *stack = nullptr;
};

TEST_F(EducationPagesInTheProgramTest, TheLifeHubsTileOpensTheRealPage_AndANewUserMeetsTheOnboarding)
{
    navigation = container.get<NavigationService>();
    navigation->navigatorKey()->attach(&navigator);
    PageContext context;
    // The shell gets the same scope and navigation service as the test, so the feature switched on
    // below and the recorded path belong to the shell under test. The user key matches the account
    // activated in SetUp.
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    // The builder returns a plain pointer, which the fixture takes over at once; the cast below
    // only borrows it.
    shell.reset(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    const auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    features->add(FeatureToggleRequested{.featureId = u"education"_s, .enabled = true});
    QWidget *tile = testing::lifeHubRow(main, u"education"_s);
    ASSERT_NE(tile, nullptr);
    testing::clickWidget(tile);
    // The click leaves just a recorded path, since the attached navigator opens nothing. The page
    // is therefore opened separately, and with no profile stored it must show the onboarding.
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/education"_s);

    EducationPage *page = openEducation();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view(), EducationPage::View::onboarding);
    EXPECT_NE(page->onboardingPage(), nullptr);
}

TEST_F(EducationPagesInTheProgramTest, AnOnboardedUserLandsOnTheHome_AndTheTimelineOpensTheAgendaPage)
{
    onboard();
    EducationPage *page = openOnStack();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->view(), EducationPage::View::content);
    EXPECT_EQ(page->destination(), EducationDestination::home);
    // The one course on the rail is the one created by the onboarding.
    EXPECT_EQ(page->homePage()->railCourseIds().size(), 1);
    EXPECT_FALSE(page->homePage()->nextStepKey().isEmpty());
    EXPECT_FALSE(page->homePage()->weeklySentence().isEmpty());

    EducationAgendaPage *agenda = manageAgenda(page);
    ASSERT_NE(agenda, nullptr);
    ASSERT_NE(stack->topRoute(), nullptr);
    EXPECT_EQ(stack->topRoute()->settings().name, u"/life/education/agenda"_s);
    // Onboarding creates a course but no agenda items, so the page starts out empty.
    EXPECT_TRUE(agenda->showsEmptyState());
    stack->pop();
    ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == 1; }));
}

TEST_F(EducationPagesInTheProgramTest, TheCoursesDestinationAddsACourse_ItsCardOpensTheCoursePage)
{
    onboard();
    EducationPage *page = openOnStack();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->view(), EducationPage::View::content);
    // The destination is changed by an event to the page's navigation, so the courses page is used
    // only once the page reports the change.
    page->navigation()->add(EducationDestinationSelected{EducationDestination::courses});
    ASSERT_TRUE(testing::pumpUntil([&] { return page->destination() == EducationDestination::courses; }));
    EducationCoursesPage *courses = page->coursesPage();
    EXPECT_EQ(courses->countText(), u"۱ درس"_s);

    courses->addButton()->click();
    EducationCourseEditor *editor = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        OverlaySurface *top = stack->host()->topSurface();
        return top && (editor = top->findChild<EducationCourseEditor *>());
    }));
    editor->titleField()->setText(u"آمار و احتمال"_s);
    editor->instructorField()->setText(u"دکتر رحیمی"_s);
    editor->save();
    // The editor closes after a successful save, so its disappearance is the sign that the store
    // can be read. The second course is then expected at the end of the list.
    ASSERT_TRUE(testing::pumpUntil([&] { return !stack->host()->hasModal(); }));
    ASSERT_EQ(stored().courses.size(), 2);
    const EducationCourse added = stored().courses.back();
    EXPECT_EQ(added.instructorName, u"دکتر رحیمی"_s);
    // The page must take up the new course by itself; only then can its card be looked for.
    ASSERT_TRUE(testing::pumpUntil([&] { return courses->shownIds().contains(added.id); }));

    EducationCourseCard *card = nullptr;
    for (EducationCourseCard *c : courses->findChildren<EducationCourseCard *>()) {
        // The newest list's card: a list replaced meanwhile waits hidden for its deletion.
        if (c->courseId() == added.id)
            card = c;
    }
    ASSERT_NE(card, nullptr);
    card->findChild<AppTactileSurface *>()->activate();
    ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == 2; }));
    stack->finishTransitions();
    ASSERT_NE(stack->topRoute(), nullptr);
    EXPECT_EQ(stack->topRoute()->settings().name, u"/life/education/courses/"_s + added.id);
    auto *detail = findIn<EducationCourseDetailPage>(stack->topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->showsNotFound());
    EXPECT_EQ(detail->headLine(), u"دکتر رحیمی"_s);

    // The progress card opens the workspace, where a chapter is added.
    spawnReported(detail->openActivityPage());
    // Home, course and workspace make three pages. Each push is waited for and its transition
    // finished before the top page is examined.
    ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == 3; }));
    stack->finishTransitions();
    EXPECT_EQ(stack->topRoute()->settings().name, u"/life/education/courses/"_s + added.id + u"/activity"_s);
    auto *activity = findIn<EducationCourseActivityPage>(stack->topPage());
    ASSERT_NE(activity, nullptr);
    activity->setTab(EducationCourseActivityPage::Tab::chapters);
    spawnReported(activity->addChapter(u"فصل ۱: حد"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return activity->chapterIds().size() == 1; }));
    // Kept so that the stored study can be checked against exactly this chapter.
    const QString chapterId = activity->chapterIds().front();

    // A manual study of that chapter from the workspace's "مطالعه".
    AppButton *study = nullptr;
    for (AppButton *button : activity->findChildren<AppButton *>()) {
        if (button->label() == u"مطالعه"_s)
            study = button;
    }
    ASSERT_NE(study, nullptr);
    study->click();
    EducationStudyCaptureSheet *sheet = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        OverlaySurface *top = stack->host()->topSurface();
        return top && (sheet = top->findChild<EducationStudyCaptureSheet *>());
    }));
    // Manual mode records a stated length without a running timer. The 30 minutes chosen must be
    // stored as 1800 seconds.
    sheet->setMode(EducationStudyCaptureMode::manual);
    sheet->selectChapter(chapterId);
    sheet->chooseMinutes(30);
    sheet->submit();
    ASSERT_TRUE(testing::pumpUntil([&] { return stored().studySessions.size() == 1; }));
    EXPECT_EQ(stored().studySessions.front().chapterId, chapterId);
    EXPECT_EQ(stored().studySessions.front().actualSeconds, 30 * 60);
    activity->setTab(EducationCourseActivityPage::Tab::overview);
    ASSERT_TRUE(testing::pumpUntil([&] { return activity->recentIds().size() == 1; }));

    // Goes back one page at a time, here from 3 to 2 to 1. The depth is read again before each
    // pop, and the transition is finished before the next one starts.
    while (stack->depth() > 1) {
        const int depth = stack->depth();
        stack->pop();
        ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == depth - 1; }));
        stack->finishTransitions();
    }
}

TEST_F(EducationPagesInTheProgramTest, ANewUsersOnboardingEndsOnTheHomeWithItsNextStepTimelineRailAndWeek)
{
    EducationPage *page = openOnStack();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->view(), EducationPage::View::onboarding);
    auto *onboarding = qobject_cast<EducationOnboardingPage *>(page->onboardingPage());
    ASSERT_NE(onboarding, nullptr);
    onboarding->selectTrack(EducationTrack::university);
    // Two steps forward lead to step 2, where the course name is asked for; the step between is
    // left as it is. The third call completes the onboarding, and the page then changes to its
    // content without being reopened.
    onboarding->next();
    onboarding->next();
    ASSERT_EQ(onboarding->step(), 2);
    onboarding->courseNameInput()->setText(u"آمار استنباطی"_s);
    onboarding->next();

    ASSERT_TRUE(testing::pumpUntil([&] { return page->view() == EducationPage::View::content; }));
    const EducationSetup setup = stored();
    ASSERT_TRUE(setup.profile.has_value());
    EXPECT_EQ(setup.profile->track, EducationTrack::university);
    ASSERT_EQ(setup.courses.size(), 1);
    EXPECT_EQ(page->destination(), EducationDestination::home);
    EXPECT_EQ(page->homePage()->railCourseIds(), QStringList{setup.courses.first().id});
    EXPECT_FALSE(page->homePage()->nextStepKey().isEmpty());
    EXPECT_FALSE(page->homePage()->weeklySentence().isEmpty());
    // The day's timeline, with its way to the agenda.
    EXPECT_EQ(page->homePage()->timelineScope(), education_home::TimelineScope::today);
    int manage = 0;
    // Only visible buttons count, and the total must be exactly one, so a hidden copy does no harm
    // but a second visible one fails the test.
    for (AppButton *button : page->homePage()->findChildren<AppButton *>())
        manage += button->label() == u"مدیریت برنامه تحصیل"_s && button->isVisible() ? 1 : 0;
    EXPECT_EQ(manage, 1);
}

TEST_F(EducationPagesInTheProgramTest, ATodayScheduleEntryOpensTheRealPage)
{
    onboard();
    const EducationCourse course = stored().courses.first();
    const DateTime now = clock->now().toLocal();
    // Created in the store directly, with a start one week back, so today's entry must come from
    // the weekly recurrence.
    const EducationAgendaItem weekly = testing::waitFor(
        container.get<CreateEducationAgendaItem>()->call({course.id,
                                                          EducationAgendaKind::classSession,
                                                          u"کلاس حل تمرین"_s,
                                                          DateTime::local(now.year(), now.month(), now.day() - 7, 16),
                                                          90,
                                                          EducationAgendaRecurrence::weekly,
                                                          {now.weekday()},
                                                          {}}));
    showInToday();
    recordNavigation();

    const QString entryId = u"education:agenda:"_s + weekly.id;
    const QStringList ids = todayScheduleIds(entryId);
    ASSERT_TRUE(hasEntry(ids, entryId)) << ids.join(u' ').toStdString();
    // todayScheduleIds leaves the dashboard as the last entry in pages, so this is the same page
    // whose ids were just read.
    auto *today = findIn<DashboardPage>(pages.back().get());
    ASSERT_NE(today, nullptr);
    // Works on a copy, so the loop does not depend on the section's list while an item is being
    // opened. It stops after the first match, which opens one entry only.
    const QList<CalendarDayItem> items = today->scheduleSection()->items();
    for (const CalendarDayItem &item : items) {
        if (item.id.startsWith(entryId)) {
            today->scheduleSection()->openItem(item);
            break;
        }
    }
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/education"_s);
    EducationPage *page = openEducation();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view(), EducationPage::View::content);
    EXPECT_TRUE(page->homePage()->timelineTitles().contains(u"کلاس حل تمرین"_s))
        << page->homePage()->timelineTitles().join(u" | "_s).toStdString();
}

TEST_F(EducationPagesInTheProgramTest, AWeeklyClassAddedInTheEditorShowsOnTheAgendaTheTimelineAndToday)
{
    onboard();
    showInToday();
    EducationPage *page = openOnStack();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->view(), EducationPage::View::content);
    const EducationAgendaItem added = addWeeklyClass(page, u"کلاس حل تمرین"_s);
    ASSERT_FALSE(added.id.isEmpty());
    EXPECT_EQ(added.recurrence, EducationAgendaRecurrence::weekly);
    EXPECT_EQ(added.weekdays, QList<int>{clock->now().toLocal().weekday()});
    EXPECT_EQ(added.durationMinutes, 90);

    // The home was open before the class was added, so this shows that its timeline follows the
    // store without being reopened.
    ASSERT_TRUE(testing::pumpUntil([&] { return page->homePage()->timelineTitles().contains(added.title); }))
        << page->homePage()->timelineTitles().join(u" | "_s).toStdString();
    EducationAgendaPage *agenda = manageAgenda(page);
    ASSERT_NE(agenda, nullptr);
    EXPECT_EQ(agenda->listedIds(), QStringList{added.id});

    const QString entryId = u"education:agenda:"_s + added.id;
    const QStringList ids = todayScheduleIds(entryId);
    EXPECT_TRUE(hasEntry(ids, entryId)) << ids.join(u' ').toStdString();
}

// Differs from the variable used by the course restart test, so each parent wakes only its own
// child.
const char *const kFolderVariable = "VEVUVI_EDUCATION_PAGES_PROGRAM_FOLDER";

// Run by the test below in a child process: adds a weekly class in the editor and runs until a
// termination signal ends it as the program ends.
class EducationPagesChildTest : public EducationPagesInTheProgramTest {
protected:
    void SetUp() override
    {
        // The folder must be known before the parent's SetUp starts the program. Without one the
        // test is skipped and nothing is started.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by AWeeklyClassAddedBeforeATerminationSignal_IsListedAtTheNextStart";
        EducationPagesInTheProgramTest::SetUp();
    }
};

TEST_F(EducationPagesChildTest, Child)
{
    onboard();
    EducationPage *page = openOnStack();
    ASSERT_NE(page, nullptr);
    const EducationAgendaItem added = addWeeklyClass(page, u"کارگاه آمار"_s);
    // An empty id means the class was not saved; stopping here keeps the child from reporting an
    // item that does not exist.
    ASSERT_FALSE(added.id.isEmpty());
    testing::runUntilTerminated(*secrets, added.id);
}

class EducationPagesRestartTest : public EducationPagesInTheProgramTest {
protected:
    void SetUp() override
    {
        // Runs the child to its end before this process starts on the same folder, and receives
        // the id of the class it added. If that fails fatally, SetUp returns and the test body is
        // not run.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"EducationPagesChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets, &itemId));
        storeFolder = folder.path();
        EducationPagesInTheProgramTest::SetUp();
    }

    QTemporaryDir folder;
    QString itemId;
};

TEST_F(EducationPagesRestartTest, AWeeklyClassAddedBeforeATerminationSignal_IsListedAtTheNextStart)
{
    ASSERT_FALSE(itemId.isEmpty());
    // There is no onboarding in this test: the profile comes from the child's run, so reaching the
    // content view already shows that it was kept. The agenda must then list exactly the child's
    // class, neither lost nor doubled.
    EducationPage *page = openOnStack();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->view(), EducationPage::View::content);
    EducationAgendaPage *agenda = manageAgenda(page);
    ASSERT_NE(agenda, nullptr);
    EXPECT_EQ(agenda->listedIds(), QStringList{itemId});
}

} // namespace
} // namespace vevuvi
