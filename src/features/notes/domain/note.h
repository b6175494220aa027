#pragma once

#include "core/datetime/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi {

// A file attached to a note; kept as stored, never changed by the notes feature.
class NoteAttachment {
public:
    // Refuses a blank id, file name or uri, and a negative size (ArgumentError).
    NoteAttachment(QString id, QString fileName, QString uri, QString mimeType, qint64 sizeBytes,
                   std::optional<QString> checksum, DateTime createdAt);

    const QString &id() const noexcept { return _id; }
    const QString &fileName() const noexcept { return _fileName; }
    const QString &uri() const noexcept { return _uri; }
    const QString &mimeType() const noexcept { return _mimeType; }
    qint64 sizeBytes() const noexcept { return _sizeBytes; }
    const std::optional<QString> &checksum() const noexcept { return _checksum; }
    const DateTime &createdAt() const noexcept { return _createdAt; }

private:
    QString _id;
    QString _fileName;
    QString _uri;
    QString _mimeType;
    qint64 _sizeBytes = 0;
    std::optional<QString> _checksum;
    DateTime _createdAt;
};

// One checklist line of a note's content.
struct NoteChecklistItem {
    QString text;
    bool isChecked = false;

    friend bool operator==(const NoteChecklistItem &, const NoteChecklistItem &) = default;
};

// Everything a note is made from; the note checks it.
struct NoteFields {
    QString id;
    QString title;
    QString content;
    QStringList tags;
    QList<NoteAttachment> attachments;
    QStringList linkedTaskIds;
    bool isPinned = false;
    bool isArchived = false;
    std::optional<DateTime> todayDate;
    bool showEveryDay = false;
    DateTime createdAt;
    DateTime updatedAt;
    qint64 revision = 1;
};

// What copyWith changes; a field left out keeps the note's value. `todayDate` set to an empty
// optional clears the day.
struct NotePatch {
    std::optional<QString> title;
    std::optional<QString> content;
    std::optional<bool> isPinned;
    std::optional<bool> isArchived;
    std::optional<std::optional<DateTime>> todayDate;
    std::optional<bool> showEveryDay;
    std::optional<DateTime> updatedAt;
    std::optional<qint64> revision;
};

// A note: its title, rich content (see NoteRichDocumentCodec), tags in insertion order and
// flags. Two notes are equal when their id and revision are.
class Note {
public:
    // Refuses a blank id or a revision below 1 (ArgumentError naming the field).
    explicit Note(NoteFields fields);

    const QString &id() const noexcept { return _f->id; }
    const QString &title() const noexcept { return _f->title; }
    const QString &content() const noexcept { return _f->content; }
    // Insertion-ordered, without repeats.
    const QStringList &tags() const noexcept { return _f->tags; }
    const QList<NoteAttachment> &attachments() const noexcept { return _f->attachments; }
    const QStringList &linkedTaskIds() const noexcept { return _f->linkedTaskIds; }
    bool isPinned() const noexcept { return _f->isPinned; }
    bool isArchived() const noexcept { return _f->isArchived; }
    const std::optional<DateTime> &todayDate() const noexcept { return _f->todayDate; }
    bool showEveryDay() const noexcept { return _f->showEveryDay; }
    const DateTime &createdAt() const noexcept { return _f->createdAt; }
    const DateTime &updatedAt() const noexcept { return _f->updatedAt; }
    qint64 revision() const noexcept { return _f->revision; }
    const NoteFields &fields() const noexcept { return *_f; }

    Note copyWith(const NotePatch &patch) const;

    // One line of plain text, at most 140 code units and "…"; empty when there is none.
    QString preview() const;
    QList<NoteChecklistItem> checklistItems() const;
    // Same year, month and day as `todayDate`, each in its own zone.
    bool isAddedToDate(const DateTime &date) const;

    friend bool operator==(const Note &a, const Note &b) noexcept
    {
        return a._f->id == b._f->id && a._f->revision == b._f->revision;
    }
    // Swaps the shared fields alone, so moving notes around a list costs a pointer each.
    friend void swap(Note &a, Note &b) noexcept { a._f.swap(b._f); }

private:
    // Shared by the copies of a note: a note never changes.
    std::shared_ptr<const NoteFields> _f;
};

std::size_t qHash(const Note &note, std::size_t seed = 0) noexcept;

// The preview rule on a plain text: markers at line starts dropped, whitespace folded, cut at 140.
QString notePreviewOf(const QString &plainText);

} // namespace vevuvi

// One shared pointer: a list of notes moves its elements as bytes.
Q_DECLARE_TYPEINFO(vevuvi::Note, Q_RELOCATABLE_TYPE);
