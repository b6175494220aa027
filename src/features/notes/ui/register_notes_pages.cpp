#include "features/notes/ui/register_notes_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/note_by_id_page.h"
#include "features/notes/ui/note_editor_arguments.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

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

void registerNotesPages(ServiceLocator & /*container*/, PageRegistry &registry)
{
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::notes, [r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        const NotesPageInputs inputs{request.context, moves.byId(&NavigationService::openNote),
                                     moves.opens(RouteConstants::noteCreate.toString())};
        return r->wrapInGuide(r->pageOr(AppRouteKind::notes, inputs, request.path),
                              FeatureGuideRequest{u"notes"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::noteCreate, [r](const PageRequest &request) {
        return r->pageOr(AppRouteKind::noteCreate, newNoteInputs(request.context, request.arguments), request.path);
    });
    registry.registerRoute(AppRouteKind::noteDetails, [r](const PageRequest &request) -> QWidget * {
        std::shared_ptr<NoteBloc> notes = scopedMachine<NoteBloc>(request.context);
        if (!notes)
            return PageRegistry::placeholder(request.path);
        const std::weak_ptr<NoteBloc> weak = notes;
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
