// The education section's pages in the running program: "/life/education" shows the real page on
// the route's own machine, the life hub's tile opens it, an onboarded user lands on the home, and
// the timeline's "مدیریت برنامه تحصیل" pushes the agenda page.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/pages/education_agenda_page.h"
#include "features/education/ui/pages/education_page.h"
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
        shell.reset();
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    // The route's page, once its machine has loaded.
    EducationPage *openEducation()
    {
        QWidget *route = open(u"/life/education"_s);
        EXPECT_EQ(findIn<PlaceholderPage>(route), nullptr);
        auto *page = findIn<EducationPage>(route);
        if (page)
            testing::pumpUntil([page] { return page->view() != EducationPage::View::loading; });
        return page;
    }

    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
};

TEST_F(EducationPagesInTheProgramTest, TheLifeHubsTileOpensTheRealPage_AndANewUserMeetsTheOnboarding)
{
    navigation = container.get<NavigationService>();
    navigation->navigatorKey()->attach(&navigator);
    PageContext context;
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    shell.reset(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    const auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    features->add(FeatureToggleRequested{.featureId = u"education"_s, .enabled = true});
    main->_select(u"life"_s);
    QWidget *tile = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        auto *hub = findIn<LifeOsPage>(main->pages()->pageFor(u"life"_s));
        if (!hub)
            return false;
        for (LifeDomainPanel *panel : hub->panels()) {
            if ((tile = panel->rowFor(u"education"_s)))
                return true;
        }
        return false;
    }));
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/education"_s);

    EducationPage *page = openEducation();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view(), EducationPage::View::onboarding);
    EXPECT_NE(page->onboardingPage(), nullptr);
}

TEST_F(EducationPagesInTheProgramTest, AnOnboardedUserLandsOnTheHome_AndTheTimelineOpensTheAgendaPage)
{
    testing::waitFor(container.get<CompleteEducationOnboarding>()->call(
        {EducationTrack::university, u"مهندسی"_s, u"سال دوم"_s, u"ریاضی ۲"_s, {}, 0xFF3366CC}));
    EducationPage *page = openEducation();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->view(), EducationPage::View::content);
    EXPECT_EQ(page->destination(), EducationDestination::home);
    EXPECT_EQ(page->homePage()->railCourseIds().size(), 1);
    EXPECT_FALSE(page->homePage()->nextStepKey().isEmpty());
    EXPECT_FALSE(page->homePage()->weeklySentence().isEmpty());

    // The route's page moves onto a page stack, as the navigator holds it.
    QWidget *route = pages.back().release();
    pages.pop_back();
    auto window = std::make_unique<QWidget>();
    window->resize(1100, 900);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1100, 900);
    stack->setRoot(route);
    window->show();
    page->homePage()->openAgenda();
    ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == 2; }));
    stack->finishTransitions();
    EXPECT_NE(findIn<EducationAgendaPage>(stack->topPage()), nullptr);
    ASSERT_NE(stack->topRoute(), nullptr);
    EXPECT_EQ(stack->topRoute()->settings().name, u"/life/education/agenda"_s);
    stack->pop();
    ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == 1; }));
    window.reset();
    testing::runLoop();
}

} // namespace
} // namespace vevuvi
