/*
 * Shows the reading card and redraws it whenever the watched books, progress entries, goals or
 * sessions change. Each watch callback stores its list and calls render, which builds the day's
 * summary anew and picks one of three pages in a stack. The visible page is also the card's state:
 * card() reads it, and open() and start() decide by it what a press does. TodayBooksTarget::of
 * turns the summary into the bar's value and its label.
 */
#include "features/books/ui/today_books_card.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_formatters.h"
#include "features/books/ui/books_animated_progress.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Picks a single measure for the card: pages if there is a page target, else minutes, else
// progress through the whole book. Bar and label are set in the same branch, so they describe the
// same measure.
TodayBooksTarget TodayBooksTarget::of(const BookReadingPlanSummary &summary)
{
    std::optional<int> pageTarget = summary.requiredDailyPages;
    // When the finish date and the goal both ask for pages, the larger number wins: 12 required
    // with a goal of 20 gives 20, and 25 required gives 25. With only one of them, that one is
    // used.
    if (summary.goal && summary.goal->dailyPageTarget)
        pageTarget =
            pageTarget ? std::max(*pageTarget, *summary.goal->dailyPageTarget) : *summary.goal->dailyPageTarget;
    const std::optional<int> minuteTarget = summary.goal ? summary.goal->dailyMinuteTarget : std::nullopt;
    TodayBooksTarget target;
    // The check for at least 1 keeps the division away from zero and lets a zero page target fall
    // through to minutes. With 15 of 20 pages read, progress is 0.75; the cast to double prevents
    // an integer division that would give 0.
    if (pageTarget && *pageTarget >= 1) {
        target.progress = double(summary.pagesToday) / *pageTarget;
        target.label =
            StringX::persianNumber(summary.pagesToday) + u" / "_s + StringX::persianNumber(*pageTarget) + u" صفحه"_s;
    } else if (minuteTarget && *minuteTarget >= 1) {
        target.progress = double(summary.minutesToday) / *minuteTarget;
        target.label = StringX::persianNumber(summary.minutesToday) + u" / "_s + StringX::persianNumber(*minuteTarget)
                       + u" دقیقه"_s;
    } else {
        target.progress = summary.book.progress();
        target.label = BookFormatters::pages(summary.book);
    }
    // Reading past the target fills the bar and no more: 30 of 20 pages is 1.5 and becomes 1.0,
    // while the label still shows 30 / 20.
    target.progress = std::clamp(target.progress, 0.0, 1.0);
    return target;
}

namespace {

// The title's stretch takes the free width and pushes the end widget to the far side. Pass null
// for a row without one; otherwise the row becomes its parent.
QWidget *headingRow(QWidget *end)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new AppIconView(u"menu_book_rounded"_s, 20);
    icon->setColor(schemeOf(row).primary);
    icon->setFixedSize(36, 36);
    layout->addWidget(icon);
    layout->addWidget(appBoldText(u"کتاب‌ها"_s, TypeRole::titleSmall), 1, Qt::AlignVCenter);
    if (end)
        layout->addWidget(end);
    return row;
}

} // namespace

// The three pages are built before the watches are set up, because each watch callback calls
// render, which writes to those widgets. Keep that order, so that a callback arriving during setup
// finds them in place.
TodayBooksSection::TodayBooksSection(Sources sources, Actions actions, QWidget *parent)
    : QWidget(parent), _sources(std::move(sources)), _actions(std::move(actions))
{
    setObjectName(u"todayBooksSection"_s);
    setMinimumHeight(108);
    const QPointer<TodayBooksSection> self(this);
    _stack = new QStackedWidget;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addWidget(_stack);

    _loading = new QWidget;
    auto *loadingRow = new QHBoxLayout(_loading);
    loadingRow->setContentsMargins(1, 1, 1, 1);
    auto *spinner = new QProgressBar;
    // Equal minimum and maximum make the bar a busy indicator with no percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(20, 4);
    loadingRow->addWidget(spinner, 0, Qt::AlignVCenter);
    auto *loadingText = new AppText(u"در حال آماده‌سازی کتاب‌ها…"_s, TypeRole::bodyMedium);
    loadingText->setMaxLines(2);
    loadingRow->addWidget(loadingText, 1, Qt::AlignVCenter);
    _stack->addWidget(_loading);

    _empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(8);
    auto *chevron = new AppIconView(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron), 18);
    emptyColumn->addWidget(headingRow(chevron));
    auto *emptyText = new AppText(u"کتابی برای مطالعه امروز انتخاب نشده"_s, TypeRole::bodyMedium);
    emptyText->setObjectName(u"todayBooksEmptyText"_s);
    emptyText->setMaxLines(2);
    emptyText->setMuted(true);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    _stack->addWidget(_empty);

    _bookCard = new QWidget;
    auto *bookColumn = new QVBoxLayout(_bookCard);
    bookColumn->setContentsMargins(0, 0, 0, 0);
    bookColumn->setSpacing(6);
    auto *play = new AppIconButton(u"play_arrow_rounded"_s, u"شروع مطالعه"_s, [self] {
        if (self)
            self->start();
    });
    play->setObjectName(u"todayBooksStart"_s);
    bookColumn->addWidget(headingRow(play));
    _title = appBoldText(QString(), TypeRole::titleSmall);
    _title->setObjectName(u"todayBooksTitle"_s);
    _title->setMaxLines(1);
    bookColumn->addWidget(_title);
    _label = appBoldText(QString(), TypeRole::labelMedium);
    _label->setObjectName(u"todayBooksLabel"_s);
    _label->setMuted(true);
    _label->setMaxLines(1);
    bookColumn->addWidget(_label);
    _bar = new BooksAnimatedProgress(0, 6);
    bookColumn->addWidget(_bar);
    _stack->addWidget(_bookCard);

    // render calls now without a check, so an empty function is replaced before the first render.
    if (!_sources.now)
        _sources.now = [] { return DateTime::now(); };
    // Shared by all four watches, so a failure in one of them is enough for the empty page. The
    // flag is not set back, and lists that arrive later do not bring the book page up again.
    auto failed = [self](std::exception_ptr) {
        if (!self)
            return;
        self->_failed = true;
        self->render();
    };
    if (_sources.books) {
        _booksWatch = _sources.books->watchBooks(
            [self](const QList<Book> &list) {
                if (!self)
                    return;
                self->_bookList = list;
                self->render();
            },
            failed);
        _entriesWatch = _sources.books->watchProgressEntries(
            [self](const QList<ReadingProgressEntry> &list) {
                if (!self)
                    return;
                self->_entries = list;
                self->render();
            },
            failed);
    }
    // Goals and activity are optional: without them their lists stay empty and the summary is
    // built from what is there.
    if (_sources.goals) {
        _goalsWatch = _sources.goals->watchAll(
            [self](const QList<BookReadingGoal> &list) {
                if (!self)
                    return;
                self->_goalList = list;
                self->render();
            },
            failed);
    }
    if (_sources.activity) {
        _sessionsWatch = _sources.activity->watchAllSessions(
            [self](const QList<BookReadingSession> &list) {
                if (!self)
                    return;
                self->_sessions = list;
                self->render();
            },
            failed);
    }
    // Gives the card its first state: loading while the books have not arrived, or empty when
    // there is no summary builder.
    render();
}

TodayBooksSection::~TodayBooksSection() = default;

void TodayBooksSection::render()
{
    // Cleared first, so the early returns below leave no old summary behind for summary(), open()
    // or start().
    _summary.reset();
    if (_failed || !_sources.summaryBuilder) {
        _stack->setCurrentWidget(_empty);
        setCursor(Qt::PointingHandCursor);
        return;
    }
    // An empty optional means the books have not arrived, which differs from an arrived list with
    // no books. Only the books hold the card in loading; the other lists start empty and cause
    // another render when they come. The hand cursor is taken away because a press does nothing
    // yet.
    if (!_bookList) {
        _stack->setCurrentWidget(_loading);
        unsetCursor();
        return;
    }
    // The clock is read again at each render, so the summary belongs to the day of the update and
    // not to the day the card was made.
    _summary = _sources.summaryBuilder->build(*_bookList, _goalList, _sources.now(), _entries, _sessions);
    setCursor(Qt::PointingHandCursor);
    if (!_summary) {
        _stack->setCurrentWidget(_empty);
        return;
    }
    const TodayBooksTarget target = TodayBooksTarget::of(*_summary);
    _title->setText(BookCover::shownTitle(_summary->book.title));
    _label->setText(target.label);
    _bar->setValue(target.progress);
    _stack->setCurrentWidget(_bookCard);
}

// Derived from the stack itself, so there is no second state field to keep in step. A new page
// would be reported as book unless it gets its own test here.
TodayBooksSection::Card TodayBooksSection::card() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? Card::loading : current == _empty ? Card::empty : Card::book;
}

// Gives the text render last wrote, even while another page is showing; check card() first if that
// matters.
QString TodayBooksSection::shownLabel() const
{
    return _label->text();
}

double TodayBooksSection::shownProgress() const
{
    return _bar->value();
}

// Does what a press on the card means for the page being shown. The actions are checked because
// calling an empty std::function throws.
void TodayBooksSection::open()
{
    switch (card()) {
    case Card::loading:
        return;
    case Card::empty:
        if (_actions.openLibrary)
            _actions.openLibrary();
        return;
    case Card::book:
        if (_summary && _actions.openBook)
            _actions.openBook(_summary->book);
        return;
    }
}

// Does nothing unless a book is showing, so an outside caller may call it in any state.
void TodayBooksSection::start()
{
    if (card() == Card::book && _summary && _actions.startReading)
        _actions.startReading(_summary->book);
}

void TodayBooksSection::mouseReleaseEvent(QMouseEvent *event)
{
    // Other buttons do not open anything, but their release still goes on to the base class.
    if (event->button() == Qt::LeftButton)
        open();
    QWidget::mouseReleaseEvent(event);
}

void TodayBooksSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DideroZeduPalette calm = DideroZeduPalette::of(this);
    QPainterPath path;
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: at width 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200. The
    // fill comes first so that it does not cover the border.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(path, withOpacity(calm.glassFill, 0.85));
    painter.setPen(QPen(withOpacity(calm.glassTint, 0.6), 1));
    painter.drawPath(path);
}

} // namespace vevuvi
