#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/books/domain/book_note_kind.h"
#include "features/books/presentation/books_machine_ports.h"

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

class BookCoverImages;
class BookQuickProgressPresenter;

struct BooksPageInputs {
    PageContext context;
    QString bookId;
    OpenAction onAdd;
    OpenById onOpen;
    OpenAction onStatistics;
    OpenAction onEdit;
    // Opens "/focus" to read the book with focus (its title as the label).
    std::function<void(const QString &title)> onReadWithFocus;
    OpenAction onNotes;
    // Opens "/notes/new" for a note of the book.
    std::function<void(const QString &bookId, const QString &bookTitle, BookNoteKind kind)> onAddNote;
    OpenById onOpenNote;
    std::shared_ptr<BooksBlocPort> books;
    std::shared_ptr<BookReadingPlanBlocPort> readingPlan;
    std::shared_ptr<BookInsightsBlocPort> insights;
    std::shared_ptr<BookQuickProgressPresenter> progress;
    std::shared_ptr<BookCoverImages> covers;
};

} // namespace vevuvi
