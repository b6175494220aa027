#pragma once

#include "features/books/domain/book_repository.h"

#include <memory>

namespace vevuvi {

class BookLocalDataSource;

// The books over the kept local boxes. Lists are ordered here; the watches keep their ordered
// list between changes, map only the records that changed, and tell a burst of changes once,
// on the next turn of the event loop.
class BookRepositoryImpl final : public BookRepository {
public:
    explicit BookRepositoryImpl(std::shared_ptr<BookLocalDataSource> local);

    QCoro::Task<QList<Book>> getBooks() override;
    QCoro::Task<std::optional<Book>> getBookById(QString id) override;
    QCoro::Task<void> saveBook(Book book) override;
    QCoro::Task<void> deleteBook(QString id) override;
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString> bookId = std::nullopt) override;
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntriesBetween(DateTime from, DateTime to) override;
    QCoro::Task<void> saveProgressEntry(ReadingProgressEntry entry) override;
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener onError = {}) override;
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener onError = {}) override;

    // Library order, shared with the benchmark's engine reads.
    static bool libraryBefore(const Book &a, const Book &b);
    static void sortBooks(QList<Book> &books);

private:
    std::shared_ptr<BookLocalDataSource> _local;
};

} // namespace vevuvi
