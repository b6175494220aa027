/*
 * Shows a trip's itinerary grouped by day and lets a person add, edit, complete or delete its
 * items. The page reads everything from the travel port's state: a state change runs render(),
 * which picks the loading, empty or list view, and fillList() brings the day sections up to date.
 * User actions send events back to the port instead of changing the cards directly. Adding and
 * editing go through the item sheet, which checks its fields and closes with a draft. The sheets
 * and confirmations suspend, so the page checks that it still exists before it sends anything.
 */
#include "features/travel/ui/travel_itinerary_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace travel_screens;

namespace {

using ItemList = AppMotionEntityList<TravelItineraryItem, QString>;

} // namespace

// The item sheet.

TravelItineraryItemSheet::TravelItineraryItemSheet(Trip trip, std::optional<TravelItineraryItem> item, DateTime now,
                                                   QWidget *parent)
    : QWidget(parent), _trip(std::move(trip)), _editing(item.has_value())
{
    // Both times must be settled before the pickers are built, because the pickers take their
    // first values from them and setStart() later measures the length between them.
    setObjectName(u"travelItinerarySheet"_s);
    _startAt = item ? item->startAt : defaultStart(_trip, now);
    _endAt = item ? item->endAt : _startAt.add(std::chrono::hours(1));
    // The callbacks below are held by other objects, so they go through a QPointer, which turns
    // null once the sheet is destroyed.
    const QPointer<TravelItineraryItemSheet> self(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(12);
    auto *hint = appWrappedText(
        u"در صورت فعال بودن، این مورد خودکار در برنامه و تقویم تارنل هم دیده می‌شود."_s,
        TypeRole::bodySmall);
    hint->setMuted(true);
    column->addWidget(hint);

    _title = new AppTextField(item ? item->title : QString());
    _title->setObjectName(u"travelItineraryTitle"_s);
    _title->setLabel(u"عنوان"_s);
    _title->setHint(u"مثلاً بازدید از موزه"_s);
    _title->setPrefixIcon(u"route_rounded"_s);
    column->addWidget(_title);
    _location = new AppTextField(item ? item->location : QString());
    _location->setObjectName(u"travelItineraryLocation"_s);
    _location->setLabel(u"مکان (اختیاری)"_s);
    _location->setPrefixIcon(u"location_on_rounded"_s);
    column->addWidget(_location);
    // Enter in the title moves on to the location instead of submitting the sheet.
    _title->setOnSubmitted([self](const QString &) {
        if (self)
            self->_location->lineEdit()->setFocus();
    });

    // The pickers share these bounds, the local midnights of the trip's first and last day.
    const DateTime first = travelLocalMidnight(_trip.startDate);
    const DateTime last = travelLocalMidnight(_trip.endDate);
    _startPicker = new DateTimePicker(DateTimePickerMode::dateAndTime);
    _startPicker->setObjectName(u"travelItineraryStart"_s);
    _startPicker->setLabel(u"شروع"_s);
    _startPicker->setCalendarSystem(DateCalendarSystem::persian);
    _startPicker->setFirstDate(first);
    _startPicker->setLastDate(last);
    _startPicker->setAllowClear(false);
    _startPicker->setValue(_startAt);
    // A cleared picker gives no value, and such a change is ignored so that _startAt keeps a
    // usable time.
    _startPicker->setOnChanged([self](std::optional<DateTime> value) {
        if (self && value)
            self->setStart(*value);
    });
    _endPicker = new DateTimePicker(DateTimePickerMode::dateAndTime);
    _endPicker->setObjectName(u"travelItineraryEnd"_s);
    _endPicker->setLabel(u"پایان"_s);
    _endPicker->setCalendarSystem(DateCalendarSystem::persian);
    _endPicker->setFirstDate(first);
    _endPicker->setLastDate(last);
    _endPicker->setAllowClear(false);
    _endPicker->setValue(_endAt);
    _endPicker->setOnChanged([self](std::optional<DateTime> value) {
        if (self && value)
            self->setEnd(*value);
    });
    column->addWidget(_startPicker);
    column->addWidget(_endPicker);

    _description = new AppTextField(item ? item->description : QString());
    _description->setObjectName(u"travelItineraryDescription"_s);
    _description->setLabel(u"توضیحات (اختیاری)"_s);
    _description->setMaxLines(3);
    _description->setMaxLength(2000);
    column->addWidget(_description);

    _planner = new AppSwitch(item ? item->addToPlanner : true);
    _planner->setObjectName(u"travelItineraryPlanner"_s);
    // Listens to clicked, which Qt emits for the user's action and not for setChecked(), so the
    // setChecked() calls in setPlanner() do not come back here.
    connect(_planner, &QAbstractButton::clicked, this, [self](bool on) {
        if (self)
            self->setPlanner(on);
    });
    column->addWidget(switchRow(u"نمایش در برنامه تارنل"_s,
                                u"به‌صورت یک کار زمان‌دار در برنامه روزانه"_s,
                                _planner, u"task_alt_rounded"_s));
    // The calendar switch depends on the planner switch. An item stored with the planner off and
    // the calendar on therefore opens with both off, and a new item opens with both on.
    _calendar = new AppSwitch(item ? item->addToPlanner && item->addToCalendar : true);
    _calendar->setObjectName(u"travelItineraryCalendar"_s);
    _calendar->setEnabled(_planner->isOn());
    connect(_calendar, &QAbstractButton::clicked, this, [self](bool on) {
        if (self)
            self->setCalendar(on);
    });
    column->addWidget(
        switchRow(u"نمایش در تقویم"_s, u"در تقویم اصلی تارنل هم ثبت شود"_s, _calendar, u"calendar_month_rounded"_s));

    _errorText = appWrappedText(QString(), TypeRole::bodyMedium);
    _errorText->setObjectName(u"travelItineraryError"_s);
    _errorText->setColor(schemeOf(this).error);
    _errorText->setVisible(false);
    column->addWidget(_errorText);

    _submit = new PrimaryButton(_editing ? u"ذخیره"_s : u"افزودن به برنامه"_s, [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"travelItinerarySubmit"_s);
    _submit->setIconName(u"check_rounded"_s);
    column->addWidget(_submit);
    // A new item starts with the cursor in the title; an existing one opens without taking the
    // focus, since its title is already filled in.
    if (!_editing)
        _title->lineEdit()->setFocus();
}

// Proposes the current hour when now falls within the trip, and otherwise 09:00 on the first day.
// During the trip 14:37 becomes 14:00. At 07:00 on the first day the result is 09:00, because the
// window itself opens at nine.
DateTime TravelItineraryItemSheet::defaultStart(const Trip &trip, const DateTime &now)
{
    // The parts are read after toLocal(), so the day is the one on the local calendar even if the
    // stored date is in UTC.
    const DateTime s = DateTime::local(trip.startDate.toLocal().year(), trip.startDate.toLocal().month(),
                                       trip.startDate.toLocal().day(), 9);
    const DateTime e = DateTime::local(trip.endDate.toLocal().year(), trip.endDate.toLocal().month(),
                                       trip.endDate.toLocal().day(), 23, 59);
    const DateTime local = now.toLocal();
    if (local.isBefore(s) || local.isAfter(e))
        return s;
    return DateTime::local(local.year(), local.month(), local.day(), local.hour());
}

// Gives the first problem found, or nullopt when the input is acceptable. The order matters: the
// length is measured only once the end is known to lie after the start.
std::optional<QString> TravelItineraryItemSheet::check(const QString &title, const DateTime &start, const DateTime &end)
{
    if (title.trimmed().isEmpty())
        return u"عنوان برنامه را وارد کنید."_s;
    if (!end.isAfter(start))
        return u"زمان پایان باید بعد از شروع باشد."_s;
    // Exactly 24 hours passes: 09:00 to 09:00 the next day is accepted, 09:00 to 09:01 the next
    // day is not.
    if (end.difference(start) > std::chrono::hours(24))
        return u"هر برنامه روزانه باید حداکثر ۲۴ ساعت باشد."_s;
    return std::nullopt;
}

// Moving the start carries the end along so that the item keeps its length: 09:00 to 10:30 with
// the start moved to 14:00 becomes 14:00 to 15:30.
void TravelItineraryItemSheet::setStart(const DateTime &start)
{
    // Must be measured before _startAt is overwritten. The end may have been set at or before the
    // start, since setEnd() does not check it; the length is then replaced by one hour.
    const Duration length = _endAt.difference(_startAt);
    _startAt = start;
    _endAt = start.add(length > Duration::zero() ? length : Duration(std::chrono::hours(1)));
    _startPicker->setValue(_startAt);
    _endPicker->setValue(_endAt);
    showError(std::nullopt);
}

// Accepts any end, even one before the start, and leaves the judgement to check() on submit. An
// error already on display is cleared because it may no longer apply.
void TravelItineraryItemSheet::setEnd(const DateTime &end)
{
    _endAt = end;
    _endPicker->setValue(_endAt);
    showError(std::nullopt);
}

// Keeps the rule that the calendar is never on without the planner. Turning the planner off also
// clears the calendar switch, and turning it on again merely enables that switch without restoring
// its earlier value.
void TravelItineraryItemSheet::setPlanner(bool on)
{
    _planner->setChecked(on);
    if (!on)
        _calendar->setChecked(false);
    _calendar->setEnabled(on);
}

// Applies the same rule to direct calls: a request to turn the calendar on has no effect while the
// planner is off.
void TravelItineraryItemSheet::setCalendar(bool on)
{
    _calendar->setChecked(_planner->isOn() && on);
}

// Stores the error and shows it in one step, so that _error and the visible line cannot disagree;
// nullopt hides the line.
void TravelItineraryItemSheet::showError(std::optional<QString> error)
{
    _error = std::move(error);
    _errorText->setText(_error.value_or(QString()));
    _errorText->setVisible(_error.has_value());
}

// Returns the draft and also closes the sheet with it. When check() finds a problem, the message
// is shown, nothing is closed and nullopt comes back, so the person can correct the fields.
std::optional<TravelItineraryDraft> TravelItineraryItemSheet::submit()
{
    if (std::optional<QString> problem = check(_title->text(), _startAt, _endAt)) {
        showError(problem);
        return std::nullopt;
    }
    showError(std::nullopt);
    // Text is trimmed here, so the stored title matches what check() tested. The calendar flag is
    // combined with the planner flag once more, so a draft cannot ask for the calendar alone.
    TravelItineraryDraft draft{_title->text().trimmed(),
                               _startAt,
                               _endAt,
                               _description->text().trimmed(),
                               _location->text().trimmed(),
                               _planner->isOn(),
                               _planner->isOn() && _calendar->isOn()};
    // Without a surrounding surface, as when the widget is used on its own, the draft is simply
    // returned. Inside one it travels in a std::any, whose type must stay the one named in the
    // show call below.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(draft));
    return draft;
}

QCoro::Task<std::optional<TravelItineraryDraft>>
showTravelItineraryItemSheet(QWidget *context, Trip trip, std::optional<TravelItineraryItem> item, DateTime now)
{
    const QString title = item ? u"ویرایش برنامه سفر"_s : u"افزودن برنامه سفر"_s;
    // The builder owns its trip and item, and copies them into the sheet it creates, so it does
    // not depend on the caller's objects.
    auto builder = [trip = std::move(trip), item = std::move(item), now]() -> QWidget * {
        return new TravelItineraryItemSheet(trip, item, now);
    };
    co_return co_await BottomSheetContainer::show<TravelItineraryDraft>(context, title, std::move(builder));
}

// The page.

TravelItineraryPage::TravelItineraryPage(std::shared_ptr<TravelBlocPort> travel, Options options, QWidget *parent)
    : QWidget(parent), _travel(std::move(travel)), _options(std::move(options)), _messages({})
{
    // Builds the three views and the frame around them first and subscribes last, because render()
    // uses _stack, _add and _dim without testing them.
    setObjectName(u"travelItineraryPage"_s);
    const QPointer<TravelItineraryPage> self(this);

    // The stack's current widget is the record of what the page shows; body() reads it back, so no
    // separate flag has to be kept in step.
    _stack = new QStackedWidget;
    _loading = new QWidget;
    auto *loadingRow = new QHBoxLayout(_loading);
    loadingRow->addWidget(new AppProgressRing(32, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _emptyHolder = new QWidget;
    new QVBoxLayout(_emptyHolder);
    _stack->addWidget(_emptyHolder);
    _listHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(_listHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_listHolder);

    _add = frameScreen(this, u"برنامه سفر"_s, _stack, u"برنامه جدید"_s, u"travelItineraryAdd"_s, [self] {
        if (self)
            spawnReported(self->add());
    });
    _dim = new DimLayer(this);

    followMachine(this, _travel.get(), _messages, [this] { render(); });
    // Draws the state the port already holds, without waiting for its next change.
    render();
}

// Gives the replacement from the options if there is one, and otherwise a wrapper around the real
// sheet. It returns a copy, which the calling coroutine can keep while it is suspended.
TravelItineraryPage::ItemSheet TravelItineraryPage::sheet() const
{
    if (_options.sheet)
        return _options.sheet;
    return [](QWidget *context, Trip trip, std::optional<TravelItineraryItem> item, DateTime now) {
        return showTravelItineraryItemSheet(context, std::move(trip), std::move(item), now);
    };
}

Confirm TravelItineraryPage::confirmer() const
{
    return _options.confirm ? _options.confirm : Confirm(&confirmDelete);
}

// Sorts a copy by start time and opens a new group whenever the day changes. Items with equal
// starts keep their given order. An item belongs to the day it starts on, so one from 23:00 to
// 01:00 appears under the first day alone.
QList<TravelItineraryDay> TravelItineraryPage::groupByDay(const QList<TravelItineraryItem> &items)
{
    QList<TravelItineraryItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.startAt.isBefore(b.startAt); });
    QList<TravelItineraryDay> days;
    for (const TravelItineraryItem &item : sorted) {
        const DateTime day = travelLocalMidnight(item.startAt);
        // Comparing with the last group is enough because the items are sorted, which puts those
        // of one day next to each other.
        if (days.isEmpty() || travelDayNumber(days.back().date) != travelDayNumber(day))
            days.append({day, {}});
        days.back().items.append(item);
    }
    return days;
}

// Numbers days from one: the trip's start day is 1 and two days later is 3. A date before the
// start gives zero or less.
int TravelItineraryPage::dayNumber(const Trip &trip, const DateTime &date)
{
    return int(travelDayNumber(date) - travelDayNumber(trip.startDate)) + 1;
}

QString TravelItineraryPage::summaryLine(const QList<TravelItineraryItem> &items, const Trip &trip)
{
    // A set counts each start day once: three items on two days of a five-day trip read as 3 items
    // on 2 of 5 days.
    QSet<qint64> days;
    for (const TravelItineraryItem &item : items)
        days.insert(travelDayNumber(item.startAt));
    return StringX::persianNumber(items.size()) + u" برنامه در "_s + StringX::persianNumber(days.size()) + u" روز از "_s
           + StringX::persianNumber(trip.durationDays()) + u" روز سفر"_s;
}

QString TravelItineraryPage::timesText(const TravelItineraryItem &item)
{
    return TimeFormatter::formatClock(item.startAt) + u" تا "_s + TimeFormatter::formatClock(item.endAt);
}

QString TravelItineraryPage::deleteMessage(const TravelItineraryItem &item)
{
    // Either link is enough for the longer message, which warns that the deletion reaches beyond
    // the trip.
    if (!item.linkedTaskId && !item.linkedCalendarEventId)
        return u"این مورد از برنامه سفر حذف می‌شود."_s;
    return u"این مورد از سفر، برنامه روزانه و تقویم مرتبط حذف می‌شود."_s;
}

TravelItineraryPage::Body TravelItineraryPage::body() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? Body::loading : current == _emptyHolder ? Body::empty : Body::list;
}

// Brings the page in line with the port's state and can be called at any time after construction.
// A missing port counts as an empty state, which has no trip to show and so leads to the loading
// view.
void TravelItineraryPage::render()
{
    const TravelState state = _travel ? _travel->state() : TravelState{};
    const bool busy = isBusy(state);
    // The dim layer follows saving alone, while the add button is disabled for whatever isBusy()
    // reports. Raising the layer keeps it above its sibling widgets.
    _dim->setVisible(state.status == TravelViewStatus::saving);
    _dim->raise();
    _add->setVisible(state.selectedTrip.has_value());
    _add->setEnabled(!busy);
    if (!state.selectedTrip) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    if (state.itinerary.isEmpty()) {
        // The empty view gets its button and action when it is created, so a change of the busy
        // flag means building it again. If the flag is unchanged, the view is kept.
        if (!_empty || _emptyBusy != busy) {
            // Deleting a widget also takes it out of its layout, and deleting null does nothing,
            // so the first pass needs no special case.
            delete _empty;
            const QPointer<TravelItineraryPage> self(this);
            std::function<void()> action;
            if (!busy)
                action = [self] {
                    if (self)
                        spawnReported(self->add());
                };
            _empty = new EmptyState(
                u"هنوز برنامه‌ای نساختی"_s,
                u"برنامه روزهای سفر را اینجا بچین. مواردی که می‌خواهی می‌توانند هم‌زمان در برنامه و تقویم اصلی تارنل هم نمایش داده شوند."_s,
                u"route_rounded"_s, busy ? std::nullopt : std::optional(u"افزودن اولین برنامه"_s), action);
            _empty->setObjectName(u"travelItineraryEmpty"_s);
            _emptyHolder->layout()->addWidget(_empty);
            _emptyBusy = busy;
        }
        _stack->setCurrentWidget(_emptyHolder);
        return;
    }
    fillList(state);
    _stack->setCurrentWidget(_listHolder);
}

// Chooses between rebuilding all rows and updating the built ones. Row 0 is the summary and row i
// + 1 shows _days[i], so three days make four rows. If the set of days is unchanged, the existing
// sections stay and only their items are replaced.
void TravelItineraryPage::fillList(const TravelState &state)
{
    const QList<TravelItineraryDay> days = groupByDay(state.itinerary);
    // On the first call _rows is null, which makes this false and leads to a full reset. The
    // comparison has to come before _days takes the new value.
    bool sameDays = _rows && days.size() == _days.size();
    for (int i = 0; sameDays && i < days.size(); ++i)
        sameDays = travelDayNumber(days[i].date) == travelDayNumber(_days[i].date);
    // Must be set before any row is reset or rebuilt, because buildSection() reads its day from
    // _days.
    _days = days;
    if (!_list) {
        _list = new QWidget;
        _list->setObjectName(u"travelItineraryList"_s);
        auto *column = new QVBoxLayout(_list);
        column->setContentsMargins(0, 12, 0, 110);
        AppFeedbackHost::keepBottomClear(column, 110);
        column->setSpacing(0);
        _rows = new LazyRowColumn;
        _rows->setSpacing(14);
        _rows->setEstimatedRowHeight(220);
        const QPointer<TravelItineraryPage> self(this);
        // The factory may be called after the page is gone, and then gives a blank widget. The
        // sections are built without a parent, so the parent is set here.
        _rows->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
            QWidget *built = self ? self->buildSection(row) : new QWidget;
            built->setParent(parent);
            return built;
        });
        column->addWidget(_rows);
        column->addStretch(1);
        _listHolder->layout()->addWidget(centredScroll(_list, 1280));
        sameDays = false;
    }
    if (!sameDays) {
        _rows->resetRows(int(_days.size()) + 1);
        return;
    }
    // Same days: each built section takes its day's items, the summary its figures.
    _rows->rebuildRow(0);
    // A row that has not been built is skipped; it will read the new _days when the factory
    // creates it.
    for (int i = 0; i < _days.size(); ++i) {
        QWidget *section = _rows->builtRow(i + 1);
        if (!section)
            continue;
        if (auto *list = section->findChild<ItemList *>(u"travelItineraryDayItems"_s))
            list->setItems(_days[i].items);
    }
}

// Builds row 0 as the summary and any other row as a day section. The index must lie between 0 and
// the number of days: row 3, for example, shows _days[2]. Without a selected trip it returns a
// blank widget.
QWidget *TravelItineraryPage::buildSection(int index)
{
    const TravelState &state = _travel->state();
    if (!state.selectedTrip)
        return new QWidget;
    const Trip &trip = *state.selectedTrip;
    if (index == 0) {
        auto *panel = new Panel(Panel::Tone::accent, 22);
        panel->setObjectName(u"travelItinerarySummary"_s);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(10);
        auto *head = new QHBoxLayout;
        head->setSpacing(12);
        head->addWidget(new IconBadge(u"route_rounded"_s, 44, 22));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(appBoldText(u"نمای کلی برنامه"_s, TypeRole::titleMedium));
        auto *line = appWrappedText(summaryLine(state.itinerary, trip), TypeRole::bodyMedium);
        line->setObjectName(u"travelItinerarySummaryLine"_s);
        line->setMuted(true);
        texts->addWidget(line);
        head->addLayout(texts, 1);
        column->addLayout(head);
        // Counts the links an item really has, not its addToPlanner and addToCalendar wishes, so
        // the chips show what exists in the planner and the calendar.
        int tasks = 0;
        int events = 0;
        for (const TravelItineraryItem &item : state.itinerary) {
            tasks += item.linkedTaskId ? 1 : 0;
            events += item.linkedCalendarEventId ? 1 : 0;
        }
        column->addWidget(
            startRow({smallChip(u"task_alt_rounded"_s, StringX::persianNumber(tasks) + u" در برنامه تارنل"_s),
                      smallChip(u"calendar_month_rounded"_s, StringX::persianNumber(events) + u" در تقویم"_s)},
                     8));
        return new TravelEntrance(panel);
    }
    const TravelItineraryDay &day = _days[index - 1];
    auto *section = new QWidget;
    section->setObjectName(u"travelItineraryDay"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    const int number = dayNumber(trip, day.date);
    auto *circle = new Panel(Panel::Tone::accent, 18);
    circle->setFixedSize(36, 36);
    auto *circleRow = new QHBoxLayout(circle);
    circleRow->setContentsMargins(0, 0, 0, 0);
    auto *digit = appBoldText(StringX::persianNumber(number), TypeRole::titleSmall);
    digit->setAlignment(Qt::AlignCenter);
    circleRow->addWidget(digit);
    head->addWidget(circle);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = appBoldText(u"روز "_s + StringX::persianNumber(number), TypeRole::titleMedium);
    title->setObjectName(u"travelItineraryDayTitle"_s);
    texts->addWidget(title);
    auto *date = mutedLine(DateFormatter::format(day.date, AppDateFormatStyle::weekdayLong));
    date->setObjectName(u"travelItineraryDayDate"_s);
    texts->addWidget(date);
    head->addLayout(texts, 1);
    column->addLayout(head);
    const QPointer<TravelItineraryPage> self(this);
    ItemList::Options listOptions;
    listOptions.duration = std::chrono::milliseconds(260);
    // The item's id is the key, so an entry can be recognised after its title or time has changed.
    auto *items = new ItemList(
        day.items, [](const TravelItineraryItem &item) { return item.id; },
        [self](const TravelItineraryItem &item, int) -> QWidget * {
            return self ? self->buildCard(item) : new QWidget;
        },
        listOptions);
    // fillList() and cardOf() find the list by this exact name; changing it in one place would
    // leave the section without updates.
    items->setObjectName(u"travelItineraryDayItems"_s);
    items->setSpacing(8);
    column->addWidget(items);
    return new TravelEntrance(section);
}

// Builds the card for one item from the item as it is now. The callbacks keep their own copies of
// the id or the item, because the reference passed in may not outlive this call.
QWidget *TravelItineraryPage::buildCard(const TravelItineraryItem &item)
{
    const bool busy = isBusy(_travel->state());
    const QPointer<TravelItineraryPage> self(this);
    auto *card = new Panel(Panel::Tone::glass, 20);
    card->setObjectName(u"travelItineraryCard:"_s + item.id);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);
    auto *mark = new CompletionButton(item.isCompleted, 28, [self, id = item.id] {
        if (self)
            self->toggle(id);
    });
    mark->setObjectName(u"travelItineraryMark"_s);
    mark->setEnabled(!busy);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = appBoldText(item.title, TypeRole::titleSmall);
    title->setObjectName(u"travelItineraryCardTitle"_s);
    if (item.isCompleted) {
        strikeThrough(title);
    }
    texts->addWidget(title);
    auto *time = new AppText(timesText(item), TypeRole::bodyMedium);
    time->setObjectName(u"travelItineraryCardTimes"_s);
    texts->addWidget(time);
    // A location of nothing but spaces counts as none, so no lone pin icon appears.
    if (!item.location.trimmed().isEmpty()) {
        auto *place = new QHBoxLayout;
        place->setSpacing(4);
        auto *icon = new AppIconView(u"location_on_rounded"_s, 16);
        icon->setColor(mutedColor(card));
        place->addWidget(icon);
        place->addWidget(mutedLine(item.location), 1);
        texts->addLayout(place);
    }
    if (item.linkedTaskId || item.linkedCalendarEventId) {
        QList<QWidget *> chips;
        if (item.linkedTaskId)
            chips.append(smallChip(u"task_alt_rounded"_s, u"برنامه"_s));
        if (item.linkedCalendarEventId)
            chips.append(smallChip(u"calendar_month_rounded"_s, u"تقویم"_s));
        texts->addWidget(startRow(chips));
    }
    row->addLayout(texts, 1);
    // The menu reports the chosen entry by its value. Edit and delete start coroutines through
    // spawnReported(), since a plain callback cannot wait for them.
    auto *menu = new ItemMenuButton(u"گزینه‌های برنامه"_s, [self, item](const QString &value) {
        if (!self)
            return;
        if (value == u"edit")
            spawnReported(self->edit(item));
        else if (value == u"delete")
            spawnReported(self->remove(item));
    });
    menu->setObjectName(u"travelItineraryMenu"_s);
    menu->setEnabled(!busy);
    row->addWidget(menu, 0, Qt::AlignTop);
    return card;
}

// Finds the card by searching the grouped items, then turns the position into widgets: day i is
// row i + 1, and item j is entry j of that section's list. The result is null if the list was
// never filled, the id is unknown or the section has no item list.
QWidget *TravelItineraryPage::cardOf(const QString &itemId)
{
    if (!_rows)
        return nullptr;
    for (int i = 0; i < _days.size(); ++i) {
        for (int j = 0; j < _days[i].items.size(); ++j) {
            if (_days[i].items[j].id != itemId)
                continue;
            QWidget *section = _rows->row(i + 1);
            auto *list = section ? section->findChild<ItemList *>(u"travelItineraryDayItems"_s) : nullptr;
            return list ? list->entryAt(j) : nullptr;
        }
    }
    return nullptr;
}

// Sends the id and changes nothing on the card itself; the new mark appears when the port's next
// state is rendered. The busy test is repeated here because the call can also come from code, not
// just from the disabled button.
void TravelItineraryPage::toggle(const QString &itemId)
{
    if (!_travel || isBusy(_travel->state()))
        return;
    _travel->add(TravelItineraryToggleRequested{itemId});
}

// Opens the sheet for a new item and sends the result to the port. It ends quietly without a port
// or a trip, while busy, or when the sheet closes without a draft.
QCoro::Task<void> TravelItineraryPage::add()
{
    if (!_travel || !_travel->state().selectedTrip || isBusy(_travel->state()))
        co_return;
    // Copied before the wait because the selected trip may change while the sheet is open; the
    // item then still goes to the trip whose dates the sheet offered.
    const Trip trip = *_travel->state().selectedTrip;
    const QPointer<TravelItineraryPage> self(this);
    // Kept in the coroutine's frame so that the callable stays alive until its task has finished,
    // which matters if it is a coroutine lambda with captures.
    auto open = sheet();
    const std::optional<TravelItineraryDraft> draft = co_await open(this, trip, std::nullopt, nowFrom(_options.clock));
    // The page can be destroyed while the sheet is open, so self must be tested before any member
    // is touched.
    if (!self || !draft)
        co_return;
    self->_travel->add(TravelItineraryAddRequested{trip.id, draft->title, draft->startAt, draft->endAt,
                                                   draft->description, draft->location, draft->addToPlanner,
                                                   draft->addToCalendar});
}

// Takes the item by value, so it stays valid while the sheet is open, even if the card that
// started the edit is replaced.
QCoro::Task<void> TravelItineraryPage::edit(TravelItineraryItem item)
{
    if (!_travel || !_travel->state().selectedTrip)
        co_return;
    const Trip trip = *_travel->state().selectedTrip;
    const QPointer<TravelItineraryPage> self(this);
    auto open = sheet();
    const std::optional<TravelItineraryDraft> draft = co_await open(this, trip, item, nowFrom(_options.clock));
    if (!self || !draft)
        co_return;
    // Starts from the original item, so what the sheet does not offer, such as the id, the
    // completion mark and the links, is carried over unchanged.
    TravelItineraryItem changed = item;
    changed.title = draft->title;
    changed.startAt = draft->startAt;
    changed.endAt = draft->endAt;
    changed.description = draft->description;
    changed.location = draft->location;
    changed.addToPlanner = draft->addToPlanner;
    changed.addToCalendar = draft->addToCalendar;
    self->_travel->add(TravelItineraryUpdateRequested{changed});
}

// Asks first and sends the item's id only after a yes. The message is made from the item as passed
// in, so it reflects the links known when the menu was built.
QCoro::Task<void> TravelItineraryPage::remove(TravelItineraryItem item)
{
    if (!_travel)
        co_return;
    const QPointer<TravelItineraryPage> self(this);
    // Held in a local for the same reason as the sheet callable in add(): it has to outlast the
    // wait.
    auto confirm = confirmer();
    const bool yes = co_await confirm(this, u"حذف برنامه؟"_s, deleteMessage(item));
    if (!self || !yes)
        co_return;
    self->_travel->add(TravelItineraryDeleteRequested{item.id});
}

} // namespace vevuvi
