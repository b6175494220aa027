/*
 * Builds the two bottom-sheet forms that add, change or delete a shared task or event. Each form
 * holds its own copy of the entity and its unsaved choices, and the static open() waits until the
 * sheet is closed. Choices made in the form go through setters that end in refresh(), which brings
 * labels and buttons in line with the fields. A tap on save or delete runs a coroutine against the
 * cubit, and finish() closes the sheet only on success. The sheet can disappear during any wait,
 * so code that resumes reaches the editor through a QPointer and checks it first.
 */
#include "features/partner/shared/ui/shared_life_editors.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr int sheetMargin = 18;

QVBoxLayout *sheetColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(sheetMargin, sheetMargin, sheetMargin, sheetMargin);
    column->setSpacing(12);
    return column;
}

void closeSheetOf(QWidget *content)
{
    // The surface is looked up from the content at closing time, and nothing happens when there is
    // none, as for an editor that is not inside an overlay.
    if (OverlaySurface *surface = OverlaySurface::of(content))
        surface->close(std::any(true));
}

// Follows the machine: save and delete wait while it loads or saves, so no change is dropped
// unseen.
void followBusy(QWidget *owner, const std::shared_ptr<PartnerSharedLifeCubit> &cubit, std::function<void()> refresh)
{
    // The owner is the context object, so Qt drops the connection when the editor is destroyed and
    // a refresh that captured `this` is not called afterwards, although the machine may live
    // longer.
    QObject::connect(cubit.get(), &StateMachineBase::changed, owner, std::move(refresh));
}

// Whether the field holds a title; a blank one shows `error` under it until a title is typed.
bool titleGiven(AppTextField *field, const QString &error)
{
    // Trimming serves the test alone: "  " is refused, while " Trip " passes and the callers send
    // it with its spaces.
    if (!field->text().trimmed().isEmpty()) {
        field->setErrorText(std::nullopt);
        return true;
    }
    field->setErrorText(error);
    // The handler captures the field it is set on and clears the error at the first non-blank
    // character, without waiting for another tap on save. Typing only spaces leaves the error in
    // place.
    field->setOnChanged([field](const QString &text) {
        if (!text.trimmed().isEmpty())
            field->setErrorText(std::nullopt);
    });
    return false;
}

} // namespace

// Bounds for both editors' calendar pickers, from 1 January of last year to 1 January five years
// ahead: any day in 2025 gives 2024-01-01 to 2030-01-01. The year is read after conversion to
// local time, because near New Year the UTC year can differ from the local one.
std::pair<DateTime, DateTime> sharedPickerRange(const DateTime &now)
{
    const DateTime local = now.toLocal();
    return {DateTime::local(local.year() - 1, 1, 1), DateTime::local(local.year() + 5, 1, 1)};
}

QString SharedTaskEditor::heading(bool isNew)
{
    return isNew ? u"کار جدید برای ما"_s : u"ویرایش کار ما"_s;
}

// The parameters are moved into the members, so the body must read `_task`, `_cubit` and `_clock`,
// not the emptied parameters. An empty `_task` means a new task: the fields start blank, there is
// no delete button, and save() creates instead of updating.
SharedTaskEditor::SharedTaskEditor(std::shared_ptr<PartnerSharedLifeCubit> cubit, std::shared_ptr<ClockService> clock,
                                   std::optional<PartnerSharedTask> task, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _clock(std::move(clock)), _task(std::move(task))
{
    setLayoutDirection(Qt::RightToLeft);
    if (_task) {
        _assignment = _task->assignment;
        // Held in local time, since the label and the initial hour and minute of the time picker
        // are read straight from this value.
        if (_task->scheduledAt)
            _scheduledAt = _task->scheduledAt->toLocal();
    }
    QVBoxLayout *column = sheetColumn(this);
    _title = new AppTextField(_task ? _task->title : QString(), this);
    _title->setLabel(u"عنوان کار برای ما"_s);
    column->addWidget(_title);
    _description = new AppTextField(_task ? _task->description : QString(), this);
    _description->setLabel(u"توضیح اختیاری"_s);
    _description->setMaxLines(4);
    column->addWidget(_description);
    column->addWidget(new AppText(u"این کار برای کیه؟"_s, TypeRole::titleSmall, this));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QList<std::pair<PartnerSharedTaskAssignment, QString>> choices{
        {PartnerSharedTaskAssignment::me, u"من"_s},
        {PartnerSharedTaskAssignment::partner, u"همراه"_s},
        {PartnerSharedTaskAssignment::anyone, u"هرکدام"_s},
        {PartnerSharedTaskAssignment::together, u"باهم"_s}};
    for (const auto &[value, label] : choices) {
        // The chip's own on/off value is ignored: a tap, even on the chip already selected, goes
        // through setAssignment(), which sets the state of the whole row again. `value = value`
        // copies the loop's value into the callback, which runs long after the loop is over.
        auto *chip = new AppSelectionChip(
            label, value == _assignment, [this, value = value](bool) { setAssignment(value); }, this);
        chips->addWidget(chip);
        _chips.append({value, chip});
    }
    // The stretch takes up the spare width at the end of the row, so the chips stay together at
    // its start, the right-hand side in this layout direction.
    chips->addStretch(1);
    column->addLayout(chips);
    // Created without a label; refresh() fills it in from `_scheduledAt`.
    _time = new AppButton(
        AppButtonVariant::secondary, QString(),
        [self = QPointer<SharedTaskEditor>(this)] { spawnBestEffort(pickTime(self)); }, this);
    _time->setIconName(u"calendar_month_rounded"_s);
    column->addWidget(_time);
    const QPointer<SharedTaskEditor> self(this);
    _save = new AppButton(
        AppButtonVariant::primary, _task ? u"ذخیره تغییرات"_s : u"افزودن به فضای ما"_s,
        [self] {
            // This inner lambda captures nothing and takes the pointer as a parameter, because
            // parameters are copied into the coroutine frame. Captures would stay in the lambda
            // object, a temporary that is gone once the call first suspends.
            spawnBestEffort([](QPointer<SharedTaskEditor> editor) -> QCoro::Task<void> {
                if (!editor)
                    co_return;
                QCoro::Task<std::optional<PartnerChangeOutcome>> saving = editor->save();
                const std::optional<PartnerChangeOutcome> outcome = co_await std::move(saving);
                if (editor)
                    editor->finish(outcome);
            }(self));
        },
        this);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    if (_task) {
        _delete = new AppButton(
            AppButtonVariant::text, u"حذف از فضای ما"_s,
            [self] {
                spawnBestEffort([](QPointer<SharedTaskEditor> editor) -> QCoro::Task<void> {
                    if (!editor)
                        co_return;
                    QCoro::Task<std::optional<PartnerChangeOutcome>> removing = editor->remove();
                    const std::optional<PartnerChangeOutcome> outcome = co_await std::move(removing);
                    if (editor)
                        editor->finish(outcome);
                }(self));
            },
            this);
        column->addWidget(_delete);
    }
    followBusy(this, _cubit, [this] { refresh(); });
    // Must come after the buttons are built, as refresh() uses `_time` and `_save`
    // unconditionally. It gives the time button its first label and sets the buttons right if the
    // machine is already busy.
    refresh();
}

// Sets every chip, not just the tapped one, so that exactly the chip matching `_assignment` is
// selected.
void SharedTaskEditor::setAssignment(PartnerSharedTaskAssignment assignment)
{
    _assignment = assignment;
    for (const auto &[value, chip] : std::as_const(_chips))
        chip->setSelected(value == _assignment);
}

// Joins the picked day with the picked time: 10 March and 14:30 give 10 March 14:30 local. Without
// a time, a default TimeOfDay is used, and the hour held before is not carried over.
void SharedTaskEditor::setScheduled(const DateTime &day, std::optional<TimeOfDay> time)
{
    const DateTime local = day.toLocal();
    const TimeOfDay at = time.value_or(TimeOfDay{});
    _scheduledAt = DateTime::local(local.year(), local.month(), local.day(), at.hour, at.minute);
    refresh();
}

// Safe to call repeatedly, as it derives everything from the current fields. `_running` covers
// this editor's own change, while isBusy() covers work started elsewhere on the same machine.
// `_delete` is null for a new task.
void SharedTaskEditor::refresh()
{
    _time->setLabel(_scheduledAt ? sharedDateTimeLabel(*_scheduledAt) : u"زمان اختیاری"_s);
    const bool ready = !_running && !_cubit->state().isBusy();
    _save->setEnabled(ready);
    if (_delete)
        _delete->setEnabled(ready);
}

// An empty outcome means that no change was sent. In that case, as after a failed change, the
// sheet stays open with what was typed.
void SharedTaskEditor::finish(const std::optional<PartnerChangeOutcome> &outcome)
{
    if (outcome && outcome->succeeded())
        closeSheetOf(this);
}

// Returns nullopt without calling the cubit when the title is blank or a change is already
// running. The title is tested first, so a blank one shows its error in either case.
QCoro::Task<std::optional<PartnerChangeOutcome>> SharedTaskEditor::save()
{
    const QString title = _title->text();
    if (!titleGiven(_title, u"عنوان کار را وارد کنید."_s) || _running)
        co_return std::nullopt;
    const QPointer<SharedTaskEditor> self(this);
    // A local copy keeps the machine alive until the change is done, even if the editor and its
    // own reference are gone by then.
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    // Set before refresh(), which reads it to disable the buttons, and before the call, so a
    // second tap meets the check above.
    _running = true;
    refresh();
    QCoro::Task<PartnerChangeOutcome> change =
        _task ? cubit->updateTask(*_task, _assignment, _description->text(), _scheduledAt, title)
              : cubit->createTask(_assignment, _description->text(), _scheduledAt, title);
    const PartnerChangeOutcome outcome = co_await std::move(change);
    // After the wait `this` may be destroyed, so members are reached only through `self`. The
    // outcome is returned either way.
    if (self) {
        self->_running = false;
        self->refresh();
    }
    co_return outcome;
}

// Runs like save(), with the same flag, so a save and a delete from one editor cannot overlap.
// Without an existing task there is nothing to delete and the answer is nullopt.
QCoro::Task<std::optional<PartnerChangeOutcome>> SharedTaskEditor::remove()
{
    if (!_task || _running)
        co_return std::nullopt;
    const QPointer<SharedTaskEditor> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    _running = true;
    refresh();
    QCoro::Task<PartnerChangeOutcome> change = cubit->deleteTask(*_task);
    const PartnerChangeOutcome outcome = co_await std::move(change);
    if (self) {
        self->_running = false;
        self->refresh();
    }
    co_return outcome;
}

// Asks for a day, then a time. Dismissing the calendar changes nothing, but dismissing the time
// picker still keeps the day, because the time of a task is optional.
QCoro::Task<void> SharedTaskEditor::pickTime(QPointer<SharedTaskEditor> self)
{
    if (!self)
        co_return;
    const DateTime now = self->_clock->now();
    const auto [first, last] = sharedPickerRange(now);
    // One value seeds both pickers, so editing a task set for 14:30 opens the time picker at
    // 14:30, and a task without a time starts from the current moment.
    const DateTime initial = self->_scheduledAt.value_or(now);
    QCoro::Task<std::optional<DateTime>> dayPicker =
        AppCalendarPicker::show(self, initial, u"تاریخ کار برای ما"_s, first, last);
    const std::optional<DateTime> day = co_await std::move(dayPicker);
    if (!day || !self)
        co_return;
    QCoro::Task<std::optional<TimeOfDay>> timePicker =
        AppTimePicker::show(self, TimeOfDay{initial.hour(), initial.minute()}, u"ساعت اختیاری"_s);
    const std::optional<TimeOfDay> time = co_await std::move(timePicker);
    if (self)
        self->setScheduled(*day, time);
}

// The parameters are taken by value so that the coroutine frame owns them while the sheet is open.
// The sheet's result is not used: changes reach the caller through the cubit.
QCoro::Task<void> SharedTaskEditor::open(QWidget *context, std::shared_ptr<PartnerSharedLifeCubit> cubit,
                                         std::shared_ptr<ClockService> clock, std::optional<PartnerSharedTask> task)
{
    const QString title = heading(!task);
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(
        context, title, [cubit, clock, task]() -> QWidget * { return new SharedTaskEditor(cubit, clock, task); });
    co_await std::move(shown);
}

QString SharedEventEditor::heading(bool isNew)
{
    return isNew ? u"برنامه جدید برای ما"_s : u"ویرایش برنامه ما"_s;
}

SharedEventEditor::SharedEventEditor(std::shared_ptr<PartnerSharedLifeCubit> cubit, std::shared_ptr<ClockService> clock,
                                     std::optional<PartnerSharedEvent> event, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _clock(std::move(clock)), _event(std::move(event))
{
    setLayoutDirection(Qt::RightToLeft);
    // The draft holds the dates and the all-day flag until save(). The pickers and the switch
    // change this copy, so closing the sheet leaves `_event` as it was.
    _draft = _event ? SharedLifeEventDraft::of(*_event) : SharedLifeEventDraft::fresh(_clock->now());
    QVBoxLayout *column = sheetColumn(this);
    auto *intro = new AppText(
        u"این برنامه متعلق به فضای «ما»ست؛ هر دو نفر آن را می‌بینند و می‌توانند ویرایشش کنند."_s,
        TypeRole::bodySmall, this);
    intro->setMuted(true);
    intro->setWordWrap(true);
    column->addWidget(intro);
    _title = new AppTextField(_event ? _event->title : QString(), this);
    _title->setLabel(u"عنوان برنامه برای ما"_s);
    column->addWidget(_title);
    _description = new AppTextField(_event ? _event->description : QString(), this);
    _description->setLabel(u"توضیح اختیاری"_s);
    _description->setMaxLines(4);
    column->addWidget(_description);
    _location = new AppTextField(_event && _event->location ? *_event->location : QString(), this);
    _location->setLabel(u"مکان اختیاری"_s);
    column->addWidget(_location);
    auto *allDayRow = new QHBoxLayout;
    allDayRow->addWidget(new AppText(u"تمام‌روز"_s, TypeRole::bodyLarge, this), 1);
    _allDay = new AppSwitch(_draft.isAllDay, this);
    // The comparison ignores a toggle that only repeats what the draft already says, so
    // setAllDay() runs for real changes alone.
    connect(_allDay, &AppSwitch::toggled, this, [this](bool on) {
        if (on != _draft.isAllDay)
            setAllDay(on);
    });
    allDayRow->addWidget(_allDay);
    column->addLayout(allDayRow);
    const QPointer<SharedEventEditor> self(this);
    _start = new AppButton(
        AppButtonVariant::secondary, QString(), [self] { spawnBestEffort(pickEventDate(self, true)); }, this);
    _start->setIconName(u"schedule_rounded"_s);
    column->addWidget(_start);
    _end = new AppButton(
        AppButtonVariant::secondary, QString(), [self] { spawnBestEffort(pickEventDate(self, false)); }, this);
    _end->setIconName(u"schedule_rounded"_s);
    column->addWidget(_end);
    _save = new AppButton(
        AppButtonVariant::primary, _event ? u"ذخیره تغییرات"_s : u"افزودن به تقویم ما"_s,
        [self] {
            spawnBestEffort([](QPointer<SharedEventEditor> editor) -> QCoro::Task<void> {
                if (!editor)
                    co_return;
                QCoro::Task<std::optional<PartnerChangeOutcome>> saving = editor->save();
                const std::optional<PartnerChangeOutcome> outcome = co_await std::move(saving);
                if (editor)
                    editor->finish(outcome);
            }(self));
        },
        this);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    if (_event) {
        _delete = new AppButton(
            AppButtonVariant::text, u"حذف برنامه مشترک"_s,
            [self] {
                spawnBestEffort([](QPointer<SharedEventEditor> editor) -> QCoro::Task<void> {
                    if (!editor)
                        co_return;
                    QCoro::Task<std::optional<PartnerChangeOutcome>> removing = editor->remove();
                    const std::optional<PartnerChangeOutcome> outcome = co_await std::move(removing);
                    if (editor)
                        editor->finish(outcome);
                }(self));
            },
            this);
        column->addWidget(_delete);
    }
    followBusy(this, _cubit, [this] { refresh(); });
    refresh();
}

void SharedEventEditor::setAllDay(bool on)
{
    _draft.setAllDay(on);
    refresh();
}

void SharedEventEditor::pickStart(const DateTime &day, std::optional<TimeOfDay> time)
{
    _draft.pickStart(day, time);
    refresh();
}

void SharedEventEditor::pickEnd(const DateTime &day, std::optional<TimeOfDay> time)
{
    _draft.pickEnd(day, time);
    refresh();
}

void SharedEventEditor::refresh()
{
    // setAllDay() may be called without a touch on the switch, so the switch is made to follow the
    // draft here. Its signals are blocked meanwhile, so this correction is not taken for a tap.
    if (_allDay->isOn() != _draft.isAllDay) {
        const QSignalBlocker quiet(_allDay);
        _allDay->setChecked(_draft.isAllDay);
    }
    _start->setLabel(u"شروع: "_s + _draft.startLabel());
    _end->setLabel(u"پایان: "_s + _draft.endLabel());
    const bool ready = !_running && !_cubit->state().isBusy();
    _save->setEnabled(ready);
    if (_delete)
        _delete->setEnabled(ready);
}

void SharedEventEditor::finish(const std::optional<PartnerChangeOutcome> &outcome)
{
    if (outcome && outcome->succeeded())
        closeSheetOf(this);
}

// Sends nothing and returns nullopt for a blank title, a draft that fails isValid(), or a change
// already running. Otherwise it follows the same course as the task editor's save().
QCoro::Task<std::optional<PartnerChangeOutcome>> SharedEventEditor::save()
{
    const QString title = _title->text();
    if (!titleGiven(_title, u"عنوان برنامه را وارد کنید."_s) || !_draft.isValid() || _running)
        co_return std::nullopt;
    const QPointer<SharedEventEditor> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    const QString locationText = _location->text();
    // A location of spaces alone is sent as none, not as an empty text; any other is passed on
    // exactly as typed.
    const std::optional<QString> location =
        locationText.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(locationText);
    // The pickers and the switch stay usable while the change runs, so it works from a copy of the
    // draft as it was at the tap.
    const SharedLifeEventDraft draft = _draft;
    _running = true;
    refresh();
    QCoro::Task<PartnerChangeOutcome> change =
        _event
            ? cubit->updateEvent(*_event, _description->text(), draft.endsAt, draft.isAllDay, location, draft.startsAt,
                                 title)
            : cubit->createEvent(_description->text(), draft.endsAt, draft.isAllDay, location, draft.startsAt, title);
    const PartnerChangeOutcome outcome = co_await std::move(change);
    if (self) {
        self->_running = false;
        self->refresh();
    }
    co_return outcome;
}

QCoro::Task<std::optional<PartnerChangeOutcome>> SharedEventEditor::remove()
{
    if (!_event || _running)
        co_return std::nullopt;
    const QPointer<SharedEventEditor> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    _running = true;
    refresh();
    QCoro::Task<PartnerChangeOutcome> change = cubit->deleteEvent(*_event);
    const PartnerChangeOutcome outcome = co_await std::move(change);
    if (self) {
        self->_running = false;
        self->refresh();
    }
    co_return outcome;
}

// Serves both the start and the end button; `start` selects the initial date, the titles and the
// setter. The editor is checked again after each picker, since the sheet may close while one is
// open.
QCoro::Task<void> SharedEventEditor::pickEventDate(QPointer<SharedEventEditor> self, bool start)
{
    if (!self)
        co_return;
    const auto [first, last] = sharedPickerRange(self->_clock->now());
    // The end opens on the day the draft gives for the picker, which is asked for separately from
    // the `endsAt` that save() sends.
    const DateTime initial = start ? self->_draft.startsAt : self->_draft.endPickerDate();
    const QString dayTitle = start ? u"تاریخ شروع"_s : u"تاریخ پایان"_s;
    QCoro::Task<std::optional<DateTime>> dayPicker = AppCalendarPicker::show(self, initial, dayTitle, first, last);
    const std::optional<DateTime> day = co_await std::move(dayPicker);
    if (!day || !self)
        co_return;
    // Stays empty for an all-day event, which skips the time picker. The flag is read after the
    // day is picked, so it is the current one that counts.
    std::optional<TimeOfDay> time;
    if (!self->_draft.isAllDay) {
        const QString timeTitle = start ? u"ساعت شروع"_s : u"ساعت پایان"_s;
        QCoro::Task<std::optional<TimeOfDay>> timePicker =
            AppTimePicker::show(self, TimeOfDay{initial.hour(), initial.minute()}, timeTitle);
        time = co_await std::move(timePicker);
        // Unlike for a task, dismissing the time picker drops the picked day too: an event that is
        // not all-day changes its day and time together or not at all.
        if (!time || !self)
            co_return;
    }
    if (start)
        self->pickStart(*day, time);
    else
        self->pickEnd(*day, time);
}

QCoro::Task<void> SharedEventEditor::open(QWidget *context, std::shared_ptr<PartnerSharedLifeCubit> cubit,
                                          std::shared_ptr<ClockService> clock, std::optional<PartnerSharedEvent> event)
{
    const QString title = heading(!event);
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(
        context, title, [cubit, clock, event]() -> QWidget * { return new SharedEventEditor(cubit, clock, event); });
    co_await std::move(shown);
}

} // namespace vevuvi
