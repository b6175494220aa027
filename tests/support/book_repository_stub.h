#pragma once

#include "features/books/domain/book_repository.h"

namespace vevuvi::testing {

// A library that holds nothing and keeps nothing: every list is empty, every lookup finds
// nothing, every write is dropped and a watch tells an empty list once. Fakes override what
// their test reads.
class BookRepositoryStub : public BookRepository {
public:
    QCoro::Task<QList<Book>> getBooks() override { co_return QList<Book>{}; }
    QCoro::Task<std::optional<Book>> getBookById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveBook(Book) override { co_return; }
    QCoro::Task<void> deleteBook(QString) override { co_return; }
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString>) override
    {
        co_return QList<ReadingProgressEntry>{};
    }
    QCoro::Task<void> saveProgressEntry(ReadingProgressEntry) override { co_return; }
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener) override
    {
        if (onData)
            onData({});
        return {};
    }
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener) override
    {
        if (onData)
            onData({});
        return {};
    }
};

} // namespace vevuvi::testing
