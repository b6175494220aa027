#pragma once

#include "app/state/app_state.h"
#include "core/datetime/date_time.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/sheet_presenters.h"
#include "core/shell_contracts/shell_create_editors.h"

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

class PageRegistry;
class ServiceLocator;
class TimerSource;
struct FeatureManagerState;

// ---- What the quick-add sheet lays out ----------------------------------------------------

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

// ---- The features' sheets as the shell opens them ------------------------------------------

// The presenters of a container: the registered ones, else the empty forms.
struct FeatureSheetPresenters {
    std::shared_ptr<FeatureQuickAddPresenter> quickAdd;
    std::shared_ptr<WaterAmountPresenter> waterAmount;
    std::shared_ptr<WeightEntryPresenter> weightEntry;
    std::shared_ptr<SharedTaskEditorPresenter> sharedTaskEditor;
    std::shared_ptr<HelpCenterPresenter> helpCenter;

    static FeatureSheetPresenters of(ServiceLocator &container);
};

std::shared_ptr<FeatureQuickAddPresenter> makeEmptyFeatureQuickAddPresenter();
std::shared_ptr<WaterAmountPresenter> makeEmptyWaterAmountPresenter();
std::shared_ptr<WeightEntryPresenter> makeEmptyWeightEntryPresenter();
std::shared_ptr<SharedTaskEditorPresenter> makeEmptySharedTaskEditorPresenter();
std::shared_ptr<HelpCenterPresenter> makeEmptyHelpCenterPresenter();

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
