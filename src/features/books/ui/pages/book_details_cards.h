#pragma once

#include "core/design_system/buttons/app_icon_button.h"
#include "features/books/domain/book.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/presentation/books_machine_ports.h"
#include "features/books/ui/books_parts.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppMotionController;
class AppText;
class BooksMetricPill;

// A card title row: an accent icon and a bold title.
QWidget *bookCardHeader(const QString &icon, const QString &title, QWidget *trailing = nullptr);

// One star of the rating: a change between outline and filled cross-fades over 160 ms, at once
// when motion is reduced.
class BookRatingStar final : public AppIconButton {
    Q_OBJECT

public:
    BookRatingStar(QString tooltip, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isFilled() const noexcept { return _filled; }
    void setFilled(bool filled, const QColor &filledColor, const QColor &outlineColor);
    // 0 shows the outline, 1 the filled star; between them both are drawn faded.
    AppMotionController *fade() const noexcept { return _fade; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppMotionController *_fade;
    bool _filled = false;
    bool _placed = false;
    QColor _filledColor;
    QColor _outlineColor;
};

// The user's rating of a book, one to five stars; a tap reports the star's number, "پاک کردن"
// reports none.
class BookRatingCard final : public BooksPanel {
    Q_OBJECT

public:
    BookRatingCard(Book book, std::function<void(std::optional<int>)> onRate, bool enabled = true,
                   QWidget *parent = nullptr);

    void setBook(const Book &book);
    void setInteractive(bool enabled);

    // How many stars are drawn filled.
    int filledStars() const;
    BookRatingStar *star(int n) const { return _stars.value(n - 1); }
    AppButton *clearButton() const noexcept { return _clear; }
    AppText *subtitle() const noexcept { return _subtitle; }

private:
    void refresh();

    Book _book;
    std::function<void(std::optional<int>)> _onRate;
    bool _enabled;
    AppText *_subtitle;
    AppButton *_clear;
    QList<BookRatingStar *> _stars;
};

// The way into the book's notes and quotes.
class BookNotesEntryCard final : public BooksPanel {
    Q_OBJECT

public:
    explicit BookNotesEntryCard(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> _onTap;
};

// The totals and the latest entries of a book's reading history, following the insights.
class BookReadingHistoryCard final : public BooksPanel {
    Q_OBJECT

public:
    static constexpr int shownRows = 5;

    explicit BookReadingHistoryCard(std::shared_ptr<BookInsightsBlocPort> insights, QWidget *parent = nullptr);

    // The progress pages taken oldest first, a running sum that never falls below 0.
    static int totalPages(const QList<BookReadingHistoryItem> &history);
    static Duration totalTime(const QList<BookReadingHistoryItem> &history);
    // The two lines of a history row.
    static QString rowTitle(const BookReadingHistoryItem &item);
    static QString rowSubtitle(const BookReadingHistoryItem &item);

    QString pagesText() const;
    QString timeText() const;
    // The texts shown under the totals: the row titles, the failure or the empty text.
    QStringList bodyTexts() const;
    bool isBusy() const;

private:
    void render();

    std::shared_ptr<BookInsightsBlocPort> _insights;
    QWidget *_spinner;
    BooksMetricPill *_pages;
    BooksMetricPill *_time;
    QWidget *_body;
    QStringList _bodyTexts;
};

} // namespace vevuvi
