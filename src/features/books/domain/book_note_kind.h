#pragma once

namespace vevuvi {

// The kind of a note taken from a book.
enum class BookNoteKind { note, quote };

} // namespace vevuvi
