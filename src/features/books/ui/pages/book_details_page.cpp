/*
 * Shows one book, looked up by id in the books machine's state, as a scrolling page of cards with
 * a loading and a "not found" body beside it. A state change leads through onState to render,
 * which builds the widgets the first time the book is found and from then on only refills them.
 * User actions do not write to the widgets' data: they send an event to the machine or run a
 * callback, and the next state brings the result back through the same path. Layout is kept apart
 * from content: arrange decides sizes and columns from the width, while fill sets texts and
 * enabled states. The longer actions are coroutines, and the page may be destroyed while they
 * wait, so they hold a QPointer to it and check that before touching it again.
 */
#include "features/books/ui/pages/book_details_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/books/presentation/books_states.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_formatters.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/books_animated_progress.h"
#include "features/books/ui/books_parts.h"
#include "features/books/ui/pages/book_details_cards.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The order here is the order of the chips in the status card. The list is made on the first call
// and shared afterwards, so callers get a reference that stays valid.
const QList<QPair<BookStatus, QString>> &statusLabels()
{
    static const QList<QPair<BookStatus, QString>> labels{
        {BookStatus::wantToRead, u"می‌خواهم بخوانم"_s},
        {BookStatus::reading, u"در حال خواندن"_s},
        {BookStatus::paused, u"مکث کرده‌ام"_s},
        {BookStatus::completed, u"تمام‌شده"_s},
        {BookStatus::abandoned, u"رهاشده"_s},
    };
    return labels;
}

// Installs the layout on the card, so the card must not have one yet.
QVBoxLayout *cardColumn(QWidget *card, int top = 14)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, top, 16, 14);
    column->setSpacing(10);
    return column;
}

QFrame *divider(const QWidget *context)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // HexArgb is needed because the default form of QColor::name drops the alpha, which would lose
    // the 0.6 opacity. The colour is resolved once, when the line is made.
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(
        withOpacity(schemeOf(context).outlineVariant, 0.6).name(QColor::HexArgb)));
    return line;
}

// Dates are written in the Persian calendar.
QString compactDate(const DateTime &at)
{
    return DateFormatter::format(at, DateCalendarSystem::persian, AppDateFormatStyle::compact);
}

// The reading habit reminder: a tile that opens the habit editor.
class HabitTile final : public BooksPanel {
public:
    explicit HabitTile(std::function<void()> onTap) : BooksPanel(Tone::surface, 22), _onTap(std::move(onTap))
    {
        setObjectName(u"bookReadingHabitCard"_s);
        setCursor(Qt::PointingHandCursor);
        // Lets the tile take focus by Tab as well as by click; without focus keyPressEvent would
        // not be reached.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(u"یادآوری مطالعه"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        auto *icon = new AppIconView(u"repeat_rounded"_s, 24);
        icon->setColor(schemeOf(this).primary);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(appBoldText(u"یادآوری مطالعه"_s, TypeRole::titleMedium));
        auto *subtitle = appWrappedText(
            u"به‌صورت عادت ذخیره می‌شود؛ در صفحه بعد اعلان یا آلارم تمام‌صفحه را انتخاب کن."_s,
            TypeRole::bodySmall);
        subtitle->setMuted(true);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        auto *plus = new AppIconView(u"add_rounded"_s, 22);
        plus->setColor(schemeOf(this).primary);
        row->addWidget(plus, 0, Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Other buttons do nothing. The check on _onTap matters because calling an empty
        // std::function throws.
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Returning without the base handler leaves the event accepted, so a key that opened the
        // editor does not travel on to the parent widgets. Keys not handled here go to the base.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && _onTap) {
            _onTap();
            return;
        }
        BooksPanel::keyPressEvent(event);
    }

private:
    std::function<void()> _onTap;
};

} // namespace

// Takes shared ownership of the machines and helpers, so they live at least as long as the page.
// Only the frame and the three bodies are made here; the cards wait for build, which needs a book.
BookDetailsPage::BookDetailsPage(QString bookId, std::shared_ptr<BooksBlocPort> books,
                                 std::shared_ptr<BookReadingPlanBlocPort> readingPlan,
                                 std::shared_ptr<BookInsightsBlocPort> insights, BookDetailsCallbacks callbacks,
                                 std::shared_ptr<BookQuickProgressPresenter> progress,
                                 std::shared_ptr<BookCoverImages> covers, BookReadingPlanSheets sheets, QWidget *parent)
    : QWidget(parent),
      _bookId(std::move(bookId)),
      _books(std::move(books)),
      _readingPlan(std::move(readingPlan)),
      _insights(std::move(insights)),
      _callbacks(std::move(callbacks)),
      _progress(std::move(progress)),
      _covers(std::move(covers)),
      _sheets(std::move(sheets))
{
    setObjectName(u"bookDetailsPage"_s);
    CompactPageAppBarOptions barOptions;
    barOptions.subtitle = u"همان جایی که مطالعه را رها کردی"_s;
    barOptions.icon = u"auto_stories_rounded"_s;
    auto *bar = new CompactPageAppBar(u"جزئیات کتاب"_s, barOptions);

    // Holds the three bodies. The pointers to them are kept because body() tells which one is
    // showing by comparing pointers.
    _stack = new QStackedWidget;
    _loading = new QWidget;
    auto *loadingRow = new QHBoxLayout(_loading);
    loadingRow->addWidget(new AppProgressRing(32, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _missing = new QWidget;
    _missing->setObjectName(u"bookDetailsMissing"_s);
    auto *missingRow = new QHBoxLayout(_missing);
    auto *missingText = new AppText(u"کتاب پیدا نشد."_s, TypeRole::titleMedium);
    missingText->setMuted(true);
    missingRow->addWidget(missingText, 0, Qt::AlignCenter);
    _stack->addWidget(_missing);
    _contentHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(_contentHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_contentHolder);

    AppScaffoldOptions options;
    options.topBar = bar;
    options.backgroundColor = Qt::transparent;
    auto *scaffold = new AppScaffold(_stack, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    const QPointer<BookDetailsPage> self(this);
    if (_books) {
        // Passing the page as context ends the connection when the page is destroyed. Without a
        // books machine there is nothing to follow, and render keeps the loading body.
        connect(_books.get(), &StateMachineBase::changed, this, [self] {
            if (self)
                self->onState();
        });
    }
    // The machine may already hold the book, in which case no change signal need come; this first
    // call shows it at once. It runs after the stack is filled because render switches between its
    // bodies.
    render();
}

BookDetailsPage::~BookDetailsPage() = default;

// Returns a copy, so the result stays usable after the machine moves to another state, which the
// coroutines below rely on across a wait. It is empty without a machine or when the id is not in
// the list. A found book therefore also proves that _books is set.
std::optional<Book> BookDetailsPage::shownBook() const
{
    if (!_books)
        return std::nullopt;
    for (const Book &book : _books->state().books) {
        if (book.id == _bookId)
            return book;
    }
    return std::nullopt;
}

BookDetailsPage::Body BookDetailsPage::body() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? Body::loading : current == _missing ? Body::missing : Body::book;
}

// Reached only through the connection made in the constructor, so _books is set. The close after a
// deletion is tested first, because a missing book would otherwise just be shown as not found.
void BookDetailsPage::onState()
{
    const BooksState &state = _books->state();
    const std::optional<Book> book = shownBook();
    // Waits for a ready state without the book. For example, a saving state that still lists the
    // book passes by with the flag kept, and a following ready state without it closes the page.
    if (_closingAfterDelete && state.status == BooksStatus::ready && !book) {
        _closingAfterDelete = false;
        render();
        // The flag and the view are settled before this call, and the method returns right after
        // it, so the callback is free to move away from the page.
        if (_callbacks.close)
            _callbacks.close();
        return;
    }
    render();
    if (state.status == BooksStatus::failure && state.message) {
        // The deletion is no longer pending, so a later ready state without the book must not
        // close the page.
        _closingAfterDelete = false;
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = *state.message});
        return;
    }
    if (state.status == BooksStatus::ready && book && !_refreshQueued) {
        // One refresh of the plan and the insights for a burst of library states.
        _refreshQueued = true;
        const QPointer<BookDetailsPage> self(this);
        // A zero timer fires once control is back in the event loop. Three ready states arriving
        // before that find _refreshQueued set after the first, and so lead to one refresh instead
        // of three.
        QTimer::singleShot(0, this, [self] {
            if (!self)
                return;
            // Cleared before the events are sent, so a ready state that follows from them can
            // queue the next refresh.
            self->_refreshQueued = false;
            if (self->_readingPlan)
                self->_readingPlan->add(BookReadingPlanRefreshed{});
            if (self->_insights)
                self->_insights->add(BookInsightsRefreshed{});
        });
    }
}

// Can be called any number of times. If the book disappears the built cards are kept behind the
// other body, and they are reused if it comes back.
void BookDetailsPage::render()
{
    const std::optional<Book> book = shownBook();
    if (!book) {
        // A page without a machine counts as initial and shows the loading body. With a machine, a
        // missing book is reported as not found in any status other than initial or loading.
        const BooksStatus status = _books ? _books->state().status : BooksStatus::initial;
        const bool waiting = status == BooksStatus::initial || status == BooksStatus::loading;
        _stack->setCurrentWidget(waiting ? _loading : _missing);
        return;
    }
    if (!_built)
        build();
    // Filled before the body is raised, so it does not appear with empty or outdated texts.
    fill(*book);
    _stack->setCurrentWidget(_contentHolder);
}

// Runs once, from render, and only when the book is present: the lookup below is dereferenced
// without a check. It leaves most texts empty and relies on the fill that follows.
void BookDetailsPage::build()
{
    _built = true;
    const Book book = *shownBook();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"bookDetailsScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 16, 16, 40);
    _content = new QWidget;
    _content->setObjectName(u"bookDetailsContent"_s);
    // Limits the line length on large windows: in a page 1400 px wide the content stays at 1180
    // and the rest is left at the sides.
    _content->setMaximumWidth(1180);
    centre->addWidget(_content, 1, Qt::AlignTop);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The header: cover, title, authors, progress and the two actions.
    column->addWidget(buildHeader(book));

    // The cards: the primary list, then the secondary one.
    _primary = new QWidget;
    auto *primary = new QVBoxLayout(_primary);
    primary->setContentsMargins(0, 0, 0, 0);
    primary->setSpacing(12);
    _secondary = new QWidget;
    auto *secondary = new QVBoxLayout(_secondary);
    secondary->setContentsMargins(0, 0, 0, 0);
    secondary->setSpacing(12);

    buildPrimaryCards(primary, book);
    buildSecondaryCards(secondary);

    // One layout serves both arrangements: arrange turns its direction, so the cards need not be
    // moved between parents. The order of adding matters, as arrange addresses the primary list as
    // index 0 and the secondary one as index 1.
    _columns = new QBoxLayout(QBoxLayout::TopToBottom);
    _columns->setContentsMargins(0, 0, 0, 0);
    _columns->addWidget(_primary);
    _columns->addWidget(_secondary);
    column->addLayout(_columns);
    column->addStretch(1);

    scroll->setWidget(page);
    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    reveal.beginOffset = QPointF(0, 8);
    _contentHolder->layout()->addWidget(
        new AppFirstVisibleReveal(AppMotionContextKeys::bookDetails(_bookId), scroll, reveal));
    // Must come last, since it uses the columns, the header and the cover. The width may still be
    // provisional at this point; resizeEvent corrects the result.
    arrange();
}

// Returns the entrance wrapper for the column but keeps the inner panel in _header, because
// arrange needs the panel's own layout to set its padding. Title, authors, pages and percentage
// start empty and are set by fill.
QWidget *BookDetailsPage::buildHeader(const Book &book)
{
    const QPointer<BookDetailsPage> self(this);
    auto *header = new BooksPanel(BooksPanel::Tone::accent, 24);
    header->setObjectName(u"bookDetailsHeader"_s);
    _header = header;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(16);
    // Starts at the narrow size, 92 by 134. arrange enlarges it to 118 by 170 when the page is
    // wide.
    _cover = new BookCover({.title = book.title,
                            .coverSeed = book.coverSeed,
                            .coverUrl = book.coverUrl,
                            .width = 92,
                            .height = 134,
                            .radius = 16,
                            .raised = true},
                           _covers);
    headerRow->addWidget(new AppSharedElement(AppSharedElementTags::bookCover(_bookId), _cover), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    _title = appBoldText(QString(), TypeRole::headlineSmall);
    _title->setObjectName(u"bookDetailsTitle"_s);
    _title->setWordWrap(true);
    texts->addWidget(new AppSharedElement(AppSharedElementTags::bookTitle(_bookId), _title));
    _authors = new AppText(QString(), TypeRole::bodyMedium);
    _authors->setObjectName(u"bookDetailsAuthors"_s);
    _authors->setMuted(true);
    _authors->setWordWrap(true);
    texts->addWidget(_authors);
    _bar = new BooksAnimatedProgress(0, 7);
    _bar->setObjectName(u"bookDetailsProgress"_s);
    texts->addWidget(_bar);
    auto *pagesRow = new QHBoxLayout;
    pagesRow->setSpacing(8);
    _pages = new AppText(QString(), TypeRole::bodyMedium);
    _pages->setObjectName(u"bookDetailsPages"_s);
    pagesRow->addWidget(_pages);
    _percent = appBoldText(QString(), TypeRole::bodyMedium);
    _percent->setObjectName(u"bookDetailsPercent"_s);
    _percent->setColor(schemeOf(this).primary);
    pagesRow->addWidget(_percent);
    pagesRow->addStretch(1);
    texts->addLayout(pagesRow);
    auto *buttons = new WrappingRow(8);
    buttons->setPackedAtStart(true);
    // The button takes a plain function while recordProgress is a coroutine, so the task is handed
    // to spawnReported instead of being awaited here.
    _record = new PrimaryButton(u"ثبت مطالعه"_s, [self] {
        if (self)
            spawnReported(self->recordProgress());
    });
    _record->setObjectName(u"bookDetailsRecord"_s);
    _record->setIconName(u"bookmark_added_rounded"_s);
    _record->setFullWidth(false);
    buttons->addWidget(_record);
    _edit = new SecondaryButton(u"ویرایش"_s, [self] {
        if (self)
            spawnReported(self->edit());
    });
    _edit->setObjectName(u"bookDetailsEdit"_s);
    _edit->setIconName(u"edit_rounded"_s);
    _edit->setFullWidth(false);
    buttons->addWidget(_edit);
    texts->addWidget(buttons);
    texts->addStretch(1);
    headerRow->addLayout(texts, 1);
    return new BooksEntrance(header, 0);
}

// Adds the cards from top to bottom. The book is needed only to construct the rating card; what
// else depends on it is set later by fill.
void BookDetailsPage::buildPrimaryCards(QVBoxLayout *primary, const Book &book)
{
    const QPointer<BookDetailsPage> self(this);
    auto *statusCard = new BooksPanel(BooksPanel::Tone::surface, 22);
    statusCard->setObjectName(u"bookStatusCard"_s);
    auto *statusColumn = cardColumn(statusCard);
    statusColumn->addWidget(bookCardHeader(u"bookmark_rounded"_s, u"وضعیت مطالعه"_s));
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    for (const auto &[status, label] : statusLabels()) {
        // The init-capture gives each lambda its own copy of the status. The bool from the chip is
        // ignored: which chip is selected is decided by fill from the book's status, not by the
        // tap.
        auto *chip = new AppSelectionChip(label, false, [self, status = status](bool) {
            if (self)
                self->changeStatus(status);
        });
        chip->setObjectName(u"bookStatus:"_s + enumName(status));
        _chips.append({status, chip});
        chips->addWidget(chip);
    }
    statusColumn->addWidget(chips);
    primary->addWidget(new BooksEntrance(statusCard, 70));

    // The callback returns a task, so the card is able to wait until the reading has ended. If the
    // page is gone the task finishes at once.
    _plan = new BookReadingPlanCard(
        _readingPlan,
        [self]() -> QCoro::Task<void> {
            if (self)
                co_await self->startReading();
        },
        _sheets);
    primary->addWidget(_plan);
    primary->addWidget(new BooksEntrance(new HabitTile([self] {
                                             if (self)
                                                 self->openHabit();
                                         }),
                                         100));
    // Stars and the clear button use the same event: tapping the fourth star sends 4, clearing
    // sends an empty value. The card gets its new rating back through fill.
    _rating = new BookRatingCard(book, [self](std::optional<int> rating) {
        if (self && self->_books)
            self->_books->add(BookRatingChanged{self->_bookId, rating});
    });
    primary->addWidget(new BooksEntrance(_rating, 120));
    primary->addStretch(1);
}

// Takes no book: the history card works from the insights machine, and the details and description
// are set by fill.
void BookDetailsPage::buildSecondaryCards(QVBoxLayout *secondary)
{
    const QPointer<BookDetailsPage> self(this);
    secondary->addWidget(new BooksEntrance(new BookNotesEntryCard([self] {
                                               if (self)
                                                   self->openNotes();
                                           }),
                                           140));
    _history = new BookReadingHistoryCard(_insights);
    secondary->addWidget(new BooksEntrance(_history, 160));
    auto *detailsCard = new BooksPanel(BooksPanel::Tone::surface, 22);
    detailsCard->setObjectName(u"bookDetailsCard"_s);
    auto *detailsColumn = cardColumn(detailsCard);
    detailsColumn->addWidget(bookCardHeader(u"info_outline_rounded"_s, u"مشخصات"_s));
    // The rows have a widget of their own, so fill can empty it without touching the card's title.
    _detailsBody = new QWidget;
    auto *detailsBody = new QVBoxLayout(_detailsBody);
    detailsBody->setContentsMargins(0, 0, 0, 0);
    detailsBody->setSpacing(8);
    detailsColumn->addWidget(_detailsBody);
    secondary->addWidget(new BooksEntrance(detailsCard, 180));
    _descriptionCard = new BooksPanel(BooksPanel::Tone::surface, 22);
    _descriptionCard->setObjectName(u"bookDescriptionCard"_s);
    auto *descriptionColumn = cardColumn(_descriptionCard);
    descriptionColumn->addWidget(bookCardHeader(u"menu_book_rounded"_s, u"درباره کتاب"_s));
    _description = appWrappedText(QString(), TypeRole::bodyMedium);
    _description->setObjectName(u"bookDescription"_s);
    descriptionColumn->addWidget(_description);
    secondary->addWidget(new BooksEntrance(_descriptionCard, 190));
    _delete = new AppTextButton(u"حذف از کتابخانه"_s, [self] {
        if (self)
            spawnReported(self->deleteBook());
    });
    _delete->setObjectName(u"bookDetailsDelete"_s);
    _delete->setIconName(u"delete_outline_rounded"_s);
    const QColor danger = DideroZeduPalette::of(this).danger;
    _delete->setColors(std::nullopt, danger);
    _delete->setFullWidth(false);
    secondary->addWidget(_delete, 0, Qt::AlignLeading);
    secondary->addStretch(1);
}

// Copies the book and the machine's status into the widgets. It needs _books and a finished build,
// and it runs on each state that has the book, so the detail rows are replaced only when their
// text differs.
void BookDetailsPage::fill(const Book &book)
{
    const BooksStatus status = _books->state().status;
    // While the machine loads or saves, the controls that change the book are disabled, so another
    // change is not started from them on top of the running one.
    const bool busy = status == BooksStatus::loading || status == BooksStatus::saving;
    // The size is taken from the current spec because arrange owns it. Fixed numbers such as 92 by
    // 134 would shrink the cover of a wide page at the next state.
    _cover->setSpec({.title = book.title,
                     .coverSeed = book.coverSeed,
                     .coverUrl = book.coverUrl,
                     .width = _cover->spec().width,
                     .height = _cover->spec().height,
                     .radius = 16,
                     .raised = true});
    _title->setText(BookCover::shownTitle(book.title));
    _authors->setText(BookFormatters::authors(book));
    // Without a total page count there is no share to show, so the bar and the percentage are
    // hidden while the pages text remains.
    _bar->setVisible(book.totalPages.has_value());
    _bar->setValue(book.progress());
    _pages->setText(BookFormatters::pages(book));
    _percent->setVisible(book.totalPages.has_value());
    _percent->setText(BookFormatters::progress(book));
    _record->setEnabled(!busy);
    _edit->setEnabled(!busy);
    for (const auto &[chipStatus, chip] : _chips) {
        const bool selected = chipStatus == book.status;
        chip->setSelected(selected);
        // The chip of the current status is disabled too, so it cannot be tapped off and leave the
        // book without a selected status.
        chip->setEnabled(!busy && !selected);
    }
    _rating->setBook(book);
    _rating->setInteractive(!busy);
    _delete->setEnabled(!busy);

    const QList<QPair<QString, QString>> rows = detailRows(book);
    QStringList texts;
    for (const auto &[label, value] : rows)
        texts.append(label + u": "_s + value);
    if (rows.isEmpty())
        texts.append(u"هنوز جزئیات بیشتری برای این کتاب ثبت نشده."_s);
    // The joined texts serve as the key for a rebuild. They hold at least one entry, the empty
    // text if there are no rows, so the first fill differs from an empty list and creates the
    // body.
    if (texts != _detailTexts) {
        _detailTexts = texts;
        QLayout *body = _detailsBody->layout();
        // takeAt only detaches the layout item, and deleting the item does not delete its widget.
        // The widget is deleted separately, or the old row would remain visible in the body.
        while (QLayoutItem *item = body->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (rows.isEmpty()) {
            auto *none = appWrappedText(texts.front(), TypeRole::bodyMedium);
            none->setMuted(true);
            body->addWidget(none);
        }
        // This list and the next run in parallel: a row's label is looked up in labels and its
        // position picks the icon. The year label is at index 1 and gets the calendar icon. The
        // labels must match those of detailRows exactly; an unknown one gives index -1 and an
        // empty icon name.
        static const QStringList icons{u"edit_note_rounded"_s, u"calendar_month_rounded"_s, u"play_circle_rounded"_s,
                                       u"done_all_rounded"_s,  u"schedule_rounded"_s,       u"fingerprint_rounded"_s};
        static const QStringList labels{u"ناشر"_s,         u"سال انتشار"_s,   u"شروع مطالعه"_s,
                                        u"پایان مطالعه"_s, u"آخرین مطالعه"_s, u"ISBN"_s};
        for (const auto &[label, value] : rows) {
            body->addWidget(divider(this));
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            auto *icon = new AppIconView(icons.value(labels.indexOf(label)), 18);
            icon->setColor(mutedColor(this));
            line->addWidget(icon);
            auto *name = new AppText(label, TypeRole::bodyMedium);
            name->setMuted(true);
            line->addWidget(name);
            line->addStretch(1);
            auto *shown = appBoldText(value, TypeRole::bodyMedium);
            shown->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            line->addWidget(shown);
            body->addWidget(row);
        }
    }
    // A description of only spaces counts as none and hides the card. Trimming is used just for
    // this test; the text is shown as stored.
    const bool described = book.description && !book.description->trimmed().isEmpty();
    _descriptionCard->setVisible(described);
    if (described)
        _description->setText(*book.description);
}

// A field that is not set gives no row, so the result may be empty; fill then shows a sentence
// instead. A new label here also needs an entry in both lists in fill.
QList<QPair<QString, QString>> BookDetailsPage::detailRows(const Book &book)
{
    QList<QPair<QString, QString>> rows;
    if (book.publisher)
        rows.append({u"ناشر"_s, *book.publisher});
    if (book.publishedYear)
        rows.append({u"سال انتشار"_s, StringX::toPersianDigits(QString::number(*book.publishedYear))});
    if (book.startedAt)
        rows.append({u"شروع مطالعه"_s, compactDate(*book.startedAt)});
    if (book.finishedAt)
        rows.append({u"پایان مطالعه"_s, compactDate(*book.finishedAt)});
    if (book.lastReadAt)
        rows.append({u"آخرین مطالعه"_s, compactDate(*book.lastReadAt)});
    // One row at most: with both numbers present the 13-digit one is shown and the other left out.
    if (book.isbn13 || book.isbn10)
        rows.append({u"ISBN"_s, book.isbn13 ? *book.isbn13 : *book.isbn10});
    return rows;
}

// Describes the rows as last filled, each as "label: value", or the single sentence for a book
// without details.
QStringList BookDetailsPage::detailTexts() const
{
    return _detailTexts;
}

// Applies everything that depends on the width, in both directions, so it can be repeated freely.
// Before build there are no columns and it does nothing.
void BookDetailsPage::arrange()
{
    if (!_columns)
        return;
    const bool wide = isWide(width());
    // Remembered so that resizeEvent can tell when the width has crossed the limit.
    _twoColumns = wide;
    _columns->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _columns->setSpacing(wide ? 16 : 12);
    // In the wide form the columns share the width 6 to 5: of 1116 px, 16 go to the gap and the
    // remaining 1100 split into 600 and 500, as far as minimum sizes allow. Zero removes the
    // shares again when stacked.
    _columns->setStretch(0, wide ? 6 : 0);
    _columns->setStretch(1, wide ? 5 : 0);
    // Side by side, the shorter column keeps its own height at the top instead of being stretched
    // to the taller one. Stacked, the empty alignment lets both fill their cells.
    _columns->setAlignment(_primary, wide ? Qt::AlignTop : Qt::Alignment());
    _columns->setAlignment(_secondary, wide ? Qt::AlignTop : Qt::Alignment());
    if (auto *centre = qobject_cast<QHBoxLayout *>(_content->parentWidget()->layout())) {
        const int side = wide ? 28 : 16;
        centre->setContentsMargins(side, 16, side, 40);
    }
    if (auto *row = qobject_cast<QHBoxLayout *>(_header->layout())) {
        const int padding = wide ? 18 : 16;
        row->setContentsMargins(padding, padding, padding, padding);
    }
    const double coverWidth = wide ? 118 : 92;
    // Skips the cover when it already has the right size, as after a build on a narrow page.
    // Otherwise the spec and the widget's fixed size change together, so the drawing and the space
    // reserved for it agree.
    if (_cover->spec().width != coverWidth) {
        BookCover::Spec spec = _cover->spec();
        spec.width = coverWidth;
        spec.height = wide ? 170 : 134;
        _cover->setSpec(spec);
        _cover->setFixedSize(int(spec.width), int(spec.height));
    }
}

void BookDetailsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While dragging a window edge most widths change nothing here; work is done only when the
    // column form switches. The second branch covers the first resize, whose old size is invalid
    // with a width of -1, and replaces what build arranged from a provisional width.
    if (_columns && isWide(event->size().width()) != _twoColumns)
        arrange();
    else if (_columns && event->oldSize().width() < 0)
        arrange();
}

// Gives null before build, when there are no chips yet.
AppSelectionChip *BookDetailsPage::statusChip(BookStatus status) const
{
    for (const auto &[chipStatus, chip] : _chips) {
        if (chipStatus == status)
            return chip;
    }
    return nullptr;
}

QWidget *BookDetailsPage::progressBar() const
{
    return _bar;
}

HabitEditorPrefill BookDetailsPage::habitPrefill(const Book &book)
{
    HabitEditorPrefill prefill;
    prefill.title = u"مطالعه "_s + book.title;
    prefill.description = u"مطالعه کتاب «"_s + book.title + u"»"_s;
    prefill.unit = u"جلسه"_s;
    prefill.iconCodePoint = 63668;
    // The value does not fit a signed 32-bit integer; as qint64 it stays positive.
    prefill.colorValue = qint64(0xFF4A6FA5);
    return prefill;
}

// Sends nothing if the book has gone or already has this status. The chips are not changed here;
// they follow with the next state.
void BookDetailsPage::changeStatus(BookStatus status)
{
    const std::optional<Book> book = shownBook();
    if (!book || book->status == status)
        return;
    _books->add(BookStatusChanged{_bookId, status});
}

void BookDetailsPage::openHabit()
{
    // The book is looked up at the moment of the tap, so the prefill carries its current title and
    // not the one from build.
    if (const std::optional<Book> book = shownBook(); book && _callbacks.createHabit)
        _callbacks.createHabit(habitPrefill(*book));
}

void BookDetailsPage::openNotes()
{
    if (const std::optional<Book> book = shownBook(); book && _callbacks.openNotes)
        _callbacks.openNotes(*book);
}

QCoro::Task<void> BookDetailsPage::recordProgress()
{
    const std::optional<Book> book = shownBook();
    // _progressOpen keeps a second tap from opening another dialog while one is waiting for its
    // answer.
    if (_progressOpen || !book || !_progress)
        co_return;
    _progressOpen = true;
    const QPointer<BookDetailsPage> self(this);
    // Resets the flag on each way out after this point, including an exception from the dialog.
    // The page may be gone by then, hence the check.
    auto clear = qScopeGuard([self] {
        if (self)
            self->_progressOpen = false;
    });
    // The coroutine holds its own reference, so the presenter outlives the wait even if the page
    // and its member are destroyed.
    std::shared_ptr<BookQuickProgressPresenter> progress = _progress;
    const std::optional<BookQuickProgressResult> result = co_await progress->show(*book, this);
    // Without a result or with an unchanged page there is nothing to record. With the book at page
    // 40, an answer of 40 ends here, while 55 sends an event with 55 and the chosen mode.
    if (!self || !result || result->page == book->currentPage)
        co_return;
    self->_books->add(BookProgressRecorded{book->id, result->page, result->mode});
}

QCoro::Task<void> BookDetailsPage::edit()
{
    const std::optional<Book> book = shownBook();
    if (!book || !_callbacks.edit)
        co_return;
    const QPointer<BookDetailsPage> self(this);
    // Copied into the coroutine, because the member would be destroyed with the page while the
    // editor is still running.
    auto editor = _callbacks.edit;
    co_await editor(*book);
    // The editor returns no result, so the page cannot tell whether something was saved; it sends
    // the event whenever the editor ends normally.
    if (self)
        self->_books->add(BooksStarted{});
}

// Only asks and sends the event. Closing the page is left to onState, which waits until the book
// has left the list.
QCoro::Task<void> BookDetailsPage::deleteBook()
{
    const std::optional<Book> book = shownBook();
    if (!book)
        co_return;
    const QString title = u"حذف از کتابخانه؟"_s;
    const QString message =
        u"«"_s + book->title
        + u"» و تاریخچه پیشرفت آن حذف می‌شود. یادداشت‌ها و نقل‌قول‌های مرتبط در بخش یادداشت‌ها باقی می‌مانند."_s;
    const QPointer<BookDetailsPage> self(this);
    bool yes = false;
    // A supplied confirm callback takes the place of the standard dialog. It is copied for the
    // same reason as the editor callback.
    if (_callbacks.confirm) {
        auto confirm = _callbacks.confirm;
        yes = co_await confirm(this, title, message);
    } else {
        yes = co_await ConfirmationDialog::show(this, title, message, u"حذف کتاب"_s);
    }
    if (!yes || !self)
        co_return;
    // Set before the event is sent: if the machine publishes its states during add, onState must
    // already see the flag.
    self->_closingAfterDelete = true;
    self->_books->add(BookDeleted{self->_bookId});
}

// Runs the reading callback to its end, then asks only for new insights, which the history card
// displays. It is awaited by the plan card's callback.
QCoro::Task<void> BookDetailsPage::startReading()
{
    const std::optional<Book> book = shownBook();
    if (!book || !_callbacks.startReading)
        co_return;
    const QPointer<BookDetailsPage> self(this);
    auto start = _callbacks.startReading;
    co_await start(*book);
    if (self && self->_insights)
        self->_insights->add(BookInsightsRefreshed{});
}

} // namespace vevuvi
