// The budget home, the transactions list and the transaction editor over a real budget
// machine and a temporary store.
#include "features/budget/ui/pages/budget_page.h"
#include "features/budget/ui/pages/budget_transaction_page.h"
#include "features/budget/ui/pages/budget_transactions_page.h"

#include "boxstore/backend_manager.h"
#include "budget_page_fixture.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/extensions/string_x.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "support/animation_time.h"
#include "support/failing_file_layer.h"
#include "support/fake_timer_source.h"
#include "support/pill_window.h"
#include "support/row_lines.h"

#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include <QLineEdit>

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

// Strips the direction marks U+200E and U+200F and the isolates U+2066 to U+2069. They don't show
// on screen but would make a label differ from the bare Persian literal a test compares it with.
QString plain(QString text)
{
    return text.remove(QRegularExpression(u"[\u200E\u200F\u2066-\u2069]"_s));
}

QString textOf(const QWidget *root, const QString &name)
{
    const auto *text = root->findChild<AppText *>(name);
    return text ? plain(text->text()) : u"<none>"_s;
}

// An opened page the test closes.
struct Opened {
    QList<SharedFuture<void>> pages;
    int count = 0;
    // Stands in for a page action whose page stays open. The count goes up before the first
    // suspension, so a test can check that the action ran while it is still waiting. The copy kept
    // in the list shares its state with the awaited one, which is how closeAll() can resume this
    // coroutine.
    QCoro::Task<void> open()
    {
        ++count;
        SharedFuture<void> closed;
        pages << closed;
        co_await closed;
    }
    // Completed futures are skipped because they stay in the list, so a second call completes just
    // the pages opened since the first.
    void closeAll()
    {
        for (SharedFuture<void> &page : pages)
            if (!page.isCompleted())
                page.complete();
    }
};

class BudgetHomePageTest : public testing::BudgetPageFixture {};

TEST_F(BudgetHomePageTest, TheRingAndRemainingOfAnOverspentMonth)
{
    auto page = std::make_unique<BudgetPage>(bloc, BudgetPageActions{}, clock);
    settle();
    // Before a monthly budget is set there is nothing to take a share of: the amount invites a
    // tap, and the remaining sum and the ring show a dash instead of a zero.
    EXPECT_EQ(textOf(page.get(), u"budgetHeroAmount"_s), u"برای شروع لمس کن"_s);
    EXPECT_EQ(textOf(page.get(), u"budgetHeroRemaining"_s), u"\u2014"_s);
    EXPECT_EQ(textOf(page.get(), u"budgetRingValue"_s), u"\u2014"_s);
    EXPECT_EQ(textOf(page.get(), u"budgetPulseTitle"_s), u"نبض مالی · بودجه ماه را مشخص کن"_s);

    send(MonthlyBudgetSet{1'000'000, u"IRT"_s});
    // Spending 1,250,000 against 1,000,000 gives 125 percent and a remainder of minus 250,000, so
    // neither the ring's label nor the remainder is cut off at the budget. The expense carries the
    // fixture clock's date, 30 March, which is why the today line counts it too.
    addExpense(1'250'000, DateTime::local(2025, 3, 30, 9, 0));
    pumpTurns();
    EXPECT_EQ(page->body(), BudgetPage::Body::content);
    EXPECT_EQ(textOf(page.get(), u"budgetRingValue"_s), u"۱۲۵٪"_s);
    EXPECT_EQ(textOf(page.get(), u"budgetHeroRemaining"_s), u"−۲۵۰ هزار تومان"_s);
    EXPECT_EQ(textOf(page.get(), u"budgetTodayLine"_s), u"۱٬۲۵۰٬۰۰۰ تومان خرج امروز"_s);
}

// A saved expense rebuilds the home; the category strip's cards come with the page's style and
// none is restyled on the way in (a style sheet of the strip's own restyled each of them at
// every reparenting, the larger part of a save's rebuild).
TEST_F(BudgetHomePageTest, ASaveRebuildsTheCategoryStripWithoutRestylingItsCards)
{
    auto page = std::make_unique<BudgetPage>(bloc, BudgetPageActions{}, clock);
    page->resize(390, 1400);
    page->show();
    settle();
    // This expense is saved before the filter goes in, so the rebuild that is measured starts from
    // a page that already shows spending, and the styling of the first showing isn't counted.
    addExpense(40'000, DateTime::local(2025, 3, 30, 9, 0));
    pumpTurns();
    struct StyleChanges : QObject {
        int count = 0;
        // Style changes of a category card or of anything in one.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::StyleChange)
                return false;
            // Climbs from the widget that got the event to its ancestors, so a label deep inside a
            // card counts for that card. The break keeps one event from being counted more than
            // once.
            for (auto *widget = qobject_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
                if (widget->objectName() == u"budgetCategoryCard"_s) {
                    ++count;
                    break;
                }
            }
            return false;
        }
    } changes;
    // A filter on the application sees the events of widgets created during the rebuild as well. A
    // filter on the existing cards would miss the new ones.
    qApp->installEventFilter(&changes);
    const qsizetype before = bloc->state().overview->monthTransactions.size();
    addExpense(25'000, DateTime::local(2025, 3, 30, 10, 0));
    pumpTurns();
    qApp->removeEventFilter(&changes);
    // A count of zero proves something only if a rebuild had a reason to happen. This check shows
    // that the save reached the state, and the one on the cards below shows that there were cards
    // to restyle.
    ASSERT_EQ(bloc->state().overview->monthTransactions.size(), before + 1);
    QWidget *section = page->findChild<QWidget *>(u"budgetCategorySection"_s);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->findChildren<QWidget *>(u"budgetCategoryCard"_s).isEmpty());
    EXPECT_EQ(changes.count, 0);
}

TEST_F(BudgetHomePageTest, TheFreeMoneyOfThePlanningHubStandsOnATintedPill)
{
    for (const int width : {390, 1300}) {
        SCOPED_TRACE(width);
        auto page = std::make_unique<BudgetPage>(bloc, BudgetPageActions{}, clock);
        page->resize(width, 1400);
        page->show();
        settle();
        pumpTurns();
        auto *free = page->findChild<AppText *>(u"budgetPlanningFree"_s);
        ASSERT_NE(free, nullptr);
        // The grabbed image is in device pixels while widget positions are logical, so both sample
        // points are multiplied by the ratio. At a ratio of 2, the logical point (10, 20) is read
        // at pixel (20, 40).
        const QImage shot = page->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // Inside the pill's margin against the card just beside the pill.
        QWidget *pill = free->parentWidget();
        const QPoint inside = pill->mapTo(page.get(), QPoint(4, pill->height() / 2));
        // The x of -6 lies outside the pill's own rectangle, and mapTo still turns it into a page
        // position, six logical pixels left of the pill at half its height.
        const QPoint beside = pill->mapTo(page.get(), QPoint(-6, pill->height() / 2));
        EXPECT_NE(shot.pixelColor(inside * ratio), shot.pixelColor(beside * ratio));
    }
}

TEST_F(BudgetHomePageTest, TheLastRowsScrollClearOfTheStatusPill)
{
    send(MonthlyBudgetSet{1'000'000, u"IRT"_s});
    addExpense(250'000, DateTime::local(2025, 3, 30, 9, 0));
    for (int width : {390, 800, 1500}) {
        SCOPED_TRACE(width);
        // The window is kept low, 560 pixels, so that the content overflows at all three widths.
        // The assertion on the scroll bar's maximum guards this: without overflow there would be
        // no end position to test.
        testing::PillWindow shown(width, 560);
        auto *page = new BudgetPage(bloc, BudgetPageActions{}, clock);
        shown.host->setContent(page);
        pumpTurns(6);
        auto *scroll = page->findChild<QScrollArea *>(u"budgetScroll"_s);
        ASSERT_TRUE(scroll);
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        // Direct children give the page's top-level blocks, without the labels and buttons nested
        // in them.
        const QList<QWidget *> rows = scroll->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_LE(shown.overlapAtEnd(scroll, rows), 0);
    }
}

// The name becomes the suffix of the generated test name, so it has to be unique and made of
// characters that googletest accepts there. The flag says whether motion is allowed, the opposite
// of the reduce-motion setting it is turned into.
struct MotionCase {
    const char *name;
    bool motion;
};

class BudgetRingMotionTest : public testing::BudgetPageFixture, public ::testing::WithParamInterface<MotionCase> {
protected:
    // The motion policy is set through static calls and so outlives the test. It is told to stop
    // following the application's state before the reduce-motion value of the case is set, and
    // TearDown puts both settings back for the tests that follow.
    void SetUp() override
    {
        BudgetPageFixture::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(!GetParam().motion);
    }
    void TearDown() override
    {
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::setFollowApplicationState(true);
        BudgetPageFixture::TearDown();
    }
};

// The first share is shown at once; a later one glides over 260 ms with the standard easing
// from the share on screen, or is shown at once where motion is off.
TEST_P(BudgetRingMotionTest, TheRingGlidesToANewShareOrJumpsWithoutMotion)
{
    using namespace std::chrono_literals;
    auto page = std::make_unique<BudgetPage>(bloc, BudgetPageActions{}, clock);
    // The page counts as shown for Qt, with layout and show events, but no window appears on the
    // screen.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(390, 844);
    page->show();
    send(MonthlyBudgetSet{1'000'000, u"IRT"_s});
    addExpense(250'000, DateTime::local(2025, 3, 30, 9, 0));
    pumpTurns();
    // Runs any glide left from the set-up to its end, so both cases start from a resting share of
    // 250,000 / 1,000,000 = 0.25.
    testing::advanceAnimations(260ms);
    const BudgetAnimatedValues *share = page->ringShare();
    ASSERT_EQ(share->size(), 1);
    EXPECT_NEAR(share->shown().front(), 0.25, 1e-9);

    addExpense(250'000, DateTime::local(2025, 3, 30, 10, 0));
    pumpTurns();
    // The label is read before any animation time has passed, so it must give the new share of
    // 500,000 / 1,000,000 at once, even in the case where the ring itself still has to glide
    // there.
    EXPECT_EQ(textOf(page.get(), u"budgetRingValue"_s), u"۵۰٪"_s);
    ASSERT_EQ(share->targets(), QList<double>{0.5});
    // Without motion the shown value equals the target straight away. The checks below step
    // through a running animation, so this case ends here.
    if (!GetParam().motion) {
        EXPECT_DOUBLE_EQ(share->shown().front(), 0.5);
        return;
    }
    EXPECT_NEAR(share->shown().front(), 0.25, 1e-9);
    EXPECT_EQ(share->at(0)->duration(), 260ms);
    // Half of the 260 ms gives a progress of 0.5. The glide covers 0.25, from 0.25 to 0.5, so the
    // expected value is 0.25 plus 0.25 times the curve's value at 0.5. The second step of 130 ms
    // completes the time and lands on 0.5.
    testing::advanceAnimations(130ms, 130ms);
    EXPECT_NEAR(share->shown().front(), 0.25 + 0.25 * AppMotionCurves::standard().valueForProgress(0.5), 1e-6);
    testing::advanceAnimations(130ms, 130ms);
    EXPECT_NEAR(share->shown().front(), 0.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, BudgetRingMotionTest,
                         ::testing::Values(MotionCase{"off", false}, MotionCase{"on", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BudgetHomePageTest, BackFromFarvardinIsEsfandOfTheYearBefore_AndAChildPageReturnsToTheMonthShown)
{
    Opened opened;
    BudgetPageActions actions;
    // The returned task ends when closeAll() is called, which keeps the child page open while the
    // test changes the machine behind it.
    actions.createTransaction = [&](BudgetTransactionType) { return opened.open(); };
    auto page = std::make_unique<BudgetPage>(bloc, actions, clock);
    settle();
    page->previousMonth();
    settle();
    ASSERT_TRUE(bloc->state().month);
    // The clock stands in Farvardin 1404, the first month of its year, so one step back has to
    // change the year as well: the key becomes 1403 with month 12, not 1404 with month 0.
    EXPECT_EQ(MonthlyBudget::keyFor(*bloc->state().month), u"p-1403-12"_s);
    const DateTime esfand = *bloc->state().month;

    spawnReported(page->openTransaction(BudgetTransactionType::expense));
    pumpTurns();
    // The editor saved today's expense in a machine of its own meanwhile.
    addExpense(10'000, DateTime::local(2025, 3, 30, 10, 0));
    // Moves the shared machine from Esfand to Farvardin while the child page is open. When that
    // page closes, the home must go back to the month it showed before, so the final check expects
    // Esfand although the machine was last told Farvardin.
    bloc->add(BudgetMonthChanged{MonthlyBudget::addMonths(esfand, 1)});
    settle();
    opened.closeAll();
    pumpTurns();
    settle();
    EXPECT_EQ(bloc->state().month, esfand);
    EXPECT_EQ(opened.count, 1);
}

TEST_F(BudgetHomePageTest, AnActionThatEndsAfterThePageClosedSendsNothing)
{
    Opened opened;
    BudgetPageActions actions;
    actions.openAccounts = [&] { return opened.open(); };
    auto page = std::make_unique<BudgetPage>(bloc, actions, clock);
    settle();
    spawnReported(page->openChild(actions.openAccounts));
    pumpTurns();
    // Destroys the page while openChild() is still suspended on the open task. What runs after
    // closeAll() must therefore cope with the page being gone.
    page.reset();
    QList<BudgetStatus> after;
    // Connected after the page is destroyed, so the list holds just the changes that come later.
    // An empty list then means that the resumed action sent the machine nothing that changed its
    // state.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] { after << bloc->state().status; });
    opened.closeAll();
    pumpTurns();
    EXPECT_TRUE(after.isEmpty());
}

TEST(MonthlyBudgetSheetTest, SavesAWholeAmountOrStaysOpenWithTheError)
{
    const QString invalid = u"مبلغ بودجه را درست وارد کن."_s;
    const QString tooLarge =
        u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s;
    // An amount in saved means that the sheet closes with it. Otherwise the sheet stays open and
    // shows the error text.
    struct Case {
        QString text;
        std::optional<qint64> saved;
        QString error;
    };
    // The limit itself, 1,000,000,000,000,000, is accepted and one more is refused. The last row
    // has twenty digits, more than a qint64 can hold, and must still be reported as too large
    // rather than as badly written. Persian digits with separators and plain Latin digits are both
    // read.
    const QList<Case> cases = {
        {u"۱۲٬۵۰۰٬۰۰۰"_s, 12'500'000, {}},
        {u"0"_s, std::nullopt, invalid},
        {u"-5"_s, std::nullopt, invalid},
        {u"12.5"_s, std::nullopt, invalid},
        {u""_s, std::nullopt, invalid},
        {u"3000000"_s, 3'000'000, {}},
        {u"۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"_s, 1'000'000'000'000'000, {}},
        {u"1000000000000001"_s, std::nullopt, tooLarge},
        {u"9223372036854775807"_s, std::nullopt, tooLarge},
        {u"99999999999999999999"_s, std::nullopt, tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::optional<MonthlyBudgetSheetResult> closed;
        MonthlyBudgetSheet sheet(std::nullopt, DateTime::local(2025, 3, 21), false,
                                 [&](MonthlyBudgetSheetResult result) { closed = result; });
        sheet.setText(c.text);
        sheet.submit();
        if (c.saved) {
            ASSERT_TRUE(closed);
            EXPECT_EQ(closed->amount, c.saved);
            EXPECT_FALSE(closed->remove);
        } else {
            // The callback is the sheet's way of closing with a result, so an empty optional shows
            // that it stayed open.
            EXPECT_FALSE(closed);
            EXPECT_EQ(sheet.errorText(), c.error);
            // The next edit clears the error.
            sheet.findChild<AppTextField *>()->lineEdit()->insert(u"1"_s);
            EXPECT_FALSE(sheet.errorText());
        }
    }
}

TEST(MonthlyBudgetSheetTest, AMonthWithABudgetShowsItsAmountAndTheRemoveButton)
{
    std::optional<MonthlyBudgetSheetResult> closed;
    MonthlyBudgetSheet with(5'000'000, DateTime::local(2025, 3, 21), true,
                            [&](MonthlyBudgetSheetResult result) { closed = result; });
    EXPECT_EQ(with.findChild<AppTextField *>()->text(), u"۵٬۰۰۰٬۰۰۰"_s);
    ASSERT_TRUE(with.offersRemove());
    // Removal closes the sheet through the same callback as saving, with the remove flag set, so
    // whoever handles the result has to look at the flag and not at the amount alone.
    with.remove();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->remove);

    // With no budget the field starts empty instead of showing a zero, and there is nothing to
    // remove. An empty callback is enough because this sheet is not submitted.
    MonthlyBudgetSheet without(std::nullopt, DateTime::local(2025, 3, 21), false, {});
    EXPECT_EQ(without.findChild<AppTextField *>()->text(), QString());
    EXPECT_FALSE(without.offersRemove());
}

// The field starts with the amount as the pages show money, and saving it untouched keeps it.
TEST(MonthlyBudgetSheetTest, AShownAmountIsReadBackUnchanged)
{
    struct Case {
        qint64 amount;
        QString shown;
    };
    // The amounts run from a single digit, which needs no separator, to the largest one the sheet
    // accepts. A separator or Persian digit that the field writes but can't read back would fail
    // here.
    for (const Case &c : {Case{7, u"۷"_s}, Case{250'000, u"۲۵۰٬۰۰۰"_s}, Case{1'000'000, u"۱٬۰۰۰٬۰۰۰"_s},
                          Case{1'000'000'000'000'000, u"۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"_s}}) {
        SCOPED_TRACE(c.amount);
        std::optional<MonthlyBudgetSheetResult> closed;
        MonthlyBudgetSheet sheet(c.amount, DateTime::local(2025, 3, 21), true,
                                 [&](MonthlyBudgetSheetResult result) { closed = result; });
        EXPECT_EQ(sheet.findChild<AppTextField *>()->text(), c.shown);
        sheet.submit();
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->amount, c.amount);
    }
}

class BudgetTransactionsPageTest : public testing::BudgetPageFixture {};

TEST_F(BudgetTransactionsPageTest, OpensOnTheCurrentMonthAndAnEmptyFilterStillAddsAnExpense)
{
    // 19 February 2025 falls in Esfand 1403, so the machine is on another month when the page is
    // made. The key 1404-01 expected below shows that the page itself moves it to the clock's
    // month.
    send(BudgetStarted{DateTime::local(2025, 2, 19)});
    Opened adds;
    BudgetTransactionsPageActions actions;
    actions.addExpense = [&] { return adds.open(); };
    auto page = std::make_unique<BudgetTransactionsPage>(bloc, actions);
    settle();
    EXPECT_EQ(MonthlyBudget::keyFor(*bloc->state().month), u"p-1404-01"_s);

    addExpense(50'000, DateTime::local(2025, 3, 25, 8, 0), u"صبح"_s);
    addExpense(70'000, DateTime::local(2025, 3, 25, 19, 0), u"عصر"_s);
    pumpTurns();
    ASSERT_EQ(page->shown().size(), 2);
    // Both expenses fall on the same day, and the one at 19:00 comes before the one at 8:00: the
    // list puts the later time first.
    EXPECT_EQ(page->shown().first().title, u"عصر"_s);
    EXPECT_FALSE(page->showsEmptyCard());

    page->chooseFilter(BudgetTransactionType::income);
    EXPECT_TRUE(page->showsEmptyCard());
    EXPECT_TRUE(page->shown().isEmpty());
    // The filter is still on income and the list is empty at this point, yet the add action must
    // be reached.
    spawnReported(page->addExpense());
    pumpTurns();
    EXPECT_EQ(adds.count, 1);
    adds.closeAll();
    settle();
    // Choosing a chosen type keeps it.
    page->chooseFilter(BudgetTransactionType::income);
    EXPECT_EQ(page->typeFilter(), BudgetTransactionType::income);
}

TEST_F(BudgetTransactionsPageTest, OnlyAConfirmedDeleteSendsTheDeletion)
{
    std::optional<bool> answer;
    BudgetTransactionsPageActions actions;
    // The answer is read when the question is asked, through the captured reference, so one page
    // serves both passes of the loop. value() throws if the page asks before a pass has set an
    // answer.
    actions.confirmDelete = [&](QWidget *, BudgetTransaction) -> QCoro::Task<bool> { co_return answer.value(); };
    auto page = std::make_unique<BudgetTransactionsPage>(bloc, actions);
    settle();
    addExpense(50'000, DateTime::local(2025, 3, 25, 8, 0));
    pumpTurns();
    ASSERT_EQ(page->shown().size(), 1);
    // A copy, because the page's list changes once the row is deleted, while the id and contents
    // are still needed as the argument of the request.
    const BudgetTransaction shown = page->shown().first();
    // The refusal has to come first: it leaves the single row in place for the confirmed pass,
    // which removes it. Both the store and the page are checked, so a row that is merely hidden
    // would not pass.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        answer = confirm;
        spawnReported(page->requestDelete(shown));
        pumpTurns();
        settle();
        EXPECT_EQ(stored().size(), confirm ? 0 : 1);
        EXPECT_EQ(page->shown().size(), confirm ? 0 : 1);
    }
}

// The transactions list over a store whose transactions file refuses writes while armed, as on
// a full disk, with the feedback messages on timers the test moves.
class BudgetTransactionsRefusedStoreTest : public testing::BudgetPageFixture {
protected:
    // The engine hook and the feedback controller are set before the base set-up runs, so the
    // store is opened over the file layer that can fail and the machine starts with the test's
    // controller in place.
    void SetUp() override
    {
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), std::make_shared<boxstore::BackendManager>(files));
        };
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
        BudgetPageFixture::SetUp();
    }
    // The reverse order of SetUp: the machine goes first, then ten seconds of fake time let the
    // timers of messages still on show run out, and last the global controller is cleared so that
    // the next test doesn't inherit it.
    void TearDown() override
    {
        BudgetPageFixture::TearDown();
        timers->advance(std::chrono::seconds(10));
        AppFeedback::setController(nullptr);
    }

    std::shared_ptr<testing::FailingFileLayer> files = std::make_shared<testing::FailingFileLayer>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
};

TEST_F(BudgetTransactionsRefusedStoreTest, AFailedDeleteKeepsTheRowAndShowsTheFailure)
{
    BudgetTransactionsPageActions actions;
    actions.confirmDelete = [](QWidget *, BudgetTransaction) -> QCoro::Task<bool> { co_return true; };
    auto page = std::make_unique<BudgetTransactionsPage>(bloc, actions);
    settle();
    addExpense(50'000, DateTime::local(2025, 3, 25, 8, 0));
    pumpTurns();
    ASSERT_EQ(page->shown().size(), 1);
    const BudgetTransaction shown = page->shown().first();

    // Armed after the expense has been saved, and for the transactions box alone, so the set-up
    // succeeds and the delete is the write that meets the full disk.
    files->refuse(testing::FailingFileLayer::Fault::noSpace, VorrelBudgetLocalDataSource::transactionsBox);
    spawnReported(page->requestDelete(shown));
    pumpTurns();
    settle();
    files->allow();
    // Shows that the store really refused a write. Without it, a failure from some other cause
    // could satisfy the checks below.
    ASSERT_GT(files->refusals(), 0);
    EXPECT_EQ(bloc->state().status, BudgetStatus::failure);
    ASSERT_TRUE(bloc->state().message);
    EXPECT_FALSE(bloc->state().message->isEmpty());
    // The row stays on the page and in the store, and the failure is told.
    ASSERT_EQ(page->shown().size(), 1);
    EXPECT_EQ(page->shown().first().id, shown.id);
    EXPECT_EQ(stored().size(), 1);
    ASSERT_TRUE(feedback->currentItem().has_value());
    EXPECT_EQ(feedback->currentItem()->message, *bloc->state().message);

    // Once the store takes writes again the same delete goes through.
    spawnReported(page->requestDelete(shown));
    pumpTurns();
    settle();
    EXPECT_TRUE(page->shown().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(BudgetTransactionsPageTest, TheListBuildsOnlyTheRowsInView)
{
    send(BudgetStarted{});
    // Spreads the rows over nine days from 21 to 29 March, all in the month shown. For i = 119 the
    // date is 23 March at 8:19 and the amount is 1,119.
    for (int i = 0; i < 120; ++i)
        addExpense(1'000 + i, DateTime::local(2025, 3, 21 + i % 9, 8, i % 50));
    auto page = std::make_unique<BudgetTransactionsPage>(bloc, BudgetTransactionsPageActions{});
    page->resize(390, 800);
    page->show();
    settle();
    pumpTurns();
    ASSERT_EQ(page->shown().size(), 120);
    // The row count covers the whole list while the built count covers the widgets that exist. At
    // a height of 800 some rows must be built, but fewer than half of them.
    EXPECT_EQ(page->rows()->rowCount(), 120);
    EXPECT_GT(page->rows()->builtCount(), 0);
    EXPECT_LT(page->rows()->builtCount(), 60);
}

TEST_F(BudgetTransactionsPageTest, RowsAfterTheFirstAreSeparatedByAThinRule)
{
    send(BudgetStarted{});
    addExpense(50'000, DateTime::local(2025, 3, 25, 8, 0), u"صبح"_s);
    addExpense(70'000, DateTime::local(2025, 3, 25, 19, 0), u"عصر"_s);
    auto page = std::make_unique<BudgetTransactionsPage>(bloc, BudgetTransactionsPageActions{});
    page->resize(390, 800);
    page->show();
    settle();
    pumpTurns();
    QList<QWidget *> rows = page->findChildren<QWidget *>(u"budgetTransactionRow"_s);
    ASSERT_EQ(rows.size(), 2);
    // findChildren() follows the object tree, not the screen, so the rows are sorted by their
    // vertical position before the first one is treated as the top one.
    std::sort(rows.begin(), rows.end(), [&](QWidget *a, QWidget *b) {
        return a->mapTo(page.get(), QPoint()).y() < b->mapTo(page.get(), QPoint()).y();
    });
    const QImage shot = page->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Compares the pixel at the middle of a row's top edge with the one three logical pixels below
    // it. They must match for row 0, which has no rule, and differ for row 1, where the rule is
    // drawn.
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const QPoint top = rows[i]->mapTo(page.get(), QPoint(rows[i]->width() / 2, 0));
        const QColor edge = shot.pixelColor(top * ratio);
        const QColor inside = shot.pixelColor((top + QPoint(0, 3)) * ratio);
        EXPECT_EQ(edge != inside, i > 0) << "only a row below another is ruled off";
    }
}

class BudgetTransactionEditorTest : public testing::BudgetPageFixture {};

TEST_F(BudgetTransactionEditorTest, AnEmptyTitleIsGeneratedFromTheCategoryOrTheTransfer)
{
    send(BudgetStarted{});
    // A transfer needs a target other than its source, so a second account is saved next to the
    // main one.
    BudgetAccountInput second;
    second.name = u"بانک"_s;
    second.type = BudgetAccountType::bank;
    send(BudgetAccountSaved{second});
    struct Case {
        BudgetTransactionType type;
        QString title;
    };
    for (const Case &c : {Case{BudgetTransactionType::expense, u"خوراک"_s},
                          Case{BudgetTransactionType::transfer, u"انتقال بین حساب‌ها"_s}}) {
        SCOPED_TRACE(c.title.toStdString());
        int closes = 0;
        BudgetTransactionPageActions actions;
        actions.close = [&] { ++closes; };
        BudgetTransactionPage page(bloc, c.type, std::nullopt, actions, clock);
        pumpTurns();
        ASSERT_TRUE(page.showsForm());
        // Submitting without a target must show the error at that choice. Then the account that is
        // not the source is chosen, whichever of the two the editor picked by itself.
        if (c.type == BudgetTransactionType::transfer) {
            page.submit();
            EXPECT_EQ(page.choiceError(u"target"_s), u"حساب مقصد را انتخاب کن."_s);
            for (const BudgetAccount &account : bloc->state().overview->accounts)
                if (account.id != page.accountId())
                    page.chooseTarget(account.id);
        }
        page.amountField()->setText(u"۱۲٬۵۰۰"_s);
        page.submit();
        settle();
        pumpTurns();
        EXPECT_EQ(closes, 1);
        // The list of inputs grows over both passes, so the last entry is the one this pass sent.
        // It is also where the generated title can be seen, as the title field was left empty.
        ASSERT_FALSE(create->inputs.isEmpty());
        EXPECT_EQ(create->inputs.last().title, c.title);
        EXPECT_EQ(create->inputs.last().amount, 12'500);
        EXPECT_EQ(create->inputs.last().categoryId.has_value(), c.type != BudgetTransactionType::transfer);
    }
}

// The amount is typed left to right; the field's label, unit and error stay Persian, right to
// left, in the monthly budget sheet and the transaction editor alike.
TEST_F(BudgetTransactionEditorTest, AmountFieldsTypeLeftToRightUnderPersianLabelsAndErrors)
{
    send(BudgetStarted{});
    MonthlyBudgetSheet sheet(std::nullopt, DateTime::local(2025, 3, 21), false, {});
    // Submitting the empty sheet makes its field show an error. The editor's field gets one set
    // directly below, so the direction check covers an error text in both.
    sheet.submit();
    BudgetTransactionPage page(bloc, BudgetTransactionType::expense, std::nullopt, {}, clock);
    pumpTurns();
    ASSERT_TRUE(page.showsForm());
    page.amountField()->setErrorText(u"مبلغ را وارد کن."_s);
    for (AppTextField *field : {sheet.findChild<AppTextField *>(), page.amountField()}) {
        ASSERT_TRUE(field);
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->lineEdit()->layoutDirection(), Qt::LeftToRight);
        const QString hint = field->lineEdit()->placeholderText();
        // Converting a text that has no Latin digits leaves it unchanged, so equality with its own
        // conversion means the digits are already Persian.
        EXPECT_EQ(hint, StringX::toPersianDigits(hint)) << "the hint's digits are Persian";
        QStringList shown;
        for (AppText *text : field->findChildren<AppText *>()) {
            if (text->text().isEmpty())
                continue;
            shown.append(text->text());
            EXPECT_EQ(text->layoutDirection(), Qt::RightToLeft) << text->text().toStdString();
        }
        // The loop above would pass without checking anything if the field had no text to show.
        EXPECT_FALSE(shown.isEmpty());
    }
}

TEST_F(BudgetTransactionEditorTest, TheTitleCountsItsCharactersOfNinety)
{
    send(BudgetStarted{});
    BudgetTransactionPage page(bloc, BudgetTransactionType::expense, std::nullopt, {}, clock);
    pumpTurns();
    ASSERT_TRUE(page.showsForm());
    auto *title = page.findChild<AppTextField *>(u"budgetTransactionTitle"_s);
    ASSERT_NE(title, nullptr);
    const auto shown = [title] {
        QStringList texts;
        for (AppText *text : title->findChildren<AppText *>()) {
            // Asks whether the label would be visible if the field were, which works although the
            // page is not shown in this test. isVisible() would be false for all of them.
            if (text->isVisibleTo(title))
                texts.append(text->text());
        }
        return texts;
    };
    EXPECT_TRUE(shown().contains(u"۰/۹۰"_s)) << shown().join(u" | "_s).toStdString();
    title->lineEdit()->insert(u"نان"_s);
    EXPECT_TRUE(shown().contains(u"۳/۹۰"_s)) << shown().join(u" | "_s).toStdString();
}

// A quick amount fills the field in Persian digits and is saved as its own amount.
TEST_F(BudgetTransactionEditorTest, AQuickAmountIsShownInPersianAndSavedAsItsValue)
{
    send(BudgetStarted{});
    BudgetTransactionPage page(bloc, BudgetTransactionType::expense, std::nullopt, {}, clock);
    pumpTurns();
    ASSERT_TRUE(page.showsForm());
    const QList<AppSelectionChip *> chips = page.findChildren<AppSelectionChip *>(u"budgetQuickAmount"_s);
    const QStringList shown = {u"۱۰۰٬۰۰۰"_s, u"۲۰۰٬۰۰۰"_s, u"۵۰۰٬۰۰۰"_s, u"۱٬۰۰۰٬۰۰۰"_s};
    ASSERT_EQ(chips.size(), shown.size());
    for (qsizetype i = 0; i < chips.size(); ++i) {
        // A click replaces the amount and does not add to it: after 100,000 the second chip must
        // give 200,000, not 300,000. The last chip therefore decides the 1,000,000 that is saved.
        chips[i]->click();
        EXPECT_EQ(page.amountField()->text(), shown[i]);
    }
    page.submit();
    settle();
    pumpTurns();
    ASSERT_FALSE(create->inputs.isEmpty());
    EXPECT_EQ(create->inputs.last().amount, 1'000'000);
}

// The quick amounts read from the start edge, the right one in right-to-left, on every line they
// wrap to.
TEST_F(BudgetTransactionEditorTest, QuickAmountsReadFromTheRightEdgeOnEveryLine)
{
    send(BudgetStarted{});
    BudgetTransactionPage page(bloc, BudgetTransactionType::expense, std::nullopt, {}, clock);
    page.setLayoutDirection(Qt::RightToLeft);
    page.show();
    for (const int width : {320, 900}) {
        page.resize(width, 900);
        pumpTurns();
        const QList<AppSelectionChip *> chips = page.findChildren<AppSelectionChip *>(u"budgetQuickAmount"_s);
        ASSERT_FALSE(chips.isEmpty());
        const QList<int> gaps = testing::lineStartGaps(chips.first()->parentWidget());
        // An empty list would equal the list of zeros built below from its own size, so it is
        // ruled out first. The comparison itself doesn't fix how many lines the chips wrap to at
        // either width.
        ASSERT_FALSE(gaps.isEmpty());
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST_F(BudgetTransactionEditorTest, ARefusedSaveKeepsEveryInputAndABadAmountSendsNothing)
{
    int closes = 0;
    BudgetTransactionPageActions actions;
    actions.close = [&] { ++closes; };
    BudgetTransactionPage page(bloc, BudgetTransactionType::expense, std::nullopt, actions, clock);
    settle();
    page.chooseCategory(u"budget_category_expense_transport"_s);
    page.titleField()->setText(u"تاکسی"_s);
    page.noteField()->setText(u"فرودگاه"_s);
    // These amounts must be stopped inside the editor. The create records its input before it can
    // refuse, so the empty list after the loop proves that no attempt reached it.
    for (const QString &bad : {u"0"_s, u"12.5"_s, u""_s, u"-3"_s}) {
        page.amountField()->setText(bad);
        page.submit();
        EXPECT_FALSE(page.isSubmitting());
    }
    EXPECT_TRUE(create->inputs.isEmpty());

    // From here the amount is acceptable to the editor and the refusal comes from the use case, as
    // a ValidationException that the machine has to handle. The page must stay open and be ready
    // for another submit.
    create->refusal = u"مبلغ بیش از حد است."_s;
    page.amountField()->setText(u"250000"_s);
    page.submit();
    settle();
    pumpTurns();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(page.isSubmitting());
    // The text is compared as it was typed, in Latin digits without separators: a refused save
    // must not rewrite the field.
    EXPECT_EQ(page.amountField()->text(), u"250000"_s);
    EXPECT_EQ(page.titleField()->text(), u"تاکسی"_s);
    EXPECT_EQ(page.noteField()->text(), u"فرودگاه"_s);
    EXPECT_EQ(page.categoryId(), u"budget_category_expense_transport"_s);
    EXPECT_TRUE(page.canSubmit());
}

TEST_F(BudgetTransactionEditorTest, SwitchingTypesClearsTheOtherChoiceAndPicksTheFirstCategory)
{
    BudgetTransactionPage page(bloc, BudgetTransactionType::expense, std::nullopt, {}, clock);
    settle();
    EXPECT_EQ(page.categoryId(), u"budget_category_expense_food"_s);
    // A transfer has no category, so the earlier choice is dropped. Going on to income must pick
    // the first income category and not bring back the food category of the expense.
    page.changeType(BudgetTransactionType::transfer);
    EXPECT_FALSE(page.categoryId());
    EXPECT_TRUE(page.showsTransferNote());
    page.changeType(BudgetTransactionType::income);
    EXPECT_EQ(page.categoryId(), u"budget_category_income_salary"_s);
    EXPECT_FALSE(page.showsTransferNote());
    EXPECT_EQ(plain(page.appBarTitle()->text()), u"افزودن"_s);
}

} // namespace
} // namespace vevuvi
