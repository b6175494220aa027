/*
 * Runs the use cases that create, progress, rate, restatus and update books against a library in
 * memory, with a fake clock and fake ids. The use cases of a test share one library, so a book
 * made by one is found by id in the next, and checks look at both the returned book and what the
 * library holds. Tests that compare times move the clock between calls, since two calls at one
 * moment could not be told apart. The last test needs none of this and hands fixed dates straight
 * to the summary calculation.
 */
#include "features/books/domain/book_library_use_cases.h"

#include "core/errors/app_exception.h"
#include "features/books/domain/book_memory_library.h"
#include "features/books/domain/book_rules.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Members are initialised in the order they are declared, so the shared services must stay above
// the use cases that take them as arguments.
class BookUseCasesTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::MemoryLibrary> library = std::make_shared<testing::MemoryLibrary>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<BookValidator> validator = std::make_shared<BookValidator>();
    std::shared_ptr<BookCoverSeedResolver> seeds = std::make_shared<BookCoverSeedResolver>();
    CreateBook create{library, validator, seeds, uuids, clock};
    RecordBookProgressImpl record{library, std::make_shared<BookProgressCalculator>(), validator, uuids, clock};
    ChangeBookStatus changeStatus{library, validator, clock};
    RateBook rate{library, validator, clock};

    // The title carries blanks on both sides, so each book made here also goes through trimming
    // and ends up as T.
    Book created(int page, std::optional<int> total = 300, BookStatus status = BookStatus::wantToRead)
    {
        return wait(create.call(
            CreateBookInput{.title = u" T "_s, .totalPages = total, .currentPage = page, .status = status}));
    }
};

TEST_F(BookUseCasesTest, ANewBookTakesItsStatusAndTimesFromItsPage)
{
    const DateTime now = clock->peek().toLocal();
    struct Case {
        int page;
        BookStatus status;
        bool started;
        bool finished;
        bool read;
    };
    // All three cases ask for wantToRead and the page overrules it: 0 of 300 keeps it, 40 turns it
    // into reading with a start and a last read time, and 300 of 300 completes the book and adds a
    // finish time.
    for (const Case &c :
         {Case{0, BookStatus::wantToRead, false, false, false}, Case{40, BookStatus::reading, true, false, true},
          Case{300, BookStatus::completed, true, true, true}}) {
        const Book book = created(c.page);
        EXPECT_EQ(book.status, c.status) << c.page;
        EXPECT_EQ(book.startedAt.has_value(), c.started) << c.page;
        EXPECT_EQ(book.finishedAt.has_value(), c.finished) << c.page;
        EXPECT_EQ(book.lastReadAt.has_value(), c.read) << c.page;
        EXPECT_EQ(book.title, u"T"_s);
        // The time was taken once before the loop, so this holds only while the fake clock stands
        // still between the calls.
        EXPECT_EQ(book.addedAt, now);
        // Compares the whole book, so a field changed after saving, or returned but not saved,
        // would show.
        EXPECT_EQ(library->books.value(book.id), book);
    }
    // A new book past its last page is refused, whereas recording progress past the end cuts the
    // page down to the total.
    EXPECT_THROW(created(350), ValidationException);
    // Authors that differ only in case count as one and the first spelling is kept; the blank name
    // is dropped.
    const Book authors = wait(create.call(CreateBookInput{.title = u"A"_s, .authors = {u"A"_s, u"a"_s, u" "_s}}));
    EXPECT_EQ(authors.authors, QStringList{u"A"_s});
}

TEST_F(BookUseCasesTest, ReadingStepsMakeSignedEntriesAndABaselineMakesNone)
{
    const Book book = wait(create.call(CreateBookInput{.title = u"T"_s, .totalPages = 300, .currentPage = 100}));
    struct Step {
        int page;
        std::optional<int> pagesRead;
    };
    // Starting from page 100, moving to 120 gives an entry of 20 and going back to 90 gives one of
    // -30. Staying on 90 gives none, which the empty value stands for.
    const Step steps[] = {{120, 20}, {90, -30}, {90, std::nullopt}};
    for (const Step &step : steps) {
        // The clock has to move, or a new last read time would equal the old one and the check for
        // a change would fail.
        clock->advance(std::chrono::minutes(5));
        // Count and last read time are taken before the call, because recording overwrites the
        // stored book.
        const qsizetype before = library->entries.size();
        const std::optional<DateTime> lastRead = library->books.value(book.id).lastReadAt;
        const Book saved = wait(record(book.id, step.page, BookProgressRecordMode::reading));
        EXPECT_EQ(saved.currentPage, step.page);
        if (step.pagesRead) {
            ASSERT_EQ(library->entries.size(), before + 1);
            EXPECT_EQ(library->entries.back().pagesRead, *step.pagesRead);
            EXPECT_EQ(library->entries.back().toPage, step.page);
            EXPECT_NE(saved.lastReadAt, lastRead);
        } else {
            // An unchanged page is not reading: it adds no entry and leaves the last read time
            // alone.
            EXPECT_EQ(library->entries.size(), before);
            EXPECT_EQ(saved.lastReadAt, lastRead);
        }
    }

    const Book wanted = created(0);
    // A baseline only says where the reader already is. The book becomes reading on page 120, but
    // no start, no last read time and no entry of 120 pages is made up for it.
    const Book baseline = wait(record(wanted.id, 120, BookProgressRecordMode::baseline));
    EXPECT_EQ(baseline.status, BookStatus::reading);
    EXPECT_EQ(baseline.currentPage, 120);
    EXPECT_FALSE(baseline.startedAt);
    EXPECT_FALSE(baseline.lastReadAt);
    EXPECT_EQ(wait(library->getProgressEntries(wanted.id)).size(), 0);

    // Page 400 of 300 is cut to 300, and that page then completes the book and sets its finish
    // time.
    const Book finished = wait(record(wanted.id, 400, BookProgressRecordMode::reading));
    EXPECT_EQ(finished.currentPage, 300);
    EXPECT_EQ(finished.status, BookStatus::completed);
    EXPECT_TRUE(finished.finishedAt);
}

TEST_F(BookUseCasesTest, AFailedEntryKeepsTheSavedBookAndPageZeroOnACompletedBookIsRefused)
{
    const Book book = created(10);
    // The flag works for one save only, so the later calls in this test meet a library that works
    // again.
    library->failEntrySave = true;
    // The book is saved before its entry, and the error of the entry save reaches the caller. The
    // book is not rolled back: it stays on page 30 with no entry for the step.
    EXPECT_THROW(wait(record(book.id, 30, BookProgressRecordMode::reading)), std::runtime_error);
    EXPECT_EQ(library->books.value(book.id).currentPage, 30);

    const Book done = created(300);
    EXPECT_THROW(wait(record(done.id, 0, BookProgressRecordMode::reading)), ValidationException);
    EXPECT_THROW(wait(record(u"missing"_s, 5, BookProgressRecordMode::reading)), NotFoundException);
}

TEST_F(BookUseCasesTest, StatusAndRatingChanges)
{
    const Book done = created(300);
    // Reopening a completed book clears its finish time but keeps the page, so it is reading on
    // page 300 of 300.
    const Book reading = wait(changeStatus.call(done.id, BookStatus::reading));
    EXPECT_FALSE(reading.finishedAt);
    EXPECT_EQ(reading.currentPage, 300);
    // An hour passes so that a newly set finish time can be told from the first one.
    clock->advance(std::chrono::hours(1));
    const Book again = wait(changeStatus.call(done.id, BookStatus::completed));
    EXPECT_TRUE(again.finishedAt);
    EXPECT_NE(again.finishedAt, done.finishedAt);

    // The rating is checked before the book is read.
    try {
        // Both arguments are wrong on purpose: were the book looked up first, a NotFoundException
        // would come instead and escape this handler.
        wait(rate.call(u"missing"_s, 0));
        ADD_FAILURE() << "rating 0 passed";
    } catch (const ValidationException &error) {
        EXPECT_EQ(error.message(), u"امتیاز کتاب باید بین ۱ تا ۵ باشد."_s);
    }
    EXPECT_EQ(wait(rate.call(done.id, 4)).rating, 4);
    // An empty rating is not out of range; it removes the 4 given just before.
    EXPECT_FALSE(wait(rate.call(done.id, std::nullopt)).rating);
}

TEST_F(BookUseCasesTest, UpdateKeepsIdentityNormalisesIsbnsAndRefusesADuplicate)
{
    const Book first = created(0);
    Book edited = created(0);
    Book firstWithIsbn = first;
    firstWithIsbn.isbn13 = u"9780123456789"_s;
    // Saved directly to the library, past the use cases, to plant the ISBN that the edit will
    // collide with.
    wait(library->saveBook(firstWithIsbn));
    // A changed added date is something an edit may not carry through; the last check on the saved
    // book shows that it was ignored.
    edited.addedAt = DateTime::local(2000, 1, 1);
    // Without its hyphens this equals the ISBN planted on the first book, so duplicates are found
    // on the cleaned form and not on the text as typed.
    edited.isbn13 = u"978-0123-456789"_s;
    EXPECT_THROW(wait(UpdateBook(library, validator, seeds, clock).call(edited)), ConflictException);
    // Cleaning drops the hyphens and also raises the final x to a capital, which gives
    // 978012345678X and no longer collides.
    edited.isbn13 = u"978-0123-45678x"_s;
    const Book saved = wait(UpdateBook(library, validator, seeds, clock).call(edited));
    EXPECT_EQ(saved.isbn13, u"978012345678X"_s);
    EXPECT_NE(saved.addedAt, DateTime::local(2000, 1, 1));
    // The seed follows the ISBN as given.
    EXPECT_EQ(saved.coverSeed, seeds->resolve({}, u"978-0123-45678x"_s, u" T "_s));
}

TEST(BookLibrarySummaryTest, CountsTheCurrentPersianMonthFromItsFirstMidnight)
{
    // 1404-03-25; Khordad 1404 runs from 2025-05-22 to 2025-06-21.
    const DateTime now = DateTime::local(2025, 6, 15, 10);
    EXPECT_EQ(BookLibrarySummary::calculate({}, now, {}), BookLibrarySummary{});
    const auto entry = [](const DateTime &at, int pages) {
        return ReadingProgressEntry{at.toString(), u"b"_s, 0, 0, pages, at};
    };
    // Midnight of 22 May is the first moment that counts, 23:59 the evening before is too early
    // and 22 June is past the end. The amounts 10, 100 and 1000 make the sum tell which entry
    // slipped in: 110 would mean the early one.
    const QList<ReadingProgressEntry> entries{entry(DateTime::local(2025, 5, 22), 10),
                                              entry(DateTime::local(2025, 5, 21, 23, 59), 100),
                                              entry(DateTime::local(2025, 6, 22), 1000)};
    Book reading;
    reading.id = u"r"_s;
    reading.status = BookStatus::reading;
    reading.addedAt = DateTime::local(2025, 1, 1);
    Book paused = reading;
    paused.id = u"p"_s;
    paused.status = BookStatus::paused;
    // The paused book was last read in June while the reading one has only its added date in
    // January. The summary therefore picks the paused one as current: here activity outweighs
    // status.
    paused.lastReadAt = DateTime::local(2025, 6, 14);
    const BookLibrarySummary summary = BookLibrarySummary::calculate({reading, paused}, now, entries);
    EXPECT_EQ(summary.pagesThisMonth, 10);
    EXPECT_EQ(summary.totalBooks, 2);
    EXPECT_EQ(summary.readingBooks, 1);
    EXPECT_EQ(summary.currentBook->id, u"p"_s);
}

} // namespace
} // namespace vevuvi
