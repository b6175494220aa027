#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/notes/presentation/bloc/note_state.h"

#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppGuideScope;
class AppIconButton;
class AppTextField;
class NoteBloc;
class NoteContentRenderer;
class NotesList;
class TimerSource;

// The notes screen: header, search, the list and, from 1024 pixels, a preview pane beside it.
class NotesPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        std::shared_ptr<NoteBloc> notes;
        std::shared_ptr<TimerSource> timers;
        OpenById onOpenNote;
        OpenAction onCreateNote;
        AppGuideScope *guideScope = nullptr;
    };

    explicit NotesPage(Inputs inputs, QWidget *parent = nullptr);
    ~NotesPage() override;

    // The scope's note machine the page works on.
    const std::shared_ptr<NoteBloc> &notes() const noexcept { return _in.notes; }
    static bool isWideLayout(double width) { return width >= 1024; }
    bool isWide() const noexcept { return _wide; }
    AppTextField *searchField() const noexcept { return _search; }
    NotesList *list() const noexcept { return _list; }
    // The compact layout's floating button; hidden in the wide layout.
    AppIconButton *floatingButton() const noexcept { return _fab; }
    const std::optional<QString> &selectedNoteId() const noexcept { return _selectedId; }
    // The note the preview pane shows, if any.
    std::optional<Note> previewedNote() const;
    NoteContentRenderer *previewRenderer() const noexcept { return _previewRenderer; }
    bool isShowingError() const noexcept { return _showingError; }
    // A card's tap: opens the note on a compact window, previews it on a wide one.
    void tapNote(const Note &note);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onStateChanged();
    void renderBody();
    void renderPreview();
    void confirmDelete(const Note &note);

    Inputs _in;
    bool _wide = false;
    bool _layoutKnown = false;
    bool _showingError = false;
    std::optional<QString> _selectedId;
    // What the last rendered body was made from.
    std::optional<NoteViewStatus> _lastStatus;
    QString _lastQuery;
    QList<Note> _lastNotes;
    std::optional<QString> _lastFailure;
    quint64 _lastMessageNumber = 0;

    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_column = nullptr;
    AppButton *_headerCreate = nullptr;
    AppTextField *_search = nullptr;
    QWidget *_body = nullptr;
    NotesList *_list = nullptr;
    QWidget *_preview = nullptr;
    NoteContentRenderer *_previewRenderer = nullptr;
    AppIconButton *_fab = nullptr;
    QWidget *_fabFrame = nullptr;
};

} // namespace vevuvi
