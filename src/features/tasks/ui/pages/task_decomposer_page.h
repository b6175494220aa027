#pragma once

#include "features/tasks/ui/pages/task_decomposer_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <any>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCrossFadeStack;
class AppIconButton;
class AppSelectionChip;
class AppText;
class TaskBlockEditor;
class TaskBloc;

// Divides one task into an ordered list of parts, by time or as a number of parts, and saves
// them as the task's blocks through the opener's TaskBloc. It sends its own request id and
// closes only when that request is ready.
class TaskDecomposerPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int contentMaxWidth = 1180;

    TaskDecomposerPage(QString taskId, TaskBloc *bloc, QWidget *parent = nullptr);
    ~TaskDecomposerPage() override;

    // Pushes the page for `taskId` as a full page on the navigator above `context`, over the
    // opener's own TaskBloc; completes when it is popped (at once without a navigator).
    static QCoro::Task<std::any> push(QWidget *context, QString taskId, TaskBloc *bloc);

    const TaskDecomposerModel &model() const noexcept { return _model; }
    const std::optional<QString> &pendingRequestId() const noexcept { return _requestId; }
    bool isSavingBlocked() const;

    // The page's operations, also run by its controls.
    void selectMode(TaskDecomposerModel::SplitMode mode);
    void chooseTotal(int minutes);
    void chooseBlockSize(int minutes);
    void setManualCount(int n);
    void addStep();
    void save();

    AppButton *saveButton() const noexcept { return _save; }
    TaskBlockEditor *blockEditor() const noexcept { return _editor; }
    // The progress indicator shown until the task is found.
    bool isWaiting() const;
    AppText *previewLine() const noexcept { return _previewLine; }
    QWidget *previewSection() const noexcept { return _previewSection; }
    QWidget *modeCard(TaskDecomposerModel::SplitMode mode) const;
    QWidget *currentPanel() const;
    // The division bar of the time panel, or the empty hint, when shown.
    QWidget *divisionBar() const noexcept { return _divisionBar; }
    QWidget *divisionEmptyHint() const noexcept { return _divisionEmpty; }

private:
    void onBlocChanged();
    void buildContent();
    void refresh();
    void rebuildPanel();
    QWidget *buildTimePanel();
    QWidget *buildStepsPanel();
    QWidget *buildHintPanel();
    void refreshPanel();
    void refreshActions();
    void close();

    QString _taskId;
    QPointer<TaskBloc> _bloc;
    TaskDecomposerModel _model;
    // Set while a save of ours awaits its answer.
    std::optional<QString> _requestId;
    // The last request sent, until its answer came.
    std::optional<QString> _sentRequestId;
    bool _seenOwnState = false;
    std::optional<TaskDecomposerModel::SplitMode> _panelMode;
    bool _panelBuilt = false;

    QStackedWidget *_body = nullptr;
    QWidget *_content = nullptr;
    QWidget *_timeCard = nullptr;
    QWidget *_stepsCard = nullptr;
    AppCrossFadeStack *_panel = nullptr;
    QWidget *_previewSection = nullptr;
    AppText *_previewLine = nullptr;
    TaskBlockEditor *_editor = nullptr;
    AppButton *_save = nullptr;

    // Controls of the panel shown now (reset when it is rebuilt).
    QList<std::pair<int, AppSelectionChip *>> _totalChips;
    QList<std::pair<int, AppSelectionChip *>> _sizeChips;
    AppText *_totalText = nullptr;
    QWidget *_divisionPreview = nullptr;
    QWidget *_divisionEmpty = nullptr;
    QWidget *_divisionBar = nullptr;
    AppCrossFadeStack *_count = nullptr;
    AppIconButton *_remove = nullptr;
    AppIconButton *_addPart = nullptr;
};

} // namespace vevuvi
