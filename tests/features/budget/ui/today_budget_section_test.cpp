/*
 * Drives the budget section through its asynchronous loads, and the card through its content and
 * taps. A scripted source gives the section a watch and a load; each load parks a future in a
 * queue, and the test completes or fails it by index. The event loop is then pumped so that the
 * waiting coroutine can resume before the section is checked. The card tests need no source and
 * build the card straight from content.
 */
#include "features/budget/ui/today_budget_section.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/shared_future.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <deque>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Today's expense is the same 15'000 in each content, so the card test can expect one fixed text
// whatever the budget.
TodayBudgetCard::Content contentOf(qint64 budget, qint64 spent, const QString &title, bool aboutPayment = false)
{
    return {.todayExpense = 15'000,
            .currencyCode = u"IRT"_s,
            .budgetAmount = budget,
            .spentAmount = spent,
            .message = {title, false, aboutPayment}};
}

// A source whose loads the test answers, in any order.
struct ScriptedSource {
    // Set while the section watches and empty again once the watch is released, so its truth value
    // tells whether the watch is alive.
    std::function<void()> changed;
    // Answered futures stay in the queue, so an index is the load's number in order of start: 1 is
    // the second load even after 0 was answered.
    std::deque<SharedFuture<TodayBudgetCard::Content>> pending;
    int watches = 0;
    int loads = 0;

    TodayBudgetSource source()
    {
        // Both lambdas hold this object's address, so it must stay in place and outlive the
        // section. The tests declare it before the section for that reason.
        return {.watch =
                    [this](std::function<void()> onChange) {
                        ++watches;
                        changed = std::move(onChange);
                        return WatchHandle([this] { changed = {}; });
                    },
                .load = [this]() -> QCoro::Task<TodayBudgetCard::Content> {
                    ++loads;
                    // The copy in the queue and the awaited one share a state: completing the
                    // first resumes the coroutine that waits on the second.
                    SharedFuture<TodayBudgetCard::Content> answer;
                    pending.push_back(answer);
                    co_return co_await answer;
                }};
    }
    // at() throws for a load that has not begun, so a test that answers too early fails instead of
    // reading past the queue.
    void answer(std::size_t index, const TodayBudgetCard::Content &content) { pending.at(index).complete(content); }
    void fail(std::size_t index)
    {
        pending.at(index).completeWithError(std::make_exception_ptr(std::runtime_error("store closed")));
    }
};

QString shownMessage(const TodayBudgetSection &section)
{
    const auto *card = qobject_cast<const TodayBudgetCard *>(section.card());
    return card ? card->messageText()->text() : QString();
}

TEST(TodayBudgetSectionTest, LoadingThenTheCardOrTheSetupCardWhenTheFirstLoadFails)
{
    ScriptedSource shown;
    TodayBudgetSection section(shown.source(), {}, {});
    EXPECT_EQ(section.shown(), TodayBudgetSection::Shown::loading);
    // Answering without a pump works because the section starts its first load while it is being
    // constructed.
    shown.answer(0, contentOf(0, 0, u"بودجه ماه هنوز مشخص نشده"_s));
    testing::pumpUntil([&] { return section.shown() == TodayBudgetSection::Shown::card; });
    EXPECT_EQ(shownMessage(section), u"بودجه ماه هنوز مشخص نشده"_s);

    ScriptedSource failing;
    TodayBudgetSection setup(failing.source(), {}, {});
    failing.fail(0);
    // Waits for any state but loading, so a wrong outcome shows up in the comparison below.
    testing::pumpUntil([&] { return setup.shown() != TodayBudgetSection::Shown::loading; });
    EXPECT_EQ(setup.shown(), TodayBudgetSection::Shown::setup);
}

TEST(TodayBudgetSectionTest, ABurstOfChangesLoadsOnceAndChangesDuringALoadOnceMore)
{
    ScriptedSource source;
    TodayBudgetSection section(source.source(), {}, {});
    source.answer(0, contentOf(0, 0, u"a"_s));
    testing::pumpTurns();
    // Calling an empty std::function throws, so the watch is checked before the bursts.
    ASSERT_TRUE(source.changed);
    // No events are pumped between the calls, so the 500 changes must merge into one load, the
    // second.
    for (int i = 0; i < 500; ++i)
        source.changed();
    testing::pumpTurns();
    EXPECT_EQ(source.loads, 2);
    // Load 1 is still unanswered here. This burst may start nothing yet, but it must be
    // remembered.
    for (int i = 0; i < 500; ++i)
        source.changed();
    testing::pumpTurns();
    EXPECT_EQ(source.loads, 2);
    // Finishing load 1 releases the remembered burst as one more load, number 2. Nothing changes
    // after that, so the count stays at three.
    source.answer(1, contentOf(0, 0, u"b"_s));
    testing::pumpTurns();
    EXPECT_EQ(source.loads, 3);
    source.answer(2, contentOf(0, 0, u"c"_s));
    testing::pumpTurns();
    EXPECT_EQ(source.loads, 3);
    EXPECT_EQ(shownMessage(section), u"c"_s);
}

TEST(TodayBudgetSectionTest, AFailedLaterLoadKeepsTheCardShown)
{
    ScriptedSource source;
    TodayBudgetSection section(source.source(), {}, {});
    source.answer(0, contentOf(2'000'000, 2'100'000, u"کمی از سقف ماه رد شدی"_s));
    testing::pumpTurns();
    source.changed();
    testing::pumpTurns();
    // The second load fails after a card is up; unlike a failed first load, it must not bring the
    // setup card.
    source.fail(1);
    testing::pumpTurns();
    EXPECT_EQ(section.shown(), TodayBudgetSection::Shown::card);
    EXPECT_EQ(shownMessage(section), u"کمی از سقف ماه رد شدی"_s);
}

TEST(TodayBudgetSectionTest, ALoadOfASourceReplacedMeanwhileIsDropped)
{
    ScriptedSource first;
    ScriptedSource second;
    TodayBudgetSection section(first.source(), {}, {});
    // Replacing the source releases the first watch and starts a load on the second, while the
    // first source's load 0 is still pending.
    section.setSource(second.source());
    EXPECT_FALSE(first.changed);
    second.answer(0, contentOf(0, 0, u"second"_s));
    testing::pumpTurns();
    // The old answer arrives last on purpose: if the latest answer simply won, the card would now
    // show "first".
    first.answer(0, contentOf(0, 0, u"first"_s));
    testing::pumpTurns();
    EXPECT_EQ(shownMessage(section), u"second"_s);
}

struct CardCase {
    const char *name;
    qint64 budget;
    qint64 spent;
    bool hasBar;
    double bar;
};

class TodayBudgetCardTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(TodayBudgetCardTest, ShowsTodaysExpenseAndTheMonthsBarOnlyWithABudget)
{
    TodayBudgetCard card(contentOf(GetParam().budget, GetParam().spent, u"x"_s), {}, {});
    QString expense = card.expenseText()->text();
    // Removes the invisible left-to-right and right-to-left marks, which would make the comparison
    // fail against the plain text.
    expense.remove(QRegularExpression(u"[\u200E\u200F]"_s));
    EXPECT_EQ(expense, u"خرج امروز ۱۵ هزار تومان"_s);
    ASSERT_EQ(card.progress() != nullptr, GetParam().hasBar);
    if (card.progress()) {
        // 1'140'000 of 3'000'000 gives 0.38. 2'100'000 of 2'000'000 would give 1.05, so the bar is
        // capped at 1.0.
        EXPECT_DOUBLE_EQ(card.progress()->value(), GetParam().bar);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, TodayBudgetCardTest,
                         ::testing::Values(CardCase{"over_budget_is_a_full_bar", 2'000'000, 2'100'000, true, 1.0},
                                           CardCase{"part_used", 3'000'000, 1'140'000, true, 0.38},
                                           CardCase{"no_budget_no_bar", 0, 50'000, false, 0.0}),
                         [](const ::testing::TestParamInfo<CardCase> &info) { return std::string(info.param.name); });

TEST(TodayBudgetCardTest, TheCardOpensTheBudgetAndAPaymentLineTheScheduledPayments)
{
    QStringList opened;
    const auto openBudget = [&] { opened.append(u"/life/budget"_s); };
    const auto openPayments = [&] { opened.append(u"/life/budget/commitments"_s); };
    TodayBudgetCard payment(contentOf(0, 0, u"یک پرداخت از موعد گذشته"_s, true), openBudget, openPayments);
    payment.resize(390, 120);
    payment.show();
    // The message is about a payment, so its click goes to the payments and must not open the
    // budget as well.
    testing::clickWidget(payment.messageText());
    TodayBudgetCard calm(contentOf(0, 0, u"نبض مالی این ماه متعادل است"_s), openBudget, openPayments);
    calm.resize(390, 120);
    calm.show();
    // Without the payment flag, a click on the same label counts as a click on the card and opens
    // the budget.
    testing::clickWidget(calm.messageText());
    ASSERT_NE(payment.card()->tactileSurface(), nullptr);
    testing::clickWidget(payment.card()->tactileSurface());
    // The whole list is compared, so a click that ran both callbacks, or none, would fail too.
    EXPECT_EQ(opened, (QStringList{u"/life/budget/commitments"_s, u"/life/budget"_s, u"/life/budget"_s}));
}

} // namespace
} // namespace vevuvi
