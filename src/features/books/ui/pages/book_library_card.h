#pragma once

#include "features/books/domain/book.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class AppIconButton;
class AppText;
class BookCover;
class BookCoverImages;
class BooksAnimatedProgress;

// One book of the library, as a shelf cell (cover above its texts) or a list row. The whole card
// opens the book; its add control records reading.
class BookLibraryCard final : public QWidget {
    Q_OBJECT

public:
    BookLibraryCard(Book book, bool grid, std::shared_ptr<BookCoverImages> covers, std::function<void()> onTap,
                    std::function<void()> onRecord, QWidget *parent = nullptr);
    ~BookLibraryCard() override;

    // Shows the book's new values in place.
    void setBook(const Book &book);
    const Book &book() const noexcept { return _book; }
    bool isGrid() const noexcept { return _grid; }
    // The grid form shows it only with a total or a page read.
    bool hasRecordControl() const;
    void record();

    // "4/۵": the rating in ASCII digits.
    static QString ratingText(int rating);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeCover();

    Book _book;
    bool _grid;
    std::function<void()> _onTap;
    std::function<void()> _onRecord;
    BookCover *_cover = nullptr;
    AppText *_title = nullptr;
    AppText *_authors = nullptr;
    QWidget *_ratingRow = nullptr;
    AppText *_rating = nullptr;
    BooksAnimatedProgress *_bar = nullptr;
    QWidget *_pagesRow = nullptr;
    AppText *_pages = nullptr;
    AppText *_percent = nullptr;
    AppIconButton *_recordButton = nullptr;
    QWidget *_coverSlot = nullptr;
};

} // namespace vevuvi
