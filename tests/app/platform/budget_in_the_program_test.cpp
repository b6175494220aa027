// The budget in the running program: the configured container, a store in a temporary folder
// and a signed-in account. The services are registered once; the life hub's tile opens the real
// home, where a new user sets the month's budget, adds an expense, reaches every hub page and
// pays a payment; Today's card follows a transaction saved through the use case; paying a
// scheduled payment moves its reminder; quick month steps on the machine end on the last month;
// a transaction saved before a termination signal is listed at the next start.
#include "life_hub_row.h"
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_service.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/budget/budget_feature.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/budget_use_cases.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page.h"
#include "features/budget/ui/pages/budget_transaction_page.h"
#include "features/budget/ui/pages/budget_transactions_page.h"
#include "features/budget/ui/today_budget_card.h"
#include "features/budget/ui/today_budget_section.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;
using testing::wait;

// Runs the program with the budget feature on and user u1 active. A test sees the program from two
// sides: the pages it opens by path, and the calls navigator records once attachNavigator has run.
// Subclasses set storeFolder before this SetUp, so that a store can outlive one process.
class BudgetInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        wait(container.get<NotificationService>()->initialize());
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        auto features = scope->get<FeatureManagerBloc>();
        // A fatal failure here ends SetUp, and GoogleTest then leaves out the test body, so no
        // test goes on without the feature manager.
        ASSERT_TRUE(features);
        runLoop(20);
        features->add(FeatureToggleRequested{u"budget"_s, true});
        // Switching the feature on and showing it in Today are separate events; the tests that
        // look for the budget section on /dashboard rely on this second one.
        features->add(FeatureVisibilityChanged{.featureId = u"budget"_s, .showInToday = true});
        runLoop(60);
        wait(container.get<InitializeBudget>()->call());
    }

    // The shell goes before the fixture it was built from is taken down. The navigator key was
    // given the address of a member, so it is detached before the test object dies. navigation is
    // null in a test that did not attach, and also after a skipped SetUp, since GoogleTest runs
    // TearDown then too.
    void TearDown() override
    {
        shell.reset();
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    // Call this before the tap whose push is to be checked; tests that just open pages by path do
    // without it.
    void attachNavigator()
    {
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&navigator);
    }

    // The page of `path` as the router builds it, shown in a window of its own.
    template <typename Page>
    Page *openShown(const QString &path)
    {
        // The routed widget may hold the page rather than be it, so it is shown as a whole and the
        // page is looked up inside. The result is null when there is no such page, which the
        // caller has to check; a placeholder is reported but does not stop the test.
        QWidget *routed = open(path);
        routed->resize(1300, 900);
        routed->show();
        EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr) << path.toStdString();
        return findIn<Page>(routed);
    }

    // Reads the calls from the newest back and skips whatever is not a push, so a pop does not
    // hide the page opened before it: after a push of /life/budget/new and a pop, the answer is
    // still /life/budget/new. With no push it is nullopt, which equals no path.
    std::optional<QString> lastPushed()
    {
        for (auto it = navigator.calls.rbegin(); it != navigator.calls.rend(); ++it) {
            if (it->operation == u"push"_s)
                return it->path;
        }
        return std::nullopt;
    }

    // The day is taken from the fixture's clock, not from the machine's. today() is local
    // midnight, and today(9) is 09:00 on the same day.
    DateTime today(int hour = 0, int minute = 0) const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day(), hour, minute);
    }

    // The budget reminders pending, by their time.
    QList<DateTime> pendingBudgetReminders() const
    {
        QList<DateTime> found;
        // An entry counts only if its payload decodes and carries the budget's entity type, so
        // reminders of other features do not disturb a comparison. The result keeps the order of
        // scheduled and is not sorted by time.
        for (const auto &entry : notifications->scheduled) {
            const auto payload = NotificationPayload::tryDecode(entry.notification.payload);
            if (payload && payload->entityType() == LocalBudgetCommitmentReminderCoordinator::entityType)
                found << entry.at.toLocal();
        }
        return found;
    }

    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
};

// Taps a control; a card takes its taps on its surface.
void tap(QWidget *control)
{
    // An ASSERT in a helper leaves just the helper: the failure is recorded, and the calling test
    // goes on to its next step.
    ASSERT_NE(control, nullptr);
    // Scrolled into view first, as a user would.
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        // The walk stops at the nearest scroll area, so one further out is not moved.
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(control);
            break;
        }
    }
    runLoop(5);
    if (auto *card = qobject_cast<AppCard *>(control); card && card->tactileSurface())
        testing::clickWidget(card->tactileSurface());
    else
        testing::clickWidget(control);
}

// Direction marks (U+200E, U+200F, U+2066 to U+2069) are invisible but would make a comparison
// with a plain literal fail, so they are removed. A missing label gives an empty string instead of
// a failure, which lets a wait keep polling until the label appears.
QString plainText(const QWidget *root, const QString &name)
{
    const auto *text = root->findChild<AppText *>(name);
    return text ? QString(text->text()).remove(QRegularExpression(u"[\u200E\u200F\u2066-\u2069]"_s)) : QString();
}

TEST_F(BudgetInTheProgramTest, TheLifeHubsTileOpensTheRealHome)
{
    attachNavigator();
    PageContext context;
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    // Kept in the member rather than in a local, so that TearDown destroys the shell in the right
    // order even when an assertion ends the test early.
    shell.reset(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    QWidget *tile = testing::lifeHubRow(main, u"budget"_s);
    ASSERT_NE(tile, nullptr);
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return lastPushed().has_value(); }));
    ASSERT_EQ(lastPushed(), u"/life/budget"_s);
    QWidget *opened = open(u"/life/budget"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(opened), nullptr);
    // findChildren leaves out the object it is called on, so one is added when the routed widget
    // is itself the page. Either way the sum must be 1.
    EXPECT_EQ(opened->findChildren<BudgetPage *>().size() + (qobject_cast<BudgetPage *>(opened) ? 1 : 0), 1);
    auto *page = findIn<BudgetPage>(opened);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == BudgetPage::Body::content; }));
}

// One home page stays open throughout, and later steps build on earlier ones: the expense of
// 45,000 and the payment of 300,000 add up in the expected texts, so a step cannot be moved or
// dropped without changing them.
TEST_F(BudgetInTheProgramTest, ANewUserSetsTheBudgetAddsAnExpenseReachesEveryHubPageAndPaysAPayment)
{
    attachNavigator();
    auto *home = openShown<BudgetPage>(u"/life/budget"_s);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return home->body() == BudgetPage::Body::content; }));
    EXPECT_EQ(plainText(home, u"budgetHeroAmount"_s), u"برای شروع لمس کن"_s);

    // The month's budget through its sheet.
    tap(home->findChild<QWidget *>(u"budgetHero"_s));
    MonthlyBudgetSheet *sheet = nullptr;
    // The sheet is looked up in the overlay's top surface, and the condition stores it as it goes.
    // Pumping succeeds once both the surface and the sheet in it exist, so sheet is not null
    // below.
    ASSERT_TRUE(testing::pumpUntil([&] {
        OverlaySurface *surface = OverlayHost::of(home, true)->topSurface();
        return surface && (sheet = surface->findChild<MonthlyBudgetSheet *>());
    }));
    sheet->setText(u"۳٬۰۰۰٬۰۰۰"_s);
    sheet->submit();
    ASSERT_TRUE(testing::pumpUntil([&] { return plainText(home, u"budgetHeroAmount"_s) == u"۳٬۰۰۰٬۰۰۰ تومان"_s; }));

    // An expense from the home: the editor, then back to the home.
    tap(home->findChild<QWidget *>(u"budgetTodayExpense"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return lastPushed() == u"/life/budget/new"_s; }));
    // The value form of any_cast throws when the arguments hold another type, so this checks both
    // that the button passes a BudgetTransactionType and that it is expense.
    EXPECT_EQ(std::any_cast<BudgetTransactionType>(navigator.calls.back().arguments), BudgetTransactionType::expense);
    auto *editor = openShown<BudgetTransactionPage>(u"/life/budget/new"_s);
    ASSERT_NE(editor, nullptr);
    // The editor may still be loading when it is first shown, so typing and submitting wait for
    // canSubmit.
    ASSERT_TRUE(testing::pumpUntil([&] { return editor->canSubmit(); }));
    editor->amountField()->setText(u"45000"_s);
    editor->submit();
    // The pop marks the end of the save. The home was open all along and then has to show the
    // expense without being reopened.
    ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.back().operation == u"pop"_s; }));
    ASSERT_TRUE(testing::pumpUntil([&] { return plainText(home, u"budgetTodayLine"_s).startsWith(u"۴۵٬۰۰۰"_s); }));
    EXPECT_EQ(plainText(home, u"budgetHeroSpent"_s), u"۴۵ هزار تومان"_s);

    // Each hub button opens its route, and the route builds a page.
    const QList<std::pair<QString, QString>> hub{
        {u"budgetHubAccounts"_s, u"/life/budget/accounts"_s},
        {u"budgetHubCategories"_s, u"/life/budget/category-manager"_s},
        {u"budgetHubLimits"_s, u"/life/budget/categories"_s},
        {u"budgetHubCommitments"_s, u"/life/budget/commitments"_s},
        {u"budgetHubReports"_s, u"/life/budget/reports"_s},
        {u"budgetHubGoals"_s, u"/life/budget/goals"_s},
        {u"budgetRecentAll"_s, u"/life/budget/transactions"_s},
    };
    // The paths differ from one button to the next, so a push left over from the button before
    // cannot satisfy the wait.
    for (const auto &[button, path] : hub) {
        SCOPED_TRACE(path.toStdString());
        tap(home->findChild<QWidget *>(button));
        // The path is copied by an init capture, because a structured binding cannot be captured
        // directly before C++20 and not every compiler supports it since.
        ASSERT_TRUE(testing::pumpUntil([&, path = path] { return lastPushed() == path; }));
        EXPECT_NE(open(path), nullptr);
        navigator.pop({});
        runLoop(20);
    }
    auto *list = openShown<BudgetTransactionsPage>(u"/life/budget/transactions"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return list->shown().size() == 1; }));

    // A payment due today, paid from the home's machine: the home, Today's card and the report follow.
    const BudgetCommitment internet = wait(container.get<SaveBudgetCommitment>()->call({
        .accountId = BudgetDefaults::mainAccountId,
        .amount = 300'000,
        .categoryId = u"budget_category_expense_utilities"_s,
        .nextDueDate = today(),
        .recurrence = BudgetCommitmentRecurrence::monthly,
        .title = u"Internet"_s,
    }));
    // The payment was saved past the home's own machine, so the home is told to load again.
    // Passing its current month keeps it on the month it shows.
    home->bloc()->add(BudgetStarted{home->bloc()->state().month});
    ASSERT_TRUE(testing::pumpUntil([&] { return plainText(home, u"budgetUpcomingDue"_s) == u"امروز"_s; }));
    home->bloc()->add(BudgetCommitmentPaid{internet.id});
    // 45,000 + 300,000 = 345,000, shown as 345 thousand toman.
    ASSERT_TRUE(testing::pumpUntil([&] { return plainText(home, u"budgetHeroSpent"_s) == u"۳۴۵ هزار تومان"_s; }));
    QWidget *dashboard = open(u"/dashboard"_s);
    dashboard->resize(1300, 900);
    dashboard->show();
    ASSERT_TRUE(testing::pumpUntil([&] {
        // Each pass moves the fixture's timers on by 20 ms, so that work waiting on them comes due
        // while the loop is pumped.
        timers->advance(20ms);
        auto *section = findIn<TodayBudgetSection>(dashboard);
        auto *card = section ? section->findChild<TodayBudgetCard *>() : nullptr;
        return card && card->content().todayExpense == 345'000;
    }));
    // The report is computed apart from the widgets, so the same sum here shows that the payment
    // was stored as an expense and not just displayed.
    const BudgetReport report = wait(container.get<GetBudgetReport>()->call(today()));
    EXPECT_EQ(report.expenseAmount, 345'000);
}

TEST_F(BudgetInTheProgramTest, TheRealServicesAreRegisteredOnce_EachScreenGetsItsOwnMachine)
{
    // Both are fetched before the second registration, so the comparison below fails if
    // registering again replaces an instance that other objects already hold.
    const auto repository = container.get<BudgetRepository>();
    const auto pay = container.get<PayBudgetCommitment>();
    registerBudgetFeature(container);
    EXPECT_EQ(container.get<BudgetRepository>(), repository);
    EXPECT_EQ(container.get<PayBudgetCommitment>(), pay);

    // Two gets must give two objects: a machine holds its screen's state, and with a shared one a
    // month change or a close on one screen would reach another.
    EXPECT_NE(container.get<BudgetBloc>(), container.get<BudgetBloc>());
    EXPECT_NE(container.get<BudgetReportBloc>(), container.get<BudgetReportBloc>());
    EXPECT_NE(container.get<FinancialGoalBloc>(), container.get<FinancialGoalBloc>());
    const auto port = container.get<BudgetBlocPort>();
    EXPECT_EQ(std::dynamic_pointer_cast<SilentMachine<BudgetBlocPort>>(port), nullptr);

    // A screen knowing only the port loads a real month through it.
    port->add(BudgetStarted{DateTime::local(2025, 5, 1)});
    // The month has no value until the load has run. 1 May is 11 Ordibehesht, and the state holds
    // the first day of that Persian month, 21 April.
    ASSERT_TRUE(testing::pumpUntil([&] { return port->state().month.has_value(); }));
    // 1 Ordibehesht 1404.
    EXPECT_EQ(port->state().month, DateTime::local(2025, 4, 21));
    port->close();
}

TEST_F(BudgetInTheProgramTest, TodaysCardFollowsATransactionSavedThroughTheUseCase)
{
    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1300, 900);
    routed->show();
    TodayBudgetSection *section = nullptr;
    // Looks up the section and the card anew on each call, since neither need exist yet. A call
    // also moves the timers on, so it does more than read.
    const auto card = [&]() -> TodayBudgetCard * {
        timers->advance(20ms);
        section = findIn<TodayBudgetSection>(routed);
        return section ? section->findChild<TodayBudgetCard *>() : nullptr;
    };
    ASSERT_TRUE(testing::pumpUntil([&] { return card() != nullptr; }));
    EXPECT_EQ(card()->content().todayExpense, 0);

    // No page and no bloc is told about this save, so the card has to learn of it from the stored
    // data.
    wait(container.get<CreateBudgetTransaction>()->call({.accountId = BudgetDefaults::mainAccountId,
                                                         .amount = 25'000,
                                                         .categoryId = u"budget_category_expense_food"_s,
                                                         .occurredAt = today(9),
                                                         .title = u"Lunch"_s}));
    ASSERT_TRUE(testing::pumpUntil([&] {
        TodayBudgetCard *shown = card();
        return shown && shown->content().todayExpense == 25'000;
    }));
    EXPECT_EQ(findIn<TodayBudgetSection>(routed), section) << "the same section reloads";
}

TEST_F(BudgetInTheProgramTest, PayingAScheduledPaymentMovesItsReminder)
{
    // Due 30 Khordad 1404, monthly, reminded two days before.
    const DateTime due = DateTime::local(2025, 6, 20);
    const BudgetCommitment rent = wait(container.get<SaveBudgetCommitment>()->call({
        .accountId = BudgetDefaults::mainAccountId,
        .amount = 5'000'000,
        .categoryId = u"budget_category_expense_housing"_s,
        .nextDueDate = due,
        .recurrence = BudgetCommitmentRecurrence::monthly,
        .reminderDaysBefore = 2,
        .reminderEnabled = true,
        .title = u"Rent"_s,
    }));
    // 20 June less two days is 18 June, at 09:00. The whole list is compared, so a second budget
    // reminder would fail here too.
    ASSERT_EQ(pendingBudgetReminders(), QList<DateTime>{DateTime::local(2025, 6, 18, 9).toLocal()});

    wait(container.get<PayBudgetCommitment>()->call(rent.id));
    // 30 Tir 1404, reminded on the 28th.
    EXPECT_EQ(wait(container.get<BudgetRepository>()->getCommitmentById(rent.id))->nextDueDate,
              DateTime::local(2025, 7, 21));
    // A list of one entry also shows that the reminder of 18 June is gone. The monthly step
    // follows the Persian calendar: 30 Khordad to 30 Tir is 20 June to 21 July, where a Gregorian
    // month would give 20 July.
    EXPECT_EQ(pendingBudgetReminders(), QList<DateTime>{DateTime::local(2025, 7, 19, 9).toLocal()});
}

TEST_F(BudgetInTheProgramTest, QuickMonthStepsOnTheMachineEndOnTheLastMonth)
{
    const auto bloc = container.get<BudgetBloc>();
    bloc->add(BudgetStarted{});
    // Mid-month days of Farvardin to Shahrivar 1404, sent one after another.
    for (const DateTime &day : {DateTime::local(2025, 4, 1), DateTime::local(2025, 5, 1), DateTime::local(2025, 6, 1),
                                DateTime::local(2025, 7, 1), DateTime::local(2025, 8, 1), DateTime::local(2025, 9, 1)})
        bloc->add(BudgetMonthChanged{day});
    // A ready status alone is not enough, because the machine can be ready between two steps; the
    // queue has to be empty as well.
    ASSERT_TRUE(
        testing::pumpUntil([&] { return bloc->pendingEvents() == 0 && bloc->state().status == BudgetStatus::ready; }));
    // 1 Shahrivar 1404.
    const DateTime shahrivar = DateTime::local(2025, 8, 23);
    EXPECT_EQ(bloc->state().month, shahrivar);
    ASSERT_TRUE(bloc->state().overview);
    // Checked apart from the state's month, because a load of an earlier month that finishes late
    // could leave its figures under the last month.
    EXPECT_EQ(bloc->state().overview->month, shahrivar);
    bloc->close();
}

// Environment variable through which BudgetRestartTest hands its store folder to the child
// process.
const char *const kFolderVariable = "VEVUVI_BUDGET_PROGRAM_FOLDER";

// Child half of the restart test, run in a process of its own. In an ordinary run no folder is
// given, and it skips itself before the program is started.
class BudgetChildTest : public BudgetInTheProgramTest {
protected:
    void SetUp() override
    {
        storeFolder = qEnvironmentVariable(kFolderVariable);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by ATransactionSavedBeforeATerminationSignal_IsListedAtTheNextStart";
        BudgetInTheProgramTest::SetUp();
    }
};

// BudgetRestartTest starts this test by the string BudgetChildTest.Child, so the suite and test
// names have to match it.
TEST_F(BudgetChildTest, Child)
{
    auto *editor = openShown<BudgetTransactionPage>(u"/life/budget/new"_s);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return editor->canSubmit(); }));
    editor->amountField()->setText(u"77000"_s);
    editor->titleField()->setText(u"Before the signal"_s);
    editor->submit();
    // The signal must not come before the save, so the test goes on to runUntilTerminated only
    // when the repository lists the transaction.
    ASSERT_TRUE(
        testing::pumpUntil([&] { return wait(container.get<BudgetRepository>()->getTransactions()).size() == 1; }));
    testing::runUntilTerminated(*secrets);
}

class BudgetRestartTest : public BudgetInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child has to end before this process opens the same folder. secrets is used ahead of
        // the base SetUp, so it must exist from construction on. A fatal failure in the child run
        // ends SetUp here.
        ASSERT_NO_FATAL_FAILURE(
            testing::runChildUntilTerminated(u"BudgetChildTest.Child"_s, kFolderVariable, folder.path(), *secrets));
        storeFolder = folder.path();
        BudgetInTheProgramTest::SetUp();
    }

    // Lives as long as the test object, so the folder is still there during TearDown and is
    // deleted afterwards.
    QTemporaryDir folder;
};

TEST_F(BudgetRestartTest, ATransactionSavedBeforeATerminationSignal_IsListedAtTheNextStart)
{
    auto *list = openShown<BudgetTransactionsPage>(u"/life/budget/transactions"_s);
    ASSERT_NE(list, nullptr);
    // Waits for any entry and then asserts exactly one, so a transaction listed twice ends the
    // wait and fails the next check.
    ASSERT_TRUE(testing::pumpUntil([&] { return !list->shown().isEmpty(); }));
    ASSERT_EQ(list->shown().size(), 1);
    EXPECT_EQ(list->shown().first().amount, 77'000);
    EXPECT_EQ(list->shown().first().title, u"Before the signal"_s);
}

} // namespace
} // namespace vevuvi
