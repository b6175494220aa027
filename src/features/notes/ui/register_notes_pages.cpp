/*
 * Connects the notes feature to the shell: page builders, routes, the quick add entry and the
 * flush before an account switch. A route handler turns a request into typed inputs and asks the
 * registry for the page; the builder registered for that kind then finds the scope's NoteBloc and
 * creates the widget. Route and quick add editors share one NoteEditorRegistry, which the account
 * switch callback flushes.
 */
#include "features/notes/ui/register_notes_pages.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/di/service_locator.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/note_by_id_page.h"
#include "features/notes/ui/note_editor_arguments.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/pages/notes_page.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Picks the starting title, text and tags by the type of the route argument; with neither type the
// editor starts empty. A trip with id t7 gives the tags "travel" and "travel:t7". A quote from
// book b3 gives "book", "book:b3" and "book-quote" and starts the body with a quotation mark,
// while another book note gets just the first two tags and no text.
NoteEditorPageInputs newNoteInputs(const PageContext &context, const std::any &arguments)
{
    NoteEditorPageInputs inputs{context, std::nullopt, std::nullopt, std::nullopt, {}};
    if (const auto *travel = routeArgument<TravelNoteEditorArguments>(arguments)) {
        inputs.initialTitle = u"یادداشت سفر"_s;
        inputs.tags = {u"travel"_s, u"travel:"_s + travel->tripId};
    } else if (const auto *book = routeArgument<BookNoteEditorArguments>(arguments)) {
        if (book->kind == BookNoteKind::quote) {
            inputs.initialTitle = u"نقل‌قول از "_s + book->bookTitle;
            inputs.initialContent = u"❝ "_s;
            inputs.tags = {u"book"_s, u"book:"_s + book->bookId, u"book-quote"_s};
        } else {
            inputs.initialTitle = u"یادداشت "_s + book->bookTitle;
            inputs.tags = {u"book"_s, u"book:"_s + book->bookId};
        }
    }
    return inputs;
}

namespace {

// A registered source is shared by the pages; without one, each call makes its own QtTimerSource.
// The explicit conversion gives both branches of the conditional the same type.
std::shared_ptr<TimerSource> timersOf(ServiceLocator &container)
{
    return container.isRegistered<TimerSource>() ? container.get<TimerSource>()
                                                 : std::shared_ptr<TimerSource>(std::make_shared<QtTimerSource>());
}

// The editor on the scope's note machine; closes through what holds it (surface or route).
QWidget *buildNoteEditor(ServiceLocator &container, const std::shared_ptr<NoteEditorRegistry> &editors,
                         const NoteEditorPageInputs &inputs)
{
    // No note machine in the scope means no editor, so callers of this function can receive null.
    std::shared_ptr<NoteBloc> notes = scopedMachine<NoteBloc>(inputs.context);
    if (!notes)
        return nullptr;
    // The close callback is needed before the page it closes exists, so it captures this shared
    // slot, which is filled right after construction. The slot holds a QPointer, so the page's own
    // callback does not own the page.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto *page = new NoteEditorPage(NoteEditorPage::Inputs{notes, timersOf(container), inputs.note, inputs.initialTitle,
                                                           inputs.initialContent, inputs.tags,
                                                           [holder] {
                                                               // The pointer turns null when the page is destroyed,
                                                               // which makes a late close do nothing.
                                                               if (*holder)
                                                                   closeAdaptiveEditorSurface(holder->data());
                                                           },
                                                           editors});
    *holder = page;
    return page;
}

} // namespace

void registerNotesPages(ServiceLocator &container, PageRegistry &registry)
{
    // The callbacks below keep this plain pointer, so the container must outlive the registry and
    // the quick add entries.
    ServiceLocator *c = &container;
    // Open editors store their pending edits before the account's store switches away.
    auto editors = std::make_shared<NoteEditorRegistry>();
    if (container.isRegistered<AccountDataIsolationManager>()) {
        // The callback shares ownership of the editor registry, so it stays valid after this
        // function returns.
        container.get<AccountDataIsolationManager>()->registerBeforeSwitch(
            std::make_shared<const AccountDataIsolationManager::BeforeSwitch>([editors]() -> QCoro::Task<void> {
                editors->flushAll();
                // Makes the lambda a coroutine, as its return type requires. Nothing is awaited:
                // flushAll has returned by this point.
                co_return;
            }));
    }
    registry.registerPage<NotesPageInputs>(AppRouteKind::notes, [c](const NotesPageInputs &inputs) -> QWidget * {
        std::shared_ptr<NoteBloc> notes = scopedMachine<NoteBloc>(inputs.context);
        if (!notes)
            return nullptr;
        return new NotesPage(
            NotesPage::Inputs{notes, timersOf(*c), inputs.onOpen, inputs.onCreate, inputs.context.guideScope});
    });
    // One builder serves both editor kinds. The inputs make the difference: noteDetails carries a
    // note to edit, noteCreate carries none.
    const auto editor = [c, editors](const NoteEditorPageInputs &inputs) -> QWidget * {
        return buildNoteEditor(*c, editors, inputs);
    };
    registry.registerPage<NoteEditorPageInputs>(AppRouteKind::noteCreate, editor);
    registry.registerPage<NoteEditorPageInputs>(AppRouteKind::noteDetails, editor);
    // Quick add's "یادداشت جدید", shown while notes are shown in quick add: a new note in the
    // editor surface (at most 860 wide).
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::more,
        .id = u"note"_s,
        .label = u"یادداشت جدید"_s,
        .subtitle = u"فکر یا نکته‌ای را سریع ثبت کن"_s,
        .icon = u"edit_note_rounded"_s,
        .featureId = u"notes"_s,
        .run =
            [c, editors](const QuickAddContext &context) {
                // The page context is copied so that the nested builder does not depend on how
                // long the context reference stays valid.
                const PageContext page = context.page;
                // The surface gets a builder, not a finished widget, and the builder goes through
                // buildNoteEditor, so an editor opened here also receives the shared registry.
                context.openEditor({860, RouteConstants::noteCreate.toString(), [c, editors, page]() -> QWidget * {
                                        return buildNoteEditor(
                                            *c, editors,
                                            NoteEditorPageInputs{page, std::nullopt, std::nullopt, std::nullopt, {}});
                                    }});
            },
        .order = 10,
    });

    // The handlers call back into the registry that holds them, so it must stay at this address
    // while its routes are in use.
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::notes, [r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        // The inputs type must be the one registered for this kind above; the two callbacks become
        // the page's open and create actions.
        const NotesPageInputs inputs{request.context, moves.byId(&NavigationService::openNote),
                                     moves.opens(RouteConstants::noteCreate.toString())};
        return r->wrapInGuide(r->pageOr(AppRouteKind::notes, inputs, request.path),
                              FeatureGuideRequest{u"notes"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::noteCreate, [r](const PageRequest &request) {
        return r->pageOr(AppRouteKind::noteCreate, newNoteInputs(request.context, request.arguments), request.path);
    });
    // The request names the note only by id, so the route returns a NoteByIdPage, which gets the
    // machine, a reload action and a builder that turns a Note into its editor.
    registry.registerRoute(AppRouteKind::noteDetails, [r](const PageRequest &request) -> QWidget * {
        std::shared_ptr<NoteBloc> notes = scopedMachine<NoteBloc>(request.context);
        if (!notes)
            return PageRegistry::placeholder(request.path);
        // The reload action holds the machine weakly and also checks that it is open, so calling
        // it after the scope has ended does nothing.
        const std::weak_ptr<NoteBloc> weak = notes;
        // Copied because the editor builder can run after this handler has returned, when the
        // request reference may no longer be valid.
        const PageContext context = request.context;
        const QString path = request.path;
        return new NoteByIdPage(
            request.parameter(u"noteId"), notes,
            [weak] {
                if (const std::shared_ptr<NoteBloc> bloc = weak.lock(); bloc && !bloc->isClosed())
                    bloc->add(NoteStarted{});
            },
            [r, context, path](const Note &note) {
                return r->pageOr(AppRouteKind::noteDetails,
                                 NoteEditorPageInputs{context, note, std::nullopt, std::nullopt, {}}, path);
            },
            EntityPageBuilders{request.waiting,
                               [] { return static_cast<QWidget *>(new MissingEntityPage(u"یادداشت"_s)); }});
    });
}

} // namespace vevuvi
