#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include "features/notes/presentation/editor/note_pasted_text.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Ranges = QList<NoteFormatRange>;

// Sorted, disjoint and non-empty, as the controller keeps them after its first edit.
Ranges normalized(const Ranges &ranges)
{
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        if (ranges[i].start >= ranges[i].end || (i > 0 && ranges[i].start <= ranges[i - 1].end))
            return RichNoteEditingController::mergeRanges(ranges);
    }
    return ranges;
}

// Appends [start, end) to sorted disjoint spans, joining it to the last when they touch.
void appendSpan(Ranges &out, qint64 start, qint64 end)
{
    if (start >= end)
        return;
    if (!out.isEmpty() && start <= out.last().end)
        out.last().end = std::max(out.last().end, end);
    else
        out.append({start, end});
}

// Where the covers of two sorted disjoint span lists differ.
Ranges difference(const Ranges &a, const Ranges &b)
{
    Ranges out;
    qsizetype i = 0;
    qsizetype j = 0;
    qint64 at = std::numeric_limits<qint64>::min();
    while (i < a.size() || j < b.size()) {
        // The next boundary of either list after `at`, and whether each covers what follows it.
        qint64 next = std::numeric_limits<qint64>::max();
        if (i < a.size())
            next = std::min(next, a[i].start > at ? a[i].start : a[i].end);
        if (j < b.size())
            next = std::min(next, b[j].start > at ? b[j].start : b[j].end);
        const bool inA = i < a.size() && a[i].start <= at && at < a[i].end;
        const bool inB = j < b.size() && b[j].start <= at && at < b[j].end;
        if (inA != inB)
            appendSpan(out, at, next);
        at = next;
        while (i < a.size() && a[i].end <= at)
            ++i;
        while (j < b.size() && b[j].end <= at)
            ++j;
    }
    return out;
}

} // namespace

// Paints the controller's styles over the plain document, one block at a time from its own
// copy of the ranges and headings. After each change it repaints only the blocks whose text
// or styles differ from what it painted, so an edit costs the edit, not the note.
class RichNoteHighlighter final : public QSyntaxHighlighter {
public:
    // Old text [start, oldEnd) became new text [start, newEnd); equal ends mean no text change.
    struct Change {
        qint64 start = 0;
        qint64 oldEnd = 0;
        qint64 newEnd = 0;
        int removedBreaks = 0;
        int addedBreaks = 0;
    };

    RichNoteHighlighter(QTextDocument *document, QPointer<RichNoteEditingController> controller)
        : QSyntaxHighlighter(document), _controller(controller)
    {
        // The first full pass is queued by the base class.
        take();
    }

    // The document and the controller agree again after `change`.
    void follow(const Change &change)
    {
        if (!_controller)
            return;
        const auto oldRanges = _ranges;
        const QMap<int, int> oldHeadings = _headings;
        take();

        const qint64 delta = change.newEnd - change.oldEnd;
        const bool textChanged = change.newEnd > change.start || change.oldEnd > change.start;
        QList<Ranges> dirty;
        if (textChanged)
            dirty.append({{change.start, change.newEnd}});
        // Outside the changed text both lists speak of the same characters: the old ones moved
        // by the change, the new ones as they are.
        for (int a = 0; a < 3; ++a) {
            Ranges before;
            for (const NoteFormatRange &r : oldRanges[a]) {
                appendSpan(before, r.start, std::min(r.end, change.start));
                appendSpan(before, std::max(r.start, change.oldEnd) + delta, r.end + delta);
            }
            Ranges after;
            for (const NoteFormatRange &r : _ranges[a]) {
                appendSpan(after, r.start, std::min(r.end, change.start));
                appendSpan(after, std::max(r.start, change.newEnd), r.end);
            }
            dirty.append(difference(before, after));
        }
        for (const Ranges &spans : dirty) {
            for (const NoteFormatRange &span : spans)
                repaint(span.start, span.end);
        }

        // Headings by line: lines before the change stay, lines after it move with it, and the
        // changed lines were painted above.
        const QTextBlock first = document()->findBlock(int(change.start));
        const int firstLine = first.isValid() ? first.blockNumber() : 0;
        const int lastLine = firstLine + change.addedBreaks;
        const int lineDelta = change.addedBreaks - change.removedBreaks;
        QMap<int, int> moved;
        for (auto it = oldHeadings.cbegin(); it != oldHeadings.cend(); ++it) {
            if (!textChanged || it.key() < firstLine)
                moved.insert(it.key(), it.value());
            else if (it.key() > firstLine + change.removedBreaks)
                moved.insert(it.key() + lineDelta, it.value());
        }
        auto outside = [&](int line) { return !textChanged || line < firstLine || line > lastLine; };
        for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
            if (outside(it.key()) && _headings.value(it.key(), 0) != it.value())
                repaintLine(it.key());
        }
        for (auto it = _headings.cbegin(); it != _headings.cend(); ++it) {
            if (outside(it.key()) && !moved.contains(it.key()))
                repaintLine(it.key());
        }
    }

protected:
    void highlightBlock(const QString &text) override
    {
        const QTextBlock block = currentBlock();
        const qint64 blockStart = block.position();
        const qint64 blockEnd = blockStart + text.size();
        if (blockEnd <= blockStart)
            return;
        const int heading = _headings.value(block.blockNumber(), 0);
        // The boundaries of the three styles within the block.
        std::array<qsizetype, 3> next{};
        QList<qint64> cuts{blockStart, blockEnd};
        for (int a = 0; a < 3; ++a) {
            const Ranges &ranges = _ranges[a];
            next[a] = std::partition_point(ranges.cbegin(), ranges.cend(),
                                           [&](const NoteFormatRange &r) { return r.end <= blockStart; })
                      - ranges.cbegin();
            for (qsizetype i = next[a]; i < ranges.size() && ranges[i].start < blockEnd; ++i) {
                cuts.append(std::clamp(ranges[i].start, blockStart, blockEnd));
                cuts.append(std::clamp(ranges[i].end, blockStart, blockEnd));
            }
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        const double base = document()->defaultFont().pixelSize() > 0 ? document()->defaultFont().pixelSize() : 16;
        for (qsizetype c = 0; c + 1 < cuts.size(); ++c) {
            const qint64 start = cuts[c];
            const qint64 end = cuts[c + 1];
            NoteFormatSignature s;
            s.headingLevel = heading;
            std::array<bool *, 3> flags{&s.bold, &s.italic, &s.underline};
            for (int a = 0; a < 3; ++a) {
                const Ranges &ranges = _ranges[a];
                while (next[a] < ranges.size() && ranges[next[a]].end <= start)
                    ++next[a];
                *flags[a] = next[a] < ranges.size() && ranges[next[a]].start <= start;
            }
            if (!s.bold && !s.italic && !s.underline && s.headingLevel == 0)
                continue;
            const NoteRunStyle style = RichNoteEditingController::styleFor(s, base);
            QTextCharFormat format;
            if (style.bold)
                format.setFontWeight(700);
            format.setFontItalic(style.italic);
            format.setFontUnderline(style.underline);
            if (s.headingLevel > 0)
                format.setFontPointSize(style.fontSize * 0.75);
            setFormat(int(start - blockStart), int(end - start), format);
        }
    }

private:
    void take()
    {
        for (int a = 0; a < 3; ++a)
            _ranges[a] = normalized(_controller->ranges(RichNoteEditingController::Attribute(a)));
        _headings = _controller->headings();
    }

    // Every block that holds a character of [start, end], each once.
    void repaint(qint64 start, qint64 end)
    {
        for (QTextBlock block = document()->findBlock(int(start)); block.isValid() && block.position() <= end;
             block = block.next())
            rehighlightBlock(block);
    }

    void repaintLine(int line)
    {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (block.isValid())
            rehighlightBlock(block);
    }

    QPointer<RichNoteEditingController> _controller;
    std::array<Ranges, 3> _ranges;
    QMap<int, int> _headings;
};

namespace {

// Where `before` became `after`: the longest common head, then the longest common tail of
// what is left.
RichNoteHighlighter::Change changeBetween(const QString &before, const QString &after)
{
    qsizetype p = 0;
    while (p < before.size() && p < after.size() && before[p] == after[p])
        ++p;
    qsizetype s = 0;
    while (s < before.size() - p && s < after.size() - p
           && before[before.size() - 1 - s] == after[after.size() - 1 - s])
        ++s;
    RichNoteHighlighter::Change change{p, before.size() - s, after.size() - s, 0, 0};
    change.removedBreaks = int(QStringView(before).sliced(p, change.oldEnd - p).count(u'\n'));
    change.addedBreaks = int(QStringView(after).sliced(p, change.newEnd - p).count(u'\n'));
    return change;
}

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
    // Before the highlighter's own repaint of the changed blocks, so that it paints the
    // controller's ranges of the new text.
    connect(document(), &QTextDocument::contentsChange, this, [this] { readFromWidget(); });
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

void RichNoteTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A soft line break would be one line for the document and two for the controller.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() & Qt::ShiftModifier) {
        textCursor().insertText(u"\n"_s);
        ensureCursorVisible();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichNoteTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && (source->hasText() || source->hasHtml());
}

void RichNoteTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    const QString text = notePastedText(*source);
    // An empty plain text still replaces the selection; HTML with no text (a picture) does not.
    if (!source->hasText() && text.isEmpty())
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

void RichNoteTextEdit::readFromWidget()
{
    if (_applying || !_controller)
        return;
    const QTextCursor cursor = textCursor();
    NoteTextValue now = NoteTextValue::selected(toPlainText(), cursor.anchor(), cursor.position());
    if (now.text == _snapshot.text && now.selectionBase == _snapshot.selectionBase
        && now.selectionExtent == _snapshot.selectionExtent)
        return;
    const bool textChanged = now.text != _snapshot.text;
    const RichNoteHighlighter::Change change =
        textChanged ? changeBetween(_snapshot.text, now.text) : RichNoteHighlighter::Change{};
    _snapshot = std::move(now);
    // The controller's change notice comes back here; the widget already shows it.
    _applying = true;
    _controller->setValue(_snapshot);
    _applying = false;
    _highlighter->follow(change);
}

void RichNoteTextEdit::writeFromController()
{
    if (_applying || !_controller)
        return;
    const NoteTextValue &value = _controller->value();
    _applying = true;
    const QString current = toPlainText();
    RichNoteHighlighter::Change change;
    if (value.text != current) {
        // Only the changed middle is replaced, so the undo history and the view stay put.
        change = changeBetween(current, value.text);
        QTextCursor edit(document());
        edit.setPosition(int(change.start));
        edit.setPosition(int(change.oldEnd), QTextCursor::KeepAnchor);
        edit.insertText(value.text.mid(change.start, change.newEnd - change.start));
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
    _highlighter->follow(change);
    _applying = false;
}

} // namespace vevuvi
