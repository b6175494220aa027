#pragma once

#include "features/notes/presentation/editor/rich_note_editing_controller.h"

#include <QPointer>
#include <QTextEdit>

namespace vevuvi {

class RichNoteHighlighter;

// The note body's plain QTextEdit driven by the rich editing model: every text or cursor
// change goes to the controller as a (text, selection) value, the controller's own edits come
// back through QTextCursor, and a highlighter paints the styles of the blocks each change
// touches. Pasting takes plain text (the text of HTML when that is all there is).
class RichNoteTextEdit final : public QTextEdit {
    Q_OBJECT

public:
    explicit RichNoteTextEdit(RichNoteEditingController *controller, QWidget *parent = nullptr);
    ~RichNoteTextEdit() override;

    RichNoteEditingController *controller() const noexcept { return _controller.data(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void readFromWidget();
    void writeFromController();

    QPointer<RichNoteEditingController> _controller;
    RichNoteHighlighter *_highlighter = nullptr;
    NoteTextValue _snapshot;
    bool _applying = false;
};

} // namespace vevuvi
