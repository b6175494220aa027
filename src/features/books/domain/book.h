#pragma once

#include <QString>

namespace vevuvi {

// A book of the reading list, as far as other features need it.
struct Book {
    QString id;
    QString title;

    friend bool operator==(const Book &, const Book &) = default;
};

} // namespace vevuvi
