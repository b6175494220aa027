/*
 * Shows a date and time as a row and, when editable, lets the user change it through two pickers
 * in turn. A click or key press starts pick(), which waits for the day and then the time, joins
 * them with combine() and stores the result through setValue(). The owner's callback runs last,
 * and only after both pickers gave an answer. The static helpers take the current time as an
 * argument, so their results depend on nothing but their input and the local time zone.
 */
#include "features/education/ui/editors/education_performed_at_field.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/ui/education_look.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

// An empty `now` falls back to the shared system clock, so _now can be called without a check.
// Only an editable row takes focus and shows the hand cursor.
EducationPerformedAtField::EducationPerformedAtField(DateTime value, bool editable, std::function<DateTime()> now,
                                                     bool todayWord, QWidget *parent)
    : QWidget(parent),
      _value(std::move(value)),
      _editable(editable),
      _now(now ? std::move(now) : [] { return SystemClockService::shared()->now(); }),
      _todayWord(todayWord)
{
    setObjectName(u"education-performed-at"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = education_ui::text(title(), TypeRole::bodyLarge, true);
    _subtitle = education_ui::text({}, TypeRole::bodySmall, false, true);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new AppIconView(_editable ? u"calendar_month_rounded"_s : u"lock_rounded"_s, 22));
    if (_editable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    setAccessibleName(title());
    refresh();
}

QString EducationPerformedAtField::title() const
{
    return _editable ? u"زمان انجام"_s : u"زمان ثبت‌شده با تمرکز"_s;
}

QString EducationPerformedAtField::subtitle() const
{
    return subtitleFor(_value, _now(), _todayWord);
}

// Does not call _onChanged; that is left to pick(), so a value set from code is not reported back.
void EducationPerformedAtField::setValue(const DateTime &value)
{
    _value = value;
    refresh();
}

// With now at 12:00 on 5 May, choosing 5 May and 14:30 gives 12:00, while 09:15 is kept. Seconds
// are dropped from a chosen time but not from `now`.
DateTime EducationPerformedAtField::combine(const DateTime &day, TimeOfDay time, const DateTime &now)
{
    const DateTime local = day.toLocal();
    const DateTime at = DateTime::local(local.year(), local.month(), local.day(), time.hour, time.minute);
    return at.isAfter(now) ? now : at;
}

// Both times are made local before their dates are compared, so "today" follows the local midnight
// and not UTC's.
QString EducationPerformedAtField::subtitleFor(const DateTime &value, const DateTime &now, bool todayWord)
{
    const DateTime local = value.toLocal();
    const DateTime today = now.toLocal();
    const bool isToday = local.year() == today.year() && local.month() == today.month() && local.day() == today.day();
    return (todayWord && isToday ? u"امروز"_s : DateFormatter::format(local, AppDateFormatStyle::compact)) + u"، "_s
           + TimeFormatter::formatClock(local);
}

QCoro::Task<> EducationPerformedAtField::pick()
{
    if (!_editable || !isEnabled() || _picking)
        co_return;
    // Blocks a second pick() while a picker is open. Each way out resets it, except where the
    // field itself is gone.
    _picking = true;
    // The field can be destroyed while a picker is open. After each wait this must be tested
    // before any member is touched.
    QPointer<EducationPerformedAtField> self(this);
    const DateTime now = _now();
    // The range ends 24 hours from now, so tomorrow may be chosen; combine() then brings the
    // result back to the present.
    QCoro::Task<std::optional<DateTime>> dating =
        AppCalendarPicker::show(this, _value.toLocal(), u"تاریخ انجام"_s, DateTime::local(2000, 1, 1),
                                now.toLocal().add(std::chrono::hours(24)));
    const std::optional<DateTime> day = co_await std::move(dating);
    if (!self)
        co_return;
    if (!day) {
        _picking = false;
        co_return;
    }
    const DateTime local = _value.toLocal();
    QCoro::Task<std::optional<TimeOfDay>> timing =
        AppTimePicker::show(this, TimeOfDay{local.hour(), local.minute()}, u"زمان انجام"_s);
    const std::optional<TimeOfDay> time = co_await std::move(timing);
    if (!self)
        co_return;
    _picking = false;
    if (!time)
        co_return;
    // The clock is read again, as time has passed while the pickers were open.
    setValue(combine(*day, *time, _now()));
    if (_onChanged)
        _onChanged(_value);
}

void EducationPerformedAtField::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged off the row and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        spawnReported(pick());
}

void EducationPerformedAtField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        spawnReported(pick());
        // Returns without the base class, so the key counts as handled and does not go on to the
        // parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

void EducationPerformedAtField::refresh()
{
    _subtitle->setText(subtitle());
}

} // namespace vevuvi
