/*
 * Builds three cards about a single book: its rating, the way to its notes and its reading
 * history. The rating and notes cards only report taps through callbacks; a tapped star fills once
 * setBook() brings a book with the new rating. The history card listens to the insights port and
 * rebuilds its rows from the port's state on a change. Constructors create the child widgets first
 * and then run refresh() or render(), which write into them and are also the path for later
 * updates. Widgets start without a parent and are owned once a layout takes them.
 */
#include "features/books/ui/pages/book_details_cards.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/books/ui/book_formatters.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An icon centred in a soft circle of the primary container colour.
class RoundIcon final : public QWidget {
public:
    // `side` is the diameter of the circle and `glyph` the size of the icon in it; the cards here
    // use a glyph of half the side, 44 with 22 and 36 with 18.
    RoundIcon(const QString &icon, int side, int glyph) : _side(side)
    {
        setFixedSize(side, side);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        _view = new AppIconView(icon, glyph);
        _view->setColor(schemeOf(this).primary);
        layout->addWidget(_view, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(primaryContainerColor(this), 0.7));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    int _side;
    AppIconView *_view;
};

// The new line has no parent yet, so its colour is looked up through `context`.
QFrame *divider(const QWidget *context)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // HexArgb keeps the 0.6 opacity in the colour name; the default name format would drop the
    // alpha and draw a solid line.
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(
        withOpacity(schemeOf(context).outlineVariant, 0.6).name(QColor::HexArgb)));
    return line;
}

// Deletes the widgets at once, not on the next event loop turn. A layout item does not own its
// widget, so both are deleted. Widgets inside a directly nested layout would not be reached, so
// rows have to be added as one widget that holds its own layout.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        delete item;
    }
}

QString ratingOutOfFive(int rating)
{
    return StringX::persianNumber(rating) + u" از ۵"_s;
}

} // namespace

// `trailing` may be null. Otherwise the header becomes its parent, and the caller may keep a
// pointer to it to update it later, as the cards do with the clear button and the spinner. The
// title takes the spare width, which pushes `trailing` to the far end.
QWidget *bookCardHeader(const QString &icon, const QString &title, QWidget *trailing)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *iconView = new AppIconView(icon, 22);
    iconView->setColor(schemeOf(header).primary);
    row->addWidget(iconView);
    row->addWidget(appBoldText(title, TypeRole::titleMedium), 1);
    if (trailing)
        row->addWidget(trailing);
    return header;
}

// The fade runs from 0, all outline, to 1, all filled, so its start value matches the outline icon
// given to the base class. Its steps only request repaints; paintEvent() does the mixing.
BookRatingStar::BookRatingStar(QString tooltip, std::function<void()> onTap, QWidget *parent)
    : AppIconButton(u"star_outline_rounded"_s, std::move(tooltip), std::move(onTap), parent),
      _fade(new AppMotionController(0.0, std::chrono::milliseconds(160), this))
{
    connect(_fade, &AppMotionController::valueChanged, this, qOverload<>(&QWidget::update));
}

void BookRatingStar::setFilled(bool filled, const QColor &filledColor, const QColor &outlineColor)
{
    _filledColor = filledColor;
    _outlineColor = outlineColor;
    // The base class gets the final icon and colour right away, so that its own painting is
    // correct as soon as the fade has ended.
    setIconName(filled ? u"star_rounded"_s : u"star_outline_rounded"_s);
    setColor(filled ? filledColor : outlineColor);
    // Has to be worked out before `_filled` is overwritten. `_placed` keeps the first state a star
    // is given from being animated as if the user had changed it.
    const bool changed = _placed && filled != _filled;
    _filled = filled;
    _placed = true;
    const double target = filled ? 1.0 : 0.0;
    if (!changed) {
        // A refresh that repeats the same state during a fade must not cut it short, so the value
        // is set directly only when nothing is running.
        if (!_fade->isAnimating())
            _fade->setValue(target);
        return;
    }
    _fade->animateTo(target, AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(160)),
                     QEasingCurve::InOutQuad);
}

// Outside a fade the base class draws the button. During one this draws everything itself,
// including the press and hover circle, because the base class knows just one icon.
void BookRatingStar::paintEvent(QPaintEvent *event)
{
    if (!_fade->isAnimating()) {
        AppIconButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData &theme = AppTheme::of(this);
    // The default QColor is invalid and stands for no layer; the check below then skips the
    // circle.
    const QColor layer = isDown() ? theme.highlightColor : (isHovered() || hasFocus()) ? theme.hoverColor : QColor();
    if (layer.isValid() && layer.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    const double size = glyphSize();
    const QRectF glyph(QPointF(rect().center()) - QPointF(size / 2 - 0.5, size / 2 - 0.5), QSizeF(size, size));
    const double shown = std::clamp(_fade->value(), 0.0, 1.0);
    const double enabled = isEnabled() ? 1.0 : 0.38;
    // The two stars cross over: at 0.25 the outline has opacity 0.75 and the filled star 0.25. On
    // a disabled button both are scaled by 0.38, giving 0.285 and 0.095.
    painter.setOpacity(enabled * (1.0 - shown));
    AppIcons::paint(painter, glyph, u"star_outline_rounded"_s, _outlineColor);
    painter.setOpacity(enabled * shown);
    AppIcons::paint(painter, glyph, u"star_rounded"_s, _filledColor);
}

BookRatingCard::BookRatingCard(Book book, std::function<void(std::optional<int>)> onRate, bool enabled, QWidget *parent)
    : BooksPanel(BooksPanel::Tone::surface, 22, parent),
      _book(std::move(book)),
      _onRate(std::move(onRate)),
      _enabled(enabled)
{
    setObjectName(u"bookRatingCard"_s);
    // The button callbacks hold this guarded pointer, which turns null when the card is destroyed,
    // and they read `_enabled` at the time of the tap, so setInteractive() takes effect without
    // new callbacks.
    const QPointer<BookRatingCard> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    _clear = new AppTextButton(u"پاک کردن"_s, [self] {
        // An empty rating asks the receiver to remove the rating; the stars report 1 to 5.
        if (self && self->_enabled && self->_onRate)
            self->_onRate(std::nullopt);
    });
    _clear->setObjectName(u"bookRatingClear"_s);
    _clear->setFullWidth(false);
    column->addWidget(bookCardHeader(u"star_rounded"_s, u"امتیاز من"_s, _clear));
    _subtitle = appWrappedText(QString(), TypeRole::bodyMedium);
    _subtitle->setObjectName(u"bookRatingSubtitle"_s);
    _subtitle->setMuted(true);
    column->addWidget(_subtitle);
    auto *stars = new QHBoxLayout;
    stars->setSpacing(2);
    for (int n = 1; n <= 5; ++n) {
        // `n` is captured by value, so the star keeps its own number after the loop has moved on.
        auto *star = new BookRatingStar(ratingOutOfFive(n), [self, n] {
            if (self && self->_enabled && self->_onRate)
                self->_onRate(n);
        });
        star->setObjectName(u"bookRatingStar:"_s + QString::number(n));
        star->setGlyphSize(30);
        star->setMinimumExtent(44);
        _stars.append(star);
        stars->addWidget(star);
    }
    stars->addStretch(1);
    column->addLayout(stars);
    // Comes last because refresh() writes to the subtitle, the clear button and the stars.
    refresh();
}

void BookRatingCard::setBook(const Book &book)
{
    _book = book;
    refresh();
}

// Blocks or frees the stars and the clear button, for instance around a save, and leaves the shown
// rating as it is.
void BookRatingCard::setInteractive(bool enabled)
{
    _enabled = enabled;
    refresh();
}

int BookRatingCard::filledStars() const
{
    // Counts the stars themselves instead of reading the rating, so it tells what the card has
    // actually been set to.
    return int(
        std::count_if(_stars.cbegin(), _stars.cend(), [](const BookRatingStar *star) { return star->isFilled(); }));
}

void BookRatingCard::refresh()
{
    // No rating counts as 0 and fills nothing. A rating of 3 fills the stars at index 0, 1 and 2,
    // since star i stands for the rating i + 1.
    const int rating = _book.rating.value_or(0);
    _subtitle->setText(_book.rating ? ratingOutOfFive(*_book.rating) : u"بعد از خواندن، حس خودت را ساده ثبت کن."_s);
    // The clear button shows only while there is a rating to remove. It already sits in the header
    // by now, so showing it cannot open it as a window of its own.
    _clear->setVisible(_book.rating.has_value());
    _clear->setEnabled(_enabled);
    const QColor filled = DideroZeduPalette::of(this).warning;
    const QColor outline = withOpacity(mutedColor(this), 0.55);
    for (int i = 0; i < _stars.size(); ++i) {
        _stars[i]->setFilled(rating >= i + 1, filled, outline);
        _stars[i]->setEnabled(_enabled);
    }
}

BookNotesEntryCard::BookNotesEntryCard(std::function<void()> onTap, QWidget *parent)
    : BooksPanel(BooksPanel::Tone::surface, 22, parent), _onTap(std::move(onTap))
{
    setObjectName(u"bookNotesEntryCard"_s);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the card be reached by Tab as well as by click; without focus
    // keyPressEvent() would not be called.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(u"یادداشت‌ها و نقل‌قول‌ها"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(new RoundIcon(u"format_quote_rounded"_s, 44, 22));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(u"یادداشت‌ها و نقل‌قول‌ها"_s, TypeRole::titleMedium));
    auto *subtitle = appWrappedText(
        u"برداشت‌ها و جمله‌های مهم را کنار همین کتاب نگه دار."_s,
        TypeRole::bodySmall);
    subtitle->setMuted(true);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure));
}

void BookNotesEntryCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap counts on release and only inside the card, so a user can press, drag away and let
    // go without opening the notes.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

void BookNotesEntryCard::keyPressEvent(QKeyEvent *event)
{
    // Space, Return and Enter act like a tap and are used up here even without a callback. Other
    // keys go to the base class, which lets them travel on to the parent.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (_onTap)
            _onTap();
        return;
    }
    BooksPanel::keyPressEvent(event);
}

BookReadingHistoryCard::BookReadingHistoryCard(std::shared_ptr<BookInsightsBlocPort> insights, QWidget *parent)
    : BooksPanel(BooksPanel::Tone::surface, 22, parent), _insights(std::move(insights))
{
    setObjectName(u"bookReadingHistoryCard"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    _spinner = new AppProgressRing(18, 2);
    column->addWidget(bookCardHeader(u"history_rounded"_s, u"تاریخچه مطالعه"_s, _spinner));
    auto *metrics = new WrappingRow(8);
    metrics->setPackedAtStart(true);
    _pages = new BooksMetricPill(u"menu_book_rounded"_s, QString());
    _pages->setObjectName(u"bookHistoryPages"_s);
    _time = new BooksMetricPill(u"timer_rounded"_s, QString());
    _time->setObjectName(u"bookHistoryTime"_s);
    metrics->addWidget(_pages);
    metrics->addWidget(_time);
    column->addWidget(metrics);
    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    column->addWidget(_body);
    if (_insights) {
        const QPointer<BookReadingHistoryCard> self(this);
        // `this` as the context object ends the connection when the card is destroyed, which
        // matters because the shared port may live longer than the card.
        connect(_insights.get(), &StateMachineBase::changed, this, [self] {
            if (self)
                self->render();
        });
    }
    // Shows what the port already holds, as no change signal may follow. With a null port this
    // draws the empty history.
    render();
}

int BookReadingHistoryCard::totalPages(const QList<BookReadingHistoryItem> &history)
{
    QList<BookReadingHistoryItem> progress;
    for (const BookReadingHistoryItem &item : history) {
        if (item.kind == BookReadingHistoryKind::progress)
            progress.append(item);
    }
    // The order matters because the sum below stops at 0 after each entry. The sort is stable, so
    // entries with the same time keep the order they came in. It works on a copy, as the caller's
    // history is const.
    std::stable_sort(progress.begin(), progress.end(),
                     [](const auto &a, const auto &b) { return a.occurredAt.isBefore(b.occurredAt); });
    int sum = 0;
    for (const BookReadingHistoryItem &item : progress)
        sum = std::max(0, sum + item.pagesRead.value_or(0));
    return sum;
}

Duration BookReadingHistoryCard::totalTime(const QList<BookReadingHistoryItem> &history)
{
    // Adds the exact durations and leaves the cut to minutes to the formatter. Two sessions of 40
    // s thus total 1 minute, although their rows both read 0 minutes.
    Duration total{0};
    for (const BookReadingHistoryItem &item : history) {
        if (item.kind == BookReadingHistoryKind::focus)
            total += item.duration.value_or(Duration{0});
    }
    return total;
}

QString BookReadingHistoryCard::rowTitle(const BookReadingHistoryItem &item)
{
    if (item.kind == BookReadingHistoryKind::focus)
        return u"جلسه مطالعه "_s + BookFormatters::duration(item.duration.value_or(Duration{0}));
    const int pages = item.pagesRead.value_or(0);
    // A negative count means the reader moved the page back, so the row speaks of a correction and
    // leaves out the number. Zero still reads as recorded pages.
    if (pages < 0)
        return u"پیشرفت صفحه اصلاح شد"_s;
    return StringX::persianNumber(pages) + u" صفحه ثبت شد"_s;
}

QString BookReadingHistoryCard::rowSubtitle(const BookReadingHistoryItem &item)
{
    QStringList parts;
    // The page reached is added only for progress entries that have one; the date is there in
    // either case, so the text is never empty.
    if (item.kind == BookReadingHistoryKind::progress && item.toPage)
        parts.append(u"تا صفحه "_s + StringX::persianNumber(*item.toPage));
    parts.append(DateFormatter::format(item.occurredAt, DateCalendarSystem::persian, AppDateFormatStyle::compact));
    return parts.join(u" • "_s);
}

QString BookReadingHistoryCard::pagesText() const
{
    return _pages->label()->text();
}

QString BookReadingHistoryCard::timeText() const
{
    return _time->label()->text();
}

QStringList BookReadingHistoryCard::bodyTexts() const
{
    return _bodyTexts;
}

bool BookReadingHistoryCard::isBusy() const
{
    // Asks whether the spinner would be visible if the card were, so the answer is also right
    // while the card itself is not on screen.
    return _spinner->isVisibleTo(this);
}

void BookReadingHistoryCard::render()
{
    // A copy of the state, so the item references taken in the loop below stay valid for the whole
    // call. Without a port a default state is drawn.
    const BookInsightsState state = _insights ? _insights->state() : BookInsightsState{};
    _spinner->setVisible(state.status == BookInsightsStatus::loading);
    // The totals are set before the branches below and cover the whole history, not just the rows
    // that fit. On a failure they still show what the state holds.
    _pages->setText(StringX::persianNumber(totalPages(state.history)) + u" صفحه"_s);
    _time->setText(BookFormatters::duration(totalTime(state.history)));
    // The old rows go before any branch adds new ones, so repeated calls do not pile up.
    // `_bodyTexts` is emptied with them to stay in step with the body.
    clearLayout(_body->layout());
    _bodyTexts.clear();
    // The cast holds because the constructor gave `_body` a QVBoxLayout; another layout type there
    // would break it.
    auto *body = static_cast<QVBoxLayout *>(_body->layout());
    if (state.status == BookInsightsStatus::failure) {
        // The state's own message comes first; the fixed text is for a failure that brings none.
        // The return keeps rows and the empty hint from appearing under it.
        const QString text = state.message.value_or(u"تاریخچه بارگذاری نشد."_s);
        auto *failure = appWrappedText(text, TypeRole::bodyMedium);
        failure->setObjectName(u"bookHistoryFailure"_s);
        failure->setColor(DideroZeduPalette::of(this).danger);
        body->addWidget(failure);
        _bodyTexts.append(text);
        return;
    }
    if (state.history.isEmpty()) {
        const QString text =
            u"با ثبت پیشرفت یا جلسه مطالعه، تاریخچه این‌جا شکل می‌گیرد."_s;
        auto *empty = appWrappedText(text, TypeRole::bodyMedium);
        empty->setMuted(true);
        body->addWidget(empty);
        _bodyTexts.append(text);
        return;
    }
    // Takes the first `shownRows` items in the order the state gives them, without sorting, or
    // fewer if the history is shorter.
    for (int i = 0; i < std::min<int>(shownRows, int(state.history.size())); ++i) {
        const BookReadingHistoryItem &item = state.history[i];
        body->addWidget(divider(this));
        // One widget holds the whole row, so clearLayout() removes the icon and texts with a
        // single delete.
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new RoundIcon(
            item.kind == BookReadingHistoryKind::progress ? u"bookmark_added_rounded"_s : u"timer_rounded"_s, 36, 18));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        const QString title = rowTitle(item);
        texts->addWidget(appBoldText(title, TypeRole::bodyMedium));
        auto *subtitle = new AppText(rowSubtitle(item), TypeRole::bodySmall);
        subtitle->setMuted(true);
        texts->addWidget(subtitle);
        line->addLayout(texts, 1);
        body->addWidget(row);
        // Only the title is noted, so bodyTexts() has one entry for a row and leaves out its
        // subtitle.
        _bodyTexts.append(title);
    }
}

} // namespace vevuvi
