#include "features/books/data/models/book_models.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace book_values {

Value field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

std::optional<DateTime> time(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isAnyDateTime())
        return PersianDateConverter::requireAccepted(value.toDateTime());
    return PersianDateConverter::requireAccepted(DateTime::tryParse(plainText(value).trimmed()));
}

std::optional<qint64> number(const Value &value, const QString &key)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double truncated = std::trunc(value.toDouble());
        if (!std::isfinite(truncated))
            throw TypeError(key + u" is not a finite number."_s);
        return qint64(
            std::clamp(truncated, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    }
    throw TypeError(key + u" must be a number."_s);
}

QString text(const Value &value)
{
    return value.isNull() ? QString() : plainText(value).trimmed();
}

std::optional<QString> optionalText(const Value &value)
{
    QString trimmed = text(value);
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

Value encode(const std::optional<DateTime> &time)
{
    return time ? Value(time->toIso8601String()) : Value();
}

Value encode(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

Value encode(const std::optional<int> &number)
{
    return number ? Value(qint64(*number)) : Value();
}

} // namespace book_values

using namespace book_values;

namespace {

int bounded(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QStringList authorsOf(const Value &value)
{
    QStringList authors;
    if (value.isStringList()) {
        for (const QString &name : value.toStringList()) {
            if (!name.trimmed().isEmpty())
                authors.append(name.trimmed());
        }
    } else if (value.isList()) {
        for (const Value &element : value.toList()) {
            if (element.isNull())
                continue;
            const QString name = plainText(element).trimmed();
            if (!name.isEmpty())
                authors.append(name);
        }
    }
    return authors;
}

// Book times are written as held: local times without a zone.
Value bookTime(const std::optional<DateTime> &time)
{
    return encode(time);
}

} // namespace

BookStatus bookStatusFromStorage(const Value &value)
{
    const QString stored = value.isNull() ? QString() : plainText(value);
    for (const BookStatus status :
         {BookStatus::reading, BookStatus::paused, BookStatus::completed, BookStatus::abandoned}) {
        if (stored == enumName(status))
            return status;
    }
    return BookStatus::wantToRead;
}

std::optional<int> BookModel::ratingOrNull(const Value &value)
{
    const std::optional<qint64> rating = number(value, u"rating"_s);
    return rating && *rating >= 1 && *rating <= 5 ? std::optional(int(*rating)) : std::nullopt;
}

std::optional<int> BookModel::positiveIntOrNull(const Value &value)
{
    const std::optional<qint64> whole = number(value, u"totalPages"_s);
    return whole && *whole >= 1 ? std::optional(bounded(*whole)) : std::nullopt;
}

Book BookModel::fromMap(const ValueMap &map)
{
    Book book;
    book.id = text(field(map, u"id"_s));
    book.title = text(field(map, u"title"_s));
    const std::optional<DateTime> addedAt = time(field(map, u"addedAt"_s));
    if (book.id.isEmpty() || book.title.isEmpty() || !addedAt)
        throw FormatError(u"Invalid book payload."_s);
    book.addedAt = *addedAt;
    book.authors = authorsOf(field(map, u"authors"_s));
    book.totalPages = positiveIntOrNull(field(map, u"totalPages"_s));
    int page = bounded(number(field(map, u"currentPage"_s), u"currentPage"_s).value_or(0));
    page = std::max(page, 0);
    if (book.totalPages)
        page = std::min(page, *book.totalPages);
    book.currentPage = page;
    book.status = bookStatusFromStorage(field(map, u"status"_s));
    book.startedAt = time(field(map, u"startedAt"_s));
    book.finishedAt = time(field(map, u"finishedAt"_s));
    book.lastReadAt = time(field(map, u"lastReadAt"_s));
    book.updatedAt = time(field(map, u"updatedAt"_s));
    book.description = optionalText(field(map, u"description"_s));
    book.publisher = optionalText(field(map, u"publisher"_s));
    if (const std::optional<qint64> year = number(field(map, u"publishedYear"_s), u"publishedYear"_s))
        book.publishedYear = bounded(*year);
    book.isbn10 = optionalText(field(map, u"isbn10"_s));
    book.isbn13 = optionalText(field(map, u"isbn13"_s));
    book.externalId = optionalText(field(map, u"externalId"_s));
    book.metadataSource = optionalText(field(map, u"metadataSource"_s));
    book.coverUrl = optionalText(field(map, u"coverUrl"_s));
    book.rating = ratingOrNull(field(map, u"rating"_s));
    book.coverSeed = bounded(number(field(map, u"coverSeed"_s), u"coverSeed"_s).value_or(0));
    return book;
}

ValueMap BookModel::toMap(const Book &book)
{
    ValueList authors;
    authors.reserve(book.authors.size());
    for (const QString &author : book.authors)
        authors.append(Value(author));
    ValueMap map;
    map.insert(Value(u"schemaVersion"_s), Value(qint64(2)));
    map.insert(Value(u"id"_s), Value(book.id));
    map.insert(Value(u"title"_s), Value(book.title));
    map.insert(Value(u"authors"_s), Value(std::move(authors)));
    map.insert(Value(u"status"_s), Value(enumName(book.status)));
    map.insert(Value(u"totalPages"_s), encode(book.totalPages));
    map.insert(Value(u"currentPage"_s), Value(qint64(book.currentPage)));
    map.insert(Value(u"addedAt"_s), bookTime(book.addedAt));
    map.insert(Value(u"startedAt"_s), bookTime(book.startedAt));
    map.insert(Value(u"finishedAt"_s), bookTime(book.finishedAt));
    map.insert(Value(u"lastReadAt"_s), bookTime(book.lastReadAt));
    map.insert(Value(u"updatedAt"_s), bookTime(book.updatedAt));
    map.insert(Value(u"description"_s), encode(book.description));
    map.insert(Value(u"publisher"_s), encode(book.publisher));
    map.insert(Value(u"publishedYear"_s), encode(book.publishedYear));
    map.insert(Value(u"isbn10"_s), encode(book.isbn10));
    map.insert(Value(u"isbn13"_s), encode(book.isbn13));
    map.insert(Value(u"externalId"_s), encode(book.externalId));
    map.insert(Value(u"metadataSource"_s), encode(book.metadataSource));
    map.insert(Value(u"coverUrl"_s), encode(book.coverUrl));
    map.insert(Value(u"rating"_s), encode(book.rating));
    map.insert(Value(u"coverSeed"_s), Value(qint64(book.coverSeed)));
    return map;
}

ReadingProgressEntry ReadingProgressEntryModel::fromMap(const ValueMap &map)
{
    ReadingProgressEntry entry;
    entry.id = text(field(map, u"id"_s));
    entry.bookId = text(field(map, u"bookId"_s));
    const std::optional<DateTime> recordedAt = time(field(map, u"recordedAt"_s));
    if (entry.id.isEmpty() || entry.bookId.isEmpty() || !recordedAt)
        throw FormatError(u"Invalid reading progress payload."_s);
    entry.recordedAt = *recordedAt;
    entry.fromPage = bounded(number(field(map, u"fromPage"_s), u"fromPage"_s).value_or(0));
    entry.toPage = bounded(number(field(map, u"toPage"_s), u"toPage"_s).value_or(0));
    entry.pagesRead = bounded(number(field(map, u"pagesRead"_s), u"pagesRead"_s).value_or(0));
    return entry;
}

ValueMap ReadingProgressEntryModel::toMap(const ReadingProgressEntry &entry)
{
    ValueMap map;
    map.insert(Value(u"schemaVersion"_s), Value(qint64(1)));
    map.insert(Value(u"id"_s), Value(entry.id));
    map.insert(Value(u"bookId"_s), Value(entry.bookId));
    map.insert(Value(u"fromPage"_s), Value(qint64(entry.fromPage)));
    map.insert(Value(u"toPage"_s), Value(qint64(entry.toPage)));
    map.insert(Value(u"pagesRead"_s), Value(qint64(entry.pagesRead)));
    map.insert(Value(u"recordedAt"_s), encode(std::optional(entry.recordedAt)));
    return map;
}

} // namespace vevuvi
