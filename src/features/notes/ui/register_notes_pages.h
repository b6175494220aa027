#pragma once

#include "features/notes/ui/notes_page_inputs.h"

#include <any>

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The initial title, body and tags of a new note for the argument of "/notes/new" (a trip's or
// a book's note or quote; none for another argument).
NoteEditorPageInputs newNoteInputs(const PageContext &context, const std::any &arguments);

// The note routes: the list (with the notes guide), a new note and a note by its id on the
// scope's note machine.
void registerNotesPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
