/*
 * Provides the sheets for a partner's calendar entries: a read-only view of the partner's own
 * item, a view of a shared event with edit and delete, and an editor that creates or changes a
 * shared event. openSharedEventSheet() finds the event in the cubit's state, shows its sheet and
 * opens the editor afterwards if edit was tapped. Deletes and saves run as coroutines on the
 * cubit. A widget can be destroyed while its coroutine is suspended, so the member coroutines hold
 * a QPointer to it and check that before touching the widget again.
 */
#include "features/calendar/ui/sheets/calendar_partner_sheets.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/shared/spawn.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Word wrap lets long titles and notes grow downwards instead of widening the sheet. The plain
// text format makes markup in an event's title or description appear literally.
QLabel *plain(const QString &text, QWidget *parent, int pixels = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    if (pixels > 0)
        f.setPixelSize(pixels);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

// A timed event gives the date, a bullet and the start time; an all-day event gives the date
// alone.
QString whenText(const DateTime &start, bool allDay)
{
    QString text = DateFormatter::format(start, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong);
    if (!allDay)
        text += u" • "_s + TimeFormatter::formatClock(start);
    return text;
}

QString clock(const DateTime &time)
{
    return TimeFormatter::formatClock(time);
}

// Closes with an empty result, so a choice made on the sheet has to travel another way, like the
// edit flag in openSharedEventSheet(). A widget that sits on no surface is left as it is.
void closeSurfaceOf(QWidget *widget)
{
    if (OverlaySurface *surface = OverlaySurface::of(widget))
        surface->close(std::any());
}

} // namespace

PartnerEventSheet::PartnerEventSheet(const CalendarDayItem &item, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 24);
    v->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *eye = new QLabel(this);
    eye->setPixmap(AppIcons::pixmap(u"visibility_rounded"_s, 24, schemeOf(this).primary, devicePixelRatioF()));
    head->addWidget(eye);
    head->addWidget(plain(item.title, this, 20, true), 1);
    v->addLayout(head);
    v->addWidget(plain(item.subtitle, this, 14));
    _when = plain(whenText(item.start, item.isAllDay), this, 14);
    v->addWidget(_when);
    QLabel *note = plain(
        u"این برنامه متعلق به همراهت است و اینجا فقط نمایش داده می‌شود."_s,
        this, 12);
    // The palette is copied, changed in one role and set back, so the note keeps its other
    // colours.
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, mutedColor(this));
    note->setPalette(palette);
    v->addWidget(note);
}

// The event is a snapshot: the sheet does not listen to the cubit, so a later change to the shared
// event does not alter what is shown.
SharedEventSheet::SharedEventSheet(PartnerSharedEvent event, std::shared_ptr<CalendarPartnerCubit> partner,
                                   std::function<void()> onEdit, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent),
      _event(std::move(event)),
      _partner(std::move(partner)),
      _onEdit(std::move(onEdit)),
      _onClose(std::move(onClose))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 24);
    v->setSpacing(10);
    v->addWidget(plain(_event.title, this, 20, true));
    if (!_event.description.trimmed().isEmpty())
        v->addWidget(plain(_event.description.trimmed(), this, 14));
    // Converted to local time first, so that both the day and the clock time are those of the
    // user's zone.
    v->addWidget(plain(whenText(_event.startsAt.toLocal(), _event.isAllDay), this, 14));
    // A missing location and one of spaces alone both end up as an empty string here and get no
    // row.
    const QString location = _event.location ? _event.location->trimmed() : QString();
    if (!location.isEmpty())
        v->addWidget(plain(u"📍 "_s + location, this, 14));
    auto *actions = new QHBoxLayout;
    _edit = new QPushButton(u"ویرایش"_s, this);
    _edit->setIcon(AppIcons::icon(u"edit_rounded"_s, schemeOf(this).primary, 18));
    // The edit callback runs before the close, so the flag it sets is already in place when the
    // code waiting for the surface continues.
    connect(_edit, &QPushButton::clicked, this, [this] {
        const std::function<void()> edit = _onEdit;
        if (edit)
            edit();
        // A supplied close callback replaces closing the surface; the two are not combined.
        if (_onClose)
            _onClose();
        else
            closeSurfaceOf(this);
    });
    _delete = new QPushButton(this);
    _delete->setIcon(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(this).error, 20));
    _delete->setToolTip(u"حذف برنامه مشترک"_s);
    _delete->setAccessibleName(u"حذف برنامه مشترک"_s);
    connect(_delete, &QPushButton::clicked, this, [this] { spawnReported(deleteEvent()); });
    actions->addWidget(_edit, 1);
    actions->addWidget(_delete);
    v->addLayout(actions);
}

QCoro::Task<void> SharedEventSheet::deleteEvent()
{
    QPointer<SharedEventSheet> self(this);
    // The partner and the event are copied into the coroutine's frame, so the deletion can finish
    // even if the sheet is destroyed while it runs.
    const std::shared_ptr<CalendarPartnerCubit> partner = _partner;
    const PartnerSharedEvent event = _event;
    if (partner)
        co_await partner->deleteSharedEvent(event);
    // Closed whatever the outcome; the page shows a failure.
    if (!self)
        co_return;
    if (self->_onClose)
        self->_onClose();
    else
        closeSurfaceOf(self);
}

// An event means editing and nullopt means creating. That one choice decides the draft, the
// heading, the initial texts, the button label and, in save(), which cubit call is made. The
// selected date matters just for a new event.
SharedCalendarEventEditor::SharedCalendarEventEditor(std::optional<PartnerSharedEvent> event,
                                                     const DateTime &selectedDate,
                                                     std::shared_ptr<CalendarPartnerCubit> partner,
                                                     std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _event(std::move(event)), _partner(std::move(partner)), _onClose(std::move(onClose))
{
    _draft = _event ? SharedEventDraft::of(*_event) : SharedEventDraft::forNewOn(selectedDate);
    _pickDay = [](QWidget *context, DateTime initial) {
        // The limits are worked out each time the picker opens. With now in 2025 they are
        // DateTime::local(2024, 1, 1) and DateTime::local(2030, 1, 1).
        const DateTime now = DateTime::now();
        return AppCalendarPicker::show(context, initial, u"تاریخ برنامه مشترک"_s, DateTime::local(now.year() - 1, 1, 1),
                                       DateTime::local(now.year() + 5, 1, 1), DateCalendarSystem::persian);
    };
    _pickTime = [](QWidget *context, TimeOfDay initial, QString title) {
        return AppTimePicker::show(context, initial, title);
    };
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 24);
    v->setSpacing(10);
    _heading = plain(_event ? u"ویرایش برنامه مشترک"_s : u"برنامه مشترک جدید"_s, this, 20, true);
    v->addWidget(_heading);
    _title = new QLineEdit(_event ? _event->title : QString(), this);
    _title->setPlaceholderText(u"عنوان برنامه"_s);
    _title->setAccessibleName(u"عنوان برنامه"_s);
    v->addWidget(_title);
    _description = new QPlainTextEdit(_event ? _event->description : QString(), this);
    _description->setPlaceholderText(u"توضیح اختیاری"_s);
    // The height follows the font: with a line spacing of 20 pixels the box is between 56 and 96
    // pixels high, room for about two to four lines.
    const int line = _description->fontMetrics().lineSpacing();
    _description->setMinimumHeight(line * 2 + 16);
    _description->setMaximumHeight(line * 4 + 16);
    v->addWidget(_description);
    _location = new QLineEdit(_event && _event->location ? *_event->location : QString(), this);
    _location->setPlaceholderText(u"مکان اختیاری"_s);
    _location->addAction(AppIcons::icon(u"explore_outlined"_s, mutedColor(this), 18), QLineEdit::LeadingPosition);
    v->addWidget(_location);
    _allDay = new QCheckBox(u"تمام روز"_s, this);
    // Set before the handler is connected. Otherwise an all-day draft would trigger render() here,
    // before the buttons it updates have been created.
    _allDay->setChecked(_draft.isAllDay);
    connect(_allDay, &QCheckBox::toggled, this, [this](bool on) {
        _draft.setAllDay(on);
        render();
    });
    v->addWidget(_allDay);
    _date = new QPushButton(this);
    connect(_date, &QPushButton::clicked, this, [this] { spawnReported(pickDate()); });
    v->addWidget(_date);
    // Both time buttons sit in one container, so render() can hide them together for an all-day
    // event.
    _times = new QWidget(this);
    auto *times = new QHBoxLayout(_times);
    times->setContentsMargins(0, 0, 0, 0);
    _start = new QPushButton(_times);
    _end = new QPushButton(_times);
    connect(_start, &QPushButton::clicked, this, [this] { spawnReported(pickStartTime()); });
    connect(_end, &QPushButton::clicked, this, [this] { spawnReported(pickEndTime()); });
    times->addWidget(_start);
    times->addWidget(_end);
    v->addWidget(_times);
    _save = new QPushButton(_event ? u"ذخیره تغییرات"_s : u"ساخت برنامه مشترک"_s, this);
    _save->setDefault(true);
    connect(_save, &QPushButton::clicked, this, [this] { spawnReported(save()); });
    v->addWidget(_save);
    // The busy flag changes inside the cubit, so its change signal is what disables and enables
    // the controls around a save.
    if (_partner)
        connect(_partner.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
    // Focus is requested from the event loop, after this constructor has returned, and just for a
    // new event. The title field is also the timer's context object, so the call is dropped if the
    // field goes first.
    if (!_event)
        QTimer::singleShot(0, _title, [title = QPointer<QLineEdit>(_title)] {
            if (title)
                title->setFocus();
        });
}

// New pickers take effect from the next click; one that is already open runs on its own copy. Both
// must be callable, because the pick methods invoke them without testing for an empty function.
void SharedCalendarEventEditor::setPickers(PickDay pickDay, PickTime pickTime)
{
    _pickDay = std::move(pickDay);
    _pickTime = std::move(pickTime);
}

// Redraws from the draft and the busy flag. The title, description and location fields are left
// alone, so typed text survives a change in the cubit.
void SharedCalendarEventEditor::render()
{
    const bool busy = _partner && _partner->state().isBusy();
    _allDay->setEnabled(!busy);
    _date->setEnabled(!busy);
    _start->setEnabled(!busy);
    _end->setEnabled(!busy);
    _save->setEnabled(!busy);
    _date->setText(
        DateFormatter::format(_draft.startsAt, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong));
    // The times are written even while they are hidden, so they are right as soon as all-day is
    // switched off.
    _start->setText(u"شروع "_s + clock(_draft.startsAt));
    _end->setText(u"پایان "_s + clock(_draft.endsAt));
    _times->setVisible(!_draft.isAllDay);
}

QCoro::Task<void> SharedCalendarEventEditor::pickDate()
{
    QPointer<SharedCalendarEventEditor> self(this);
    // The local copy keeps the callable alive during the wait, even if setPickers() replaces the
    // member or the editor is destroyed.
    const PickDay pick = _pickDay;
    const std::optional<DateTime> day = co_await pick(this, _draft.startsAt);
    // The editor is tested first, since the draft lives in it. An empty result leaves the draft as
    // it was.
    if (!self || !day)
        co_return;
    self->_draft.pickDate(*day);
    self->render();
}

QCoro::Task<void> SharedCalendarEventEditor::pickStartTime()
{
    QPointer<SharedCalendarEventEditor> self(this);
    const PickTime pick = _pickTime;
    // TimeOfDay carries no zone, so the hour and minute must be taken from the local time: a local
    // start of 14:30 opens the picker at 14:30.
    const DateTime start = _draft.startsAt.toLocal();
    const std::optional<TimeOfDay> time = co_await pick(this, TimeOfDay{start.hour(), start.minute()}, u"زمان شروع"_s);
    if (!self || !time)
        co_return;
    self->_draft.pickStartTime(time->hour, time->minute);
    // Redraws both time buttons, so whatever the draft did to the end along with the start is
    // shown too.
    self->render();
}

QCoro::Task<void> SharedCalendarEventEditor::pickEndTime()
{
    QPointer<SharedCalendarEventEditor> self(this);
    const PickTime pick = _pickTime;
    const DateTime end = _draft.endsAt.toLocal();
    const std::optional<TimeOfDay> time = co_await pick(this, TimeOfDay{end.hour(), end.minute()}, u"زمان پایان"_s);
    if (!self || !time)
        co_return;
    // The editor does not compare the end with the start itself; the picked time goes to the draft
    // as it is.
    self->_draft.pickEndTime(time->hour, time->minute);
    self->render();
}

QCoro::Task<void> SharedCalendarEventEditor::save()
{
    const QString title = _title->text().trimmed();
    // A title of spaces alone counts as empty. In that case, or without a partner, nothing is sent
    // and the editor stays open.
    if (title.isEmpty() || !_partner)
        co_return;
    const QString location = _location->text().trimmed();
    // A blank location becomes nullopt and not an empty string, so the cubit sees one form of no
    // place.
    const std::optional<QString> place = location.isEmpty() ? std::nullopt : std::optional<QString>(location);
    const QString description = _description->toPlainText().trimmed();
    QPointer<SharedCalendarEventEditor> self(this);
    const std::shared_ptr<CalendarPartnerCubit> partner = _partner;
    // A copy fixes the values as they were at the click, whatever happens to the editor during the
    // wait.
    const SharedEventDraft draft = _draft;
    CalendarPartnerOutcome outcome;
    if (_event)
        outcome = co_await partner->updateSharedEvent(*_event, title, description, draft.startsAt, draft.endsAt,
                                                      draft.isAllDay, place);
    else
        outcome = co_await partner->createSharedEvent(title, description, draft.startsAt, draft.endsAt, draft.isAllDay,
                                                      place);
    // A failed save leaves the editor open with its text in place, so the user can try again;
    // success alone closes it.
    if (!self || !outcome.succeeded())
        co_return;
    if (self->_onClose)
        self->_onClose();
    else
        closeSurfaceOf(self);
}

QCoro::Task<void> showPartnerEventSheet(QWidget *context, CalendarDayItem item)
{
    // The item is captured by copy, so the builder does not depend on the lifetime of this
    // function's parameter.
    std::function<QWidget *()> builder = [item]() -> QWidget * { return new PartnerEventSheet(item); };
    AdaptiveQuickSurfaceOptions options;
    co_await showAdaptiveQuickSurfaceAny(context, builder, options);
}

QCoro::Task<void> showSharedEventEditor(QWidget *context, std::optional<PartnerSharedEvent> event,
                                        DateTime selectedDate, std::shared_ptr<CalendarPartnerCubit> partner)
{
    std::function<QWidget *()> builder = [event, selectedDate, partner]() -> QWidget * {
        // Without a close action the editor closes the surface it sits on.
        return new SharedCalendarEventEditor(event, selectedDate, partner, {});
    };
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 560;
    co_await showAdaptiveQuickSurfaceAny(context, builder, options);
}

QCoro::Task<void> openSharedEventSheet(QWidget *context, QString eventId, DateTime selectedDate,
                                       std::shared_ptr<CalendarPartnerCubit> partner)
{
    if (!partner)
        co_return;
    // Looked up at the moment of opening: an id that the state does not hold shows no sheet at
    // all.
    const std::optional<PartnerSharedEvent> event = partner->state().sharedEventById(eventId);
    if (!event)
        co_return;
    // The widget may be destroyed while the sheet is open, so after the wait it is reached through
    // this pointer and not through context.
    QPointer<QWidget> host(context);
    // "ویرایش" closes the sheet, then the editor opens.
    auto edit = std::make_shared<bool>(false);
    // The flag is shared between this coroutine and the sheet's callback, so it can still be read
    // after the sheet that set it is gone.
    std::function<QWidget *()> builder = [event, partner, edit]() -> QWidget * {
        auto *sheet = new SharedEventSheet(*event, partner, [edit] { *edit = true; }, {});
        return sheet;
    };
    const AdaptiveQuickSurfaceOptions options{};
    QCoro::Task<std::any> showing = showAdaptiveQuickSurfaceAny(context, builder, options);
    co_await std::move(showing);
    // Reached once the first surface has finished, so the sheet and the editor do not overlap. The
    // editor gets the event as it was read before the sheet opened, not a fresh copy from the
    // state.
    if (*edit && host)
        co_await showSharedEventEditor(host, event, selectedDate, partner);
}

} // namespace vevuvi
