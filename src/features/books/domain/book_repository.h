#pragma once

#include "core/shared/watch_handle.h"
#include "features/books/domain/book.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

using BooksListener = std::function<void(const QList<Book> &)>;
using ProgressEntriesListener = std::function<void(const QList<ReadingProgressEntry> &)>;
using BookWatchErrorListener = std::function<void(std::exception_ptr)>;

// The books and their reading progress. Writes announce nothing: readers follow the watches.
class BookRepository {
public:
    virtual ~BookRepository() = default;

    // Every book in library order: reading, paused, wanted, completed, abandoned; within one
    // status the latest activity first, then by title in lower case.
    virtual QCoro::Task<QList<Book>> getBooks() = 0;
    // None when there is no book with that id; CacheException for a damaged record.
    virtual QCoro::Task<std::optional<Book>> getBookById(QString id) = 0;
    // Replaces a book of the same id.
    virtual QCoro::Task<void> saveBook(Book book) = 0;
    // The book, then its progress entries.
    virtual QCoro::Task<void> deleteBook(QString id) = 0;
    // The entries of that book (exact id), or of every book, oldest first.
    virtual QCoro::Task<QList<ReadingProgressEntry>>
    getProgressEntries(std::optional<QString> bookId = std::nullopt) = 0;
    // The entries recorded in [from, to), oldest first.
    virtual QCoro::Task<QList<ReadingProgressEntry>> getProgressEntriesBetween(DateTime from, DateTime to);
    virtual QCoro::Task<void> saveProgressEntry(ReadingProgressEntry entry) = 0;

    // The books in library order at once, inside this call, then after each burst of changes
    // of the books box, on the next turn of the event loop. A failing read goes to `onError`
    // and ends the watch.
    [[nodiscard]] virtual WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener onError = {}) = 0;
    // The same for every progress entry, oldest first.
    [[nodiscard]] virtual WatchHandle watchProgressEntries(ProgressEntriesListener onData,
                                                           BookWatchErrorListener onError = {}) = 0;
};

// Stores a new current page of a book (failures are thrown); gives the saved book.
class RecordBookProgress {
public:
    virtual ~RecordBookProgress() = default;

    virtual QCoro::Task<Book> operator()(QString bookId, int page, BookProgressRecordMode mode) = 0;
};

} // namespace vevuvi
