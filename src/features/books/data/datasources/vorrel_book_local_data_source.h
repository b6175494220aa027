#pragma once

#include "features/books/data/datasources/book_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The books and their progress entries through kept model boxes: each record is decoded once
// and kept by key, current from the box's own changes. Entries are also kept by book and by
// time, so one book's entries and the delete cascade cost that book's entries. A damaged record
// is logged by box and key and left out.
class VorrelBookLocalDataSource final : public BookLocalDataSource {
public:
    static const QString booksBox;
    static const QString progressBox;

    explicit VorrelBookLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelBookLocalDataSource() override;

    QList<Book> getBooks() const override;
    std::optional<Book> getBookById(const QString &id) const override;
    void putBook(const Book &book) override;
    void deleteBook(const QString &id) override;
    void deleteProgressEntriesForBook(const QString &bookId) override;
    QList<ReadingProgressEntry> getProgressEntries(const std::optional<QString> &bookId) const override;
    QList<ReadingProgressEntry> getProgressEntriesBetween(const DateTime &from, const DateTime &to) const override;
    void putProgressEntry(const ReadingProgressEntry &entry) override;
    WatchHandle watchBooks(BooksListener onData, BookChangeListener onChange, BookWatchErrorListener onError) override;
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, ProgressEntryChangeListener onChange,
                                     BookWatchErrorListener onError) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<Book>> _books;
    std::unique_ptr<ModelBox<ReadingProgressEntry>> _entries;
    int _entriesByBook = 0;
    int _entriesByTime = 0;
};

} // namespace vevuvi
