/*
 * Connects the book routes to their widgets in two steps. Each route handler runs booksPage, which
 * gathers callbacks, book machines and cover helpers into one BooksPageInputs and passes it to
 * registry.pageOr. The page builders registered for the same route kinds turn those inputs into a
 * concrete widget, or return null when the machine they depend on is absent. booksPage then ties
 * the machines to the page and, for the routes that show reloadable data, attaches a refresh
 * callback.
 */
#include "features/books/ui/register_books_pages.h"

#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/books/data/book_cover_images.h"
#include "features/books/ui/book_focus_follow_up.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/books_page_inputs.h"
#include "features/books/ui/pages/book_details_page.h"
#include "features/books/ui/pages/book_editor_page.h"
#include "features/books/ui/pages/book_notes_page.h"
#include "features/books/ui/pages/book_statistics_page.h"
#include "features/books/ui/pages/books_page.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"
#include "features/books/ui/today_books_section.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/ui/note_editor_arguments.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The route kind decides which machines go into the inputs; the others stay null. The callbacks
// are filled in whatever the kind, and each builder picks what its page needs.
QWidget *booksPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    const QString bookId = request.parameter(u"bookId");
    auto nav = request.context.navigation;
    BooksPageInputs inputs;
    inputs.context = request.context;
    inputs.bookId = bookId;
    inputs.onAdd = moves.opens(RouteConstants::bookCreate.toString());
    inputs.onOpen = moves.byPath(&AppRoutes::bookDetails);
    inputs.onStatistics = moves.opens(RouteConstants::bookInsights.toString());
    inputs.onEdit = moves.opens(AppRoutes::bookEdit(bookId));
    // The request is a reference that may be gone when the page calls back, so the navigation
    // service and the book id are copied into the closure.
    inputs.onReadWithFocus = [nav, bookId](const QString &title) {
        FocusSetupArguments focus;
        focus.sourceType = bookFocusSourceType.toString();
        focus.sourceId = bookId;
        focus.sourceLabel = title;
        focus.minutesPerSession = 25;
        spawnReported(nav->pushNamed(RouteConstants::focus.toString(), focus));
    };
    inputs.onNotes = moves.opens(AppRoutes::bookNotes(bookId));
    inputs.onAddNote = [nav](const QString &id, const QString &title, BookNoteKind noteKind) {
        spawnReported(
            nav->pushNamed(RouteConstants::noteCreate.toString(), BookNoteEditorArguments{id, title, noteKind}));
    };
    inputs.onOpenNote = moves.byId(&NavigationService::openNote);
    inputs.covers = container.tryGet<BookCoverImages>();
    inputs.progress = container.tryGet<BookQuickProgressPresenter>();
    // A presenter registered in the container wins. The fallback is built from inputs.covers, so
    // the covers have to be looked up first.
    if (!inputs.progress)
        inputs.progress = makeBookQuickProgressPresenter(inputs.covers);
    // The insights route leaves inputs.books null. The create route gets the machine but sends no
    // BooksStarted, unlike the library, details, edit and notes routes.
    if (kind != AppRouteKind::bookInsights) {
        inputs.books = registeredOrNull<BooksBlocPort>(container);
        if (kind != AppRouteKind::bookCreate)
            sendToMachine(inputs.books, BooksStarted{});
    }
    if (kind == AppRouteKind::bookDetails) {
        inputs.readingPlan =
            startedMachine(registeredOrNull<BookReadingPlanBlocPort>(container), BookReadingPlanOpened{bookId});
        inputs.insights = startedMachine(registeredOrNull<BookInsightsBlocPort>(container), BookInsightsOpened{bookId});
    } else if (kind == AppRouteKind::bookInsights) {
        // nullopt instead of a book id: the insights here are not tied to one book, while the
        // details route above opens the same kind of machine for its own bookId.
        inputs.insights =
            startedMachine(registeredOrNull<BookInsightsBlocPort>(container), BookInsightsOpened{std::nullopt});
    }
    // Stays empty for the create and edit routes, whose page is then returned without being
    // bridged to a refresh.
    std::function<void()> refresh;
    if (kind == AppRouteKind::bookInsights) {
        refresh = [insights = inputs.insights] { sendToMachine(insights, BookInsightsRefreshed{}); };
    } else if (kind == AppRouteKind::bookDetails) {
        // The closure holds its own shared pointers, so the three machines stay alive as long as
        // the callback does. A details page draws on all of them, so one refresh has to reach
        // each.
        refresh = [books = inputs.books, plan = inputs.readingPlan, insights = inputs.insights] {
            sendToMachine(books, BooksRepositoryChanged{});
            sendToMachine(plan, BookReadingPlanRefreshed{});
            sendToMachine(insights, BookInsightsRefreshed{});
        };
    } else if (kind == AppRouteKind::books || kind == AppRouteKind::bookNotes) {
        refresh = [books = inputs.books] { sendToMachine(books, BooksRepositoryChanged{}); };
    }
    // Entries are null for machines this route did not take, for example books and readingPlan on
    // the insights route.
    QWidget *page = closingWithPage(registry.pageOr(kind, inputs, request.path),
                                    {inputs.books, inputs.readingPlan, inputs.insights});
    return refresh ? request.bridged(page, std::move(refresh)) : page;
}

QWidget *libraryPage(const BooksPageInputs &inputs)
{
    if (!inputs.books)
        return nullptr;
    BooksPageCallbacks callbacks;
    callbacks.create = inputs.onAdd;
    // Adapts the page's callback, which passes a whole Book, to onOpen, which takes just the id.
    callbacks.openBook = [open = inputs.onOpen](const Book &book) {
        if (open)
            open(book.id);
    };
    callbacks.openStatistics = inputs.onStatistics;
    return new BooksPage(inputs.books, std::move(callbacks), inputs.progress, inputs.covers);
}

QWidget *detailsPage(const BooksPageInputs &inputs)
{
    if (!inputs.books)
        return nullptr;
    auto nav = inputs.context.navigation;
    const QString bookId = inputs.bookId;
    BookDetailsCallbacks callbacks;
    // Returns the task so that the details page can wait until the push finishes. The book
    // reference is read before that wait starts, so it need not stay valid through it.
    callbacks.edit = [nav](const Book &book) -> QCoro::Task<void> {
        if (nav)
            co_await nav->pushNamed(AppRoutes::bookEdit(book.id));
    };
    callbacks.startReading = [nav](const Book &book) -> QCoro::Task<void> {
        if (!nav)
            co_return;
        // The same setup as onReadWithFocus in booksPage, filled from the Book rather than from
        // the route's id. Keep the two in step, including the 25 minutes.
        FocusSetupArguments focus;
        focus.sourceType = bookFocusSourceType.toString();
        focus.sourceId = book.id;
        focus.sourceLabel = book.title;
        focus.minutesPerSession = 25;
        co_await nav->pushNamed(RouteConstants::focus.toString(), focus);
    };
    callbacks.openNotes = [nav](const Book &book) {
        if (nav)
            spawnReported(nav->pushNamed(AppRoutes::bookNotes(book.id)));
    };
    callbacks.createHabit = [nav](const HabitEditorPrefill &prefill) {
        if (nav)
            spawnReported(nav->pushNamed(RouteConstants::habitCreate.toString(), prefill));
    };
    callbacks.close = [nav] {
        if (nav)
            nav->pop();
    };
    return new BookDetailsPage(bookId, inputs.books, inputs.readingPlan, inputs.insights, std::move(callbacks),
                               inputs.progress, inputs.covers);
}

QWidget *editorPage(const BooksPageInputs &inputs, bool editing)
{
    if (!inputs.books)
        return nullptr;
    // The optional tells the editor its mode: nullopt creates a book, an id edits that one. The
    // flag comes from the registration, so the two routes can share this builder.
    const std::optional<QString> bookId = editing ? std::optional<QString>(inputs.bookId) : std::nullopt;
    auto close = [nav = inputs.context.navigation] {
        if (nav)
            nav->pop();
    };
    return new BookEditorPage(inputs.books, bookId, std::move(close));
}

QWidget *notesPage(ServiceLocator &container, const BooksPageInputs &inputs)
{
    if (!inputs.books)
        return nullptr;
    // Notes are optional here: without a NoteRepository the watch stays an empty function and the
    // page is still built.
    BookNotesWatch watch;
    if (std::shared_ptr<NoteRepository> notes = container.tryGet<NoteRepository>()) {
        // Holding the shared pointer keeps the repository alive for as long as the page may start
        // a watch.
        watch = [notes](NotesListener onData, NotesErrorListener onError) {
            return notes->watchNotes(std::move(onData), std::move(onError));
        };
    }
    auto create = [add = inputs.onAddNote](const Book &book, BookNoteKind kind) {
        if (add)
            add(book.id, book.title, kind);
    };
    return new BookNotesRoutePage(inputs.books, inputs.bookId, std::move(watch), std::move(create), inputs.onOpenNote,
                                  inputs.covers);
}

// Checks insights rather than books, since booksPage leaves books null on this route.
QWidget *statisticsPage(const BooksPageInputs &inputs)
{
    return inputs.insights ? new BookStatisticsPage(inputs.insights, inputs.covers) : nullptr;
}

} // namespace

void registerBooksPages(ServiceLocator &container, PageRegistry &registry)
{
    addBooksTodaySection(*TodaySections::of(container));
    // The handlers stored in the registry keep these plain pointers, so the container and the
    // registry must outlive every page request.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::books, [c, r](const PageRequest &request) {
        // Of the book routes, only the library is wrapped in a feature guide, keyed by the current
        // user.
        return r->wrapInGuide(booksPage(*c, *r, request),
                              FeatureGuideRequest{u"books"_s, request.context.userKey, true});
    });
    // One handler serves all five kinds, because booksPage reads the kind from the request instead
    // of from the closure.
    for (const AppRouteKind kind : {AppRouteKind::bookCreate, AppRouteKind::bookDetails, AppRouteKind::bookEdit,
                                    AppRouteKind::bookInsights, AppRouteKind::bookNotes}) {
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return booksPage(*c, *r, request); });
    }
    registry.registerPage<BooksPageInputs>(AppRouteKind::books, libraryPage);
    registry.registerPage<BooksPageInputs>(AppRouteKind::bookDetails, detailsPage);
    registry.registerPage<BooksPageInputs>(AppRouteKind::bookCreate,
                                           [](const BooksPageInputs &inputs) { return editorPage(inputs, false); });
    registry.registerPage<BooksPageInputs>(AppRouteKind::bookEdit,
                                           [](const BooksPageInputs &inputs) { return editorPage(inputs, true); });
    // The notes builder needs the container as well, to look up the repository when the page is
    // built.
    registry.registerPage<BooksPageInputs>(AppRouteKind::bookNotes,
                                           [c](const BooksPageInputs &inputs) { return notesPage(*c, inputs); });
    registry.registerPage<BooksPageInputs>(AppRouteKind::bookInsights, statisticsPage);
    registerBookFocusSource(container);
}

} // namespace vevuvi
