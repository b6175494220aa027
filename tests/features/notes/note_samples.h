/*
 * Builds a valid note from defaults, so a test names only the fields it cares about; creation is
 * fixed an hour before the default update time.
 */
#pragma once

#include "features/notes/domain/note.h"

namespace vevuvi::testing {

inline Note sampleNote(QString id = QStringLiteral("n1"), QString title = QStringLiteral("t"),
                       QString content = QStringLiteral("c"), DateTime updatedAt = DateTime::utc(2024, 3, 1, 10))
{
    NoteFields f;
    f.id = std::move(id);
    f.title = std::move(title);
    f.content = std::move(content);
    f.createdAt = DateTime::utc(2024, 3, 1, 9);
    f.updatedAt = updatedAt;
    return Note(std::move(f));
}

} // namespace vevuvi::testing
