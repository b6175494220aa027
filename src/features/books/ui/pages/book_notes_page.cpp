/*
 * Shows the notes and quotes of one book in two layers. The route widget finds the book by id in
 * the shared machine state, listens to the notes watch and feeds both into an inner page, which it
 * creates the first time the book is found. The inner page filters and sorts the notes itself and
 * rebuilds its list from scratch. In each layer the setters and listeners store state first and
 * render() then picks what to show, so events may come in either order. Notes that are not set
 * mean no answer yet, which differs from an empty list.
 */
#include "features/books/ui/pages/book_notes_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/books/presentation/books_states.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/books_parts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Marks a note as a quote. isQuote() looks for this exact tag, so changing the text would turn
// existing quotes into plain notes here.
const QString quoteTag = u"book-quote"_s;

// A note of the book: its kind, pin, title, preview and last change; the whole card opens it.
class NoteCard final : public BooksPanel {
public:
    // Reads the note once and keeps just the callback. The card has no way to update, so a changed
    // note shows up when the page's render() replaces the cards.
    NoteCard(const Note &note, std::function<void()> open) : BooksPanel(Tone::glass, 22), _open(std::move(open))
    {
        setObjectName(u"bookNoteCard"_s);
        setCursor(Qt::PointingHandCursor);
        const bool quote = BookNotesPage::isQuote(note);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        row->addWidget(new StateIconCircle(quote ? u"format_quote_rounded"_s : u"sticky_note_2_rounded"_s, 42, 20,
                                           StateIconCircle::Tone::primary),
                       0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(6);
        if (note.isPinned()) {
            auto *pin = new AppIconView(u"push_pin_rounded"_s, 16);
            pin->setObjectName(u"bookNotePin"_s);
            pin->setColor(schemeOf(this).primary);
            titleRow->addWidget(pin);
        }
        // Trimming first makes a title of nothing but spaces count as empty, so it gets the
        // fallback text for its kind.
        const QString title = note.title().trimmed();
        auto *titleText = appBoldText(title.isEmpty() ? (quote ? u"نقل‌قول"_s : u"بدون عنوان"_s) : title,
                                      TypeRole::titleSmall);
        titleText->setMaxLines(1);
        titleRow->addWidget(titleText, 1);
        texts->addLayout(titleRow);
        const QString preview = note.preview();
        if (!preview.isEmpty()) {
            auto *previewText = appWrappedText(preview, TypeRole::bodyMedium);
            // Quotes get one line more than plain notes and a muted colour; a note with an empty
            // preview gets no label at all, which avoids a gap in the column.
            previewText->setMaxLines(quote ? 3 : 2);
            if (quote)
                previewText->setMuted(true);
            texts->addWidget(previewText);
        }
        auto *time =
            new AppText(DateFormatter::format(note.updatedAt(), AppDateFormatStyle::compact), TypeRole::bodySmall);
        time->setMuted(true);
        texts->addWidget(time);
        row->addLayout(texts, 1);
        row->addWidget(new AppIconView(u"chevron_left_rounded"_s, 20), 0, Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must end inside the card, so dragging off cancels the tap. The base handler
        // is not called, so the event stays accepted here and does not travel on to the parent.
        if (rect().contains(event->position().toPoint()) && _open)
            _open();
    }

private:
    std::function<void()> _open;
};

// Returns the holder and not the child. Callers must keep this pointer, because it is the holder
// that goes into the stack and is later compared with currentWidget(). The holder has no parent
// until the stack takes it.
QWidget *centred(QWidget *child)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

BookNotesPage::BookNotesPage(Book book, std::function<void(BookNoteKind)> onCreateNote,
                             std::function<void(const QString &)> onOpenNote, std::shared_ptr<BookCoverImages> covers,
                             QWidget *parent)
    : QWidget(parent),
      _book(std::move(book)),
      _onCreateNote(std::move(onCreateNote)),
      _onOpenNote(std::move(onOpenNote)),
      _covers(std::move(covers))
{
    setObjectName(u"bookNotesPage"_s);
    const QPointer<BookNotesPage> self(this);
    // The order of insertion matters: loading is index 0, the error is 1 and the scrolling list is
    // 2, and render() selects the list by that number.
    _stack = new QStackedWidget;
    _loading = centred(new AppDeferredBusyIndicator);
    _loading->setObjectName(u"bookNotesLoading"_s);
    _stack->addWidget(_loading);
    auto *error = new EmptyState(
        u"یادداشت‌ها بارگذاری نشدند"_s,
        u"اطلاعات اصلی یادداشت‌ها دست‌نخورده باقی مانده‌اند."_s,
        u"error_outline_rounded"_s);
    error->setMaximumWidth(520);
    _error = centred(error);
    _error->setObjectName(u"bookNotesError"_s);
    _stack->addWidget(_error);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"bookNotesScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(16, 14, 16, 0);
    _content = new QWidget;
    // Caps the reading width. With 1000 pixels available the margins leave 968, the content takes
    // 760 and the stretches on both sides share the other 208, which keeps the column centred.
    _content->setMaximumWidth(760);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *header = new BooksPanel(BooksPanel::Tone::glass, 24);
    header->setObjectName(u"bookNotesHeader"_s);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 14, 16, 14);
    headerRow->setSpacing(14);
    // The values are positional, in the order title, seed, URL, width, height, radius, raised.
    // Swapping two numeric fields of the spec would still compile and give a wrong shape.
    // setBook() repeats the same geometry, so change both together.
    _cover = new BookCover({_book.title, _book.coverSeed, _book.coverUrl, 58, 84, 12, true}, _covers);
    headerRow->addWidget(_cover, 0, Qt::AlignTop);
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(6);
    _title = appBoldText(BookCover::shownTitle(_book.title), TypeRole::titleMedium);
    _title->setMaxLines(2);
    headerTexts->addWidget(_title);
    auto *reminder = appWrappedText(
        u"یادداشت‌ها در بخش اصلی «یادداشت‌ها» هم باقی می‌مانند."_s);
    reminder->setMuted(true);
    headerTexts->addWidget(reminder);
    headerTexts->addStretch(1);
    headerRow->addLayout(headerTexts, 1);
    column->addWidget(new BooksEntrance(header, 0));

    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(10);
    // Both buttons lead to create() and differ in the kind they pass on. The guarded pointer turns
    // a late click into a no-op once the page is gone.
    auto *newNote = new SecondaryButton(u"یادداشت جدید"_s, [self] {
        if (self)
            self->create(BookNoteKind::note);
    });
    newNote->setObjectName(u"bookNotesNewNote"_s);
    newNote->setIconName(u"edit_note_rounded"_s);
    auto *newQuote = new AppButton(AppButtonVariant::secondary, u"ثبت نقل‌قول"_s, [self] {
        if (self)
            self->create(BookNoteKind::quote);
    });
    newQuote->setObjectName(u"bookNotesNewQuote"_s);
    newQuote->setIconName(u"format_quote_rounded"_s);
    actionRow->addWidget(newNote, 1);
    actionRow->addWidget(newQuote, 1);
    column->addWidget(new BooksEntrance(actions, 60));

    // The chips start at the reading side.
    auto *chipLine = new QWidget;
    auto *chips = new QHBoxLayout(chipLine);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    // Must follow the order of the Filter enum, because render() turns a chip's index back into a
    // filter and picks its label by the same index.
    for (const Filter filter : {Filter::all, Filter::notes, Filter::quotes}) {
        // The chip's own value is ignored. Tapping the selected chip again sets the same filter,
        // and render() marks it selected once more, so one filter stays active. The text starts
        // empty because the counts are not known yet.
        auto *chip = new AppSelectionChip(QString(), filter == _filter, [self, filter](bool) {
            if (self)
                self->setFilter(filter);
        });
        chip->setObjectName(u"bookNotesFilter"_s);
        _chips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addWidget(new BooksEntrance(chipLine, 100));

    auto *list = new QWidget;
    _list = new QVBoxLayout(list);
    _list->setContentsMargins(0, 0, 0, 96);
    _list->setSpacing(10);
    column->addWidget(list, 1);
    holderRow->addStretch(0);
    holderRow->addWidget(_content, 1);
    holderRow->addStretch(0);
    scroll->setWidget(holder);
    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    // The list is wrapped for the reveal and no member keeps the wrapper, which is why render()
    // reaches this entry by index.
    _stack->addWidget(
        new AppFirstVisibleReveal(AppMotionContextKeys::entity(u"book-notes"_s, _book.id), scroll, reveal));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    // No notes have been set at this point, so the first render ends at the loading view.
    render();
}

// Any note without the tag counts as a plain note, so each note falls into exactly one of the two
// kinds.
bool BookNotesPage::isQuote(const Note &note)
{
    return note.tags().contains(quoteTag);
}

// Matches on the whole tag: for the id "b7" a note needs "book:b7". A note may carry several book
// tags and then shows up under each of those books. The result is a new list and the input is left
// alone.
QList<Note> BookNotesPage::notesOf(const QList<Note> &notes, const QString &bookId)
{
    const QString tag = u"book:"_s + bookId;
    QList<Note> kept;
    for (const Note &note : notes) {
        if (!note.isArchived() && note.tags().contains(tag))
            kept.append(note);
    }
    // A pinned note from last week comes before an unpinned one from today; the time decides only
    // within the same pin state. Notes with equal pin state and time keep their input order, so
    // they do not jump about between renders.
    std::stable_sort(kept.begin(), kept.end(), [](const Note &a, const Note &b) {
        if (a.isPinned() != b.isPinned())
            return a.isPinned();
        return a.updatedAt().isAfter(b.updatedAt());
    });
    return kept;
}

// Keeps the notes and the filter. The render is needed because the book's id decides which of the
// stored notes belong to the page.
void BookNotesPage::setBook(const Book &book)
{
    _book = book;
    _cover->setSpec({book.title, book.coverSeed, book.coverUrl, 58, 84, 12, true});
    _title->setText(BookCover::shownTitle(book.title));
    render();
}

// New notes also clear an earlier failure, so the page recovers by itself when the watch delivers
// again. Passing no value brings back the loading view.
void BookNotesPage::setNotes(std::optional<QList<Note>> notes)
{
    _notes = std::move(notes);
    _failed = false;
    render();
}

void BookNotesPage::showLoadError()
{
    // The stored notes are kept, but render() tests this flag first, so the error covers them
    // until setNotes() is called.
    _failed = true;
    render();
}

// Derived from the stack instead of a separate field, so it cannot drift from what is on screen.
// Any widget other than the two known holders is the list entry, where _shown tells an empty list
// from a filled one.
BookNotesPage::View BookNotesPage::view() const
{
    QWidget *current = _stack->currentWidget();
    if (current == _loading)
        return View::loading;
    if (current == _error)
        return View::error;
    return _shown.isEmpty() ? View::empty : View::list;
}

void BookNotesPage::setFilter(Filter filter)
{
    _filter = filter;
    render();
}

// The labels are empty strings until the first notes arrive, because render() writes them after
// its loading and error exits.
QStringList BookNotesPage::chipLabels() const
{
    QStringList labels;
    for (const AppSelectionChip *chip : _chips)
        labels.append(chip->text());
    return labels;
}

QStringList BookNotesPage::shownIds() const
{
    QStringList ids;
    for (const Note &note : _shown)
        ids.append(note.id());
    return ids;
}

QString BookNotesPage::emptyAction() const
{
    // _emptyView is a guarded pointer that turns null when render() deletes the widget, so the
    // text left in _emptyAction is not reported once a filled list has replaced it.
    return _emptyView ? _emptyAction : QString();
}

void BookNotesPage::create(BookNoteKind kind)
{
    if (_onCreateNote)
        _onCreateNote(kind);
}

void BookNotesPage::open(const QString &noteId)
{
    if (_onOpenNote)
        _onOpenNote(noteId);
}

// A failure wins over everything, then missing notes, then the list. The two early exits leave the
// chips and the list as they were.
void BookNotesPage::render()
{
    if (_failed) {
        _stack->setCurrentWidget(_error);
        return;
    }
    if (!_notes) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    _stack->setCurrentIndex(2);
    _kept = notesOf(*_notes, _book.id);
    // Counts over _kept, before the filter, so the chips show the same totals whichever one is
    // selected. With five notes of which two are quotes they read 5, 3 and 2.
    int quotes = 0;
    for (const Note &note : std::as_const(_kept))
        quotes += isQuote(note) ? 1 : 0;
    const int all = int(_kept.size());
    const QString labels[] = {u"همه ("_s + StringX::persianNumber(all) + u")"_s,
                              u"یادداشت‌ها ("_s + StringX::persianNumber(all - quotes) + u")"_s,
                              u"نقل‌قول‌ها ("_s + StringX::persianNumber(quotes) + u")"_s};
    for (int i = 0; i < _chips.size(); ++i) {
        _chips[i]->setText(labels[i]);
        // The new text may be wider or narrower, so the layout is told to ask for the chip's size
        // again.
        _chips[i]->updateGeometry();
        _chips[i]->setSelected(Filter(i) == _filter);
    }
    _shown.clear();
    for (const Note &note : std::as_const(_kept)) {
        const bool quote = isQuote(note);
        // For the notes filter the left side is false, which keeps whatever is not a quote; for
        // the quotes filter it is true and keeps the quotes.
        if (_filter == Filter::all || (_filter == Filter::quotes) == quote)
            _shown.append(note);
    }
    // takeAt() hands the item to the caller, so both the widget and its item are deleted here. A
    // stretch has no widget, and deleting null does nothing. The loop ends when the layout returns
    // null.
    while (QLayoutItem *item = _list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QPointer<BookNotesPage> self(this);
    if (_shown.isEmpty()) {
        const bool quotesOnly = _filter == Filter::quotes;
        _emptyAction = quotesOnly ? u"ثبت نقل‌قول"_s : u"یادداشت جدید"_s;
        // The button of the empty state starts what the filter is about: a quote under the quotes
        // filter, a plain note under the other two.
        const BookNoteKind kind = quotesOnly ? BookNoteKind::quote : BookNoteKind::note;
        auto *empty = new EmptyState(
            quotesOnly ? u"هنوز نقل‌قولی ثبت نکردی"_s : u"این بخش هنوز خالی است"_s,
            quotesOnly
                ? u"جمله‌ای که ارزش نگه‌داشتن دارد را همین‌جا ثبت کن."_s
                : u"ایده، برداشت یا نکته‌ای که از کتاب گرفتی را نگه دار."_s,
            quotesOnly ? u"format_quote_rounded"_s : u"sticky_note_2_rounded"_s, _emptyAction, [self, kind] {
                if (self)
                    self->create(kind);
            });
        empty->setMaximumWidth(520);
        empty->setObjectName(u"bookNotesEmpty"_s);
        _emptyView = empty;
        _list->addWidget(empty, 0, Qt::AlignHCenter);
        return;
    }
    for (int i = 0; i < _shown.size(); ++i) {
        // The handler captures the id by value and not the index, since _shown is rebuilt on the
        // next render and the index could then mean another note.
        const QString id = _shown[i].id();
        auto *noteCard = new NoteCard(_shown[i], [self, id] {
            if (self)
                self->open(id);
        });
        // The second argument grows by 35 a card, 0, 35, 70 and so on, and stays at 175 from the
        // sixth card on, so it does not keep growing with a long list.
        _list->addWidget(new BooksEntrance(noteCard, 35 * std::min(i, 5)));
    }
    // Takes up the spare height so that a few cards stay at the top instead of spreading out.
    _list->addStretch(1);
}

BookNotesRoutePage::BookNotesRoutePage(std::shared_ptr<BooksBlocPort> books, QString bookId, BookNotesWatch watch,
                                       std::function<void(const Book &, BookNoteKind)> onCreateNote,
                                       std::function<void(const QString &)> onOpenNote,
                                       std::shared_ptr<BookCoverImages> covers, QWidget *parent)
    : QWidget(parent),
      _books(std::move(books)),
      _bookId(std::move(bookId)),
      _onCreateNote(std::move(onCreateNote)),
      _onOpenNote(std::move(onOpenNote)),
      _covers(std::move(covers))
{
    setObjectName(u"bookNotesRoutePage"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"چیزهایی که می‌خواهی از این کتاب با خودت نگه داری"_s;
    bar.icon = u"format_quote_rounded"_s;
    auto *appBar = new CompactPageAppBar(u"یادداشت‌ها و نقل‌قول‌ها"_s, bar);
    _stack = new QStackedWidget;
    _loading = centred(new AppDeferredBusyIndicator);
    _loading->setObjectName(u"bookNotesRouteLoading"_s);
    _stack->addWidget(_loading);
    _notFound = centred(appWrappedText(u"کتاب پیدا نشد."_s, TypeRole::bodyLarge));
    _notFound->setObjectName(u"bookNotesNotFound"_s);
    _stack->addWidget(_notFound);
    AppScaffoldOptions options;
    options.topBar = appBar;
    options.backgroundColor = Qt::transparent;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    const QPointer<BookNotesRoutePage> self(this);
    // Each change of the machine runs the whole lookup again. Using this as the context object
    // also ends the connection when the route is destroyed.
    connect(_books.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    if (watch) {
        // The listeners can run before the book is found, when there is no page yet. They
        // therefore store the result in the route and pass it on only if a page exists; render()
        // hands the stored result to a page it creates later.
        _watch = watch(
            [self](const QList<Note> &notes) {
                if (!self)
                    return;
                self->_notes = notes;
                self->_failed = false;
                if (self->_page)
                    self->_page->setNotes(notes);
            },
            [self](std::exception_ptr) {
                if (!self)
                    return;
                self->_failed = true;
                if (self->_page)
                    self->_page->showLoadError();
            });
    } else {
        // Without a watch no answer will ever come. An empty list makes the page show its empty
        // state, where no value would leave it loading.
        _notes = QList<Note>{};
    }
    render();
}

BookNotesRoutePage::View BookNotesRoutePage::view() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? View::loading : current == _notFound ? View::notFound : View::notes;
}

void BookNotesRoutePage::render()
{
    const BooksState &state = _books->state();
    std::optional<Book> found;
    for (const Book &book : state.books) {
        if (book.id == _bookId) {
            found = book;
            break;
        }
    }
    // A missing book means waiting while the machine is initial or loading, and not found in any
    // other status. A page that already exists is kept in the stack, so it can be shown again if
    // the book returns.
    if (!found) {
        const bool waiting = state.status == BooksStatus::initial || state.status == BooksStatus::loading;
        _stack->setCurrentWidget(waiting ? _loading : _notFound);
        return;
    }
    if (!_page) {
        const QPointer<BookNotesRoutePage> self(this);
        _page = new BookNotesPage(
            *found,
            [self](BookNoteKind kind) {
                if (!self || !self->_onCreateNote)
                    return;
                // Looks the book up at the moment of the tap, so the callback gets its current
                // values and not the copy from when the page was made. If the book has gone by
                // then, nothing happens.
                for (const Book &book : self->_books->state().books) {
                    if (book.id == self->_bookId) {
                        self->_onCreateNote(book, kind);
                        return;
                    }
                }
            },
            _onOpenNote, _covers);
        // The order matters: setNotes() clears the page's failure flag, so a stored failure has to
        // be applied after it. The other way round, a watch that failed before the book was found
        // would leave the page loading.
        _page->setNotes(_notes);
        if (_failed)
            _page->showLoadError();
        _stack->addWidget(_page);
    } else {
        // The same page is updated on later changes, so the chosen filter survives them.
        _page->setBook(*found);
    }
    _stack->setCurrentWidget(_page);
}

} // namespace vevuvi
