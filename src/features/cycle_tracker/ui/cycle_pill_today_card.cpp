/*
 * Turns a pill plan, a day and that day's recorded dose into display strings and flags, then
 * builds the card widget from them. The decisions about what to show for a day are taken as plain
 * data first; the widget builder lays that data out and hands the caller's callbacks to the
 * buttons. A day without a card travels through as nullopt and comes out as a null card, so the
 * first result can be passed straight to the second function. Both stages take a busy flag, one to
 * withhold the dose buttons and one to disable editing, so they should be given the same value.
 */
#include "features/cycle_tracker/ui/cycle_pill_today_card.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_day.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Falls back to an empty string when formatting throws, so a date that cannot be formatted leaves
// a gap in its sentence instead of taking the whole card down.
QString longDate(const DateTime &date, DateCalendarSystem calendar)
{
    try {
        return DateFormatter::format(date, calendar, AppDateFormatStyle::long_);
    } catch (...) {
        return {};
    }
}

// Pads before converting, so the leading zero becomes a Persian digit together with the rest: 8
// turns into 08 first and only then into Persian digits.
QString twoDigits(int value)
{
    return StringX::toPersianDigits(QString::number(value).rightJustified(2, u'0'));
}

AppText *line(const QString &text, TypeRole role, bool muted = false)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

} // namespace

std::optional<CyclePillCardView> cyclePillCardView(const CycleContraceptivePillPlan &plan, const DateTime &selectedDate,
                                                   const DateTime &today, DateCalendarSystem calendar,
                                                   const std::optional<CyclePillDoseSnapshot> &dose,
                                                   const CyclePillBleedingForecast &forecast, bool busy)
{
    const CyclePillTimelineState state = plan.stateOn(selectedDate);
    // Any state outside these three gives no card. That is also what lets the default branch of
    // the switch below stand for hormoneFree alone.
    if (state != CyclePillTimelineState::activeHormone && state != CyclePillTimelineState::placebo
        && state != CyclePillTimelineState::hormoneFree)
        return std::nullopt;
    CyclePillCardView v;
    // Worked out before the switch because the placebo and hormone-free titles share both numbers.
    // A day number the plan cannot give falls back to 1, so the title never has a hole.
    const QString inactiveDay = StringX::persianNumber(plan.inactiveDayNumberOn(selectedDate).value_or(1));
    const QString inactiveDays = StringX::persianNumber(plan.inactiveDays());
    switch (state) {
    case CyclePillTimelineState::activeHormone:
        v.title = plan.displayName() + u" — قرص "_s
                  + StringX::persianNumber(plan.activePillNumberOn(selectedDate).value_or(1));
        break;
    case CyclePillTimelineState::placebo:
        v.title = plan.displayName() + u" — قرص غیرفعال "_s + inactiveDay + u" از "_s + inactiveDays;
        break;
    default:
        v.title = u"فاصله بین بسته‌ها — روز "_s + inactiveDay + u" از "_s + inactiveDays;
        break;
    }
    // The gap between packs has no pill to take, so its subtitle talks about bleeding instead of
    // the reminder time. On the other days a reminder at hour 8, minute 5 reads as 08:05 in
    // Persian digits.
    v.subtitle = state == CyclePillTimelineState::hormoneFree
                     ? u"خونریزی ممکنه در این چند روز شروع بشه؛ شروع بسته بعدی به پایان خونریزی وابسته نیست."_s
                     : u"ساعت "_s + twoDigits(plan.reminderHour()) + u":"_s + twoDigits(plan.reminderMinute());
    // A personal forecast with both ends wins over the planned window, whichever of the three
    // states the day is in. The planned window is offered on active days alone; on an inactive day
    // without a forecast the line stays empty and the card leaves it out.
    if (forecast.expectedBleedingStart && forecast.expectedBleedingEnd) {
        v.bleedingLine = u"براساس "_s + StringX::persianNumber(forecast.observedBleedCount)
                         + u" دوره ثبت‌شده، خونریزی این دوره بیشتر نزدیک "_s
                         + longDate(*forecast.expectedBleedingStart, calendar) + u" تا "_s
                         + longDate(*forecast.expectedBleedingEnd, calendar)
                         + u" دیده شده. این فقط تخمین شخصی از سابقه خودته و ممکنه این بار متفاوت باشه."_s;
    } else if (state == CyclePillTimelineState::activeHormone) {
        if (const std::optional<CyclePillWindow> window = plan.inactiveWindowOnOrAfter(selectedDate))
            v.bleedingLine =
                u"بازه برنامه‌ریزی‌شده بعدی: "_s + longDate(window->start, calendar)
                + u" تا "_s + longDate(window->end, calendar)
                + u". اگر خونریزی رخ بده، زمانش می‌تونه داخل یا اطراف این بازه متفاوت باشه."_s;
    }
    if (state == CyclePillTimelineState::hormoneFree) {
        if (const std::optional<DateTime> next = plan.nextPackStartOnOrAfter(selectedDate))
            v.nextPackLine = u"شروع بسته بعدی: "_s + longDate(*next, calendar);
    }
    // Whether a dose is due comes from the plan, not from the state switch above, and it decides
    // if the card has a status row at all.
    const bool expected = plan.doseExpectedOn(selectedDate);
    v.doseBlock = expected;
    // A day without a snapshot counts as pending, so it shows as not yet recorded and can still
    // offer the buttons.
    v.status = dose ? dose->status : CyclePillDoseStatus::pending;
    // A dose can be answered on its own day only: the day difference must be 0, so yesterday and
    // tomorrow show the status row without buttons. A running operation withholds them as well,
    // which prevents a second answer while the first is in progress.
    const bool actionable = expected && calendarDaysBetween(today, selectedDate) == 0 && !busy;
    // Without its mirrored medication a dose cannot be recorded: no buttons then.
    const bool mirrored = plan.medicationId() && !plan.medicationId()->trimmed().isEmpty();
    // Once the dose is taken or skipped the status is no longer pending and the buttons go away.
    // Snoozing builds on this flag, so it can never appear without the two answers.
    v.doseButtons = actionable && mirrored && v.status == CyclePillDoseStatus::pending;
    v.snoozeButton = v.doseButtons && plan.reminderMode() != CyclePillReminderMode::off;
    return v;
}

// Lays out a finished view without going back to the plan. No parent is set on the card here, so
// the caller has to place it.
AppCard *makeCyclePillTodayCard(const std::optional<CyclePillCardView> &view, bool busy,
                                CyclePillCardCallbacks callbacks)
{
    if (!view)
        return nullptr;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(10);
    headerRow->addWidget(new AppIconView(u"medication_rounded"_s, 24), 0, Qt::AlignTop);
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(2);
    auto *title = line(view->title, TypeRole::titleSmall);
    title->setObjectName(u"cycle-pill-title"_s);
    textColumn->addWidget(title);
    auto *subtitle = line(view->subtitle, TypeRole::bodyMedium, true);
    subtitle->setObjectName(u"cycle-pill-subtitle"_s);
    textColumn->addWidget(subtitle);
    // The stretch of 1 gives the spare width to the wrapping texts, while the icon and the edit
    // button keep their own size at the top.
    headerRow->addWidget(texts, 1);
    auto *edit = new AppIconButton(u"tune_rounded"_s, u"ویرایش برنامه قرص"_s, callbacks.editPlan);
    edit->setObjectName(u"cycle-pill-edit"_s);
    // Invoking an empty std::function throws, so the button stays visible but disabled when no
    // edit callback was given.
    edit->setEnabled(!busy && bool(callbacks.editPlan));
    headerRow->addWidget(edit, 0, Qt::AlignTop);
    column->addWidget(header);
    // An empty line gets no label at all; an empty label would still take up the column's spacing
    // of 10.
    if (!view->bleedingLine.isEmpty())
        column->addWidget(line(view->bleedingLine, TypeRole::bodyMedium));
    if (!view->nextPackLine.isEmpty())
        column->addWidget(line(view->nextPackLine, TypeRole::bodyMedium));
    if (view->doseBlock) {
        auto *status = new QWidget;
        auto *statusRow = new QHBoxLayout(status);
        statusRow->setContentsMargins(0, 0, 0, 0);
        statusRow->setSpacing(6);
        // The pending look is the starting value, so any status other than taken or skipped ends
        // up with the timer and the "not recorded" text.
        QString icon = u"timer_rounded"_s;
        QString text = u"هنوز ثبت نشده"_s;
        if (view->status == CyclePillDoseStatus::taken) {
            icon = u"check_circle_rounded"_s;
            text = u"مصرف شد"_s;
        } else if (view->status == CyclePillDoseStatus::skipped) {
            icon = u"check_circle_outline_rounded"_s;
            text = u"مصرف نشد"_s;
        }
        statusRow->addWidget(new AppIconView(icon, 18));
        auto *statusText = new AppText(text, TypeRole::labelLarge);
        statusText->setObjectName(u"cycle-pill-status"_s);
        statusRow->addWidget(statusText, 1);
        column->addWidget(status);
        if (view->doseButtons) {
            // Which buttons appear depends on the view's flags alone, not on whether the matching
            // callbacks are set.
            auto *buttons = new WrappingRow(8);
            buttons->setPackedAtStart(true);
            buttons->setObjectName(u"cycle-pill-buttons"_s);
            buttons->addWidget(new AppButton(AppButtonVariant::primary, u"خوردم"_s, callbacks.taken));
            buttons->addWidget(new AppButton(AppButtonVariant::secondary, u"مصرف نکردم"_s, callbacks.skipped));
            if (view->snoozeButton)
                buttons->addWidget(new AppButton(AppButtonVariant::text, u"بعداً یادآوری کن"_s, callbacks.snooze));
            column->addWidget(buttons);
        }
    }
    auto *card = new AppCard(content);
    card->setObjectName(u"cycle-pill-today"_s);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(14);
    return card;
}

} // namespace vevuvi
