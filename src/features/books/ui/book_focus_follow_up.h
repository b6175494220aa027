#pragma once

#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class BookQuickProgressPresenter;
class BookRepository;
class RecordBookProgress;
class ServiceLocator;

// The focus source type of a session on a book.
inline constexpr QStringView bookFocusSourceType = u"book";

// What the follow-up of a reading session uses. A follow-up whose services are missing ends at
// once.
struct BookFocusServices {
    std::shared_ptr<BookRepository> books;
    std::shared_ptr<RecordBookProgress> recordProgress;
    std::shared_ptr<BookQuickProgressPresenter> progressSheet;

    // The container's services (the sheet falls back to its empty form).
    static BookFocusServices of(ServiceLocator &container);
};

// After a finished focus session on a book: asks the book's quick progress sheet for the page
// reached and records it unless it is the current page, reporting a failed record as a 4 s
// message. Every step after a wait first checks that `timerPage` still lives.
QCoro::Task<void> handleBookFocusFinished(QWidget *timerPage, FocusSession session, BookFocusServices services);

// The setup of a 25-minute session on the book, not started at once; none for an unknown book.
QCoro::Task<std::optional<FocusSetupArguments>> bookFocusSetup(std::shared_ptr<BookRepository> books, QString bookId);

// Adds the book's follow-up and setup to the container's focus follow-ups, both on the
// container's services at the time they run.
void registerBookFocusSource(ServiceLocator &container);

} // namespace vevuvi
