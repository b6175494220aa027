// The accounts, categories and category limits pages over the real machine and a temporary
// store: what their sheets send, what a refusal leaves in the sheet, and what the pages show.
#include "core/datetime/date_formatter.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/pages/budget_accounts_page.h"
#include "features/budget/ui/pages/budget_categories_page.h"
#include "features/budget/ui/pages/budget_category_limits_page.h"
#include "features/budget/ui/pages/budget_commitments_page.h"
#include "features/budget/ui/pages/budget_reports_page.h"
#include "features/budget/ui/pages/financial_goals_page.h"

#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "support/animation_time.h"
#include "support/clipboard_paste.h"

#include "budget_page_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;
using testing::wait;

// Ids of expense categories the store already holds; the tests use them without creating them.
const QString food = u"budget_category_expense_food"_s;
const QString transport = u"budget_category_expense_transport"_s;

class BudgetAccountsPageTest : public testing::BudgetPageFixture {};

// A sheet must outlive a refused save so that nothing has to be typed again, and may close only
// once the save has gone through. The test saves twice from one sheet to see both.
TEST_F(BudgetAccountsPageTest, ARefusedSaveKeepsTheSheetAndWhatWasTyped_ASavedOneClosesIt)
{
    auto *page = show(new BudgetAccountsPage(bloc));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(page->frame()->showsContent());
    auto *sheet = openSheet<AccountEditorSheet>(page->openEditor());
    ASSERT_NE(sheet, nullptr);
    sheet->openingField()->setText(u"۱۲٬۵۰۰"_s);
    sheet->save();
    // Waiting for the sheet to close would time out here, as a refusal keeps it open; the end of
    // its waiting state marks the answer.
    ASSERT_TRUE(pumpUntil([&] { return !sheet->isWaiting(); }));
    ASSERT_TRUE(settled());
    // The empty name is refused by the save: the sheet stays with its text and the message.
    ASSERT_EQ(host->findChild<AccountEditorSheet *>(), sheet);
    EXPECT_FALSE(sheet->shownError().isEmpty());
    EXPECT_EQ(sheet->openingField()->text(), u"۱۲٬۵۰۰"_s);

    sheet->nameField()->setText(u"کارت ملت"_s);
    sheet->save();
    // Once the sheet is gone its pointer must not be used, so the rest is read from the store.
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<AccountEditorSheet *>() == nullptr; }));
    ASSERT_TRUE(settled());
    const QList<BudgetAccount> accounts = wait(repository->getAccounts(true));
    const auto added =
        std::find_if(accounts.begin(), accounts.end(), [](const BudgetAccount &a) { return a.name == u"کارت ملت"_s; });
    ASSERT_NE(added, accounts.end());
    EXPECT_EQ(added->openingBalance, 12'500);
    // No type was picked in the sheet, so bank is the type a new account gets by default.
    EXPECT_EQ(added->type, BudgetAccountType::bank);
}

// One typed opening balance and its outcome. `message` is compared only when `stored` is empty;
// its default is the text for input that is not a number.
struct OpeningCase {
    const char *name;
    QString typed;
    std::optional<qint64> stored; // none: refused in the sheet
    QString message = u"مبلغ معتبر وارد کن."_s;
};

class BudgetAccountOpeningTest : public testing::BudgetPageFixture,
                                 public ::testing::WithParamInterface<OpeningCase> {};

// Every digit form parses; a typo is refused instead of being stored as 0.
TEST_P(BudgetAccountOpeningTest, TheOpeningBalanceParsesOrIsRefused)
{
    auto *page = show(new BudgetAccountsPage(bloc));
    ASSERT_TRUE(settled());
    auto *sheet = openSheet<AccountEditorSheet>(page->openEditor());
    ASSERT_NE(sheet, nullptr);
    sheet->nameField()->setText(u"صندوق"_s);
    sheet->openingField()->setText(GetParam().typed);
    sheet->save();
    // The sheet closes in some cases and stays in others, so the test turns the loop and settles
    // the machine instead of waiting for either.
    pumpTurns();
    ASSERT_TRUE(settled());
    const QList<BudgetAccount> accounts = wait(repository->getAccounts(true));
    const auto added =
        std::find_if(accounts.begin(), accounts.end(), [](const BudgetAccount &a) { return a.name == u"صندوق"_s; });
    // The refused branch must return here: `added` is the end iterator, which cannot be
    // dereferenced. The typed text has to stay in the field unchanged.
    if (!GetParam().stored) {
        EXPECT_EQ(added, accounts.end());
        EXPECT_EQ(sheet->shownError(), GetParam().message);
        EXPECT_EQ(sheet->openingField()->text(), GetParam().typed);
        return;
    }
    ASSERT_NE(added, accounts.end());
    EXPECT_EQ(added->openingBalance, *GetParam().stored);
}

// Unlike a budget amount, an opening balance may be negative, and an empty field means 0. The
// bound is 1,000,000,000,000,000 in both directions: exactly minus that is stored, one more than
// it is refused. A number too long for 64 bits gets the message about the bound, not the one for a
// typo.
INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetAccountOpeningTest,
    ::testing::Values(
        OpeningCase{"Typo", u"12a"_s, std::nullopt}, OpeningCase{"PersianDecimal", u"۱۲٫۵"_s, std::nullopt},
        OpeningCase{"PersianGrouped", u"۲٬۵۰۰٬۰۰۰"_s, 2'500'000}, OpeningCase{"ArabicIndic", u"٣٠٠"_s, 300},
        OpeningCase{"AsciiNegative", u"-3,000"_s, -3'000}, OpeningCase{"Empty", QString(), 0},
        OpeningCase{"OwingTheBound", u"-1,000,000,000,000,000"_s, -1'000'000'000'000'000},
        OpeningCase{
            "AboveTheBound", u"1000000000000001"_s, std::nullopt,
            u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s},
        OpeningCase{
            "Beyond64Bits", u"-99999999999999999999"_s, std::nullopt,
            u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BudgetAccountsPageTest, AnEditThatTouchesOnlyTheNameKeepsTheStoredOpeningBalance)
{
    auto *page = show(new BudgetAccountsPage(bloc));
    ASSERT_TRUE(settled());
    BudgetAccount account = wait(repository->getAccounts(true)).front();
    // An odd number, so that any loss on its way through the sheet's formatted text would show.
    account.openingBalance = 987'654'321;
    wait(repository->saveAccount(account));
    // The account was saved past the machine; starting it again makes it load the new balance
    // before the sheet opens.
    bloc->add(BudgetStarted{});
    ASSERT_TRUE(settled());
    auto *sheet = openSheet<AccountEditorSheet>(page->openEditor(account));
    ASSERT_NE(sheet, nullptr);
    sheet->nameField()->setText(u"کیف پول"_s);
    sheet->save();
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<AccountEditorSheet *>() == nullptr; }));
    ASSERT_TRUE(settled());
    const std::optional<BudgetAccount> stored = wait(repository->getAccountById(account.id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, u"کیف پول"_s);
    EXPECT_EQ(stored->openingBalance, 987'654'321);
}

// Sort orders of the expense categories, the category being edited if there is one, and the order
// expected next. `editedIndex` points into `orders` and is also that category's id.
struct SortCase {
    const char *name;
    QList<int> orders;
    std::optional<int> editedIndex;
    int next;
};

class NextSortOrderTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(NextSortOrderTest, IsAboveEveryOtherSortOrderOfTheKind)
{
    QList<BudgetCategory> categories;
    // No kind is given, so these count as expense only because that is the default kind of
    // BudgetCategory.
    for (int i = 0; i < GetParam().orders.size(); ++i)
        categories.append({.id = QString::number(i), .name = QString::number(i), .sortOrder = GetParam().orders[i]});
    // A category of the other kind never counts.
    categories.append({.id = u"in"_s, .name = u"in"_s, .kind = BudgetCategoryKind::income, .sortOrder = 500});
    const std::optional<QString> edited =
        GetParam().editedIndex ? std::optional(QString::number(*GetParam().editedIndex)) : std::nullopt;
    // The result is the next step of ten: a highest order of 40 gives 50. Only -5 gives 0, as an
    // empty kind does, and not -5 + 10 = 5. With {0, 10, 20} and the last one edited, the highest
    // of the others is 10, so the category gets its own 20 again and does not move up at every
    // save.
    EXPECT_EQ(nextBudgetCategorySortOrder(categories, BudgetCategoryKind::expense, edited), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextSortOrderTest,
                         ::testing::Values(SortCase{"Steps", {0, 10, 20}, std::nullopt, 30},
                                           SortCase{"EmptyKind", {}, std::nullopt, 0},
                                           SortCase{"Unordered", {40, 5, 12}, std::nullopt, 50},
                                           SortCase{"OnlyNegative", {-5}, std::nullopt, 0},
                                           SortCase{"EditedLeftOut", {0, 10, 20}, 2, 20}),
                         [](const auto &info) { return std::string(info.param.name); });

class BudgetCategoriesPageTest : public testing::BudgetPageFixture {};

// The blank name is refused by the sheet with its own message, and the same sheet then saves a
// proper name.
TEST_F(BudgetCategoriesPageTest, ABlankNameStaysInTheSheet_ANewCategoryIsTrimmedAndOrderedLast)
{
    auto *page = show(new BudgetCategoriesPage(bloc));
    ASSERT_TRUE(settled());
    ASSERT_FALSE(page->activeShown().isEmpty());
    EXPECT_EQ(page->activeShown().front().name, u"خوراک"_s);
    auto *sheet = openSheet<CategoryEditorSheet>(page->openEditor());
    ASSERT_NE(sheet, nullptr);
    // Spaces alone must count as empty; a check on the raw text would let them through.
    sheet->nameField()->setText(u"   "_s);
    sheet->save();
    pumpTurns();
    EXPECT_EQ(sheet->shownError(), u"نام دسته را وارد کن."_s);
    ASSERT_EQ(host->findChild<CategoryEditorSheet *>(), sheet);

    sheet->nameField()->setText(u"  سفر  "_s);
    sheet->save();
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<CategoryEditorSheet *>() == nullptr; }));
    ASSERT_TRUE(settled());
    ASSERT_FALSE(page->activeShown().isEmpty());
    // Copied, because the page rebuilds its list when the data changes. The test gave no sort
    // order, so 100 was worked out by the save, and it places the category behind the expense ones
    // already there.
    const BudgetCategory last = page->activeShown().back();
    EXPECT_EQ(last.name, u"سفر"_s);
    EXPECT_EQ(last.sortOrder, 100);

    // The page opens on expenses; switching the kind must replace the list, not add to it.
    page->showKind(BudgetCategoryKind::income);
    ASSERT_FALSE(page->activeShown().isEmpty());
    EXPECT_EQ(page->activeShown().front().name, u"حقوق"_s);
}

TEST(BudgetPlanningLineTest, FollowsTheBudgetAndTheLimitsTotal)
{
    // The first row has limits but no budget, and asks for the budget rather than calling the
    // limits too high. Limits equal to the budget are not over it: the line says 0 is left to
    // share out. In the last row 400,000 - 100,000 leaves 300,000, written in thousands.
    const struct {
        qint64 budget;
        qint64 limits;
        QString line;
    } cases[] = {
        {0, 100'000,
         u"اول بودجه کلی ماه را مشخص کن؛ سقف دسته‌ها مستقل هم ذخیره می‌شوند."_s},
        {400'000, 500'000,
         u"جمع سقف دسته‌ها از بودجه کلی بیشتر است؛ این مجاز است اما بهتر است آگاهانه باشد."_s},
        {400'000, 400'000,
         BudgetFormatters::isolated(u"۰ تومان"_s)
             + u" از بودجه کلی هنوز بین دسته‌ها تقسیم نشده."_s},
        {400'000, 100'000,
         BudgetFormatters::isolated(u"۳۰۰ هزار تومان"_s)
             + u" از بودجه کلی هنوز بین دسته‌ها تقسیم نشده."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(budgetPlanningLine(c.budget, c.limits, u"IRT"_s), c.line) << c.budget << " " << c.limits;
}

class BudgetCategoryLimitsPageTest : public testing::BudgetPageFixture {};

TEST_F(BudgetCategoryLimitsPageTest, LimitsAboveTheBudgetFillTheBarAndShowTheOverLine)
{
    auto *page = show(new BudgetCategoryLimitsPage(bloc, std::nullopt, {}));
    ASSERT_TRUE(settled());
    // Every change is settled before the next is sent, so a failure points at the step that caused
    // it.
    bloc->add(MonthlyBudgetSet{400'000, u"IRT"_s});
    ASSERT_TRUE(settled());
    bloc->add(CategoryBudgetLimitSet{food, 300'000, u"IRT"_s});
    ASSERT_TRUE(settled());
    bloc->add(CategoryBudgetLimitSet{transport, 200'000, u"IRT"_s});
    ASSERT_TRUE(settled());
    ASSERT_NE(page->planningBar(), nullptr);
    // The limits add up to 500,000 of a budget of 400,000, which is 1.25; the bar must stop at 1.0
    // and leave the excess to the line of text.
    EXPECT_DOUBLE_EQ(page->planningBar()->value(), 1.0);
    EXPECT_EQ(
        page->planningLine(),
        u"جمع سقف دسته‌ها از بودجه کلی بیشتر است؛ این مجاز است اما بهتر است آگاهانه باشد."_s);
    // Only active expense categories are listed.
    EXPECT_TRUE(page->listedCategoryIds().contains(food));
    EXPECT_FALSE(page->listedCategoryIds().contains(u"budget_category_income_salary"_s));
}

// What is typed over a stored limit of 250,000 and what must follow. `closes` also tells where
// `message` is looked for: in the machine's state after a save, in the sheet after a refusal.
struct LimitCase {
    const char *name;
    QString typed;
    qint64 stored; // the food limit after the save; 0 for none
    QString message;
    bool closes;
};

class BudgetLimitSheetTest : public testing::BudgetPageFixture, public ::testing::WithParamInterface<LimitCase> {};

// A typo never deletes a limit: only an empty field (or the remove button) clears it.
TEST_P(BudgetLimitSheetTest, TheTypedLimitIsStoredClearedOrRefused)
{
    auto *page = show(new BudgetCategoryLimitsPage(bloc, std::nullopt, {}));
    ASSERT_TRUE(settled());
    // Every case starts from a stored limit, so that a refused text can be seen to leave it alone
    // and an empty one to remove it.
    bloc->add(CategoryBudgetLimitSet{food, 250'000, u"IRT"_s});
    ASSERT_TRUE(settled());
    BudgetCategory category;
    category.id = food;
    category.name = u"خوراک"_s;
    // The sheet is given the current limit and must open with it grouped in Persian digits. The
    // "AsShown" case then saves that same text, so the field has to be able to read back what it
    // writes.
    auto *sheet = openSheet<CategoryLimitSheet>(page->editLimit(category, 250'000));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->amountField()->text(), u"۲۵۰٬۰۰۰"_s);
    sheet->amountField()->setText(GetParam().typed);
    std::optional<QString> lastMessage;
    // Connected before save(), and it keeps the last message seen, because the machine may already
    // have moved to a state without a message by the time the test checks. With the page as
    // context the connection ends when the page is deleted.
    QObject::connect(bloc.get(), &StateMachineBase::changed, page, [&] {
        if (bloc->state().message)
            lastMessage = bloc->state().message;
    });
    sheet->save();
    pumpTurns();
    ASSERT_TRUE(settled());
    const QList<CategoryBudgetLimit> limits = wait(repository->getCategoryBudgetLimitsForMonth(*bloc->state().month));
    // Stays 0 when no row for food is found, which is how the table writes a removed limit.
    qint64 stored = 0;
    for (const CategoryBudgetLimit &limit : limits) {
        if (limit.categoryId == food)
            stored = limit.amount;
    }
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_EQ(host->findChild<CategoryLimitSheet *>() == nullptr, GetParam().closes);
    if (GetParam().closes)
        EXPECT_EQ(lastMessage, GetParam().message);
    else
        EXPECT_EQ(sheet->shownError(), GetParam().message);
}

// The largest 64-bit number parses but lies above the bound, so it gets the bound's message, not
// the one for a typo. In all refused rows the stored 250,000 remains. Clearing the field succeeds
// like a save: the sheet closes and the message says the limit was removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetLimitSheetTest,
    ::testing::Values(
        LimitCase{"Typo", u"12a"_s, 250'000, u"مبلغ معتبر وارد کن."_s, false},
        LimitCase{"Decimal", u"12.5"_s, 250'000, u"مبلغ معتبر وارد کن."_s, false},
        LimitCase{"Negative", u"-5"_s, 250'000, u"مبلغ معتبر وارد کن."_s, false},
        LimitCase{"Empty", QString(), 0, u"سقف دسته حذف شد."_s, true},
        LimitCase{
            "AboveTheBound", u"9223372036854775807"_s, 250'000,
            u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s,
            false},
        LimitCase{"PersianGrouped", u"۱۵۰٬۰۰۰"_s, 150'000, u"سقف دسته ذخیره شد."_s, true},
        LimitCase{"AsShown", u"۲۵۰٬۰۰۰"_s, 250'000, u"سقف دسته ذخیره شد."_s, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BudgetDueTextTest, CountsCalendarDaysFromToday)
{
    // Ten minutes before midnight, where counting hours would go wrong: 00:10 on the 31st is only
    // twenty minutes away but is tomorrow, and 00:05 on the 29th is almost 48 hours back but one
    // day late.
    const DateTime today = DateTime::local(2025, 3, 30, 23, 50);
    const struct {
        DateTime due;
        QString text;
    } cases[] = {
        {DateTime::local(2025, 3, 29, 0, 5), u"۱ روز عقب‌افتاده"_s},
        {DateTime::local(2025, 3, 20, 12, 0), u"۱۰ روز عقب‌افتاده"_s},
        {DateTime::local(2025, 3, 30, 0, 0), u"امروز"_s},
        {DateTime::local(2025, 3, 31, 0, 10), u"فردا"_s},
        {DateTime::local(2025, 4, 9, 8, 0), u"۱۰ روز دیگر"_s},
    };
    // Today comes first here and the due date second, the reverse of dueTextFor(); both are dates,
    // so the compiler would not notice a swap.
    for (const auto &c : cases)
        EXPECT_EQ(budgetDueText(today, c.due), c.text) << c.due.toString().toStdString();
}

class BudgetCommitmentsPageTest : public testing::BudgetPageFixture {};

// Pasting far too much must neither be refused nor be cut in silence: the field keeps the
// beginning, says so, and what it then shows is what gets saved.
TEST_F(BudgetCommitmentsPageTest, AHundredThousandCharacterPaste_IsCutToThePaymentsLimitWithAWordAndSavedAsShown)
{
    const QString pasted = testing::longPastedText(u"اجاره خانه "_s, 100'000);
    auto *page = show(new BudgetCommitmentsPage(bloc, clock));
    ASSERT_TRUE(settled());
    auto *sheet = openSheet<CommitmentEditorSheet>(page->openEditor());
    ASSERT_NE(sheet, nullptr);
    // The cuts, 90 for the title and 500 for the note, must not exceed what the save accepts, or
    // the sheet would stay open with text the user cannot see is too long.
    const struct {
        const char *name;
        AppTextField *field;
        int limit;
    } fields[] = {{"title", sheet->titleField(), 90}, {"note", sheet->noteField(), 500}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        testing::pasteInto(f.field->editor(), pasted);
        EXPECT_EQ(f.field->text(), pasted.left(f.limit));
        // Asserted, not just expected, since the notice is an optional that the next line
        // dereferences.
        ASSERT_TRUE(f.field->cutNotice());
        EXPECT_EQ(*f.field->cutNotice(), AppTextField::cutNoticeText(f.limit));
    }
    // Read before the save, because the sheet and its fields are gone afterwards. Trimmed because
    // a cut may fall right after a space.
    const QString title = sheet->titleField()->text().trimmed();
    const QString note = sheet->noteField()->text().trimmed();
    // A valid amount is needed too; without one the sheet would refuse for a reason this test is
    // not about.
    sheet->amountField()->setText(u"۴٬۵۰۰٬۰۰۰"_s);
    sheet->save();
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<CommitmentEditorSheet *>() == nullptr; }))
        << "the cut texts were refused";
    ASSERT_TRUE(settled());
    ASSERT_EQ(page->shown().size(), 1);
    EXPECT_EQ(page->shown().front().title, title);
    EXPECT_EQ(page->shown().front().note, note);
}

// Walks one sheet through its refusals in turn, a typo, an amount above the bound and an empty
// title, and then through a save. After that the stored payment is paid.
TEST_F(BudgetCommitmentsPageTest, ARefusedPaymentStaysInTheSheet_APaidOneTimePaymentLeavesTheActiveList)
{
    auto *page = show(new BudgetCommitmentsPage(bloc, clock));
    ASSERT_TRUE(settled());
    auto *sheet = openSheet<CommitmentEditorSheet>(page->openEditor());
    ASSERT_NE(sheet, nullptr);
    sheet->amountField()->setText(u"۱۲a"_s);
    sheet->save();
    pumpTurns();
    EXPECT_EQ(sheet->shownError(), u"مبلغ معتبر وارد کن."_s);
    // Made only of digits, so it is not a typo; the new message also shows that the earlier one
    // was replaced.
    sheet->amountField()->setText(u"۱۰۰۰۰۰۰۰۰۰۰۰۰۰۰۰۱"_s);
    sheet->save();
    pumpTurns();
    EXPECT_EQ(sheet->shownError(),
              u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s);
    sheet->amountField()->setText(u"۴٬۵۰۰٬۰۰۰"_s);
    // The empty title is the use case's refusal, shown in the sheet.
    sheet->save();
    pumpTurns();
    ASSERT_TRUE(settled());
    ASSERT_EQ(host->findChild<CommitmentEditorSheet *>(), sheet);
    EXPECT_EQ(sheet->shownError(),
              u"اطلاعات پرداخت برنامه‌ریزی‌شده کامل نیست."_s);
    // The amount was right and must survive a refusal caused by the title.
    EXPECT_EQ(sheet->amountField()->text(), u"۴٬۵۰۰٬۰۰۰"_s);
    sheet->titleField()->setText(u"اجاره"_s);
    sheet->save();
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<CommitmentEditorSheet *>() == nullptr; }));
    ASSERT_TRUE(settled());
    ASSERT_EQ(page->shown().size(), 1);
    // A copy, since the list it comes from is empty once the payment is made.
    const BudgetCommitment rent = page->shown().front();
    EXPECT_EQ(rent.amount, 4'500'000);

    // Nothing made the payment repeat, so paying it once ends it: it turns inactive and leaves the
    // default list, but is not deleted.
    bloc->add(BudgetCommitmentPaid{rent.id});
    ASSERT_TRUE(settled());
    EXPECT_TRUE(page->shown().isEmpty());
    page->setShowInactive(true);
    ASSERT_EQ(page->shown().size(), 1);
    EXPECT_FALSE(page->shown().front().isActive);
    // A finished payment must not offer to be paid again, so its row has no pay button and the
    // lookup by name gives null.
    EXPECT_EQ(page->list()->row(0)->findChild<QWidget *>(u"budgetCommitmentPay"_s), nullptr);
}

TEST(GoalProgressAmountTest, AddsOrSetsAWholeAmount)
{
    // The current amount is 10,000. Adding 50,000 gives 60,000, setting it gives 50,000. Zero is
    // refused when adding, where it would change nothing, but allowed when setting, which resets
    // the goal. Adding to the largest 64-bit number must stop at that number, as signed overflow
    // is undefined.
    const struct {
        QString typed;
        bool adding;
        std::optional<qint64> saved;
    } cases[] = {
        {u"abc"_s, true, std::nullopt},
        {u"0"_s, true, std::nullopt},
        {u"0"_s, false, 0},
        {u"۵۰٬۰۰۰"_s, true, 60'000},
        {u"٥٠,٠٠٠"_s, false, 50'000},
        {u"-5"_s, false, std::nullopt},
        {u"۱۲٫۵"_s, true, std::nullopt},
        {QString(), false, std::nullopt},
        {u"9223372036854775807"_s, true, std::numeric_limits<qint64>::max()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(goalProgressAmount(c.typed, c.adding, 10'000), c.saved) << c.typed.toStdString() << c.adding;
}

class FinancialGoalsPageTest : public testing::BudgetPageFixture {
protected:
    // Saves a goal through the machine, with a quarter of its target reached. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; if the save
    // failed, value(0) gives an empty goal instead of reading past the list.
    FinancialGoal storedGoal()
    {
        goals->add(FinancialGoalSaved{{.currencyCode = u"IRT"_s,
                                       .currentAmount = 250'000,
                                       .iconKey = u"travel"_s,
                                       .note = u"تابستان"_s,
                                       .targetAmount = 1'000'000,
                                       .title = u"سفر"_s}});
        EXPECT_TRUE(goalsSettled());
        return goals->state().goals.value(0);
    }
};

TEST_F(FinancialGoalsPageTest, AnEditOfTheTitleKeepsTheAmounts_ATypoInTheProgressSendsNothing)
{
    auto *page = show(new FinancialGoalsPage(goals));
    ASSERT_TRUE(goalsSettled());
    const FinancialGoal goal = storedGoal();
    ASSERT_EQ(page->cards().size(), 1);
    // 250,000 of 1,000,000 is not complete, so this filter hides the only goal. It stays set to
    // the end of the test, which the last check relies on.
    page->setFilter(GoalFilter::completed);
    EXPECT_EQ(page->emptyText(), u"هنوز هدف کاملی نداری."_s);

    // Only the title is typed over; the target, the current amount and the icon must come back
    // from the goal the editor was opened with.
    auto *editor = openSheet<GoalEditorSheet>(page->openEditor(goal));
    ASSERT_NE(editor, nullptr);
    editor->titleField()->setText(u"سفر شمال"_s);
    editor->submit();
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<GoalEditorSheet *>() == nullptr; }));
    ASSERT_TRUE(goalsSettled());
    const FinancialGoal edited = goals->state().goals.value(0);
    EXPECT_EQ(edited.title, u"سفر شمال"_s);
    EXPECT_EQ(edited.targetAmount, 1'000'000);
    EXPECT_EQ(edited.currentAmount, 250'000);
    EXPECT_EQ(edited.iconKey, u"travel"_s);

    // Connected after the edit has settled, so it counts only what the progress sheet causes. A
    // count of 0 after a refusal shows that the machine's state was not touched.
    int changes = 0;
    QObject::connect(goals.get(), &StateMachineBase::changed, page, [&] { ++changes; });
    auto *progress = openSheet<GoalProgressSheet>(page->openProgress(edited));
    ASSERT_NE(progress, nullptr);
    progress->amountField()->setText(u"abc"_s);
    progress->submit();
    pumpTurns();
    EXPECT_EQ(progress->shownError(), u"مبلغ معتبر وارد کن."_s);
    EXPECT_EQ(changes, 0);
    // Each part within the bound, their sum beyond it.
    progress->amountField()->setText(u"999999999999999"_s);
    // 999,999,999,999,999 is just within the bound and passes alone; the stored 250,000 on top
    // takes the sum over it. The check must therefore be made on the result and not only on the
    // typed number.
    progress->submit();
    pumpTurns();
    EXPECT_EQ(progress->shownError(),
              u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s);
    EXPECT_EQ(changes, 0);
    progress->amountField()->setText(u"۷۵۰٬۰۰۰"_s);
    progress->submit();
    ASSERT_TRUE(pumpUntil([&] { return host->findChild<GoalProgressSheet *>() == nullptr; }));
    ASSERT_TRUE(goalsSettled());
    // The sheet adds by default: 250,000 + 750,000 reaches the target exactly, which already
    // counts as reached. The card appears because the filter for completed goals is still on.
    EXPECT_EQ(goals->state().goals.value(0).currentAmount, 1'000'000);
    ASSERT_EQ(page->cards().size(), 1);
    EXPECT_TRUE(page->cards().front()->goal().isReached());
}

TEST_F(FinancialGoalsPageTest, PullingToRefreshShowsAGoalStoredMeanwhile)
{
    auto *page = show(new FinancialGoalsPage(goals));
    ASSERT_TRUE(goalsSettled());
    // With no card at the start, the one counted at the end can only be the goal written below.
    ASSERT_TRUE(page->cards().empty());
    ASSERT_NE(page->frame()->pullToRefresh(), nullptr);

    // Written behind the machine's back, as a sync pass would.
    FinancialGoal synced;
    synced.id = u"g-synced"_s;
    synced.title = u"خانه"_s;
    synced.targetAmount = 5'000'000;
    synced.createdAt = DateTime::utc(2025, 6, 1, 8, 0);
    spawnBestEffort(repository->saveFinancialGoal(synced));
    // Lets the save finish before the refresh reads the store; the other way round the refresh
    // could come up empty.
    pumpTurns();
    spawnBestEffort(page->frame()->pullToRefresh()->refresh());
    ASSERT_TRUE(pumpUntil([&] { return page->cards().size() == 1; }));
    EXPECT_EQ(page->cards().front()->goal().title, u"خانه"_s);
}

// Fills only the day the month has reached, with the amount spent so far and the amount planned by
// then; the other days stay 0. For 10 days elapsed that is index 9. With 0 elapsed the index would
// be -1, which matches no day, so the path is all zeros.
BudgetReport reportOf(int elapsed, qint64 budget, qint64 remaining, qint64 cumulative, double planned)
{
    BudgetReport report;
    report.elapsedDays = elapsed;
    report.budgetAmount = budget;
    report.remainingAmount = remaining;
    for (int day = 0; day < 30; ++day)
        report.dailyPath.append({day == elapsed - 1 ? cumulative : 0, day == elapsed - 1 ? planned : 0.0});
    return report;
}

TEST(BudgetReportInsightTest, TakesTheFirstRuleThatApplies)
{
    // Several rows fit more than one rule. Without a budget the remainder is -900,000, yet the
    // advice is to set a budget, so that rule must come before the overspent one. The last two
    // rows differ only in spending: 1,000,000 meets the planned 1,000,000, while 1,200,000 is
    // above it but still within the budget, so it stays neutral. The final check picks the
    // overspent row by its index, so new rows belong after it.
    const struct {
        const char *name;
        BudgetReport report;
        ReportInsightKind kind;
        QString title;
    } cases[] = {
        {"not begun, with a budget", reportOf(0, 3'000'000, 3'000'000, 0, 0), ReportInsightKind::neutral,
         u"این ماه هنوز شروع نشده"_s},
        {"no budget", reportOf(10, 0, -900'000, 900'000, 0), ReportInsightKind::neutral,
         u"برای مقایسه دقیق‌تر یک بودجه تعیین کن"_s},
        {"overspent", reportOf(10, 1'000'000, -250'000, 1'250'000, 333'333), ReportInsightKind::attention,
         u"این ماه کمی از برنامه جلو افتاده"_s},
        {"on the path", reportOf(10, 3'000'000, 2'000'000, 1'000'000, 1'000'000), ReportInsightKind::good,
         u"تقریباً روی مسیر بودجه‌ای 🌱"_s},
        {"above the path", reportOf(10, 3'000'000, 1'800'000, 1'200'000, 1'000'000), ReportInsightKind::neutral,
         u"کمی سریع‌تر از مسیر خرج کردی"_s},
    };
    for (const auto &c : cases) {
        const ReportInsight insight = budgetReportInsight(c.report);
        EXPECT_EQ(insight.kind, c.kind) << c.name;
        EXPECT_EQ(insight.title, c.title) << c.name;
    }
    // The overspent amount is shown positive.
    EXPECT_TRUE(
        budgetReportInsight(cases[2].report).message.startsWith(BudgetFormatters::isolated(u"۲۵۰ هزار تومان"_s)));
}

TEST(BudgetComparisonTextTest, ReadsTheChangeAgainstThePreviousMonth)
{
    // A change of 0.009 is under one percent and reads as about the same. Otherwise the sign picks
    // the wording and the percentage is written without it: -0.25 becomes 25% less. With nothing
    // spent the month before, the ratio of 0.5 has no meaning and must be ignored.
    const struct {
        qint64 previous;
        double ratio;
        QString text;
    } cases[] = {
        {100, 0.009, u"تقریباً مثل ماه قبل"_s},
        {100, -0.25, u"۲۵٪ کمتر از ماه قبل"_s},
        {100, 0.4, u"۴۰٪ بیشتر از ماه قبل"_s},
        {0, 0.5, u"ماه قبل داده کافی ندارد"_s},
    };
    for (const auto &c : cases) {
        BudgetReport report;
        report.previousMonthExpense = c.previous;
        report.expenseChangeRatio = c.ratio;
        EXPECT_EQ(budgetComparisonText(report), c.text) << c.ratio;
    }
}

TEST(BudgetWeeklyBarsTest, EmptyWeeksAreStubs_BarsRunLeftToRightUnderRightToLeft)
{
    // With no spending the largest week is 0, so there is nothing to divide by; every bar gets the
    // stub height of 0.03.
    BudgetWeeklyBars empty({0, 0, 0, 0, 0});
    EXPECT_EQ(empty.heights(), QList<double>(5, 0.03));
    // Heights are shares of the largest week, 400: 100 gives 0.25 and 50 gives 0.125. The empty
    // week is raised to 0.03 so that it stays visible.
    BudgetWeeklyBars bars({100, 400, 0, 200, 50});
    bars.setLayoutDirection(Qt::RightToLeft);
    // The rectangles are worked out from the widget's size, which is fixed here because the widget
    // is never laid out by a parent.
    bars.resize(500, 167);
    EXPECT_EQ(bars.heights(), (QList<double>{0.25, 1.0, 0.03, 0.5, 0.125}));
    const QList<QRectF> rects = bars.barRects();
    ASSERT_EQ(rects.size(), 5);
    for (int i = 1; i < rects.size(); ++i)
        EXPECT_LT(rects[i - 1].left(), rects[i].left());
    // The week of 400 must be drawn taller than the week of 100, so the heights reach the
    // rectangles and not just the list.
    EXPECT_GT(rects[1].height(), rects[0].height());
}

class BudgetReportsPageTest : public testing::BudgetPageFixture {};

struct BarsMotionCase {
    const char *name;
    bool motion;
};

void expectNear(const QList<double> &actual, const QList<double> &expected)
{
    // Stops here when the sizes differ, as the loop would otherwise read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual.at(i), expected.at(i), 1e-9) << i;
}

class BudgetWeeklyBarsMotionTest : public testing::BudgetPageFixture,
                                   public ::testing::WithParamInterface<BarsMotionCase> {
protected:
    void SetUp() override
    {
        BudgetPageFixture::SetUp();
        // Whether the application is active depends on the machine running the tests, so it is
        // taken out of the decision; the parameter alone then turns motion on or off.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(!GetParam().motion);
    }
    void TearDown() override
    {
        // The policy is static and outlives the fixture; left as it is, it would change the
        // animations of every later test in the process.
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::setFollowApplicationState(true);
        BudgetPageFixture::TearDown();
    }
};

// A month's bars show at once; the next month's bars glide from them over 260 ms with the
// standard easing, or show at once where motion is off.
TEST_P(BudgetWeeklyBarsMotionTest, ANewMonthsBarsGlideFromTheBarsOnScreen)
{
    using namespace std::chrono_literals;
    bloc->add(BudgetStarted{});
    // The first start must be done before the expense is sent, since the expense refers to an
    // account and a category by id.
    ASSERT_TRUE(settled());
    BudgetTransactionInput input;
    input.accountId = u"budget_account_main"_s;
    input.amount = 40'000;
    input.categoryId = food;
    input.occurredAt = DateTime::local(2025, 3, 22, 9, 0); // 2 Farvardin, the first week
    input.title = u"نان"_s;
    bloc->add(BudgetTransactionCreated{input});
    ASSERT_TRUE(settled());
    auto *page = show(new BudgetReportsPage(reports, std::nullopt));
    ASSERT_TRUE(pumpUntil([&] { return reports->state().report.has_value() && page->frame()->showsContent(); }));
    const BudgetAnimatedValues *heights = page->weeklyHeights();
    ASSERT_GE(heights->size(), 4);
    const QList<double> farvardin = heights->shown();
    // The only spending is in the first week, so that week is the largest and fills the bar, while
    // the second is a stub.
    EXPECT_DOUBLE_EQ(farvardin.front(), 1.0);
    EXPECT_DOUBLE_EQ(farvardin.at(1), 0.03);

    // Kept by value, because the report is replaced when the next month arrives.
    const DateTime month = reports->state().report->month;
    page->changeMonth(-1);
    // Ready alone could still describe the old report, so the month must have changed as well.
    ASSERT_TRUE(pumpUntil([&] {
        return reports->state().status == BudgetReportStatus::ready && reports->state().report->month != month;
    }));
    pumpTurns();
    // Esfand has no spending: every bar is a stub.
    const QList<double> stubs(heights->size(), 0.03);
    // The targets jump to the new month at once; only the shown values glide. Had they not
    // changed, the checks below would measure nothing.
    ASSERT_EQ(heights->targets(), stubs);
    if (!GetParam().motion) {
        expectNear(heights->shown(), stubs);
        return;
    }
    // No animation time has passed yet, so the bar still stands where the old month left it.
    EXPECT_DOUBLE_EQ(heights->shown().front(), 1.0);
    EXPECT_EQ(heights->at(0)->duration(), 260ms);
    testing::advanceAnimations(130ms, 130ms);
    // Halfway through the 260 ms. The way from 1.0 down to 0.03 is 0.97 long, and the easing
    // curve, not the plain 0.5, says how much of it is done.
    EXPECT_NEAR(heights->shown().front(), 1.0 - 0.97 * AppMotionCurves::standard().valueForProgress(0.5), 1e-6);
    testing::advanceAnimations(130ms, 130ms);
    expectNear(heights->shown(), stubs);
    // The bars drawn follow the glide: every one is a stub now.
    const auto *bars = page->findChild<BudgetWeeklyBars *>();
    ASSERT_NE(bars, nullptr);
    expectNear(bars->shownHeights(), stubs);
}

INSTANTIATE_TEST_SUITE_P(Cases, BudgetWeeklyBarsMotionTest,
                         ::testing::Values(BarsMotionCase{"off", false}, BarsMotionCase{"on", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BudgetReportsPageTest, QuickMonthStepsEndOnTheLastMonthAsked_BackFromFarvardinIsEsfand)
{
    auto *page = show(new BudgetReportsPage(reports, std::nullopt));
    ASSERT_TRUE(pumpUntil([&] { return reports->state().report.has_value(); }));
    // 10 Farvardin 1404: one step back is Esfand 1403.
    const DateTime farvardin = reports->state().report->month;
    // The year changes along with the month here, which plain arithmetic on month numbers would
    // get wrong.
    page->changeMonth(-1);
    ASSERT_TRUE(pumpUntil([&] {
        return reports->state().status == BudgetReportStatus::ready && reports->state().report->month != farvardin;
    }));
    EXPECT_EQ(reports->state().report->month, MonthlyBudget::addMonths(farvardin, -1));
    EXPECT_EQ(DateFormatter::formatMonthYear(reports->state().report->month), u"اسفند ۱۴۰۳"_s);
    // Two steps asked from Esfand before either loads: back to Bahman, then on to Farvardin.
    page->changeMonth(-1);
    // Both steps count from the month on screen, Esfand, because Bahman has not loaded. The second
    // therefore asks for Esfand + 1 = Farvardin, and not for Bahman + 1 = Esfand.
    page->changeMonth(1);
    ASSERT_TRUE(pumpUntil([&] {
        return reports->state().status == BudgetReportStatus::ready && reports->state().report->month == farvardin;
    }));
    // Gives a late answer for Bahman plenty of turns to arrive. It must not replace Farvardin, the
    // month asked for last.
    pumpTurns(100);
    EXPECT_EQ(reports->state().report->month, farvardin);
    EXPECT_TRUE(page->frame()->showsContent());
}

} // namespace
} // namespace vevuvi
