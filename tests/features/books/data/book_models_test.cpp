#include "features/books/data/models/book_models.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

ValueMap minimalBook()
{
    ValueMap map;
    map.insert(Value(u"id"_s), Value(u"b1"_s));
    map.insert(Value(u"title"_s), Value(u"T"_s));
    map.insert(Value(u"addedAt"_s), Value(u"2025-06-15T10:00:00.000"_s));
    return map;
}

ValueMap with(ValueMap map, const QString &key, Value value)
{
    map.insert(Value(key), std::move(value));
    return map;
}

TEST(BookModelTest, ReadsStoredNumbersIntoTheirBounds)
{
    struct Case {
        const char *name;
        Value totalPages;
        Value currentPage;
        std::optional<int> total;
        int page;
    };
    const Case cases[] = {
        {"page above the total", Value(qint64(300)), Value(qint64(500)), 300, 300},
        {"negative page", Value(qint64(300)), Value(qint64(-5)), 300, 0},
        {"zero total", Value(qint64(0)), Value(qint64(7)), std::nullopt, 7},
        {"negative total", Value(qint64(-3)), Value(), std::nullopt, 0},
        {"fractions truncated", Value(120.9), Value(40.7), 120, 40},
    };
    for (const Case &c : cases) {
        const Book book = BookModel::fromMap(
            with(with(minimalBook(), u"totalPages"_s, c.totalPages), u"currentPage"_s, c.currentPage));
        EXPECT_EQ(book.totalPages, c.total) << c.name;
        EXPECT_EQ(book.currentPage, c.page) << c.name;
    }
}

TEST(BookModelTest, RatingStatusAndAuthorsAreReadLeniently)
{
    struct Case {
        Value rating;
        std::optional<int> expected;
    };
    for (const Case &c : {Case{Value(qint64(0)), std::nullopt}, Case{Value(qint64(6)), std::nullopt},
                          Case{Value(4.7), 4}, Case{Value(), std::nullopt}})
        EXPECT_EQ(BookModel::fromMap(with(minimalBook(), u"rating"_s, c.rating)).rating, c.expected);

    struct StatusCase {
        Value stored;
        BookStatus expected;
    };
    for (const StatusCase &c :
         {StatusCase{Value(u"reading"_s), BookStatus::reading}, StatusCase{Value(u"Reading"_s), BookStatus::wantToRead},
          StatusCase{Value(u"finished"_s), BookStatus::wantToRead},
          StatusCase{Value(u"abandoned"_s), BookStatus::abandoned}, StatusCase{Value(), BookStatus::wantToRead}})
        EXPECT_EQ(BookModel::fromMap(with(minimalBook(), u"status"_s, c.stored)).status, c.expected);

    ValueList authors{Value(u" A "_s), Value(), Value(u""_s), Value(qint64(7))};
    EXPECT_EQ(BookModel::fromMap(with(minimalBook(), u"authors"_s, Value(authors))).authors,
              QStringList({u"A"_s, u"7"_s}));
    EXPECT_TRUE(BookModel::fromMap(with(minimalBook(), u"authors"_s, Value(u"A"_s))).authors.isEmpty());
}

TEST(BookModelTest, MapsWithoutTheIdentityOrWithTextInANumberAreRefused)
{
    ValueMap noTitle = minimalBook();
    noTitle.insert(Value(u"title"_s), Value(u"   "_s));
    EXPECT_THROW(BookModel::fromMap(noTitle), FormatError);
    EXPECT_THROW(BookModel::fromMap(with(minimalBook(), u"addedAt"_s, Value(u"yesterday"_s))), FormatError);
    EXPECT_THROW(BookModel::fromMap(with(minimalBook(), u"currentPage"_s, Value(u"12"_s))), TypeError);
    const Book plain = BookModel::fromMap(minimalBook());
    EXPECT_EQ(plain.coverSeed, 0);
    EXPECT_FALSE(plain.addedAt.isUtc());
}

TEST(BookModelTest, AWrittenBookReadsBackWhole)
{
    Book full;
    full.id = u"b1"_s;
    full.title = u"کتاب"_s;
    full.authors = {u"A"_s, u"B"_s};
    full.status = BookStatus::completed;
    full.totalPages = 300;
    full.currentPage = 300;
    full.addedAt = DateTime::local(2025, 1, 2, 3, 4, 5, 6, 7);
    full.startedAt = DateTime::local(2025, 1, 3);
    full.finishedAt = DateTime::local(2025, 2, 3);
    full.lastReadAt = DateTime::local(2025, 2, 3, 9);
    full.updatedAt = DateTime::local(2025, 2, 4);
    full.description = u"d"_s;
    full.publisher = u"p"_s;
    full.publishedYear = 1990;
    full.isbn10 = u"0123456789"_s;
    full.isbn13 = u"9780123456789"_s;
    full.externalId = u"x"_s;
    full.metadataSource = u"m"_s;
    full.coverUrl = u"https://example.org/c.jpg"_s;
    full.rating = 5;
    full.coverSeed = 36912027;
    Book empty;
    empty.id = u"b2"_s;
    empty.title = u"T"_s;
    empty.addedAt = DateTime::local(2025, 6, 15, 10);
    for (const Book &book : {full, empty}) {
        const ValueMap map = BookModel::toMap(book);
        EXPECT_EQ(map.size(), 22);
        EXPECT_EQ(BookModel::fromMap(map), book);
    }
    EXPECT_EQ(BookModel::toMap(empty).find(Value(u"addedAt"_s))->toString(), u"2025-06-15T10:00:00.000"_s);
    EXPECT_TRUE(BookModel::toMap(empty).find(Value(u"rating"_s))->isNull());
}

TEST(BookModelTest, ProgressIsTheShareOfKnownPages)
{
    struct Case {
        std::optional<int> total;
        int page;
        BookStatus status;
        int percent;
    };
    const Case cases[] = {
        {3, 1, BookStatus::reading, 33},
        {8, 1, BookStatus::reading, 13},
        {std::nullopt, 0, BookStatus::completed, 100},
        {std::nullopt, 40, BookStatus::reading, 0},
    };
    for (const Case &c : cases) {
        Book book;
        book.totalPages = c.total;
        book.currentPage = c.page;
        book.status = c.status;
        EXPECT_EQ(book.progressPercent(), c.percent);
    }
}

TEST(ReadingProgressEntryModelTest, EntriesKeepBackwardStepsAndNetPagesNeverDropBelowZero)
{
    ReadingProgressEntry entry{u"e1"_s, u"b1"_s, 52, 40, -12, DateTime::local(2025, 6, 15, 9)};
    EXPECT_EQ(ReadingProgressEntryModel::fromMap(ReadingProgressEntryModel::toMap(entry)), entry);
    ValueMap noBook = ReadingProgressEntryModel::toMap(entry);
    noBook.insert(Value(u"bookId"_s), Value());
    EXPECT_THROW(ReadingProgressEntryModel::fromMap(noBook), FormatError);

    const auto at = [](int hour, int pages) {
        return ReadingProgressEntry{QString::number(hour), u"b1"_s, 0, 0, pages, DateTime::local(2025, 6, 15, hour)};
    };
    // Taken by time, not by list order.
    EXPECT_EQ(netPages({at(3, 10), at(1, 30), at(2, -50)}), 10);
}

} // namespace
} // namespace vevuvi
