/*
 * Declares a form page as two groups of state: plain values that make up an alarm, and pointers to
 * the widgets that show them. Inputs brings in the shared cubit, the alarm to edit or none, an
 * optional prefill and the permission service, and is kept as a member for the page's lifetime.
 * Work that waits for something, such as the save, the test run and the pickers, is declared as a
 * coroutine, so it can still be pending when the page is closed. The accessors and setters let the
 * form be read and driven without going through its widgets.
 */
#pragma once

#include "features/alarms/domain/entities/alarm_entry.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace vevuvi {

class AlarmCubit;
class AppButton;
class AppIconButton;
class AppMotionSize;
class AppSelectionChip;
class AppSwitch;
class AppText;
class AppTextField;
class PermissionService;

// Creates a personal alarm or edits one. The form holds a working copy of every setting;
// nothing is stored until the save, which goes through the cubit.
class AlarmEditorPage final : public QWidget {
    Q_OBJECT

public:
    // Copyable on purpose: a route builder can capture it by value, and each copy shares ownership
    // of the cubit and the permission service, so both outlive the page that opened the editor.
    struct Inputs {
        std::shared_ptr<AlarmCubit> cubit;
        // Empty means a new alarm; the list page passes its tapped entry here, or nothing from its
        // add buttons.
        std::optional<AlarmEntry> alarm;
        std::optional<AlarmEditorPrefill> prefill;
        // Steps missions ask for activity recognition; none means nothing to ask.
        std::shared_ptr<PermissionService> permissions;
    };

    explicit AlarmEditorPage(Inputs inputs, QWidget *parent = nullptr);
    ~AlarmEditorPage() override;

    // The form as an alarm, as the save would build it (a new id for a new alarm).
    AlarmEntry draftAlarm() const;

    // The page can be destroyed while any of these is suspended, so code after a co_await has to
    // check that the page still exists before it touches a member.
    QCoro::Task<void> save();
    QCoro::Task<void> testAlarm();
    QCoro::Task<void> addMission();
    QCoro::Task<void> editMission(int index);

    // Reading and driving the form.
    AppText *titleText() const;
    AppText *timeText() const noexcept { return _timeText; }
    AppTextField *nameField() const noexcept { return _name; }
    AppButton *saveButton() const noexcept { return _saveButton; }
    AppButton *testButton() const noexcept { return _testButton; }
    AppIconButton *addMissionButton() const noexcept { return _addMission; }
    QSlider *gradualSecondsSlider() const noexcept { return _gradualSlider; }
    AppSwitch *hardWakeSwitch() const noexcept { return _hardWakeSwitch; }
    QWidget *snoozeSliders() const noexcept { return _snoozeSliders; }
    // Returns a reference into the live form, as missions() does: a caller that keeps it sees
    // later changes, and must copy it before looping if the loop also changes the form.
    const std::set<int> &monthlyDays() const noexcept { return _monthlyDays; }
    const QList<AlarmMission> &missions() const noexcept { return _missions; }
    int gradualVolumeSeconds() const noexcept { return _gradualVolumeSeconds; }
    void setTime(int hour, int minute);
    void setRepeatMode(AlarmRepeatMode mode);
    void setOneShotDate(std::optional<DateTime> date);
    void setWeekdays(std::set<int> days);
    void setMissions(QList<AlarmMission> missions);
    bool isSaving() const noexcept { return _saving; }

Q_SIGNALS:
    void saved();

private:
    QWidget *buildBody();
    void addRepeatSection(QVBoxLayout *column);
    void addSoundSection(QVBoxLayout *column);
    void addSnoozeSection(QVBoxLayout *column);
    void addWakeSection(QVBoxLayout *column);
    void render();
    void showMessage(const QString &text);
    QCoro::Task<bool> validateStepMissionPermission();
    // The mission is taken by value because a coroutine copies its parameters into its own frame;
    // a reference to a caller's temporary would dangle after the first suspension. An empty result
    // is distinct from any mission.
    QCoro::Task<std::optional<AlarmMission>> showMissionEditor(std::optional<AlarmMission> initial);
    QCoro::Task<void> pickTime();
    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickSound();
    void closePage();

    Inputs _inputs;
    // Has no default, unlike the other flags, so the constructor must set it before anything reads
    // it.
    bool _editing;
    // The form.
    int _hour = 7;
    // These initial values hold wherever the constructor assigns nothing else: 07:00, once, with
    // no date chosen.
    int _minute = 0;
    AlarmRepeatMode _repeatMode = AlarmRepeatMode::once;
    std::optional<DateTime> _date;
    // A set keeps the days sorted and free of duplicates, so adding the same day twice changes
    // nothing.
    std::set<int> _weekdays;
    std::set<int> _monthlyDays;
    std::optional<QString> _soundUri;
    QString _soundLabel;
    bool _vibrate = true;
    bool _gradualVolume = true;
    int _snoozeMinutes = 5;
    int _maxSnoozes = 2;
    QList<AlarmMission> _missions;
    bool _hardWake = false;
    bool _wakeVerification = false;
    int _wakeVerificationMinutes = 5;
    AlarmVolumeButtonBehavior _volumeButtonBehavior = AlarmVolumeButtonBehavior::snooze;
    AlarmVibrationPattern _vibrationPattern = AlarmVibrationPattern::standard;
    int _gradualVolumeSeconds = 30;
    AlarmKind _alarmKind = AlarmKind::wakeUp;
    AlarmVisualTheme _visualTheme = AlarmVisualTheme::dawn;
    bool _saving = false;

    // The widgets that show it.
    QWidget *_scaffold = nullptr;
    AppText *_timeText = nullptr;
    AppTextField *_name = nullptr;
    QList<AppSelectionChip *> _kindChips;
    QList<AppSelectionChip *> _themeChips;
    QList<AppSelectionChip *> _repeatChips;
    QWidget *_themePreview = nullptr;
    QWidget *_onceRow = nullptr;
    AppText *_dateSubtitle = nullptr;
    AppIconButton *_dateAction = nullptr;
    QWidget *_weeklyPart = nullptr;
    QList<AppSelectionChip *> _weekdayChips;
    QWidget *_monthlyPart = nullptr;
    QList<AppSelectionChip *> _dayChips;
    AppText *_soundSubtitle = nullptr;
    AppSwitch *_vibrateSwitch = nullptr;
    AppSwitch *_gradualSwitch = nullptr;
    AppText *_gradualSubtitle = nullptr;
    AppText *_snoozeSubtitle = nullptr;
    QWidget *_snoozeSliders = nullptr;
    QSlider *_snoozeSlider = nullptr;
    AppText *_snoozeValue = nullptr;
    QSlider *_maxSnoozeSlider = nullptr;
    AppText *_maxSnoozeValue = nullptr;
    QWidget *_vibrationRow = nullptr;
    QWidget *_gradualRow = nullptr;
    QSlider *_gradualSlider = nullptr;
    AppText *_gradualValue = nullptr;
    AppText *_missionsSubtitle = nullptr;
    AppIconButton *_addMission = nullptr;
    AppMotionSize *_missionBox = nullptr;
    // Optional, so that "no list recorded" stays distinct from "an empty list recorded"; a plain
    // list would make the two look equal when compared with an empty _missions.
    std::optional<QList<AlarmMission>> _missionsShown;
    AppSwitch *_hardWakeSwitch = nullptr;
    AppText *_hardWakeSubtitle = nullptr;
    AppSwitch *_verifySwitch = nullptr;
    AppText *_verifySubtitle = nullptr;
    QWidget *_verifySliderRow = nullptr;
    QSlider *_verifySlider = nullptr;
    AppText *_verifyValue = nullptr;
    AppButton *_testButton = nullptr;
    AppButton *_saveButton = nullptr;
};

} // namespace vevuvi
