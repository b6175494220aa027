#pragma once

#include "core/shared/value.h"
#include "features/books/domain/book.h"

#include <optional>

namespace vevuvi {

// The stored status text: the exact lower-case words, anything else wants to be read.
BookStatus bookStatusFromStorage(const Value &value);

// A book's stored map (22 keys, absent values as null). fromMap() throws FormatError without an
// id, a title or a readable addedAt, and TypeError when a number key holds another kind.
struct BookModel {
    static Book fromMap(const ValueMap &map);
    static ValueMap toMap(const Book &book);

    // A number truncated to 1..5, else none.
    static std::optional<int> ratingOrNull(const Value &value);
    // A number truncated, kept when it is at least 1.
    static std::optional<int> positiveIntOrNull(const Value &value);
};

// A progress entry's stored map; fromMap() throws FormatError without an id, a book id or a
// readable recordedAt. Nothing is clamped.
struct ReadingProgressEntryModel {
    static ReadingProgressEntry fromMap(const ValueMap &map);
    static ValueMap toMap(const ReadingProgressEntry &entry);
};

namespace book_values {

Value field(const ValueMap &map, const QString &key);
// ISO 8601 text (a zone gives UTC, none local); any other value is turned into text first.
std::optional<DateTime> time(const Value &value);
// A number truncated to an integer; none for null; TypeError for any other kind.
std::optional<qint64> number(const Value &value, const QString &key);
// The value as trimmed text; empty for null.
QString text(const Value &value);
std::optional<QString> optionalText(const Value &value);
Value encode(const std::optional<DateTime> &time);
Value encode(const std::optional<QString> &text);
Value encode(const std::optional<int> &number);

} // namespace book_values

} // namespace vevuvi
