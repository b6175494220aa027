#pragma once

#include "features/books/domain/book.h"
#include "features/books/domain/book_repository.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi {

class BookCoverSeedResolver;
class BookProgressCalculator;
class BookReadingGoalRepository;
class BookValidator;
class ClockService;
class UuidService;

struct BookLibrarySummary {
    int totalBooks = 0;
    // Books being read (paused ones not counted).
    int readingBooks = 0;
    // Net pages of the current Persian month.
    int pagesThisMonth = 0;
    // The reading or paused book with the latest activity.
    std::optional<Book> currentBook;

    static BookLibrarySummary calculate(const QList<Book> &books, const DateTime &now,
                                        const QList<ReadingProgressEntry> &entries);

    friend bool operator==(const BookLibrarySummary &, const BookLibrarySummary &) = default;
};

struct CreateBookInput {
    QString title;
    QStringList authors;
    std::optional<int> totalPages;
    int currentPage = 0;
    BookStatus status = BookStatus::wantToRead;
    std::optional<QString> description;
    std::optional<QString> publisher;
    std::optional<int> publishedYear;
};

// Every use case throws ValidationException, NotFoundException or ConflictException with a
// Persian message before anything is written; store failures pass through.

class CreateBook {
public:
    CreateBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
               std::shared_ptr<BookCoverSeedResolver> seeds, std::shared_ptr<UuidService> uuids,
               std::shared_ptr<ClockService> clock);
    QCoro::Task<Book> call(CreateBookInput input);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookValidator> _validator;
    std::shared_ptr<BookCoverSeedResolver> _seeds;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

// Saves the whole edited record; the id and addedAt stay the stored ones.
class UpdateBook {
public:
    UpdateBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
               std::shared_ptr<BookCoverSeedResolver> seeds, std::shared_ptr<ClockService> clock);
    QCoro::Task<Book> call(Book book);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookValidator> _validator;
    std::shared_ptr<BookCoverSeedResolver> _seeds;
    std::shared_ptr<ClockService> _clock;
};

class ChangeBookStatus {
public:
    ChangeBookStatus(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
                     std::shared_ptr<ClockService> clock);
    QCoro::Task<Book> call(QString bookId, BookStatus status);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookValidator> _validator;
    std::shared_ptr<ClockService> _clock;
};

// None clears the rating.
class RateBook {
public:
    RateBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
             std::shared_ptr<ClockService> clock);
    QCoro::Task<Book> call(QString bookId, std::optional<int> rating);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookValidator> _validator;
    std::shared_ptr<ClockService> _clock;
};

// The book's goal, then the book with its entries; an unknown id is no error.
class DeleteBook {
public:
    DeleteBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookReadingGoalRepository> goals);
    QCoro::Task<void> call(QString bookId);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookReadingGoalRepository> _goals;
};

// The page clamped to the book, its status and times; a reading step that changes the page
// also saves an entry, after the book.
class RecordBookProgressImpl final : public RecordBookProgress {
public:
    RecordBookProgressImpl(std::shared_ptr<BookRepository> books, std::shared_ptr<BookProgressCalculator> progress,
                           std::shared_ptr<BookValidator> validator, std::shared_ptr<UuidService> uuids,
                           std::shared_ptr<ClockService> clock);
    QCoro::Task<Book> operator()(QString bookId, int page, BookProgressRecordMode mode) override;
    QCoro::Task<Book> call(QString bookId, int page, BookProgressRecordMode mode)
    {
        return (*this)(std::move(bookId), page, mode);
    }

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookProgressCalculator> _progress;
    std::shared_ptr<BookValidator> _validator;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

class GetBooks {
public:
    explicit GetBooks(std::shared_ptr<BookRepository> books);
    QCoro::Task<QList<Book>> call();

private:
    std::shared_ptr<BookRepository> _books;
};

// One book by id; none when there is none.
class GetBook {
public:
    explicit GetBook(std::shared_ptr<BookRepository> books);
    QCoro::Task<std::optional<Book>> call(QString bookId);

private:
    std::shared_ptr<BookRepository> _books;
};

class GetBookLibrarySummary {
public:
    GetBookLibrarySummary(std::shared_ptr<BookRepository> books, std::shared_ptr<ClockService> clock);
    QCoro::Task<BookLibrarySummary> call();

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<ClockService> _clock;
};

namespace book_calendar {

// Local midnight of day 1 of the Persian month `offset` months from the one of `day`.
DateTime persianMonthStart(const DateTime &day, int offset = 0);
// Local midnight of the calendar day of `time` (in local time).
DateTime localMidnight(const DateTime &time);
// Whole calendar days from `from`'s local day to `to`'s.
qint64 calendarDaysBetween(const DateTime &from, const DateTime &to);

} // namespace book_calendar

} // namespace vevuvi
