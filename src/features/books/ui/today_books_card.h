#pragma once

#include "core/shared/watch_handle.h"
#include "features/books/domain/book.h"
#include "features/books/domain/book_reading_goal.h"
#include "features/books/domain/book_reading_plan.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppText;
class BookReadingActivityRepository;
class BookReadingGoalRepository;
class BookRepository;
class BookTodaySummaryBuilder;
class BooksAnimatedProgress;

// The share and the text the reading card shows for today's plan.
struct TodayBooksTarget {
    double progress = 0;
    QString label;

    static TodayBooksTarget of(const BookReadingPlanSummary &summary);
};

// Today's reading card: the book to read today with its day's progress and a start button, an
// invitation to the library when there is none, and a loading card before the books arrive.
// It follows the books, their progress, their goals and the reading sessions as they change.
class TodayBooksSection final : public QWidget {
    Q_OBJECT

public:
    enum class Card { loading, empty, book };

    struct Sources {
        std::shared_ptr<BookRepository> books;
        std::shared_ptr<BookReadingGoalRepository> goals;
        std::shared_ptr<BookReadingActivityRepository> activity;
        std::shared_ptr<BookTodaySummaryBuilder> summaryBuilder;
        std::function<DateTime()> now;
    };
    struct Actions {
        std::function<void(const Book &)> openBook;
        std::function<void(const Book &)> startReading;
        std::function<void()> openLibrary;
    };

    TodayBooksSection(Sources sources, Actions actions, QWidget *parent = nullptr);
    ~TodayBooksSection() override;

    Card card() const;
    const std::optional<BookReadingPlanSummary> &summary() const noexcept { return _summary; }
    QString shownLabel() const;
    double shownProgress() const;
    void open();
    void start();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    Sources _sources;
    Actions _actions;
    std::optional<QList<Book>> _bookList;
    QList<ReadingProgressEntry> _entries;
    QList<BookReadingGoal> _goalList;
    QList<BookReadingSession> _sessions;
    bool _failed = false;
    std::optional<BookReadingPlanSummary> _summary;
    WatchHandle _booksWatch;
    WatchHandle _entriesWatch;
    WatchHandle _goalsWatch;
    WatchHandle _sessionsWatch;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_bookCard = nullptr;
    AppText *_title = nullptr;
    AppText *_label = nullptr;
    BooksAnimatedProgress *_bar = nullptr;
};

} // namespace vevuvi
