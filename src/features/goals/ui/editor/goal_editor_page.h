#pragma once

#include "core/shared/broadcast.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/presentation/editor/goal_editor_state.h"
#include "features/goals/ui/editor/goal_editor_views.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace vevuvi {

class AppButton;
class AppIconButton;
class ClockService;
class DesktopFormScaffold;
class GoalAdvancedSettingsSheet;
class GoalEditorCubit;
class GoalEditorDraftLocalDataSource;
class GoalIdentityStep;
class GoalProgressMethodStep;
class GoalReviewStep;
class Timer;
class TimerSource;
class WindowLifecycle;

// A save the page hands to the goal list's state machine: a new goal or the edited one, with
// the page's own request id.
struct GoalEditorSaveRequest {
    std::optional<CreateGoalInput> create;
    std::optional<Goal> update;
    QString requestId;
};

// What the page reads of the goal list's state machine.
struct GoalEditorSaveState {
    enum class Status { initial, loading, saving, ready, failure };
    Status status = Status::initial;
    // The create or update this state belongs to, if any.
    std::optional<QString> requestId;
    std::optional<QString> message;
    std::optional<QString> failureMessage;
    std::optional<QString> createdGoalId;

    bool isBusy() const noexcept { return status == Status::loading || status == Status::saving; }
};

struct GoalEditorPageServices {
    std::shared_ptr<GoalEditorDraftLocalDataSource> drafts;
    std::shared_ptr<TimerSource> timers;
    std::shared_ptr<ClockService> clock;
    // Null where the window's lifecycle is not known.
    std::shared_ptr<WindowLifecycle> lifecycle;
    std::function<void(GoalEditorSaveRequest)> send;
    // Opens a goal's details in place of the editor.
    std::function<void(QWidget *editor, QString goalId, GoalPostCreateAction action)> openDetails;
    std::function<QString()> newRequestId;
};

// Creates a goal or edits one in three steps. Keeps the unsaved edits as a draft (700 ms after
// the last change, when the window goes to the background, when leaving and when the page
// goes), offers a stored draft back when it opens, and asks before dropping changes.
class GoalEditorPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds autosaveDelay{700};
    static constexpr qint64 draftLifetimeMicroseconds = 2'592'000'000'000LL;

    GoalEditorPage(std::optional<Goal> goal, GoalEditorPageServices services, QWidget *parent = nullptr);
    ~GoalEditorPage() override;

    const std::shared_ptr<GoalEditorCubit> &cubit() const noexcept { return _cubit; }
    QString draftKey() const;
    GoalDraftSaveStatus draftSaveStatus() const noexcept { return _draftSaveStatus; }
    const std::optional<DateTime> &lastDraftSavedAt() const noexcept { return _lastDraftSavedAt; }
    bool isSubmitting() const noexcept { return _isSubmitting; }
    bool exitAllowed() const noexcept { return _exitAllowed; }

    // The goal list's state machine changed.
    void onSaveState(const GoalEditorSaveState &state);

    QCoro::Task<void> restoreSavedDraft();
    QCoro::Task<bool> flushAutoDraft();
    QCoro::Task<bool> confirmExit();
    // Leaves when nothing would be lost, else asks first.
    QCoro::Task<void> requestClose();
    void submit(bool asDraft);
    void openAdvancedSettings();

    GoalEditorStepHeader *stepHeader() const noexcept { return _header; }
    GoalEditorBottomBar *bottomBar() const noexcept { return _bottomBar; }
    GoalEditorValidationBanner *banner() const noexcept { return _banner; }
    GoalDraftStatusBadge *badge() const noexcept { return _badge; }
    GoalIdentityStep *identityStep() const noexcept { return _identity; }
    GoalProgressMethodStep *progressStep() const noexcept { return _progress; }
    GoalReviewStep *reviewStep() const noexcept { return _review; }
    AppButton *draftButton() const noexcept { return _draftButton; }
    AppIconButton *settingsButton() const noexcept { return _settingsButton; }
    DesktopFormScaffold *scaffold() const noexcept { return _scaffold; }
    GoalAdvancedSettingsSheet *advancedSheet() const;

    // "امروز ساعت ۰۹:۰۵", or the compact date, " ساعت " and the time.
    static QString formatDraftTime(const DateTime &time, const DateTime &now);

Q_SIGNALS:
    // The page closed itself, with true after a save.
    void closed(bool saved);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void handleEditorChanged();
    void setDraftStatus(GoalDraftSaveStatus status);
    void deleteLocalDraft();
    void syncAllControllers();
    void selectProgressMethod(GoalProgressMethod method);
    void updateSimpleCurrentValue(const QString &text);
    void closePage(bool saved);
    QCoro::Task<void> showFailure(QString message);
    void scrollToTop();

    std::optional<Goal> _goal;
    GoalEditorPageServices _s;
    std::shared_ptr<GoalEditorCubit> _cubit;
    std::unique_ptr<Timer> _autosaveTimer;
    Subscription _lifecycle;
    GoalDraftSaveStatus _draftSaveStatus = GoalDraftSaveStatus::idle;
    std::optional<DateTime> _lastDraftSavedAt;
    bool _isRestoringDraft = false;
    bool _exitAllowed = false;
    bool _isSubmitting = false;
    bool _submittedAsDraft = false;
    bool _busy = false;
    bool _closing = false;
    std::optional<QString> _requestId;
    GoalEditorStep _shownStep = GoalEditorStep::identity;

    DesktopFormScaffold *_scaffold;
    GoalEditorStepHeader *_header;
    GoalEditorValidationBanner *_banner;
    QStackedWidget *_steps;
    GoalIdentityStep *_identity;
    GoalProgressMethodStep *_progress;
    GoalReviewStep *_review;
    GoalEditorBottomBar *_bottomBar;
    GoalDraftStatusBadge *_badge;
    AppIconButton *_settingsButton;
    AppButton *_draftButton = nullptr;
    QPointer<GoalAdvancedSettingsSheet> _sheet;
    QPointer<QWidget> _window;
    QPointer<QWidget> _surface;
    QPointer<QWidget> _barrier;
};

} // namespace vevuvi
