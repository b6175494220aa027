/*
 * Keeps the book library's widgets in step with the state of a books machine and sends what the
 * user does back to it. The constructor builds every view once; after that each change signal
 * leads to render(), which picks the loading, empty, no-results or rows view, and renderCards()
 * decides between updating built cards and laying out new rows. Rows are made lazily by makeRow(),
 * which reads _shownBooks and _columns, so both must be set before the row column is reset. Taps
 * on cards carry a book id back and look the book up in the current state, and recordProgress()
 * ends by adding an event whose effect returns through the same signal.
 */
#include "features/books/ui/pages/books_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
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
#include "features/books/ui/pages/book_library_card.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace books_page {

// The current book with its progress and a way to go on, or a welcome.
class Hero final : public BooksPanel {
public:
    // Builds the widgets for both faces of the panel, with and without a current book, and leaves
    // the texts empty; setSummary() fills them and hides what the present face doesn't use.
    Hero(std::function<void()> record, std::function<void()> statistics) : BooksPanel(BooksPanel::Tone::accent, 26)
    {
        setObjectName(u"booksHero"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(20, 18, 20, 18);
        row->setSpacing(18);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(8);
        _heading = appBoldText(QString(), TypeRole::titleLarge);
        _heading->setObjectName(u"booksHeroHeading"_s);
        texts->addWidget(_heading);
        _title = appBoldText(QString(), TypeRole::titleMedium);
        _title->setObjectName(u"booksHeroTitle"_s);
        _title->setMaxLines(2);
        texts->addWidget(_title);
        _text = appWrappedText(QString());
        _text->setObjectName(u"booksHeroText"_s);
        _text->setMuted(true);
        texts->addWidget(_text);
        _bar = new BooksAnimatedProgress(0, 9);
        texts->addWidget(_bar);
        auto *pagesRow = new QHBoxLayout;
        _pages = new AppText(QString(), TypeRole::bodyMedium);
        _pages->setObjectName(u"booksHeroPages"_s);
        pagesRow->addWidget(_pages);
        _percent = appBoldText(QString(), TypeRole::bodyMedium);
        _percent->setColor(schemeOf(this).primary);
        pagesRow->addWidget(_percent);
        pagesRow->addStretch(1);
        texts->addLayout(pagesRow);
        _record = new SecondaryButton(u"ثبت ادامه مطالعه"_s, std::move(record));
        _record->setObjectName(u"booksHeroRecord"_s);
        _record->setIconName(u"play_arrow_rounded"_s);
        _record->setFullWidth(false);
        texts->addWidget(_record, 0, Qt::AlignLeading);
        auto *pills = new WrappingRow(8);
        pills->setPackedAtStart(true);
        _first = new BooksMetricPill(u"auto_stories_rounded"_s, QString());
        _first->setObjectName(u"booksHeroFirstMetric"_s);
        _second = new BooksMetricPill(u"menu_book_rounded"_s, QString());
        _second->setObjectName(u"booksHeroSecondMetric"_s);
        pills->addWidget(_first);
        pills->addWidget(_second);
        texts->addWidget(pills);
        auto *insights = new AppTextButton(u"دیدن روند مطالعه"_s, std::move(statistics));
        insights->setObjectName(u"booksHeroStatistics"_s);
        insights->setIconName(u"insights_rounded"_s);
        insights->setFullWidth(false);
        texts->addWidget(insights, 0, Qt::AlignLeading);
        row->addLayout(texts, 1);
        _art = new BooksHeroIllustration(92);
        row->addWidget(_art, 0, Qt::AlignTop);
    }

    // Without a summary a default one stands in, so the panel takes the same path as for a library
    // with no current book. `book` refers into the local copy `shown`, which must therefore
    // outlive each use of it below.
    void setSummary(const std::optional<BookLibrarySummary> &summary)
    {
        const BookLibrarySummary shown = summary.value_or(BookLibrarySummary{});
        const std::optional<Book> &book = shown.currentBook;
        const QString month = StringX::persianNumber(shown.pagesThisMonth) + u" صفحه این ماه"_s;
        _title->setVisible(book.has_value());
        _text->setVisible(!book);
        _record->setVisible(book.has_value());
        // Progress bar and percentage need a total page count; a current book without one still
        // shows its pages text and the record button.
        _bar->setVisible(book && book->totalPages);
        _pages->setVisible(book.has_value());
        _percent->setVisible(book && book->totalPages);
        if (!book) {
            _heading->setText(u"یک گوشه آرام برای کتاب‌هایت 📚"_s);
            _text->setText(
                u"کتاب‌هایت را اضافه کن؛ تارنل فقط کمک می‌کند از همان‌جایی که بودی ادامه بدهی."_s);
            _first->setText(StringX::persianNumber(shown.totalBooks) + u" کتاب"_s);
        } else {
            _heading->setText(u"ادامه‌ی آرام مطالعه"_s);
            _title->setText(BookCover::shownTitle(book->title));
            _bar->setValue(book->progress());
            _pages->setText(BookFormatters::pages(*book));
            _percent->setText(BookFormatters::progress(*book));
            _first->setText(StringX::persianNumber(shown.readingBooks) + u" در حال خواندن"_s);
        }
        // The second pill shows the month's pages on both faces, so it is set outside the
        // branches.
        _second->setText(month);
    }

    AppText *heading() const { return _heading; }
    AppText *firstMetric() const { return _first->label(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        BooksPanel::resizeEvent(event);
        // The 40 is the left and right margin of 20 set in the constructor, so the threshold is on
        // the width left for content: a panel 760 wide leaves 720 and counts as wide, one of 759
        // doesn't.
        const bool wide = contentsRect().width() - 40 >= 720;
        _art->setArtSize(wide ? 126 : 92);
        if (auto *row = qobject_cast<QHBoxLayout *>(layout()))
            row->setSpacing(wide ? 18 : 8);
    }

private:
    AppText *_heading;
    AppText *_title;
    AppText *_text;
    BooksAnimatedProgress *_bar;
    AppText *_pages;
    AppText *_percent;
    AppButton *_record;
    BooksMetricPill *_first;
    BooksMetricPill *_second;
    BooksHeroIllustration *_art;
};

// One shelf row: `columns` cells of the same width, the height following the cell ratio.
class ShelfRow final : public QWidget {
public:
    // Becomes the Qt parent of the cells, so they are deleted with the row. `columns` must be at
    // least 1, as cellWidth() divides by it; it may exceed the number of cells in a last, partly
    // filled row.
    ShelfRow(QList<QWidget *> cells, int columns) : _cells(std::move(cells)), _columns(columns)
    {
        for (QWidget *cell : _cells)
            cell->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    // Cell width divided by the width-to-height ratio, cut to whole pixels. With 5 columns in 800
    // pixels a cell is (800 - 40) / 5 = 152 wide, the ratio is 0.6, and the row becomes 253 high.
    int heightForWidth(int width) const override
    {
        return int(cellWidth(width) / BooksPage::cellRatio(std::min(width, 1180)));
    }
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const double cell = cellWidth(width());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Cells are placed by hand, so the right-to-left order must be mirrored here too. At width
        // 800 with 5 columns, cell 1 has x = 162: left to right it starts there, right to left at
        // 800 - 162 - 152 = 486. A short last row keeps the normal cell width and leaves the rest
        // empty.
        for (int i = 0; i < _cells.size(); ++i) {
            const double x = i * (cell + 10);
            const int left = int(rtl ? width() - x - cell : x);
            _cells[i]->setGeometry(left, 0, int(cell), height());
        }
    }

private:
    // There is a gap of 10 between neighbours but none at the edges, hence one gap fewer than
    // columns.
    double cellWidth(int width) const { return (width - 10.0 * (_columns - 1)) / _columns; }

    QList<QWidget *> _cells;
    int _columns;
};

} // namespace books_page

using namespace books_page;

BooksPage::BooksPage(std::shared_ptr<BooksBlocPort> books, BooksPageCallbacks callbacks,
                     std::shared_ptr<BookQuickProgressPresenter> progress, std::shared_ptr<BookCoverImages> covers,
                     QWidget *parent)
    : QWidget(parent),
      _books(std::move(books)),
      _callbacks(std::move(callbacks)),
      _progress(std::move(progress)),
      _covers(std::move(covers))
{
    setObjectName(u"booksPage"_s);
    // Callbacks held by child widgets and by coroutines take this guarded pointer instead of
    // `this`; it turns null once the page is destroyed, and they test it before touching a member.
    const QPointer<BooksPage> self(this);
    auto create = [self] {
        if (self && self->_callbacks.create)
            self->_callbacks.create();
    };
    auto statistics = [self] {
        if (self && self->_callbacks.openStatistics)
            self->_callbacks.openStatistics();
    };
    auto *insightsAction = new AppIconButton(u"insights_rounded"_s, u"روند مطالعه"_s, statistics);
    insightsAction->setObjectName(u"booksInsightsAction"_s);
    auto *addAction = new AppIconButton(u"add_rounded"_s, u"افزودن کتاب"_s, create);
    addAction->setObjectName(u"booksAddAction"_s);
    CompactPageAppBarOptions barOptions;
    barOptions.subtitle = u"کتابخانه‌ای آرام برای ادامه دادن، نه عقب ماندن"_s;
    barOptions.icon = u"menu_book_rounded"_s;
    barOptions.actions = {insightsAction, addAction};
    barOptions.helpTopicId = u"topic.books"_s;
    auto *bar = new CompactPageAppBar(u"کتاب‌ها"_s, barOptions);

    _stack = new QStackedWidget;
    _loading = booksStateView(u"کتابخانه‌ات را آماده می‌کنیم…"_s,
                              u"کتاب‌ها از حافظه خود دستگاه خوانده می‌شوند."_s,
                              132, 390, {}, true);
    _loading->setObjectName(u"booksLoading"_s);
    _stack->addWidget(_loading);

    _scroll = new QScrollArea;
    _scroll->setObjectName(u"booksScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // With the bar always on, its space doesn't come and go as the content's height changes, so
    // that change alone doesn't alter the width the rows get.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->viewport()->setAutoFillBackground(false);
    _content = new QWidget;
    _content->setObjectName(u"booksContent"_s);
    _content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(_content);
    column->setSpacing(14);
    column->setContentsMargins(16, 12, 16, 110);
    // Uses the same 110 as the bottom margin just set. resizeEvent() sets the margins again and
    // repeats this call, so the two values have to change together in both places.
    AppFeedbackHost::keepBottomClear(column, 110);
    _pull = new AppPullToRefresh(
        _scroll,
        [self]() -> QCoro::Task<void> {
            if (self)
                co_await self->refresh();
        },
        _content);
    _pull->setObjectName(u"booksPullToRefresh"_s);
    column->addWidget(_pull);
    auto *header = new QWidget;
    header->setMaximumWidth(1180);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(14);
    _hero = new Hero(
        [self] {
            if (!self)
                return;
            // The summary is read at the tap, not when the button is built, so the progress goes
            // to the book that is current by then. With no current book the tap does nothing.
            const auto &summary = self->_books->state().summary;
            if (summary && summary->currentBook)
                spawnReported(self->recordProgress(*summary->currentBook));
        },
        statistics);
    headerColumn->addWidget(new BooksEntrance(new AppGuideAnchor(u"books.overview"_s, nullptr, _hero), 0));
    headerColumn->addWidget(new BooksEntrance(new AppGuideAnchor(u"books.toolbar"_s, nullptr, buildToolbar()), 80));
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *headerRow = new QHBoxLayout;
    // The stretches on both sides take just the width the header can't use beyond its maximum of
    // 1180, which keeps it centred in a wide window and full width in a narrow one. The body row
    // below works the same way.
    headerRow->addStretch(0);
    headerRow->addWidget(header, 1);
    headerRow->addStretch(0);
    column->addLayout(headerRow);

    _bodyStack = new QStackedWidget;
    _empty = booksStateView(
        u"قفسه‌ات هنوز خالیه"_s,
        u"اولین کتابت را خودت اضافه کن؛ فقط نام کتاب کافی است و بقیه اطلاعات اختیاری‌اند."_s,
        156, 430, {u"افزودن اولین کتاب"_s, create});
    _empty->setObjectName(u"booksEmpty"_s);
    _bodyStack->addWidget(_empty);
    _noResults = booksMessageView(u"filter_alt_off_rounded"_s, u"در این وضعیت کتابی نداری"_s,
                                  u"یک وضعیت دیگر را انتخاب کن یا فیلتر را روی «همه» بگذار."_s);
    _noResults->setObjectName(u"booksNoResults"_s);
    _bodyStack->addWidget(_noResults);
    _rows = new LazyRowColumn;
    _rows->setObjectName(u"booksRows"_s);
    _rows->setSpacing(12);
    _rows->setEstimatedRowHeight(260);
    _rows->setRowFactory([self](int row, QWidget *parent) { return self ? self->makeRow(row, parent) : nullptr; });
    _bodyStack->addWidget(_rows);
    _bodyStack->setMaximumWidth(1180);
    auto *bodyRow = new QHBoxLayout;
    bodyRow->addStretch(0);
    bodyRow->addWidget(_bodyStack, 1);
    bodyRow->addStretch(0);
    column->addLayout(bodyRow, 1);
    _scroll->setWidget(_content);
    _stack->addWidget(_scroll);

    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    AppScaffoldOptions options;
    options.topBar = bar;
    options.backgroundColor = Qt::transparent;
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(u"feature:books"_s, _stack, reveal), options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    connect(_books.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    // The connection reports later changes only, so the state the machine already holds has to be
    // drawn once here. It comes last because render() uses the stacks, the hero and the rows built
    // above.
    render();
}

BooksPage::~BooksPage() = default;

// An empty filter keeps every book. Books being read come first whatever their date, and inside
// both groups the latest activity leads: a book in reading touched last week stands before a
// paused one touched today. The sort is stable, so books with equal activity times keep their
// order from the state, and their cards don't swap places between renders.
QList<Book> BooksPage::shown(const QList<Book> &books, std::optional<BookStatus> filter)
{
    QList<Book> kept;
    for (const Book &book : books) {
        if (!filter || book.status == *filter)
            kept.append(book);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Book &a, const Book &b) {
        const bool aReading = a.status == BookStatus::reading;
        const bool bReading = b.status == BookStatus::reading;
        if (aReading != bReading)
            return aReading;
        return a.activityAt().isAfter(b.activityAt());
    });
    return kept;
}

// Each limit belongs to the larger count: 760 gives 5 columns and 759 gives 4. Anything under 520
// gets 3, so a shelf has at least 3 columns.
int BooksPage::gridColumns(double width)
{
    width = std::min(width, 1180.0);
    return width >= 1040 ? 6 : width >= 760 ? 5 : width >= 520 ? 4 : 3;
}

// Width divided by height, so the smaller value makes the taller cell: a cell 100 wide is about
// 175 high at 0.57 and about 166 at 0.6.
double BooksPage::cellRatio(double width)
{
    return width >= 760 ? 0.6 : 0.57;
}

int BooksPage::sideMargin(double width)
{
    return width >= 980 ? 28 : 16;
}

// Each card starts 35 ms after the one before it, up to index 5: index 2 waits 70 ms, and index 5
// as well as index 40 wait 175 ms. Without the clamp, cards far down the library would wait for
// seconds when their row is built.
int BooksPage::entranceDelayMs(int index)
{
    return 35 * std::clamp(index, 0, 5);
}

// Sets _modes and fills _chips, which setViewMode() and setFilter() use later. It is meant to run
// once, since a second call would append a second set of chips.
QWidget *BooksPage::buildToolbar()
{
    const QPointer<BooksPage> self(this);
    auto *toolbar = new QWidget;
    toolbar->setObjectName(u"booksToolbar"_s);
    auto *column = new QVBoxLayout(toolbar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->addWidget(appBoldText(u"قفسه من"_s, TypeRole::titleMedium));
    top->addStretch(1);
    _modes = new AppSegmentedControl(
        {{u"shelf"_s, QString(), u"grid_view_rounded"_s}, {u"list"_s, QString(), u"format_list_bulleted_rounded"_s}},
        u"shelf"_s, [self](const QString &id) {
            if (self)
                self->setViewMode(id == u"list"_s ? ViewMode::list : ViewMode::shelf);
        });
    _modes->setObjectName(u"booksViewModes"_s);
    _modes->segmentButton(u"shelf"_s)->setToolTip(u"قفسه"_s);
    _modes->segmentButton(u"list"_s)->setToolTip(u"فهرست"_s);
    top->addWidget(_modes);
    column->addLayout(top);
    auto *chipsScroll = new QScrollArea;
    chipsScroll->setFrameShape(QFrame::NoFrame);
    chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsScroll->setWidgetResizable(true);
    chipsScroll->viewport()->setAutoFillBackground(false);
    auto *chips = new QWidget;
    chips->setAutoFillBackground(false);
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 4);
    chipRow->setSpacing(8);
    const QList<QPair<std::optional<BookStatus>, QString>> choices = {
        {std::nullopt, u"همه"_s},
        {BookStatus::reading, u"در حال خواندن"_s},
        {BookStatus::wantToRead, u"می‌خواهم بخوانم"_s},
        {BookStatus::completed, u"تمام‌شده"_s},
        {BookStatus::paused, u"مکث کرده‌ام"_s},
        {BookStatus::abandoned, u"رهاشده"_s},
    };
    for (const auto &[status, label] : choices) {
        // The choice without a status is the one for all books and starts out selected. `status`
        // is copied into the callback because `choices` is a local list that is gone by the time a
        // chip is tapped. The callback ignores the chip's own on/off value; setFilter() decides
        // what is selected.
        auto *chip = new AppSelectionChip(label, !status, [self, status = status](bool) {
            if (self)
                self->setFilter(status);
        });
        chip->setObjectName(u"booksFilter:"_s + (status ? enumName(*status) : u"all"_s));
        _chips.append({status, chip});
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    chipsScroll->setWidget(chips);
    // The size hint is read after the chips are in the row; earlier it wouldn't include their
    // height.
    chipsScroll->setFixedHeight(chips->sizeHint().height() + 14);
    column->addWidget(chipsScroll);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        u"background: %1; border: none;"_s.arg(withOpacity(schemeOf(this).outlineVariant, 0.6).name(QColor::HexArgb)));
    column->addWidget(divider);
    return toolbar;
}

void BooksPage::setViewMode(ViewMode mode)
{
    // A repeated choice ends here without rebuilding the cards. As _mode is assigned before the
    // control is updated, a callback from setSelectedId() with the same mode would end here too.
    if (_mode == mode)
        return;
    _mode = mode;
    _modes->setSelectedId(mode == ViewMode::list ? u"list"_s : u"shelf"_s);
    // Forgetting the shown ids keeps renderCards() from taking its update-in-place path: a card is
    // built for either shelf or list, so a change of mode needs new ones.
    _shownIds.clear();
    render();
}

void BooksPage::setFilter(std::optional<BookStatus> filter)
{
    _filter = filter;
    // Every chip is set on each call, so exactly the one matching the filter is selected; two
    // empty values compare equal, which covers the chip for all books. Tapping the selected chip
    // again thus leaves it selected.
    for (const auto &[status, chip] : _chips)
        chip->setSelected(status == _filter);
    render();
}

BooksPage::Body BooksPage::body() const
{
    // Loading is tested first because the inner stack keeps its last page while the loading view
    // covers it, and would otherwise give an outdated answer.
    if (_stack->currentWidget() == _loading)
        return Body::loading;
    QWidget *current = _bodyStack->currentWidget();
    return current == _empty         ? Body::empty
           : current == _noResults   ? Body::noResults
           : _mode == ViewMode::list ? Body::list
                                     : Body::shelf;
}

int BooksPage::currentColumns() const
{
    if (_mode == ViewMode::list)
        return 1;
    // Worked out from the page's own width, not the rows'. At 800 the margins are 16 each, leaving
    // 800 - 32 - 16 = 752 and so 4 columns; at 820 it is 772 and 5 columns. The lower bound of 1
    // covers a page narrower than its margins.
    const int available = width() - 2 * sideMargin(width()) - 16;
    return gridColumns(std::max(available, 1));
}

void BooksPage::render()
{
    const BooksState &state = _books->state();
    // Comes before the early returns below, so a message is also shown while the loading or empty
    // view is up.
    showMessage();
    // The loading view is for a load with nothing to show yet; during a reload the books already
    // in the state stay on screen.
    if (state.status == BooksStatus::loading && state.books.isEmpty()) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    _stack->setCurrentWidget(_scroll);
    _hero->setSummary(state.summary);
    if (state.books.isEmpty()) {
        _bodyStack->setCurrentWidget(_empty);
        // Lets go of the cards of books that are no longer there, so that card() and
        // builtCardIds() don't go on reporting them.
        renderCards({});
        return;
    }
    const QList<Book> books = shown(state.books, _filter);
    _bodyStack->setCurrentWidget(books.isEmpty() ? _noResults : static_cast<QWidget *>(_rows));
    renderCards(books);
}

// Ids are compared in order, so a new value in a book that keeps its place only updates its card,
// while an added, removed or moved book, or another column count, lays out all rows again.
void BooksPage::renderCards(const QList<Book> &books)
{
    QStringList ids;
    ids.reserve(books.size());
    for (const Book &book : books)
        ids.append(book.id);
    const int columns = currentColumns();
    // Stored even when no row is rebuilt: a row scrolled into view later is made from this list
    // and must get the new values.
    _shownBooks = books;
    if (ids == _shownIds && columns == _columns) {
        // Same cards in the same places: each built card takes its book's new values.
        for (const Book &book : books) {
            // Books in rows not built yet have no card and are skipped.
            if (BookLibraryCard *built = card(book.id))
                built->setBook(book);
        }
        return;
    }
    _shownIds = ids;
    _columns = columns;
    // The old cards are dropped from the map before the rows are reset, and makeRow() enters the
    // new ones as it builds them. Clearing after the build would lose the new entries.
    _cards.clear();
    // Rounds up so that a partly filled last row counts: 13 books in 5 columns give (13 + 4) / 5 =
    // 3 rows, and no books give 4 / 5 = 0.
    const int rowCount = int((books.size() + columns - 1) / columns);
    _rows->setSpacing(_mode == ViewMode::list ? 10 : 12);
    _rows->setEstimatedRowHeight(_mode == ViewMode::list ? 122 : 260);
    _rows->resetRows(rowCount);
    _rows->buildVisibleRows();
}

QWidget *BooksPage::makeRow(int row, QWidget *parent)
{
    const QPointer<BooksPage> self(this);
    const int columns = std::max(1, _columns);
    QList<QWidget *> cells;
    // The end is cut at the number of books: with 13 books in 5 columns, row 2 runs from index 10
    // to 12 and gets three cells.
    for (int i = row * columns; i < std::min<int>(int(_shownBooks.size()), (row + 1) * columns); ++i) {
        const Book &book = _shownBooks[i];
        // The callbacks keep a copy of the id, not the reference, because renderCards() replaces
        // _shownBooks while the card lives on.
        const QString id = book.id;
        auto *libraryCard = new BookLibraryCard(
            book, _mode == ViewMode::shelf, _covers,
            [self, id] {
                if (!self || !self->_callbacks.openBook)
                    return;
                // Takes the book from the state at the time of the tap, so values changed since
                // the card was built are passed on. If the book is gone by then, nothing happens.
                for (const Book &b : self->_books->state().books) {
                    if (b.id == id) {
                        self->_callbacks.openBook(b);
                        return;
                    }
                }
            },
            [self, id] {
                if (!self)
                    return;
                for (const Book &b : self->_books->state().books) {
                    if (b.id == id) {
                        // recordProgress() takes the book by value, so its copy lasts while the
                        // coroutine waits, even if the state's list is replaced meanwhile.
                        spawnReported(self->recordProgress(b));
                        return;
                    }
                }
            });
        _cards.insert(id, libraryCard);
        // The delay follows the index in the whole list, not in the row, so cards from the sixth
        // on share the longest delay.
        QWidget *cell = new BooksEntrance(libraryCard, entranceDelayMs(i));
        if (i == 0)
            cell = new AppGuideAnchor(u"books.library"_s, nullptr, cell);
        cells.append(cell);
    }
    if (_mode == ViewMode::shelf) {
        auto *shelf = new ShelfRow(cells, columns);
        shelf->setParent(parent);
        return shelf;
    }
    // In list mode currentColumns() is 1, so this holder gets one card, at most 900 wide.
    auto *holder = new QWidget(parent);
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget *cell : cells) {
        cell->setMaximumWidth(900);
        line->addWidget(cell, 1);
    }
    return holder;
}

QStringList BooksPage::builtCardIds() const
{
    QStringList ids;
    for (const QString &id : _shownIds) {
        if (card(id))
            ids.append(id);
    }
    return ids;
}

BookLibraryCard *BooksPage::card(const QString &bookId) const
{
    // An unknown id and a card whose widget has been deleted both give null, so callers have to
    // test the result.
    return _cards.value(bookId).data();
}

void BooksPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int margin = sideMargin(event->size().width());
    if (auto *column = qobject_cast<QVBoxLayout *>(_content->layout())) {
        column->setContentsMargins(margin, 12, margin, 110);
        AppFeedbackHost::keepBottomClear(column, 110);
    }
    // Resizing rebuilds the cards only when the column count changes; otherwise the existing rows
    // just stretch. With no cards shown there is nothing to lay out.
    if (!_shownIds.isEmpty() && currentColumns() != _columns) {
        _shownIds.clear();
        // Passes the member itself, which renderCards() then assigns to itself. That leaves the
        // list intact, but renderCards() must not clear _shownBooks before it has finished reading
        // its parameter.
        renderCards(_shownBooks);
    }
}

void BooksPage::showMessage()
{
    const std::optional<QString> &message = _books->state().message;
    // The state can keep its message over several changes, so it is shown only when it differs
    // from the last one. A state without a message resets the memory: the same text twice in a row
    // appears once, but with an empty message in between it appears twice.
    if (message && message != _lastMessage) {
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = *message});
    }
    _lastMessage = message;
}

// Finishes after 260 ms whether or not the load has, since it waits for the timer and not for the
// machine; the result arrives through render(). Nothing of the page is used after the wait.
QCoro::Task<void> BooksPage::refresh()
{
    _books->add(BooksStarted{});
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(260));
    co_await timer;
}

QCoro::Task<void> BooksPage::recordProgress(Book book)
{
    // While one entry is open, further taps are ignored, from the hero as well as from any card.
    // Without a presenter there is nothing to ask with.
    if (_recording || !_progress)
        co_return;
    _recording = true;
    const QPointer<BooksPage> self(this);
    // Clears the flag on every way out, including an exception; otherwise one failed entry would
    // block all later ones. The page may be gone by then, hence the test.
    auto clear = qScopeGuard([self] {
        if (self)
            self->_recording = false;
    });
    // The local copy keeps the presenter alive during the wait, even if the page and its own
    // pointer are destroyed.
    std::shared_ptr<BookQuickProgressPresenter> progress = _progress;
    const std::optional<BookQuickProgressResult> result = co_await progress->show(book, this);
    // `self` is tested first because the page may have gone while the user was answering. No
    // result, or the page number the book already had when this began, adds no event.
    if (!self || !result || result->page == book.currentPage)
        co_return;
    self->_books->add(BookProgressRecorded{book.id, result->page, result->mode});
}

} // namespace vevuvi
