// The alarm editor's actions: the draft, its checks, testing and saving, the pickers and the missions.
#include "features/alarms/ui/pages/alarm_editor_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/datetime/time_of_day.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/permissions/permission_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/presentation/alarm_labels.h"
#include "features/alarms/ui/pages/alarm_editor_helpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Statuses that let a step mission be used without asking again; any other status makes
// validateStepMissionPermission() go on to a request or a refusal.
bool allowed(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

} // namespace

// Builds an entry from the page's fields without changing the page. What the editor has no control
// for, such as the source, the owner, the offset and `suspended`, is carried over from the edited
// alarm, or gets a personal alarm's defaults when there is none. testAlarm() and save() both start
// from it.
AlarmEntry AlarmEditorPage::draftAlarm() const
{
    const DateTime now = _inputs.cubit ? _inputs.cubit->now() : DateTime::now();
    AlarmEntry a;
    const std::optional<AlarmEntry> &edited = _inputs.alarm;
    // An edited alarm keeps its id, so saving refers to the same alarm. A new one gets a fresh id
    // on each call, so a test and a later save of the same draft carry different ids.
    a.id = edited ? edited->id : uuidV4();
    // A name of only spaces counts as empty and falls back to the kind's label, the same text that
    // render() shows as the field's hint.
    const QString name = _name->text().trimmed();
    a.label = name.isEmpty() ? AlarmLabels::kind(_alarmKind) : name;
    a.hour = _hour;
    a.minute = _minute;
    // Saving turns the alarm on, even when the edited one was disabled.
    a.enabled = true;
    a.repeatMode = _repeatMode;
    // Only the part that belongs to the chosen repeat mode is kept. With weekly chosen, a date or
    // month days picked earlier stay in the page's fields but do not reach the entry.
    a.date = _repeatMode == AlarmRepeatMode::once ? _date : std::nullopt;
    a.weekdays = _repeatMode == AlarmRepeatMode::weekly ? _weekdays : std::set<int>{};
    a.monthlyDays = _repeatMode == AlarmRepeatMode::monthly ? _monthlyDays : std::set<int>{};
    a.soundUri = _soundUri;
    a.soundLabel = _soundLabel;
    a.vibrate = _vibrate;
    a.gradualVolume = _gradualVolume;
    a.snoozeMinutes = _snoozeMinutes;
    a.maxSnoozes = _maxSnoozes;
    a.sourceType = edited ? edited->sourceType : AlarmSourceType::personal;
    a.sourceId = edited ? edited->sourceId : std::nullopt;
    a.ownerUserId = edited ? edited->ownerUserId : std::nullopt;
    // Only an alarm made here starts with full privacy; an edited one keeps its own mode.
    a.privacyMode = edited ? edited->privacyMode : AlarmPrivacyMode::full;
    a.offsetMinutes = edited ? edited->offsetMinutes : 0;
    a.suspended = edited ? edited->suspended : false;
    a.notBefore = edited ? edited->notBefore : std::nullopt;
    // Cuts the list to the allowed length, whatever route filled `_missions`.
    a.missions = _missions.mid(0, AlarmEntry::maxMissions);
    a.hardWake = _hardWake;
    a.wakeVerification = _wakeVerification;
    a.wakeVerificationMinutes = _wakeVerificationMinutes;
    a.volumeButtonBehavior = _volumeButtonBehavior;
    a.vibrationPattern = _vibrationPattern;
    a.gradualVolumeSeconds = _gradualVolumeSeconds;
    a.alarmKind = _alarmKind;
    a.visualTheme = _visualTheme;
    // The running state is not carried over: an edited alarm loses a pending snooze and its
    // completed mark, so it starts afresh with the new settings.
    a.snoozedUntil = std::nullopt;
    a.oneShotCompletedAt = std::nullopt;
    // Only a one-shot alarm records when it was armed, as a UTC moment; the repeating modes leave
    // it empty.
    a.oneShotRearmedAt = _repeatMode == AlarmRepeatMode::once ? std::optional<DateTime>(now.toUtc()) : std::nullopt;
    return a;
}

// True when the draft has no step mission, when there is no permission service, or when the
// permission is held or has just been granted. Otherwise it tells the user why and gives false.
// Both testAlarm() and save() stop on false.
QCoro::Task<bool> AlarmEditorPage::validateStepMissionPermission()
{
    const bool needsSteps = std::any_of(_missions.begin(), _missions.end(),
                                        [](const AlarmMission &m) { return m.type == AlarmMissionType::steps; });
    // A copy of the shared pointer in the coroutine's frame keeps the service alive if the page is
    // destroyed during one of the waits.
    const std::shared_ptr<PermissionService> permissions = _inputs.permissions;
    if (!needsSteps || !permissions)
        co_return true;
    // The page can be destroyed while the coroutine waits, and a QPointer then turns null. It is
    // checked before `this` is used for a dialog or a message.
    const QPointer<AlarmEditorPage> self(this);
    // Checked before requesting, so a permission already held brings up no prompt.
    QCoro::Task<PermissionResult> checking = permissions->check(AppPermission::activityRecognition);
    const PermissionResult checked = co_await std::move(checking);
    if (allowed(checked.status))
        co_return true;
    QCoro::Task<PermissionResult> requesting = permissions->request(AppPermission::activityRecognition);
    const PermissionResult requested = co_await std::move(requesting);
    if (allowed(requested.status))
        co_return true;
    if (!self)
        co_return false;
    // For these two statuses the way out offered is the system settings; after another refusal a
    // short message is enough, since a later attempt can request again.
    if (requested.status == AppPermissionStatus::permanentlyDenied
        || requested.status == AppPermissionStatus::restricted) {
        QCoro::Task<bool> asking = ConfirmationDialog::show(
            this, u"اجازه تشخیص حرکت"_s,
            u"مأموریت «چند قدم» برای شمردن قدم‌ها به اجازه Activity recognition نیاز دارد."_s,
            u"تنظیمات"_s, u"فعلاً نه"_s, true, ConfirmationTone::neutral);
        const bool openSettings = co_await std::move(asking);
        // The page is not touched from here on, so no second check of `self` is needed after the
        // dialog.
        if (openSettings) {
            QCoro::Task<bool> opening = permissions->openAppSettings();
            co_await std::move(opening);
        }
    } else {
        showMessage(u"برای استفاده از مأموریت قدم، اجازه تشخیص حرکت را فعال کن."_s);
    }
    // False even after the settings were opened: their outcome is not known here, so the user has
    // to start the test or the save again, which checks the permission anew.
    co_return false;
}

// Rings the current draft through the platform bridge without storing it. The repeat days and the
// time are not checked as save() does, so a draft with no weekday chosen can still be tested.
QCoro::Task<void> AlarmEditorPage::testAlarm()
{
    if (_saving)
        co_return;
    const QPointer<AlarmEditorPage> self(this);
    QCoro::Task<bool> validating = validateStepMissionPermission();
    // The draft is read only after this wait, so it holds the values the page has once the
    // permission question is settled.
    const bool ok = co_await std::move(validating);
    if (!ok || !self)
        co_return;
    const AlarmEntry entry = draftAlarm();
    // Keeps the cubit alive through the ringing call, even if the page closes meanwhile.
    const std::shared_ptr<AlarmCubit> cubit = _inputs.cubit;
    try {
        // Thrown inside the try block so that a missing cubit ends in the same message as a bridge
        // that fails.
        if (!cubit)
            throw StateError(u"no alarm machine"_s);
        const std::shared_ptr<AlarmPlatformBridge> bridge = cubit->bridge();
        QCoro::Task<void> testing = bridge->testAlarm(entry, entry.label);
        co_await std::move(testing);
    } catch (...) {
        // When the page is gone the failure is dropped, because there is nowhere left to show it.
        if (self)
            self->showMessage(u"تست آلارم اجرا نشد. دوباره تلاش کن."_s);
    }
}

// Checks the draft, stores it through the cubit and closes the page on success. The cheap checks
// on the fields come first, then the permission, which may open a prompt, then the time. Each
// refusal leaves the page open with its fields unchanged.
QCoro::Task<void> AlarmEditorPage::save()
{
    if (_saving)
        co_return;
    // An empty set would give a weekly alarm no day to ring on. The chips allow the last day to be
    // switched off, so the check has to be made here.
    if (_repeatMode == AlarmRepeatMode::weekly && _weekdays.empty()) {
        showMessage(u"حداقل یک روز هفته را انتخاب کن."_s);
        co_return;
    }
    if (_repeatMode == AlarmRepeatMode::monthly && _monthlyDays.empty()) {
        showMessage(u"حداقل یک روز ماه را انتخاب کن."_s);
        co_return;
    }
    // Every wait below is followed by a check of `self` before a member is read or written.
    const QPointer<AlarmEditorPage> self(this);
    QCoro::Task<bool> validating = validateStepMissionPermission();
    const bool ok = co_await std::move(validating);
    if (!ok || !self)
        co_return;
    const std::shared_ptr<AlarmCubit> cubit = _inputs.cubit;
    if (!cubit)
        co_return;
    // Set only after the checks that can return early, so those need no reset. From here each path
    // on which the page still exists must set it back to false and render, or the test button
    // stays disabled and the save button keeps its loading look.
    _saving = true;
    render();
    // One moment serves both the roll forward and the test for a next occurrence, so the two
    // cannot disagree when a minute passes between them.
    const DateTime now = cubit->now();
    const AlarmEntry entry = draftAlarm().rollOneShotForwardIfNeeded(now);
    // Asked as if not suspended, so a held-back personal alarm can still be edited.
    AlarmEntry probe = entry;
    probe.suspended = false;
    // No next occurrence means that the alarm would never ring. A one-shot alarm on a date that
    // has passed is an example, unless the step before has moved it on.
    if (!probe.nextOccurrence(now)) {
        _saving = false;
        render();
        showMessage(u"زمان این آلارم گذشته؛ یک زمان آینده انتخاب کن."_s);
        co_return;
    }
    QCoro::Task<bool> saving = cubit->save(entry);
    const bool stored = co_await std::move(saving);
    // The alarm may be stored although the page is gone; then no signal is emitted and nothing is
    // closed.
    if (!self)
        co_return;
    _saving = false;
    render();
    if (stored) {
        // Emitted before closing, while the page is still in place for its listeners.
        Q_EMIT saved();
        closePage();
        co_return;
    }
    // Opened on its own the editor shows the machine's message itself; beside the alarms page
    // the same text is shown once.
    if (const std::optional<QString> message = cubit->state().message) {
        AppFeedbackMessenger::of(this).showSnackBar({.text = *message,
                                                     .duration = std::chrono::milliseconds(4000),
                                                     .messageNumber = cubit->state().messageNumber});
        // Cleared after its text has been handed over, so the same message does not stay in the
        // cubit's state.
        cubit->clearMessage();
    }
}

// The editor can stand in an overlay or on a navigation stack. The overlay is tried first and
// closed with an empty result, since the outcome is told by saved(). With neither an overlay nor a
// page to go back to, nothing happens.
void AlarmEditorPage::closePage()
{
    if (OverlaySurface *surface = OverlaySurface::of(this)) {
        surface->close(std::any());
        return;
    }
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop())
        navigator->pop();
}

// Opens the picker at the current time and hands the choice to setTime(), which limits and shows
// it. A cancelled picker gives no value and changes nothing.
QCoro::Task<void> AlarmEditorPage::pickTime()
{
    const QPointer<AlarmEditorPage> self(this);
    QCoro::Task<std::optional<TimeOfDay>> picking =
        AppTimePicker::show(this, TimeOfDay{_hour, _minute}, u"زمان آلارم"_s, u"ساعت را با فرمت ۲۴ ساعته انتخاب کن."_s);
    const std::optional<TimeOfDay> time = co_await std::move(picking);
    if (self && time)
        self->setTime(time->hour, time->minute);
}

// Picks the day of a one-shot alarm. The calendar opens on the chosen date, or on today when there
// is none, and setOneShotDate() reduces the answer to a day.
QCoro::Task<void> AlarmEditorPage::pickDate()
{
    const QPointer<AlarmEditorPage> self(this);
    const DateTime now = _inputs.cubit ? _inputs.cubit->now() : DateTime::now();
    // The range runs from today to the first of January five years on: a clock in 2026 gives 1
    // January 2031 as its end.
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(this, _date.value_or(now), u"روز آلارم"_s, alarm_editor_helpers::dayOf(now),
                                DateTime::local(now.toLocal().year() + 5, 1, 1));
    const std::optional<DateTime> date = co_await std::move(picking);
    if (self && date)
        self->setOneShotDate(date);
}

// Lets the platform offer its sounds, which needs the cubit's bridge; without a cubit the tap does
// nothing.
QCoro::Task<void> AlarmEditorPage::pickSound()
{
    const QPointer<AlarmEditorPage> self(this);
    const std::shared_ptr<AlarmCubit> cubit = _inputs.cubit;
    if (!cubit)
        co_return;
    const std::shared_ptr<AlarmPlatformBridge> bridge = cubit->bridge();
    QCoro::Task<std::optional<AlarmSoundSelection>> picking = bridge->pickAlarmSound();
    const std::optional<AlarmSoundSelection> picked = co_await std::move(picking);
    // A cancelled choice keeps the earlier sound.
    if (!self || !picked)
        co_return;
    // The address and the label are replaced together, so the name shown belongs to the sound that
    // will be stored.
    _soundUri = picked->uri;
    _soundLabel = picked->label;
    render();
}

QCoro::Task<void> AlarmEditorPage::addMission()
{
    if (_missions.size() >= AlarmEntry::maxMissions)
        co_return;
    const QPointer<AlarmEditorPage> self(this);
    QCoro::Task<std::optional<AlarmMission>> editing = showMissionEditor(std::nullopt);
    const std::optional<AlarmMission> mission = co_await std::move(editing);
    // The limit is checked again because the list can change while the sheet is open, for example
    // through setMissions().
    if (!self || !mission || _missions.size() >= AlarmEntry::maxMissions)
        co_return;
    _missions.append(*mission);
    render();
}

// Replaces the mission at `index` with what the sheet gives back; closing the sheet without
// submitting leaves it as it was.
QCoro::Task<void> AlarmEditorPage::editMission(int index)
{
    if (index < 0 || index >= _missions.size())
        co_return;
    const QPointer<AlarmEditorPage> self(this);
    QCoro::Task<std::optional<AlarmMission>> editing = showMissionEditor(_missions.at(index));
    const std::optional<AlarmMission> mission = co_await std::move(editing);
    // The list may have become shorter during the wait. `index` itself cannot change, so only the
    // upper bound needs a second look.
    if (!self || !mission || index >= _missions.size())
        co_return;
    _missions[index] = *mission;
    render();
}

namespace {

// The mission sheet's content: type, difficulty, the target or phrase, and "ثبت ماموریت".
class MissionEditor final : public QWidget {
public:
    // Starts from the given mission or from a medium maths mission with its default target. The
    // fields are set first because the chips and the segments read them while they are built.
    explicit MissionEditor(const std::optional<AlarmMission> &initial)
    {
        setObjectName(u"alarmMissionEditor"_s);
        _type = initial ? initial->type : AlarmMissionType::math;
        _difficulty = initial ? initial->difficulty : AlarmMissionDifficulty::medium;
        _target = initial ? initial->target : AlarmMission::defaultTarget(_type, _difficulty);
        // The phrase is filled in for every type, so a user who switches to typing already has a
        // usable sentence.
        _phrase = new AppTextField(initial && initial->phrase ? *initial->phrase
                                                              : u"من بیدارم و آماده‌ام"_s);
        _phrase->setLabel(u"جمله‌ای که باید تایپ شود"_s);
        _phrase->setHint(u"من بیدارم و آماده‌ام"_s);

        auto *column = new QVBoxLayout(this);
        column->setSpacing(10);
        auto *types = new WrappingRow(6);
        types->setPackedAtStart(true);
        for (AlarmMissionType type : {AlarmMissionType::math, AlarmMissionType::memory, AlarmMissionType::shake,
                                      AlarmMissionType::steps, AlarmMissionType::typing}) {
            // The chip's own on or off value is ignored: a tap on the selected type keeps it
            // selected, because render() sets the chips from `_type`.
            auto *chip = new AppSelectionChip(AlarmLabels::missionType(type), type == _type, [this, type](bool) {
                _type = type;
                // A target means something else for each type, so the old number cannot be carried
                // over.
                _target = AlarmMission::defaultTarget(_type, _difficulty);
                render();
            });
            chip->setIconName(alarm_editor_helpers::missionIcon(type));
            _typeChips.append(chip);
            types->addWidget(chip);
        }
        column->addWidget(types);
        _difficultyPart = new QWidget;
        auto *difficultyColumn = new QVBoxLayout(_difficultyPart);
        difficultyColumn->setContentsMargins(0, 0, 0, 0);
        difficultyColumn->addWidget(new AppText(u"سختی"_s, TypeRole::titleSmall));
        _difficultyChoice = new AppSegmentedControl(
            {AppSegment{u"easy"_s, u"آسان"_s, std::nullopt}, AppSegment{u"medium"_s, u"متوسط"_s, std::nullopt},
             AppSegment{u"hard"_s, u"سخت"_s, std::nullopt}},
            QString(enumName(_difficulty)), [this](const QString &id) {
                _difficulty = enumFromName<AlarmMissionDifficulty>(id).value_or(AlarmMissionDifficulty::medium);
                // Only these three tie their target to the difficulty. A maths mission keeps the
                // number of questions chosen by the user, and submit() gives typing a fixed
                // target.
                if (_type == AlarmMissionType::memory || _type == AlarmMissionType::shake
                    || _type == AlarmMissionType::steps)
                    _target = AlarmMission::defaultTarget(_type, _difficulty);
                render();
            });
        difficultyColumn->addWidget(_difficultyChoice);
        column->addWidget(_difficultyPart);
        _mathPart = new QWidget;
        auto *mathColumn = new QVBoxLayout(_mathPart);
        mathColumn->setContentsMargins(0, 0, 0, 0);
        mathColumn->addWidget(new AppText(u"تعداد سؤال"_s, TypeRole::titleSmall));
        // The "3" is only a start value; render() at the end of the constructor selects the
        // segment that fits `_target`.
        _questions =
            new AppSegmentedControl({AppSegment{u"1"_s, u"۱"_s, std::nullopt}, AppSegment{u"3"_s, u"۳"_s, std::nullopt},
                                     AppSegment{u"5"_s, u"۵"_s, std::nullopt}},
                                    u"3"_s, [this](const QString &id) {
                                        _target = id.toInt();
                                        render();
                                    });
        mathColumn->addWidget(_questions);
        column->addWidget(_mathPart);
        column->addWidget(_phrase);
        _hint = new AppText(QString(), TypeRole::bodyMedium);
        _hint->setWordWrap(true);
        column->addWidget(_hint);
        auto *done = new PrimaryButton(u"ثبت ماموریت"_s, [this] { submit(); });
        done->setIconName(u"check_rounded"_s);
        done->setObjectName(u"alarmMissionSubmit"_s);
        column->addWidget(done);
        _phrase->setOnSubmitted([this](const QString &) { submit(); });
        // Comes last because render() touches every widget made above.
        render();
    }

    // Brings chips, segments, visible parts and hint in line with the fields. Each handler that
    // changes a field calls it.
    void render()
    {
        // Must keep the order and the length of the constructor's list, since chips are matched by
        // position.
        const AlarmMissionType all[] = {AlarmMissionType::math, AlarmMissionType::memory, AlarmMissionType::shake,
                                        AlarmMissionType::steps, AlarmMissionType::typing};
        for (int i = 0; i < 5; ++i)
            _typeChips[i]->setSelected(all[i] == _type);
        _difficultyPart->setVisible(_type != AlarmMissionType::typing);
        _difficultyChoice->setSelectedId(QString(enumName(_difficulty)));
        _mathPart->setVisible(_type == AlarmMissionType::math);
        // A target other than 1 or 5 selects the "3" segment, without changing `_target`.
        _questions->setSelectedId(QString::number(_target == 1 || _target == 5 ? _target : 3));
        _phrase->setVisible(_type == AlarmMissionType::typing);
        const QString hint = AlarmLabels::missionTargetHint(_type, _target);
        _hint->setText(hint);
        _hint->setVisible(!hint.isEmpty());
    }

    // Closes the sheet with the finished mission. It is reached from the button and from the
    // phrase field's own submit.
    void submit()
    {
        const QString phrase = _phrase->text().trimmed();
        // Counted after trimming, so " ab " has two characters and is refused. The sheet then
        // stays open.
        if (_type == AlarmMissionType::typing && phrase.size() < 3) {
            AppFeedback::dismiss();
            AppFeedbackMessenger::of(this).showSnackBar({.text = u"یک جمله کوتاه برای تایپ وارد کن."_s});
            return;
        }
        AlarmMission mission;
        mission.type = _type;
        mission.difficulty = _difficulty;
        // Typing is done once, so its target is 1 whatever `_target` holds; the others pass
        // through safeTarget().
        mission.target = _type == AlarmMissionType::typing ? 1 : AlarmMission::safeTarget(_type, _target);
        if (_type == AlarmMissionType::typing)
            mission.phrase = phrase;
        // The result must be an AlarmMission, the type that showMissionEditor() names when it
        // opens the sheet.
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(mission);
    }

private:
    AlarmMissionType _type;
    AlarmMissionDifficulty _difficulty;
    // Questions for maths; for the other types the number that missionTargetHint() puts into
    // words.
    int _target;
    // In the order of the list in render().
    QList<AppSelectionChip *> _typeChips;
    QWidget *_difficultyPart;
    AppSegmentedControl *_difficultyChoice;
    QWidget *_mathPart;
    AppSegmentedControl *_questions;
    AppTextField *_phrase;
    AppText *_hint;
};

} // namespace

// Opens the sheet and gives back the submitted mission, or nothing when it was closed without one.
// The caller decides whether to append or replace.
QCoro::Task<std::optional<AlarmMission>> AlarmEditorPage::showMissionEditor(std::optional<AlarmMission> initial)
{
    const QString title = initial ? u"ویرایش ماموریت"_s : u"ماموریت جدید"_s;
    // Captures the mission by value, so the builder depends on no reference to the caller's list.
    std::function<QWidget *()> builder = [initial]() -> QWidget * { return new MissionEditor(initial); };
    QCoro::Task<std::optional<AlarmMission>> showing =
        BottomSheetContainer::show<AlarmMission>(this, title, std::move(builder));
    const std::optional<AlarmMission> mission = co_await std::move(showing);
    co_return mission;
}

} // namespace vevuvi
