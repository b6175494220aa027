/*
 * Shows the planner page: month header, seven-day trend, calendar, selected day and unscheduled
 * tasks, laid out by the width at hand. New inputs, a new source filter or a width that crosses a
 * breakpoint all lead to render(), which drops the whole body and builds another from _in and
 * _shown. The view never moves the selected date itself: clicks go out through the callbacks in
 * _in, and the page changes when the owner answers with setInputs(). Only the source filter is
 * kept here, edited on a working copy in a separate surface and taken over when applied.
 */
#include "features/calendar/ui/widgets/program_schedule_view.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/presentation/models/calendar_month_math.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"
#include "features/calendar/ui/widgets/month_calendar.h"
#include "features/calendar/ui/widgets/program_day_plan.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The button may show nothing but its icon, so the tooltip text also serves as the accessible name
// for screen readers.
QToolButton *iconButton(const QString &icon, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(AppIcons::icon(icon, schemeOf(parent).onSurface, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

// Adding the child to the frame's layout makes the frame its parent, whatever parent it was
// created with. The child then lives and dies with the card.
QWidget *card(QWidget *child, QWidget *parent)
{
    auto *frame = new CalendarTintedSurface(schemeOf(parent).onSurface, 0.03, parent);
    frame->setCursor(Qt::ArrowCursor);
    auto *v = new QVBoxLayout(frame);
    v->setContentsMargins(12, 12, 12, 12);
    v->addWidget(child);
    return frame;
}

// The title that opens the date picker.
class MonthTitleButton : public QLabel {
public:
    MonthTitleButton(std::function<void()> onTap, QWidget *parent) : QLabel(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

// Holds a snapshot of one day: the date, the two flags and the dot colours are fixed here, and a
// change of selection comes as a new button.
ProgramWeekDayButton::ProgramWeekDayButton(const DateTime &day, bool selected, bool today, QList<QColor> dots,
                                           QWidget *parent)
    : QAbstractButton(parent), _day(day), _selected(selected), _today(today), _dots(std::move(dots))
{
    _letter = programWeekdayLetter(day.weekday());
    const QString numeric = DateFormatter::format(day, DateCalendarSystem::persian, AppDateFormatStyle::numeric);
    // Takes what follows the last slash, so a text ending in "/12" gives "12". Without a slash
    // lastIndexOf() is -1, the start becomes 0 and the whole text is used.
    _dayText = numeric.mid(numeric.lastIndexOf(u'/') + 1);
    setAccessibleName(_letter + u' ' + _dayText);
    setCursor(Qt::PointingHandCursor);
    // The width stretches so that the days can share the strip evenly; the height stays at the 64
    // of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ProgramWeekDayButton::sizeHint() const
{
    return {40, 64};
}

void ProgramWeekDayButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Selection wins over today: a day that is both gets the fill and no ring.
    if (_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(primaryContainerColor(this));
        p.drawRoundedRect(box, 14, 14);
    } else if (_today) {
        QColor ring = scheme.primary;
        ring.setAlphaF(0.45);
        p.setPen(QPen(ring, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 14, 14);
    }
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(mutedColor(this));
    p.drawText(QRectF(0, 6, width(), 16), Qt::AlignCenter, _letter);
    f.setPixelSize(15);
    // The same font object goes on from the letter to the number, so size and weight are set again
    // here and must reach the painter through setFont().
    f.setBold(_selected || _today);
    p.setFont(f);
    p.setPen(_selected ? scheme.onPrimaryContainer : scheme.onSurface);
    p.drawText(QRectF(0, 22, width(), 22), Qt::AlignCenter, _dayText);
    // Dots are 5 wide with gaps of 3. Three of them take 3 * 5 + 2 * 3 = 21, so in a width of 40
    // they start at 9.5, 17.5 and 25.5. The max keeps the gap count from becoming -1 when there
    // are no dots.
    const double total = _dots.size() * 5 + std::max<qsizetype>(0, _dots.size() - 1) * 3;
    double x = (width() - total) / 2;
    p.setPen(Qt::NoPen);
    for (const QColor &color : _dots) {
        p.setBrush(color);
        p.drawEllipse(QRectF(x, height() - 14, 5, 5));
        // One dot plus one gap, 5 + 3; it must match the sizes used for the total or the dots
        // drift off centre.
        x += 8;
    }
}

ProgramScheduleView::ProgramScheduleView(QWidget *parent) : QWidget(parent)
{
    _outer = new QVBoxLayout(this);
    _outer->setContentsMargins(0, 0, 0, 0);
    // The layout follows the width given; a wide layout's own minimum must not hold it wide.
    _outer->setSizeConstraint(QLayout::SetNoConstraint);
    // Ignoring the width hint goes with the open size constraint above: the parent may make the
    // view narrower than its present body wants, which is how resizeEvent() gets to choose a
    // smaller layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Lower bounds are inclusive: 1080 is wide, 1079 and 640 are medium, 639 is narrow.
ProgramScheduleView::Layout ProgramScheduleView::layoutFor(int width)
{
    if (width >= 1080)
        return Layout::wide;
    return width >= 640 ? Layout::medium : Layout::narrow;
}

// Replaces the inputs as a whole and always rebuilds, without comparing them to the old ones.
// Pointers taken earlier from the body, such as the grid or the plan, are out of date afterwards.
void ProgramScheduleView::setInputs(ProgramScheduleInputs inputs)
{
    _in = std::move(inputs);
    render();
}

void ProgramScheduleView::setShownSources(QSet<ProgramScheduleSource> shown)
{
    _shown = std::move(shown);
    render();
}

// The source filter runs before the choice of day. The trend, the week strip and the month grid
// filter the same way, so their counts and dots agree with the plan's list.
QList<CalendarDayItem> ProgramScheduleView::dayItems() const
{
    return programDayItems(programVisibleItems(_in.items, _shown), _in.selectedDate);
}

ProgramWeekTrend ProgramScheduleView::weekTrend() const
{
    return programWeekTrend(programVisibleItems(_in.items, _shown), _in.selectedDate);
}

// Counts what is hidden, not what is shown: with five sources and three of them shown the badge is
// 2 in Persian digits. Nothing hidden gives an empty text, which buildHeader() takes as no badge.
QString ProgramScheduleView::filterBadge() const
{
    const int hidden = programScheduleSourceCount - int(_shown.size());
    return hidden > 0 ? StringX::toPersianDigits(QString::number(hidden)) : QString();
}

void ProgramScheduleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilds only when a breakpoint is crossed. Going from 700 to 900 just stretches the present
    // widgets, while going from 1079 to 1080 builds the wide layout.
    if (layoutFor(width()) != _layout)
        render();
}

// Works out the date and hands it on; nothing moves unless the owner sends it back through
// setInputs().
void ProgramScheduleView::movePersianMonth(int delta)
{
    if (_in.onDateSelected)
        _in.onDateSelected(CalendarMonthMath::movePersianMonth(_in.selectedDate, delta));
}

// Builds the header row and refreshes the pointers to its buttons. Those that aren't always
// present are set to null first, so none still points into the body being thrown away.
QWidget *ProgramScheduleView::buildHeader(bool wide)
{
    auto *header = new QWidget(_body);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    _previousMonth = _nextMonth = nullptr;
    if (wide) {
        // A horizontal layout is mirrored under right-to-left, which puts the first button at the
        // right, so its arrow must point right to face outward. The button for the next month does
        // the opposite.
        _previousMonth = iconButton(rtl ? u"chevron_right_rounded"_s : u"chevron_left_rounded"_s, u"ماه قبل"_s, header);
        connect(_previousMonth, &QToolButton::clicked, this, [this] { movePersianMonth(-1); });
        row->addWidget(_previousMonth);
    }
    // The picker stays open across event loop turns, and the view may be destroyed meanwhile. The
    // QPointer turns null in that case, where a captured this would dangle.
    QPointer<ProgramScheduleView> self(this);
    auto *title = new MonthTitleButton(
        [self] {
            if (!self)
                return;
            const DateTime initial = self->_in.selectedDate;
            // This lambda is a coroutine and captures nothing on purpose. Captures live in the
            // closure, which ends with the tap handler while the picker is still open; parameters
            // are copied into the coroutine's own frame and last until it finishes.
            auto pick = [](QPointer<ProgramScheduleView> view, DateTime initial) -> QCoro::Task<void> {
                const std::optional<DateTime> chosen = co_await AppCalendarPicker::show(
                    view, initial, u"رفتن به تاریخ"_s, std::nullopt, std::nullopt, DateCalendarSystem::persian);
                // The view is tested again because it may have gone during the wait. An empty
                // result means no date was chosen, and the selection stays as it is.
                if (chosen && view && view->_in.onDateSelected)
                    view->_in.onDateSelected(*chosen);
            };
            spawnReported(pick(self, initial));
        },
        header);
    title->setTextFormat(Qt::PlainText);
    title->setText(DateFormatter::formatMonthYear(_in.selectedDate, DateCalendarSystem::persian));
    QFont f = title->font();
    f.setPixelSize(18);
    f.setBold(true);
    title->setFont(f);
    _monthTitle = title;
    auto *titleRow = new QHBoxLayout;
    auto *calendarIcon = new QLabel(header);
    calendarIcon->setPixmap(
        AppIcons::pixmap(u"calendar_month_rounded"_s, 22, schemeOf(this).primary, devicePixelRatioF()));
    titleRow->addWidget(calendarIcon);
    titleRow->addWidget(title);
    auto *disclosure = new QLabel(header);
    disclosure->setPixmap(
        AppIcons::pixmap(u"keyboard_arrow_down_rounded"_s, 20, mutedColor(this), devicePixelRatioF()));
    titleRow->addWidget(disclosure);
    titleRow->addStretch(1);
    row->addLayout(titleRow, 1);
    if (wide) {
        _nextMonth = iconButton(rtl ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s, u"ماه بعد"_s, header);
        connect(_nextMonth, &QToolButton::clicked, this, [this] { movePersianMonth(1); });
        row->addWidget(_nextMonth);
    }
    _today = nullptr;
    // The way back to today is offered only when another day is selected. Both dates are compared
    // by day, so the time of day in now doesn't matter.
    if (!CalendarMonthMath::sameDay(_in.selectedDate, _in.now)) {
        _today = new QPushButton(u"امروز"_s, header);
        _today->setFlat(true);
        connect(_today, &QPushButton::clicked, this, [this] {
            if (_in.onDateSelected)
                _in.onDateSelected(_in.now);
        });
        row->addWidget(_today);
    }
    _shared = nullptr;
    // Without a callback this button isn't made at all, unlike the sync button below, which stays
    // in place but disabled. The handler tests again because it reads _in at the time of the
    // click.
    if (_in.onCreateShared) {
        _shared = iconButton(u"groups_rounded"_s, u"برنامه مشترک جدید"_s, header);
        connect(_shared, &QToolButton::clicked, this, [this] {
            if (_in.onCreateShared)
                _in.onCreateShared();
        });
        row->addWidget(_shared);
    }
    _filter = iconButton(u"tune_rounded"_s, u"فیلتر زمان‌بندی"_s, header);
    const QString badge = filterBadge();
    if (!badge.isEmpty())
        _filter->setText(badge);
    // A tool button shows only its icon by default, so the badge text needs the style with text
    // beside it. Without a badge the icon stands alone.
    _filter->setToolButtonStyle(badge.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    connect(_filter, &QToolButton::clicked, this, [this] { showFilters(); });
    row->addWidget(_filter);
    _sync = iconButton(u"sync_rounded"_s, u"همگام‌سازی تقویم"_s, header);
    _sync->setEnabled(bool(_in.onSync));
    connect(_sync, &QToolButton::clicked, this, [this] {
        if (_in.onSync)
            _in.onSync();
    });
    row->addWidget(_sync);
    return header;
}

QWidget *ProgramScheduleView::buildWeekStrip()
{
    auto *strip = new QWidget(_body);
    auto *v = new QVBoxLayout(strip);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    const QList<DateTime> days = programWeekDays(_in.selectedDate);
    auto *nav = new QHBoxLayout;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QToolButton *previous =
        iconButton(rtl ? u"chevron_right_rounded"_s : u"chevron_left_rounded"_s, u"هفته قبل"_s, strip);
    connect(previous, &QToolButton::clicked, this, [this] {
        // Moves the selected date itself, not just the visible week, so the same weekday is
        // selected seven days earlier.
        if (_in.onDateSelected)
            _in.onDateSelected(CalendarMonthMath::dayAfter(_in.selectedDate, -7));
    });
    QToolButton *next = iconButton(rtl ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s, u"هفته بعد"_s, strip);
    connect(next, &QToolButton::clicked, this, [this] {
        if (_in.onDateSelected)
            _in.onDateSelected(CalendarMonthMath::dayAfter(_in.selectedDate, 7));
    });
    auto *label = new QLabel(DateFormatter::formatRange(days.first(), days.last(), DateCalendarSystem::persian), strip);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    nav->addWidget(previous);
    nav->addWidget(label, 1);
    nav->addWidget(next);
    v->addLayout(nav);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // The items are put into day buckets once for the whole strip. The buckets start at the first
    // of the days, so index i below means the same day in both days and week.
    const CalendarDayBuckets week(programVisibleItems(_in.items, _shown), days.front(), int(days.size()));
    _strip.clear();
    for (int i = 0; i < days.size(); ++i) {
        const DateTime &day = days.at(i);
        QList<QColor> dots;
        const QList<CalendarDayItem> &dayItems = week.itemsOfDay(i);
        // One dot per item, not per type, for the first three at most: a day of five tasks shows
        // three dots.
        for (qsizetype k = 0; k < std::min<qsizetype>(3, dayItems.size()); ++k)
            dots.append(calendarItemColor(dayItems.at(k), this));
        auto *button = new ProgramWeekDayButton(day, CalendarMonthMath::sameDay(day, _in.selectedDate),
                                                CalendarMonthMath::sameDay(day, _in.now), dots, strip);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // Tapping the day already selected gives no haptic tick, since nothing changes, but
            // the callback still runs.
            if (!button->isSelectedDay())
                AppHaptics::play(AppHapticKind::selection);
            if (_in.onDateSelected)
                _in.onDateSelected(button->day());
        });
        buttons->addWidget(button, 1);
        _strip.append(button);
    }
    v->addLayout(buttons);
    return strip;
}

// Returns a panel without a parent, so whoever receives it must take ownership. Ticks change the
// shared working set at once, but _shown isn't touched here; the set leaves only through the apply
// button.
QWidget *ProgramScheduleView::buildFilterSurface(std::shared_ptr<QSet<ProgramScheduleSource>> working)
{
    auto *panel = new QWidget;
    panel->setObjectName(u"programScheduleFilter"_s);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(10);
    auto *title = new QLabel(u"نمایش در زمان‌بندی"_s, panel);
    QFont f = title->font();
    f.setPixelSize(18);
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    auto *hint = new QLabel(
        u"فقط چیزهایی را نگه دار که در برنامه‌ریزی روزانه به کارت می‌آیند."_s,
        panel);
    hint->setWordWrap(true);
    v->addWidget(hint);
    // Listed in the order of the source values, since the loop below uses the same number for the
    // icon and the source. A further source needs an icon here, or icons.at(i) goes out of range.
    const QStringList icons{u"task_alt_rounded"_s, u"repeat_rounded"_s, u"event_available_rounded"_s,
                            u"school_rounded"_s, u"fitness_center_rounded"_s};
    // The handlers outlive this function, so the list is held by a shared pointer. It also lets
    // sync, made while the list is still empty, see the boxes appended later.
    auto boxes = std::make_shared<QList<QCheckBox *>>();
    const auto sync = [working, boxes] {
        for (int i = 0; i < boxes->size(); ++i)
            boxes->at(i)->setChecked(working->contains(ProgramScheduleSource(i)));
    };
    for (int i = 0; i < programScheduleSourceCount; ++i) {
        const auto source = ProgramScheduleSource(i);
        auto *box = new QCheckBox(programScheduleSourceLabel(source), panel);
        box->setObjectName(u"source%1"_s.arg(i));
        box->setIcon(AppIcons::icon(icons.at(i), schemeOf(this).primary, 20));
        box->setChecked(working->contains(source));
        // At least one source must stay on. Unticking the last one finds a size of 1 and leaves
        // the set alone, and sync() then ticks the box again. setChecked() doesn't emit clicked,
        // so sync() can't call back into this handler.
        connect(box, &QCheckBox::clicked, panel, [working, source, sync](bool checked) {
            if (checked)
                working->insert(source);
            else if (working->size() > 1)
                working->remove(source);
            sync();
        });
        boxes->append(box);
        v->addWidget(box);
    }
    auto *actions = new QHBoxLayout;
    auto *all = new QPushButton(u"نمایش همه"_s, panel);
    all->setObjectName(u"showAll"_s);
    connect(all, &QPushButton::clicked, panel, [working, sync] {
        *working = allProgramScheduleSources();
        sync();
    });
    auto *apply = new QPushButton(u"اعمال"_s, panel);
    apply->setObjectName(u"apply"_s);
    apply->setIcon(AppIcons::icon(u"check_rounded"_s, schemeOf(this).onPrimary, 18));
    // The set is wrapped by value, so the std::any holds a QSet of sources. showFilters() waits
    // for that very type; a pointer or another container wouldn't be read as the result.
    connect(apply, &QPushButton::clicked, panel, [panel, working] {
        if (OverlaySurface *surface = OverlaySurface::of(panel))
            surface->close(std::any(*working));
    });
    actions->addWidget(all);
    actions->addStretch(1);
    actions->addWidget(apply);
    v->addLayout(actions);
    return panel;
}

// Edits a copy, so closing the surface without applying leaves the present filter as it was.
void ProgramScheduleView::showFilters()
{
    auto working = std::make_shared<QSet<ProgramScheduleSource>>(_shown);
    QPointer<ProgramScheduleView> self(this);
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 520;
    options.maxHeight = 680;
    options.barrierLabel = u"بستن فیلتر زمان‌بندی"_s;
    // As with the date picker, the coroutine takes its state as parameters because captures would
    // end with this function. The builder may capture, since it is a local of the coroutine and
    // lives through the wait.
    auto run = [](QPointer<ProgramScheduleView> view, std::shared_ptr<QSet<ProgramScheduleSource>> working,
                  AdaptiveQuickSurfaceOptions options) -> QCoro::Task<void> {
        std::function<QWidget *()> builder = [view, working]() -> QWidget * {
            // The builder must return a widget even if the view has gone, hence the empty one.
            return view ? view->buildFilterSurface(working) : new QWidget;
        };
        const std::optional<QSet<ProgramScheduleSource>> chosen =
            co_await showAdaptiveQuickSurface<QSet<ProgramScheduleSource>>(view, builder, options);
        if (chosen && view)
            view->setShownSources(*chosen);
    };
    spawnReported(run(self, working, options));
}

// Rebuilds the page in a fixed order: retire the old body, clear the pointers into it, make the
// new body and its centring row, then fill it from the top. The day column is built before the
// layout is chosen, and each layout places it once.
void ProgramScheduleView::render()
{
    _layout = layoutFor(width());
    // Here wide means anything but narrow, so the medium layout also gets the month arrows and the
    // larger side margins.
    const bool wide = _layout != Layout::narrow;
    // The old body may hold the button whose click got us here: let it go after the event.
    if (_body) {
        _centre->removeWidget(_body);
        // deleteLater() leaves the old body alive until control returns to the event loop, so it
        // is hidden now to keep it from showing along with the new one.
        _body->hide();
        _body->deleteLater();
    }
    // Not every layout sets these again: narrow has no grid, and has a pool only if there are
    // tasks. Left alone they would point to widgets about to be deleted.
    _grid = nullptr;
    _plan = nullptr;
    _pool = nullptr;
    _strip.clear();
    _body = new QWidget(this);
    _body->setMaximumWidth(1320);
    _body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // At most 1320 wide, centred: the stretches take what is left.
    delete _centre;
    // A layout doesn't own the widgets it arranges, so deleting the old row freed no body; that
    // was handled above.
    _centre = new QHBoxLayout;
    _centre->addStretch(1);
    // At a width of 1600 the body stops at 1320 and the two stretches share the other 280, about
    // 140 on each side. The factor of 100 leaves them next to nothing while the body can still
    // grow.
    _centre->addWidget(_body, 100, Qt::AlignTop);
    _centre->addStretch(1);
    _outer->addLayout(_centre);
    auto *v = new QVBoxLayout(_body);
    if (wide)
        v->setContentsMargins(24, 12, 24, 48);
    else
        v->setContentsMargins(16, 12, 16, 120);
    v->setSpacing(12);
    v->addWidget(buildHeader(wide));

    const ProgramWeekTrend trend = weekTrend();
    ProgramQuickTrendCard::Data data;
    data.title = u"تراکم برنامه در ۷ روز"_s;
    data.subtitle =
        u"تعداد کارها، عادت‌ها و رویدادهای زمان‌بندی‌شده در هر روز"_s;
    data.values = trend.values;
    data.labels = trend.labels;
    data.color = schemeOf(this).primary;
    data.icon = u"calendar_today_rounded"_s;
    data.valueText = StringX::persianNumber(trend.total) + u" مورد"_s;
    data.recordedCount = trend.total;
    data.emptyText = u"هنوز چیزی زمان‌بندی نشده"_s;
    v->addWidget(new ProgramQuickTrendCard(data, _body));

    const QList<CalendarDayItem> day = dayItems();
    _dayColumn = new QWidget(_body);
    auto *dayV = new QVBoxLayout(_dayColumn);
    dayV->setContentsMargins(0, 0, 0, 0);
    dayV->setSpacing(12);
    dayV->addWidget(new ProgramSelectedDayHeader(_in.selectedDate, int(day.size()), _dayColumn));
    _plan = new ProgramDayPlan(day, _in.onOpenItem, _in.onToggleItem, _dayColumn);
    dayV->addWidget(_plan);
    dayV->addStretch(1);

    // Called by the wide and medium layouts only, so _grid stays null in the narrow one. The month
    // shown is worked out from the selected date, so selecting a day in another month also turns
    // the page.
    const auto makeGrid = [this] {
        _grid = new MonthCalendar(_body);
        _grid->setMonth(CalendarMonthMath::startOfMonth(_in.selectedDate, DateCalendarSystem::persian),
                        DateCalendarSystem::persian, programVisibleItems(_in.items, _shown), _in.selectedDate, _in.now);
        _grid->setOnDaySelected([this](const DateTime &date) {
            if (_in.onDateSelected)
                _in.onDateSelected(date);
        });
        return card(_grid, _body);
    };
    if (_layout == Layout::wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        // The factors 4, 5 and 3 share the width in twelfths: 1200 without the gaps becomes 400
        // for the grid, 500 for the day and 300 for the pool, as long as their minimum widths
        // allow it.
        row->addWidget(makeGrid(), 4, Qt::AlignTop);
        row->addWidget(_dayColumn, 5, Qt::AlignTop);
        _pool = new ProgramPlanningPool(_in.unscheduledTasks, true, _in.onOpenTask, _body);
        row->addWidget(_pool, 3, Qt::AlignTop);
        v->addLayout(row);
    } else if (_layout == Layout::medium) {
        v->addWidget(makeGrid());
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(_dayColumn, 6, Qt::AlignTop);
        // In the wide and medium layouts the pool is there even without tasks and then shows its
        // own empty text, so the column doesn't vanish.
        _pool = new ProgramPlanningPool(_in.unscheduledTasks, true, _in.onOpenTask, _body);
        row->addWidget(_pool, 5, Qt::AlignTop);
        v->addLayout(row);
    } else {
        v->addWidget(buildWeekStrip());
        v->addWidget(_dayColumn);
        // In a single column an empty pool would only add length, so it is left out along with the
        // space above it. The false asks for the shorter list of five.
        if (!_in.unscheduledTasks.isEmpty()) {
            v->addSpacing(8);
            _pool = new ProgramPlanningPool(_in.unscheduledTasks, false, _in.onOpenTask, _body);
            v->addWidget(_pool);
        }
    }
}

} // namespace vevuvi
