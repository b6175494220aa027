// The task editor's schedule: its day and times, the reminder, the alarm and the estimate.
#include "features/tasks/ui/pages/task_editor_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid.h"
#include "core/validators/task_validator.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_lookup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "features/tasks/ui/pages/task_editor_parts.h"
#include <cmath>

namespace vevuvi {

namespace {

using namespace std::chrono_literals;

const QString notificationsOffText = QStringLiteral(
    "برای روشن‌کردن یادآوری، اجازه اعلان را در تنظیمات گوشی فعال کن.");
const QString alarmUnavailableText = QStringLiteral("آلارم دقیق فعلاً در نسخه Android فعال است.");

// Limited and provisional permission count as enough, as does a status of not required. Any other
// status does not end the attempt at once; it sends ensureTaskNotificationsReady() on to the
// update call.
bool permissionUsable(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

// The switch that heads the reminder and alarm groups: its icon at the start, the switch and
// the line under it.
void addSwitchHeader(QWidget *box, const QString &label, const QString &name, bool checked,
                     std::function<void(bool)> onClick, const QString &subtitle, const QString &iconName)
{
    auto *row = new QWidget(box);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(12);
    auto *icon = new AppIconView(iconName, 22, row);
    icon->setObjectName(name + QStringLiteral("Icon"));
    if (checked)
        task_editor_parts::themed(icon, task_editor_parts::primaryOf);
    rowLayout->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *toggle = new QCheckBox(label, row);
    toggle->setObjectName(name + QStringLiteral("Switch"));
    toggle->setChecked(checked);
    // The clicked signal, unlike toggled, does not fire for the setChecked() above, so filling the
    // switch from the form cannot run the handler. When the handler does run, the switch has
    // already flipped itself, so a handler that refuses the change must rebuild the header to show
    // the real state.
    QObject::connect(toggle, &QCheckBox::clicked, box, std::move(onClick));
    column->addWidget(toggle);
    auto *sub = task_editor_parts::text(subtitle, TypeRole::bodySmall, row, true);
    sub->setObjectName(name + QStringLiteral("Subtitle"));
    sub->setWordWrap(true);
    column->addWidget(sub);
    rowLayout->addLayout(column, 1);
    box->layout()->addWidget(row);
}

// A titled row of offset chips, the selected one marked.
void addOffsetChips(QWidget *box, const QString &title, const QList<TaskEditorOffsetChoice> &choices, int selected,
                    const std::function<void(int)> &onPick, const QString &name)
{
    box->layout()->addWidget(task_editor_parts::text(title, TypeRole::labelLarge, box));
    auto *chips = new WrappingRow(8, box);
    chips->setPackedAtStart(true);
    for (const TaskEditorOffsetChoice &choice : choices) {
        const int minutes = choice.minutes;
        // The chip's own checked flag is ignored and the captured minutes are sent, so tapping the
        // selected chip picks the same offset again instead of clearing it. Each lambda holds its
        // own copy of onPick, because the reference is good only during this call.
        auto *chip = new AppSelectionChip(
            choice.label, minutes == selected, [onPick, minutes](bool) { onPick(minutes); }, chips);
        chip->setObjectName(name + QStringLiteral("Offset%1").arg(minutes));
        chips->addWidget(chip);
    }
    box->layout()->addWidget(chips);
}

// For a day without a time: the note and the chip that picks the time of day.
void addMinuteOfDayChip(QWidget *box, const QString &note, const QString &timeLabel, std::function<void()> onTap,
                        const QString &name)
{
    box->layout()->addWidget(task_editor_parts::text(note, TypeRole::bodySmall, box, true));
    // Drawn as selected in every case, because the form's minute of day is a plain number that has
    // a value even before the user picks one; a tap opens the picker.
    auto *chip = new AppSelectionChip(
        timeLabel, true, [onTap = std::move(onTap)](bool) { onTap(); }, box);
    chip->setObjectName(name + QStringLiteral("MinuteOfDay"));
    chip->setIconName(QStringLiteral("schedule_rounded"));
    // QLayout::addWidget() takes no alignment, hence the cast, which requires the box to have a
    // QBoxLayout. Leading alignment keeps the chip at its own width at the start of the line, also
    // under right-to-left.
    static_cast<QBoxLayout *>(box->layout())->addWidget(chip, 0, Qt::AlignLeading);
}

// A chip with a remove mark: the face runs `onTap`, the mark `onRemove`.
QWidget *removableChip(const QString &label, const QString &iconName, const QString &objectName,
                       std::function<void()> onTap, std::function<void()> onRemove, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto *face = new AppSelectionChip(
        label, true, [onTap](bool) { onTap(); }, box);
    face->setObjectName(objectName + QStringLiteral("Face"));
    face->setIconName(iconName);
    auto *remove = new AppIconButton(
        QStringLiteral("close_rounded"), QStringLiteral("حذف"), [onRemove] { onRemove(); }, box);
    remove->setObjectName(objectName + QStringLiteral("Remove"));
    remove->setGlyphSize(18);
    remove->setMinimumExtent(32);
    row->addWidget(face);
    row->addWidget(remove);
    return box;
}

} // namespace

// Draws the day and time row from the form, so callers change the form first. The reminder and
// alarm groups depend on the same day and time but are not redrawn here; a caller that changes
// either refreshes all three.
void TaskEditorPage::refreshSchedule()
{
    // Replaced as a whole when the day comes or goes, rebuilt in place otherwise.
    const bool day = _form.hasDay();
    // The first call has no box yet and takes this branch too. The key given to the motion widget
    // names the state, day or none; a change of time alone keeps the box and swaps only its
    // contents.
    if (!_scheduleBox || _scheduleShowsDay != day) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("taskScheduleGroup"));
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(8);
        _scheduleBox = box;
        _scheduleShowsDay = day;
        _scheduleMotion->setChild(box, day ? QStringLiteral("day") : QStringLiteral("none"));
    } else {
        task_editor_parts::clearLayout(_scheduleBox->layout());
    }
    QLayout *layout = _scheduleBox->layout();
    if (!day) {
        auto *add = new AppButton(
            AppButtonVariant::secondary, QStringLiteral("افزودن تاریخ و ساعت"),
            [this] { spawnReported(setHasDate(true)); }, _scheduleBox);
        add->setObjectName(QStringLiteral("taskAddDate"));
        add->setIconName(QStringLiteral("calendar_today_rounded"));
        add->setFullWidth(false);
        layout->addWidget(add);
        auto *noneRow = new QWidget(_scheduleBox);
        auto *noneLayout = new QHBoxLayout(noneRow);
        noneLayout->setContentsMargins(0, 0, 0, 0);
        noneLayout->setSpacing(6);
        auto *clock = new AppIconView(QStringLiteral("schedule_rounded"), 16, noneRow);
        clock->setObjectName(QStringLiteral("taskNoScheduleIcon"));
        task_editor_parts::themed(
            clock, [](const AppColorScheme &c) { return c.onSurfaceVariant.value_or(withOpacity(c.onSurface, 0.6)); });
        noneLayout->addWidget(clock);
        auto *none = task_editor_parts::text(QStringLiteral("بدون زمان"), TypeRole::bodySmall, noneRow, true);
        none->setObjectName(QStringLiteral("taskNoSchedule"));
        noneLayout->addWidget(none);
        noneLayout->addStretch(1);
        layout->addWidget(noneRow);
        return;
    }
    auto *rowBox = new QWidget(_scheduleBox);
    auto *row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Reached only with hasDay(), which the dereference of the date relies on. Tapping the face
    // calls setHasDate(true) again, which starts the picker from the current date; the mark drops
    // the day.
    row->addWidget(removableChip(
        DateFormatter::format(*_form.date, AppDateFormatStyle::compact), QStringLiteral("calendar_today_rounded"),
        QStringLiteral("taskDayChip"), [this] { spawnReported(setHasDate(true)); },
        [this] { spawnReported(setHasDate(false)); }, rowBox));
    if (!_form.hasTime || !_form.time) {
        auto *addTime = new AppSelectionChip(
            QStringLiteral("افزودن ساعت"), false, [this](bool) { spawnReported(this->addTime()); }, rowBox);
        addTime->setObjectName(QStringLiteral("taskAddTime"));
        addTime->setIconName(QStringLiteral("schedule_rounded"));
        row->addWidget(addTime);
    } else {
        row->addWidget(removableChip(
            timeText(*_form.time), QStringLiteral("schedule_rounded"), QStringLiteral("taskTimeChip"),
            [this] { spawnReported(pickTime()); },
            [this] {
                // Whether the schedule has a time decides if the reminder and alarm groups show
                // offset chips or a minute-of-day chip, so all three groups are redrawn.
                _form.removeTime();
                refreshSchedule();
                refreshReminder();
                refreshAlarm();
            },
            rowBox));
    }
    row->addStretch(1);
    layout->addWidget(rowBox);
}

// Rebuilds the whole group from the form: the switch and its line in every case, the controls
// below only when the reminder is on and the form yields a schedule.
void TaskEditorPage::refreshReminder()
{
    task_editor_parts::clearLayout(_reminderBox->layout());
    QString subtitle;
    if (!_form.hasDay())
        subtitle = QStringLiteral("برای یادآوری، اول یک روز انتخاب کن.");
    else if (_form.reminderEnabled)
        subtitle =
            QStringLiteral("تارنل در زمان انتخاب‌شده بهت یادآوری می‌کند.");
    else
        subtitle =
            QStringLiteral("فقط برای کارهایی که خودت بخواهی اعلان می‌آید.");
    addSwitchHeader(
        _reminderBox, QStringLiteral("یادآوری این کار"), QStringLiteral("taskReminder"), _form.reminderEnabled,
        [this](bool on) { spawnReported(setReminderEnabled(on)); }, subtitle,
        _form.reminderEnabled ? QStringLiteral("notifications_active_rounded")
                              : QStringLiteral("notifications_rounded"));
    const std::optional<DateTime> schedule = _form.scheduledAt();
    if (!_form.reminderEnabled || !schedule)
        return;
    // A timed schedule offers offsets from that time; a day alone has no moment to count from, so
    // it asks for a time of day. A task at 14:30 gets the first, the same day without an hour the
    // second.
    if (isTimedSchedule(*schedule)) {
        addOffsetChips(
            _reminderBox, QStringLiteral("زمان اعلان"), taskReminderOffsetChoices(), _form.reminderOffsetMinutes,
            [this](int minutes) { setReminderOffset(minutes); }, QStringLiteral("taskReminder"));
    } else {
        addMinuteOfDayChip(
            _reminderBox, QStringLiteral("این کار ساعت مشخصی ندارد. ساعت یادآوری روز را انتخاب کن."),
            minuteOfDayText(_form.reminderMinuteOfDay),
            [this] {
                spawnReported(pickMinuteOfDay(&TaskEditorForm::reminderMinuteOfDay, QStringLiteral("ساعت یادآوری"),
                                              &TaskEditorPage::refreshReminder));
            },
            QStringLiteral("taskReminder"));
    }
}

// Works like refreshReminder() but differs past the switch: with the alarm on and no schedule the
// timing controls are skipped, yet the lock screen choice is still shown, as it does not depend on
// a day.
void TaskEditorPage::refreshAlarm()
{
    QLayout *layout = _alarmBox->layout();
    task_editor_parts::clearLayout(layout);
    QString subtitle;
    if (!_form.hasDay())
        subtitle = QStringLiteral("برای آلارم، اول یک روز انتخاب کن.");
    else if (_form.alarmEnabled)
        subtitle = QStringLiteral(
            "برای چیزهایی که واقعاً نمی‌خوای از دست برن؛ مستقل از اعلان معمولی.");
    else
        subtitle = QStringLiteral(
            "در صورت نیاز، سر وقت با صدای آلارم و صفحه تمام‌صفحه خبرت می‌کند.");
    addSwitchHeader(
        _alarmBox, QStringLiteral("آلارم"), QStringLiteral("taskAlarm"), _form.alarmEnabled,
        [this](bool on) { spawnReported(setAlarmEnabled(on)); }, subtitle,
        _form.alarmEnabled ? QStringLiteral("alarm_on_rounded") : QStringLiteral("alarm_rounded"));
    if (!_form.alarmEnabled)
        return;
    const std::optional<DateTime> schedule = _form.scheduledAt();
    if (schedule && isTimedSchedule(*schedule)) {
        addOffsetChips(
            _alarmBox, QStringLiteral("زمان آلارم"), taskAlarmOffsetChoices(), _form.alarmOffsetMinutes,
            [this](int minutes) { setAlarmOffset(minutes); }, QStringLiteral("taskAlarm"));
    } else if (schedule) {
        addMinuteOfDayChip(
            _alarmBox, QStringLiteral("این کار ساعت مشخصی ندارد؛ ساعت آلارم همان روز را انتخاب کن."),
            minuteOfDayText(_form.alarmMinuteOfDay),
            [this] {
                spawnReported(pickMinuteOfDay(&TaskEditorForm::alarmMinuteOfDay, QStringLiteral("ساعت آلارم"),
                                              &TaskEditorPage::refreshAlarm));
            },
            QStringLiteral("taskAlarm"));
    }
    layout->addWidget(task_editor_parts::text(QStringLiteral("نمایش روی صفحه قفل"), TypeRole::labelLarge, _alarmBox));
    auto *chips = new WrappingRow(8, _alarmBox);
    chips->setPackedAtStart(true);
    for (AlarmPrivacyMode mode : {AlarmPrivacyMode::full, AlarmPrivacyMode::discreet, AlarmPrivacyMode::private_}) {
        // The mode is captured by value because the loop variable is gone when the chip is tapped.
        // The chosen mode also selects the explanation under the chips, so a tap redraws the
        // group.
        chips->addWidget(new AppSelectionChip(
            alarmPrivacyChipLabel(mode), mode == _form.alarmPrivacy, [this, mode](bool) { setAlarmPrivacy(mode); },
            chips));
    }
    layout->addWidget(chips);
    layout->addWidget(
        task_editor_parts::text(alarmPrivacyExplanation(_form.alarmPrivacy), TypeRole::bodySmall, _alarmBox, true));
}

// Updates the subtitle in every case, then swaps or refills the block under the switch. A non-null
// _estimateBlock means the block is on show, so that pointer decides between building a block and
// refilling one.
void TaskEditorPage::refreshEstimate()
{
    // Cleared before the old widgets go, so a late signal from the previous slider no longer
    // matches _slider and is ignored by the handler below.
    _slider = nullptr;
    _sliderLabel = nullptr;
    const int rounded = int(std::lround(_form.estimateMinutes));
    const QString subtitle = _form.hasEstimate ? taskEditorDurationLabel(rounded) : QStringLiteral("بدون مدت");
    _estimateSubtitle->setText(subtitle);
    _estimateSwitch->setToolTip(subtitle);
    _estimateSwitch->setAccessibleDescription(subtitle);
    if (!_form.hasEstimate) {
        if (_estimateBlock) {
            // Forgotten as the empty block replaces it, so that switching on again builds a new
            // block rather than refilling the one handed off. When the estimate was already off,
            // nothing is swapped.
            _estimateBlock = nullptr;
            _estimateMotion->setChild(task_editor_parts::emptyBlock(), QStringLiteral("off"));
        }
        return;
    }
    if (_estimateBlock) {
        task_editor_parts::clearLayout(_estimateBlock->layout());
    } else {
        _estimateBlock = new QWidget;
        _estimateBlock->setObjectName(QStringLiteral("taskEstimateBlock"));
        auto *blockLayout = new QVBoxLayout(_estimateBlock);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(8);
        _estimateMotion->setChild(_estimateBlock, QStringLiteral("on"));
    }
    QLayout *layout = _estimateBlock->layout();
    auto *chips = new WrappingRow(8, _estimateBlock);
    chips->setPackedAtStart(true);
    for (int minutes : {15, 30, 45, 60, 90, 120}) {
        auto *chip = new AppSelectionChip(
            StringX::toPersianDigits(QString::number(minutes)) + QStringLiteral(" دقیقه"), rounded == minutes,
            [this, minutes](bool) { setEstimateMinutes(minutes); }, chips);
        chip->setObjectName(QStringLiteral("taskEstimate%1").arg(minutes));
        chips->addWidget(chip);
    }
    layout->addWidget(chips);
    auto *sliderRow = new QWidget(_estimateBlock);
    auto *sliderLayout = new QHBoxLayout(sliderRow);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    auto *slider = new QSlider(Qt::Horizontal, sliderRow);
    _slider = slider;
    slider->setObjectName(QStringLiteral("taskEstimateSlider"));
    slider->setRange(int(TaskEditorForm::minEstimate), int(TaskEditorForm::maxEstimate));
    slider->setSingleStep(15);
    slider->setPageStep(15);
    slider->setTickInterval(15);
    // Set before the connection below, so showing the stored value neither snaps it nor writes to
    // the form: a stored 50 stays 50 until the slider is moved.
    slider->setValue(rounded);
    slider->setAccessibleDescription(StringX::toPersianDigits(QString::number(rounded)) + QStringLiteral(" دقیقه"));
    slider->setStyleSheet(QStringLiteral("QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }")
                              .arg(palette().color(QPalette::Highlight).name()));
    auto *label = task_editor_parts::text(taskEditorDurationLabel(rounded), TypeRole::labelLarge, sliderRow);
    _sliderLabel = label;
    label->setObjectName(QStringLiteral("taskEstimateLabel"));
    label->setFixedWidth(92);
    label->setAlignment(Qt::AlignCenter);
    // A drag writes to the form and the label here but does not rebuild the group, which would
    // replace the slider in the user's hand. The chips therefore keep their old marks until the
    // slider is released.
    connect(slider, &QSlider::valueChanged, this, [this, slider, label](int value) {
        // Snap to the 15-minute steps.
        const int snapped = int(std::lround(value / 15.0)) * 15;
        if (snapped != value) {
            // Setting the value emits valueChanged again, and that nested call carries the
            // multiple of 15 through to the form. For example 52 gives lround(3.47) * 15 = 45 and
            // 53 gives lround(3.53) * 15 = 60; the return keeps the outer call from storing
            // anything.
            slider->setValue(snapped);
            return;
        }
        if (slider != _slider)
            return;
        _form.estimateMinutes = snapped;
        label->setText(taskEditorDurationLabel(snapped));
    });
    // Queued because refreshEstimate() clears the layout that holds the slider; run directly, it
    // would do so while the slider is still emitting this signal.
    connect(slider, &QSlider::sliderReleased, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { refreshEstimate(); }, Qt::QueuedConnection);
    });
    sliderLayout->addWidget(slider, 1);
    sliderLayout->addWidget(label);
    layout->addWidget(sliderRow);
}

// Leaves estimateMinutes alone, so switching off and on again brings back the former length.
void TaskEditorPage::setEstimateEnabled(bool on)
{
    _form.hasEstimate = on;
    refreshEstimate();
}

// Clamped to the same limits as the slider's range, so the handle and the form agree.
void TaskEditorPage::setEstimateMinutes(double minutes)
{
    _form.estimateMinutes = std::clamp(minutes, TaskEditorForm::minEstimate, TaskEditorForm::maxEstimate);
    refreshEstimate();
}

void TaskEditorPage::setReminderOffset(int minutes)
{
    _form.reminderOffsetMinutes = minutes;
    refreshReminder();
}

void TaskEditorPage::setAlarmOffset(int minutes)
{
    _form.alarmOffsetMinutes = minutes;
    refreshAlarm();
}

void TaskEditorPage::setAlarmPrivacy(AlarmPrivacyMode mode)
{
    _form.alarmPrivacy = mode;
    refreshAlarm();
}

// Opens the date picker or drops the day, then redraws the three groups that depend on it. It also
// serves to change an existing day, and the reminder and alarm switches await it when they need a
// day first.
QCoro::Task<void> TaskEditorPage::setHasDate(bool on)
{
    // The page can be destroyed while the picker is open. QPointer turns null then, so it is
    // checked after the wait and before any member is touched.
    QPointer<TaskEditorPage> self(this);
    if (!on) {
        _form.removeDay();
    } else {
        const DateTime today = now();
        const DateTime initial = _form.date.value_or(DateTime::local(today.year(), today.month(), today.day()));
        // The range runs from 1 January five years back to 1 January twenty years on: in 2024 that
        // is 2019-01-01 to 2044-01-01.
        const DateTime first = DateTime::local(today.year() - 5, 1, 1);
        const DateTime last = DateTime::local(today.year() + 20, 1, 1);
        // The copy lives in the coroutine's own frame, so the callable stays alive during the wait
        // even if the page goes.
        auto pick = _services.pickDate;
        QCoro::Task<std::optional<DateTime>> picking = pick(this, initial, QStringLiteral("تاریخ کار"), first, last);
        const std::optional<DateTime> picked = co_await picking;
        if (!self)
            co_return;
        // After a cancelled picker the flag follows the value: on if the form still holds a date,
        // off if it holds none.
        if (picked)
            _form.setDay(*picked);
        else
            _form.hasDate = _form.date.has_value();
    }
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
}

// The time is set and drawn before the picker opens, so cancelling the picker keeps the current
// hour and minute instead of removing the time. A time already in the form is kept and only
// switched on.
QCoro::Task<void> TaskEditorPage::addTime()
{
    _form.hasTime = true;
    if (!_form.time) {
        const DateTime current = now();
        _form.time = TimeOfDay{current.hour(), current.minute()};
    }
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
    QCoro::Task<void> picking = pickTime();
    // Nothing of the page is used after this wait, so no check for its destruction is needed here.
    co_await picking;
}

QCoro::Task<void> TaskEditorPage::pickTime()
{
    QPointer<TaskEditorPage> self(this);
    const DateTime current = now();
    const TimeOfDay initial = _form.time.value_or(TimeOfDay{current.hour(), current.minute()});
    auto pick = _services.pickTime;
    QCoro::Task<std::optional<TimeOfDay>> picking = pick(this, initial, QStringLiteral("ساعت کار"));
    const std::optional<TimeOfDay> picked = co_await picking;
    if (!self || !picked)
        co_return;
    _form.setTime(*picked);
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
}

// Turning off takes effect at once; turning on passes two gates, a day and then working
// notifications, and the flag is set only after both. Each exit with the page still alive redraws
// the group, because the switch has already flipped on screen.
QCoro::Task<void> TaskEditorPage::setReminderEnabled(bool on)
{
    QPointer<TaskEditorPage> self(this);
    if (!on) {
        _form.reminderEnabled = false;
        refreshReminder();
        co_return;
    }
    if (!_form.hasDay()) {
        QCoro::Task<void> choosing = setHasDate(true);
        co_await choosing;
        if (!self)
            co_return;
        if (!_form.hasDay()) {
            refreshReminder();
            co_return;
        }
    }
    QCoro::Task<bool> checking = ensureTaskNotificationsReady();
    const bool ready = co_await checking;
    if (!self)
        co_return;
    _form.reminderEnabled = ready;
    refreshReminder();
}

// The title is taken by value so that it stays valid in the coroutine while the picker is open; a
// reference to the caller's temporary would not.
QCoro::Task<void> TaskEditorPage::pickMinuteOfDay(int TaskEditorForm::*minuteOfDay, QString title,
                                                  void (TaskEditorPage::*refresh)())
{
    QPointer<TaskEditorPage> self(this);
    // Minutes since midnight are split for the picker and joined again afterwards: 570 opens at
    // 9:30, and a pick of 21:15 is stored as 21 * 60 + 15 = 1275.
    const int m = _form.*minuteOfDay;
    auto pick = _services.pickTime;
    QCoro::Task<std::optional<TimeOfDay>> picking = pick(this, TimeOfDay{m / 60, m % 60}, title);
    const std::optional<TimeOfDay> picked = co_await picking;
    if (!self || !picked)
        co_return;
    _form.*minuteOfDay = picked->hour * 60 + picked->minute;
    (this->*refresh)();
}

// Gives true when the settings already allow task reminders and the permission is usable, or when
// the update that turns both settings on finishes without an exception. Reading first means
// nothing is written when all is already in order.
QCoro::Task<bool> TaskEditorPage::ensureTaskNotificationsReady()
{
    QPointer<TaskEditorPage> self(this);
    bool failed = false;
    try {
        if (!_services.readNotificationPreferences || !_services.notificationPermissionStatus
            || !_services.updateNotifications)
            throw std::runtime_error("notification settings are not available");
        // All three callables are copied before the first wait, so no member of the page is read
        // between the waits.
        auto read = _services.readNotificationPreferences;
        auto status = _services.notificationPermissionStatus;
        auto update = _services.updateNotifications;
        QCoro::Task<NotificationPreferences> reading = read();
        const NotificationPreferences preferences = co_await reading;
        QCoro::Task<AppPermissionStatus> checking = status();
        const AppPermissionStatus permission = co_await checking;
        if (preferences.enabled && preferences.taskReminders && permissionUsable(permission))
            co_return true;
        NotificationPreferences wanted = preferences;
        wanted.enabled = true;
        wanted.taskReminders = true;
        QCoro::Task<void> updating = update(wanted);
        co_await updating;
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // Without the page there is nowhere to show the message, but the answer is still returned;
        // the caller checks its own pointer before using it.
        if (self)
            showMessage(notificationsOffText);
        co_return false;
    }
    // Reached only after the update, not on the early return above, where nothing was changed.
    if (self && _services.settingsStarted)
        _services.settingsStarted();
    co_return true;
}

// Turning on does not set alarmEnabled here: after making sure of a day it shows the message that
// the alarm is unavailable and redraws. A day chosen on the way stays in the form.
QCoro::Task<void> TaskEditorPage::setAlarmEnabled(bool on)
{
    QPointer<TaskEditorPage> self(this);
    if (!on) {
        _form.alarmEnabled = false;
        refreshAlarm();
        co_return;
    }
    if (!_form.hasDay()) {
        QCoro::Task<void> choosing = setHasDate(true);
        co_await choosing;
        if (!self)
            co_return;
        if (!_form.hasDay()) {
            refreshAlarm();
            co_return;
        }
    }
    showMessage(alarmUnavailableText);
    // The switch refuses; the controls show only for a loaded draft with the alarm on.
    refreshAlarm();
}

// Applies the stored alarm settings to the form once they arrive and then redraws the group. With
// no loader, a failed load or a page closed in the meantime, nothing is applied.
QCoro::Task<void> TaskEditorPage::loadAlarmDraft()
{
    if (!_services.loadAlarmDraft)
        co_return;
    QPointer<TaskEditorPage> self(this);
    std::optional<QString> taskId;
    if (_inputs.task)
        taskId = _inputs.task->id();
    std::optional<LinkedAlarmDraft> draft;
    try {
        auto load = _services.loadAlarmDraft;
        QCoro::Task<LinkedAlarmDraft> loading = load(taskId);
        draft = co_await loading;
    } catch (...) {
        // The defaults stay.
    }
    if (!self || !draft)
        co_return;
    _form.applyAlarmDraft(*draft);
    refreshAlarm();
}

} // namespace vevuvi
