#pragma once

#include "core/shared/watch_handle.h"
#include "features/books/domain/book.h"
#include "features/books/domain/book_note_kind.h"
#include "features/books/presentation/books_machine_ports.h"
#include "features/notes/domain/repositories/note_repository.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppSelectionChip;
class AppText;
class BookCover;
class BookCoverImages;

// Opens a watch of the notes: every unarchived note at once and after each change.
using BookNotesWatch = std::function<WatchHandle(NotesListener, NotesErrorListener)>;

// One book's notes and quotes, filtered, with the buttons that start a new one. The notes stay
// in the notes feature; a note belongs to the book by its "book:<id>" tag.
class BookNotesPage final : public QWidget {
    Q_OBJECT

public:
    enum class Filter { all, notes, quotes };
    enum class View { loading, error, list, empty };

    BookNotesPage(Book book, std::function<void(BookNoteKind)> onCreateNote,
                  std::function<void(const QString &)> onOpenNote, std::shared_ptr<BookCoverImages> covers = {},
                  QWidget *parent = nullptr);

    static bool isQuote(const Note &note);
    // The book's unarchived notes, pinned first, each group the latest update first.
    static QList<Note> notesOf(const QList<Note> &notes, const QString &bookId);

    void setBook(const Book &book);
    // None while the watch has not answered.
    void setNotes(std::optional<QList<Note>> notes);
    void showLoadError();

    View view() const;
    Filter filter() const noexcept { return _filter; }
    void setFilter(Filter filter);
    QStringList chipLabels() const;
    // The visible notes' ids in order.
    QStringList shownIds() const;
    // The empty state's action label, when it shows.
    QString emptyAction() const;
    void create(BookNoteKind kind);
    void open(const QString &noteId);

private:
    void render();

    Book _book;
    std::function<void(BookNoteKind)> _onCreateNote;
    std::function<void(const QString &)> _onOpenNote;
    std::shared_ptr<BookCoverImages> _covers;
    Filter _filter = Filter::all;
    std::optional<QList<Note>> _notes;
    bool _failed = false;
    QList<Note> _kept;
    QList<Note> _shown;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_error = nullptr;
    QWidget *_content = nullptr;
    BookCover *_cover = nullptr;
    AppText *_title = nullptr;
    QList<AppSelectionChip *> _chips;
    QVBoxLayout *_list = nullptr;
    QPointer<QWidget> _emptyView;
    QString _emptyAction;
};

// The notes route: finds the book in the library machine, then shows its notes page; the watch
// of the notes opens with the route.
class BookNotesRoutePage final : public QWidget {
    Q_OBJECT

public:
    enum class View { loading, notFound, notes };

    BookNotesRoutePage(std::shared_ptr<BooksBlocPort> books, QString bookId, BookNotesWatch watch,
                       std::function<void(const Book &, BookNoteKind)> onCreateNote,
                       std::function<void(const QString &)> onOpenNote, std::shared_ptr<BookCoverImages> covers = {},
                       QWidget *parent = nullptr);

    View view() const;
    BookNotesPage *notesPage() const noexcept { return _page; }

private:
    void render();

    std::shared_ptr<BooksBlocPort> _books;
    QString _bookId;
    std::function<void(const Book &, BookNoteKind)> _onCreateNote;
    std::function<void(const QString &)> _onOpenNote;
    std::shared_ptr<BookCoverImages> _covers;
    std::optional<QList<Note>> _notes;
    bool _failed = false;
    WatchHandle _watch;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_notFound = nullptr;
    BookNotesPage *_page = nullptr;
};

} // namespace vevuvi
