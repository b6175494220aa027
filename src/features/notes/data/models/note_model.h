#pragma once

#include "core/shared/value.h"
#include "features/notes/domain/note.h"

namespace vevuvi {

// The stored record of a note in the notes box, and of an attachment inside it.
class NoteModel {
public:
    NoteModel() = default;
    // The map with text keys; values unchanged.
    static NoteModel fromMap(const ValueMap &map);
    static NoteModel fromEntity(const Note &note);

    ValueMap toMap() const { return _map; }
    const ValueMap &map() const noexcept { return _map; }
    // The record's id as text; empty when missing.
    QString id() const;
    // Fails as the note's constructor does.
    Note toEntity() const;

    static NoteAttachment attachmentFromMap(const ValueMap &map);
    static Value attachmentToMap(const NoteAttachment &attachment);

private:
    ValueMap _map;
};

} // namespace vevuvi
