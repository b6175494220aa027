/*
 * Shows the trip list with search, a time filter, shortcuts and a tip, all drawn from the travel
 * port's state. The constructor builds the widgets once; after that a state change, a new filter
 * or a new query leads to render(), which picks the loading, failure or content view and updates
 * texts and cards. Cards are created row by row on demand through makeRow(), from the list and
 * time that the last render stored. User actions go out through the page callbacks, and the trips
 * are requested again when those finish. Width changes pass through relayoutForWidth() first,
 * since the column count depends on the limits it sets.
 */
#include "features/travel/ui/pages/travel_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/pages/trip_list_card.h"
#include "features/travel/ui/travel_parts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Used between cells and also between rows, so the grid has the same gap both ways.
constexpr int cellGap = 14;

// These ids must equal the segment ids given in buildControls(), or the control can't mark the
// chosen filter.
QString filterId(TravelPage::Filter filter)
{
    switch (filter) {
    case TravelPage::Filter::upcoming:
        return u"upcoming"_s;
    case TravelPage::Filter::past:
        return u"past"_s;
    case TravelPage::Filter::all:
        return u"all"_s;
    }
    return {};
}

bool isWide(const QWidget *context)
{
    const AppWindowClass c = AppBreakpoints::of(context);
    return c == AppWindowClass::expanded || c == AppWindowClass::wide;
}

// One grid row: `columns` cells of the same width, as high as the ratio gives.
class GridRow final : public QWidget {
public:
    // Making the row the parent hands it ownership of the cells. The column count is passed apart
    // from the cells, so a last row with fewer cards keeps the normal cell width and leaves the
    // rest blank.
    GridRow(QList<QWidget *> cells, int columns, double ratio)
        : _cells(std::move(cells)), _columns(columns), _ratio(ratio)
    {
        for (QWidget *cell : _cells)
            cell->setParent(this);
    }

    bool hasHeightForWidth() const override { return true; }
    // For width 720, 2 columns and ratio 1.08 a cell is (720 - 14) / 2 = 353 wide, so the row is
    // 353 / 1.08 = 326 high after truncation.
    int heightForWidth(int width) const override { return int(cellWidth(width) / _ratio); }
    QSize sizeHint() const override { return {720, heightForWidth(720)}; }

protected:
    // Cells are placed by hand, so right-to-left has to be mirrored here. At width 720 with two
    // cells of 353, the first goes to x = 720 - 0 - 353 = 367 and the second to 720 - 367 - 353 =
    // 0.
    void resizeEvent(QResizeEvent *) override
    {
        const double cell = cellWidth(width());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < _cells.size(); ++i) {
            const double x = i * (cell + cellGap);
            _cells[i]->setGeometry(int(rtl ? width() - x - cell : x), 0, int(cell), height());
        }
    }

private:
    // The gaps lie between cells only, one fewer than the columns: at width 1200 with 3 columns
    // this is (1200 - 28) / 3, about 390.7. The column count must not be 0.
    double cellWidth(int width) const { return (width - double(cellGap) * (_columns - 1)) / _columns; }

    QList<QWidget *> _cells;
    int _columns;
    double _ratio;
};

// Takes the label ready-made so that the caller can keep its pointer and change the text later, as
// render() does with the first tile.
QWidget *quickAction(const QString &icon, AppText *label, std::function<void()> onTap)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    auto *circle = new StateIconCircle(icon, 44, 22, StateIconCircle::Tone::primary);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setRadius(18);
    card->setPadding(10);
    card->setSemanticsLabel(label->text());
    card->setOnTap(std::move(onTap));
    return card;
}

} // namespace

// The three views must exist before render() runs. Nothing here adds TravelStarted, so a port
// still in its initial state leaves the page on the loading view until an event changes that
// state.
TravelPage::TravelPage(std::shared_ptr<TravelBlocPort> travel, TravelPageCallbacks callbacks,
                       std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _travel(std::move(travel)), _callbacks(std::move(callbacks)), _clock(std::move(clock))
{
    setObjectName(u"travelPage"_s);
    const QPointer<TravelPage> self(this);

    _stack = new QStackedWidget;
    _stack->addWidget(buildLoading());
    _stack->addWidget(buildFailure());
    _stack->addWidget(buildContent());

    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppFirstVisibleReveal(u"feature:travel"_s, _stack, reveal));

    // With the page as context object, Qt drops the connection when the page is destroyed, even if
    // the port lives on.
    connect(_travel.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    render();
}

TravelPage::~TravelPage() = default;

// Turns the create() coroutine into a plain callback for buttons. The page is checked when the
// button is pressed, not when the callback is made.
std::function<void()> TravelPage::creator()
{
    const QPointer<TravelPage> self(this);
    return [self] {
        if (self)
            spawnReported(self->create());
    };
}

// Has a back button of its own, because the one in the header belongs to the content view and is
// hidden meanwhile.
QWidget *TravelPage::buildLoading()
{
    _loading = new QWidget;
    _loading->setObjectName(u"travelLoading"_s);
    auto *column = new QVBoxLayout(_loading);
    column->setContentsMargins(16, 10, 16, 10);
    column->addWidget(new AppBackButton({}, u"بازگشت"_s), 0, Qt::AlignLeading);
    column->addStretch(1);
    column->addWidget(new AppIconView(u"flight_rounded"_s, 40), 0, Qt::AlignHCenter);
    auto *bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(160, 4);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    auto *text = new AppText(u"در حال آماده‌کردن سفرها…"_s, TypeRole::bodyMedium);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return _loading;
}

QWidget *TravelPage::buildFailure()
{
    const QPointer<TravelPage> self(this);
    auto *failure = new EmptyState(u"سفرها بارگذاری نشدند"_s, u"دوباره تلاش کن."_s, u"cloud_off_rounded"_s,
                                   u"تلاش دوباره"_s, [self] {
                                       if (self)
                                           self->_travel->add(TravelStarted{});
                                   });
    // Kept so that render() can replace the default text with the error from the state.
    _failureMessage = failure->messageText();
    // The way back stays while the trips cannot be shown.
    _failure = new QWidget;
    auto *failureColumn = new QVBoxLayout(_failure);
    failureColumn->setContentsMargins(16, 10, 16, 10);
    failureColumn->addWidget(new AppBackButton({}, u"بازگشت"_s), 0, Qt::AlignLeading);
    failureColumn->addWidget(failure, 1);
    _failure->setObjectName(u"travelFailure"_s);
    return _failure;
}

QWidget *TravelPage::buildContent()
{
    const QPointer<TravelPage> self(this);
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"travelScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 32);
    AppFeedbackHost::keepBottomClear(column, 32);
    column->setSpacing(14);
    // Only posts the event and ends at once, without waiting for the trips; render() finishes the
    // pull when it next draws the content. The co_return is what makes this lambda a coroutine
    // that yields a Task.
    _pull = new AppPullToRefresh(_scroll, [self]() -> QCoro::Task<void> {
        if (self)
            self->_travel->add(TravelStarted{});
        co_return;
    });
    column->addWidget(_pull);

    // relayoutForWidth() casts _hero back to TravelHeroBackground without a check, so it has to
    // stay that type.
    _hero = new TravelHeroBackground(210, 34, buildHeader());
    column->addWidget(_hero);

    // Body.
    _body = new QWidget;
    _body->setMaximumWidth(760);
    auto *bodyColumn = new QVBoxLayout(_body);
    bodyColumn->setContentsMargins(16, 0, 16, 0);
    bodyColumn->setSpacing(14);
    bodyColumn->addWidget(buildControls());
    bodyColumn->addWidget(buildQuickAccess());
    bodyColumn->addWidget(new AppGuideAnchor(u"travel.trips"_s, nullptr, buildSectionTitle()));
    bodyColumn->addWidget(buildTripsArea());
    bodyColumn->addWidget(buildTip());
    bodyColumn->addStretch(1);

    // The side spacers have no stretch, so they grow only once the body has reached its maximum
    // width, which keeps it centred on a wide page.
    auto *bodyRow = new QHBoxLayout;
    bodyRow->addStretch(0);
    bodyRow->addWidget(_body, 1);
    bodyRow->addStretch(0);
    column->addLayout(bodyRow, 1);
    _scroll->setWidget(content);
    return _scroll;
}

QWidget *TravelPage::buildHeader()
{
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(6);
    auto *actions = new QHBoxLayout;
    actions->addWidget(new AppBackButton({}, u"بازگشت"_s));
    actions->addStretch(1);
    actions->addWidget(new AppContextHelpAction(u"topic.travel"_s));
    headerColumn->addLayout(actions);
    // Pushes the title and its line to the bottom of the hero, away from the buttons.
    headerColumn->addStretch(1);
    auto *title = appBoldText(u"سفرها"_s, TypeRole::headlineSmall);
    title->setObjectName(u"travelTitle"_s);
    headerColumn->addWidget(new TravelEntrance(title));
    auto *line = appWrappedText(u"برنامه‌ریزی کن، سبک سفر کن و از مسیر لذت ببر."_s,
                                TypeRole::bodyMedium);
    headerColumn->addWidget(new TravelEntrance(line));
    return header;
}

QWidget *TravelPage::buildControls()
{
    const QPointer<TravelPage> self(this);
    _search = new AppTextField;
    _search->setObjectName(u"travelSearch"_s);
    _search->setHint(u"جستجو در سفرها…"_s);
    _search->setPrefixIcon(u"search_rounded"_s);
    _search->setShowClearButton(true);
    _search->clearAction()->setToolTip(u"پاک کردن جستجو"_s);
    _search->setOnChanged([self](const QString &text) {
        if (self)
            self->setQuery(text);
    });
    _filters = new AppSegmentedControl(
        {{u"upcoming"_s, u"پیش رو"_s, u"flight_takeoff_rounded"_s},
         {u"past"_s, u"گذشته"_s, u"history_rounded"_s},
         {u"all"_s, u"همه"_s, u"grid_view_rounded"_s}},
        u"upcoming"_s, [self](const QString &id) {
            if (!self)
                return;
            // An id other than "past" or "all" falls back to the upcoming filter, which is also
            // the segment selected at the start.
            self->setFilter(id == u"past"_s ? Filter::past : id == u"all"_s ? Filter::all : Filter::upcoming);
        });
    _filters->setObjectName(u"travelFilters"_s);
    _controls = new QWidget;
    // A QBoxLayout and not a QVBoxLayout, so that relayoutForWidth() can turn it sideways and put
    // the filters beside the search.
    auto *controls = new QBoxLayout(QBoxLayout::TopToBottom, _controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(10);
    controls->addWidget(new TravelEntrance(new AppGuideAnchor(u"travel.search"_s, nullptr, _search)), 1);
    controls->addWidget(new TravelEntrance(_filters));
    return _controls;
}

QWidget *TravelPage::buildQuickAccess()
{
    const QPointer<TravelPage> self(this);
    _firstQuickLabel = appBoldText(QString(), TypeRole::labelLarge);
    _firstQuickLabel->setObjectName(u"travelQuickFirst"_s);
    auto *quick = new QWidget;
    auto *quickColumn = new QVBoxLayout(quick);
    quickColumn->setContentsMargins(0, 0, 0, 0);
    quickColumn->setSpacing(8);
    quickColumn->addWidget(appBoldText(u"دسترسی سریع"_s, TypeRole::titleSmall));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->addWidget(quickAction(u"flight_rounded"_s, _firstQuickLabel,
                                 [self] {
                                     if (!self)
                                         return;
                                     // The next trip is looked up at the tap, from the current
                                     // state and time. A trip that has ended since the last render
                                     // is therefore not opened by mistake; with none left, the
                                     // tile starts a new trip.
                                     if (const std::optional<Trip> next =
                                             nextTrip(self->_travel->state().trips, self->now()))
                                         spawnReported(self->open(next->id));
                                     else
                                         spawnReported(self->create());
                                 }),
                     1);
    auto *newLabel = appBoldText(u"سفر جدید"_s, TypeRole::labelLarge);
    tiles->addWidget(quickAction(u"add_location_alt_rounded"_s, newLabel, creator()), 1);
    quickColumn->addLayout(tiles);
    _quickAccess = new TravelEntrance(new AppGuideAnchor(u"travel.quick_access"_s, nullptr, quick));
    _quickAccess->setObjectName(u"travelQuickAccess"_s);
    return _quickAccess;
}

QWidget *TravelPage::buildSectionTitle()
{
    auto *section = new QWidget;
    auto *sectionRow = new QHBoxLayout(section);
    sectionRow->setContentsMargins(0, 0, 0, 0);
    sectionRow->setSpacing(8);
    _sectionTitle = appBoldText(sectionTitle(_filter), TypeRole::titleMedium);
    _sectionTitle->setObjectName(u"travelSectionTitle"_s);
    sectionRow->addWidget(_sectionTitle);
    _countBadge = appBoldText(QString(), TypeRole::labelMedium);
    _countBadge->setObjectName(u"travelCount"_s);
    _countBadge->setColor(schemeOf(this).primary);
    sectionRow->addWidget(_countBadge);
    sectionRow->addStretch(1);
    return section;
}

// Holds three pages: no trips at all, none that match, and the rows. render() chooses between
// them.
QWidget *TravelPage::buildTripsArea()
{
    const QPointer<TravelPage> self(this);
    _tripsStack = new QStackedWidget;
    _empty = new EmptyState(
        u"هنوز سفری نداری"_s,
        u"برای شروع فقط مقصد و تاریخ را وارد کن؛ بقیه جزئیات را بعداً می‌توانی کامل کنی."_s,
        u"luggage_rounded"_s, u"ساخت اولین سفر"_s, creator());
    _empty->setObjectName(u"travelEmpty"_s);
    _tripsStack->addWidget(_empty);
    _tripsStack->addWidget(buildNoResults());
    _rows = new LazyRowColumn;
    _rows->setObjectName(u"travelRows"_s);
    _rows->setSpacing(cellGap);
    _rows->setEstimatedRowHeight(220);
    // Called for a row when it is needed, so it reads what renderCards() stored and not the port.
    // It gives null once the page is gone.
    _rows->setRowFactory([self](int row, QWidget *parent) { return self ? self->makeRow(row, parent) : nullptr; });
    _tripsStack->addWidget(_rows);
    return _tripsStack;
}

// Serves two cases, a search without hits and a filter without trips. The text stays blank here
// and render() sets it, together with the button's visibility.
QWidget *TravelPage::buildNoResults()
{
    const QPointer<TravelPage> self(this);
    auto *inner = new QWidget;
    auto *noColumn = new QVBoxLayout(inner);
    noColumn->setSpacing(10);
    noColumn->addWidget(new AppIconView(u"travel_explore_rounded"_s, 36), 0, Qt::AlignHCenter);
    _noResultsText = appBoldText(QString(), TypeRole::titleSmall);
    _noResultsText->setObjectName(u"travelNoResultsText"_s);
    _noResultsText->setAlignment(Qt::AlignHCenter);
    noColumn->addWidget(_noResultsText);
    auto *clear = new AppTextButton(u"پاک کردن جستجو"_s, [self] {
        if (self)
            self->clearSearch();
    });
    clear->setIconName(u"refresh_rounded"_s);
    clear->setFullWidth(false);
    clear->setObjectName(u"travelClearSearch"_s);
    _clearSearch = clear;
    noColumn->addWidget(clear, 0, Qt::AlignHCenter);
    auto *card = new AppCard(inner);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(20);
    auto *holder = new QWidget;
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(card);
    // A stacked widget gives its current page the full area, so the stretch keeps the card at its
    // own height at the top.
    holderColumn->addStretch(1);
    _noResults = holder;
    _noResults->setObjectName(u"travelNoResults"_s);
    return _noResults;
}

QWidget *TravelPage::buildTip()
{
    auto *inner = new QWidget;
    auto *tipRow = new QHBoxLayout(inner);
    tipRow->setContentsMargins(0, 0, 0, 0);
    tipRow->setSpacing(12);
    tipRow->addWidget(new AppIconView(u"auto_awesome_rounded"_s, 24), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(appBoldText(u"نکته سفر"_s, TypeRole::titleSmall));
    _tipText = appWrappedText(QString(), TypeRole::bodyMedium);
    _tipText->setObjectName(u"travelTipText"_s);
    texts->addWidget(_tipText);
    tipRow->addLayout(texts, 1);
    auto *card = new AppCard(inner);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    _tip = new TravelEntrance(card);
    _tip->setObjectName(u"travelTip"_s);
    _tip->setMaximumWidth(760);
    return _tip;
}

// The width the cards get: the page up to the body's limit, less the body's side margins of 16 +
// 16. A page of 1400 with a limit of 1320 gives 1288. It is computed rather than read from a
// widget, so it holds before the layout has run.
int TravelPage::listWidth() const
{
    return std::min(width(), _body->maximumWidth()) - 32;
}

// Uses the given clock when there is one, otherwise the shared system clock.
DateTime TravelPage::now() const
{
    return _clock ? _clock->now() : SystemClockService::shared()->now();
}

// Trips already under way count as upcoming. Soonest start comes first, and trips with the same
// start keep their order from the state.
QList<Trip> TravelPage::upcomingTrips(const QList<Trip> &trips, const DateTime &now)
{
    QList<Trip> kept;
    for (const Trip &trip : trips) {
        if (trip.isActiveAt(now) || trip.isUpcomingAt(now))
            kept.append(trip);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Trip &a, const Trip &b) { return a.startDate.isBefore(b.startDate); });
    return kept;
}

// A cancelled trip belongs here whatever its dates are. The order is the reverse of the upcoming
// list, latest start first.
QList<Trip> TravelPage::pastTrips(const QList<Trip> &trips, const DateTime &now)
{
    QList<Trip> kept;
    for (const Trip &trip : trips) {
        if (trip.isPastAt(now) || trip.status == TripStatus::cancelled)
            kept.append(trip);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Trip &a, const Trip &b) { return a.startDate.isAfter(b.startDate); });
    return kept;
}

// With the filter on all, the upcoming block comes first and the past block after it, each in its
// own order. The query is trimmed and lowercased, so " Par " finds "Paris" by title or
// destination; a query of spaces alone filters nothing.
QList<Trip> TravelPage::visibleTrips(const QList<Trip> &trips, Filter filter, const QString &query, const DateTime &now)
{
    QList<Trip> listed;
    if (filter != Filter::past)
        listed += upcomingTrips(trips, now);
    if (filter != Filter::upcoming)
        listed += pastTrips(trips, now);
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return listed;
    QList<Trip> matching;
    for (const Trip &trip : listed) {
        if (trip.title.toLower().contains(wanted) || trip.destination.toLower().contains(wanted))
            matching.append(trip);
    }
    return matching;
}

// May be a trip that has already begun, since upcomingTrips() includes those and sorts them by
// start.
std::optional<Trip> TravelPage::nextTrip(const QList<Trip> &trips, const DateTime &now)
{
    const QList<Trip> upcoming = upcomingTrips(trips, now);
    if (upcoming.isEmpty())
        return std::nullopt;
    return upcoming.first();
}

// The order of the tests matters: a running trip is caught before the day count is looked at. For
// one not yet begun, 1 day gives the departure text, 3 the "only 3 days" text and 10 the one
// without a number, which leaves 4 to 7 for the last line.
QString TravelPage::contextTipMessage(const Trip &trip, const DateTime &now)
{
    const int days = trip.daysUntilStart(now);
    if (trip.isActiveAt(now))
        return u"سفر "_s + trip.destination + u" شروع شده؛ وسایل ضروری را یک بار دیگر مرور کن."_s;
    if (days <= 1)
        return u"فردا وقت حرکت است؛ مدارک، شارژر و وسایل ضروری را نهایی کن."_s;
    if (days <= 3)
        return u"فقط "_s + StringX::persianNumber(days)
               + u" روز مانده؛ وقت خوبی برای جمع‌کردن وسایل است."_s;
    if (days > 7)
        return u"برای سفر "_s + trip.destination
               + u" وقت داری؛ جزئیات را مرحله‌به‌مرحله کامل کن."_s;
    return StringX::persianNumber(days) + u" روز تا "_s + trip.destination
           + u" مانده؛ لیست وسایل را آرام‌آرام کامل کن."_s;
}

QString TravelPage::sectionTitle(Filter filter)
{
    switch (filter) {
    case Filter::upcoming:
        return u"سفرهای پیش رو"_s;
    case Filter::past:
        return u"سفرهای گذشته"_s;
    case Filter::all:
        return u"همه سفرها"_s;
    }
    return {};
}

// Takes the width of the list, not of the page: 719 gives 1 column, 720 gives 2 and 1180 gives 3.
int TravelPage::gridColumns(double width)
{
    return width >= 1180 ? 3 : width >= 720 ? 2 : 1;
}

// Width divided by height of a cell. The limits must match those in gridColumns(), since makeRow()
// needs a ratio whenever there are several columns. No value means a card takes its natural
// height.
std::optional<double> TravelPage::cellRatio(double width)
{
    if (width >= 1180)
        return 1.0;
    if (width >= 720)
        return 1.08;
    return std::nullopt;
}

// _filter is set before the control is updated, so if the control reports the selection back, the
// second call ends at the first check.
void TravelPage::setFilter(Filter filter)
{
    if (_filter == filter)
        return;
    _filter = filter;
    _filters->setSelectedId(filterId(filter));
    render();
}

void TravelPage::setQuery(const QString &query)
{
    if (_query == query)
        return;
    _query = query;
    render();
}

// Clearing the field may already reach setQuery() through its change handler; the direct call then
// finds the same text and does nothing.
void TravelPage::clearSearch()
{
    _search->setText(QString());
    setQuery(QString());
}

// Read from the stack, so it tells what is displayed and not what the state would call for.
TravelPage::View TravelPage::view() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? View::loading : current == _failure ? View::failure : View::content;
}

TravelPage::TripsArea TravelPage::tripsArea() const
{
    QWidget *current = _tripsStack->currentWidget();
    return current == _empty ? TripsArea::empty : current == _noResults ? TripsArea::noResults : TripsArea::trips;
}

QString TravelPage::countBadge() const
{
    return _countBadge->text();
}

// isHidden() looks at this widget's own flag, so the answer is right even while the page itself
// isn't on screen, where isVisible() would be false.
bool TravelPage::isQuickAccessShown() const
{
    return !_quickAccess->isHidden();
}

QString TravelPage::firstQuickActionLabel() const
{
    return _firstQuickLabel->text();
}

bool TravelPage::isContextTipShown() const
{
    return !_tip->isHidden();
}

QString TravelPage::contextTip() const
{
    return _tipText->text();
}

QString TravelPage::noResultsText() const
{
    return _noResultsText->text();
}

bool TravelPage::isClearSearchShown() const
{
    return !_clearSearch->isHidden();
}

// Runs on each state change, so it must be cheap to repeat; renderCards() keeps the existing cards
// when nothing in them changed.
void TravelPage::render()
{
    const TravelState &state = _travel->state();
    // Comes before the early returns, so an error is announced in whichever view follows.
    showError();
    // Loading replaces the page only while there is nothing to show; a reload with trips present
    // leaves them on screen.
    if (state.status == TravelViewStatus::initial
        || (state.status == TravelViewStatus::loading && state.trips.isEmpty())) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    // With trips present a failure is told by the snack bar alone and the list stays usable.
    if (state.status == TravelViewStatus::failure && state.trips.isEmpty()) {
        _failureMessage->setText(state.errorMessage && !state.errorMessage->isEmpty() ? *state.errorMessage
                                                                                      : u"دوباره تلاش کن."_s);
        _stack->setCurrentWidget(_failure);
        return;
    }
    _stack->setCurrentWidget(_scroll);
    _pull->finish();
    // One time for the whole pass, so tip, filter and cards agree. Cards built later by scrolling
    // use it as well.
    _renderedAt = now();
    const std::optional<Trip> next = nextTrip(state.trips, _renderedAt);
    _quickAccess->setVisible(!state.trips.isEmpty());
    _firstQuickLabel->setText(next ? u"سفر بعدی"_s : u"شروع سفر"_s);
    _tip->setVisible(next.has_value());
    if (next)
        _tipText->setText(contextTipMessage(*next, _renderedAt));
    _sectionTitle->setText(sectionTitle(_filter));
    const QList<Trip> trips = visibleTrips(state.trips, _filter, _query, _renderedAt);
    _countBadge->setText(StringX::persianNumber(trips.size()));
    // Tests all trips first, so the invitation to make a first trip appears only when there are
    // none, not when the filter or the search hides them.
    if (state.trips.isEmpty()) {
        _tripsStack->setCurrentWidget(_empty);
    } else if (trips.isEmpty()) {
        // Clearing the search helps only when a query is set, so for an empty filter the button is
        // hidden.
        const bool searching = !_query.trimmed().isEmpty();
        _noResultsText->setText(searching ? u"سفری با این جستجو پیدا نشد"_s : u"سفری در این بخش نداری"_s);
        _clearSearch->setVisible(searching);
        _tripsStack->setCurrentWidget(_noResults);
    } else {
        _tripsStack->setCurrentWidget(_rows);
    }
    // Also called with an empty list, which resets the row count to 0 and drops the old cards.
    renderCards(trips);
}

// Rebuilds the rows only if the trips, their order, the column count or a compared field changed.
// That way a saving or loading state doesn't recreate cards that are already there.
void TravelPage::renderCards(const QList<Trip> &trips)
{
    QStringList ids;
    ids.reserve(trips.size());
    for (const Trip &trip : trips)
        ids.append(trip.id);
    const int columns = gridColumns(listWidth());
    // The size check also protects the loop below, which reads both lists at the same index.
    bool same = ids == _shownIds && columns == _columns && trips.size() == _shownTrips.size();
    for (qsizetype i = 0; same && i < trips.size(); ++i) {
        const Trip &a = trips[i];
        const Trip &b = _shownTrips[i];
        // A field shown on the card has to be compared here, or a change to it alone would leave
        // the built card out of date.
        same = a.title == b.title && a.destination == b.destination && a.startDate == b.startDate
               && a.endDate == b.endDate && a.status == b.status && a.companionCount == b.companionCount
               && a.budgetAmount == b.budgetAmount;
    }
    // Stored even when nothing needs rebuilding, because makeRow() reads it for rows that haven't
    // been built yet.
    _shownTrips = trips;
    if (same)
        return;
    _shownIds = ids;
    _columns = columns;
    // Emptied before the rows are reset, since building the visible rows fills it again through
    // makeRow().
    _cards.clear();
    // Rounds up, so a part-filled last row counts: 7 trips in 3 columns give (7 + 2) / 3 = 3 rows,
    // and no trips give 0.
    _rows->resetRows(int((trips.size() + columns - 1) / columns));
    _rows->buildVisibleRows();
}

// The row covers a slice of the stored trips, cut at the end of the list: with 7 trips in 3
// columns, row 2 starts at 6 and stops at min(7, 9) = 7, so it holds one card.
QWidget *TravelPage::makeRow(int row, QWidget *parent)
{
    const QPointer<TravelPage> self(this);
    const int columns = std::max(1, _columns);
    QList<QWidget *> cells;
    for (int i = row * columns; i < std::min<int>(int(_shownTrips.size()), (row + 1) * columns); ++i) {
        const QString id = _shownTrips[i].id;
        auto *card = new TripListCard(_shownTrips[i], _renderedAt, [self, id] {
            if (self)
                spawnReported(self->open(id));
        });
        _cards.insert(id, card);
        cells.append(new TravelEntrance(card));
    }
    const std::optional<double> ratio = cellRatio(listWidth());
    // Several columns share one height set by the ratio. A single column goes into a plain layout,
    // where the card decides its height.
    if (columns > 1 && ratio) {
        auto *grid = new GridRow(cells, columns, *ratio);
        grid->setParent(parent);
        return grid;
    }
    auto *holder = new QWidget(parent);
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget *cell : cells)
        line->addWidget(cell, 1);
    return holder;
}

// Lists the cards that exist now, in display order. Rows not built yet are missing, so this can be
// shorter than the list of shown trips.
QStringList TravelPage::builtCardIds() const
{
    QStringList ids;
    for (const QString &id : _shownIds) {
        if (card(id))
            ids.append(id);
    }
    return ids;
}

// An id without a card yields a default entry and therefore null, so callers must check.
TripListCard *TravelPage::card(const QString &tripId) const
{
    return _cards.value(tripId).data();
}

// Sets the limits that listWidth() and the column count rest on, and has to run before either is
// used for a new size.
void TravelPage::relayoutForWidth()
{
    const bool wide = isWide(this);
    static_cast<TravelHeroBackground *>(_hero)->setHeroHeight(wide ? 184 : 210);
    _body->setMaximumWidth(wide ? 1320 : 760);
    _tip->setMaximumWidth(wide ? 960 : 760);
    if (auto *controls = qobject_cast<QBoxLayout *>(_controls->layout()))
        controls->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // setFixedWidth() sets the minimum as well as the maximum, so in the narrow case it would
    // demand a huge width. The lines below put the minimum back to 0 and leave only the open
    // maximum.
    _filters->setFixedWidth(wide ? 420 : QWIDGETSIZE_MAX);
    if (wide)
        _filters->setMinimumWidth(420);
    else
        _filters->setMinimumWidth(0);
}

void TravelPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayoutForWidth();
    // Cards are rebuilt only when the column count changes; within one count the rows just resize.
    // With the narrow limit, going from 751 to 752 moves the list from 719 to 720 and so from 1
    // column to 2. Clearing the stored lists makes renderCards() see a difference.
    if (!_shownIds.isEmpty() && gridColumns(listWidth()) != _columns) {
        _shownIds.clear();
        _shownTrips.clear();
        render();
    }
}

// An error stays in the state over several changes, so it is announced only when it differs from
// the one seen last. A state without an error resets that memory, and the same text can then be
// shown again.
void TravelPage::showError()
{
    const std::optional<QString> &error = _travel->state().errorMessage;
    if (error && !error->isEmpty() && error != _lastError) {
        // Removes a message still on screen, so the new one doesn't wait behind it.
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = *error, .duration = std::chrono::milliseconds(2000)});
    }
    _lastError = error;
}

// The page may be destroyed while the callback is awaited. The callback is therefore copied into
// the coroutine first, and the guarded pointer is checked before the page is touched again. The
// trips are reloaded whatever the outcome, as the result isn't looked at.
QCoro::Task<void> TravelPage::create()
{
    const QPointer<TravelPage> self(this);
    auto createTrip = _callbacks.createTrip;
    if (createTrip)
        co_await createTrip();
    if (self)
        self->_travel->add(TravelStarted{});
}

// Takes the id by value, because a reference could dangle once the coroutine is suspended. The
// reload afterwards picks up changes made to the trip, or its deletion, while it was open.
QCoro::Task<void> TravelPage::open(QString tripId)
{
    const QPointer<TravelPage> self(this);
    auto openTrip = _callbacks.openTrip;
    if (openTrip)
        co_await openTrip(tripId);
    if (self)
        self->_travel->add(TravelStarted{});
}

} // namespace vevuvi
