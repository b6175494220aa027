/*
 * Builds and checks immutable notes and derives read-only views from their content. A change goes
 * through copyWith, which edits a copy of the shared fields and hands it to the constructor, so
 * the id, revision and tag rules are applied again. The preview and the checklist both start from
 * text decoded by NoteRichDocumentCodec, where line markers already have their visible form.
 */
#include "features/notes/domain/note.h"

#include "core/errors/argument_value_error.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QStringList withoutRepeats(const QStringList &tags)
{
    // A few tags are compared pairwise; a list without repeats is kept as it is.
    if (tags.size() <= 16) {
        bool repeats = false;
        // indexOf gives the first position of an equal tag, so a result below i means a repeat:
        // for a, b, a it gives 0 at i = 2.
        for (qsizetype i = 1; i < tags.size() && !repeats; ++i)
            repeats = tags.indexOf(tags.at(i)) < i;
        if (!repeats)
            return tags;
    }
    // The first occurrence keeps its place: a, b, a becomes a, b. Tags differing only in case
    // count as different.
    QStringList out;
    QSet<QString> seen;
    out.reserve(tags.size());
    for (const QString &tag : tags) {
        if (!seen.contains(tag)) {
            seen.insert(tag);
            out.append(tag);
        }
    }
    return out;
}

qsizetype leadingSpaces(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return i;
}

} // namespace

NoteAttachment::NoteAttachment(QString id, QString fileName, QString uri, QString mimeType, qint64 sizeBytes,
                               std::optional<QString> checksum, DateTime createdAt)
    : _id(std::move(id)),
      _fileName(std::move(fileName)),
      _uri(std::move(uri)),
      _mimeType(std::move(mimeType)),
      _sizeBytes(sizeBytes),
      _checksum(std::move(checksum)),
      _createdAt(createdAt)
{
    // Trimming serves the test only; the values are stored as given, outer spaces included.
    if (_id.trimmed().isEmpty() || _fileName.trimmed().isEmpty() || _uri.trimmed().isEmpty())
        throw ArgumentError(u"Attachment identifiers are required."_s);
    if (_sizeBytes < 0)
        throw ArgumentValueError(Value(_sizeBytes), u"sizeBytes"_s, u"Must not be negative."_s);
}

Note::Note(NoteFields fields)
{
    if (fields.id.trimmed().isEmpty())
        throw ArgumentValueError(Value(fields.id), u"id"_s, u"Note id must not be blank."_s);
    if (fields.revision < 1)
        throw ArgumentValueError(Value(fields.revision), u"revision"_s, u"Note revision must be at least 1."_s);
    // Must happen before the fields become const, because copies of the note share them from then
    // on.
    fields.tags = withoutRepeats(fields.tags);
    _f = std::make_shared<const NoteFields>(std::move(fields));
}

Note Note::copyWith(const NotePatch &patch) const
{
    NoteFields next = *_f;
    if (patch.title)
        next.title = *patch.title;
    if (patch.content)
        next.content = *patch.content;
    if (patch.isPinned)
        next.isPinned = *patch.isPinned;
    if (patch.isArchived)
        next.isArchived = *patch.isArchived;
    if (patch.todayDate)
        next.todayDate = *patch.todayDate;
    if (patch.showEveryDay)
        next.showEveryDay = *patch.showEveryDay;
    if (patch.updatedAt)
        next.updatedAt = *patch.updatedAt;
    if (patch.revision)
        next.revision = *patch.revision;
    return Note(std::move(next));
}

QString notePreviewOf(const QString &plainText)
{
    QString stripped;
    stripped.reserve(plainText.size());
    const QStringList lines = plainText.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line(lines[i]);
        const qsizetype spaces = leadingSpaces(line);
        const QStringView marker = NoteLineMarkers::markerAt(line.mid(spaces));
        // Indentation goes together with the marker, so "  • milk" becomes "milk".
        if (!marker.isEmpty())
            line = line.mid(spaces + marker.size());
        if (i > 0)
            stripped += u'\n';
        stripped += line;
    }
    // Folding also turns line breaks into single spaces, so "a\n  b" becomes "a b". The length is
    // tested afterwards, on the folded text.
    const QString folded = stripped.simplified();
    if (folded.size() <= 140)
        return folded;
    return folded.left(140) + u'…';
}

QString Note::preview() const
{
    return notePreviewOf(NoteRichDocumentCodec::plainText(_f->content));
}

QList<NoteChecklistItem> Note::checklistItems() const
{
    QList<NoteChecklistItem> items;
    const QString text = NoteRichDocumentCodec::decode(_f->content).text;
    for (const QString &line : text.split(u'\n')) {
        const QStringView rest = QStringView(line).mid(leadingSpaces(line));
        const bool checked = rest.startsWith(NoteLineMarkers::done);
        if (!checked && !rest.startsWith(NoteLineMarkers::open))
            continue;
        // Both box markers are two code units, the box and a space, so "☑ milk" gives "milk".
        // Items with no text after the box are left out.
        const QString itemText = rest.mid(2).trimmed().toString();
        if (!itemText.isEmpty())
            items.append(NoteChecklistItem{itemText, checked});
    }
    return items;
}

bool Note::isAddedToDate(const DateTime &date) const
{
    if (!_f->todayDate)
        return false;
    return _f->todayDate->year() == date.year() && _f->todayDate->month() == date.month()
           && _f->todayDate->day() == date.day();
}

std::size_t qHash(const Note &note, std::size_t seed) noexcept
{
    // Hashes the same id and revision that operator== compares, so equal notes get equal hashes.
    return qHashMulti(seed, note.id(), note.revision());
}

} // namespace vevuvi
