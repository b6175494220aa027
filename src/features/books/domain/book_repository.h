#pragma once

#include "features/books/domain/book.h"

#include <QCoroTask>

#include <optional>

namespace vevuvi {

class BookRepository {
public:
    virtual ~BookRepository() = default;

    // None when there is no book with that id.
    virtual QCoro::Task<std::optional<Book>> getBookById(QString id) = 0;
};

// Stores a new current page of a book (failures are thrown).
class RecordBookProgress {
public:
    virtual ~RecordBookProgress() = default;

    virtual QCoro::Task<void> operator()(QString bookId, int page, BookProgressRecordMode mode) = 0;
};

} // namespace vevuvi
