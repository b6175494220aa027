/*
 * Shows a running focus session from the shared FocusBloc's state and, once the session has ended,
 * its summary. Each bloc change goes through onState, which renders first and then, when an active
 * session has just disappeared, starts the end-of-session coroutine. Rendering picks one of three
 * stacked views: the timer while the state carries one, the summary after a session has been seen,
 * and otherwise a blank view that leads to closing the page. The timer's buttons only add events
 * to the bloc, and the state that follows redraws the page. The last session, its id and its task
 * id are held in members because the state has dropped them by the time the end is noticed.
 */
#include "features/focus_timer/ui/pages/fullscreen_timer_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/presentation/models/focus_history_figures.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The caller's close, else a pop of the page's navigator when it can go back.
void leave(QWidget *page, const std::function<void()> &onClose)
{
    if (onClose) {
        onClose();
        return;
    }
    // With no handler and nothing to go back to, the call does nothing and the page stays open.
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(page); navigator && navigator->canPop())
        navigator->pop();
}

QString trimmed(const std::optional<QString> &text)
{
    // Absent and blank text both come out empty, so callers need a single isEmpty() test.
    return text ? text->trimmed() : QString();
}

QString sourceIcon(const std::optional<QString> &type)
{
    // An empty optional equals no string, so a missing type falls through to the link icon just
    // like an unknown one.
    if (type == u"book"_s)
        return u"book_rounded"_s;
    if (type == u"education_study"_s)
        return u"auto_stories_rounded"_s;
    return u"link_rounded"_s;
}

AppButton *control(AppButtonVariant variant, const QString &label, const QString &icon, const QString &name)
{
    auto *button = new AppButton(variant, label);
    button->setIconName(icon);
    button->setFullWidth(false);
    button->setObjectName(name);
    return button;
}

// The soft vertical gradient behind the timer, from the primary container to the surface.
class GradientBody final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QLinearGradient gradient(0, 0, 0, height());
        // Without a primary container colour both stops are the surface colour and the gradient
        // turns into a flat fill.
        gradient.setColorAt(0, scheme.primaryContainer.value_or(scheme.surface));
        gradient.setColorAt(1, scheme.surface);
        QPainter painter(this);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

CircularTimer::CircularTimer(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"circular-timer"_s);
    // The fixed square keeps the ring a circle and gives the text offsets in paintEvent() a
    // constant middle to count from.
    setFixedSize(diameter, diameter);
}

// Copies what the next paint needs into members, so the TimerState itself need not outlive the
// call.
void CircularTimer::setTimer(const TimerState &timer)
{
    _progress = timer.progress();
    _clock = focusClockText(timer.remaining);
    _running = timer.isRunning ? u"در حال تمرکز"_s : u"متوقف"_s;
    // The clock and the running text are painted rather than held in child labels, so assistive
    // tools can read them only from this name.
    setAccessibleName(_clock + u' ' + _running);
    update();
}

void CircularTimer::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the outline it draws, so half the stroke would fall outside the widget
    // without this inset.
    const QRectF ring = QRectF(rect()).adjusted(strokeWidth / 2, strokeWidth / 2, -strokeWidth / 2, -strokeWidth / 2);
    QColor track = scheme.primary;
    track.setAlphaF(0.14);
    painter.setPen(QPen(track, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(ring);
    // Skipped at zero, where the round cap could still leave a dot at the top of the ring.
    if (_progress > 0) {
        painter.setPen(QPen(scheme.primary, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // start of 90 * 16 is therefore the top, and the negative span runs clockwise: a progress
        // of 0.25 gives -1440, a quarter turn ending at three o'clock.
        painter.drawArc(ring, 90 * 16, -int(_progress * 360 * 16));
    }
    QFont clockFont = font();
    clockFont.setPixelSize(54);
    clockFont.setWeight(QFont::DemiBold);
    painter.setFont(clockFont);
    painter.setPen(scheme.onSurface);
    // The clock's box runs from 46 above the middle to 18 below it, and the running text's from 22
    // to 46 below. The pair is thus centred in the ring with a gap of 4 between them; changing one
    // box means moving the other.
    const QRectF clockBox(0, height() / 2.0 - 46, width(), 64);
    // A clock reads left to right whatever the page's direction.
    QTextOption ltr(Qt::AlignCenter);
    ltr.setTextDirection(Qt::LeftToRight);
    painter.drawText(clockBox, _clock, ltr);
    QFont small = font();
    small.setPixelSize(15);
    painter.setFont(small);
    painter.setPen(scheme.onSurfaceVariant.value_or(scheme.onSurface));
    painter.drawText(QRectF(0, height() / 2.0 + 22, width(), 24), Qt::AlignCenter, _running);
}

// ---------------------------------------------------------------------------------------------

QString FullscreenTimerPage::phaseName(FocusTimerPhase phase)
{
    switch (phase) {
    case FocusTimerPhase::focus:
        return u"تمرکز"_s;
    case FocusTimerPhase::shortBreak:
        return u"استراحت کوتاه"_s;
    case FocusTimerPhase::longBreak:
        return u"استراحت بلند"_s;
    // Any phase without a case of its own gets the ready label.
    default:
        return u"آماده"_s;
    }
}

// Builds all three views once; later renders only fill them in and switch between them. The
// subscription and first render come last because they use the widgets made above.
FullscreenTimerPage::FullscreenTimerPage(Inputs inputs, std::shared_ptr<FocusBloc> bloc, Services services,
                                         QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _bloc(std::move(bloc)), _services(std::move(services))
{
    setObjectName(u"fullscreen-timer-page"_s);
    auto *body = new GradientBody;
    _stack = new QStackedLayout(body);

    // The timer view.
    _timerView = new QWidget;
    auto *column = new QVBoxLayout(_timerView);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(12);
    column->addStretch(1);
    _phase = new AppText(QString(), TypeRole::headlineSmall);
    _phase->setAlignment(Qt::AlignHCenter);
    column->addWidget(_phase);
    _round = new AppText(QString(), TypeRole::bodyLarge);
    _round->setAlignment(Qt::AlignHCenter);
    _round->setMuted(true);
    column->addWidget(_round);
    _sourceChip = new QWidget;
    _sourceChip->setObjectName(u"focus-source-chip"_s);
    auto *chipRow = new QHBoxLayout(_sourceChip);
    chipRow->setContentsMargins(12, 6, 12, 6);
    auto *chipIcon = new AppIconView(QString(), 18, _sourceChip);
    // render() finds the icon by this name, so the two must change together.
    chipIcon->setObjectName(u"focus-source-icon"_s);
    chipRow->addWidget(chipIcon);
    _sourceText = new AppText(QString(), TypeRole::labelLarge, _sourceChip);
    _sourceText->setMaxLines(1);
    chipRow->addWidget(_sourceText);
    // Makes a plain QWidget paint the background its style sheet gives it.
    _sourceChip->setAttribute(Qt::WA_StyledBackground);
    QColor chipFill = schemeOf(this).primary;
    chipFill.setAlphaF(0.12);
    // The colour is written with its alpha, which the default form of name() would drop, leaving a
    // solid chip.
    _sourceChip->setStyleSheet(
        u"#focus-source-chip { background: %1; border-radius: 16px; }"_s.arg(chipFill.name(QColor::HexArgb)));
    column->addWidget(_sourceChip, 0, Qt::AlignHCenter);
    _ring = new CircularTimer;
    column->addWidget(_ring, 0, Qt::AlignHCenter);
    auto *controls = new WrappingRow(12);
    controls->setPacking(WrappingRow::Packing::centre);
    _pause = control(AppButtonVariant::primary, u"مکث"_s, u"pause_rounded"_s, u"focus-pause"_s);
    _resume = control(AppButtonVariant::primary, u"ادامه"_s, u"play_arrow_rounded"_s, u"focus-resume"_s);
    _complete = control(AppButtonVariant::secondary, u"پایان"_s, u"check_rounded"_s, u"focus-complete"_s);
    _cancel = control(AppButtonVariant::text, u"لغو"_s, u"close_rounded"_s, u"focus-cancel"_s);
    for (AppButton *b : {_pause, _resume, _complete, _cancel})
        controls->addWidget(b);
    column->addWidget(controls, 0, Qt::AlignHCenter);
    _skip = control(AppButtonVariant::text, u"رفتن به مرحله بعد"_s, u"skip_next_rounded"_s, u"focus-skip"_s);
    column->addWidget(_skip, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The page can exist without a bloc, and the bloc may be closed while the page is still up; a
    // press is then dropped. Each button's action holds its own copy of this lambda, so it
    // outlives the constructor.
    auto send = [this](FocusEvent event) {
        if (_bloc && !_bloc->isClosed())
            _bloc->add(std::move(event));
    };
    _pause->setAction([send] { send(FocusPauseRequested{}); });
    _resume->setAction([send] { send(FocusResumeRequested{}); });
    _complete->setAction([send] { send(FocusCompleteRequested{}); });
    _cancel->setAction([send] { send(FocusCancelRequested{}); });
    _skip->setAction([send] { send(FocusSkipPhaseRequested{}); });

    // The summary.
    _summaryView = new QWidget;
    auto *summaryOuter = new QVBoxLayout(_summaryView);
    auto *summaryContent = new QWidget;
    auto *summary = new QVBoxLayout(summaryContent);
    summary->setSpacing(10);
    auto *check = new AppIconView(u"check_circle_rounded"_s, 52);
    check->setColor(schemeOf(this).primary);
    summary->addWidget(check, 0, Qt::AlignHCenter);
    auto *summaryTitle = new AppText(u"جلسه پایان یافت"_s, TypeRole::titleLarge);
    summaryTitle->setAlignment(Qt::AlignHCenter);
    summary->addWidget(summaryTitle);
    _summaryMessage = new AppText(QString(), TypeRole::bodyMedium);
    _summaryMessage->setAlignment(Qt::AlignHCenter);
    summary->addWidget(_summaryMessage);
    _summaryMinutes = new AppText(QString(), TypeRole::titleMedium);
    _summaryMinutes->setAlignment(Qt::AlignHCenter);
    summary->addWidget(_summaryMinutes);
    _back = new PrimaryButton(u"بازگشت"_s, [this] { leave(this, _inputs.onClose); });
    _back->setObjectName(u"focus-summary-back"_s);
    summary->addWidget(_back);
    auto *card = new AppCard(summaryContent);
    card->setPadding(24);
    card->setMaximumWidth(420);
    summaryOuter->addStretch(1);
    summaryOuter->addWidget(card, 0, Qt::AlignHCenter);
    summaryOuter->addStretch(1);

    // Added first because a QStackedLayout starts on its first widget, which keeps the page blank
    // until render() chooses.
    _emptyView = new QWidget;
    _stack->addWidget(_emptyView);
    _stack->addWidget(_timerView);
    _stack->addWidget(_summaryView);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"جلسه فعال، تایمر و وضعیت تمرکز"_s;
    bar.icon = u"center_focus_strong_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تمرکز"_s, std::move(bar));
    auto *scaffold = new AppScaffold(body, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        // Taken before any change is heard, so a page opened on a running session recognises its
        // end even if that is the very first change.
        _hadActive = _bloc->state().activeSession.has_value();
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
        // Sent after connecting, so the changes it causes reach onState().
        _bloc->add(FocusStarted{});
    }
    // Draws the present state at once instead of waiting for a change, and covers the case without
    // a bloc.
    render();
}

FullscreenTimerPage::~FullscreenTimerPage() = default;

// Runs on each render and returns early when no session is active, so the held values survive the
// session's end.
void FullscreenTimerPage::updateHeld(const FocusState &state)
{
    if (!state.activeSession)
        return;
    const FocusSession &session = *state.activeSession;
    if (session.taskId && !session.taskId->isEmpty())
        _linkedTaskId = session.taskId;
    // While a session with an id is active, its follow-up counts as still due;
    // handleLinkedSourceIfNeeded() marks it done after the end.
    if (!session.id.isEmpty()) {
        _sessionId = session.id;
        _linkedSourceHandled = false;
    }
    // From here on, a state without a timer means the summary rather than closing the page.
    _sessionSeen = true;
    _lastActive = session;
}

void FullscreenTimerPage::onState()
{
    const FocusState &state = _bloc->state();
    const bool hasActive = state.activeSession.has_value();
    // True only on the step from active to none. For active, active, none, none it holds at the
    // third change alone, so the end is handled once.
    const bool ended = _hadActive && !hasActive;
    _hadActive = hasActive;
    // Rendering first puts the summary up with the last seen session before the stored one is read
    // or a question is asked.
    render();
    if (ended)
        spawnReported(onSessionEnded());
}

void FullscreenTimerPage::render()
{
    if (!_bloc) {
        _stack->setCurrentWidget(_emptyView);
        return;
    }
    const FocusState &state = _bloc->state();
    // Must precede the choice of view, which depends on _sessionSeen and _lastActive.
    updateHeld(state);
    if (state.timer) {
        _view = View::timer;
        const TimerState &timer = *state.timer;
        _phase->setText(phaseName(timer.phase));
        _round->setText(u"راند "_s + StringX::toPersianDigits(QString::number(state.currentRound)) + u" از "_s
                        + StringX::toPersianDigits(QString::number(state.totalRounds)));
        // The timer can be present without an active session, so the session is tested first. A
        // label that is not empty then proves there is one, which the icon line below relies on.
        const QString label = state.activeSession ? trimmed(state.activeSession->sourceLabel) : QString();
        _sourceChip->setVisible(!label.isEmpty());
        if (!label.isEmpty()) {
            _sourceText->setText(label);
            if (auto *icon = _sourceChip->findChild<AppIconView *>(u"focus-source-icon"_s))
                icon->setIconName(sourceIcon(state.activeSession->sourceType));
        }
        _ring->setTimer(timer);
        // Exactly one of pause and resume is shown at a time.
        _pause->setVisible(timer.isRunning);
        _resume->setVisible(!timer.isRunning);
        _stack->setCurrentWidget(_timerView);
        return;
    }
    if (_sessionSeen) {
        _view = View::summary;
        // The stored record wins once onSessionEnded() has read it; until then, or if that read
        // fails, the last seen session fills the summary.
        if (_finished)
            renderSummary(*_finished);
        else if (_lastActive)
            renderSummary(*_lastActive);
        _stack->setCurrentWidget(_summaryView);
        return;
    }
    _view = View::none;
    _stack->setCurrentWidget(_emptyView);
    // In the initial, loading and saving states a session may still turn up, so the page waits.
    // _closeRequested keeps later renders from scheduling a second close.
    const FocusViewStatus status = state.status;
    if (status != FocusViewStatus::initial && status != FocusViewStatus::loading && status != FocusViewStatus::saving
        && !_closeRequested) {
        // Opened with no session running (an old notice): leave once the state is loaded.
        _closeRequested = true;
        QPointer<FullscreenTimerPage> self(this);
        // Deferred to the event loop because render() also runs inside the constructor, before the
        // page can be on screen. By the time it fires the page may be gone or hidden, and then
        // nothing is closed.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible())
                leave(self, self->_inputs.onClose);
        });
    }
}

void FullscreenTimerPage::renderSummary(const FocusSession &session)
{
    // A missing or blank message gives way to the standard text.
    const QString message = _bloc && _bloc->state().message ? _bloc->state().message->trimmed() : QString();
    _summaryMessage->setText(message.isEmpty() ? u"زمان تمرکز ثبت شد."_s : message);
    const qint64 minutes = wholeMinutes(session.actualDuration);
    // Below one minute the line is hidden instead of reading zero.
    _summaryMinutes->setVisible(minutes >= 1);
    _summaryMinutes->setText(StringX::toPersianDigits(QString::number(minutes))
                             + u" دقیقه تمرکز ثبت‌شده"_s);
}

// Works in a fixed order: stored session, task question, then the linked source's follow-up, which
// waits until the question is answered or dismissed.
QCoro::Task<void> FullscreenTimerPage::onSessionEnded()
{
    QPointer<FullscreenTimerPage> self(this);
    if (_sessionId && _services.focus) {
        try {
            // A plain call, not awaited, so the page cannot vanish between it and the render
            // below.
            std::optional<FocusSession> session = _services.focus->getSession(*_sessionId);
            if (session) {
                _finished = session;
                render();
            }
        } catch (...) {
            // The summary stays with the last seen session.
        }
    }
    if (_linkedTaskId) {
        QCoro::Task<void> asked = askForTaskStatus();
        co_await std::move(asked);
        // The page may have been deleted while the sheet was open, so no member is touched before
        // this test.
        if (!self)
            co_return;
    }
    QCoro::Task<void> handled = self->handleLinkedSourceIfNeeded();
    co_await std::move(handled);
}

QCoro::Task<void> FullscreenTimerPage::askForTaskStatus()
{
    // A hidden page returns before the flag is set and so does not use up the question. Setting
    // the flag ahead of the first wait stops a second call from opening another sheet.
    if (_taskQuestionAsked || !isVisible())
        co_return;
    _taskQuestionAsked = true;
    QPointer<FullscreenTimerPage> self(this);
    std::function<QWidget *()> builder = [] {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(10);
        column->addWidget(
            new AppText(u"جلسهٔ تمرکز پایان یافت. وضعیت مناسب این کار را انتخاب کن."_s, TypeRole::bodyMedium));
        const struct {
            AppButtonVariant variant;
            QString label;
            QString icon;
            TaskStatus status;
            QString name;
        } choices[] = {
            {AppButtonVariant::primary, u"انجام شد"_s, u"task_alt_rounded"_s, TaskStatus::completed, u"task-done"_s},
            {AppButtonVariant::secondary, u"در حال انجام بماند"_s, u"play_arrow_rounded"_s, TaskStatus::inProgress,
             u"task-in-progress"_s},
            {AppButtonVariant::secondary, u"انجام نشده"_s, u"radio_button_unchecked_rounded"_s,
             TaskStatus::notCompleted, u"task-not-done"_s},
        };
        for (const auto &choice : choices) {
            auto *button = new AppButton(choice.variant, choice.label);
            button->setIconName(choice.icon);
            button->setObjectName(choice.name);
            // The array is gone by the time a button is pressed, so the action captures its own
            // copy of the status.
            const TaskStatus status = choice.status;
            // The surface is looked up on the press, since the content has no parent yet while it
            // is being built. Closing with the status hands it to the awaiting coroutine.
            button->setAction([button, status] {
                if (OverlaySurface *surface = OverlaySurface::of(button))
                    surface->close(status);
            });
            column->addWidget(button);
        }
        return content;
    };
    QCoro::Task<std::optional<TaskStatus>> shown =
        BottomSheetContainer::show<TaskStatus>(this, u"وضعیت کار چه تغییری کند؟"_s, builder, false, false);
    const std::optional<TaskStatus> status = co_await std::move(shown);
    // Without a choice the task keeps its status. The page is tested first because the later
    // conditions read its members.
    if (!self || !status || !self->_services.tasks || !self->_linkedTaskId)
        co_return;
    std::optional<Task> task;
    try {
        // The session carries only the task's id, while the status event takes the whole task.
        QCoro::Task<std::optional<Task>> found = self->_services.tasks->getTaskById(*self->_linkedTaskId);
        task = co_await std::move(found);
    } catch (...) {
        // Reported; the follow-up of the session still runs.
        reportError(std::current_exception());
        co_return;
    }
    // The lookup was another wait, so the page is tested again, along with a bloc that may have
    // closed meanwhile.
    if (!self || !task || !self->_services.taskBloc || self->_services.taskBloc->isClosed())
        co_return;
    self->_services.taskBloc->add(TaskStatusChangeRequested{*task, *status});
}

QCoro::Task<void> FullscreenTimerPage::handleLinkedSourceIfNeeded()
{
    if (_linkedSourceHandled || !_sessionId)
        co_return;
    // Set before the wait, so a second call during the follow-up does not start it twice.
    _linkedSourceHandled = true;
    try {
        // Read afresh instead of relying on _finished, which stays empty when the earlier read
        // failed.
        std::optional<FocusSession> session = _services.focus ? _services.focus->getSession(*_sessionId) : std::nullopt;
        // The follow-up needs a source type and id, some recorded time and a session that was not
        // cancelled. A completed 25 minutes on a book with an id qualifies; 10 minutes that ended
        // in a cancel do not.
        if (!session || trimmed(session->sourceType).isEmpty() || trimmed(session->sourceId).isEmpty()
            || session->actualDuration <= Duration::zero() || session->status == FocusSessionStatus::cancelled
            || !_inputs.onLinkedSourceFinished)
            co_return;
        QCoro::Task<void> followUp = _inputs.onLinkedSourceFinished(this, *session);
        // The session lives in this coroutine's frame and so lasts through the wait. Nothing
        // touches the page afterwards, which is why no QPointer is kept here.
        co_await std::move(followUp);
    } catch (...) {
        // The summary stays whatever the follow-up did.
    }
}

} // namespace vevuvi
