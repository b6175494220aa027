/*
 * Builds a focusable widget that shows one book in either of two layouts, picked at construction,
 * and reports taps and record requests through two callbacks. The constructor creates the child
 * widgets once and ends in refresh(), which writes the book's values into them; setBook() swaps
 * the stored book and runs refresh() again, so the widgets are reused and not rebuilt. _grid
 * decides the layout, what refresh() writes, whether paintEvent() draws a panel and when recording
 * is allowed. In the grid form the cover has no layout around it, so a resize runs placeCover() to
 * size it.
 */
#include "features/books/ui/pages/book_library_card.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_formatters.h"
#include "features/books/ui/books_animated_progress.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Takes the title, seed and URL from the book and leaves the geometry to the caller, so both
// layouts share one mapping. setBook() copies the same three fields by hand; another field taken
// from the book has to be added in both places.
BookCover::Spec coverSpec(const Book &book, double width, double height, double radius, bool raised)
{
    return {.title = book.title,
            .coverSeed = book.coverSeed,
            .coverUrl = book.coverUrl,
            .width = width,
            .height = height,
            .radius = radius,
            .raised = raised};
}

} // namespace

// The body reads _book and not book, which has been moved from once the initialiser list has run.
// covers is handed on to the BookCover and not kept here.
BookLibraryCard::BookLibraryCard(Book book, bool grid, std::shared_ptr<BookCoverImages> covers,
                                 std::function<void()> onTap, std::function<void()> onRecord, QWidget *parent)
    : QWidget(parent), _book(std::move(book)), _grid(grid), _onTap(std::move(onTap)), _onRecord(std::move(onRecord))
{
    setObjectName(u"bookLibraryCard"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_book.title);

    _title = appBoldText(QString(), grid ? TypeRole::titleSmall : TypeRole::titleMedium);
    _title->setObjectName(u"bookCardTitle"_s);
    _title->setMaxLines(2);
    _authors = new AppText(QString(), TypeRole::bodySmall);
    _authors->setObjectName(u"bookCardAuthors"_s);
    _authors->setMuted(true);
    _authors->setMaxLines(1);
    _ratingRow = new QWidget;
    auto *ratingLayout = new QHBoxLayout(_ratingRow);
    ratingLayout->setContentsMargins(0, 0, 0, 0);
    ratingLayout->setSpacing(4);
    auto *star = new AppIconView(u"star_rounded"_s, 14);
    star->setColor(DideroZeduPalette::of(this).warning);
    ratingLayout->addWidget(star);
    _rating = new AppText(QString(), TypeRole::labelMedium);
    _rating->setObjectName(u"bookCardRating"_s);
    ratingLayout->addWidget(_rating);
    ratingLayout->addStretch(1);
    _bar = new BooksAnimatedProgress(_book.progress(), 9);
    _pagesRow = new QWidget;
    auto *pagesLayout = new QHBoxLayout(_pagesRow);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(6);
    _pages = new AppText(QString(), TypeRole::labelMedium);
    _pages->setObjectName(u"bookCardPages"_s);
    _pages->setMaxLines(1);
    _percent = appBoldText(QString(), TypeRole::labelMedium);
    _percent->setObjectName(u"bookCardPercent"_s);
    _percent->setColor(schemeOf(this).primary);
    // The button's handler holds a guarded pointer, so a call that comes after the card is gone
    // does nothing.
    const QPointer<BookLibraryCard> self(this);
    _recordButton = new AppIconButton(u"add_circle_outline_rounded"_s, u"ثبت مطالعه"_s, [self] {
        if (self)
            self->record();
    });
    _recordButton->setObjectName(u"bookCardRecord"_s);

    if (grid) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        // The slot takes the height that the texts leave over. The cover is a plain child of it
        // without a layout, which leaves placeCover() free to set its size; 74 by 106 is just the
        // starting size.
        _coverSlot = new QWidget;
        _coverSlot->setMinimumHeight(60);
        _cover = new BookCover(coverSpec(_book, 74, 106, 15, true), covers, _coverSlot);
        column->addWidget(_coverSlot, 1);
        column->addWidget(_title);
        column->addWidget(_authors);
        column->addWidget(_ratingRow);
        column->addWidget(_bar);
        _pages->hide();
        pagesLayout->addWidget(_percent);
        pagesLayout->addStretch(1);
        pagesLayout->addWidget(_recordButton);
        column->addWidget(_pagesRow);
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        _cover = new BookCover(coverSpec(_book, 66, 94, 13, false), covers);
        row->addWidget(_cover, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(_title);
        column->addWidget(_authors);
        column->addWidget(_ratingRow);
        column->addWidget(_bar);
        pagesLayout->addWidget(_pages, 1);
        pagesLayout->addWidget(_percent);
        column->addWidget(_pagesRow);
        column->addStretch(1);
        row->addLayout(column, 1);
        row->addWidget(_recordButton, 0, Qt::AlignVCenter);
    }
    // Runs after both branches because setVisible(true) on a widget without a parent would open it
    // as a window of its own. By now the layouts have given the rows their parents.
    refresh();
}

BookLibraryCard::~BookLibraryCard() = default;

QString BookLibraryCard::ratingText(int rating)
{
    return StringX::persianNumber(rating) + u"/۵"_s;
}

void BookLibraryCard::setBook(const Book &book)
{
    if (book == _book)
        return;
    _book = book;
    // Starts from the cover's current spec, so the width and height chosen by placeCover(), the
    // radius and the raised flag survive a change of book.
    auto spec = _cover->spec();
    spec.title = _book.title;
    spec.coverSeed = _book.coverSeed;
    spec.coverUrl = _book.coverUrl;
    _cover->setSpec(spec);
    refresh();
}

// A list row has the control in every case. A grid cell with no total and current page 0 has none;
// with no total and current page 12 it does.
bool BookLibraryCard::hasRecordControl() const
{
    return !_grid || _book.totalPages.has_value() || _book.currentPage > 0;
}

void BookLibraryCard::record()
{
    // The condition is checked here too because record() is public and can be called while the
    // button is hidden.
    if (hasRecordControl() && _onRecord)
        _onRecord();
}

void BookLibraryCard::refresh()
{
    setAccessibleName(_book.title);
    _title->setText(BookCover::shownTitle(_book.title));
    _authors->setText(BookFormatters::authors(_book));
    _ratingRow->setVisible(_book.rating.has_value());
    if (_book.rating)
        _rating->setText(ratingText(*_book.rating));
    const bool hasTotal = _book.totalPages.has_value();
    _bar->setVisible(hasTotal);
    _bar->setValue(_book.progress());
    if (_grid) {
        // This row holds both the text and the record button, so the two appear and vanish
        // together. Without a total there is no share to show, and the text falls back to the
        // current page number.
        _pagesRow->setVisible(hasRecordControl());
        _percent->setText(hasTotal ? BookFormatters::progress(_book)
                                   : StringX::persianNumber(_book.currentPage) + u" صفحه"_s);
    } else {
        _pages->setText(BookFormatters::pages(_book));
        _percent->setVisible(hasTotal);
        _percent->setText(BookFormatters::progress(_book));
    }
}

void BookLibraryCard::placeCover()
{
    // A list row has no slot; its cover is placed by the row layout.
    if (!_coverSlot)
        return;
    const double height = _coverSlot->height();
    const double space = _coverSlot->width();
    // Aims at 0.7 of the height, with a floor of 74, and lets the slot's width win over both. A
    // slot 200 wide and 120 high gives 84; at 60 high the 42 is raised to 74; a slot 70 wide caps
    // it at 70.
    const double width = std::min(space, std::max(74.0, height * 0.7));
    auto spec = _cover->spec();
    if (std::abs(spec.width - width) < 0.5 && std::abs(spec.height - height) < 0.5)
        return;
    spec.width = width;
    spec.height = height;
    _cover->setSpec(spec);
    _cover->move(int((space - width) / 2), 0);
}

void BookLibraryCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt lets the layout handle a resize before this handler runs, so the slot already has its new
    // size here.
    placeCover();
}

void BookLibraryCard::paintEvent(QPaintEvent *)
{
    if (_grid)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DideroZeduPalette calm = DideroZeduPalette::of(this);
    QPainterPath path;
    // The inset of half a pixel keeps the one pixel border inside the widget: at a width of 300
    // the path runs from 0.5 to 299.5 and the stroke covers 0 to 300.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    painter.fillPath(path, withOpacity(calm.glassFill, 0.70));
    painter.setPen(QPen(withOpacity(calm.glassTint, 0.55), 1));
    painter.drawPath(path);
}

void BookLibraryCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the card, so a press that is dragged off it does not open the
    // book.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    QWidget::mouseReleaseEvent(event);
}

void BookLibraryCard::keyPressEvent(QKeyEvent *event)
{
    // The keys are consumed just when there is a callback; otherwise they go on to the base class,
    // which lets a parent handle them.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && _onTap) {
        _onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vevuvi
