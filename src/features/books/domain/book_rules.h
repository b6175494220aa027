#pragma once

#include "features/books/domain/book.h"

#include <QStringList>

#include <optional>

namespace vevuvi {

// The rules of a book before every save; the first broken one throws ValidationException.
class BookValidator {
public:
    void validate(const Book &book) const;
};

class BookProgressCalculator {
public:
    // Completed at the last known page; a started page moves a wanted or completed book to
    // reading; otherwise the book keeps its status.
    BookStatus statusForPage(const Book &book, int page) const;
};

// The seed of a drawn cover from the title, the authors and the ISBN-13: 0 .. 2^29 − 1.
class BookCoverSeedResolver {
public:
    int resolve(const QStringList &authors, const std::optional<QString> &isbn13, const QString &title) const;
};

} // namespace vevuvi
