#include "features/books/data/datasources/vorrel_book_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/model_box.h"
#include "core/errors/app_exception.h"
#include "features/books/data/models/book_models.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A stored map decoded by its model. A value that is no map is no record; a record that does
// not decode is logged by box and key (never its content) and left out.
template <typename Model>
auto decoderOf(const QString &box)
{
    return [box](const Value &stored) -> std::optional<decltype(Model::fromMap(ValueMap()))> {
        if (!stored.isMap())
            return std::nullopt;
        try {
            return Model::fromMap(stored.toMap());
        } catch (const std::exception &) {
            const Value *id = stored.toMap().find(Value(u"id"_s));
            const QString key = id && id->isString() ? id->toString() : u"?"_s;
            qWarning("Skipped a damaged record in %s under %s", qPrintable(box), qPrintable(key));
            throw;
        }
    };
}

} // namespace

const QString VorrelBookLocalDataSource::booksBox = u"vevuvi_books"_s;
const QString VorrelBookLocalDataSource::progressBox = u"vevuvi_book_reading_progress"_s;

VorrelBookLocalDataSource::VorrelBookLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _books(std::make_unique<ModelBox<Book>>(_database, booksBox, decoderOf<BookModel>(booksBox))),
      _entries(std::make_unique<ModelBox<ReadingProgressEntry>>(_database, progressBox,
                                                                decoderOf<ReadingProgressEntryModel>(progressBox)))
{
    _entriesByBook =
        _entries->addIndex([](const ReadingProgressEntry &entry) -> std::optional<QString> { return entry.bookId; });
    _entriesByTime = _entries->addRangeIndex([](const ReadingProgressEntry &entry) -> std::optional<qint64> {
        return entry.recordedAt.microsecondsSinceEpoch();
    });
}

VorrelBookLocalDataSource::~VorrelBookLocalDataSource() = default;

QList<Book> VorrelBookLocalDataSource::getBooks() const
{
    return _books->all();
}

std::optional<Book> VorrelBookLocalDataSource::getBookById(const QString &id) const
{
    std::optional<Book> book = _books->get(id);
    if (book)
        return book;
    const std::optional<Value> stored = _database->get(booksBox, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت اطلاعات کتاب معتبر نیست."_s);
    throw CacheException(u"اطلاعات ذخیره‌شده کتاب خراب است."_s);
}

void VorrelBookLocalDataSource::putBook(const Book &book)
{
    const QString key = book.id.trimmed();
    if (key.isEmpty())
        throw ValidationException(u"شناسه کتاب معتبر نیست."_s);
    _books->put(key, Value(BookModel::toMap(book)));
    _database->flush(booksBox);
}

void VorrelBookLocalDataSource::deleteBook(const QString &id)
{
    _books->remove(id);
    _database->flush(booksBox);
    deleteProgressEntriesForBook(id);
}

void VorrelBookLocalDataSource::deleteProgressEntriesForBook(const QString &bookId)
{
    QStringList keys;
    _entries->forEachInSlice(_entriesByBook, bookId,
                             [&keys](const QString &key, const ReadingProgressEntry &) { keys.append(key); });
    if (keys.isEmpty())
        return;
    _entries->removeAll(keys);
    _database->flush(progressBox);
}

QList<ReadingProgressEntry> VorrelBookLocalDataSource::getProgressEntries(const std::optional<QString> &bookId) const
{
    if (!bookId)
        return _entries->range(_entriesByTime, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    QList<ReadingProgressEntry> entries = _entries->slice(_entriesByBook, *bookId);
    std::stable_sort(entries.begin(), entries.end(), [](const ReadingProgressEntry &a, const ReadingProgressEntry &b) {
        return a.recordedAt.isBefore(b.recordedAt);
    });
    return entries;
}

QList<ReadingProgressEntry> VorrelBookLocalDataSource::getProgressEntriesBetween(const DateTime &from,
                                                                                 const DateTime &to) const
{
    return _entries->range(_entriesByTime, from.microsecondsSinceEpoch(), to.microsecondsSinceEpoch());
}

void VorrelBookLocalDataSource::putProgressEntry(const ReadingProgressEntry &entry)
{
    const QString key = entry.id.trimmed();
    if (key.isEmpty() || entry.bookId.trimmed().isEmpty())
        throw ValidationException(u"شناسه پیشرفت مطالعه معتبر نیست."_s);
    _entries->put(key, Value(ReadingProgressEntryModel::toMap(entry)));
    _database->flush(progressBox);
}

WatchHandle VorrelBookLocalDataSource::watchBooks(BooksListener onData, BookChangeListener onChange,
                                                  BookWatchErrorListener onError)
{
    return _books->watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

WatchHandle VorrelBookLocalDataSource::watchProgressEntries(ProgressEntriesListener onData,
                                                            ProgressEntryChangeListener onChange,
                                                            BookWatchErrorListener onError)
{
    return _entries->watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

} // namespace vevuvi
