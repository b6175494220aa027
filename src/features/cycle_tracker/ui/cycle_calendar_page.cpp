/*
 * Draws one month of the tracked cycle in the Persian or Gregorian calendar, with the legend, the
 * selected day and a footnote below it. The tracking machine holds the data and the selected date,
 * while the view keeps the anchor, a date inside the month on show. Month, day and calendar
 * choices go out as events, and the machine's changed signal brings control back to render(). That
 * pass derives the display flags, refreshes the lasting calendar card and replaces the body
 * beneath it. Moving to another month also asks the machine for that month's date range.
 */
#include "features/cycle_tracker/ui/cycle_calendar_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/cycle_tracker/presentation/cycle_calendar_month.h"
#include "features/cycle_tracker/ui/cycle_month_calendar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

// Used when the selected day has no phrases while predictions are on, so it speaks of predicted as
// well as recorded states.
const QString CycleCalendarView::noStateShownText =
    u"برای این روز وضعیت ویژه‌ای ثبت یا پیش‌بینی نشده است."_s;
// The counterpart for hidden predictions, which mentions records alone.
const QString CycleCalendarView::noStateRecordedText =
    u"برای این روز ثبت ویژه‌ای وجود ندارد."_s;
const QString CycleCalendarView::openDayLabel = u"مشاهده و ثبت این روز"_s;
const QString CycleCalendarView::suppressedText =
    u"چون یک روش پیشگیری ثبت شده، تارنل احتمال بارداری را از روی تقویم نمایش نمی‌دهد. این بخش میزان اثر روش پیشگیری را محاسبه نمی‌کند."_s;
const QString CycleCalendarView::footnoteText =
    u"تاریخ‌های آینده تخمینی‌اند. «احتمال کمتر» به معنی صفر نیست و این بخش روش جلوگیری از بارداری محسوب نمی‌شود."_s;

namespace {

// Converts to local time before cutting off the clock part, because the day can differ between
// zones. At an offset of +03:30, 22:00 UTC on 4 May is 01:30 on 5 May, so the result is the start
// of 5 May.
DateTime startOfDay(const DateTime &value)
{
    const DateTime local = value.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// A value other than gregorian maps to Persian, which is also what currentSystem() returns without
// settings.
DateCalendarSystem dateSystemOf(CycleCalendarSystem system)
{
    return system == CycleCalendarSystem::gregorian ? DateCalendarSystem::gregorian : DateCalendarSystem::persian;
}

// Gives the calendar, the notice and the selected day one look, so a new padding or radius here
// reaches all three cards.
AppCard *glassCard(QWidget *child)
{
    auto *card = new AppCard(child);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(14);
    return card;
}

} // namespace

// A snapshot that render() takes once and shares with refreshCalendarCard(), so the grid, the
// legend and the selected day agree on the same today and the same flags within one pass.
struct CycleCalendarView::Derived {
    // CycleSettings is built from a user id, so the member needs one here; derive() replaces it
    // before returning.
    CycleSettings settings{u"local-user"_s};
    DateTime today;
    DateTime selected;
    bool predictionsShown = true;
    bool fertilityProjected = false;
    bool busy = false;
};

// Reads the machine state and fills its gaps with defaults. It changes nothing, so goToday() and
// chooseCalendar() can also call it for a single field.
CycleCalendarView::Derived CycleCalendarView::derive() const
{
    const CycleTrackingState &state = _machine->state();
    Derived d;
    // Without stored settings a default set is built for the current user, or for local-user while
    // the id is empty, so the code below reads settings without a null check.
    d.settings =
        state.settings ? *state.settings : CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId);
    d.today = state.today.value_or(startOfDay(DateTime::now()));
    d.selected = state.selectedDate.value_or(startOfDay(DateTime::now()));
    const bool pregnancy = state.profile && state.profile->mode() == CycleTrackingMode::pregnancy;
    // The plan is tested against today, not the selected day, so browsing to a month outside the
    // plan does not bring predictions back.
    const bool pillActive = d.settings.pillPlan() && d.settings.pillPlan()->activeOn(d.today);
    // Pregnancy mode, the user's setting or a pill plan active today is each enough to hide
    // predictions. Fertility is narrower: it needs predictions shown and its own setting too, so
    // the two flags can be true and false but not false and true.
    d.predictionsShown = !pregnancy && d.settings.showPredictions() && !pillActive;
    d.fertilityProjected = d.predictionsShown && d.settings.showEstimatedFertileWindow();
    d.busy = state.isBusy();
    return d;
}

CycleCalendarView::CycleCalendarView(std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                                     QWidget *parent)
    : QWidget(parent), _machine(std::move(machine)), _select(std::move(select))
{
    setObjectName(u"CycleCalendarView"_s);
    const CycleTrackingState &state = _machine->state();
    // The selected day wins over today so that the first month on show contains the selection; the
    // clock is the last resort.
    _anchor = state.selectedDate ? *state.selectedDate : state.today ? *state.today : startOfDay(DateTime::now());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 12, 0, 12);
    _column->setSpacing(12);
    // Must come before the first render(), because refreshCalendarCard() uses the segmented
    // control and both switchers without null checks.
    buildCalendarCard();
    connect(_machine.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
    // Sent from the event loop, once construction has finished. With this as the context object,
    // Qt drops the call if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { requestMonth(); });
}

// A future day can be browsed here but does not stay selected after the page closes. With today at
// 10 May, a selected 12 May is set back to 10 May, while 9 May or 10 May is left alone. If either
// date is unknown, nothing is sent.
CycleCalendarView::~CycleCalendarView()
{
    const CycleTrackingState &state = _machine->state();
    if (state.selectedDate && state.today && state.selectedDate->isAfter(*state.today))
        sendToCycleMachine(_machine, CycleTrackingDateChanged{*state.today});
}

CycleCalendarSystem CycleCalendarView::currentSystem() const
{
    const CycleTrackingState &state = _machine->state();
    return state.settings ? state.settings->calendarSystem() : CycleCalendarSystem::persian;
}

// Asks for the month around _anchor. A caller passes system when it has just changed, so the range
// does not depend on the settings in the state having caught up.
void CycleCalendarView::requestMonth(std::optional<CycleCalendarSystem> system)
{
    const auto [first, end] = cycleMonthBounds(_anchor, system.value_or(currentSystem()));
    // cycleMonthBounds() returns the first day of the following month as its end, so one day is
    // taken off. For Gregorian April the end is 1 May; the day becomes 0 and counts on
    // DateTime::local() carrying it back to 30 April.
    sendToCycleMachine(_machine,
                       CycleCalendarRangeRequested{first, DateTime::local(end.year(), end.month(), end.day() - 1)});
}

// Moves by delta months, negative for earlier ones, and selects the date on which the anchor
// lands.
void CycleCalendarView::shiftMonth(int delta)
{
    _anchor = shiftCycleMonth(_anchor, delta, currentSystem());
    // _anchor belongs to the view, so the machine cannot announce its change; the view redraws by
    // itself before it sends the events.
    render();
    sendToCycleMachine(_machine, CycleTrackingDateChanged{_anchor});
    requestMonth();
}

// One copy of today serves as both anchor and selection, so the month on show contains the
// selected day.
void CycleCalendarView::goToday()
{
    const DateTime today = derive().today;
    _anchor = today;
    render();
    sendToCycleMachine(_machine, CycleTrackingDateChanged{today});
    requestMonth();
}

void CycleCalendarView::chooseCalendar(CycleCalendarSystem system)
{
    sendToCycleMachine(_machine, CycleCalendarSystemChanged{system});
    // Months of the two calendars overlap without matching, so the view anchors again on the
    // selected day to keep it in sight. A selected 5 April 2024 lies in Gregorian April, and also
    // in the Persian month that runs from 20 March to 19 April.
    _anchor = derive().selected;
    render();
    QPointer<CycleCalendarView> self(this);
    // The chosen system travels with the delayed request, which keeps the range right even if the
    // state still holds the previous settings.
    QTimer::singleShot(0, this, [self, system] {
        if (self)
            self->requestMonth(system);
    });
}

// Runs once, from the constructor. These widgets outlast each render(), which lets the switchers
// fade from the old month to the new one and keeps a pressed button alive while its own handler
// redraws the page.
void CycleCalendarView::buildCalendarCard()
{
    auto *calendar = new QWidget;
    auto *calendarColumn = new QVBoxLayout(calendar);
    calendarColumn->setContentsMargins(0, 0, 0, 0);
    calendarColumn->setSpacing(10);
    // The callbacks hold a QPointer, which turns null when the view is destroyed, so a late call
    // does nothing.
    QPointer<CycleCalendarView> self(this);
    // Starts on persian; the first refreshCalendarCard() sets the id from the settings.
    _switch = new AppSegmentedControl({AppSegment{u"persian"_s, u"شمسی"_s, u"calendar_month_rounded"_s},
                                       AppSegment{u"gregorian"_s, u"میلادی"_s, u"event_rounded"_s}},
                                      u"persian"_s, [self](const QString &id) {
                                          if (self)
                                              self->chooseCalendar(id == u"gregorian"_s ? CycleCalendarSystem::gregorian
                                                                                        : CycleCalendarSystem::persian);
                                      });
    _switch->setObjectName(u"cycle-calendar-switch"_s);
    calendarColumn->addWidget(_switch);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    // Both chevrons are resolved for right-to-left outright, so they do not depend on the layout
    // direction of the widget.
    _previous = new AppIconButton(AppDirectionalIcon::resolve(Qt::RightToLeft, AppDirectionalIconKind::previous,
                                                              AppDirectionalIconStyle::chevron),
                                  u"ماه قبل"_s, [self] {
                                      if (self)
                                          self->shiftMonth(-1);
                                  });
    _previous->setObjectName(u"cycle-calendar-previous"_s);
    _titleSwitch = new AppAsyncStateSwitcher;
    _titleSwitch->setObjectName(u"cycle-calendar-month-switch"_s);
    _titleSwitch->setFade(titleFade, AppMotionCurves::linear(), AppMotionCurves::linear());
    _todayButton = new AppButton(AppButtonVariant::text, u"امروز"_s, [self] {
        if (self)
            self->goToday();
    });
    _todayButton->setObjectName(u"cycle-calendar-today"_s);
    _next = new AppIconButton(AppDirectionalIcon::resolve(Qt::RightToLeft, AppDirectionalIconKind::disclosure,
                                                          AppDirectionalIconStyle::chevron),
                              u"ماه بعد"_s, [self] {
                                  if (self)
                                      self->shiftMonth(1);
                              });
    _next->setObjectName(u"cycle-calendar-next"_s);
    header->addWidget(_previous);
    header->addWidget(_titleSwitch, 1);
    header->addWidget(_todayButton);
    header->addWidget(_next);
    calendarColumn->addLayout(header);

    _gridSwitch = new AppAsyncStateSwitcher;
    _gridSwitch->setObjectName(u"cycle-calendar-grid-switch"_s);
    _gridSwitch->setFade(gridFade, AppMotionCurves::linear(), AppMotionCurves::linear());
    calendarColumn->addWidget(_gridSwitch);
    auto *calendarCard = glassCard(calendar);
    calendarCard->setObjectName(u"cycle-calendar-card"_s);
    _column->addWidget(calendarCard);
}

// Redraws the lasting card for the current anchor. The title and the grid are new objects after
// each call, so a pointer from monthTitle() or monthGrid() should not be kept past the next
// render().
void CycleCalendarView::refreshCalendarCard(const Derived &d, const DayProjection &project)
{
    const CycleCalendarSystem system = d.settings.calendarSystem();
    _switch->setSelectedId(system == CycleCalendarSystem::gregorian ? u"gregorian"_s : u"persian"_s);
    // Locked while the machine is busy, so the user cannot start another calendar change in the
    // meantime.
    _switch->setEnabled(!d.busy);

    // A new month's title fades in over the old one; the same title stays in place.
    const QString titleText = DateFormatter::formatMonthYear(_anchor, dateSystemOf(system));
    _title = new AppText(titleText, TypeRole::titleMedium);
    AppTextStyle titleStyle = AppTextStyles::role(this, TypeRole::titleMedium);
    titleStyle.weight = 700;
    _title->setTextStyle(titleStyle);
    _title->setAlignment(Qt::AlignHCenter);
    _title->setObjectName(u"cycle-calendar-month"_s);
    _titleSwitch->setState(titleText, _title);

    QList<CycleCalendarDay> days;
    const auto [first, end] = cycleMonthBounds(_anchor, system);
    const int length = cycleMonthLength(first, system);
    days.reserve(length);
    // Days are stepped by Gregorian day number, which can run past the end of a Gregorian month
    // when a Persian month is shown. From 20 March, i = 12 gives day 32 and relies on
    // DateTime::local() carrying it over to 1 April.
    for (int i = 0; i < length; ++i)
        days.push_back(project(DateTime::local(first.year(), first.month(), first.day() + i)));
    // The grid holds the machine weakly and the view not at all, so its callback neither prolongs
    // the machine's life nor reaches a destroyed view. A tap moves the selection and leaves
    // _anchor as it is.
    const std::weak_ptr<CycleTrackingMachine> weak = _machine;
    _grid = new CycleMonthCalendar(_anchor, system, d.selected, d.today, days, [weak](const DateTime &date) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, CycleTrackingDateChanged{date});
    });
    // Another month or calendar fades in; the same month is redrawn in place. A month is named by
    // its first day, which differs between the calendars' months.
    const DateTime monthStart = first.toLocal();
    _gridSwitch->setState(enumName(system) + u"-"_s + QString::number(monthStart.year()) + u"-"_s
                              + QString::number(monthStart.month()) + u"-"_s + QString::number(monthStart.day()),
                          _grid);
}

QStringList CycleCalendarView::selectedDayTexts() const
{
    return _dayTexts;
}

// Runs on each machine change and directly after the view moves its anchor. The body is rebuilt
// rather than patched, so pointers from legend(), selectedDayTitle() and openDayButton() hold only
// until the next call.
void CycleCalendarView::render()
{
    const CycleTrackingState &state = _machine->state();
    const Derived d = derive();
    const DateCalendarSystem dateSystem = dateSystemOf(d.settings.calendarSystem());
    const CycleCalendarProjector projector;
    // Captures the locals of this call by reference, so it must not be stored. The grid therefore
    // receives a finished list of days instead of this function.
    const DayProjection project = [&](const DateTime &date) {
        return projector.project(state.cycles, date, state.calendarLogs, d.settings.pillPlan(), state.prediction,
                                 d.fertilityProjected, d.predictionsShown, d.today);
    };

    refreshCalendarCard(d, project);

    // A change may arrive while the button in the old body is still handling its click, so the
    // body is hidden at once but deleted only when control is back in the event loop.
    if (_body) {
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    QPointer<CycleCalendarView> self(this);

    // The legend and, when a method hides the fertile days, the notice.
    const std::optional<CyclePrediction> &prediction = state.prediction;
    // An available status is not enough; the window must also have a start date before the legend
    // may count on it.
    const bool fertilityAvailable = prediction
                                    && prediction->fertility().status == CycleFertilityPredictionStatus::available
                                    && prediction->fertility().fertileWindowStart.has_value();
    // The last flag follows a stored pill plan even when that plan is not active today, unlike the
    // test in derive().
    _legend = new CycleCalendarLegend(d.predictionsShown, d.settings.showEstimatedFertileWindow() && fertilityAvailable,
                                      d.settings.pillPlan().has_value());
    body->addWidget(_legend);
    _notice = nullptr;
    // An active pill plan already turns predictionsShown off. The notice is for the remaining
    // case, where predictions are drawn but the prediction itself reports fertility as suppressed
    // by contraception.
    if (d.predictionsShown && d.settings.showEstimatedFertileWindow() && prediction
        && prediction->fertility().status == CycleFertilityPredictionStatus::suppressedByContraception) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(AppIcons::pixmap(u"privacy_tip_rounded"_s, 22, AppTheme::of(this).colorScheme.primary,
                                         devicePixelRatioF()));
        line->addWidget(icon, 0, Qt::AlignTop);
        auto *text = new AppText(suppressedText, TypeRole::bodySmall);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        _notice = glassCard(row);
        _notice->setObjectName(u"cycle-calendar-suppressed"_s);
        body->addWidget(_notice);
    }

    // The selected day.
    const CycleCalendarDay selectedDay = project(d.selected);
    auto *dayBox = new QWidget;
    auto *dayColumn = new QVBoxLayout(dayBox);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    dayColumn->setSpacing(8);
    QString dayTitle;
    // If the date cannot be formatted in the chosen calendar, the Gregorian form still gives the
    // day a title.
    try {
        dayTitle = DateFormatter::format(d.selected, dateSystem, AppDateFormatStyle::weekdayLong);
    } catch (...) {
        dayTitle = DateFormatter::format(d.selected, DateCalendarSystem::gregorian, AppDateFormatStyle::weekdayLong);
    }
    _dayTitle = new AppText(dayTitle, TypeRole::titleSmall);
    AppTextStyle dayStyle = AppTextStyles::role(this, TypeRole::titleSmall);
    dayStyle.weight = 700;
    _dayTitle->setTextStyle(dayStyle);
    _dayTitle->setObjectName(u"cycle-selected-day-title"_s);
    dayColumn->addWidget(_dayTitle);
    // Kept in a member so that selectedDayTexts() reports what is drawn, including the fallback
    // sentence when no phrase applies.
    _dayTexts = cycleSelectedDayPhrases(selectedDay);
    if (_dayTexts.isEmpty()) {
        _dayTexts = {d.predictionsShown ? noStateShownText : noStateRecordedText};
        auto *empty = new AppText(_dayTexts.front(), TypeRole::bodySmall);
        empty->setMuted(true);
        empty->setWordWrap(true);
        dayColumn->addWidget(empty);
    } else {
        auto *chips = new WrappingRow(6);
        chips->setPackedAtStart(true);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        for (const QString &phrase : _dayTexts) {
            auto *chip = new AppText(phrase, TypeRole::labelSmall);
            AppTextStyle chipStyle = AppTextStyles::role(this, TypeRole::labelSmall);
            chipStyle.weight = 700;
            chip->setTextStyle(chipStyle);
            auto *pill = new AppCard(chip);
            pill->setPadding(QMargins(10, 5, 10, 5));
            pill->setRadius(999);
            QColor faint = scheme.primary;
            faint.setAlphaF(0.08);
            pill->setBackgroundColor(faint);
            pill->setBorderColor(Qt::transparent);
            chips->addWidget(pill);
        }
        dayColumn->addWidget(chips);
    }
    // Cleared first, because the previous button goes away with the old body and a future day
    // creates no new one.
    _openDay = nullptr;
    // The button is left out only when both dates are known and the selected one is later. With
    // today at 10 May, 11 May has no button and 10 May has one; if either date is missing, the
    // button stays.
    if (!state.selectedDate || !state.today || !state.selectedDate->isAfter(*state.today)) {
        _openDay = new AppButton(AppButtonVariant::text, openDayLabel, [self] {
            // The selection already lives in the machine, so only the section has to change.
            if (self && self->_select)
                self->_select(CycleSection::today);
        });
        _openDay->setObjectName(u"cycle-selected-day-open"_s);
        _openDay->setIconName(u"edit_note_rounded"_s);
        // At the end of the line: the left edge under right-to-left.
        dayColumn->addWidget(_openDay, 0, Qt::AlignTrailing);
    }
    auto *dayCard = glassCard(dayBox);
    dayCard->setObjectName(u"cycle-selected-day"_s);
    body->addWidget(dayCard);

    auto *footnote = new AppText(footnoteText, TypeRole::bodySmall);
    footnote->setMuted(true);
    footnote->setWordWrap(true);
    footnote->setAlignment(Qt::AlignHCenter);
    body->addWidget(footnote);

    // The calendar card was added in the constructor, so each new body lands below it.
    _column->addWidget(_body);
}

} // namespace vevuvi
