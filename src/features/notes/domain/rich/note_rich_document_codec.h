#pragma once

#include "features/notes/domain/rich/note_rich_document.h"

#include <QString>

#include <optional>

namespace vevuvi {

class Value;

// Reads and writes note content: the prefixed JSON form, and older plain or Markdown-like text,
// which is converted on reading. Stateless.
class NoteRichDocumentCodec {
public:
    static constexpr QStringView prefix = u"VEVUVI_RICH_NOTE_V1:";

    static QString encode(const NoteRichDocument &document);
    // Never fails: content that is not readable rich content is read as legacy text.
    static NoteRichDocument decode(const QString &content);
    static QString plainText(const QString &content) { return decode(content).text; }
    static bool isRichContent(const QString &content) { return content.startsWith(prefix); }

    // A stored range object, kept only when 0 <= start < end <= textLength.
    static std::optional<NoteFormatRange> rangeFromMap(const Value &value, qint64 textLength);
    static Value rangeToMap(const NoteFormatRange &range);
};

// The four visible line markers.
namespace NoteLineMarkers {
inline constexpr QStringView bullet = u"• ";
inline constexpr QStringView open = u"☐ ";
inline constexpr QStringView done = u"☑ ";
inline constexpr QStringView quote = u"❝ ";
// The marker the text starts with, or empty.
QStringView markerAt(QStringView text);
} // namespace NoteLineMarkers

} // namespace vevuvi
