#pragma once

#include "features/books/domain/book_note_kind.h"

#include <QString>

namespace vevuvi {

// Argument of "/notes/new" from a book's notes.
struct BookNoteEditorArguments {
    QString bookId;
    QString bookTitle;
    BookNoteKind kind = BookNoteKind::note;

    friend bool operator==(const BookNoteEditorArguments &, const BookNoteEditorArguments &) = default;
};

// Argument of "/notes/new" from a trip's notes.
struct TravelNoteEditorArguments {
    QString tripId;

    friend bool operator==(const TravelNoteEditorArguments &, const TravelNoteEditorArguments &) = default;
};

} // namespace vevuvi
