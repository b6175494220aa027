/*
 * Holds a note's plain text together with its bold, italic and underline ranges and its heading
 * levels by line, and keeps them aligned while the text is edited. Text edits arrive through
 * setValue, which compares old and new text, moves ranges and headings, and applies the pending
 * styles to what was inserted. Style and heading toggles change that data directly, while list and
 * quote toggles edit the text and so take the setValue path. The result is read back as a document
 * for storage or as styled runs for display. Offsets count UTF-16 units and range ends are
 * exclusive.
 */
#include "features/notes/presentation/editor/rich_note_editing_controller.h"

#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <algorithm>

namespace vevuvi {

namespace {

// The end is exclusive: {2, 5} contains offsets 2, 3 and 4.
bool containsOffset(const QList<NoteFormatRange> &ranges, qint64 offset)
{
    for (const NoteFormatRange &r : ranges) {
        if (r.start <= offset && offset < r.end)
            return true;
    }
    return false;
}

void addRange(QList<NoteFormatRange> &ranges, qint64 start, qint64 end)
{
    if (start >= end)
        return;
    ranges.append({start, end});
    // Merging keeps the list sorted and joins the new range with those it overlaps or touches.
    ranges = RichNoteEditingController::mergeRanges(std::move(ranges));
}

// Cuts the span out of each range, which may split one in two: removing 3 to 5 from {0, 10} leaves
// {0, 3} and {5, 10}.
void removeRange(QList<NoteFormatRange> &ranges, qint64 start, qint64 end)
{
    if (start >= end)
        return;
    QList<NoteFormatRange> out;
    for (const NoteFormatRange &r : ranges) {
        if (r.end <= start || r.start >= end) {
            out.append(r);
            continue;
        }
        if (r.start < start)
            out.append({r.start, start});
        if (r.end > end)
            out.append({end, r.end});
    }
    ranges = std::move(out);
}

// Moves ranges across an edit that replaced the old text from p to oldEnd with new text from p to
// newEnd.
QList<NoteFormatRange> transformRanges(const QList<NoteFormatRange> &ranges, qint64 p, qint64 oldEnd, qint64 newEnd)
{
    const qint64 delta = newEnd - oldEnd;
    QList<NoteFormatRange> out;
    out.reserve(ranges.size());
    for (const NoteFormatRange &r : ranges) {
        // A pure insertion. Text put inside a range or at either edge extends it: two characters
        // inserted at 2 or at 5 turn {2, 5} into {2, 7}, while inserted at 1 they shift it to {4,
        // 7}.
        if (p == oldEnd) {
            if (r.start > p)
                out.append({r.start + delta, r.end + delta});
            else if (p <= r.end)
                out.append({r.start, r.end + delta});
            else
                out.append(r);
        } else if (r.end <= p) {
            out.append(r);
        } else if (r.start >= oldEnd) {
            out.append({r.start + delta, r.end + delta});
        } else {
            // The range overlaps the replaced text, so the replacement takes its style. Replacing
            // 2 to 6 with one character turns {4, 8} into {2, 5}. A range lying wholly inside
            // deleted text becomes empty and is dropped.
            const NoteFormatRange moved{std::min(r.start, p), r.end <= oldEnd ? newEnd : r.end + delta};
            if (moved.start < moved.end)
                out.append(moved);
        }
    }
    return RichNoteEditingController::mergeRanges(std::move(out));
}

qsizetype leadingSpaces(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return i;
}

} // namespace

RichNoteEditingController::RichNoteEditingController(const NoteRichDocument &document, QObject *parent)
    : QObject(parent)
{
    _value.text = document.text;
    // The order bold, italic, underline is fixed: document() and runs() read these lists by the
    // positions 0, 1 and 2.
    _ranges = {document.bold, document.italic, document.underline};
    _headings = document.headings;
}

// Replaces everything without the comparison in setValue, because the ranges arrive already
// matching the text. The caret goes to the end.
void RichNoteEditingController::load(const NoteRichDocument &document)
{
    _ranges = {document.bold, document.italic, document.underline};
    _headings = document.headings;
    _pending = {};
    _value = NoteTextValue::collapsed(document.text, document.text.size());
    Q_EMIT changed();
}

// A text change realigns the formatting and keeps the pending styles, so they go on applying while
// the user types. A selection move alone discards them. While _internalChange is set, neither
// happens and the value is just stored.
void RichNoteEditingController::setValue(const NoteTextValue &next)
{
    if (!_internalChange && next.text != _value.text) {
        // Must run before _value is replaced, as the old text is passed by reference.
        adjustForTextChange(_value.text, next.text);
        _value = next;
        Q_EMIT changed();
        return;
    }
    const bool selectionMoved =
        next.selectionBase != _value.selectionBase || next.selectionExtent != _value.selectionExtent;
    if (!_internalChange && selectionMoved)
        _pending = {};
    if (next != _value) {
        _value = next;
        Q_EMIT changed();
    }
}

NoteRichDocument RichNoteEditingController::document() const
{
    auto clean = [](const QList<NoteFormatRange> &ranges) {
        QList<NoteFormatRange> out;
        for (const NoteFormatRange &r : ranges) {
            if (r.start >= 0 && r.end >= 0 && r.start != r.end)
                out.append(r);
        }
        return out;
    };
    return NoteRichDocument{_value.text, clean(_ranges[0]), clean(_ranges[1]), clean(_ranges[2]), _headings};
}

QString RichNoteEditingController::encodedContent() const
{
    return NoteRichDocumentCodec::encode(document());
}

// Orders the ends, so a selection dragged backwards from 7 to 3 gives {3, 7}. A negative offset
// means no selection and is treated as a caret at the end of the text.
RichNoteEditingController::Span RichNoteEditingController::normalizedSelection() const
{
    const qint64 length = _value.text.size();
    qint64 a = _value.selectionBase;
    qint64 b = _value.selectionExtent;
    if (a < 0 || b < 0)
        a = b = length;
    a = std::clamp<qint64>(a, 0, length);
    b = std::clamp<qint64>(b, 0, length);
    return {std::min(a, b), std::max(a, b)};
}

int RichNoteEditingController::lineIndexAt(qint64 offset) const
{
    const qint64 clamped = std::clamp<qint64>(offset, 0, _value.text.size());
    return int(QStringView(_value.text).left(clamped).count(u'\n'));
}

// Line numbers start at 0; a line past the last one gives the text length.
qint64 RichNoteEditingController::lineStartOffset(int line) const
{
    if (line < 1)
        return 0;
    int seen = 0;
    for (qsizetype i = 0; i < _value.text.size(); ++i) {
        if (_value.text[i] == u'\n' && ++seen == line)
            return i + 1;
    }
    return _value.text.size();
}

qint64 RichNoteEditingController::lineEndOffset(int line) const
{
    const qsizetype found = _value.text.indexOf(u'\n', lineStartOffset(line));
    return found < 0 ? _value.text.size() : found;
}

std::pair<int, int> RichNoteEditingController::selectedLines() const
{
    const Span s = normalizedSelection();
    qint64 endPosition = s.end > s.start ? s.end - 1 : s.end;
    endPosition = std::clamp<qint64>(endPosition, 0, _value.text.size());
    return {lineIndexAt(s.start), lineIndexAt(endPosition)};
}

// Finds the edit as the part between the common prefix and the common suffix. From "abcd" to
// "abXcd" both are two long, so the edit is an insertion from 2 to 3.
void RichNoteEditingController::adjustForTextChange(const QString &oldText, const QString &newText)
{
    const qsizetype oldLength = oldText.size();
    const qsizetype newLength = newText.size();
    qsizetype p = 0;
    while (p < oldLength && p < newLength && oldText[p] == newText[p])
        ++p;
    qsizetype s = 0;
    // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix takes both old
    // characters, leaving an insertion at 2; without the bound, oldEnd would fall below p.
    while (s < oldLength - p && s < newLength - p && oldText[oldLength - 1 - s] == newText[newLength - 1 - s])
        ++s;
    const qint64 oldEnd = oldLength - s;
    const qint64 newEnd = newLength - s;
    for (QList<NoteFormatRange> &ranges : _ranges)
        ranges = transformRanges(ranges, p, oldEnd, newEnd);
    adjustHeadings(oldText, newText, p, oldEnd);
    // Pending styles override what the inserted text took over from its surroundings. An unset
    // entry equals neither true nor false, so that style stays as transformRanges left it.
    if (newEnd > p) {
        for (int i = 0; i < 3; ++i) {
            if (_pending[i] == true)
                addRange(_ranges[i], p, newEnd);
            else if (_pending[i] == false)
                removeRange(_ranges[i], p, newEnd);
        }
    }
}

void RichNoteEditingController::adjustHeadings(const QString &oldText, const QString &newText, qint64 p, qint64 oldEnd)
{
    const qsizetype oldBreaks = oldText.count(u'\n');
    const qsizetype newBreaks = newText.count(u'\n');
    if (oldBreaks == newBreaks)
        return;
    auto lineOf = [&oldText](qint64 offset) {
        return int(QStringView(oldText).left(std::clamp<qint64>(offset, 0, oldText.size())).count(u'\n'));
    };
    const int a = lineOf(p);
    const int b = lineOf(oldEnd);
    const int d = int(newBreaks - oldBreaks);
    const int newLines = int(newBreaks) + 1;
    QMap<int, int> next;
    for (auto it = _headings.cbegin(); it != _headings.cend(); ++it) {
        if (it.key() <= a) {
            next.insert(it.key(), it.value());
        } else if (it.key() > b) {
            const int moved = it.key() + d;
            if (moved >= 0 && moved < newLines)
                next.insert(moved, it.value());
        }
    }
    _headings = next;
}

QList<NoteFormatRange> RichNoteEditingController::mergeRanges(QList<NoteFormatRange> ranges)
{
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const NoteFormatRange &a, const NoteFormatRange &b) { return a.start < b.start; });
    QList<NoteFormatRange> out;
    for (const NoteFormatRange &r : ranges) {
        if (r.start < 0 || r.end < 0 || r.start == r.end)
            continue;
        // Touching ranges are joined too: {0, 3} and {3, 5} become {0, 5}.
        if (!out.isEmpty() && r.start <= out.last().end)
            out.last().end = std::max(out.last().end, r.end);
        else
            out.append(r);
    }
    return out;
}

bool RichNoteEditingController::isFullyCovered(const QList<NoteFormatRange> &ranges, qint64 start, qint64 end)
{
    if (start >= end)
        return false;
    QList<NoteFormatRange> sorted = ranges;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const NoteFormatRange &a, const NoteFormatRange &b) { return a.start < b.start; });
    // cursor is the first offset not yet known to be covered; a range that starts beyond it
    // reveals a gap. The input need not be sorted or merged.
    qint64 cursor = start;
    for (const NoteFormatRange &r : sorted) {
        if (r.end <= cursor)
            continue;
        if (r.start > cursor)
            return false;
        cursor = r.end;
        if (cursor >= end)
            return true;
    }
    return false;
}

void RichNoteEditingController::toggleAttribute(Attribute attribute)
{
    const int i = index(attribute);
    const Span s = normalizedSelection();
    if (s.start == s.end) {
        // With only a caret there is nothing to format yet, so the choice waits for the next
        // inserted text.
        _pending[i] = !isAttributeActive(attribute);
    } else {
        // A partly styled selection becomes fully styled; the style is removed only when all of it
        // has it.
        if (isFullyCovered(_ranges[i], s.start, s.end))
            removeRange(_ranges[i], s.start, s.end);
        else
            addRange(_ranges[i], s.start, s.end);
        _pending[i] = std::nullopt;
    }
    Q_EMIT changed();
}

bool RichNoteEditingController::isAttributeActive(Attribute attribute) const
{
    const int i = index(attribute);
    if (_pending[i])
        return *_pending[i];
    const Span s = normalizedSelection();
    if (s.start != s.end)
        return isFullyCovered(_ranges[i], s.start, s.end);
    if (_value.text.isEmpty())
        return false;
    // A caret at the end of the text has no character after it, so the last one decides.
    const qint64 at = s.start >= _value.text.size() ? _value.text.size() - 1 : s.start;
    return containsOffset(_ranges[i], at);
}

bool RichNoteEditingController::isHeadingActive() const
{
    const auto [first, last] = selectedLines();
    for (int line = first; line <= last; ++line) {
        if (!_headings.contains(line))
            return false;
    }
    return true;
}

// Removes the headings only if all selected lines already have this level; otherwise every one is
// set to it, whatever it had before. A line without a heading reads as 0, which never equals a
// level from 1 to 3.
void RichNoteEditingController::toggleHeading(int level)
{
    level = std::clamp(level, 1, 3);
    const auto [first, last] = selectedLines();
    bool allAtLevel = true;
    for (int line = first; line <= last; ++line)
        allAtLevel = allAtLevel && _headings.value(line, 0) == level;
    for (int line = first; line <= last; ++line) {
        if (allAtLevel)
            _headings.remove(line);
        else
            _headings.insert(line, level);
    }
    Q_EMIT changed();
}

void RichNoteEditingController::toggleBulletList()
{
    applyVisibleLinePrefix(NoteLineMarkers::bullet);
}

void RichNoteEditingController::toggleChecklist()
{
    applyVisibleLinePrefix(NoteLineMarkers::open);
}

void RichNoteEditingController::toggleQuote()
{
    applyVisibleLinePrefix(NoteLineMarkers::quote);
}

// Switches a visible marker on or off for the selected lines, placing it after the indentation. It
// is removed only if every line has it.
void RichNoteEditingController::applyVisibleLinePrefix(QStringView marker)
{
    const auto [first, last] = selectedLines();
    const QStringList lines = _value.text.split(u'\n');
    if (first >= lines.size())
        return;
    const int lastLine = std::min<int>(last, int(lines.size()) - 1);
    bool alreadyOn = true;
    for (int i = first; i <= lastLine; ++i) {
        const QStringView line(lines[i]);
        alreadyOn = alreadyOn && line.mid(leadingSpaces(line)).startsWith(marker);
    }
    // Working upwards leaves the lines above unchanged, so the copies in lines still match the
    // places lineStartOffset finds in the edited text.
    for (int i = lastLine; i >= first; --i) {
        const QStringView line(lines[i]);
        const qsizetype spaces = leadingSpaces(line);
        const qint64 position = lineStartOffset(i) + spaces;
        const QStringView rest = line.mid(spaces);
        if (alreadyOn) {
            if (rest.startsWith(marker))
                replaceRangeWithoutInheritedStyle(position, position + marker.size(), QString());
        } else {
            // A marker already present is replaced, so switching kinds does not stack two. With
            // none, the replaced span is empty and this is an insertion.
            const QStringView existing = NoteLineMarkers::markerAt(rest);
            replaceRangeWithoutInheritedStyle(position, position + existing.size(), marker.toString());
        }
    }
    // Selects the whole affected lines. Without the flag this selection move would discard the
    // pending styles.
    _internalChange = true;
    setValue(NoteTextValue::selected(_value.text, lineStartOffset(first), lineEndOffset(lastLine)));
    _internalChange = false;
}

void RichNoteEditingController::replaceRange(qint64 start, qint64 end, const QString &replacement)
{
    QString next = _value.text;
    next.replace(start, end - start, replacement);
    setValue(NoteTextValue::collapsed(std::move(next), start + replacement.size()));
}

// Turns all styles off for the replacement, because text inserted at the edge of a range would
// otherwise join it. The pending choices are put back afterwards.
void RichNoteEditingController::replaceRangeWithoutInheritedStyle(qint64 start, qint64 end, const QString &replacement)
{
    const auto saved = _pending;
    _pending = {false, false, false};
    replaceRange(start, end, replacement);
    _pending = saved;
}

// Starts a new run wherever the formatting changes: "abcd" with bold {1, 3} gives runs of 1, 2 and
// 1 characters. Empty text gives one default run, so the list is never empty.
QList<NoteTextRun> RichNoteEditingController::runs(bool markComposing) const
{
    const QString &text = _value.text;
    if (text.isEmpty())
        return {NoteTextRun{}};
    const bool composingValid =
        markComposing && _value.composingStart >= 0 && _value.composingEnd > _value.composingStart;
    QList<NoteTextRun> out;
    int line = 0;
    NoteFormatSignature current;
    qint64 runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        NoteFormatSignature signature{containsOffset(_ranges[0], i), containsOffset(_ranges[1], i),
                                      containsOffset(_ranges[2], i), _headings.value(line, 0),
                                      composingValid && i >= _value.composingStart && i < _value.composingEnd};
        if (i == 0) {
            current = signature;
        } else if (!(signature == current)) {
            out.append({runStart, i - runStart, current});
            runStart = i;
            current = signature;
        }
        // A line break belongs to the line it ends.
        if (text[i] == u'\n')
            ++line;
    }
    // The loop closes a run only when the next one begins, so the last is added here.
    out.append({runStart, text.size() - runStart, current});
    return out;
}

NoteRunStyle RichNoteEditingController::styleFor(const NoteFormatSignature &signature, double baseSize)
{
    NoteRunStyle style;
    // A size of zero or less falls back to 16. With a base of 20, a level 1 heading comes out at
    // 31.
    const double base = baseSize > 0 ? baseSize : 16;
    const double factor = signature.headingLevel == 1   ? 1.55
                          : signature.headingLevel == 2 ? 1.32
                          : signature.headingLevel == 3 ? 1.16
                                                        : 1.0;
    style.fontSize = base * factor;
    // Headings are bold even without a bold range, and text being composed is shown underlined.
    style.bold = signature.bold || signature.headingLevel > 0;
    style.italic = signature.italic;
    style.underline = signature.underline || signature.composing;
    if (signature.headingLevel > 0)
        style.lineHeight = 1.45;
    return style;
}

} // namespace vevuvi
