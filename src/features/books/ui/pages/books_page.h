#pragma once

#include "features/books/domain/book.h"
#include "features/books/presentation/books_machine_ports.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace vevuvi {

class AppPullToRefresh;
class AppSegmentedControl;
class AppSelectionChip;
class BookCoverImages;
class BookLibraryCard;
class BookQuickProgressPresenter;
class LazyRowColumn;

namespace books_page {
class Hero;
}

struct BooksPageCallbacks {
    std::function<void()> create;
    std::function<void(const Book &)> openBook;
    std::function<void()> openStatistics;
};

// The book library: the hero with the current book, the view and status toolbar, and the books
// as a shelf grid or a list whose cards are built as they scroll into view.
class BooksPage final : public QWidget {
    Q_OBJECT

public:
    enum class ViewMode { shelf, list };
    enum class Body { loading, empty, noResults, shelf, list };

    BooksPage(std::shared_ptr<BooksBlocPort> books, BooksPageCallbacks callbacks,
              std::shared_ptr<BookQuickProgressPresenter> progress, std::shared_ptr<BookCoverImages> covers,
              QWidget *parent = nullptr);
    ~BooksPage() override;

    // Reading books first, then the rest, each the most recently active first.
    static QList<Book> shown(const QList<Book> &books, std::optional<BookStatus> filter);
    static int gridColumns(double width);
    static double cellRatio(double width);
    static int sideMargin(double width);
    static int entranceDelayMs(int index);

    Body body() const;
    ViewMode viewMode() const noexcept { return _mode; }
    void setViewMode(ViewMode mode);
    std::optional<BookStatus> filter() const noexcept { return _filter; }
    void setFilter(std::optional<BookStatus> filter);
    // The shown books' ids in order, and those whose cards are built.
    const QStringList &shownIds() const noexcept { return _shownIds; }
    QStringList builtCardIds() const;
    BookLibraryCard *card(const QString &bookId) const;

    QCoro::Task<void> recordProgress(Book book);
    bool isRecording() const noexcept { return _recording; }
    // Pull-to-refresh: asks the library to load again and keeps the indicator for 260 ms.
    QCoro::Task<void> refresh();
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void renderCards(const QList<Book> &books);
    void showMessage();
    QWidget *buildToolbar();
    QWidget *makeRow(int row, QWidget *parent);
    int currentColumns() const;

    std::shared_ptr<BooksBlocPort> _books;
    BooksPageCallbacks _callbacks;
    std::shared_ptr<BookQuickProgressPresenter> _progress;
    std::shared_ptr<BookCoverImages> _covers;
    ViewMode _mode = ViewMode::shelf;
    std::optional<BookStatus> _filter;
    bool _recording = false;
    std::optional<QString> _lastMessage;
    QList<Book> _shownBooks;
    QStringList _shownIds;
    int _columns = 0;
    QHash<QString, QPointer<BookLibraryCard>> _cards;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_content = nullptr;
    QScrollArea *_scroll = nullptr;
    AppPullToRefresh *_pull = nullptr;
    books_page::Hero *_hero = nullptr;
    AppSegmentedControl *_modes = nullptr;
    QList<QPair<std::optional<BookStatus>, AppSelectionChip *>> _chips;
    QStackedWidget *_bodyStack = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_noResults = nullptr;
    LazyRowColumn *_rows = nullptr;
    QWidget *_outer = nullptr;
};

} // namespace vevuvi
