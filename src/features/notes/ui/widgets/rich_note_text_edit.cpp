#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include <QMimeData>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>

namespace vevuvi {

namespace {

// Paints the controller's runs over the plain document.
class RichNoteHighlighter final : public QSyntaxHighlighter {
public:
    RichNoteHighlighter(QTextDocument *document, QPointer<RichNoteEditingController> controller)
        : QSyntaxHighlighter(document), _controller(controller)
    {
    }

protected:
    void highlightBlock(const QString &text) override
    {
        if (!_controller)
            return;
        const qint64 blockStart = currentBlock().position();
        const qint64 blockEnd = blockStart + text.size();
        const double base = document()->defaultFont().pixelSize() > 0 ? document()->defaultFont().pixelSize() : 16;
        for (const NoteTextRun &run : _controller->runs(false)) {
            const qint64 start = std::max(run.start, blockStart);
            const qint64 end = std::min(run.start + run.length, blockEnd);
            if (start >= end)
                continue;
            const NoteFormatSignature &s = run.signature;
            if (!s.bold && !s.italic && !s.underline && s.headingLevel == 0)
                continue;
            const NoteRunStyle style = RichNoteEditingController::styleFor(s, base);
            QTextCharFormat format;
            if (style.bold)
                format.setFontWeight(700);
            format.setFontItalic(style.italic);
            format.setFontUnderline(style.underline);
            if (s.headingLevel > 0) {
                QFont font = document()->defaultFont();
                font.setPixelSize(int(style.fontSize));
                format.setFontPointSize(style.fontSize * 0.75);
            }
            setFormat(int(start - blockStart), int(end - start), format);
        }
    }

private:
    QPointer<RichNoteEditingController> _controller;
};

} // namespace

RichNoteTextEdit::RichNoteTextEdit(RichNoteEditingController *controller, QWidget *parent)
    : QTextEdit(parent), _controller(controller)
{
    setAcceptRichText(false);
    _applying = true;
    setPlainText(_controller->text());
    _applying = false;
    _snapshot = NoteTextValue::selected(toPlainText(), textCursor().anchor(), textCursor().position());
    _controller->setValue(_snapshot);
    _highlighter = new RichNoteHighlighter(document(), _controller);
    connect(this, &QTextEdit::textChanged, this, [this] { readFromWidget(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { readFromWidget(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { readFromWidget(); });
    connect(_controller, &RichNoteEditingController::changed, this, [this] { writeFromController(); });
}

RichNoteTextEdit::~RichNoteTextEdit()
{
    if (_controller)
        disconnect(_controller, nullptr, this, nullptr);
}

void RichNoteTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        textCursor().insertText(source->text());
}

void RichNoteTextEdit::readFromWidget()
{
    if (_applying || !_controller)
        return;
    const QTextCursor cursor = textCursor();
    const NoteTextValue now = NoteTextValue::selected(toPlainText(), cursor.anchor(), cursor.position());
    if (now.text == _snapshot.text && now.selectionBase == _snapshot.selectionBase
        && now.selectionExtent == _snapshot.selectionExtent)
        return;
    _snapshot = now;
    // The controller's change notice comes back here; the widget already shows it.
    _applying = true;
    _controller->setValue(now);
    _applying = false;
    _highlighter->rehighlight();
}

void RichNoteTextEdit::writeFromController()
{
    if (_applying || !_controller)
        return;
    const NoteTextValue &value = _controller->value();
    _applying = true;
    const QString current = toPlainText();
    if (value.text != current) {
        // Only the changed middle is replaced, so the undo history and the view stay put.
        qsizetype p = 0;
        while (p < current.size() && p < value.text.size() && current[p] == value.text[p])
            ++p;
        qsizetype s = 0;
        while (s < current.size() - p && s < value.text.size() - p
               && current[current.size() - 1 - s] == value.text[value.text.size() - 1 - s])
            ++s;
        QTextCursor edit(document());
        edit.setPosition(int(p));
        edit.setPosition(int(current.size() - s), QTextCursor::KeepAnchor);
        edit.insertText(value.text.mid(p, value.text.size() - s - p));
    }
    if (value.hasSelection()) {
        QTextCursor cursor = textCursor();
        const int length = int(value.text.size());
        cursor.setPosition(std::clamp(int(value.selectionBase), 0, length));
        cursor.setPosition(std::clamp(int(value.selectionExtent), 0, length), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    const QTextCursor cursor = textCursor();
    _snapshot = NoteTextValue::selected(toPlainText(), cursor.anchor(), cursor.position());
    _highlighter->rehighlight();
    _applying = false;
}

} // namespace vevuvi
