// The library page on a scripted library machine.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/books_parts.h"
#include "features/books/ui/pages/book_library_card.h"
#include "features/books/ui/pages/books_page.h"

#include "support/event_pump.h"
#include "support/pending_answer.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Keeps the page's events for inspection and emits a state only when a test calls show. Sending an
// event therefore never changes the page by itself.
class ScriptedBooks final : public BooksBlocPort {
public:
    void add(BooksBlocEvent event) override { events.push_back(std::move(event)); }
    void show(BooksState state) { emitState(std::move(state)); }
    std::vector<BooksBlocEvent> events;
};

// Answers each sheet with the next scripted result; counts the sheets opened.
class ScriptedProgress final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &book, QWidget *) override
    {
        // Counted before the wait below, so a sheet that is still open is included.
        ++opened;
        shownFor.append(book.id);
        // With pending set, the sheet stays open until the test completes it; otherwise the
        // scripted answer comes back straight away. An empty answer means the sheet closed without
        // a result.
        if (pending)
            co_return co_await pending->wait();
        co_return answer;
    }
    int opened = 0;
    QStringList shownFor;
    std::optional<BookQuickProgressResult> answer;
    std::shared_ptr<testing::PendingAnswer<std::optional<BookQuickProgressResult>>> pending;
};

// Every book stands on page 40 of 300. The recording test relies on that 40 as the page that has
// not changed.
Book book(QString id, BookStatus status, DateTime added, std::optional<DateTime> lastRead = std::nullopt,
          std::optional<DateTime> updated = std::nullopt)
{
    Book b;
    b.id = id;
    b.title = u"کتاب "_s + id;
    b.status = status;
    b.addedAt = added;
    b.lastReadAt = lastRead;
    b.updatedAt = updated;
    b.currentPage = 40;
    b.totalPages = 300;
    return b;
}

DateTime at(int day)
{
    return DateTime::local(2025, 6, day, 10, 0);
}

// Only the total is filled in, taken from the list. Tests that look at monthly pages or the
// current book set those on the returned state.
BooksState ready(QList<Book> books)
{
    BooksState state;
    state.status = BooksStatus::ready;
    state.books = books;
    BookLibrarySummary summary;
    summary.totalBooks = int(books.size());
    state.summary = summary;
    return state;
}

TEST(BooksPage, OrderPutsReadingFirstThenLatestActivity)
{
    struct Case {
        const char *name;
        QList<Book> books;
        std::optional<BookStatus> filter;
        QStringList order;
    };
    // In the first row c was read last, on day 10, yet follows both books being read, which are
    // ordered by day 5 and day 3. In the second row u counts as day 6 by its update, l as day 5 by
    // its last read and a as day 4 by the day it was added.
    const Case cases[] = {
        {"reading first, newest first",
         {book(u"r1"_s, BookStatus::reading, at(1), at(3)), book(u"c"_s, BookStatus::completed, at(1), at(10)),
          book(u"r2"_s, BookStatus::reading, at(1), at(5))},
         std::nullopt,
         {u"r2"_s, u"r1"_s, u"c"_s}},
        {"updated, then added, stand in for the last read",
         {book(u"a"_s, BookStatus::paused, at(4)), book(u"u"_s, BookStatus::paused, at(1), std::nullopt, at(6)),
          book(u"l"_s, BookStatus::paused, at(1), at(5))},
         std::nullopt,
         {u"u"_s, u"l"_s, u"a"_s}},
        {"filter keeps one status",
         {book(u"r"_s, BookStatus::reading, at(1)), book(u"w"_s, BookStatus::wantToRead, at(2))},
         BookStatus::wantToRead,
         {u"w"_s}},
    };
    for (const Case &c : cases) {
        QStringList ids;
        // Filtering and ordering are one static function, so they can be checked without building
        // a page.
        for (const Book &b : BooksPage::shown(c.books, c.filter))
            ids.append(b.id);
        EXPECT_EQ(ids, c.order) << c.name;
    }
}

TEST(BooksPage, LayoutByWidth)
{
    struct Case {
        double width;
        int columns;
        double ratio;
        int margin;
    };
    // Widths come in pairs around each limit. Columns change at 520, 760 and 1040, the cell ratio
    // at 760 and the margin at 980, so the three rules are independent and 980 changes the margin
    // without touching the five columns.
    const Case cases[] = {{1300, 6, 0.6, 28}, {1040, 6, 0.6, 28}, {1039, 5, 0.6, 28},
                          {980, 5, 0.6, 28},  {979, 5, 0.6, 16},  {760, 5, 0.6, 16},
                          {759, 4, 0.57, 16}, {520, 4, 0.57, 16}, {519, 3, 0.57, 16}};
    for (const Case &c : cases) {
        EXPECT_EQ(BooksPage::gridColumns(c.width), c.columns) << c.width;
        EXPECT_DOUBLE_EQ(BooksPage::cellRatio(c.width), c.ratio) << c.width;
        EXPECT_EQ(BooksPage::sideMargin(c.width), c.margin) << c.width;
    }
    // Each card waits 35 ms longer than the one before, up to index 5: 3 × 35 = 105 and 5 × 35 =
    // 175. Index 40 stays at 175, so cards far down a long library do not appear late.
    EXPECT_EQ(BooksPage::entranceDelayMs(3), 105);
    EXPECT_EQ(BooksPage::entranceDelayMs(5), 175);
    EXPECT_EQ(BooksPage::entranceDelayMs(40), 175);
    EXPECT_EQ(BookLibraryCard::ratingText(4), u"۴/۵"_s);
}

class BooksPageTest : public ::testing::Test {
protected:
    // The callbacks write into the fixture, so a test can read which books were opened. The pumped
    // turns let the page lay out and build its cards first.
    BooksPage *open(int width = 1300)
    {
        BooksPageCallbacks callbacks;
        callbacks.create = [this] { ++created; };
        callbacks.openBook = [this](const Book &b) { opened.append(b.id); };
        page = std::make_unique<BooksPage>(books, callbacks, progress, nullptr);
        page->resize(width, 900);
        page->show();
        testing::pumpTurns(10);
        return page.get();
    }

    std::shared_ptr<ScriptedBooks> books = std::make_shared<ScriptedBooks>();
    std::shared_ptr<ScriptedProgress> progress = std::make_shared<ScriptedProgress>();
    std::unique_ptr<BooksPage> page;
    int created = 0;
    QStringList opened;
};

TEST_F(BooksPageTest, BodyFollowsTheStateAndTheFilter)
{
    open();
    BooksState loading;
    loading.status = BooksStatus::loading;
    books->show(loading);
    EXPECT_EQ(page->body(), BooksPage::Body::loading);
    // A library without books has its own body, distinct from the one for a filter that matches
    // nothing further down.
    books->show(ready({}));
    EXPECT_EQ(page->body(), BooksPage::Body::empty);
    books->show(ready({book(u"a"_s, BookStatus::reading, at(1))}));
    EXPECT_EQ(page->body(), BooksPage::Body::shelf);
    // The library still has a book but none with this status. Setting the filter changes the body
    // at once, with no new state from the machine.
    page->setFilter(BookStatus::abandoned);
    EXPECT_EQ(page->body(), BooksPage::Body::noResults);
    page->setFilter(std::nullopt);
    EXPECT_EQ(page->body(), BooksPage::Body::shelf);
    // The view mode only chooses between shelf and list once there are books to show.
    page->setViewMode(BooksPage::ViewMode::list);
    EXPECT_EQ(page->body(), BooksPage::Body::list);
}

TEST_F(BooksPageTest, TheHeroCountsBooksAndThisMonthsPages_ZeroWithoutASummary)
{
    struct Case {
        const char *name;
        BooksState state;
        QString heading;
        bool welcome;
        QString first;
        QString month;
    };
    const QString welcome = u"یک گوشه آرام برای کتاب‌هایت 📚"_s;
    // This state never gets a summary. The hero must then show zeros and the welcome text instead
    // of reading an absent value.
    BooksState failed;
    failed.status = BooksStatus::failure;
    failed.message = u"کتابخانه بارگذاری نشد."_s;
    BooksState waiting =
        ready({book(u"a"_s, BookStatus::wantToRead, at(1)), book(u"b"_s, BookStatus::completed, at(2))});
    waiting.summary->pagesThisMonth = 120;
    BooksState reading = ready({book(u"a"_s, BookStatus::reading, at(1))});
    // With a current book the first pill counts the books being read; without one it counts the
    // whole library, as in the waiting state with its 2 books.
    reading.summary->readingBooks = 1;
    reading.summary->currentBook = reading.books.front();
    reading.summary->pagesThisMonth = 12;
    const Case cases[] = {
        {"a first visit", ready({}), welcome, true, u"۰ کتاب"_s, u"۰ صفحه این ماه"_s},
        {"a failed first load has no summary", failed, welcome, true, u"۰ کتاب"_s, u"۰ صفحه این ماه"_s},
        {"no current book", waiting, welcome, true, u"۲ کتاب"_s, u"۱۲۰ صفحه این ماه"_s},
        {"a current book", reading, u"ادامه‌ی آرام مطالعه"_s, false, u"۱ در حال خواندن"_s,
         u"۱۲ صفحه این ماه"_s},
    };
    open();
    // One page goes through all the states in turn, so the hero has to update its existing texts
    // and not just show right ones when built.
    for (const Case &c : cases) {
        books->show(c.state);
        testing::pumpTurns(2);
        EXPECT_EQ(page->findChild<AppText *>(u"booksHeroHeading"_s)->text(), c.heading) << c.name;
        // The longer text is checked only for the welcome form.
        if (c.welcome)
            EXPECT_EQ(
                page->findChild<AppText *>(u"booksHeroText"_s)->text(),
                u"کتاب‌هایت را اضافه کن؛ تارنل فقط کمک می‌کند از همان‌جایی که بودی ادامه بدهی."_s);
        EXPECT_EQ(page->findChild<BooksMetricPill *>(u"booksHeroFirstMetric"_s)->label()->text(), c.first) << c.name;
        EXPECT_EQ(page->findChild<BooksMetricPill *>(u"booksHeroSecondMetric"_s)->label()->text(), c.month) << c.name;
    }
}

TEST_F(BooksPageTest, BothWaysToTheStatisticsReadTheReadingTrend)
{
    open();
    books->show(ready({book(u"a"_s, BookStatus::reading, at(1))}));
    testing::pumpTurns(2);
    // The icon has no visible text, so its tooltip carries the name; the link in the hero spells
    // it out.
    auto *action = page->findChild<AppIconButton *>(u"booksInsightsAction"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->toolTip(), u"روند مطالعه"_s);
    auto *link = page->findChild<AppTextButton *>(u"booksHeroStatistics"_s);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->label(), u"دیدن روند مطالعه"_s);
}

TEST_F(BooksPageTest, APullLoadsTheLibraryAgainAndKeepsTheShownBooks)
{
    open();
    books->show(ready({book(u"a"_s, BookStatus::reading, at(1))}));
    testing::pumpTurns(2);
    ASSERT_NE(page->pullToRefresh(), nullptr);
    // Drops whatever the page sent while opening, so the count below belongs to the refresh.
    books->events.clear();
    bool done = false;
    // Parameters are used instead of captures because the lambda object dies with this statement
    // while the coroutine may still be waiting. The returned task is kept in a variable until the
    // end of the test.
    auto refreshing = [](BooksPage *p, bool &finished) -> QCoro::Task<void> {
        co_await p->refresh();
        finished = true;
    }(page.get(), done);
    ASSERT_EQ(books->events.size(), 1u);
    // A pull sends the same event that loads the library on the library route, yet the shelf stays
    // up because the machine has not shown a loading state.
    EXPECT_TRUE(std::holds_alternative<BooksStarted>(books->events[0]));
    EXPECT_EQ(page->body(), BooksPage::Body::shelf);
    EXPECT_TRUE(testing::pumpUntil([&] { return done; }));
}

TEST_F(BooksPageTest, ManyBooks_BuildOnlyTheCardsInView_AndKeepCardsByIdOnAChange)
{
    QList<Book> many;
    // Each book was last read one minute before the previous one, so the order on the page equals
    // the id order, b000 to b299, and b000 is sure to be at the top and in view.
    for (int i = 0; i < 300; ++i)
        many.append(book(u"b%1"_s.arg(i, 3, 10, QChar(u'0')), BookStatus::paused, at(1),
                         DateTime::local(2025, 6, 1, 0, 0) - std::chrono::minutes(i)));
    open();
    books->show(ready(many));
    testing::pumpTurns(10);
    const QStringList built = page->builtCardIds();
    // A loose bound: some cards must exist, but far fewer than the 300 books. The exact number
    // depends on window size and card layout.
    EXPECT_GT(built.size(), 0);
    EXPECT_LT(built.size(), 80);
    BookLibraryCard *first = page->card(u"b000"_s);
    ASSERT_NE(first, nullptr);
    many[0].currentPage = 120;
    books->show(ready(many));
    // Compares addresses: the card for an unchanged id is reused and given the new book.
    // Rebuilding it would leave the pointer taken above dangling.
    EXPECT_EQ(page->card(u"b000"_s), first);
    EXPECT_EQ(first->book().currentPage, 120);
}

TEST_F(BooksPageTest, RecordingSendsOnlyAChangedPage_AndOneSheetAtATime)
{
    const Book b = book(u"a"_s, BookStatus::reading, at(1));
    open();
    books->show(ready({b}));
    struct Case {
        std::optional<BookQuickProgressResult> answer;
        bool sent;
    };
    // A closed sheet sends nothing, and neither does page 40, since the book is already there.
    // Page 52 is sent, together with the mode chosen in the sheet.
    const Case cases[] = {
        {std::nullopt, false},
        {BookQuickProgressResult{40, BookProgressRecordMode::reading}, false},
        {BookQuickProgressResult{52, BookProgressRecordMode::baseline}, true},
    };
    for (const Case &c : cases) {
        books->events.clear();
        progress->answer = c.answer;
        // Waits for the whole recording to finish, so both the absence of an event and the cleared
        // flag below are final.
        testing::waitFor(page->recordProgress(b));
        ASSERT_EQ(books->events.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const auto *recorded = std::get_if<BookProgressRecorded>(&books->events[0]);
            ASSERT_NE(recorded, nullptr);
            EXPECT_EQ(recorded->page, 52);
            EXPECT_EQ(recorded->mode, BookProgressRecordMode::baseline);
        }
        // The recording flag must fall on every outcome, including a sheet closed without a
        // result; otherwise the next recording would be refused.
        EXPECT_FALSE(page->isRecording());
    }

    // The three cases above each opened a sheet, so the count starts afresh.
    progress->opened = 0;
    // Holds the sheet open, which gives the second call below a recording still in progress to run
    // into.
    progress->pending = std::make_shared<testing::PendingAnswer<std::optional<BookQuickProgressResult>>>();
    auto firstTap = page->recordProgress(b);
    auto secondTap = page->recordProgress(b);
    testing::pumpTurns(5);
    EXPECT_EQ(progress->opened, 1);
    // This answer belongs to the pending sheet, not to the presenter's own answer field.
    // Completing it empty closes the sheet without a result.
    progress->pending->answer.complete(std::nullopt);
    testing::waitFor(firstTap);
    // The refused second call must finish too, not wait for a sheet it never opened.
    testing::waitFor(secondTap);
    EXPECT_FALSE(page->isRecording());
}

TEST_F(BooksPageTest, CardTapOpensItsBook)
{
    open();
    books->show(ready({book(u"a"_s, BookStatus::reading, at(1)), book(u"b"_s, BookStatus::paused, at(2))}));
    testing::pumpTurns(5);
    BookLibraryCard *card = page->card(u"b"_s);
    ASSERT_NE(card, nullptr);
    // The key goes straight to the card, so focus and pointer position do not matter. It is
    // delivered before sendEvent returns, and the result can be read right after it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(card, &enter);
    EXPECT_EQ(opened, QStringList{u"b"_s});
}

} // namespace
} // namespace vevuvi
