#pragma once

#include "features/books/domain/book.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// The stored books.
class BookRepository {
public:
    virtual ~BookRepository() = default;
    // The book with that id, none when there is no such book.
    virtual QCoro::Task<std::optional<Book>> getBookById(QString id) = 0;
};

} // namespace vevuvi
