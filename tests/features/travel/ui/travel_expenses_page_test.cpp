// The expenses screen and sheet: the budget card, the amount field and its stored value, the
// default day, and the events the page sends.
#include "features/travel/ui/travel_expenses_page.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/shared/spawn.h"

#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "support/lazy_rows.h"
#include "support/pending_answer.h"
#include "travel_screens_fixture.h"
#include <QScrollArea>

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the expense sheet on its own and then the expenses page over the fixture's in-memory
// store. The sheet tests build a sheet from a trip, an optional stored expense and a fixed "now",
// fill its fields and read what submit() returns. The page tests go through open(), which loads
// the trip and replaces the sheet and the confirm dialog with callbacks that record their
// arguments. A sheet opened that way stays pending until the test completes `draft`, so a test
// starts the action, pumps the event loop, answers, and then waits for the store or the page to
// change.
Trip tripOf(DateTime start, DateTime end)
{
    Trip trip;
    trip.id = u"t1"_s;
    trip.startDate = start;
    trip.endDate = end;
    return trip;
}

TEST(TravelExpenseSheet, TheAmountItsErrorsAndTheStoredValue)
{
    const Trip trip = tripOf(DateTime::local(2025, 6, 14), DateTime::local(2025, 6, 18));
    struct Case {
        QString title;
        QString amount;
        std::optional<double> stored;
        std::optional<QString> error;
    };
    // The limit is inclusive: 1e15 is stored, while half a unit more is refused. That half
    // survives as a double, since values of this size are 0.125 apart. Zero counts as invalid, not
    // as an amount. The last row breaks both rules, a blank title and a bare point, and expects
    // the title's error, so the title is checked first.
    const Case cases[] = {
        {u"تاکسی"_s, u"1,250,000"_s, 1250000, std::nullopt},
        {u"تاکسی"_s, u"12.5"_s, 12.5, std::nullopt},
        {u"تاکسی"_s, u"۱۲٫۵"_s, 12.5, std::nullopt},
        {u"تاکسی"_s, u"0"_s, std::nullopt, u"مبلغ معتبر وارد کنید."_s},
        {u"تاکسی"_s, u"."_s, std::nullopt, u"مبلغ معتبر وارد کنید."_s},
        {u"تاکسی"_s, u"1.2.3"_s, std::nullopt, u"مبلغ معتبر وارد کنید."_s},
        {u"تاکسی"_s, u"1,000,000,000,000,000"_s, 1e15, std::nullopt},
        {u"تاکسی"_s, u"1000000000000000.5"_s, std::nullopt,
         u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s},
        {u"تاکسی"_s, u"۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹"_s, std::nullopt,
         u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s},
        {u" "_s, u"."_s, std::nullopt, u"عنوان هزینه را وارد کنید."_s},
    };
    for (const Case &c : cases) {
        // A new sheet for each row, so an error or text left by one row can't satisfy the next.
        TravelExpenseSheet sheet(trip, std::nullopt, DateTime::local(2025, 6, 15, 10));
        sheet.titleField()->setText(c.title);
        sheet.amountField()->setText(c.amount);
        const std::optional<TravelExpenseDraft> draft = sheet.submit();
        // A refused submit is compared as nullopt, so one check covers both the stored number and
        // the refusal.
        EXPECT_EQ(draft ? std::optional(draft->amount) : std::nullopt, c.stored) << c.amount.toStdString();
        EXPECT_EQ(sheet.error(), c.error) << c.amount.toStdString();
    }
    // Letters never reach the field.
    TravelExpenseSheet typed(trip, std::nullopt, DateTime::local(2025, 6, 15, 10));
    // Sends key events to the inner line edit, because the rule under test is about typing: the
    // "a" is dropped and "1" and "2" join to "12".
    QTest::keyClicks(typed.amountField()->lineEdit(), u"1a2"_s);
    EXPECT_EQ(typed.amountField()->text(), u"12"_s);

    // An untouched 12.5 opens and stays as 12.5.
    TravelExpense stored;
    stored.id = u"e1"_s;
    stored.title = u"قهوه"_s;
    stored.amount = 12.5;
    stored.occurredAt = DateTime::local(2025, 6, 15, 9);
    stored.category = TravelExpenseCategory::food;
    TravelExpenseSheet edit(trip, stored, DateTime::local(2025, 6, 15, 10));
    // The field shows Persian digits and separator, so the submit below has to read its own
    // formatted text back to exactly 12.5.
    EXPECT_EQ(edit.amountField()->text(), u"۱۲٫۵"_s);
    EXPECT_EQ(edit.category(), TravelExpenseCategory::food);
    const std::optional<TravelExpenseDraft> kept = edit.submit();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->amount, 12.5);
    // The stored 09:00 must survive, although the sheet was opened with 10:00 as "now".
    EXPECT_EQ(kept->occurredAt, stored.occurredAt);
}

TEST(TravelExpenseSheet, TheDefaultDay)
{
    const DateTime now = DateTime::local(2025, 6, 15, 10, 30);
    struct Case {
        Trip trip;
        DateTime expected;
    };
    // "Now" is used only while the trip is running; before or after it the first day is the
    // default. The one-day trip has its end date at midnight, yet 10:30 that day is still inside,
    // so the end date counts as a whole day. A trip that ended on the 14th is already over on the
    // 15th and gives the 10th.
    const Case cases[] = {
        {tripOf(DateTime::local(2025, 5, 1), DateTime::local(2025, 5, 5)), DateTime::local(2025, 5, 1)},
        {tripOf(DateTime::local(2025, 7, 1), DateTime::local(2025, 7, 5)), DateTime::local(2025, 7, 1)},
        {tripOf(DateTime::local(2025, 6, 14), DateTime::local(2025, 6, 18)), now},
        {tripOf(DateTime::local(2025, 6, 15), DateTime::local(2025, 6, 15)), now},
        {tripOf(DateTime::local(2025, 6, 10), DateTime::local(2025, 6, 14)), DateTime::local(2025, 6, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TravelExpenseSheet::defaultDate(c.trip, now), c.expected)
            << c.trip.startDate.toString().toStdString();
}

class TravelExpensesPageTest : public testing::TravelScreensFixture {
protected:
    // Stores the trip with this budget and loads it before the page is built. Expenses a test
    // wants in the first load must be added before this call.
    void open(double budget)
    {
        current(budget);
        ASSERT_TRUE(load());
        TravelExpensesPage::Options options;
        options.clock = clock;
        // Records what the page wants to edit, nullopt for a new expense, then suspends until the
        // test completes `draft`.
        options.sheet = [this](QWidget *, Trip, std::optional<TravelExpense> expense,
                               DateTime) -> QCoro::Task<std::optional<TravelExpenseDraft>> {
            opened.append(expense);
            co_return co_await draft.wait();
        };
        // Always declines, so a removal in these tests gets as far as the question and no further.
        options.confirm = [this](QWidget *, QString, QString message) -> QCoro::Task<bool> {
            asked.append(message);
            co_return false;
        };
        page = std::make_unique<TravelExpensesPage>(travel, options);
        page->resize(800, 900);
        page->show();
        testing::pumpTurns(3);
    }
    // The order matters: a sheet still waiting is answered with "no draft", the turns let its
    // coroutine finish while the page exists, and only then are the page and the fixture's own
    // objects released.
    void TearDown() override
    {
        draft.answer.complete(std::nullopt);
        testing::pumpTurns(3);
        page.reset();
        TravelScreensFixture::TearDown();
    }
    QStringList budgetTexts() const { return testing::textsOf(page->budgetCard()); }

    std::unique_ptr<TravelExpensesPage> page;
    // Good for one sheet; a test that opens a second one assigns a fresh value first.
    testing::PendingAnswer<std::optional<TravelExpenseDraft>> draft;
    QList<std::optional<TravelExpense>> opened;
    QStringList asked;
};

TEST_F(TravelExpensesPageTest, TheBudgetCard)
{
    struct Case {
        double budget;
        double spent;
        QStringList shown;
        bool bar;
        std::optional<QString> over;
    };
    // A zero budget means none was set, so there is a hint and no bar. Spending 1,250,000 of
    // 1,000,000 leaves -250,000 and adds the warning; spending exactly the budget leaves 0 and is
    // not yet over.
    const Case cases[] = {
        {0,
         50000,
         {u"بودجه"_s, u"ثبت نشده"_s,
          u"برای مقایسه هزینه‌ها، بودجه سفر را در ویرایش سفر ثبت کن."_s},
         false,
         std::nullopt},
        {1000000,
         1250000,
         {u"باقی‌مانده"_s, u"-۲۵۰٬۰۰۰ IRR"_s, u"۱٬۲۵۰٬۰۰۰ IRR"_s},
         true,
         u"۲۵۰٬۰۰۰ IRR بیشتر از بودجه ثبت شده است."_s},
        {1000000,
         1000000,
         {u"باقی‌مانده"_s, u"۰ IRR"_s,
          u"هزینه‌ها به‌صورت خودکار از بودجه کم می‌شوند."_s},
         true,
         std::nullopt},
    };
    for (const Case &c : cases) {
        // Each row starts from a single expense; without this the spending of earlier rows could
        // remain in the store.
        memory->expenses.clear();
        expense(u"e1"_s, c.spent);
        open(c.budget);
        const QStringList texts = budgetTexts();
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text))
                << c.budget << " " << text.toStdString() << " in " << texts.join(u'|').toStdString();
        EXPECT_EQ(!page->budgetBar()->isHidden(), c.bar);
        // Both rows with a bar expect a full one: 1,000,000 of 1,000,000 is 1.0, and 1.25 times
        // the budget is capped there.
        if (c.bar)
            EXPECT_DOUBLE_EQ(page->budgetBar()->value(), 1.0);
        // Looks for the ending alone, so a warning with any amount is caught in the rows that
        // expect none.
        const bool hasOver = std::any_of(texts.begin(), texts.end(),
                                         [](const QString &t) { return t.endsWith(u"بیشتر از بودجه ثبت شده است."_s); });
        EXPECT_EQ(hasOver, c.over.has_value());
        if (c.over)
            EXPECT_TRUE(texts.contains(*c.over));
        // Drops the old page before the next row changes the trip and loads again under it.
        page.reset();
    }
}

TEST_F(TravelExpensesPageTest, AddEditAndAnUnchangedListShowsNoSecondMessage)
{
    open(1000000);
    ASSERT_EQ(page->body(), TravelExpensesPage::Body::empty);
    // Starts the coroutine without waiting for it; it stops in the sheet callback until `draft` is
    // completed below.
    spawnReported(page->add());
    testing::pumpTurns(3);
    draft.answer.complete(
        TravelExpenseDraft{u"تاکسی"_s, 12.5, DateTime::local(2025, 6, 15, 9), TravelExpenseCategory::transport, {}});
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == TravelExpensesPage::Body::list; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(memory->expenses.size(), 1);
    const TravelExpense stored = memory->expenses.first();
    EXPECT_EQ(stored.amount, 12.5);
    // The card rounds 12.5 to 13, while the store keeps the exact value checked above.
    EXPECT_TRUE(testing::textsOf(page->cardOf(stored.id)).contains(u"۱۳ IRR"_s));
    const QString message = shownFeedback();
    EXPECT_FALSE(message.isEmpty());
    // Clears the first message, so any text found after the reload would have to be a new one.
    AppFeedback::dismiss();
    // A reload with the same message and error shows nothing again.
    travel->add(TravelTripRequested{u"t1"_s});
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownFeedback(), QString());

    // The first answer is used up; the edit needs one that is still pending.
    draft = {};
    spawnReported(page->edit(stored));
    testing::pumpTurns(3);
    // An expense here, not nullopt, shows the sheet was opened for editing.
    ASSERT_TRUE(opened.back());
    draft.answer.complete(
        TravelExpenseDraft{u"تاکسی فرودگاه"_s, 40, stored.occurredAt, TravelExpenseCategory::transport, u"شب"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return memory->expenses.first().title == u"تاکسی فرودگاه"_s; }));
    // The draft has no creation time, so the save must take it from the stored expense.
    EXPECT_EQ(memory->expenses.first().createdAt, stored.createdAt);
    EXPECT_EQ(memory->expenses.first().note, u"شب"_s);

    spawnReported(page->remove(memory->expenses.first()));
    testing::pumpTurns(3);
    EXPECT_EQ(asked.back(), u"«تاکسی فرودگاه» از هزینه‌های سفر حذف شود؟"_s);
    // The question was asked and declined, so the expense is still there.
    EXPECT_EQ(memory->expenses.size(), 1);
}

TEST_F(TravelExpensesPageTest, ALongListBuildsTheCardsInViewFirst_AndTheRestAsItScrolls)
{
    for (int i = 0; i < 300; ++i)
        expense(u"e%1"_s.arg(i, 3, 10, QLatin1Char('0')), 1000 + i);
    open(0);
    auto *list = page->findChild<AppMotionEntityListView *>();
    ASSERT_TRUE(list);
    // The entry count covers the whole list, whereas the built count covers only cards that exist
    // as widgets. The bound of 40 leaves room above what a 900-pixel page shows, yet fails if all
    // 300 are built at once.
    EXPECT_EQ(list->entryCount(), 300);
    EXPECT_GT(list->builtCount(), 0);
    EXPECT_LT(list->builtCount(), 40);
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    testing::lazy_rows::scrollToTheEnd(scroll);
    // Reaching 300 also means that cards scrolled out of view stay built.
    EXPECT_EQ(list->builtCount(), 300);
}

} // namespace
} // namespace vevuvi
