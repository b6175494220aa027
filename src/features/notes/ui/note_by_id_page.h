#pragma once

#include "core/shared/state_machine.h"
#include "core/shell_contracts/entity_by_id_page.h"
#include "features/notes/domain/note.h"
#include "features/notes/presentation/bloc/note_state.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

// The note editor for a note of the shell's note list. A note not in the list asks for a
// reload and waits for it; once found, the note is kept for the life of the page.
class NoteByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    // `reload` asks the list to load again.
    NoteByIdPage(QString noteId, std::shared_ptr<Cubit<NoteState>> notes, std::function<void()> reload,
                 std::function<QWidget *(const Note &)> editor, EntityPageBuilders builders, QWidget *parent = nullptr);
    ~NoteByIdPage() override;

    bool isWaiting() const noexcept { return _waiting; }
    const std::optional<Note> &keptNote() const noexcept { return _kept; }

private:
    void onNotesChanged();
    void render();

    QString _noteId;
    std::shared_ptr<Cubit<NoteState>> _notes;
    std::function<QWidget *(const Note &)> _editor;
    EntityPageBuilders _builders;
    std::optional<Note> _kept;
    bool _waiting = false;
    QList<Note> _lastNotes;
};

} // namespace vevuvi
