#pragma once

#include "core/shared/watch_handle.h"
#include "features/books/domain/book.h"
#include "features/books/domain/book_repository.h"

#include <QList>

#include <optional>

namespace vevuvi {

template <typename Model>
struct ModelBoxChange;

using BookChangeListener = std::function<void(const ModelBoxChange<Book> *change)>;
using ProgressEntryChangeListener = std::function<void(const ModelBoxChange<ReadingProgressEntry> *change)>;

// The books and progress entries as stored. Unreadable records are left out of lists.
class BookLocalDataSource {
public:
    virtual ~BookLocalDataSource() = default;

    // In key order.
    virtual QList<Book> getBooks() const = 0;
    // CacheException for a stored value that is no book map or a damaged one.
    virtual std::optional<Book> getBookById(const QString &id) const = 0;
    // ValidationException for a blank id; written under the trimmed id and flushed.
    virtual void putBook(const Book &book) = 0;
    // The book, then its entries.
    virtual void deleteBook(const QString &id) = 0;
    virtual void deleteProgressEntriesForBook(const QString &bookId) = 0;
    // Every entry or one book's, oldest first.
    virtual QList<ReadingProgressEntry> getProgressEntries(const std::optional<QString> &bookId) const = 0;
    // The entries recorded in [from, to), oldest first; costs what it returns.
    virtual QList<ReadingProgressEntry> getProgressEntriesBetween(const DateTime &from, const DateTime &to) const = 0;
    // ValidationException for a blank entry or book id.
    virtual void putProgressEntry(const ReadingProgressEntry &entry) = 0;

    // The kept records at once and again when they must be taken whole; each other change on
    // its own (see ModelBox::watchKept).
    [[nodiscard]] virtual WatchHandle watchBooks(BooksListener onData, BookChangeListener onChange,
                                                 BookWatchErrorListener onError) = 0;
    [[nodiscard]] virtual WatchHandle watchProgressEntries(ProgressEntriesListener onData,
                                                           ProgressEntryChangeListener onChange,
                                                           BookWatchErrorListener onError) = 0;
};

} // namespace vevuvi
