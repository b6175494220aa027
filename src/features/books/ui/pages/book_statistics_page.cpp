/*
 * Presents reading statistics as a scrolling column of cards and redraws them when the insights
 * machine reports new figures. render() picks one of four stacked pages from the machine's state,
 * and fill() discards and rebuilds the cards when the statistics differ from those on show. The
 * add methods also store the texts they display, which the getters return. _barShown carries bar
 * positions across a rebuild, so new bars begin where the old ones stood. The metric grid depends
 * on the page's width as well, so layoutMetrics() runs both after a rebuild and on resize.
 */
#include "features/books/ui/pages/book_statistics_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_motion_curves.h"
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
#include "features/books/ui/book_formatters.h"
#include "features/books/ui/books_animated_progress.h"
#include "features/books/ui/books_parts.h"
#include "features/books/ui/pages/book_library_card.h"

#include <QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString digits(qint64 value)
{
    return StringX::persianNumber(value);
}

// The seven days of the week as columns: the pages, a bar scaled to the busiest day, the letter.
// Each bar grows from the height shown under its day's key to its own once on screen (260 ms).
class WeekBars final : public QWidget {
public:
    // The shown hash belongs to the page and carries heights from one WeekBars to the next. A day
    // without an entry starts at its own target and so stands still; a day last drawn at 40 with a
    // target of 60 has 20 left to grow.
    WeekBars(QList<BookReadingPeriodStat> days, QHash<QString, double> *shown) : _days(std::move(days))
    {
        setObjectName(u"booksWeekBars"_s);
        setFixedHeight(156);
        // A pass of its own, because no height can be worked out before the busiest day is known.
        for (const BookReadingPeriodStat &day : _days)
            _scale = std::max(_scale, day.pages);
        for (const BookReadingPeriodStat &day : _days) {
            const QString key = BookStatisticsPage::weekBarKey(day.start);
            const double target = BookStatisticsPage::weekBarHeight(day.pages, _scale);
            auto *height = new AppAnimatedDouble(shown->value(key, target), std::chrono::milliseconds(260),
                                                 AppMotionCurves::standard(), this);
            // Storing each step means that a rebuild in the middle of the animation continues from
            // the height last drawn.
            connect(height, &AppAnimatedDouble::valueChanged, this, [this, shown, key](double v) {
                shown->insert(key, v);
                update();
            });
            // Stored at once as well, so that shownBar() finds the bar before its first animation
            // step.
            shown->insert(key, height->value());
            _heights.append(height);
            _targets.append(target);
        }
    }

protected:
    // The targets are set here and not in the constructor, so the growth is not spent while the
    // widget is still hidden.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        for (int i = 0; i < _heights.size(); ++i)
            _heights[i]->setTarget(_targets[i]);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (_days.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const double columnWidth = double(width()) / _days.size();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QFont font = this->font();
        const QFontMetricsF metrics(font);
        const double letterHeight = metrics.height() + 4;
        for (int i = 0; i < _days.size(); ++i) {
            const BookReadingPeriodStat &day = _days[i];
            // The first day stands at the reading start. At a width of 350 a column is 50 wide, so
            // day 0 begins at 300 from right to left and at 0 from left to right.
            const double left = rtl ? width() - (i + 1) * columnWidth : i * columnWidth;
            const double barHeight = _heights[i]->value();
            const double barWidth = std::min(22.0, columnWidth * 0.5);
            // The letter row is taken off the bottom. With a font height of 20 the bars stand at
            // 156 - 24 = 132; the tallest, 97, reaches up to 35, and its number fills 11 to 31
            // above it.
            const double bottom = height() - letterHeight;
            const QRectF bar(left + (columnWidth - barWidth) / 2, bottom - barHeight, barWidth, barHeight);
            QPainterPath path;
            path.addRoundedRect(bar, barWidth / 2.5, barWidth / 2.5);
            // A day without pages still has a short bar, drawn pale to set it apart from a day
            // with few pages.
            painter.fillPath(path, day.pages > 0 ? scheme.primary : withOpacity(scheme.primary, 0.22));
            painter.setPen(scheme.onSurfaceVariant.value_or(scheme.onSurface));
            painter.drawText(QRectF(left, bar.top() - metrics.height() - 4, columnWidth, metrics.height()),
                             Qt::AlignHCenter | Qt::AlignBottom, digits(day.pages));
            painter.setPen(scheme.onSurface);
            painter.drawText(QRectF(left, bottom + 4, columnWidth, metrics.height()), Qt::AlignHCenter,
                             BookStatisticsPage::dayLetter(day.start));
        }
    }

private:
    QList<BookReadingPeriodStat> _days;
    int _scale = 1;
    // Runs parallel to _days and _targets: the same index means the same day in all three.
    QList<AppAnimatedDouble *> _heights;
    QList<double> _targets;
};

// The layout is a QVBoxLayout in every case, which callers rely on when they static_cast it.
BooksPanel *card(const QString &name, BooksPanel::Tone tone = BooksPanel::Tone::glass)
{
    auto *panel = new BooksPanel(tone, 24);
    panel->setObjectName(name);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    return panel;
}

AppText *muted(const QString &text, TypeRole role = TypeRole::bodyMedium)
{
    auto *label = new AppText(text, role);
    label->setMuted(true);
    return label;
}

} // namespace

// The insights machine must not be null, since it is connected and read before the constructor
// ends.
BookStatisticsPage::BookStatisticsPage(std::shared_ptr<BookInsightsBlocPort> insights,
                                       std::shared_ptr<BookCoverImages> covers, QWidget *parent)
    : QWidget(parent), _insights(std::move(insights)), _covers(std::move(covers))
{
    setObjectName(u"bookStatisticsPage"_s);
    const QPointer<BookStatisticsPage> self(this);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"یک نگاه آرام به چیزی که واقعاً خوانده‌ای"_s;
    bar.icon = u"insights_rounded"_s;
    auto *appBar = new CompactPageAppBar(u"روند مطالعه"_s, bar);

    // The order of the pages matters: nothing, loading, failure, content. render() selects the
    // content by its index, 3, so a page inserted before it would shift the choice.
    _stack = new QStackedWidget;
    _nothing = new QWidget;
    _stack->addWidget(_nothing);
    _loading = new QWidget;
    _loading->setObjectName(u"bookStatisticsLoading"_s);
    (new QVBoxLayout(_loading))->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _failureHolder = new QWidget;
    new QVBoxLayout(_failureHolder);
    _stack->addWidget(_failureHolder);

    _scroll = new QScrollArea;
    _scroll->setObjectName(u"booksInsightsScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(16, 14, 16, 40);
    _content = new QWidget;
    _content->setMaximumWidth(980);
    auto *contentColumn = new QVBoxLayout(_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(14);
    _pull = new AppPullToRefresh(
        _scroll,
        [self]() -> QCoro::Task<void> {
            if (self)
                co_await self->refresh();
        },
        _content);
    contentColumn->addWidget(_pull);
    auto *cards = new QWidget;
    // fill() empties this inner layout completely. The pull indicator sits outside it, in
    // contentColumn, and so survives a rebuild.
    _cards = new QVBoxLayout(cards);
    _cards->setContentsMargins(0, 0, 0, 0);
    _cards->setSpacing(14);
    contentColumn->addWidget(cards);
    contentColumn->addStretch(1);
    holderRow->addStretch(0);
    holderRow->addWidget(_content, 1);
    holderRow->addStretch(0);
    _scroll->setWidget(holder);
    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    // The stack holds this wrapper and not _scroll itself, which is why view() recognises the
    // content by ruling out the other three pages.
    _stack->addWidget(new AppFirstVisibleReveal(AppMotionContextKeys::feature(u"books-insights"_s), _scroll, reveal));

    AppScaffoldOptions options;
    options.topBar = appBar;
    options.backgroundColor = Qt::transparent;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    connect(_insights.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    render();
}

BookStatisticsPage::~BookStatisticsPage() = default;

// The first matching case wins, so the order matters. 40 pages on 2 active days gets the second
// sentence even with reading this week; 40 pages on 5 days with none this week gets the third.
// Reading time without pages is enough to pass the first test.
QString BookStatisticsPage::gentleMessage(const BookReadingStatistics &s)
{
    if (s.pagesThisMonth == 0 && s.readingTimeThisMonth == Duration::zero())
        return u"این ماه هنوز داده‌ای ثبت نشده؛ لازم نیست چیزی را جبران کنی، فقط از مطالعه بعدی ادامه بده."_s;
    if (s.activeDaysThisMonth <= 2)
        return u"مطالعه‌ات فعلاً در چند روز متمرکز بوده. همین ثبت‌های کوچک کمک می‌کنند روند واقعی خودت را ببینی."_s;
    if (s.pagesThisWeek <= 0)
        return u"این ماه مطالعه داشته‌ای، حتی اگر این هفته آرام‌تر بوده. از همان جایی که بودی ادامه بده."_s;
    return u"این هفته مطالعه ثبت کرده‌ای؛ تارنل قرار نیست فشار ایجاد کند، فقط مسیرت را قابل دیدن نگه می‌دارد."_s;
}

int BookStatisticsPage::metricColumns(double width)
{
    return width < 680 ? 2 : 4;
}

// The busiest day gets 5 + 92 = 97, a day with 20 pages against 40 gets 51, and an empty day keeps
// 5 so that its bar stays visible. Negative pages count as 0.
double BookStatisticsPage::weekBarHeight(int pages, int scale)
{
    return 5 + 92.0 * std::max(pages, 0) / std::max(scale, 1);
}

// Keyed by date and not by position, so a height stays with its day when the week moves on. The
// prefix keeps days apart from months in _barShown, where the first day of a month could otherwise
// meet that month's own key.
QString BookStatisticsPage::weekBarKey(const DateTime &dayStart)
{
    return u"books-week-"_s + dayStart.toIso8601String();
}

QString BookStatisticsPage::monthBarKey(const DateTime &monthStart)
{
    return u"books-month-"_s + monthStart.toIso8601String();
}

// A live month bar is asked first, because _barShown receives month values just when fill()
// replaces the bars. Week bars write theirs there continuously. The result is -1 for an unknown
// key.
double BookStatisticsPage::shownBar(const QString &key) const
{
    if (const QPointer<AppAnimatedBar> bar = _monthBars.value(key))
        return bar->shownValue();
    return _barShown.value(key, -1);
}

QString BookStatisticsPage::dayLetter(const DateTime &day)
{
    // weekday(): 1 Monday … 7 Sunday.
    static const QString letters[] = {u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s, u"ش"_s, u"ی"_s};
    // Friday is 5 and so takes index 4, "ج". The clamp keeps the index inside the array.
    return letters[std::clamp(day.weekday(), 1, 7) - 1];
}

QString BookStatisticsPage::monthName(const DateTime &monthStart)
{
    static const QString names[] = {u"فروردین"_s, u"اردیبهشت"_s, u"خرداد"_s, u"تیر"_s, u"مرداد"_s, u"شهریور"_s,
                                    u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دی"_s,  u"بهمن"_s,  u"اسفند"_s};
    // The month is the Persian one: a date in early April falls in month 1 and gives index 0,
    // "فروردین".
    return names[std::clamp(PersianDateConverter::fromGregorian(monthStart).month(), 1, 12) - 1];
}

BookStatisticsPage::View BookStatisticsPage::view() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading         ? View::loading
           : current == _failureHolder ? View::failure
           : current == _nothing       ? View::nothing
                                       : View::content;
}

QStringList BookStatisticsPage::heroLines() const
{
    return _hero;
}

QStringList BookStatisticsPage::metricTexts() const
{
    return _metricTexts;
}

QStringList BookStatisticsPage::weekTexts() const
{
    return _week;
}

QStringList BookStatisticsPage::monthTexts() const
{
    return _months;
}

QStringList BookStatisticsPage::completedTexts() const
{
    return _completed;
}

QString BookStatisticsPage::sentence() const
{
    return _sentence;
}

// Ends 250 ms after the request, not when the data arrive; those come through the changed signal
// and render(). The timer lives in the coroutine's frame, and no member is used after the wait, so
// the page may be destroyed meanwhile.
QCoro::Task<void> BookStatisticsPage::refresh()
{
    _insights->add(BookInsightsRefreshed{});
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(250));
    co_await timer;
}

// Statistics take precedence over the status, so figures already loaded stay on screen during a
// refresh and after one that fails, as long as the state still holds them.
void BookStatisticsPage::render()
{
    const BookInsightsState &state = _insights->state();
    if (state.statistics) {
        // Changes that leave the figures alone, such as a new status, do not rebuild the cards.
        if (state.statistics != _shown)
            fill(*state.statistics);
        _stack->setCurrentIndex(3);
        return;
    }
    if (state.status == BookInsightsStatus::loading) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    if (state.status == BookInsightsStatus::failure) {
        // The failure view is rebuilt each time, since its message may have changed. Without this
        // the old view would remain in the holder beside the new one.
        delete _failure;
        const QPointer<BookStatisticsPage> self(this);
        _failure = new EmptyState(u"آمار مطالعه بارگذاری نشد"_s, state.message.value_or(u"دوباره تلاش کن."_s),
                                  u"insights_rounded"_s, u"تلاش دوباره"_s, [self] {
                                      if (self)
                                          self->_insights->add(BookInsightsRefreshed{});
                                  });
        _failure->setObjectName(u"bookStatisticsFailure"_s);
        _failureHolder->layout()->addWidget(_failure);
        _failureHolder->layout()->setAlignment(_failure, Qt::AlignCenter);
        _stack->setCurrentWidget(_failureHolder);
        return;
    }
    _stack->setCurrentWidget(_nothing);
}

void BookStatisticsPage::fill(const BookReadingStatistics &s)
{
    _shown = s;
    // Has to come before the cards are deleted, because the month bars go with them and their
    // pointers turn null. Week bars need no such step, as they store their heights themselves.
    for (auto it = _monthBars.cbegin(); it != _monthBars.cend(); ++it)
        if (it.value())
            _barShown.insert(it.key(), it.value()->shownValue());
    _monthBars.clear();
    while (QLayoutItem *item = _cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointers refer to cards deleted just above. Setting the column count to 0 makes
    // layoutMetrics() place the new cards even when the page's width, and so the count, has not
    // changed.
    _metricCards.clear();
    _metricColumns = 0;

    // This month at a glance.
    addHeroCard(s);
    // Four figures.
    addMetricCards(s);
    // This week, day by day.
    addWeekCard(s);
    // The last six months.
    addMonthsCard(s);
    // The books finished lately.
    addCompletedCard(s);
    // One calm sentence.
    addGentleCard(s);
}

// The lines are collected first and the labels made from them, so heroLines() matches the screen.
// Without active days there are three lines, otherwise four. The position decides the style below,
// so the heading and this month's figures have to stay first.
void BookStatisticsPage::addHeroCard(const BookReadingStatistics &s)
{
    _hero = {u"مطالعه این ماه"_s,
             digits(s.pagesThisMonth) + u" صفحه • "_s + BookFormatters::duration(s.readingTimeThisMonth)};
    if (s.activeDaysThisMonth > 0)
        _hero.append(digits(s.activeDaysThisMonth) + u" روز مطالعه ثبت‌شده"_s);
    _hero.append(u"از ابتدا: "_s + digits(s.totalPagesRead) + u" صفحه • "_s
                 + BookFormatters::duration(s.totalReadingTime));
    auto *hero = new BooksPanel(BooksPanel::Tone::accent, 26);
    hero->setObjectName(u"booksInsightsHero"_s);
    auto *row = new QHBoxLayout(hero);
    row->setContentsMargins(20, 18, 20, 18);
    row->setSpacing(16);
    auto *badge = new StateIconCircle(u"menu_book_rounded"_s, 56, 28, StateIconCircle::Tone::primary);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    for (int i = 0; i < _hero.size(); ++i) {
        AppText *line = i == 0   ? appBoldText(_hero[i], TypeRole::titleLarge)
                        : i == 1 ? appBoldText(_hero[i], TypeRole::titleMedium)
                                 : muted(_hero[i]);
        line->setMaxLines(2);
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    _cards->addWidget(new BooksEntrance(hero, 0));
}

void BookStatisticsPage::addMetricCards(const BookReadingStatistics &s)
{
    _metricTexts = {digits(s.pagesThisWeek),
                    u"صفحه این هفته"_s,
                    BookFormatters::duration(s.readingTimeThisWeek),
                    u"زمان این هفته"_s,
                    digits(s.booksCompletedThisMonth),
                    u"تمام‌شده این ماه"_s,
                    digits(s.averagePagesPerActiveDay()) + u" صفحه"_s,
                    u"میانگین روز فعال"_s};
    _metrics = new QWidget;
    _metrics->setObjectName(u"booksInsightsMetrics"_s);
    new QGridLayout(_metrics);
    static const QString icons[] = {u"auto_stories_rounded"_s, u"schedule_rounded"_s, u"task_alt_rounded"_s,
                                    u"insights_rounded"_s};
    for (int i = 0; i < 4; ++i) {
        auto *metric = new BooksPanel(BooksPanel::Tone::glass, 20);
        metric->setObjectName(u"booksInsightsMetric"_s);
        auto *column = new QVBoxLayout(metric);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(6);
        auto *icon = new AppIconView(icons[i], 22);
        icon->setColor(schemeOf(this).primary);
        column->addWidget(icon);
        // Values and captions alternate in _metricTexts: card 2 takes its value from index 4 and
        // its caption from 5.
        AppText *value = appBoldText(_metricTexts[2 * i], TypeRole::titleMedium);
        value->setMaxLines(2);
        column->addWidget(value);
        column->addWidget(muted(_metricTexts[2 * i + 1], TypeRole::bodySmall));
        column->addStretch(1);
        _metricCards.append(metric);
    }
    // Called here because a refill at an unchanged size brings no resize event, and the cards are
    // not in the grid yet.
    layoutMetrics();
    _cards->addWidget(new BooksEntrance(_metrics, 70));
}

void BookStatisticsPage::addWeekCard(const BookReadingStatistics &s)
{
    _week.clear();
    for (const BookReadingPeriodStat &day : s.weekDays)
        _week.append(dayLetter(day.start) + u" "_s + digits(day.pages));
    BooksPanel *weekly = card(u"booksInsightsWeek"_s);
    weekly->layout()->addWidget(appBoldText(u"این هفته"_s, TypeRole::titleMedium));
    weekly->layout()->addWidget(muted(u"صفحه‌های ثبت‌شده در هر روز"_s, TypeRole::bodySmall));
    weekly->layout()->addWidget(new WeekBars(s.weekDays, &_barShown));
    _cards->addWidget(new BooksEntrance(weekly, 120));
}

void BookStatisticsPage::addMonthsCard(const BookReadingStatistics &s)
{
    _months.clear();
    BooksPanel *monthly = card(u"booksInsightsMonths"_s);
    auto *column = static_cast<QVBoxLayout *>(monthly->layout());
    column->addWidget(appBoldText(u"شش ماه اخیر"_s, TypeRole::titleMedium));
    int scale = 1;
    for (const BookReadingPeriodStat &month : s.recentMonths)
        scale = std::max(scale, month.pages);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(11);
    for (const BookReadingPeriodStat &month : s.recentMonths) {
        _months.append(monthName(month.start) + u" "_s + digits(month.pages));
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *name = new AppText(monthName(month.start), TypeRole::bodyMedium);
        // Every row is a layout of its own, so the fixed widths of the name and the count are what
        // keep the bars aligned.
        name->setFixedWidth(92);
        row->addWidget(name);
        const QString key = monthBarKey(month.start);
        // A month with 150 pages against a busiest month of 300 gets 0.5. The scale starts at 1,
        // so six empty months do not divide by zero.
        const double share = double(std::max(month.pages, 0)) / scale;
        // Starts from the share that fill() saved for this month, or from the new share if there
        // is none.
        auto *bar = new BooksGlidingProgress(_barShown.value(key, share), share, 9);
        bar->setObjectName(key);
        _monthBars.insert(key, bar);
        row->addWidget(bar, 1, Qt::AlignVCenter);
        auto *pages = appBoldText(digits(month.pages), TypeRole::bodyMedium);
        pages->setFixedWidth(60);
        pages->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        row->addWidget(pages);
        rows->addLayout(row);
    }
    column->addLayout(rows);
    _cards->addWidget(new BooksEntrance(monthly, 170));
}

// Without finished books the card is left out entirely and completedTexts() is empty.
void BookStatisticsPage::addCompletedCard(const BookReadingStatistics &s)
{
    _completed.clear();
    if (!s.recentlyCompleted.isEmpty()) {
        BooksPanel *completed = card(u"booksInsightsCompleted"_s);
        auto *column = static_cast<QVBoxLayout *>(completed->layout());
        column->addWidget(appBoldText(u"تمام‌شده‌های اخیر"_s, TypeRole::titleMedium));
        for (int i = 0; i < s.recentlyCompleted.size(); ++i) {
            const Book &book = s.recentlyCompleted[i];
            if (i > 0) {
                auto *divider = new QFrame;
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(1);
                // HexArgb writes the alpha into the colour name; the default format would drop the
                // 0.6 opacity.
                divider->setStyleSheet(u"background: %1; border: none;"_s.arg(
                    withOpacity(schemeOf(this).outlineVariant, 0.6).name(QColor::HexArgb)));
                column->addSpacing(8);
                column->addWidget(divider);
                column->addSpacing(8);
            }
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            row->addWidget(new BookCover({book.title, book.coverSeed, book.coverUrl, 42, 60, 9, false}, _covers));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(4);
            auto *title = appBoldText(BookCover::shownTitle(book.title), TypeRole::titleSmall);
            title->setMaxLines(1);
            texts->addWidget(title);
            // A book without a finish date keeps its row, with this label empty.
            const QString finished =
                book.finishedAt ? u"پایان "_s + DateFormatter::format(*book.finishedAt, AppDateFormatStyle::compact)
                                : QString();
            texts->addWidget(muted(finished, TypeRole::bodySmall));
            row->addLayout(texts, 1);
            QString line = BookCover::shownTitle(book.title) + u" | "_s + finished;
            if (book.rating) {
                auto *star = new AppIconView(u"star_rounded"_s, 18);
                star->setColor(QColor(0xF5, 0xA6, 0x23));
                row->addWidget(star, 0, Qt::AlignVCenter);
                const QString rating = BookLibraryCard::ratingText(*book.rating);
                auto *ratingText = appBoldText(rating, TypeRole::bodyMedium);
                row->addWidget(ratingText, 0, Qt::AlignVCenter);
                line += u" | ★ "_s + rating;
            }
            column->addLayout(row);
            _completed.append(line);
        }
        _cards->addWidget(new BooksEntrance(completed, 200));
    }
}

void BookStatisticsPage::addGentleCard(const BookReadingStatistics &s)
{
    _sentence = gentleMessage(s);
    BooksPanel *gentle = card(u"booksInsightsGentle"_s, BooksPanel::Tone::surface);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *flower = new AppIconView(u"spa_rounded"_s, 24);
    flower->setColor(schemeOf(this).primary);
    row->addWidget(flower, 0, Qt::AlignTop);
    row->addWidget(appWrappedText(_sentence), 1);
    static_cast<QVBoxLayout *>(gentle->layout())->addLayout(row);
    _cards->addWidget(new BooksEntrance(gentle, 230));
}

void BookStatisticsPage::layoutMetrics()
{
    // A resize may come before the first statistics, when there is no grid to arrange.
    if (!_metrics)
        return;
    // Must use the same breakpoint and margins as resizeEvent(), or the columns would be chosen
    // for a width the content does not have.
    const int side = width() >= 900 ? 28 : 16;
    // A page 700 wide leaves 668 and gets two columns; at 712 it leaves 680 and gets four. The 980
    // is the content's maximum width.
    const int columns = metricColumns(std::min(width() - 2 * side, 980));
    if (columns == _metricColumns)
        return;
    _metricColumns = columns;
    auto *grid = static_cast<QGridLayout *>(_metrics->layout());
    for (QWidget *metric : std::as_const(_metricCards))
        grid->removeWidget(metric);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Card 3 goes to row 1, column 1 with two columns, and to row 0, column 3 with four.
    for (int i = 0; i < _metricCards.size(); ++i)
        grid->addWidget(_metricCards[i], i / columns, i % columns);
    // Covers all four possible columns, because after a change from four to two the emptied ones
    // would keep their stretch and take up width.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void BookStatisticsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int side = event->size().width() >= 900 ? 28 : 16;
    // Replaces the margins set in the constructor: the sides widen from 16 to 28 once the page is
    // 900 wide, while top and bottom stay the same.
    if (QLayout *holder = _scroll->widget()->layout())
        holder->setContentsMargins(side, 14, side, 40);
    layoutMetrics();
}

} // namespace vevuvi
