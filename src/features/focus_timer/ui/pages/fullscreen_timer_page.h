#pragma once

#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/presentation/bloc/focus_state.h"
#include "features/tasks/domain/entities/task.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace vevuvi {

class AppButton;
class AppText;
class FocusBloc;
class FocusRepository;
class TaskBloc;
class TaskRepository;

// The ring of the time left of a phase: the share passed as the ring, the time left in the
// middle ("MM:SS", from one hour on "H:MM:SS") and whether it runs.
class CircularTimer final : public QWidget {
    Q_OBJECT

public:
    static constexpr int diameter = 250;
    static constexpr double strokeWidth = 14;

    explicit CircularTimer(QWidget *parent = nullptr);

    void setTimer(const TimerState &timer);
    double progress() const noexcept { return _progress; }
    QString clockText() const { return _clock; }
    QString runningText() const { return _running; }

    QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _progress = 0;
    QString _clock;
    QString _running;
};

// The running session of the shared FocusBloc: phase, round, source, the ring and the
// controls. When the session ends it shows the summary, asks once for the linked task's new
// status and hands a session of a book or a study to the follow-up.
class FullscreenTimerPage final : public QWidget {
    Q_OBJECT

public:
    using LinkedSourceFinished = std::function<QCoro::Task<void>(QWidget *page, FocusSession session)>;

    struct Inputs {
        LinkedSourceFinished onLinkedSourceFinished;
        // Leaves the page when the navigator can go back.
        std::function<void()> onClose;
    };
    struct Services {
        std::shared_ptr<FocusRepository> focus;
        std::shared_ptr<TaskRepository> tasks;
        std::shared_ptr<TaskBloc> taskBloc;
    };

    FullscreenTimerPage(Inputs inputs, std::shared_ptr<FocusBloc> bloc, Services services, QWidget *parent = nullptr);
    ~FullscreenTimerPage() override;

    enum class View { none, timer, summary };
    View view() const noexcept { return _view; }

    AppText *phaseText() const noexcept { return _phase; }
    AppText *roundText() const noexcept { return _round; }
    // Null while the session has no source label.
    QWidget *sourceChip() const noexcept { return _sourceChip; }
    CircularTimer *circularTimer() const noexcept { return _ring; }
    AppButton *pauseButton() const noexcept { return _pause; }
    AppButton *resumeButton() const noexcept { return _resume; }
    AppButton *completeButton() const noexcept { return _complete; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    AppButton *skipButton() const noexcept { return _skip; }
    AppText *summaryMessage() const noexcept { return _summaryMessage; }
    // Null when the session has less than a minute of focus.
    AppText *summaryMinutes() const noexcept { return _summaryMinutes; }
    AppButton *backButton() const noexcept { return _back; }

    // The name a phase shows.
    static QString phaseName(FocusTimerPhase phase);

private:
    void onState();
    void render();
    void renderSummary(const FocusSession &session);
    void updateHeld(const FocusState &state);
    QCoro::Task<void> onSessionEnded();
    QCoro::Task<void> askForTaskStatus();
    QCoro::Task<void> handleLinkedSourceIfNeeded();

    Inputs _inputs;
    std::shared_ptr<FocusBloc> _bloc;
    Services _services;
    View _view = View::none;
    QStackedLayout *_stack = nullptr;
    QWidget *_timerView = nullptr;
    QWidget *_summaryView = nullptr;
    QWidget *_emptyView = nullptr;
    AppText *_phase = nullptr;
    AppText *_round = nullptr;
    QWidget *_sourceChip = nullptr;
    AppText *_sourceText = nullptr;
    CircularTimer *_ring = nullptr;
    AppButton *_pause = nullptr;
    AppButton *_resume = nullptr;
    AppButton *_complete = nullptr;
    AppButton *_cancel = nullptr;
    AppButton *_skip = nullptr;
    AppText *_summaryMessage = nullptr;
    AppText *_summaryMinutes = nullptr;
    AppButton *_back = nullptr;

    std::optional<QString> _linkedTaskId;
    std::optional<QString> _sessionId;
    bool _taskQuestionAsked = false;
    bool _linkedSourceHandled = false;
    bool _sessionSeen = false;
    std::optional<FocusSession> _lastActive;
    std::optional<FocusSession> _finished;
    bool _hadActive = false;
    bool _closeRequested = false;
};

} // namespace vevuvi
