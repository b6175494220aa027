/*
 * Converts note content between its stored string and a document of visible text, style ranges and
 * heading lines. Decoding chooses by prefix: prefixed content is parsed as JSON, with unusable
 * ranges and headings dropped one by one, and other content is converted line by line from
 * Markdown-like syntax. Encoding writes the JSON form, so a legacy note changes form once it is
 * decoded and encoded again. Offsets count UTF-16 units of the resulting text, markers included,
 * not of the source.
 */
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include "core/shared/json.h"
#include "core/shared/value.h"
#include "core/shared/value_text.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Must equal the length of NoteRichDocumentCodec::prefix, since decodeRich cuts this many code
// units before parsing. Change the two together.
constexpr qsizetype kPrefixLength = 20;

// "." never crosses a line terminator; "$" is the very end of the line's text.
#define VEVUVI_NOTE_ANY "[^\\r\\n\\x{2028}\\x{2029}]"

// Group 1 holds the hashes, whose count is the level, and group 2 the text: "## Plan" gives level
// 2 and "Plan". Four hashes do not match, because whitespace must follow the first three at most.
const QRegularExpression &headingPattern()
{
    static const QRegularExpression pattern(u"^\\s*(#{1,3})\\s+(" VEVUVI_NOTE_ANY "+)\\z"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Group 1 is the character in the box and group 2 the text. Whitespace is optional before the box
// but required after it, so "-[x] milk" matches and "- [x]milk" does not.
const QRegularExpression &checklistPattern()
{
    static const QRegularExpression pattern(u"^\\s*[-*]\\s*\\[([ xX])\\]\\s+(" VEVUVI_NOTE_ANY "+)\\z"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression &bulletPattern()
{
    static const QRegularExpression pattern(u"^\\s*[-*+]\\s+(" VEVUVI_NOTE_ANY "+)\\z"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Unlike the other line patterns this one accepts empty text, so a lone ">" is a quote line.
const QRegularExpression &quotePattern()
{
    static const QRegularExpression pattern(u"^\\s*>\\s?(" VEVUVI_NOTE_ANY "*)\\z"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The text between markers cannot contain the marker's own character and cannot be empty. Other
// markers inside a match stay literal: "**a _b_**" is bold "a _b_".
const QRegularExpression &inlinePattern()
{
    static const QRegularExpression pattern(u"\\*\\*[^*]+\\*\\*|__[^_]+__|`[^`]+`|\\*[^*]+\\*|_[^_]+_"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

#undef VEVUVI_NOTE_ANY

// An int as it is, a finite double's integer part, else the text form parsed.
std::optional<qint64> readInteger(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double number = std::trunc(value.toDouble());
        // The limits lie just inside the range of qint64, because converting a double outside it
        // is undefined behaviour. Truncation comes first, so 2.9 reads as 2.
        if (!std::isfinite(number) || number < -9.2e18 || number > 9.2e18)
            return std::nullopt;
        return qint64(number);
    }
    bool ok = false;
    const qint64 parsed = valueText(value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// Keeps the stored order and skips entries that rangeFromMap refuses, so one bad range does not
// cost the others. A value that is not a list gives no ranges.
QList<NoteFormatRange> readRanges(const Value &value, qint64 textLength)
{
    QList<NoteFormatRange> ranges;
    if (!value.isAnyList())
        return ranges;
    const std::optional<ValueList> items = value.asList();
    if (!items)
        return ranges;
    for (const Value &item : *items) {
        if (std::optional<NoteFormatRange> range = NoteRichDocumentCodec::rangeFromMap(item, textLength))
            ranges.append(*range);
    }
    return ranges;
}

QMap<int, int> readHeadings(const Value &value, const QString &text)
{
    QMap<int, int> headings;
    if (!value.isMap())
        return headings;
    const qint64 lineCount = text.count(u'\n') + 1;
    for (const auto &entry : value.toMap()) {
        bool ok = false;
        // Line numbers are object member names in JSON, hence text that has to be parsed back.
        const qint64 line = valueText(entry.key).toLongLong(&ok);
        if (!ok || line < 0 || line >= lineCount)
            continue;
        const std::optional<qint64> level = readInteger(entry.value);
        if (!level || *level < 1 || *level > 3)
            continue;
        headings.insert(int(line), int(*level));
    }
    return headings;
}

// One line's text without its inline markers. The ranges are already offsets into the whole
// document, not into the line.
struct LegacyInline {
    QString text;
    QList<NoteFormatRange> bold;
    QList<NoteFormatRange> italic;
};

// Copies the text between matches and the inside of each match, measuring positions in the output.
// With base 10, "a **b** c" becomes "a b c" with bold 12 to 13: two units precede the match, and
// the inner text is one unit long.
LegacyInline parseLegacyInline(const QString &line, qint64 base)
{
    LegacyInline result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = inlinePattern().globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result.text += QStringView(line).mid(last, match.capturedStart() - last);
        const QString token = match.captured();
        const bool isBold = token.startsWith(u"**"_s) || token.startsWith(u"__"_s);
        const QString inner = isBold ? token.mid(2, token.size() - 4) : token.mid(1, token.size() - 2);
        // Taken before the inner text is appended, so it marks where that text begins.
        const qint64 start = base + result.text.size();
        const NoteFormatRange range{start, start + inner.size()};
        // Text in backticks loses the ticks but gets no range, since the document has no code
        // style.
        if (isBold)
            result.bold.append(range);
        else if (!token.startsWith(u'`'))
            result.italic.append(range);
        result.text += inner;
        last = match.capturedEnd();
    }
    result.text += QStringView(line).mid(last);
    return result;
}

NoteRichDocument decodeLegacy(const QString &content)
{
    NoteRichDocument document;
    if (content.isEmpty())
        return document;
    const QStringList lines = content.split(u'\n');
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        QString marker;
        QString text = line;
        // The checklist has to be tried before the bullet, because "- [x] milk" fits both patterns
        // and would otherwise become "• [x] milk". A heading adds no marker to the text; its level
        // is kept under the line index, which stays valid because each source line yields exactly
        // one output line.
        if (const QRegularExpressionMatch m = headingPattern().match(line); m.hasMatch()) {
            document.headings.insert(int(i), int(m.capturedLength(1)));
            text = m.captured(2);
        } else if (const QRegularExpressionMatch m = checklistPattern().match(line); m.hasMatch()) {
            marker = m.captured(1).compare(u"x"_s, Qt::CaseInsensitive) == 0 ? u"☑ "_s : u"☐ "_s;
            text = m.captured(2);
        } else if (const QRegularExpressionMatch m = bulletPattern().match(line); m.hasMatch()) {
            marker = u"• "_s;
            text = m.captured(1);
        } else if (const QRegularExpressionMatch m = quotePattern().match(line); m.hasMatch()) {
            marker = u"❝ "_s;
            text = m.captured(1);
        }
        out += marker;
        // The marker is appended first so that the base includes it: "- **a**" becomes "• a" with
        // bold 2 to 3.
        LegacyInline parsed = parseLegacyInline(text, out.size());
        out += parsed.text;
        document.bold += parsed.bold;
        document.italic += parsed.italic;
        if (i + 1 < lines.size())
            out += u'\n';
    }
    document.text = out;
    return document;
}

NoteRichDocument decodeRich(const QString &content)
{
    // JSON that is not an object falls back to the legacy reading of the whole content, prefix
    // included.
    const Value parsed = parseJson(content.mid(kPrefixLength));
    if (!parsed.isMap())
        return decodeLegacy(content);
    // Member names as text.
    ValueMap members;
    for (const auto &entry : parsed.toMap())
        members.insert(Value(valueText(entry.key)), entry.value);
    NoteRichDocument document;
    const Value text = members.value(u"text"_s);
    // The text has to be read before the ranges and headings, which are checked against its length
    // and line count. A null text counts as empty, and then no range can pass.
    document.text = text.isNull() ? QString() : valueText(text);
    const qint64 length = document.text.size();
    document.bold = readRanges(members.value(u"bold"_s), length);
    document.italic = readRanges(members.value(u"italic"_s), length);
    document.underline = readRanges(members.value(u"underline"_s), length);
    document.headings = readHeadings(members.value(u"headings"_s), document.text);
    return document;
}

ValueList rangesValue(const QList<NoteFormatRange> &ranges)
{
    ValueList list;
    list.reserve(ranges.size());
    for (const NoteFormatRange &range : ranges)
        list.append(NoteRichDocumentCodec::rangeToMap(range));
    return list;
}

} // namespace

// Matches at the very start only, so callers skip indentation first. The returned view points at a
// marker constant, not into the given text.
QStringView NoteLineMarkers::markerAt(QStringView text)
{
    for (QStringView marker : {bullet, open, done, quote}) {
        if (text.startsWith(marker))
            return marker;
    }
    return {};
}

// Empty style lists and headings are left out; decoding gives them back as empty. The text is
// written even when empty.
QString NoteRichDocumentCodec::encode(const NoteRichDocument &document)
{
    ValueMap map;
    map.insert(Value(u"version"_s), Value(1));
    map.insert(Value(u"text"_s), Value(document.text));
    if (!document.bold.isEmpty())
        map.insert(Value(u"bold"_s), Value(rangesValue(document.bold)));
    if (!document.italic.isEmpty())
        map.insert(Value(u"italic"_s), Value(rangesValue(document.italic)));
    if (!document.underline.isEmpty())
        map.insert(Value(u"underline"_s), Value(rangesValue(document.underline)));
    if (!document.headings.isEmpty()) {
        ValueMap headings;
        // JSON member names are strings, so line numbers are written as text, and readHeadings
        // parses them.
        for (auto it = document.headings.cbegin(); it != document.headings.cend(); ++it)
            headings.insert(Value(QString::number(it.key())), Value(qint64(it.value())));
        map.insert(Value(u"headings"_s), Value(std::move(headings)));
    }
    return prefix.toString() + toJson(Value(std::move(map)));
}

NoteRichDocument NoteRichDocumentCodec::decode(const QString &content)
{
    if (!isRichContent(content))
        return decodeLegacy(content);
    try {
        return decodeRich(content);
    } catch (...) {
        // An exception while reading the JSON keeps the raw content, prefix included, as unstyled
        // text, without applying the legacy syntax rules.
        return NoteRichDocument{content, {}, {}, {}, {}};
    }
}

std::optional<NoteFormatRange> NoteRichDocumentCodec::rangeFromMap(const Value &value, qint64 textLength)
{
    if (!value.isMap())
        return std::nullopt;
    const ValueMap &map = value.toMap();
    const std::optional<qint64> start = readInteger(map.value(u"start"_s));
    const std::optional<qint64> end = readInteger(map.value(u"end"_s));
    // Ranges are refused, not clamped. For a text of length 5, 0 to 5 is kept, while 5 to 5 is
    // empty and 3 to 6 runs past the end.
    if (!start || !end || *start < 0 || *start >= *end || *end > textLength)
        return std::nullopt;
    return NoteFormatRange{*start, *end};
}

Value NoteRichDocumentCodec::rangeToMap(const NoteFormatRange &range)
{
    ValueMap map;
    map.insert(Value(u"start"_s), Value(range.start));
    map.insert(Value(u"end"_s), Value(range.end));
    return Value(std::move(map));
}

} // namespace vevuvi
