/*
 * Turns events from the screens and the store into states for the library, a book's reading plan
 * and the reading insights. In each bloc onEvent picks the work by the event's variant type,
 * awaits use cases from the Dependencies and emits the outcome, and an exception becomes a message
 * in the state. Handlers can interleave at a co_await, so after one the next state is built from a
 * new copy of state() or from a blank state. Library changes go through mutate, which writes and
 * then reads the whole library again; plan changes go through act, which ends in reload.
 */
#include "features/books/presentation/books_blocs.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_mapper.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Fallback texts, one for each kind of work. They are shown only when the exception gives no
// usable message of its own.
const QString libraryLoadFailed = u"کتابخانه بارگذاری نشد."_s;
const QString libraryRefreshFailed = u"کتابخانه به‌روز نشد."_s;
const QString libraryChangeFailed = u"عملیات کتابخانه انجام نشد."_s;
const QString planLoadFailed = u"برنامه مطالعه بارگذاری نشد."_s;
const QString insightsLoadFailed = u"آمار مطالعه بارگذاری نشد."_s;

// A data-layer exception's own message, else the fallback.
QString appMessage(std::exception_ptr error, const QString &fallback)
{
    // Rethrowing is the way to look inside an exception_ptr; the pointer must not be null. The
    // trim only tests for a blank message: one with text is returned as it came, spaces included.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &exception) {
        return exception.message().trimmed().isEmpty() ? fallback : exception.message();
    } catch (...) {
        return fallback;
    }
}

// The mapped failure's message, else the fallback.
QString mappedMessage(std::exception_ptr error, const QString &fallback)
{
    // Unlike appMessage this takes any exception type through the mapper, and the text it returns
    // is trimmed.
    const QString message = ErrorMapper::map(error).message().trimmed();
    return message.isEmpty() ? fallback : message;
}

// Wraps a use case so that mutate and act get the same Task<> whatever the call returns; the
// result is dropped. The use case and its arguments are taken by value, so they live in the
// coroutine frame while the call is suspended. An exception stays in the task until it is awaited,
// which puts it inside the caller's try block.
template <typename UseCase, typename... Args>
QCoro::Task<> run(std::shared_ptr<UseCase> useCase, Args... args)
{
    co_await useCase->call(std::move(args)...);
}

} // namespace

BooksBloc::BooksBloc(Dependencies dependencies) : Bloc(BooksState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Does nothing while a watch is already running, so repeated BooksStarted events don't add
// listeners. Without a repository the bloc still loads and saves, but never follows the store.
void BooksBloc::startWatch()
{
    if (_watching || !_d.repository)
        return;
    _watching = true;
    // Serves both watches, whatever their list type. The delivered list is ignored and only
    // triggers an event, since the reload reads books and summary afresh.
    const auto changed = [this](const auto &) {
        if (!isClosed())
            add(BooksRepositoryChanged{});
    };
    const auto failed = [this](std::exception_ptr) { watchFailed(); };
    // Each watch tells its list at once: the load in progress covers it.
    const auto first = std::make_shared<bool>(true);
    _booksWatch = _d.repository->watchBooks(
        [changed, first](const QList<Book> &books) {
            if (!*first)
                changed(books);
        },
        failed);
    // Shares the `first` flag with the books watch, so the flag may drop only after this call:
    // cleared earlier, the first list of entries would add a second reload on top of the running
    // one.
    _entriesWatch = _d.repository->watchProgressEntries(
        [changed, first](const QList<ReadingProgressEntry> &entries) {
            if (!*first)
                changed(entries);
        },
        failed);
    *first = false;
}

// Gives up both handles even though one watch failed, because startWatch sets up the pair
// together. Clearing `_watching` is what lets the next startWatch get past its guard. The books
// already loaded stay in the state.
void BooksBloc::watchFailed()
{
    if (isClosed())
        return;
    _watching = false;
    _booksWatch = {};
    _entriesWatch = {};
    emitState(state().copyWith(BooksStatus::failure, libraryRefreshFailed));
}

// Doesn't catch: exceptions reach onEvent, which picks the fallback text for a start or for a
// store change. The closed check follows both awaits because the bloc may close while they are
// suspended. Starting from a blank state also drops any earlier message.
QCoro::Task<> BooksBloc::reload()
{
    QList<Book> books = co_await _d.getBooks->call();
    BookLibrarySummary summary = co_await _d.getSummary->call();
    if (isClosed())
        co_return;
    BooksState next;
    next.status = BooksStatus::ready;
    next.books = std::move(books);
    next.summary = std::move(summary);
    emitState(std::move(next));
}

// Awaits the write before reading, so the emitted list already contains the change. It builds the
// state itself rather than calling reload so that the success text arrives in the same state as
// the new books. A write or a read that throws ends in the same failure state, which keeps the
// former books and summary.
QCoro::Task<> BooksBloc::mutate(QCoro::Task<> work, QString success)
{
    std::exception_ptr error;
    try {
        co_await std::move(work);
        QList<Book> books = co_await _d.getBooks->call();
        BookLibrarySummary summary = co_await _d.getSummary->call();
        BooksState next;
        next.status = BooksStatus::ready;
        next.books = std::move(books);
        next.summary = std::move(summary);
        next.message = success;
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitState(state().copyWith(BooksStatus::failure, appMessage(error, libraryChangeFailed)));
}

QCoro::Task<> BooksBloc::onEvent(BooksEvent event)
{
    if (std::holds_alternative<BooksStarted>(event)) {
        startWatch();
        // A load is already on its way, so a second start adds nothing to it. The watch was set up
        // before this check and is not skipped.
        if (state().status == BooksStatus::loading)
            co_return;
        emitState(state().copyWith(BooksStatus::loading));
        std::exception_ptr error;
        try {
            co_await reload();
        } catch (...) {
            error = std::current_exception();
        }
        if (error)
            emitState(state().copyWith(BooksStatus::failure, appMessage(error, libraryLoadFailed)));
        co_return;
    }
    // Reloads without passing through loading, so the present books and status stay until the new
    // ones are ready.
    if (std::holds_alternative<BooksRepositoryChanged>(event)) {
        std::exception_ptr error;
        try {
            co_await reload();
        } catch (...) {
            error = std::current_exception();
        }
        if (error)
            emitState(state().copyWith(BooksStatus::failure, appMessage(error, libraryRefreshFailed)));
        co_return;
    }
    // What remains are the changes of a book. Saving is emitted for all of them, and mutate
    // replaces it with ready or failure.
    emitState(state().copyWith(BooksStatus::saving));
    const Dependencies &d = _d;
    // `event` is this coroutine's own copy, so the pointers from get_if stay valid across the
    // awaits and the payload can be moved out.
    if (auto *created = std::get_if<BookCreated>(&event)) {
        co_await mutate(run(d.createBook, std::move(created->input)), u"کتاب به کتابخانه اضافه شد."_s);
    } else if (auto *updated = std::get_if<BookUpdated>(&event)) {
        co_await mutate(run(d.updateBook, std::move(updated->book)), u"اطلاعات کتاب ذخیره شد."_s);
    } else if (auto *deleted = std::get_if<BookDeleted>(&event)) {
        co_await mutate(run(d.deleteBook, deleted->bookId), u"کتاب از کتابخانه حذف شد."_s);
    } else if (auto *recorded = std::get_if<BookProgressRecorded>(&event)) {
        const QString success = recorded->mode == BookProgressRecordMode::baseline
                                    ? u"صفحه فعلی بدون افزودن به آمار امروز ثبت شد."_s
                                    : u"مطالعه ثبت شد."_s;
        // RecordBookProgress is invoked through its call operator, so `run`, which needs a `call`
        // method, doesn't fit. The lambda captures nothing and takes its values as parameters,
        // which are copied into its coroutine frame.
        const auto record = [](std::shared_ptr<RecordBookProgress> use, QString id, int page,
                               BookProgressRecordMode mode) -> QCoro::Task<> { co_await (*use)(id, page, mode); };
        co_await mutate(record(d.recordProgress, recorded->bookId, recorded->page, recorded->mode), success);
    } else if (auto *status = std::get_if<BookStatusChanged>(&event)) {
        co_await mutate(run(d.changeStatus, status->bookId, status->status),
                        u"وضعیت کتاب به‌روز شد."_s);
    } else if (auto *rated = std::get_if<BookRatingChanged>(&event)) {
        // Tests whether a rating is present, not its value: an empty optional gives the cleared
        // text, while a rating of 0 would give the saved one.
        const QString success = rated->rating ? u"امتیاز کتاب ثبت شد."_s : u"امتیاز کتاب پاک شد."_s;
        co_await mutate(run(d.rateBook, rated->bookId, rated->rating), success);
    }
}

void BooksBloc::onClose()
{
    _booksWatch.cancel();
    _entriesWatch.cancel();
}

BookReadingPlanBloc::BookReadingPlanBloc(Dependencies dependencies)
    : Bloc(BookReadingPlanState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Reads the plan and replaces the summary, with `success` as the message or none. If the read
// fails, the former summary is kept and `quiet` picks the status: a refresh stays ready with a
// message, an opening or an action turns to failure.
QCoro::Task<> BookReadingPlanBloc::reload(QString bookId, bool quiet, std::optional<QString> success)
{
    std::exception_ptr error;
    try {
        BookReadingPlanSummary summary = co_await _d.getPlan->call(bookId);
        BookReadingPlanState next = state();
        next.status = BookReadingPlanStatus::ready;
        next.bookId = bookId;
        next.summary = std::move(summary);
        next.message = std::move(success);
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        BookReadingPlanState next = state();
        next.status = quiet ? BookReadingPlanStatus::ready : BookReadingPlanStatus::failure;
        next.message = mappedMessage(error, planLoadFailed);
        emitState(std::move(next));
    }
}

// Needs a book id in the state, which onEvent checks before calling. A failed action keeps the
// summary and skips the reload.
QCoro::Task<> BookReadingPlanBloc::act(QCoro::Task<> work, QString success, QString fallback)
{
    // Copied before the await, so the reload is for the book the action was meant for even if
    // another one is opened meanwhile.
    const QString bookId = *state().bookId;
    BookReadingPlanState saving = state();
    saving.status = BookReadingPlanStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    std::exception_ptr error;
    try {
        co_await std::move(work);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        BookReadingPlanState next = state();
        next.status = BookReadingPlanStatus::failure;
        next.message = mappedMessage(error, fallback);
        emitState(std::move(next));
        co_return;
    }
    co_await reload(bookId, false, success);
}

QCoro::Task<> BookReadingPlanBloc::onEvent(BookReadingPlanEvent event)
{
    if (auto *opened = std::get_if<BookReadingPlanOpened>(&event)) {
        BookReadingPlanState next = state();
        next.status = BookReadingPlanStatus::loading;
        // Set before the load, so a refresh after a failed load still knows its book.
        next.bookId = opened->bookId;
        next.message.reset();
        emitState(std::move(next));
        co_await reload(opened->bookId, false, std::nullopt);
        co_return;
    }
    // A refresh or an action that comes before a book is opened is dropped without a new state.
    if (!state().bookId || state().bookId->isEmpty())
        co_return;
    const QString bookId = *state().bookId;
    if (std::holds_alternative<BookReadingPlanRefreshed>(event)) {
        co_await reload(bookId, true, std::nullopt);
    } else if (auto *saved = std::get_if<BookReadingGoalSaved>(&event)) {
        // The minute target goes before the page target, the reverse of their order in the event.
        // Both are optional<int>, so a swap would still compile.
        co_await act(run(_d.saveGoal, bookId, saved->dailyMinuteTarget, saved->dailyPageTarget, saved->finishBy),
                     u"هدف مطالعه ذخیره شد."_s, u"هدف مطالعه ذخیره نشد."_s);
    } else if (std::holds_alternative<BookReadingGoalDeleted>(event)) {
        co_await act(run(_d.deleteGoal, bookId), u"هدف مطالعه حذف شد."_s, u"هدف مطالعه حذف نشد."_s);
    } else if (auto *scheduled = std::get_if<BookReadingScheduled>(&event)) {
        co_await act(run(_d.schedule, bookId, scheduled->duration, scheduled->scheduledAt),
                     u"مطالعه به برنامه اضافه شد."_s, u"مطالعه به برنامه اضافه نشد."_s);
    }
}

BookInsightsBloc::BookInsightsBloc(Dependencies dependencies)
    : Bloc(BookInsightsState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

QCoro::Task<> BookInsightsBloc::load(std::optional<QString> bookId)
{
    std::exception_ptr error;
    try {
        BookReadingStatistics statistics = co_await _d.getStatistics->call(bookId);
        QList<BookReadingHistoryItem> history;
        // History exists only for a single book; without an id the list stays empty and getHistory
        // is not called.
        if (bookId)
            history = co_await _d.getHistory->call(*bookId);
        BookInsightsState next;
        next.status = BookInsightsStatus::ready;
        next.bookId = bookId;
        next.statistics = std::move(statistics);
        next.history = std::move(history);
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // Built on the current state, so statistics and history from an earlier load stay beside
        // the message.
        BookInsightsState next = state();
        next.status = BookInsightsStatus::failure;
        next.message = appMessage(error, insightsLoadFailed);
        emitState(std::move(next));
    }
}

QCoro::Task<> BookInsightsBloc::onEvent(BookInsightsEvent event)
{
    if (auto *opened = std::get_if<BookInsightsOpened>(&event)) {
        BookInsightsState next = state();
        next.status = BookInsightsStatus::loading;
        next.bookId = opened->bookId;
        next.message.reset();
        emitState(std::move(next));
        co_await load(opened->bookId);
        co_return;
    }
    // A refresh reuses the book id in the state and skips the loading status. Before any opening
    // the id is empty, so it loads the statistics without a book.
    co_await load(state().bookId);
}

} // namespace vevuvi
