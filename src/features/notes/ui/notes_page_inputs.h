#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/notes/domain/note.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

struct NotesPageInputs {
    PageContext context;
    OpenById onOpen;
    OpenAction onCreate;
};

// The note editor: a new note with its initial values, or an existing note.
struct NoteEditorPageInputs {
    PageContext context;
    std::optional<Note> note;
    std::optional<QString> initialTitle;
    std::optional<QString> initialContent;
    QStringList tags;
};

} // namespace vevuvi
