#include "features/books/data/repositories/book_repository_impl.h"

#include "core/database/kept_view.h"
#include "core/shared/state_machine.h"
#include "features/books/data/datasources/book_local_data_source.h"

#include <QObject>

#include <algorithm>

namespace vevuvi {

namespace {

int statusRank(BookStatus status)
{
    switch (status) {
    case BookStatus::reading:
        return 0;
    case BookStatus::paused:
        return 1;
    case BookStatus::wantToRead:
        return 2;
    case BookStatus::completed:
        return 3;
    case BookStatus::abandoned:
        return 4;
    }
    return 5;
}

bool olderFirst(const ReadingProgressEntry &a, const ReadingProgressEntry &b)
{
    return a.recordedAt.isBefore(b.recordedAt);
}

// One watcher's kept list: changes are applied as they come and told once per burst, on the
// next turn of the loop. The guard object dies with the watch, dropping a pending turn.
template <typename T>
struct CoalescedWatch {
    CoalescedWatch(typename KeptView<T, T>::KeyOf keyOf, typename KeptView<T, T>::Before before,
                   std::function<void(const QList<T> &)> onData, BookWatchErrorListener onError,
                   std::function<QList<T>()> readAll)
        : view([](const T &record) { return record; }, {}, std::move(keyOf), std::move(before)),
          onData(std::move(onData)),
          onError(std::move(onError)),
          readAll(std::move(readAll))
    {
    }

    KeptView<T, T> view;
    std::function<void(const QList<T> &)> onData;
    BookWatchErrorListener onError;
    std::function<QList<T>()> readAll;
    std::unique_ptr<QObject> guard = std::make_unique<QObject>();
    bool pending = false;
    bool failed = false;
    // Set while the watch is being made: its first list is told at once.
    bool initial = true;

    void fail(std::exception_ptr error)
    {
        if (failed)
            return;
        failed = true;
        if (onError)
            onError(error);
    }

    void reset(const QList<T> &records)
    {
        try {
            view.reset(records);
        } catch (...) {
            fail(std::current_exception());
        }
    }

    void changed(const ModelBoxChange<T> *change)
    {
        if (failed)
            return;
        try {
            if (!change || !view.apply(*change))
                view.reset(readAll());
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        schedule();
    }

    void schedule()
    {
        if (pending)
            return;
        pending = true;
        detail::postToLoop(guard.get(), [this] {
            pending = false;
            if (!failed && onData)
                onData(view.list());
        });
    }
};

template <typename T, typename Subscribe>
WatchHandle coalesced(std::shared_ptr<CoalescedWatch<T>> watch, Subscribe subscribe)
{
    auto handle = std::make_shared<WatchHandle>();
    *handle = subscribe(
        [watch](const QList<T> &records) {
            watch->reset(records);
            if (watch->initial) {
                watch->initial = false;
                if (!watch->failed && watch->onData)
                    watch->onData(watch->view.list());
                return;
            }
            watch->schedule();
        },
        [watch](const ModelBoxChange<T> *change) { watch->changed(change); },
        [watch](std::exception_ptr error) { watch->fail(error); });
    watch->initial = false;
    return WatchHandle([watch, handle] {
        handle->cancel();
        watch->guard.reset();
        watch->failed = true;
    });
}

} // namespace

BookRepositoryImpl::BookRepositoryImpl(std::shared_ptr<BookLocalDataSource> local) : _local(std::move(local)) {}

bool BookRepositoryImpl::libraryBefore(const Book &a, const Book &b)
{
    const int ra = statusRank(a.status);
    const int rb = statusRank(b.status);
    if (ra != rb)
        return ra < rb;
    const DateTime ta = a.activityAt();
    const DateTime tb = b.activityAt();
    if (!ta.isAtSameMomentAs(tb))
        return ta.isAfter(tb);
    return a.title.toLower() < b.title.toLower();
}

void BookRepositoryImpl::sortBooks(QList<Book> &books)
{
    std::stable_sort(books.begin(), books.end(), &BookRepositoryImpl::libraryBefore);
}

QCoro::Task<QList<Book>> BookRepositoryImpl::getBooks()
{
    QList<Book> books = _local->getBooks();
    sortBooks(books);
    co_return books;
}

QCoro::Task<std::optional<Book>> BookRepositoryImpl::getBookById(QString id)
{
    co_return _local->getBookById(id);
}

QCoro::Task<void> BookRepositoryImpl::saveBook(Book book)
{
    _local->putBook(book);
    co_return;
}

QCoro::Task<void> BookRepositoryImpl::deleteBook(QString id)
{
    _local->deleteBook(id);
    co_return;
}

QCoro::Task<QList<ReadingProgressEntry>> BookRepositoryImpl::getProgressEntries(std::optional<QString> bookId)
{
    co_return _local->getProgressEntries(bookId);
}

QCoro::Task<QList<ReadingProgressEntry>> BookRepositoryImpl::getProgressEntriesBetween(DateTime from, DateTime to)
{
    co_return _local->getProgressEntriesBetween(from, to);
}

QCoro::Task<void> BookRepositoryImpl::saveProgressEntry(ReadingProgressEntry entry)
{
    _local->putProgressEntry(entry);
    co_return;
}

WatchHandle BookRepositoryImpl::watchBooks(BooksListener onData, BookWatchErrorListener onError)
{
    const std::weak_ptr<BookLocalDataSource> local = _local;
    auto watch = std::make_shared<CoalescedWatch<Book>>([](const Book &book) { return book.id; },
                                                        &BookRepositoryImpl::libraryBefore, std::move(onData),
                                                        std::move(onError),
                                                        [local] {
                                                            const auto source = local.lock();
                                                            return source ? source->getBooks() : QList<Book>{};
                                                        });
    return coalesced<Book>(watch, [this](auto data, auto change, auto error) {
        return _local->watchBooks(std::move(data), std::move(change), std::move(error));
    });
}

WatchHandle BookRepositoryImpl::watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener onError)
{
    const std::weak_ptr<BookLocalDataSource> local = _local;
    auto watch = std::make_shared<CoalescedWatch<ReadingProgressEntry>>(
        [](const ReadingProgressEntry &entry) { return entry.id; }, &olderFirst, std::move(onData), std::move(onError),
        [local] {
            const auto source = local.lock();
            return source ? source->getProgressEntries(std::nullopt) : QList<ReadingProgressEntry>{};
        });
    return coalesced<ReadingProgressEntry>(watch, [this](auto data, auto change, auto error) {
        return _local->watchProgressEntries(std::move(data), std::move(change), std::move(error));
    });
}

} // namespace vevuvi
