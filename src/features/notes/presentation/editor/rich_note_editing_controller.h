#pragma once

#include "features/notes/domain/rich/note_rich_document.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace vevuvi {

// A text with its selection (base, extent) and composing region; -1 means none.
struct NoteTextValue {
    QString text;
    qint64 selectionBase = -1;
    qint64 selectionExtent = -1;
    qint64 composingStart = -1;
    qint64 composingEnd = -1;

    static NoteTextValue collapsed(QString text, qint64 caret) { return {std::move(text), caret, caret, -1, -1}; }
    static NoteTextValue selected(QString text, qint64 base, qint64 extent)
    {
        return {std::move(text), base, extent, -1, -1};
    }
    bool hasSelection() const noexcept { return selectionBase >= 0 && selectionExtent >= 0; }
    friend bool operator==(const NoteTextValue &, const NoteTextValue &) = default;
};

// How one character is drawn.
struct NoteFormatSignature {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int headingLevel = 0;
    bool composing = false;
    friend bool operator==(const NoteFormatSignature &, const NoteFormatSignature &) = default;
};

// A run of characters drawn alike.
struct NoteTextRun {
    qint64 start = 0;
    qint64 length = 0;
    NoteFormatSignature signature;
    friend bool operator==(const NoteTextRun &, const NoteTextRun &) = default;
};

// The drawing of a signature over a base size.
struct NoteRunStyle {
    double fontSize = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // A line-height factor for heading lines; none keeps the base.
    std::optional<double> lineHeight;
};

// The rich body of the note editor as a model: text and selection, inline style ranges and
// heading levels that follow every edit, pending styles for what is typed next, and the
// toolbar's toggles. A widget feeds it every new (text, selection) and draws its runs.
class RichNoteEditingController final : public QObject {
    Q_OBJECT

public:
    enum class Attribute { bold, italic, underline };

    explicit RichNoteEditingController(const NoteRichDocument &document = {}, QObject *parent = nullptr);

    // Replaces everything, with the caret at the end; no range adjustment.
    void load(const NoteRichDocument &document);

    const NoteTextValue &value() const noexcept { return _value; }
    const QString &text() const noexcept { return _value.text; }
    // A text change moves ranges and headings along; the same text with a new selection
    // forgets the pending styles.
    void setValue(const NoteTextValue &value);

    NoteRichDocument document() const;
    QString encodedContent() const;

    void toggleBold() { toggleAttribute(Attribute::bold); }
    void toggleItalic() { toggleAttribute(Attribute::italic); }
    void toggleUnderline() { toggleAttribute(Attribute::underline); }
    void toggleHeading(int level = 2);
    void toggleBulletList();
    void toggleChecklist();
    void toggleQuote();

    bool isBoldActive() const { return isAttributeActive(Attribute::bold); }
    bool isItalicActive() const { return isAttributeActive(Attribute::italic); }
    bool isUnderlineActive() const { return isAttributeActive(Attribute::underline); }
    bool isHeadingActive() const;

    const QList<NoteFormatRange> &ranges(Attribute attribute) const { return _ranges[index(attribute)]; }
    const QMap<int, int> &headings() const noexcept { return _headings; }
    std::optional<bool> pending(Attribute attribute) const { return _pending[index(attribute)]; }

    // The text cut into runs of equal signature; one empty run for an empty text.
    QList<NoteTextRun> runs(bool markComposing = true) const;
    static NoteRunStyle styleFor(const NoteFormatSignature &signature, double baseSize = 16);

    // Shared range helpers.
    static QList<NoteFormatRange> mergeRanges(QList<NoteFormatRange> ranges);
    static bool isFullyCovered(const QList<NoteFormatRange> &ranges, qint64 start, qint64 end);

Q_SIGNALS:
    void changed();

private:
    static constexpr int index(Attribute a) { return int(a); }
    struct Span {
        qint64 start;
        qint64 end;
    };
    Span normalizedSelection() const;
    int lineIndexAt(qint64 offset) const;
    qint64 lineStartOffset(int line) const;
    qint64 lineEndOffset(int line) const;
    std::pair<int, int> selectedLines() const;
    void adjustForTextChange(const QString &oldText, const QString &newText);
    void adjustHeadings(const QString &oldText, const QString &newText, qint64 p, qint64 oldEnd);
    void toggleAttribute(Attribute attribute);
    bool isAttributeActive(Attribute attribute) const;
    void applyVisibleLinePrefix(QStringView marker);
    void replaceRange(qint64 start, qint64 end, const QString &replacement);
    void replaceRangeWithoutInheritedStyle(qint64 start, qint64 end, const QString &replacement);

    NoteTextValue _value;
    std::array<QList<NoteFormatRange>, 3> _ranges;
    QMap<int, int> _headings;
    std::array<std::optional<bool>, 3> _pending;
    bool _internalChange = false;
};

} // namespace vevuvi
