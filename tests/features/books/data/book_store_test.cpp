// The books store over a temporary encrypted store: damaged records, reads by id, library order,
// the delete cascade and the watches.
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/models/book_models.h"
#include "features/books/data/repositories/book_repository_impl.h"

#include "core/errors/app_exception.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Local = VorrelBookLocalDataSource;

// The current page stays at its default and the length is 300, so the tests that sort or filter
// these books depend only on the status, title and dates they pass in.
Book book(const QString &id, const QString &title, BookStatus status, const DateTime &addedAt)
{
    Book b;
    b.id = id;
    b.title = title;
    b.status = status;
    b.addedAt = addedAt;
    b.totalPages = 300;
    return b;
}

// Entries share the day 2025-06-15 and one 0 to 10 step, so the hour alone decides their order in
// time.
ReadingProgressEntry entry(const QString &id, const QString &bookId, int hour)
{
    return ReadingProgressEntry{id, bookId, 0, 10, 10, DateTime::local(2025, 6, 15, hour)};
}

QStringList idsOf(const QList<Book> &books)
{
    QStringList ids;
    for (const Book &b : books)
        ids << b.id;
    return ids;
}

// Each test goes through the repository for normal traffic and through the raw database only to
// plant records the repository would not write itself.
class BookStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // The database has to be set up first, because the data source takes it and the repository
        // in turn takes the data source.
        initialize();
        local = std::make_shared<Local>(database);
        repository = std::make_shared<BookRepositoryImpl>(local);
    }

    // Writes straight into a box, past the model and the repository, so a value of the wrong shape
    // can be put under a chosen key.
    void store(const QString &box, const QString &key, const Value &value)
    {
        database->put(box, Value(key), value, true);
    }

    std::shared_ptr<Local> local;
    std::shared_ptr<BookRepositoryImpl> repository;
};

TEST_F(BookStoreTest, ADamagedRecordIsSkippedByListsAndNamedByReadsById)
{
    const DateTime day = DateTime::local(2025, 6, 1);
    wait(repository->saveBook(book(u"good"_s, u"G"_s, BookStatus::reading, day)));
    ValueMap textPage = BookModel::toMap(book(u"text"_s, u"X"_s, BookStatus::reading, day));
    // The page becomes text where the model writes a number: the map is still a map, but one field
    // has the wrong type.
    textPage.insert(Value(u"currentPage"_s), Value(u"12"_s));
    store(Local::booksBox, u"text"_s, Value(textPage));
    ValueMap untitled = BookModel::toMap(book(u"untitled"_s, u"U"_s, BookStatus::reading, day));
    // A null title stands for a required field without a value.
    untitled.insert(Value(u"title"_s), Value());
    store(Local::booksBox, u"untitled"_s, Value(untitled));
    // This record is not a map at all, so it fails earlier than the other two and is reported with
    // a different message.
    store(Local::booksBox, u"number"_s, Value(7));

    // A fresh reader, as at start-up.
    repository = std::make_shared<BookRepositoryImpl>(std::make_shared<Local>(database));
    // One bad record must not hide the rest: three of the four stored records are unreadable, and
    // the list still returns the good one without throwing.
    EXPECT_EQ(idsOf(wait(repository->getBooks())), QStringList{u"good"_s});
    struct Case {
        QString id;
        QString message;
    };
    // A broken field inside a map gives the message about damaged data, and a value that is no map
    // gives the one about the format.
    for (const Case &c : {Case{u"untitled"_s, u"اطلاعات ذخیره‌شده کتاب خراب است."_s},
                          Case{u"text"_s, u"اطلاعات ذخیره‌شده کتاب خراب است."_s},
                          Case{u"number"_s, u"فرمت اطلاعات کتاب معتبر نیست."_s}}) {
        try {
            wait(repository->getBookById(c.id));
            // Reached only when the read returned normally, which would mean that damage was
            // passed off as a book or as an absent one.
            ADD_FAILURE() << c.id.toStdString();
        } catch (const CacheException &error) {
            EXPECT_EQ(error.message(), c.message) << c.id.toStdString();
        }
    }
    // An id that was never stored gives an empty result and no exception, so callers can tell an
    // absent book from a damaged one.
    EXPECT_FALSE(wait(repository->getBookById(u"never"_s)));
}

TEST_F(BookStoreTest, TheLibraryOrderIsStatusThenActivityThenTitle)
{
    const DateTime day = DateTime::local(2025, 6, 10);
    // Both reading books were added on the same day, so their later dates decide: r2 was updated
    // on the 15th and goes before r1, last read on the 14th.
    Book readYesterday = book(u"r1"_s, u"B"_s, BookStatus::reading, day);
    readYesterday.lastReadAt = DateTime::local(2025, 6, 14);
    Book updatedToday = book(u"r2"_s, u"A"_s, BookStatus::reading, day);
    updatedToday.updatedAt = DateTime::local(2025, 6, 15);
    // Saved in a mixed order, so the expected list cannot come from the order of saving. The two
    // wanted books tie on status and dates, which leaves the title to put Alpha before beta.
    for (const Book &b :
         {book(u"done"_s, u"D"_s, BookStatus::completed, day), readYesterday,
          book(u"w2"_s, u"beta"_s, BookStatus::wantToRead, day), book(u"w1"_s, u"Alpha"_s, BookStatus::wantToRead, day),
          book(u"p"_s, u"P"_s, BookStatus::paused, day), updatedToday,
          book(u"gone"_s, u"G"_s, BookStatus::abandoned, day)})
        wait(repository->saveBook(b));
    EXPECT_EQ(idsOf(wait(repository->getBooks())),
              (QStringList{u"r2"_s, u"r1"_s, u"p"_s, u"w1"_s, u"w2"_s, u"done"_s, u"gone"_s}));
}

TEST_F(BookStoreTest, DeletingABookTakesItsEntriesOnly)
{
    const DateTime day = DateTime::local(2025, 6, 1);
    wait(repository->saveBook(book(u"a"_s, u"A"_s, BookStatus::reading, day)));
    wait(repository->saveBook(book(u"b"_s, u"B"_s, BookStatus::reading, day)));
    // The 12 o'clock entry is saved before the 9 o'clock one, so finding e1 first below shows that
    // reads do not follow the order of saving.
    wait(repository->saveProgressEntry(entry(u"e2"_s, u"a"_s, 12)));
    wait(repository->saveProgressEntry(entry(u"e1"_s, u"a"_s, 9)));
    wait(repository->saveProgressEntry(entry(u"e3"_s, u"b"_s, 10)));
    // A book id of blanks only is refused, and the single entry left at the end confirms that
    // nothing was stored for it.
    EXPECT_THROW(wait(repository->saveProgressEntry(entry(u"e4"_s, u"  "_s, 10))), ValidationException);
    const QList<ReadingProgressEntry> ofA = wait(repository->getProgressEntries(u"a"_s));
    ASSERT_EQ(ofA.size(), 2);
    EXPECT_EQ(ofA[0].id, u"e1"_s);

    wait(repository->deleteBook(u"a"_s));
    // Deleting an unknown id has to pass quietly; an exception here would fail the test.
    wait(repository->deleteBook(u"never"_s));
    EXPECT_EQ(idsOf(wait(repository->getBooks())), QStringList{u"b"_s});
    // Without a book id the call returns the entries of all books, so this would also show entries
    // orphaned by the delete.
    const QList<ReadingProgressEntry> left = wait(repository->getProgressEntries());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, u"e3"_s);
}

TEST_F(BookStoreTest, AWatchTellsABurstOnceOnTheNextTurnAndAFreshWatchStartsWhole)
{
    const DateTime day = DateTime::local(2025, 6, 1);
    wait(repository->saveBook(book(u"a"_s, u"A"_s, BookStatus::wantToRead, day)));
    QList<QStringList> told;
    WatchHandle watch = repository->watchBooks([&told](const QList<Book> &books) { told.append(idsOf(books)); });
    // The first list arrives inside the watchBooks call itself, before any event loop turn.
    ASSERT_EQ(told.size(), 1);
    Book reading = book(u"b"_s, u"B"_s, BookStatus::reading, day);
    wait(repository->saveBook(reading));
    wait(repository->saveBook(book(u"c"_s, u"C"_s, BookStatus::completed, day)));
    // Nothing inside the writes themselves.
    EXPECT_EQ(told.size(), 1);
    // Both saves happened before this pump, so they should arrive together as one second list.
    ASSERT_TRUE(testing::pumpUntil([&told] { return told.size() >= 2; }));
    // Extra turns give a surplus notification time to show up; without them a separate one for
    // each save could be missed by the size check.
    testing::pumpTurns();
    ASSERT_EQ(told.size(), 2);
    // Watched lists use the library order too: reading, then wanted, then completed, although a
    // was saved first.
    EXPECT_EQ(told[1], (QStringList{u"b"_s, u"a"_s, u"c"_s}));

    QList<QStringList> second;
    WatchHandle fresh = repository->watchBooks([&second](const QList<Book> &books) { second.append(idsOf(books)); });
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].size(), 3);
    // Cancelled before the delete, so only the fresh watch may hear of it.
    watch.cancel();
    wait(repository->deleteBook(u"c"_s));
    // Waiting for the other watch proves that the delete was announced, which gives the unchanged
    // count of the cancelled one its meaning.
    ASSERT_TRUE(testing::pumpUntil([&second] { return second.size() >= 2; }));
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(second[1], (QStringList{u"b"_s, u"a"_s}));
}

TEST_F(BookStoreTest, ProgressEntriesAreWatchedOldestFirst)
{
    QList<QStringList> told;
    WatchHandle watch = repository->watchProgressEntries([&told](const QList<ReadingProgressEntry> &entries) {
        QStringList ids;
        for (const ReadingProgressEntry &e : entries)
            ids << e.id;
        told.append(ids);
    });
    // No book with id a is saved in this test: the store accepts an entry without looking for its
    // book.
    wait(repository->saveProgressEntry(entry(u"late"_s, u"a"_s, 20)));
    wait(repository->saveProgressEntry(entry(u"early"_s, u"a"_s, 8)));
    ASSERT_TRUE(testing::pumpUntil([&told] { return told.size() >= 2; }));
    // Only the last list is compared. It holds the 8 o'clock entry before the 20 o'clock one,
    // though they were saved the other way round.
    EXPECT_EQ(told.back(), (QStringList{u"early"_s, u"late"_s}));
    // A range holds its start and not its end.
    const QList<ReadingProgressEntry> morning =
        wait(repository->getProgressEntriesBetween(DateTime::local(2025, 6, 15, 8), DateTime::local(2025, 6, 15, 20)));
    // The range runs from 8 to 20 o'clock: the entry at exactly 8 is in and the one at exactly 20
    // is out.
    ASSERT_EQ(morning.size(), 1);
    EXPECT_EQ(morning.front().id, u"early"_s);
}

} // namespace
} // namespace vevuvi
