/*
 * Builds the focus history as a page of cards and shows one session's details on demand. State
 * flows one way: a change of the bloc or of the window class leads to render(), which empties the
 * column and rebuilds the cards from the bloc's current state. The card builders also store the
 * texts and numbers they display in members, which the accessors of the page return. Table rows
 * and tiles carry their list index into openDetails(), which looks it up in the session list kept
 * by the same render() and builds a detail sheet from a copy.
 */
#include "features/focus_timer/ui/pages/focus_history_page.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/professional_weekly_line_chart.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/presentation/models/focus_history_figures.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The minutes are cut, not rounded: 25 minutes and 59 seconds read as 25. The digits are converted
// before the unit is appended.
QString minutesText(Duration d)
{
    return StringX::toPersianDigits(QString::number(wholeMinutes(d))) + u" دقیقه"_s;
}

// A status without a case of its own gets the stop icon through the default branch, so a new enum
// value still shows something.
QString statusIcon(FocusSessionStatus status)
{
    switch (status) {
    case FocusSessionStatus::active:
        return u"play_circle_rounded"_s;
    case FocusSessionStatus::paused:
        return u"pause_circle_rounded"_s;
    case FocusSessionStatus::completed:
        return u"check_circle_rounded"_s;
    case FocusSessionStatus::interrupted:
        return u"call_split_rounded"_s;
    case FocusSessionStatus::abandoned:
        return u"flag_rounded"_s;
    default:
        return u"stop_circle_rounded"_s;
    }
}

// The child is handed to the card's constructor, so callers pass a finished content widget and
// place just the returned card in their layout.
AppCard *card(QWidget *child, AppCardVariant variant = AppCardVariant::outlined, int padding = 16)
{
    auto *c = new AppCard(child);
    c->setVariant(variant);
    c->setPadding(padding);
    return c;
}

// The margins are zero because the content mostly sits in a card that brings its own padding; a
// caller that needs others sets them afterwards. The layout is installed on `widget`, so
// parentWidget() of the result leads back to it.
QVBoxLayout *columnOf(QWidget *widget, int spacing = 8)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// A label with its bold value at the other end of the line.
QWidget *metricLine(const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *l = new AppText(label, TypeRole::bodyMedium);
    l->setMuted(true);
    layout->addWidget(l, 1);
    auto *v = new AppText(value, TypeRole::titleSmall);
    v->setObjectName(u"metric-value"_s);
    layout->addWidget(v);
    return row;
}

QWidget *emptyCard()
{
    auto *text = new AppText(u"هنوز جلسه‌ای ثبت نشده است."_s, TypeRole::bodyMedium);
    text->setObjectName(u"focus-history-empty"_s);
    text->setMuted(true);
    text->setAlignment(Qt::AlignHCenter);
    return card(text);
}

} // namespace

// Builds the whole sheet once from its own copy of the session and a fixed `now`. For a running
// session the pause figures therefore stay as they were when the sheet was opened.
FocusSessionDetailSheet::FocusSessionDetailSheet(FocusSession session, DateTime now, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"focus-session-detail-sheet"_s);
    auto *column = columnOf(this, 12);
    column->setContentsMargins(4, 4, 4, 8);
    // A missing label and one of blanks both end up empty here, and then the source card is left
    // out.
    const QString label = session.sourceLabel ? session.sourceLabel->trimmed() : QString();
    if (!label.isEmpty()) {
        auto *source = new QWidget;
        auto *row = new QHBoxLayout(source);
        row->setContentsMargins(0, 0, 0, 0);
        // Any source type other than these two gets the general link icon.
        const QString icon = session.sourceType == u"book"_s              ? u"book_rounded"_s
                             : session.sourceType == u"education_study"_s ? u"auto_stories_rounded"_s
                                                                          : u"link_rounded"_s;
        row->addWidget(new AppIconView(icon, 22));
        row->addWidget(new AppText(label, TypeRole::bodyMedium), 1);
        column->addWidget(card(source));
    }
    // `now` matters here for a session still running, whose open pause has no end to measure to.
    const FocusSessionFigures f = FocusSessionFigures::of(session, now);
    // The order of this list is both the order of the tiles and the order metrics() returns, so an
    // insertion in the middle moves the entries after it in both places.
    _metrics = {
        {u"تمرکز واقعی"_s, minutesText(session.actualDuration)},
        {u"مجموع مکث"_s, minutesText(f.pauseTime)},
        {u"تعداد وقفه"_s, StringX::toPersianDigits(QString::number(f.pauseCount))},
        {u"بازده"_s, StringX::toPersianDigits(QString::number(f.efficiencyPercent)) + u"٪"_s},
        {u"امتیاز کیفیت"_s, StringX::toPersianDigits(QString::number(f.score)) + u" از ۱۰۰"_s},
        {u"تحقق برنامه"_s, StringX::toPersianDigits(QString::number(f.fulfilmentPercent)) + u"٪"_s},
    };
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    // Two tiles to a grid row: index 3 goes to row 3 / 2 = 1, column 3 % 2 = 1, so six measures
    // fill three rows.
    for (int i = 0; i < _metrics.size(); ++i) {
        auto *tile = new QWidget;
        auto *tileColumn = columnOf(tile, 4);
        auto *caption = new AppText(_metrics[i].first, TypeRole::bodySmall);
        caption->setMuted(true);
        tileColumn->addWidget(caption);
        tileColumn->addWidget(new AppText(_metrics[i].second, TypeRole::titleMedium));
        grid->addWidget(card(tile, AppCardVariant::outlined, 12), i / 2, i % 2);
    }
    column->addLayout(grid);
    column->addWidget(new AppText(u"خط زمانی جلسه"_s, TypeRole::titleMedium));

    // A local record that brings the start, the pauses and the end into one form, so that they can
    // be sorted together and drawn by one loop.
    struct Event {
        DateTime at;
        QString text;
        QString icon;
    };
    // The list begins with the start of the session, so the timeline has at least one row even
    // without pauses or an end.
    QList<Event> events{{session.startedAt, u"شروع جلسه"_s, u"play_arrow_rounded"_s}};
    // A closed pause gives two events, its start and the return to work. A session from 10:00 to
    // 10:45 with a pause from 10:20 to 10:25 gives four rows: start, pause, resume, end.
    for (const FocusPauseInterval &pause : session.pauseIntervals) {
        events << Event{pause.startedAt, u"شروع مکث · "_s + focusPauseReasonWord(pause.reason), u"pause_rounded"_s};
        // A pause that is still open has no end time and adds no resume row.
        if (pause.endedAt)
            events << Event{*pause.endedAt, u"ادامه جلسه"_s, u"play_circle_rounded"_s};
    }
    // The last event names the status, so a completed session and an abandoned one end in
    // different words. A session without an end time has no such row.
    if (session.endedAt)
        events << Event{*session.endedAt, u"پایان · "_s + focusStatusWord(session.status), u"flag_rounded"_s};
    // The sort has to be stable: when a pause ends at the very instant the session ends, both
    // times compare equal and the insertion order keeps the resume row before the end row.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event &a, const Event &b) { return a.at.compareTo(b.at) < 0; });
    const AppColorScheme &scheme = schemeOf(this);
    for (int i = 0; i < events.size(); ++i) {
        // Filled after the sort, so timelineTexts() matches the rows from top to bottom.
        _timeline << events[i].text;
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *iconColumn = new QVBoxLayout;
        iconColumn->setSpacing(2);
        auto *icon = new AppIconView(events[i].icon, 20);
        icon->setColor(scheme.primary);
        iconColumn->addWidget(icon, 0, Qt::AlignHCenter);
        // The connecting line is drawn below an icon when another event follows, so four events
        // have three lines and the last icon has none.
        if (i + 1 < events.size()) {
            auto *line = new QFrame;
            line->setFixedSize(2, 14);
            line->setStyleSheet(u"background: %1;"_s.arg(scheme.outlineVariant.name()));
            iconColumn->addWidget(line, 0, Qt::AlignHCenter);
        }
        layout->addLayout(iconColumn);
        layout->addWidget(new AppText(events[i].text, TypeRole::bodyMedium), 1);
        // The clock time is converted to local time for display only; the sort above works on the
        // stored times.
        auto *clock = new AppText(TimeFormatter::formatClock(events[i].at.toLocal()), TypeRole::labelMedium);
        clock->setMuted(true);
        layout->addWidget(clock, 0, Qt::AlignTop);
        column->addWidget(row);
    }
}

// ---------------------------------------------------------------------------------------------

FocusHistoryPage::FocusHistoryPage(std::shared_ptr<FocusBloc> bloc, std::shared_ptr<ClockService> clock,
                                   QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    // The scaffold and the scroll area are built once here. Later updates replace just what lies
    // in _column, so render() must not run before that layout exists.
    setObjectName(u"focus-history-page"_s);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the width of the viewport, and with the horizontal bar switched off the
    // page scrolls only up and down. A table that is too wide scrolls inside its own area instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(holder);
    // On very wide windows the content stops growing at 1600 pixels.
    _content->setMaximumWidth(1600);
    holderRow->addWidget(_content, 1, Qt::AlignTop);
    _column = new QVBoxLayout(_content);
    _column->setContentsMargins(16, 12, 16, 32);
    _column->setSpacing(16);
    scroll->setWidget(holder);
    // Neither the viewport nor the holder fills its background, so the scaffold's surface shows
    // between the cards.
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    CompactPageAppBarOptions bar;
    bar.icon = u"insights_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تاریخچهٔ تمرکز"_s, std::move(bar));
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    // Without a bloc there is nothing to listen to, and render() then works with a default state.
    if (_bloc) {
        // `this` is the context object, so the connection ends with the page and the lambda cannot
        // run on a destroyed one.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] {
            const FocusState &state = _bloc->state();
            // QList shares its data between copies, so a list that still shares with _sessions is
            // the one already drawn and needs no rebuild. A list with data of its own leads to a
            // rebuild, even when its entries are equal. A change elsewhere in the state, with the
            // list still shared, does not redraw the page.
            if (!state.sessions.isSharedWith(_sessions) || state.sessions != _sessions)
                render();
        });
    }
    // The first build uses the narrow layout, as _large starts out false; the first resize event
    // switches it if the window is large.
    render();
}

FocusHistoryPage::~FocusHistoryPage() = default;

// Chooses between the narrow and the large layout from the new width. Resizing within the same
// layout leaves the cards in place and lets Qt stretch them.
void FocusHistoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const AppWindowClass c = AppBreakpoints::windowClassFor(event->size().width());
    // The two widest classes share one layout, so moving between expanded and wide causes no
    // rebuild.
    const bool large = c == AppWindowClass::expanded || c == AppWindowClass::wide;
    if (large != _large || !_rendered) {
        // Set before render(), which reads it for the card pair and the list; openDetails() later
        // reads it to pick sheet or dialog.
        _large = large;
        render();
    }
}

// Throws the cards away and builds them again from the current state. One `now` serves the chart,
// the quality card and the list, so a running session is measured at the same instant in all
// three.
void FocusHistoryPage::render()
{
    _rendered = true;
    // takeAt() hands over the layout item but not its widget, so both need releasing. The trailing
    // stretch is an item without a widget.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    FocusState state = _bloc ? _bloc->state() : FocusState{};
    // Kept for two uses: the bloc listener compares against it, and openDetails() resolves row
    // indexes in it. It must be the same list the rows below are built from.
    _sessions = state.sessions;
    const DateTime now = _clock->utcNow();
    _column->addWidget(statisticsCard(state.statistics));
    // Both cards are created before the layout is chosen, as the two layouts hold the same widgets
    // and differ only in their arrangement.
    QWidget *chart = chartCard(state.sessions, now);
    QWidget *quality = efficiencyCard(state.sessions, now);
    auto *pair = new QWidget;
    if (_large) {
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        // The stretch factors share the width 7 to 4. Of 1116 pixels, 16 go to the gap and the
        // other 1100 split into about 700 and 400.
        row->addWidget(chart, 7);
        row->addWidget(quality, 4);
    } else {
        auto *column = columnOf(pair, 16);
        column->addWidget(chart);
        column->addWidget(quality);
    }
    _column->addWidget(pair);
    _column->addWidget(new AppText(u"جلسه‌ها"_s, TypeRole::titleMedium));
    // The table and the tiles append to _rows, so without this the rows of the previous build
    // would remain in front.
    _rows.clear();
    _empty = state.sessions.isEmpty();
    if (_empty)
        _column->addWidget(emptyCard());
    else
        _column->addWidget(_large ? sessionTable(state.sessions, now) : sessionTiles(state.sessions, now));
    // Takes up spare height at the bottom, so a short list stays at the top; the loop above
    // removes it again at the next build.
    _column->addStretch(1);
}

QWidget *FocusHistoryPage::statisticsCard(const FocusStatistics &statistics)
{
    // Values and labels are matched by index, and statisticValues() returns this order as well, so
    // a new figure needs an entry at the same place in both lists and a higher bound in the loop.
    _statValues = {StringX::toPersianDigits(QString::number(statistics.completedSessions)),
                   minutesText(statistics.totalFocusTime), minutesText(statistics.averageFocusTime),
                   StringX::toPersianDigits(QString::number(statistics.streakDays)) + u" روز"_s};
    const QString labels[] = {u"جلسه"_s, u"تمرکز"_s, u"میانگین"_s, u"زنجیره"_s};
    auto *content = new QWidget;
    content->setObjectName(u"focus-statistics-card"_s);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto *item = new QWidget;
        auto *column = columnOf(item, 2);
        auto *value = new AppText(_statValues[i], TypeRole::titleLarge);
        value->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        auto *label = new AppText(labels[i], TypeRole::bodySmall);
        label->setMuted(true);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        row->addWidget(item, 1);
    }
    return card(content, AppCardVariant::glass);
}

// Hands the seven daily values and their labels to the chart and keeps the values for
// chartValues(). FocusWeek::of() does the grouping by day; this method adds just the total and the
// texts.
QWidget *FocusHistoryPage::chartCard(const QList<FocusSession> &sessions, const DateTime &now)
{
    const FocusWeek week = FocusWeek::of(sessions, now);
    _chartValues = week.minutes;
    auto *content = new QWidget;
    auto *column = columnOf(content, 8);
    column->addWidget(new AppText(u"روند تمرکز هفت روز اخیر"_s, TypeRole::titleMedium));
    auto *note =
        new AppText(u"روزهای بدون جلسه با نقطه صفر نمایش داده می‌شوند."_s,
                    TypeRole::bodySmall);
    note->setMuted(true);
    column->addWidget(note);
    // The raw values are added and the total is rounded once. Three days of 10.4 minutes give 31.2
    // and show 31, where rounding each day first would give 30.
    double sum = 0;
    for (double v : week.minutes)
        sum += v;
    ProfessionalWeeklyLineChart::Data data;
    data.title = u"روند تمرکز هفت روز اخیر"_s;
    data.subtitle = u"مجموع زمان تمرکز واقعی در هر روز"_s;
    data.values = week.minutes;
    data.labels = week.labels;
    // The formatter captures nothing, so the chart can call it for as long as it lives. It rounds
    // to the nearest minute, 24.6 to 25, unlike minutesText(), which cuts.
    data.valueFormatter = [](double v) {
        return StringX::toPersianDigits(QString::number(qint64(std::round(v)))) + u" دقیقه"_s;
    };
    data.color = schemeOf(this).primary;
    data.icon = u"timer_rounded"_s;
    data.summaryText = StringX::toPersianDigits(QString::number(qint64(std::round(sum)))) + u" دقیقه"_s;
    data.emptyText = u"هنوز ثبت نشده"_s;
    column->addWidget(new ProfessionalWeeklyLineChart(std::move(data)));
    return card(content);
}

// Shows the totals over the whole list, not those of a single session. The percentage and the
// advice are stored first and the labels read them back, so the accessors return exactly what is
// displayed.
QWidget *FocusHistoryPage::efficiencyCard(const QList<FocusSession> &sessions, const DateTime &now)
{
    const FocusEfficiency e = FocusEfficiency::of(sessions, now);
    _efficiencyPercent = StringX::toPersianDigits(QString::number(e.sharePercent())) + u"٪"_s;
    _advice = e.advice;
    auto *content = new QWidget;
    auto *column = columnOf(content, 10);
    auto *head = new QHBoxLayout;
    head->addWidget(new AppText(u"کیفیت جلسه‌ها"_s, TypeRole::titleMedium), 1);
    head->addWidget(new AppText(_efficiencyPercent, TypeRole::titleMedium));
    column->addLayout(head);
    auto *bar = new AppLinearProgress(8);
    // The bar takes the share as a fraction, while the text above takes the whole percentage from
    // sharePercent().
    bar->setProgress(e.share);
    column->addWidget(bar);
    column->addWidget(metricLine(u"تمرکز واقعی"_s, minutesText(e.focus)));
    column->addWidget(metricLine(u"زمان مکث"_s, minutesText(e.pauses)));
    column->addWidget(metricLine(u"تعداد مکث"_s, StringX::toPersianDigits(QString::number(e.pauseCount))));
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto *advice = new AppText(_advice, TypeRole::bodyMedium);
    advice->setObjectName(u"focus-advice"_s);
    column->addWidget(advice);
    // In the large layout this card stands beside the chart; if the chart is taller, the extra
    // height collects below the advice instead of spreading the lines apart.
    column->addStretch(1);
    return card(content);
}

// One grid row per session, with the header in row 0. The column numbers are fixed by position:
// five text cells from `row`, then the button in column 5, which together must match the six
// headers.
QWidget *FocusHistoryPage::sessionTable(const QList<FocusSession> &sessions, const DateTime &now)
{
    auto *table = new QWidget;
    table->setObjectName(u"focus-session-table"_s);
    auto *grid = new QGridLayout(table);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    const QString headers[] = {u"تاریخ"_s, u"تمرکز"_s, u"مکث"_s, u"تعداد مکث"_s, u"وضعیت"_s, u"جزئیات"_s};
    for (int c = 0; c < 6; ++c) {
        auto *h = new AppText(headers[c], TypeRole::labelLarge);
        h->setMuted(true);
        h->setWordWrap(false);
        grid->addWidget(h, 0, c);
    }
    for (int i = 0; i < sessions.size(); ++i) {
        const FocusSession &s = sessions[i];
        const FocusSessionFigures f = FocusSessionFigures::of(s, now);
        const QStringList row = {focusDateText(s.startedAt), minutesText(s.actualDuration), minutesText(f.pauseTime),
                                 StringX::toPersianDigits(QString::number(f.pauseCount)), focusStatusWord(s.status)};
        // Only the five texts are recorded; the button column is not part of sessionRows().
        _rows << row;
        for (int c = 0; c < row.size(); ++c) {
            auto *cell = new AppText(row[c], TypeRole::bodyMedium);
            cell->setWordWrap(false);
            // The date is a run of numbers and slashes, which could be reordered inside a
            // right-to-left page; a left-to-right cell keeps year, month and day in that order.
            if (c == 0)
                cell->setLayoutDirection(Qt::LeftToRight);
            // Shifted by one for the header: the session at index 0 is in grid row 1.
            grid->addWidget(cell, i + 1, c);
        }
        // The button keeps the index, not the session. That works because render() replaces the
        // rows together with _sessions.
        auto *open = new AppIconButton(u"visibility_rounded"_s, u"مشاهده جزئیات"_s, [this, i] { openDetails(i); });
        grid->addWidget(open, i + 1, 5, Qt::AlignLeading);
    }
    // Column 6 holds nothing. It absorbs the spare width, so the six real columns stay close
    // together.
    grid->setColumnStretch(6, 1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(table);
    scroll->viewport()->setAutoFillBackground(false);
    table->setAutoFillBackground(false);
    // The vertical bar is off and scrolling down is left to the page, so this area must be at
    // least as tall as the table or the lower rows would be cut off.
    scroll->setMinimumHeight(table->sizeHint().height() + 4);
    return card(scroll);
}

// The narrow form of the list: one tappable card per session, with fewer figures than the table.
// Its entries in _rows hold two texts, the title and the line below it, instead of five.
QWidget *FocusHistoryPage::sessionTiles(const QList<FocusSession> &sessions, const DateTime &now)
{
    auto *list = new QWidget;
    list->setObjectName(u"focus-session-tiles"_s);
    auto *column = columnOf(list, 8);
    const AppColorScheme &scheme = schemeOf(this);
    for (int i = 0; i < sessions.size(); ++i) {
        const FocusSession &s = sessions[i];
        const FocusSessionFigures f = FocusSessionFigures::of(s, now);
        const QString title =
            StringX::toPersianDigits(QString::number(wholeMinutes(s.actualDuration))) + u" دقیقه تمرکز"_s;
        const QString line = focusDateText(s.startedAt) + u" · "_s + focusStatusWord(s.status) + u" · "_s
                             + StringX::toPersianDigits(QString::number(f.pauseCount)) + u" وقفه"_s;
        _rows << QStringList{title, line};
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto *badge = new QWidget;
        badge->setObjectName(u"status-badge"_s);
        badge->setFixedSize(40, 40);
        // A copy of the theme's primary colour, so that the alpha set next does not reach the
        // icon, which uses the full colour.
        QColor tint = scheme.primary;
        tint.setAlphaF(0.12);
        // Makes the plain widget paint the background that its style sheet gives it.
        badge->setAttribute(Qt::WA_StyledBackground);
        // The selector by object name limits the rule to the badge itself. HexArgb is needed
        // because the default name() of a colour leaves the alpha out, and the tint would come out
        // opaque.
        badge->setStyleSheet(
            u"#status-badge { background: %1; border-radius: 10px; }"_s.arg(tint.name(QColor::HexArgb)));
        auto *badgeRow = new QHBoxLayout(badge);
        // A badge of 40 less 8 on either side leaves exactly the 24 pixels of the icon.
        badgeRow->setContentsMargins(8, 8, 8, 8);
        auto *icon = new AppIconView(statusIcon(s.status), 24, badge);
        icon->setColor(scheme.primary);
        badgeRow->addWidget(icon);
        row->addWidget(badge);
        auto *texts = columnOf(new QWidget, 2);
        texts->addWidget(new AppText(title, TypeRole::titleSmall));
        auto *sub = new AppText(line, TypeRole::bodySmall);
        sub->setMuted(true);
        texts->addWidget(sub);
        // columnOf() returned the layout, so its parentWidget() is the unnamed widget created for
        // the two texts.
        row->addWidget(texts->parentWidget(), 1);
        row->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20));
        AppCard *tile = card(content, AppCardVariant::outlined, 12);
        tile->setOnTap([this, i] { openDetails(i); });
        column->addWidget(tile);
    }
    return list;
}

// Shows the details in a bottom sheet on small layouts and in a centred dialog on large ones. The
// call returns without waiting for either to close.
void FocusHistoryPage::openDetails(int index)
{
    // The method is public, so an index outside the current list is ignored.
    if (index < 0 || index >= _sessions.size())
        return;
    const FocusSession session = _sessions[index];
    const DateTime now = _clock->utcNow();
    // Session and time are captured by value. The sheet can then be built after this method has
    // returned, and a later render() does not alter what it shows.
    std::function<QWidget *()> builder = [session, now] { return new FocusSessionDetailSheet(session, now); };
    if (!_large) {
        spawnReported(BottomSheetContainer::showAny(this, u"جزئیات جلسه تمرکز"_s, builder));
        return;
    }
    OverlayHost *host = OverlayHost::of(this);
    // Checked before any widget is created, so that without a host no panel is left behind without
    // an owner.
    if (!host)
        return;
    auto *panel = new QWidget;
    auto *column = columnOf(panel, 12);
    column->addWidget(new AppText(u"جزئیات جلسه تمرکز"_s, TypeRole::titleLarge));
    // The title stays in place above; only the sheet scrolls when it is taller than the dialog.
    auto *scroll = makeScrollColumn(builder());
    column->addWidget(scroll, 1);
    AppCard *frame = card(panel, AppCardVariant::surface, 20);
    frame->setObjectName(u"focus-session-detail-dialog"_s);
    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن"_s;
    // At most 680 × 760, 32 from the window's edges, centred.
    options.placement = [](const QRect &area, QWidget *) {
        const QRect inner = area.adjusted(32, 32, -32, -32);
        // In a window of 1280 × 800 the inner area is 1216 × 736, so the dialog gets the full 680
        // in width but only 736 in height.
        const QSize size(std::min(680, inner.width()), std::min(760, inner.height()));
        return QRect(inner.center() - QPoint(size.width() / 2, size.height() / 2), size);
    };
    spawnReported(host->open(frame, std::move(options)));
}

} // namespace vevuvi
