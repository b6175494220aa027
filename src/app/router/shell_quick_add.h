#pragma once

#include "app/router/page_context.h"
#include "core/datetime/date_time.h"
#include "core/design_system/navigation/app_navigator_handle.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppGuideController;
class PageRegistry;
class ServiceLocator;
class TaskPartnerCubit;
class TimerSource;
struct EducationCourse;
struct EducationFocusSource;
struct EducationStudyResult;
struct Book;
struct BookQuickProgressResult;
struct FeatureManagerState;
struct WeightEntryDraft;
enum class WeightUnit;

// ---- What the quick-add sheet is given ----------------------------------------------------

// The sheet's entries: the fixed create group, the quick-log entries shown by their flags, and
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

enum class QuickAddGroup { create, quickLog, more };

// One entry as the sheet lays it out.
struct QuickAddEntry {
    QuickAddGroup group = QuickAddGroup::create;
    QString id;
    QString label;
    QString subtitle;
    QString icon;
    std::function<void()> action;
};

// The entries of `request`, in the sheet's order.
QList<QuickAddEntry> featureQuickAddEntries(const FeatureQuickAddRequest &request);

// ---- The other features' sheets, as the shell and the router open them --------------------
// A feature's registration puts its presenter in the container; without one the empty one
// stands in (the quick-add sheet itself; a placeholder surface that closes with nothing for the
// others).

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

class BookQuickProgressPresenter {
public:
    virtual ~BookQuickProgressPresenter() = default;
    virtual QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &book, QWidget *context) = 0;
};

class EducationStudyResultPresenter {
public:
    virtual ~EducationStudyResultPresenter() = default;
    // The result's mastery is none when the sheet is closed without a rating.
    virtual QCoro::Task<EducationStudyResult> show(Duration actual, QWidget *context, const EducationCourse &course,
                                                   const EducationFocusSource &source) = 0;
};

class HelpCenterPresenter {
public:
    virtual ~HelpCenterPresenter() = default;
    // Opens the help centre on `controller` (not owned); completes when it closes.
    virtual QCoro::Task<void> show(QWidget *context, AppGuideController *controller) = 0;
};

// The presenters of a container: the registered ones, else the empty forms.
struct FeatureSheetPresenters {
    std::shared_ptr<FeatureQuickAddPresenter> quickAdd;
    std::shared_ptr<WaterAmountPresenter> waterAmount;
    std::shared_ptr<WeightEntryPresenter> weightEntry;
    std::shared_ptr<SharedTaskEditorPresenter> sharedTaskEditor;
    std::shared_ptr<BookQuickProgressPresenter> bookQuickProgress;
    std::shared_ptr<EducationStudyResultPresenter> studyResult;
    std::shared_ptr<HelpCenterPresenter> helpCenter;

    static FeatureSheetPresenters of(ServiceLocator &container);
};

std::shared_ptr<FeatureQuickAddPresenter> makeEmptyFeatureQuickAddPresenter();
std::shared_ptr<WaterAmountPresenter> makeEmptyWaterAmountPresenter();
std::shared_ptr<WeightEntryPresenter> makeEmptyWeightEntryPresenter();
std::shared_ptr<SharedTaskEditorPresenter> makeEmptySharedTaskEditorPresenter();
std::shared_ptr<BookQuickProgressPresenter> makeEmptyBookQuickProgressPresenter();
std::shared_ptr<EducationStudyResultPresenter> makeEmptyEducationStudyResultPresenter();
std::shared_ptr<HelpCenterPresenter> makeEmptyHelpCenterPresenter();

// ---- The editors the create actions open on desktop windows --------------------------------

// Where a feature puts the editor the shell's create action opens in the editor surface (e.g.
// the tasks feature's registration fills `createTask`). An empty slot falls back to the page
// registry's editor page of that route kind, then to a placeholder.
struct ShellCreateEditors {
    using Builder = std::function<QWidget *(const PageContext &context)>;
    Builder createTask;
    Builder createHabit;
    Builder createGoal;
    Builder createNote;
    Builder createAlarm;

    // The container's slots, registered on first use.
    static std::shared_ptr<ShellCreateEditors> of(ServiceLocator &container);
};

// ---- Quick add ------------------------------------------------------------------------------

// The main navigation shell's quick add: the sheet behind the centre item and the quick-add
// button, the create actions (an editor dialog on windows of 1024 and wider, the editor's route
// otherwise) and the inline water, weight and shared-task flows. A child of the shell: every
// step after a wait first checks that the shell still lives.
class ShellQuickAdd : public QObject {
    Q_OBJECT

public:
    static constexpr int desktopMinWidth = 1024;
    static constexpr std::chrono::seconds waterWaitLimit{10};
    static constexpr std::chrono::milliseconds waterMessageDuration{2200};
    static constexpr std::chrono::milliseconds snackDuration{4000};

    struct Options {
        // Where the flows open their sheets and the feedback is shown; also this object's parent.
        QWidget *shell = nullptr;
        // The shell's page context (scope machines, navigation service, user key).
        PageContext context;
        // The navigator the editor dialogs open on; found from the shell when null.
        QPointer<AppNavigatorHandle> navigator;
        std::shared_ptr<TimerSource> timers;
        // The window's logical width; the shell's window width when empty.
        std::function<int()> windowWidth;
        // The presenters; those left null come from the container (or their empty forms).
        FeatureSheetPresenters presenters;
    };

    ShellQuickAdd(ServiceLocator &container, Options options);
    ~ShellQuickAdd() override;

    // Opens the sheet for the scope's current feature state and waits until it closes.
    QCoro::Task<void> open();
    QCoro::Task<void> open(const FeatureManagerState &features);
    // What the sheet is given for `features`.
    FeatureQuickAddRequest request(const FeatureManagerState &features);

    // The create actions; they do not wait for the editor.
    void openTaskCreate();
    void openHabitCreate();
    void openGoalCreate();
    void openNoteCreate();
    void openAlarmCreate();

    // The inline flows.
    QCoro::Task<void> quickAddWater();
    QCoro::Task<void> quickAddWeight();
    QCoro::Task<void> openSharedTaskQuickAdd();

    bool isDesktop() const;
    QWidget *shell() const { return _shell; }
    const FeatureSheetPresenters &presenters() const noexcept { return _presenters; }

private:
    struct EditorAction;
    void openEditor(const EditorAction &action);
    void push(const QString &path);
    void showSnack(const QString &message);

    ServiceLocator *_container;
    QPointer<QWidget> _shell;
    PageContext _context;
    QPointer<AppNavigatorHandle> _navigator;
    std::shared_ptr<TimerSource> _timers;
    std::function<int()> _windowWidth;
    FeatureSheetPresenters _presenters;
};

} // namespace vevuvi
