#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class AppGuideController;
class TaskPartnerCubit;
struct WeightEntryDraft;
enum class WeightUnit;

// What the quick-add sheet is given: the fixed create group, the quick-log entries shown by their flags, and
// "more": note and goal only when their action is given, the alarm when its flag is set.
struct FeatureQuickAddRequest {
    bool showAlarms = false;
    bool showCycle = false;
    bool showNutrition = false;
    bool showWater = false;
    bool showWeight = false;
    std::function<void()> onTask;
    std::function<void()> onHabit;
    std::function<void()> onSharedTask;
    std::function<void()> onFocus;
    std::function<void()> onWater;
    std::function<void()> onWeight;
    std::function<void()> onNutrition;
    std::function<void()> onCycle;
    std::function<void()> onNote;
    std::function<void()> onGoal;
    std::function<void()> onAlarm;
};

// The sheets the shell and the router open for the features. A feature's registration puts its
// presenter in the container; without one the shell's empty form stands in (the quick-add sheet
// itself; a placeholder surface that closes with nothing for the others).

class FeatureQuickAddPresenter {
public:
    virtual ~FeatureQuickAddPresenter() = default;
    // Shows the sheet (a dialog on windows of 1024 and wider, a bottom sheet otherwise) until it
    // closes; each entry closes it and runs its action.
    virtual QCoro::Task<void> show(QWidget *context, FeatureQuickAddRequest request) = 0;
};

class WaterAmountPresenter {
public:
    virtual ~WaterAmountPresenter() = default;
    // Millilitres, or none when the sheet is closed.
    virtual QCoro::Task<std::optional<double>> show(QWidget *context) = 0;
};

class WeightEntryPresenter {
public:
    virtual ~WeightEntryPresenter() = default;
    virtual QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *context, WeightUnit unit) = 0;
};

class SharedTaskEditorPresenter {
public:
    virtual ~SharedTaskEditorPresenter() = default;
    // Opens the shared-task editor in create mode on `cubit`; completes when it closes.
    virtual QCoro::Task<void> showCreate(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit) = 0;
};

class HelpCenterPresenter {
public:
    virtual ~HelpCenterPresenter() = default;
    // Opens the help centre on `controller` (not owned); completes when it closes.
    virtual QCoro::Task<void> show(QWidget *context, AppGuideController *controller) = 0;
};

} // namespace vevuvi
