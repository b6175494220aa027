#pragma once

#include "core/shell_contracts/entity_by_id_page.h"
#include "features/notes/domain/note.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class NoteBlocPort;

// The note editor for a note of the shell's note list. A note not in the list asks for a
// reload and waits for it; once found, the note is kept for the life of the page.
class NoteByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    NoteByIdPage(QString noteId, std::shared_ptr<NoteBlocPort> notes, std::function<QWidget *(const Note &)> editor,
                 EntityPageBuilders builders, QWidget *parent = nullptr);

    bool isWaiting() const noexcept { return _waiting; }
    const std::optional<Note> &keptNote() const noexcept { return _kept; }

private:
    void onNotesChanged();
    void render();

    QString _noteId;
    std::shared_ptr<NoteBlocPort> _notes;
    std::function<QWidget *(const Note &)> _editor;
    EntityPageBuilders _builders;
    std::optional<Note> _kept;
    bool _waiting = false;
    QList<Note> _lastNotes;
};

} // namespace vevuvi
