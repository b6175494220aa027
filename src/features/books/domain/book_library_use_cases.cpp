/*
 * Carries out the library's actions on books: adding, editing, changing status, rating, deleting,
 * recording pages and summing up the month. The writing actions that return a book share one path:
 * load or build the record, settle its status and times from one reading of the clock, validate
 * it, then save it and return what was saved. Validation comes after the derived fields are
 * filled, so it judges the exact record that goes to the repository. Reading steps are kept as
 * separate entries beside the book, and the month's page count is taken from those entries rather
 * than from the books' current pages.
 */
#include "features/books/domain/book_library_use_cases.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/domain/book_reading_goal.h"
#include "features/books/domain/book_rules.h"

#include <QDate>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace book_calendar {

// Converts before taking the date, since the local day can differ from the UTC one: 21:00 UTC at
// an offset of +03:30 is 00:30 on the next day.
DateTime localMidnight(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// Months are counted as one running index, so an offset may cross a year. Month 12 of 1403 with
// offset 1 gives 1403 * 12 + 11 + 1 = 16848, which is year 1404, month 1.
DateTime persianMonthStart(const DateTime &day, int offset)
{
    const PersianDate today = PersianDateConverter::fromGregorian(day.toLocal());
    const int index = today.year() * 12 + (today.month() - 1) + offset;
    // C++ division rounds toward zero, so a negative index is rounded down by hand: -1 gives year
    // -1, and the next line then gives month 12 instead of a month below 1.
    const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int month = index - year * 12 + 1;
    return PersianDateConverter::toGregorian(PersianDate(year, month, 1));
}

// Compares dates, not elapsed hours: 23:59 to 00:01 the next day is 1, and a day made shorter or
// longer by a clock change still counts as 1. The result is negative when `to` falls on an earlier
// day.
qint64 calendarDaysBetween(const DateTime &from, const DateTime &to)
{
    const DateTime a = from.toLocal();
    const DateTime b = to.toLocal();
    return QDate(a.year(), a.month(), a.day()).daysTo(QDate(b.year(), b.month(), b.day()));
}

} // namespace book_calendar

namespace {

const QString notFound = u"کتاب موردنظر پیدا نشد."_s;
const QString duplicate = u"این کتاب از قبل در کتابخانه وجود دارد."_s;
const QString ratingRange = u"امتیاز کتاب باید بین ۱ تا ۵ باشد."_s;

// Blank text becomes none. This matters for external ids, because two empty strings would count as
// equal in sameExternalIdentity, while a missing value never matches.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Brings an ISBN to one spelling, since sameExternalIdentity compares the strings exactly:
// "0-8044-2957-x" becomes "080442957X". An ISBN made only of spaces and hyphens becomes none.
std::optional<QString> normalizedIsbn(const std::optional<QString> &isbn)
{
    if (!isbn)
        return std::nullopt;
    QString kept;
    for (const QChar c : *isbn) {
        if (!c.isSpace() && c != u'-')
            kept.append(c);
    }
    kept = kept.trimmed();
    return kept.isEmpty() ? std::nullopt : std::optional(kept.toUpper());
}

// One shared identifier is enough, and a missing one never matches. An ISBN-10 is not compared
// with an ISBN-13. External ids count only together with their source, where two missing sources
// are equal.
bool sameExternalIdentity(const Book &a, const Book &b)
{
    if (a.isbn13 && b.isbn13 && *a.isbn13 == *b.isbn13)
        return true;
    if (a.isbn10 && b.isbn10 && *a.isbn10 == *b.isbn10)
        return true;
    return a.externalId && b.externalId && *a.externalId == *b.externalId && a.metadataSource == b.metadataSource;
}

// Skips the record with the book's own id, so an edited book does not conflict with its stored
// self. The references are held across the co_await, so the caller must keep both objects alive
// until the task is done.
QCoro::Task<void> ensureNotDuplicate(BookRepository &books, const Book &book)
{
    const QList<Book> stored = co_await books.getBooks();
    for (const Book &other : stored) {
        if (other.id != book.id && sameExternalIdentity(other, book))
            throw ConflictException(duplicate);
    }
}

// Turns an unknown id into NotFoundException, so callers can work on a plain Book. `id` is held by
// reference across the co_await; the callers pass their own by-value parameters and await at once.
QCoro::Task<Book> stored(BookRepository &books, const QString &id)
{
    std::optional<Book> book = co_await books.getBookById(id);
    if (!book)
        throw NotFoundException(notFound);
    co_return std::move(*book);
}

} // namespace

BookLibrarySummary BookLibrarySummary::calculate(const QList<Book> &books, const DateTime &now,
                                                 const QList<ReadingProgressEntry> &entries)
{
    // The month is the half-open range from start to end: an entry recorded exactly at the next
    // month's midnight belongs to the next month. Entries outside it are dropped before netPages
    // runs, so its running total starts at 0 for the month and older pages cannot offset a
    // correction made in it.
    const DateTime start = book_calendar::persianMonthStart(now);
    const DateTime end = book_calendar::persianMonthStart(now, 1);
    QList<ReadingProgressEntry> inMonth;
    for (const ReadingProgressEntry &entry : entries) {
        if (!entry.recordedAt.isBefore(start) && entry.recordedAt.isBefore(end))
            inMonth.append(entry);
    }
    BookLibrarySummary summary;
    summary.pagesThisMonth = netPages(std::move(inMonth));
    summary.totalBooks = int(books.size());
    for (const Book &book : books) {
        if (book.status == BookStatus::reading)
            ++summary.readingBooks;
        if (book.status != BookStatus::reading && book.status != BookStatus::paused)
            continue;
        // Only a strictly later activity replaces the choice, so on a tie the book that comes
        // first in the list stays.
        if (!summary.currentBook || book.activityAt().isAfter(summary.currentBook->activityAt()))
            summary.currentBook = book;
    }
    return summary;
}

CreateBook::CreateBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
                       std::shared_ptr<BookCoverSeedResolver> seeds, std::shared_ptr<UuidService> uuids,
                       std::shared_ptr<ClockService> clock)
    : _books(std::move(books)),
      _validator(std::move(validator)),
      _seeds(std::move(seeds)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
}

QCoro::Task<Book> CreateBook::call(CreateBookInput input)
{
    // Read once, so the added, started, finished and last-read times of a new book are identical
    // where they are set.
    const DateTime now = _clock->now();
    QStringList authors;
    QSet<QString> seen;
    // Authors are compared without regard to case and the first spelling is kept: "Rumi" and "
    // rumi " leave just "Rumi". Blank names are dropped.
    for (const QString &author : input.authors) {
        const QString trimmed = author.trimmed();
        if (trimmed.isEmpty() || seen.contains(trimmed.toLower()))
            continue;
        seen.insert(trimmed.toLower());
        authors.append(trimmed);
    }
    // The page can overrule the chosen status. Page 5 turns a wanted book into one being read, and
    // page 300 of 300 turns any status into completed. The completed check comes last so that it
    // wins over the first.
    BookStatus status = input.status;
    if (input.currentPage > 0 && status == BookStatus::wantToRead)
        status = BookStatus::reading;
    if (input.totalPages && input.currentPage >= *input.totalPages)
        status = BookStatus::completed;
    // Paused and abandoned books get no start time here, even with a page above 0.
    const bool started = status == BookStatus::reading || status == BookStatus::completed;
    Book book;
    book.id = _uuids->generateSortable();
    book.title = input.title.trimmed();
    book.authors = authors;
    book.status = status;
    book.currentPage = input.currentPage;
    book.totalPages = input.totalPages;
    book.publishedYear = input.publishedYear;
    book.addedAt = now;
    if (started)
        book.startedAt = now;
    if (status == BookStatus::completed)
        book.finishedAt = now;
    if (input.currentPage >= 1)
        book.lastReadAt = now;
    book.description = trimmedOrNone(input.description);
    book.publisher = trimmedOrNone(input.publisher);
    book.coverSeed = _seeds->resolve(authors, std::nullopt, book.title);
    _validator->validate(book);
    co_await ensureNotDuplicate(*_books, book);
    co_await _books->saveBook(book);
    co_return book;
}

UpdateBook::UpdateBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
                       std::shared_ptr<BookCoverSeedResolver> seeds, std::shared_ptr<ClockService> clock)
    : _books(std::move(books)), _validator(std::move(validator)), _seeds(std::move(seeds)), _clock(std::move(clock))
{
}

QCoro::Task<Book> UpdateBook::call(Book edited)
{
    const Book old = co_await stored(*_books, edited.id);
    QStringList authors;
    for (const QString &author : edited.authors) {
        if (!author.trimmed().isEmpty())
            authors.append(author.trimmed());
    }
    const DateTime now = _clock->now();
    Book book = edited;
    // The id and the added time come from the stored record, so an edit cannot move the book to
    // another key or change when it was added.
    book.id = old.id;
    book.addedAt = old.addedAt;
    book.title = edited.title.trimmed();
    book.authors = authors;
    // An empty time in the edited record means "keep the stored one", so these times cannot be
    // cleared by leaving them out. The finish time is dropped only further down, when the book
    // leaves completed.
    book.startedAt = edited.startedAt ? edited.startedAt : old.startedAt;
    book.finishedAt = edited.finishedAt ? edited.finishedAt : old.finishedAt;
    if (book.currentPage > 0 && book.status == BookStatus::wantToRead)
        book.status = BookStatus::reading;
    if (book.status == BookStatus::reading && !book.startedAt)
        book.startedAt = now;
    // Completing a book moves its page to the end, for example from 120 to 300 of 300. No progress
    // entry is saved for that jump, so the month's page count does not grow. Times already present
    // are kept.
    if (book.status == BookStatus::completed) {
        if (book.totalPages)
            book.currentPage = *book.totalPages;
        if (!book.startedAt)
            book.startedAt = now;
        if (!book.finishedAt)
            book.finishedAt = now;
    } else if (old.status == BookStatus::completed) {
        book.finishedAt.reset();
    }
    book.lastReadAt = edited.lastReadAt ? edited.lastReadAt : old.lastReadAt;
    book.updatedAt = now;
    book.description = trimmedOrNone(edited.description);
    book.publisher = trimmedOrNone(edited.publisher);
    book.externalId = trimmedOrNone(edited.externalId);
    book.metadataSource = trimmedOrNone(edited.metadataSource);
    book.coverUrl = trimmedOrNone(edited.coverUrl);
    // Must come before the duplicate check, which needs the ISBNs in the same spelling as those
    // this method stored earlier.
    book.isbn10 = normalizedIsbn(edited.isbn10);
    book.isbn13 = normalizedIsbn(edited.isbn13);
    // The seed follows the ISBN as it was given.
    book.coverSeed = _seeds->resolve(authors, edited.isbn13, edited.title);
    _validator->validate(book);
    co_await ensureNotDuplicate(*_books, book);
    co_await _books->saveBook(book);
    co_return book;
}

ChangeBookStatus::ChangeBookStatus(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
                                   std::shared_ptr<ClockService> clock)
    : _books(std::move(books)), _validator(std::move(validator)), _clock(std::move(clock))
{
}

// Changes the status and what follows from it; the fields that identify a book stay untouched, so
// no duplicate check is made. Going back to wanted keeps the start time and the page, and
// completing an already completed book keeps its first finish time.
QCoro::Task<Book> ChangeBookStatus::call(QString bookId, BookStatus status)
{
    Book book = co_await stored(*_books, bookId);
    const DateTime now = _clock->now();
    const bool wasCompleted = book.status == BookStatus::completed;
    if (status == BookStatus::reading && !book.startedAt)
        book.startedAt = now;
    if (status == BookStatus::completed) {
        if (book.totalPages)
            book.currentPage = *book.totalPages;
        if (!book.startedAt)
            book.startedAt = now;
        if (!book.finishedAt)
            book.finishedAt = now;
    } else if (wasCompleted) {
        book.finishedAt.reset();
    }
    book.status = status;
    book.updatedAt = now;
    _validator->validate(book);
    co_await _books->saveBook(book);
    co_return book;
}

RateBook::RateBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookValidator> validator,
                   std::shared_ptr<ClockService> clock)
    : _books(std::move(books)), _validator(std::move(validator)), _clock(std::move(clock))
{
}

QCoro::Task<Book> RateBook::call(QString bookId, std::optional<int> rating)
{
    // Checked before the book is loaded, so a rating of 0 or 6 is refused as invalid even when the
    // id is unknown.
    if (rating && (*rating < 1 || *rating > 5))
        throw ValidationException(ratingRange);
    const Book old = co_await stored(*_books, bookId);
    BookChanges changes;
    changes.rating = rating;
    // An empty rating in BookChanges means "keep", so removing one needs this flag as well.
    changes.clearRating = !rating;
    const Book book = old.copyWith(_clock->now(), changes);
    _validator->validate(book);
    co_await _books->saveBook(book);
    co_return book;
}

DeleteBook::DeleteBook(std::shared_ptr<BookRepository> books, std::shared_ptr<BookReadingGoalRepository> goals)
    : _books(std::move(books)), _goals(std::move(goals))
{
}

QCoro::Task<void> DeleteBook::call(QString bookId)
{
    if (bookId.trimmed().isEmpty())
        throw ValidationException(u"شناسه کتاب معتبر نیست."_s);
    // The goal goes first: if this fails, the exception leaves the book in place and the same call
    // can be made again. The other order could leave a goal behind for a book that is gone.
    co_await _goals->deleteForBook(bookId);
    co_await _books->deleteBook(bookId);
}

RecordBookProgressImpl::RecordBookProgressImpl(std::shared_ptr<BookRepository> books,
                                               std::shared_ptr<BookProgressCalculator> progress,
                                               std::shared_ptr<BookValidator> validator,
                                               std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _books(std::move(books)),
      _progress(std::move(progress)),
      _validator(std::move(validator)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
}

QCoro::Task<Book> RecordBookProgressImpl::operator()(QString bookId, int page, BookProgressRecordMode mode)
{
    const Book old = co_await stored(*_books, bookId);
    const DateTime now = _clock->now();
    // The page is clamped rather than refused: -4 becomes 0, and 350 of 300 becomes 300. It is
    // done before the status and the change are worked out, so asking for page 350 while already
    // on 300 counts as no change.
    page = std::max(page, 0);
    if (old.totalPages)
        page = std::min(page, *old.totalPages);
    const BookStatus status = _progress->statusForPage(old, page);
    const bool completed = status == BookStatus::completed;
    const bool baseline = mode == BookProgressRecordMode::baseline;
    const bool changed = page != old.currentPage;
    Book book = old;
    // A baseline step sets no start, finish or last-read time, because the reading was done at
    // some earlier, unknown time.
    if (!book.startedAt && !baseline && (page > 0 || completed))
        book.startedAt = now;
    if (!book.finishedAt && completed && !baseline)
        book.finishedAt = now;
    // Applies in both modes: a book that is no longer completed must not keep a finish time.
    if (!completed && old.status == BookStatus::completed)
        book.finishedAt.reset();
    if (!baseline && changed)
        book.lastReadAt = now;
    book.updatedAt = now;
    book.currentPage = page;
    book.status = status;
    _validator->validate(book);
    co_await _books->saveBook(book);
    // Written after the book, so a failed book save leaves no entry counting pages the book never
    // got. If the entry itself fails, the caller gets the exception although the book is already
    // saved.
    if (changed && !baseline) {
        ReadingProgressEntry entry;
        entry.id = _uuids->generateSortable();
        entry.bookId = bookId;
        entry.fromPage = old.currentPage;
        entry.toPage = page;
        // Signed on purpose: 120 to 150 gives 30, while going back from 150 to 140 gives -10,
        // which netPages takes off again.
        entry.pagesRead = page - old.currentPage;
        entry.recordedAt = now;
        co_await _books->saveProgressEntry(entry);
    }
    co_return book;
}

GetBooks::GetBooks(std::shared_ptr<BookRepository> books) : _books(std::move(books)) {}

QCoro::Task<QList<Book>> GetBooks::call()
{
    // Hands on the repository's own task without awaiting it, so its result or exception reaches
    // whoever awaits the returned task.
    return _books->getBooks();
}

GetBook::GetBook(std::shared_ptr<BookRepository> books) : _books(std::move(books)) {}

QCoro::Task<std::optional<Book>> GetBook::call(QString bookId)
{
    return _books->getBookById(std::move(bookId));
}

GetBookLibrarySummary::GetBookLibrarySummary(std::shared_ptr<BookRepository> books, std::shared_ptr<ClockService> clock)
    : _books(std::move(books)), _clock(std::move(clock))
{
}

QCoro::Task<BookLibrarySummary> GetBookLibrarySummary::call()
{
    const QList<Book> books = co_await _books->getBooks();
    // The same time sets the range queried and the range calculate filters by, so both mean the
    // same month even if it turns while the entries load.
    const DateTime now = _clock->now();
    // Only the month's entries count.
    const QList<ReadingProgressEntry> entries = co_await _books->getProgressEntriesBetween(
        book_calendar::persianMonthStart(now), book_calendar::persianMonthStart(now, 1));
    co_return BookLibrarySummary::calculate(books, now, entries);
}

} // namespace vevuvi
