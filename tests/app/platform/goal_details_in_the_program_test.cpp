// The goal details route of the running program: the real page over the shell's goal machine,
// the missing page for an unknown id, and a delete from the menu that closes the page.
#include "program_fixture.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/extensions/text_helpers.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/ui/details/goal_details_hero.h"
#include "features/goals/ui/details/goal_details_page.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Opens details pages for goals stored through the repository and checks what the page shows and
// what a delete leaves behind. A goal is stored before its route is opened, and the parts of the
// page arrive later, so runUntil runs the event loop until the awaited part exists. The delete
// test builds the surroundings the page needs: a window with an overlay host for the confirmation,
// and a recording navigator on whose stack the page stands.
class GoalDetailsInTheProgramTest : public testing::ProgramFixture {
protected:
    void storeGoal(const QString &id)
    {
        GoalFields f;
        f.id = id;
        f.title = u"دویدن صبح"_s;
        f.status = GoalStatus::active;
        f.successCriteria = {GoalSuccessCriterion::allMilestones};
        f.createdAt = clock->now();
        f.updatedAt = clock->now();
        container.get<GoalRepository>()->create(Goal::create(f));
    }
    // Gives up silently after 40 rounds, so a caller has to assert the outcome itself.
    void runUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 40 && !done(); ++i)
            runLoop(20);
    }
};

TEST_F(GoalDetailsInTheProgramTest, TheGoalRoute_ShowsTheRealPage_AndAnUnknownIdTheMissingPage)
{
    storeGoal(u"g1"_s);
    QWidget *shown = open(u"/goals/g1"_s);
    auto *page = findIn<GoalDetailsPage>(shown);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(shown), nullptr);
    runUntil([&] { return page->hero() && page->tasksSection(); });
    ASSERT_NE(page->hero(), nullptr);
    EXPECT_PERSIAN_EQ(page->hero()->titleText(), u"دویدن صبح"_s);
    EXPECT_NE(page->tasksSection(), nullptr);

    // An unknown id still gives a GoalDetailsPage: the page itself reports the missing goal, once
    // its lookup is over.
    QWidget *unknown = open(u"/goals/nobody"_s);
    auto *missing = findIn<GoalDetailsPage>(unknown);
    ASSERT_NE(missing, nullptr);
    runUntil([&] { return missing->missingPage() != nullptr; });
    ASSERT_NE(missing->missingPage(), nullptr);
    EXPECT_PERSIAN_EQ(missing->missingPage()->message(), u"هدف موردنظر پیدا نشد."_s);
}

TEST_F(GoalDetailsInTheProgramTest, ADeleteFromTheMenu_RemovesTheGoal_AndClosesThePage)
{
    storeGoal(u"g1"_s);
    testing::RecordingNavigator navigator;
    container.get<NavigationService>()->navigatorKey()->attach(&navigator);
    // The details route stands on the stack, as when the goal was opened.
    QCoro::Task<std::any> visit = navigator.push(u"/goals/g1"_s, {});
    QWidget window;
    auto *host = new OverlayHost(&window);
    window.resize(900, 900);
    host->setGeometry(0, 0, 900, 900);
    window.show();
    QWidget *shown = open(u"/goals/g1"_s);
    host->setContent(shown);
    // The page now lives in the host's window, so pages gives up its ownership without deleting
    // it; otherwise two owners would destroy it.
    pages.back().release();
    auto *page = findIn<GoalDetailsPage>(shown);
    ASSERT_NE(page, nullptr);
    runUntil([&] { return page->hero() != nullptr; });
    page->chooseMenu(goal_details::GoalMenuAction::remove);
    runLoop(20);
    ASSERT_NE(host->topSurface(), nullptr);
    AppButton *confirm = nullptr;
    // The confirmation holds more than one kind of choice, so the button is found by its text,
    // "delete permanently".
    for (AppButton *button : host->topSurface()->findChildren<AppButton *>()) {
        if (samePersianText(button->text(), u"حذف دائمی"_s))
            confirm = button;
    }
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    // The pop is the last visible step of the delete, so waiting for it covers the removal as
    // well.
    runUntil([&] {
        return std::any_of(navigator.calls.begin(), navigator.calls.end(),
                           [](const auto &call) { return call.operation == u"pop"_s; });
    });
    EXPECT_FALSE(container.get<GoalRepository>()->getById(u"g1"_s));
    // The visit had put "/goals/g1" above "/". Exactly one entry has to be gone: with no pop the
    // details path would still be listed.
    EXPECT_EQ(navigator.paths(), QStringList{u"/"_s});
    host->dismissAll();
    container.get<NavigationService>()->navigatorKey()->detach(&navigator);
}

} // namespace
} // namespace vevuvi
