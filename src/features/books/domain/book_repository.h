#pragma once

#include "features/books/domain/book.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

class BookRepository {
public:
    virtual ~BookRepository() = default;

    // None when there is no book with that id.
    virtual QCoro::Task<std::optional<Book>> getBookById(QString id) = 0;
    // The recorded progress of that book, or of every book without an id. This form has none.
    virtual QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString> bookId = std::nullopt);
};

// Stores a new current page of a book (failures are thrown).
class RecordBookProgress {
public:
    virtual ~RecordBookProgress() = default;

    virtual QCoro::Task<void> operator()(QString bookId, int page, BookProgressRecordMode mode) = 0;
};

} // namespace vevuvi
