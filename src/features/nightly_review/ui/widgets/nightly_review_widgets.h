#pragma once

#include "features/nightly_review/domain/entities/nightly_review.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppSlider;
class AppText;
class ClockService;
class Task;
template <typename T>
class AppDropdown;

// One of the three evening scores, 1 to 10 in whole steps, with its title and end labels;
// reports a move only when the whole number changes.
class NightlyScoreSlider : public QWidget {
    Q_OBJECT

public:
    NightlyScoreSlider(const QString &title, const QString &low, const QString &high, int value,
                       std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int value() const noexcept { return _value; }
    // Shows the value without reporting it.
    void setValue(int value);
    AppSlider *slider() const noexcept { return _slider; }

private:
    int _value;
    std::function<void(int)> _onChanged;
    AppSlider *_slider;
};

class MoodSlider final : public NightlyScoreSlider {
public:
    MoodSlider(int value, std::function<void(int)> onChanged, QWidget *parent = nullptr);
};
class FocusSlider final : public NightlyScoreSlider {
public:
    FocusSlider(int value, std::function<void(int)> onChanged, QWidget *parent = nullptr);
};
class AnxietySlider final : public NightlyScoreSlider {
public:
    AnxietySlider(int value, std::function<void(int)> onChanged, QWidget *parent = nullptr);
};

// The day after `now` at the local clock time of `time` (to the second), or at now's own clock
// time without one.
DateTime tomorrowAt(const DateTime &now, const std::optional<DateTime> &time);

// The five actions for one task; nothing is selected while the task has no decision.
class RescueOptionSelector final : public QWidget {
    Q_OBJECT

public:
    // `taskTime` is the task's planned time: moving to tomorrow keeps its clock time.
    RescueOptionSelector(QString taskId, std::optional<DateTime> taskTime, std::optional<DeferredTaskDecision> current,
                         std::function<DateTime()> now, std::function<void(DeferredTaskDecision)> onChanged,
                         QWidget *parent = nullptr);

    AppDropdown<DeferredTaskAction> *dropdown() const noexcept { return _dropdown; }
    static QString labelOf(DeferredTaskAction action);

private:
    AppDropdown<DeferredTaskAction> *_dropdown;
};

// A task left unfinished today: its title, goal, estimate and energy, and its decision.
class UnfinishedTaskCard final : public QWidget {
    Q_OBJECT

public:
    UnfinishedTaskCard(const Task &task, std::optional<DeferredTaskDecision> current, std::function<DateTime()> now,
                       std::function<void(DeferredTaskDecision)> onChanged, QWidget *parent = nullptr);

    AppText *detailText() const noexcept { return _detail; }
    RescueOptionSelector *selector() const noexcept { return _selector; }
    // "45 دقیقه • deep", or the energy name alone without an estimate.
    static QString detailLine(const Task &task);

private:
    AppText *_detail;
    RescueOptionSelector *_selector;
};

} // namespace vevuvi
