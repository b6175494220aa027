#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace vevuvi {

// A half-open span of UTF-16 offsets of a document's text.
struct NoteFormatRange {
    qint64 start = 0;
    qint64 end = 0;

    friend bool operator==(const NoteFormatRange &, const NoteFormatRange &) = default;
};

// A note's visible text (line markers included) with its inline styles and heading lines.
struct NoteRichDocument {
    QString text;
    QList<NoteFormatRange> bold;
    QList<NoteFormatRange> italic;
    QList<NoteFormatRange> underline;
    // Line index (from 0) to level 1..3.
    QMap<int, int> headings;

    friend bool operator==(const NoteRichDocument &, const NoteRichDocument &) = default;
};

} // namespace vevuvi
