// The budget routes seen through the page registry: the arguments they read and the machines they reload.
#include "features/budget/ui/register_budget_pages.h"

#include "features/budget/ui/budget_page_inputs.h"

#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

// The base fixture owns the container and the registry, so both exist by the time the constructor
// here registers the budget pages into them.
class BudgetPagesTest : public testing::PageRegistryFixture {
protected:
    BudgetPagesTest() { registerBudgetPages(container, *registry); }

    // Member initialisers run before the constructor body, so the sync feed is in place before the
    // pages are registered.
    std::shared_ptr<testing::SyncPassFeed> feed = feedSyncs();
};

TEST_F(BudgetPagesTest, NewTransaction_TakesTheTransactionOrTheTypeOfItsArgument_AndDropsAnotherArgument)
{
    // Set up before the first open; the entries then follow the order of the open calls below.
    auto budget = capture<BudgetTransactionPageInputs>(AppRouteKind::budgetTransactionCreate);
    const testing::TestSession ready = signedIn(u"u1"_s);
    open(u"/life/budget/new"_s, BudgetTransaction{u"t1"_s, BudgetTransactionType::income}, ready);
    open(u"/life/budget/new"_s, {}, ready);
    open(u"/life/budget/new"_s, BudgetTransactionType::transfer, ready);
    ASSERT_EQ(budget->size(), 3u);
    EXPECT_EQ((*budget)[0].type, BudgetTransactionType::income);
    EXPECT_EQ((*budget)[0].transaction->id, u"t1"_s);
    EXPECT_EQ((*budget)[1].type, BudgetTransactionType::expense);
    EXPECT_FALSE((*budget)[1].transaction.has_value());
    EXPECT_EQ((*budget)[2].type, BudgetTransactionType::transfer);
    // An int is neither a transaction nor a type. The page still opens and starts as an expense,
    // just as it does without an argument.
    open(u"/life/budget/new"_s, 42, ready);
    ASSERT_EQ(budget->size(), 4u);
    EXPECT_EQ((*budget)[3].type, BudgetTransactionType::expense);
}

TEST_F(BudgetPagesTest, BudgetReports_ReloadWithTheMonthOfTheirState_FallingBackToTheRoutesMonth)
{
    auto reports = record<BudgetReportBlocPort>();
    const DateTime march = DateTime::local(2024, 3, 1);
    open(u"/life/budget/reports"_s, march, signedIn(u"u1"_s));
    ASSERT_EQ(reports->size(), 1u);
    auto report = reports->front();
    // Opening the page sends this recorded machine no event, so the ones counted below come from
    // the sync reports.
    EXPECT_TRUE(report->events.empty());

    feed->report(true, 1);
    testing::pumpTurns(5);
    ASSERT_EQ(report->events.size(), 1u);
    // The machine has not been given a month state yet, so the reload uses the month from the
    // route's argument.
    EXPECT_EQ(std::get<BudgetReportStarted>(report->events[0]).month, march);

    const DateTime may = DateTime::local(2024, 5, 1);
    // The state now says May while the route still says March; the second reload has to follow the
    // state, or a sync would throw the user back to the month they first opened.
    report->set(BudgetMonthState{may});
    feed->report(true, 2);
    testing::pumpTurns(5);
    ASSERT_EQ(report->events.size(), 2u);
    EXPECT_EQ(std::get<BudgetReportStarted>(report->events[1]).month, may);
}

} // namespace
} // namespace vevuvi
