/*
 * Connects books with the focus timer in both directions. registerBookFocusSource adds two
 * handlers under the book source type: one prepares the timer's arguments from a book id, the
 * other runs when a session has finished and asks for the page reached. Both look up their
 * services in the container at the time of the call and end quietly when a service or the book is
 * missing.
 */
#include "features/books/ui/book_focus_follow_up.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "features/books/data/book_cover_images.h"
#include "features/books/domain/book_repository.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr std::chrono::milliseconds snackDuration{4000};

void showSnack(QWidget *context, const QString &message)
{
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(context);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = message;
    request.duration = snackDuration;
    messenger.showSnackBar(request);
}

} // namespace

// Repository and recorder may come back null, which handleBookFocusFinished checks. Only the
// progress sheet has a replacement, built here when none is registered.
BookFocusServices BookFocusServices::of(ServiceLocator &container)
{
    BookFocusServices services;
    services.books = container.tryGet<BookRepository>();
    services.recordProgress = container.tryGet<RecordBookProgress>();
    services.progressSheet = container.tryGet<BookQuickProgressPresenter>();
    if (!services.progressSheet)
        services.progressSheet = makeBookQuickProgressPresenter(container.tryGet<BookCoverImages>());
    return services;
}

QCoro::Task<void> handleBookFocusFinished(QWidget *timerPage, FocusSession session, BookFocusServices services)
{
    // The page may be closed during any of the awaits below, so the raw pointer is wrapped before
    // the first one and tested again after each.
    const QPointer<QWidget> page(timerPage);
    const QString bookId = session.sourceId.value_or(QString()).trimmed();
    if (bookId.isEmpty() || !services.books || !services.recordProgress || !services.progressSheet)
        co_return;
    QCoro::Task<std::optional<Book>> loading = services.books->getBookById(bookId);
    const std::optional<Book> book = co_await loading;
    if (!page || !book)
        co_return;
    QCoro::Task<std::optional<BookQuickProgressResult>> asking = services.progressSheet->show(*book, page);
    const std::optional<BookQuickProgressResult> result = co_await asking;
    // Ends without recording when the sheet gave no result or the page is unchanged: with the book
    // on page 40, an answer of 40 writes nothing, whatever its mode.
    if (!page || !result || result->page == book->currentPage)
        co_return;
    // A failed save doesn't leave this coroutine as an exception. It becomes a message that the
    // session was recorded but the page progress was not, shown only if the page still exists.
    bool failed = false;
    try {
        QCoro::Task<Book> recording = (*services.recordProgress)(book->id, result->page, result->mode);
        co_await recording;
    } catch (...) {
        failed = true;
    }
    if (failed && page)
        showSnack(page, u"جلسه ثبت شد، اما پیشرفت صفحه ذخیره نشد."_s);
}

// Gives none when there is no repository or the id matches no book, so a caller must be ready for
// an empty result.
QCoro::Task<std::optional<FocusSetupArguments>> bookFocusSetup(std::shared_ptr<BookRepository> books, QString bookId)
{
    if (!books)
        co_return std::nullopt;
    QCoro::Task<std::optional<Book>> read = books->getBookById(bookId);
    const std::optional<Book> book = co_await read;
    if (!book)
        co_return std::nullopt;
    FocusSetupArguments arguments;
    arguments.sourceType = bookFocusSourceType.toString();
    // Has to be the book's id, because handleBookFocusFinished looks up a session's sourceId as
    // one; the title serves only as the label.
    arguments.sourceId = book->id;
    arguments.sourceLabel = book->title;
    arguments.minutesPerSession = 25;
    arguments.startImmediately = false;
    co_return arguments;
}

void registerBookFocusSource(ServiceLocator &container)
{
    // The handlers keep this pointer, so the container must outlive them. Resolving through it at
    // each call, rather than capturing the services now, means that services registered later are
    // still found.
    ServiceLocator *c = &container;
    const std::shared_ptr<FocusFollowUps> followUps = FocusFollowUps::of(container);
    const QString sourceType = bookFocusSourceType.toString();
    followUps->add(sourceType, [c](QWidget *timerPage, FocusSession session) {
        return handleBookFocusFinished(timerPage, std::move(session), BookFocusServices::of(*c));
    });
    followUps->addSetup(sourceType,
                        [c](QString bookId) { return bookFocusSetup(c->tryGet<BookRepository>(), std::move(bookId)); });
}

} // namespace vevuvi
