#pragma once

#include "features/fitness/domain/entities/routine.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;

namespace vevuvi {

class AppDropdownBase;
class AppMotionPresence;
class AppSelectionChip;
class AppSwitch;
class AppText;
class ClockService;
class DateTimePicker;

// The routine's weekly schedule: a switch, then the weekday chips, the start time with the
// planned length, and the first and (optional) last day. Every change is reported at once; the
// editor only ever reports a valid schedule (never without a weekday, the end never before the
// start). A stored length outside the nine choices shows as a tenth.
class RoutineScheduleEditor final : public QWidget {
    Q_OBJECT

public:
    using OnChanged = std::function<void(std::optional<RoutineSchedule>)>;
    static constexpr std::chrono::milliseconds crossFade{190};

    RoutineScheduleEditor(std::optional<RoutineSchedule> schedule, OnChanged onChanged,
                          std::shared_ptr<ClockService> clock = nullptr, QWidget *parent = nullptr);

    // The parent's value: replaces what is shown only when it differs.
    void setSchedule(const std::optional<RoutineSchedule> &schedule);
    const std::optional<RoutineSchedule> &shown() const noexcept { return _shown; }

    // The planned-length choices for a stored length: the nine, plus the stored one when it is
    // not among them.
    static QList<int> durationChoices(int stored);
    static QString durationLabel(int minutes);

    // The user's actions, as the controls run them.
    void setScheduled(bool on);
    void toggleDay(RoutineWeekday day, bool selected);
    void setStartTime(int hour, int minute);
    void setDuration(int minutes);
    void setStartsOn(const DateTime &day);
    void setEndsOn(std::optional<DateTime> day);

    AppSwitch *scheduleSwitch() const noexcept { return _switch; }
    AppSelectionChip *dayChip(RoutineWeekday day) const;
    AppDropdownBase *durationDropdown() const noexcept { return _duration; }
    DateTimePicker *timeField() const noexcept { return _time; }
    DateTimePicker *startsOnField() const noexcept { return _startsOn; }
    DateTimePicker *endsOnField() const noexcept { return _endsOn; }
    QWidget *fields() const noexcept { return _fields; }
    AppText *hint() const noexcept { return _hint; }
    AppMotionPresence *hintPresence() const noexcept { return _hintPresence; }
    AppMotionPresence *fieldsPresence() const noexcept { return _fieldsPresence; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void update(std::optional<RoutineSchedule> next);
    void refresh();
    void rebuildDuration();

    std::optional<RoutineSchedule> _shown;
    OnChanged _onChanged;
    std::shared_ptr<ClockService> _clock;
    AppSwitch *_switch;
    AppText *_hint;
    QWidget *_fields;
    AppMotionPresence *_hintPresence;
    AppMotionPresence *_fieldsPresence;
    QList<QPair<RoutineWeekday, AppSelectionChip *>> _chips;
    QBoxLayout *_timeRow;
    DateTimePicker *_time;
    QWidget *_durationHolder;
    AppDropdownBase *_duration = nullptr;
    int _durationFor = -1;
    DateTimePicker *_startsOn;
    DateTimePicker *_endsOn;
};

} // namespace vevuvi
