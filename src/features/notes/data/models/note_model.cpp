/*
 * Converts notes between the entity and the map that is stored. Writing produces a fixed set of
 * keys; reading is lenient, since the small helpers turn a missing or mistyped field into a
 * default. A model made from a stored map keeps the entries toEntity does not read, but an entity
 * does not carry them, so a model made from that entity lacks them.
 */
#include "features/notes/data/models/note_model.h"

#include "core/shared/value_text.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const Value *field(const ValueMap &map, const char16_t *key)
{
    // The literal's own characters as the key: a lookup copies no text.
    const auto length = qsizetype(std::char_traits<char16_t>::length(key));
    // The string borrows the literal's memory without owning it, so the key serves this lookup
    // only and must not be kept.
    return map.find(Value(QString::fromRawData(reinterpret_cast<const QChar *>(key), length)));
}

QString text(const Value *value)
{
    return !value || value->isNull() ? QString() : valueText(*value);
}

QStringList texts(const Value *value)
{
    QStringList out;
    if (!value || !value->isAnyList())
        return out;
    // The text form of a text is the text: a string list is shared as it is.
    if (value->isStringList())
        return value->toStringList();
    for (const Value &item : value->asList().value_or(ValueList{}))
        out.append(valueText(item));
    return out;
}

// Only a stored boolean counts: the number 1 or the text "true" reads as false.
bool flag(const Value *value)
{
    return value && value->isBool() && value->toBool();
}

// A number's integer part (finite and within 64 bits), else the text parsed; `fallback` otherwise.
qint64 wholeNumber(const Value *value, qint64 fallback)
{
    if (!value || value->isNull())
        return fallback;
    if (value->isInt())
        return value->toInt();
    if (value->isDouble()) {
        const double number = std::trunc(value->toDouble());
        // The bounds lie just inside the 64-bit range of about 9.223e18, because converting a
        // double outside it is undefined. A value of 3.9 has become 3 by now, and -3.9 has become
        // -3.
        if (!std::isfinite(number) || number < -9.2e18 || number > 9.2e18)
            return fallback;
        return qint64(number);
    }
    bool ok = false;
    // The whole text has to be an integer: " 12 " gives 12, while "12.5" gives the fallback.
    const qint64 parsed = valueText(*value).trimmed().toLongLong(&ok);
    return ok ? parsed : fallback;
}

// An ISO-8601 text (or a stored date-time) in local time; none when missing or unreadable.
std::optional<DateTime> date(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime().toLocal();
    const std::optional<DateTime> parsed = DateTime::tryParse(valueText(*value).trimmed());
    return parsed ? std::optional<DateTime>(parsed->toLocal()) : std::nullopt;
}

// Both timestamps of a note are written in UTC, so they do not depend on the device's time zone;
// date() turns them back into local time.
Value utcText(const DateTime &dateTime)
{
    return Value(dateTime.toUtc().toIso8601String());
}

} // namespace

NoteModel NoteModel::fromMap(const ValueMap &map)
{
    NoteModel model;
    // A stored record's keys are texts: it is shared as it is.
    if (std::all_of(map.begin(), map.end(), [](const ValueMap::Entry &entry) { return entry.key.isString(); })) {
        model._map = map;
        return model;
    }
    // The readers look fields up by text key, so an entry under another kind of key would not be
    // found without this conversion.
    model._map.reserve(map.size());
    for (const auto &entry : map)
        model._map.insert(entry.key.isString() ? entry.key : Value(valueText(entry.key)), entry.value);
    return model;
}

NoteModel NoteModel::fromEntity(const Note &note)
{
    ValueList attachments;
    for (const NoteAttachment &attachment : note.attachments())
        attachments.append(attachmentToMap(attachment));
    NoteModel model;
    ValueMap &m = model._map;
    // Matches the number of inserts below; adjust it together with them.
    m.reserve(13);
    m.insert(Value(u"id"_s), Value(note.id()));
    m.insert(Value(u"title"_s), Value(note.title()));
    m.insert(Value(u"content"_s), Value(note.content()));
    m.insert(Value(u"tags"_s), Value::stringList(note.tags()));
    m.insert(Value(u"attachments"_s), Value(std::move(attachments)));
    m.insert(Value(u"linkedTaskIds"_s), Value::stringList(note.linkedTaskIds()));
    m.insert(Value(u"isPinned"_s), Value(note.isPinned()));
    m.insert(Value(u"isArchived"_s), Value(note.isArchived()));
    // Not sent through utcText: midnight at +03:30 would be written there as 20:30 of the day
    // before. Without a date the key is still written, with a null that date() reads as none.
    m.insert(Value(u"todayDate"_s), note.todayDate() ? Value(note.todayDate()->toIso8601String()) : Value());
    m.insert(Value(u"showEveryDay"_s), Value(note.showEveryDay()));
    m.insert(Value(u"createdAt"_s), utcText(note.createdAt()));
    m.insert(Value(u"updatedAt"_s), utcText(note.updatedAt()));
    m.insert(Value(u"revision"_s), Value(note.revision()));
    return model;
}

QString NoteModel::id() const
{
    return text(field(_map, u"id"));
}

Note NoteModel::toEntity() const
{
    NoteFields f;
    f.id = text(field(_map, u"id"));
    f.title = text(field(_map, u"title"));
    f.content = text(field(_map, u"content"));
    f.tags = texts(field(_map, u"tags"));
    if (const Value *attachments = field(_map, u"attachments"); attachments && attachments->isAnyList()) {
        for (const Value &item : attachments->asList().value_or(ValueList{})) {
            // An item that is not a map is skipped, and the other attachments are still read.
            if (item.isMap())
                f.attachments.append(attachmentFromMap(item.toMap()));
        }
    }
    f.linkedTaskIds = texts(field(_map, u"linkedTaskIds"));
    f.isPinned = flag(field(_map, u"isPinned"));
    f.isArchived = flag(field(_map, u"isArchived"));
    f.todayDate = date(field(_map, u"todayDate"));
    f.showEveryDay = flag(field(_map, u"showEveryDay"));
    // One reading serves both fields, so a record that lacks both gets equal times. A record
    // without updatedAt counts as just changed and sorts ahead of older notes with the same pin
    // state.
    const DateTime now = DateTime::now();
    f.createdAt = date(field(_map, u"createdAt")).value_or(now);
    f.updatedAt = date(field(_map, u"updatedAt")).value_or(now);
    f.revision = wholeNumber(field(_map, u"revision"), 1);
    return Note(std::move(f));
}

NoteAttachment NoteModel::attachmentFromMap(const ValueMap &map)
{
    // Missing and empty differ here: a missing type becomes the generic one and a missing checksum
    // stays none, while an empty text is kept as empty.
    const Value *mime = field(map, u"mimeType");
    const Value *checksum = field(map, u"checksum");
    return NoteAttachment(text(field(map, u"id")), text(field(map, u"fileName")), text(field(map, u"uri")),
                          !mime || mime->isNull() ? u"application/octet-stream"_s : valueText(*mime),
                          wholeNumber(field(map, u"sizeBytes"), 0),
                          !checksum || checksum->isNull() ? std::nullopt : std::optional<QString>(valueText(*checksum)),
                          date(field(map, u"createdAt")).value_or(DateTime::now()));
}

Value NoteModel::attachmentToMap(const NoteAttachment &attachment)
{
    ValueMap m;
    m.insert(Value(u"id"_s), Value(attachment.id()));
    m.insert(Value(u"fileName"_s), Value(attachment.fileName()));
    m.insert(Value(u"uri"_s), Value(attachment.uri()));
    m.insert(Value(u"mimeType"_s), Value(attachment.mimeType()));
    m.insert(Value(u"sizeBytes"_s), Value(attachment.sizeBytes()));
    m.insert(Value(u"checksum"_s), attachment.checksum() ? Value(*attachment.checksum()) : Value());
    m.insert(Value(u"createdAt"_s), utcText(attachment.createdAt()));
    return Value(std::move(m));
}

} // namespace vevuvi
