// Every route of the running program pushed on the page stack under the real main shell: a
// pushed page shows exactly one back arrow, either the stack's bar or a back button of its own,
// never both and never none.
#include "program_fixture.h"

#include "app/router/app_page_stack.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/guides/app_guide_controller.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/route_constants.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::runLoop;

// Every location of the program once; entity pages get an id no record has.
QStringList everyPushedPath()
{
    namespace R = RouteConstants;
    // Parameterised routes still need a segment to match; with no record behind it, the page shown
    // is the one for an entity that can't be found, and it needs a way back too.
    const QString id = u"missing"_s;
    QStringList paths;
    // A new route constant has to be added to this list by hand; the table test below fails when a
    // route kind has no path here.
    for (const QStringView path : {R::login,
                                   R::signup,
                                   R::resetPassword,
                                   R::profileCompletion,
                                   R::onboarding,
                                   R::dashboard,
                                   R::tasks,
                                   R::taskCreate,
                                   R::taskKanban,
                                   R::taskCalendar,
                                   R::habits,
                                   R::habitCreate,
                                   R::goals,
                                   R::goalCreate,
                                   R::calendar,
                                   R::calendarWeek,
                                   R::calendarSync,
                                   R::focus,
                                   R::focusTimer,
                                   R::focusHistory,
                                   R::notes,
                                   R::wellness,
                                   R::nutrition,
                                   R::medications,
                                   R::partner,
                                   R::partnerShared,
                                   R::waterTracker,
                                   R::weightTracker,
                                   R::cycle,
                                   R::fitness,
                                   R::fitnessWorkout,
                                   R::fitnessRoutines,
                                   R::fitnessSteps,
                                   R::fitnessHistory,
                                   R::fitnessAnalytics,
                                   R::fitnessSettings,
                                   R::fitnessWalks,
                                   R::alarms,
                                   R::alarmCreate,
                                   R::travel,
                                   R::tripCreate,
                                   R::budget,
                                   R::budgetTransactionCreate,
                                   R::budgetTransactions,
                                   R::budgetAccounts,
                                   R::budgetCategories,
                                   R::budgetCategoryBudgets,
                                   R::budgetCommitments,
                                   R::budgetReports,
                                   R::budgetFinancialGoals,
                                   R::education,
                                   R::books,
                                   R::bookCreate,
                                   R::bookInsights,
                                   R::noteCreate,
                                   R::analytics,
                                   R::analyticsReport,
                                   R::analyticsCorrelations,
                                   R::energyMap,
                                   R::energySetup,
                                   R::morningCheckIn,
                                   R::nightlyReview,
                                   R::nightlyReviewHistory,
                                   R::templates,
                                   R::templateCreate,
                                   R::supportTickets,
                                   R::supportTicketCreate,
                                   R::settings,
                                   R::settingsProfile,
                                   R::settingsTheme,
                                   R::settingsNotifications,
                                   R::settingsCalendar,
                                   R::settingsBackup,
                                   R::settingsPrivacy,
                                   R::settingsApi,
                                   R::settingsFeatures,
                                   R::settingsWidgets,
                                   R::settingsHelp})
        paths.append(path.toString());
    // These paths carry an id, so they come from the builder functions rather than from constants.
    paths << AppRoutes::taskDetails(id) << AppRoutes::taskEdit(id) << AppRoutes::habitDetails(id)
          << AppRoutes::goalDetails(id) << AppRoutes::goalEdit(id) << AppRoutes::noteDetails(id)
          << AppRoutes::bookDetails(id) << AppRoutes::bookEdit(id) << AppRoutes::bookNotes(id)
          << AppRoutes::tripDetails(id) << AppRoutes::tripEdit(id) << AppRoutes::supportTicket(id);
    return paths;
}

// A button under `page` that a person sees as a way back: the standard back button, an icon
// button showing the back arrow or chevron, or the placeholder page's own back.
QStringList ownBackArrows(QWidget *page)
{
    // Each match adds a short description, so the size of the list is the count the test checks
    // and its text explains a failure.
    QStringList found;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        // A widget in a hidden parent isn't visible either, so buttons on a concealed part of the
        // page don't count. The window must be shown before this is called, or nothing would be
        // found.
        if (!widget->isVisible())
            continue;
        if (qobject_cast<AppBackButton *>(widget)) {
            found.append(u"AppBackButton"_s);
        } else if (auto *button = qobject_cast<AppIconButton *>(widget)) {
            // The names are resolved for this very button, so the comparison uses the icon that
            // applies to it and not a fixed left or right arrow.
            const QString arrow =
                AppDirectionalIcon::resolve(button, AppDirectionalIconKind::back, AppDirectionalIconStyle::arrow);
            const QString chevron =
                AppDirectionalIcon::resolve(button, AppDirectionalIconKind::back, AppDirectionalIconStyle::chevron);
            const bool backIcon = button->iconName() == arrow || button->iconName() == chevron;
            // The icon alone isn't enough: a chevron can also serve another purpose, such as
            // stepping to a previous item. Only a button that also has the "back" tooltip is
            // counted.
            if (backIcon && button->toolTip() == u"بازگشت"_s)
                found.append(u"AppIconButton "_s + button->iconName());
        } else if (widget->objectName() == u"routerPageBack"_s) {
            found.append(u"routerPageBack"_s);
        }
    }
    return found;
}

// Puts the program's page stack in a visible window, with the router's routes and an active
// account, so that pages can be pushed and their visible buttons counted.
class BackArrowInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        // Comes first because the container, state and scope used below belong to the base
        // fixture.
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        // Uses up the guide offer before any page is shown. The controller is a temporary, so the
        // mark outlives it, and TearDown has to reset it for the next test in the same process.
        AppGuideController().consumeOfferForSession();
        const std::shared_ptr<AppRouter> router = container.get<AppRouter>();
        // Local copies for the two route callbacks, which capture them by value and so hand out
        // the same scope and state for as long as the stack lives. This name hides the fixture's
        // own pages within SetUp.
        std::shared_ptr<PageScope> pages = scope;
        const AppState shown = state;
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The stack takes the navigator key of the router's navigation service, so navigation
        // asked of that service reaches this stack.
        stack = new AppPageStack(router->stackRoutes([shown] { return shown; }, [pages] { return pages; }),
                                 router->navigationService()->navigatorKey());
        layout->addWidget(stack);
        window->resize(1280, 800);
        // Showing the window is what lets isVisible() be true for the widgets on a page.
        window->show();
        QApplication::setActiveWindow(window.get());
        stack->setRootKey(state.navigationKey());
        runLoop(20);
    }

    void TearDown() override
    {
        // The window goes before the base fixture is torn down, since its pages were built from
        // the container and scope. The loop then gets a run for whatever the destruction left
        // queued.
        window.reset();
        runLoop();
        AppGuideController::resetOfferConsumedThisRunForTesting();
        ProgramFixture::TearDown();
    }

    // Called after each push and pop, so that depth, top page and visibility are read once the
    // stack and the new page have had time to work.
    void settle()
    {
        pump(10);
        testing::pumpTurns(20, 5);
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout, so the pointer is no longer valid once TearDown has
    // reset the window.
    AppPageStack *stack = nullptr;
    // Holds the tasks of the pushes for the length of the test; none is awaited, since the results
    // of the pages don't matter here.
    std::vector<QCoro::Task<std::any>> pushes;
};

// The route table is walked in parts, each its own test (and CTest entry), so that no entry runs long.
constexpr int kParts = 8;

// Needs no running program, only the table and the route matcher, so it uses no fixture.
TEST(BackArrowRouteTable, NamesEveryRouteButTheSplash)
{
    // A set, because several paths may match the same kind and one is enough.
    std::set<AppRouteKind> kinds;
    for (const QString &path : everyPushedPath())
        kinds.insert(AppRoutes::match(path).kind);
    // Walks the kinds by number from 0 up to unknown, which is left out. This relies on the
    // enumerators being consecutive with unknown at the end: a new kind belongs before it to be
    // checked here.
    for (int k = 0; k < int(AppRouteKind::unknown); ++k) {
        const auto kind = AppRouteKind(k);
        if (kind != AppRouteKind::splash)
            EXPECT_TRUE(kinds.count(kind)) << toString(kind).toStdString() << " has no path in the table";
    }
}

// The fixture already derives from a test class, so the parameter comes in through the interface
// alone. The parameter is the index of the part.
class BackArrowPartTest : public BackArrowInTheProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackArrowPartTest, EveryPushedPage_ShowsExactlyOneBackArrow)
{
    const QStringList paths = everyPushedPath();
    // Part p takes the paths p, p + 8, p + 16 and so on; part 3 walks indices 3, 11, 19. Each
    // index has exactly one remainder by kParts, so the parts together cover each path once, also
    // when the table grows.
    for (qsizetype i = GetParam(); i < paths.size(); i += kParts) {
        const QString &path = paths.at(i);
        // Adds the path to any failure in this round, as one part walks many paths.
        SCOPED_TRACE(path.toStdString());
        pushes.push_back(stack->push(path, std::any{}));
        settle();
        // Depth 1 is the root alone, so below 2 there is no pushed page to look at and nothing to
        // pop.
        if (stack->depth() < 2)
            continue; // shown in the shell itself (a main destination), not pushed
        QWidget *page = stack->topPage();
        ASSERT_NE(page, nullptr);
        const QStringList own = ownBackArrows(page);
        // The bar counts only if the stack wants it and the widget is really visible.
        const int bars = stack->showsBackBar() && stack->backBar()->isVisible() ? 1 : 0;
        // A sum of 0 means a page with no way back, a sum of 2 or more a doubled arrow; the
        // message tells which of them were found.
        EXPECT_EQ(bars + own.size(), 1) << "stack bar " << bars << ", own: " << own.join(u", "_s).toStdString() << " ("
                                        << page->metaObject()->className() << ")";
        // One pop need not bring the stack back to its root, for instance when more than one page
        // lies on it, so up to four are tried, each given time to settle.
        for (int attempt = 0; attempt < 4 && stack->depth() > 1; ++attempt) {
            stack->pop(std::any{});
            settle();
        }
        // The fallback when the single pops were not enough: drops everything above the root at
        // once.
        if (stack->depth() > 1) {
            stack->popUntilFirst();
            settle();
        }
        // Ends the part if a page is left over, because the next path would then be judged by the
        // wrong page or depth.
        ASSERT_EQ(stack->depth(), 1);
    }
}

// The end of the range is exclusive, so this makes the parts 0 to 7.
INSTANTIATE_TEST_SUITE_P(Routes, BackArrowPartTest, ::testing::Range(0, kParts));

} // namespace
} // namespace vevuvi
