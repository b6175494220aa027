// The book routes seen through the page registry: the machines a book's details start for the book,
// reload after a sync and close with the page.
#include "features/books/ui/register_books_pages.h"

#include "features/books/ui/books_page_inputs.h"
#include "features/books/ui/pages/books_page.h"

#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

class BooksPagesTest : public testing::PageRegistryFixture {
protected:
    BooksPagesTest() { registerBooksPages(container, *registry); }

    // Member initialisers run before the constructor body, so the sync feed is in place by the
    // time the book routes are registered.
    std::shared_ptr<testing::SyncPassFeed> feed = feedSyncs();
};

TEST_F(BooksPagesTest, Details_StartTheLibraryPlanAndInsightsOfTheBook_ReloadThemAfterASync_AndCloseThemWithThePage)
{
    // The recorders and the input capture are set up before the route opens, so they catch the
    // machines and inputs made while the page is built.
    auto books = record<BooksBlocPort>();
    auto plans = record<BookReadingPlanBlocPort>();
    auto insights = record<BookInsightsBlocPort>();
    auto seen = capture<BooksPageInputs>(AppRouteKind::bookDetails);
    // The id is escaped in the path and must reach the page and both per-book machines decoded, as
    // "b 1".
    open(u"/life/books/b%201"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ(seen->front().bookId, u"b 1"_s);
    ASSERT_EQ(books->size(), 1u);
    ASSERT_EQ(plans->size(), 1u);
    ASSERT_EQ(insights->size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BooksStarted>(books->front()->events.at(0)));
    EXPECT_EQ(std::get<BookReadingPlanOpened>(plans->front()->events.at(0)).bookId, u"b 1"_s);
    EXPECT_EQ(std::get<BookInsightsOpened>(insights->front()->events.at(0)).bookId, u"b 1"_s);

    // After the report each machine has exactly one more event. The library gets a repository
    // change and not a second start; the plan and the insights get a refresh.
    feed->report(true, 1);
    testing::pumpTurns(5);
    ASSERT_EQ(books->front()->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<BooksRepositoryChanged>(books->front()->events[1]));
    ASSERT_EQ(plans->front()->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<BookReadingPlanRefreshed>(plans->front()->events[1]));
    ASSERT_EQ(insights->front()->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<BookInsightsRefreshed>(insights->front()->events[1]));

    // Dropping the pages must close the machines. The recorders still hold them, so they can be
    // asked afterwards.
    pages.clear();
    EXPECT_TRUE(books->front()->isClosed());
    EXPECT_TRUE(plans->front()->isClosed());
    EXPECT_TRUE(insights->front()->isClosed());
}

TEST_F(BooksPagesTest, ANewBookDoesNotLoadTheLibrary_AndTheInsightsCoverEveryBook)
{
    auto books = record<BooksBlocPort>();
    auto insights = record<BookInsightsBlocPort>();
    // "new" must not be taken for a book id: the library machine is created but gets no event, and
    // no insights machine is made.
    open(u"/life/books/new"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(books->size(), 1u);
    EXPECT_TRUE(books->front()->events.empty());
    EXPECT_TRUE(insights->empty());

    open(u"/life/books/insights"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(insights->size(), 1u);
    // An absent book id means the insights cover the whole library. The library count below stays
    // at 1, so this route creates no library machine.
    EXPECT_EQ(std::get<BookInsightsOpened>(insights->front()->events.at(0)).bookId, std::nullopt);
    EXPECT_EQ(books->size(), 1u);
}

TEST_F(BooksPagesTest, TheLibraryRoute_ShowsTheLibraryPageOnTheLibraryMachine)
{
    auto books = record<BooksBlocPort>();
    const auto opened = open(u"/life/books"_s, {}, signedIn(u"u1"_s));
    ASSERT_NE(testing::findIn<BooksPage>(opened.page), nullptr);
    ASSERT_EQ(books->size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BooksStarted>(books->front()->events.at(0)));
}

} // namespace
} // namespace vevuvi
