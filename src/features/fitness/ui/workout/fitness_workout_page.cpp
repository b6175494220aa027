/*
 * Runs the workout screen: it turns each state of the workout state machine into widgets, and each
 * user action into an event sent back to it. A state change passes through render, which picks the
 * start face, the active session or a spinner, and then through listen, which shows a finished
 * workout's summary or a message. Widgets do not change the session themselves; they send events
 * and wait for the next state. Dialogs and sheets are coroutines, so the page can be gone when
 * they resume, and they check a QPointer before touching it.
 */
#include "features/fitness/ui/workout/fitness_workout_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/app_reorderable_list.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/fitness/presentation/fitness_workout_ui.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"
#include "features/fitness/ui/workout/workout_cards.h"
#include "features/fitness/ui/workout/workout_dialogs.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

constexpr int kContentWidth = 900;

// A centred column at most 900 wide inside a scroll area that always scrolls.
QScrollArea *centredScroll(QWidget *column, const QString &name)
{
    column->setMaximumWidth(kContentWidth);
    auto *outer = new QWidget;
    auto *row = new QHBoxLayout(outer);
    row->setContentsMargins(16, 16, 16, 16);
    AppFeedbackHost::keepBottomClear(row, 16);
    // With no horizontal alignment given, a column at its maximum width is centred: where 1200 is
    // free, 150 stays on either side. AlignTop keeps a short column from being stretched or
    // centred in height.
    row->addWidget(column, 1, Qt::AlignTop);
    QScrollArea *scroll = makeScrollColumn(outer, ScrollColumnBackground::transparent);
    scroll->setObjectName(name);
    return scroll;
}

QWidget *glassCard(QWidget *body, int padding = 16)
{
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(padding);
    return card;
}

QString volumeText(double volume)
{
    // A whole volume such as 1240.0 drops its decimals, while 62.5 keeps exactly one.
    if (volume == std::trunc(volume))
        return StringX::persianNumber(qint64(volume));
    return StringX::toPersianNumberText(QString::number(volume, 'f', 1));
}

// Buttons side by side, or one under the other where they would not fit.
class StackingButtonRow final : public QWidget {
public:
    static constexpr int stackBelow = 480;

    StackingButtonRow() : _row(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        _row->setContentsMargins(0, 0, 0, 0);
        _row->setSpacing(8);
    }
    QBoxLayout *row() const noexcept { return _row; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The row's own width decides, not the window's: 480 stays side by side, 479 stacks.
        const auto direction = width() < stackBelow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        if (_row->direction() != direction)
            _row->setDirection(direction);
        QWidget::resizeEvent(event);
    }

private:
    QBoxLayout *_row;
};

// Three switches and "ذخیره"; the sheet closes with the three values.
struct DisplayOptions {
    bool showRpe = false;
    bool showRir = false;
    bool showAdvancedSetTypes = false;
};

} // namespace

// ---- the library-only picker ----

QCoro::Task<std::optional<WorkoutExercisePick>> pickWorkoutExerciseFromLibrary(QWidget *context,
                                                                               QList<Exercise> library)
{
    QCoro::Task<std::optional<QString>> opened =
        BottomSheetContainer::show<QString>(context, u"افزودن حرکت"_s, [library] {
            auto *content = new QWidget;
            content->setObjectName(u"workoutLibrarySheet"_s);
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(6);
            if (library.isEmpty()) {
                auto *none = new AppText(u"هنوز حرکتی در کتابخانه نیست."_s, TypeRole::bodyMedium);
                none->setMuted(true);
                column->addWidget(none);
            }
            for (const Exercise &exercise : library) {
                // Archived exercises stay in the list that is passed in but are not offered here.
                if (exercise.archivedAt)
                    continue;
                // Each handler holds its own copy of the id, because it runs long after the loop
                // and its reference are gone.
                const QString id = exercise.id;
                auto *button = new AppTextButton(exercise.name, [content, id] {
                    // The surface is looked up at the tap, since the content is not yet inside one
                    // while this builder runs. The value handed to close has to be a QString, the
                    // type that show was asked for.
                    if (OverlaySurface *surface = OverlaySurface::of(content))
                        surface->close(std::any(id));
                });
                column->addWidget(button);
            }
            return content;
        });
    const std::optional<QString> id = co_await std::move(opened);
    // Closing the sheet without a choice gives no id; the empty result makes addExercise send
    // nothing.
    if (!id)
        co_return std::nullopt;
    co_return WorkoutExercisePick(FitnessWorkoutExerciseAddRequested{*id});
}

// ---- RecoveryWorkoutCard ----

QString RecoveryWorkoutCard::summaryLine(const WorkoutSession &session)
{
    // The cast drops the seconds, so 59:59 counts as 59 minutes. The clamp caps the figure at one
    // day: a session left open for three days would be 4320 minutes and shows 1440, and a negative
    // duration shows 0.
    const auto minutes = std::clamp<qint64>(
        std::chrono::duration_cast<std::chrono::minutes>(session.elapsedDuration()).count(), 0, 1440);
    return session.title + u" • "_s + DateFormatter::format(session.startedAt, AppDateFormatStyle::compact) + u" • "_s
           + StringX::persianNumber(minutes) + u" دقیقه ثبت‌شده"_s;
}

// Continue runs the caller's function straight away, whereas discard goes through confirmDiscard
// first. The caller's onDiscard can therefore act at once and need not ask again.
RecoveryWorkoutCard::RecoveryWorkoutCard(const WorkoutSession &session, std::function<void()> onContinue,
                                         std::function<void()> onDiscard, QWidget *parent)
    : QWidget(parent), _summary(summaryLine(session)), _onDiscard(std::move(onDiscard))
{
    setObjectName(u"workoutRecoveryCard"_s);
    const AppColorScheme &scheme = schemeOf(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(fitnessIconTile(u"history_rounded"_s, scheme.tertiary, 40), 0, Qt::AlignVCenter);
    head->addWidget(appBoldText(u"تمرین نیمه‌کاره پیدا شد"_s, TypeRole::titleMedium), 1);
    column->addLayout(head);
    auto *line = new AppText(_summary, TypeRole::bodyMedium);
    line->setObjectName(u"workoutRecoverySummary"_s);
    line->setWordWrap(true);
    column->addWidget(line);
    auto *note = new AppText(
        u"برای جلوگیری از از دست‌رفتن اطلاعات، تارنل آن را نگه داشته است."_s,
        TypeRole::bodySmall);
    note->setMuted(true);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    _continue = new PrimaryButton(u"ادامه تمرین"_s, std::move(onContinue));
    _continue->setObjectName(u"workoutRecoveryContinue"_s);
    _continue->setIconName(u"play_arrow_rounded"_s);
    _continue->setFullWidth(false);
    // The handler holds a QPointer rather than this, so a tap handled after the card is destroyed
    // does nothing.
    const QPointer<RecoveryWorkoutCard> self(this);
    _discard = new AppTextButton(u"حذف"_s, [self] {
        if (self)
            spawnReported(self->confirmDiscard());
    });
    _discard->setObjectName(u"workoutRecoveryDiscard"_s);
    _discard->setFullWidth(false);
    buttons->addWidget(_continue);
    buttons->addWidget(_discard);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(body));
}

QCoro::Task<void> RecoveryWorkoutCard::confirmDiscard()
{
    // The card can be destroyed while the dialog is open, for example when a new state rebuilds
    // the start face. The guard and the copy of the callback live in the coroutine's frame, so
    // after the wait nothing is read from the card itself.
    const QPointer<RecoveryWorkoutCard> self(this);
    std::function<void()> onDiscard = _onDiscard;
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف تمرین نیمه‌کاره؟"_s,
        u"اطلاعات ثبت‌شده این جلسه حذف می‌شود. این کار قابل بازگردانی نیست."_s,
        u"حذف"_s);
    const bool yes = co_await std::move(asked);
    // All three must hold: the card still exists, the user agreed and a callback was given. An
    // answer that outlives its card is dropped.
    if (self && yes && onDiscard)
        onDiscard();
}

// ---- the summary ----

QList<std::pair<QString, QString>> WorkoutSummaryContent::metricsOf(const FitnessWorkoutCompletionSummary &summary)
{
    // Time, exercises and completed sets are listed even when they are zero, and a negative
    // duration is shown as zero.
    QList<std::pair<QString, QString>> metrics{
        {u"زمان"_s, FitnessWorkoutUi::durationLabel(std::max(summary.duration, Duration{0}))},
        {u"حرکت"_s, StringX::persianNumber(summary.exerciseCount)},
        {u"ست تکمیل‌شده"_s, StringX::persianNumber(summary.completedSetCount)},
    };
    // Volume is the one optional metric: a workout with no recorded weight has three tiles instead
    // of four.
    if (summary.volumeKg > 0)
        metrics.append({u"حجم ثبت‌شده"_s, volumeText(summary.volumeKg) + u" kg"_s});
    return metrics;
}

WorkoutSummaryContent::WorkoutSummaryContent(const FitnessWorkoutCompletionSummary &summary, QWidget *parent)
    : QWidget(parent), _metrics(metricsOf(summary))
{
    setObjectName(u"workoutSummaryContent"_s);
    const AppColorScheme &scheme = schemeOf(this);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    column->addWidget(fitnessIconTile(u"check_rounded"_s, scheme.primary, 64), 0, Qt::AlignHCenter);
    AppText *title = appBoldText(u"تمرین ثبت شد"_s, TypeRole::titleLarge);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *name = new AppText(summary.session.title, TypeRole::bodyMedium);
    name->setObjectName(u"workoutSummaryTitle"_s);
    name->setMuted(true);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    auto *tilesRow = new QHBoxLayout;
    tilesRow->setSpacing(8);
    // Together with the stretch after the loop this centres the tiles. Each side weighs 1 and each
    // tile 2, so three tiles take six of eight parts and four take eight of ten, leaving the
    // spacing aside.
    tilesRow->addStretch(1);
    for (const auto &[label, value] : _metrics) {
        auto *tile = new QWidget;
        tile->setObjectName(u"workoutSummaryMetric"_s);
        tile->setMinimumWidth(72);
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(8, 10, 8, 10);
        tileColumn->setSpacing(2);
        AppText *valueText = appBoldText(value, TypeRole::titleSmall);
        valueText->setWordWrap(false);
        valueText->setAlignment(Qt::AlignCenter);
        tileColumn->addWidget(valueText);
        auto *labelText = new AppText(label, TypeRole::labelSmall);
        labelText->setMuted(true);
        labelText->setAlignment(Qt::AlignCenter);
        tileColumn->addWidget(labelText);
        auto *card = new AppCard(tile);
        card->setVariant(AppCardVariant::outlined);
        card->setPadding(0);
        tilesRow->addWidget(card, 2);
    }
    tilesRow->addStretch(1);
    column->addLayout(tilesRow);
    // Closing with true only ends the sheet; showWorkoutSummarySheet drops the value.
    _done = new PrimaryButton(u"تمام"_s, [this] {
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(std::any(true));
    });
    _done->setObjectName(u"workoutSummaryDone"_s);
    column->addWidget(_done);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AppFirstVisibleReveal::Options options;
    options.duration = 260ms;
    options.beginOffset = QPointF(0.0, 6.0);
    // The session's id is part of the key, so the summaries of two sessions are told apart.
    layout->addWidget(new AppFirstVisibleReveal(
        AppMotionContextKeys::entity(u"fitness-workout-summary"_s, summary.session.id), inner, options));
}

QCoro::Task<void> showWorkoutSummarySheet(QWidget *context, FitnessWorkoutCompletionSummary summary)
{
    // The builder owns a copy of the summary and does not depend on the state it came from. The
    // result is ignored, so the caller goes on in the same way whether the button or a dismissal
    // closed the sheet.
    QCoro::Task<std::optional<bool>> opened = BottomSheetContainer::show<bool>(
        context, QString(), [summary] { return new WorkoutSummaryContent(summary); }, true, true);
    co_await std::move(opened);
}

// ---- FitnessWorkoutPage ----

FitnessWorkoutPage::FitnessWorkoutPage(std::shared_ptr<FitnessWorkoutBloc> workout, Callbacks callbacks,
                                       QWidget *parent)
    : QWidget(parent), _workout(std::move(workout)), _callbacks(std::move(callbacks))
{
    setObjectName(u"fitnessWorkoutPage"_s);
    // Handlers made below capture this guard by value, and each tests it before calling into the
    // page.
    const QPointer<FitnessWorkoutPage> self(this);
    _menu = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های تمرین"_s, [self] {
        if (self)
            self->openMenu();
    });
    _menu->setObjectName(u"workoutMenuButton"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"برنامه خودت را اجرا و ثبت کن"_s;
    bar.icon = u"fitness_center_rounded"_s;
    bar.actions = {_menu};
    _bar = new CompactPageAppBar(u"تمرین"_s, bar);

    _fab = new PrimaryButton(u"حرکت"_s, [self] {
        if (self)
            spawnReported(self->addExercise());
    });
    _fab->setObjectName(u"workoutAddFab"_s);
    _fab->setIconName(u"add_rounded"_s);
    _fab->setFullWidth(false);

    _bottomBar = new QWidget;
    _bottomBar->setObjectName(u"workoutBottomBar"_s);
    _bottomBar->setAttribute(Qt::WA_StyledBackground);
    const AppColorScheme &scheme = schemeOf(this);
    // The id selector limits the background and the top border to the bar, so the button inside
    // does not inherit them.
    _bottomBar->setStyleSheet(u"#workoutBottomBar { background: %1; border-top: 1px solid %2; }"_s.arg(
        scheme.surface.name(), scheme.outlineVariant.name()));
    auto *bottom = new QHBoxLayout(_bottomBar);
    bottom->setContentsMargins(16, 10, 16, 10);
    _finish = new PrimaryButton(u"پایان و ثبت تمرین"_s, [self] {
        if (self)
            self->send(FitnessWorkoutCompleteRequested{});
    });
    _finish->setObjectName(u"workoutFinish"_s);
    _finish->setIconName(u"check_rounded"_s);
    bottom->addWidget(_finish);

    auto *bodyHost = new QWidget;
    _holder = new QVBoxLayout(bodyHost);
    _holder->setContentsMargins(0, 0, 0, 0);
    AppScaffoldOptions options;
    options.topBar = _bar;
    options.bottomBar = _bottomBar;
    options.floatingButton = _fab;
    auto *scaffold = new AppScaffold(bodyHost, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    if (_workout) {
        // Takes over the current token before anything is shown, so a message that was already in
        // the state when the page opened is not repeated. A waiting completion summary is not tied
        // to the token and is still presented by the listen call below.
        _lastToken = _workout->state().messageToken;
        connect(_workout.get(), &StateMachineBase::changed, this, [this] {
            // The local copy gives render and listen the same state, even if an event sent by
            // listen changes the machine meanwhile. Rendering goes first, so a sheet or message
            // appears over a page that is already up to date.
            const FitnessWorkoutState state = _workout->state();
            render(state);
            listen(state);
        });
        // The signal reports later changes only, so the state at hand has to be drawn and examined
        // once here.
        render(_workout->state());
        listen(_workout->state());
    } else {
        // With no state machine the page draws a default state and stays there, since send then
        // drops its events.
        render(FitnessWorkoutState{});
    }
}

FitnessWorkoutPage::~FitnessWorkoutPage() = default;

void FitnessWorkoutPage::send(FitnessWorkoutEvent event)
{
    // The events of this page leave through here. A handler or a resumed dialog can come after the
    // machine was closed; its event is then dropped silently.
    if (_workout && !_workout->isClosed())
        _workout->add(std::move(event));
}

WorkoutRestTimerCard *FitnessWorkoutPage::restCard() const
{
    // Null also while the card is fading out: updateActive keeps the widget for the next rest, but
    // its presence is already switched off.
    return _rest && _restPresence && _restPresence->isPresent() ? _rest.data() : nullptr;
}

QList<WorkoutExerciseCard *> FitnessWorkoutPage::exerciseCards() const
{
    QList<WorkoutExerciseCard *> cards;
    // The cast holds because updateActive adds nothing but WorkoutExerciseCard to this list. The
    // result has the order of the rows, which is the order of the exercises.
    if (_exerciseList)
        for (int k = 0; k < _exerciseList->count(); ++k)
            cards.append(static_cast<WorkoutExerciseCard *>(_exerciseList->item(k)));
    return cards;
}

void FitnessWorkoutPage::setBody(QWidget *body)
{
    // The old body is hidden at once but deleted later, because the change may stem from a button
    // inside it whose click is still being handled.
    if (_body) {
        _holder->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    _body = body;
    _holder->addWidget(body);
}

void FitnessWorkoutPage::renderFrame(const FitnessWorkoutState &state)
{
    // The bar's menu, the floating button and the bottom bar belong to an active session and
    // vanish together without one.
    const bool active = state.activeSession.has_value();
    _bar->titleText()->setText(active ? state.activeSession->title : u"تمرین"_s);
    QString subtitle = u"برنامه خودت را اجرا و ثبت کن"_s;
    if (active)
        subtitle = state.editingOriginal ? u"ویرایش جلسه ثبت‌شده"_s
                                         : u"در حال ثبت جلسه؛ بدون پیشنهاد تمرینی"_s;
    if (_bar->subtitleText())
        _bar->subtitleText()->setText(subtitle);
    _menu->setVisible(active);
    _fab->setVisible(active);
    _fab->setEnabled(!state.busy());
    _bottomBar->setVisible(active);
    // The same button and the same event serve a new workout and the editing of a stored one; only
    // the label differs.
    _finish->setLabel(state.editingOriginal ? u"ذخیره تغییرات"_s : u"پایان و ثبت تمرین"_s);
    _finish->setEnabled(!state.busy());
    // Other kinds of busy only disable the button; the loading look is kept for saving.
    _finish->setLoading(state.status == FitnessWorkoutStatus::saving);
}

void FitnessWorkoutPage::render(const FitnessWorkoutState &state)
{
    renderFrame(state);
    Face face = Face::start;
    // Loading with sessions already at hand is a reload: the face on show stays, where a first
    // load would put up a spinner. With five sessions listed, the list remains in view while it is
    // fetched again.
    const bool reload = state.status == FitnessWorkoutStatus::loading && !state.sessions.isEmpty();
    if (state.status == FitnessWorkoutStatus::initial
        || (state.status == FitnessWorkoutStatus::loading && state.sessions.isEmpty()))
        face = Face::loading;
    else if (state.activeSession)
        face = state.settings ? Face::active : Face::activeLoading;
    // Needs a body, because before the first one _face does not yet describe anything on screen.
    if (reload && _body)
        face = _face;
    if (face == Face::loading || face == Face::activeLoading) {
        // A spinner already on show for the same face is left running instead of being restarted
        // by each state. Both loading faces look alike but are told apart, so moving from one to
        // the other makes a new widget.
        if (_face != face || !_body) {
            auto *loading = new LoadingState(std::nullopt, LoadingStateType::spinner);
            loading->setObjectName(u"workoutLoading"_s);
            setBody(loading);
        }
        _face = face;
        return;
    }
    if (face == Face::start) {
        buildStart(state);
        _face = face;
        return;
    }
    // Coming from the start face or a spinner, the column is built anew. Otherwise it is kept, and
    // with it the scroll position, and updateActive alone brings it up to date.
    if (_face != Face::active || !_exerciseList)
        buildActive(state);
    _face = Face::active;
    updateActive(state);
}

void FitnessWorkoutPage::buildStart(const FitnessWorkoutState &state)
{
    const bool busy = state.busy();
    // An unfinished workout waiting for a decision blocks the ways to begin another one, just as a
    // busy state does. Only continuing or discarding it frees them.
    const bool inert = busy || state.recoverySession.has_value();
    QList<WorkoutSession> recent = state.recentCompletedSessions();
    // The key sums up what the face depends on: the inert flag, the recovery id, and the id and
    // update time of each recent session. If it is unchanged the widgets stay, and the scroll
    // position with them. Anything further that this face comes to show has to join the key, or
    // its changes would not be drawn.
    QString key = (inert ? u"1"_s : u"0"_s) + (state.recoverySession ? state.recoverySession->id : QString());
    for (const WorkoutSession &s : std::as_const(recent))
        key += u'|' + s.id + s.updatedAt.toString();
    if (_face == Face::start && _body && key == _startKey)
        return;
    _startKey = key;
    // Stored in members because the row factory below is not limited to this call and reads them
    // whenever it makes a row.
    _recent = recent;
    _startInert = inert;
    const QPointer<FitnessWorkoutPage> self(this);
    auto *column = new QWidget;
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);
    _recovery = nullptr;
    if (state.recoverySession) {
        _recovery = new RecoveryWorkoutCard(
            *state.recoverySession,
            [self] {
                if (self)
                    self->send(FitnessWorkoutRecoveryContinueRequested{});
            },
            [self] {
                // The card has already asked for confirmation, so the event goes out directly.
                if (self)
                    self->send(FitnessWorkoutRecoveryDiscardRequested{});
            });
        content->addWidget(_recovery);
    }
    auto *freeBody = new QWidget;
    auto *freeColumn = new QVBoxLayout(freeBody);
    freeColumn->setContentsMargins(0, 0, 0, 0);
    freeColumn->setSpacing(10);
    auto *freeHead = new QHBoxLayout;
    freeHead->setSpacing(10);
    freeHead->addWidget(fitnessIconTile(u"play_arrow_rounded"_s, schemeOf(this).primary, 40), 0, Qt::AlignVCenter);
    freeHead->addWidget(appBoldText(u"تمرین آزاد"_s, TypeRole::titleMedium), 1);
    freeColumn->addLayout(freeHead);
    auto *freeLine = new AppText(
        u"حرکت‌ها و مقادیر را خودت وارد می‌کنی؛ تارنل فقط ثبت می‌کند."_s,
        TypeRole::bodyMedium);
    freeLine->setMuted(true);
    freeLine->setWordWrap(true);
    freeColumn->addWidget(freeLine);
    auto *buttonRow = new StackingButtonRow;
    auto *buttons = buttonRow->row();
    _freeStart = new PrimaryButton(u"شروع تمرین آزاد"_s, [self] {
        if (self)
            self->send(FitnessWorkoutFreeStarted{u"تمرین آزاد"_s});
    });
    _freeStart->setObjectName(u"workoutFreeStart"_s);
    _freeStart->setIconName(u"fitness_center_rounded"_s);
    _freeStart->setEnabled(!inert);
    _routinesButton = new SecondaryButton(u"انتخاب از برنامه من"_s, [self] {
        // Opening the routines is left to the page's owner; without a callback the tap does
        // nothing.
        if (self && self->_callbacks.onOpenRoutines)
            self->_callbacks.onOpenRoutines();
    });
    _routinesButton->setObjectName(u"workoutOpenRoutines"_s);
    _routinesButton->setIconName(u"event_note_rounded"_s);
    _routinesButton->setEnabled(!inert);
    buttons->addWidget(_freeStart, 1);
    buttons->addWidget(_routinesButton, 1);
    freeColumn->addWidget(buttonRow);
    content->addWidget(glassCard(freeBody));

    content->addWidget(appBoldText(u"جلسات اخیر"_s, TypeRole::titleMedium));
    auto *hint = new AppText(
        u"«تکرار ساختار» فقط حرکت‌ها و تعداد ست‌ها را کپی می‌کند؛ مقادیر جلسه قبل مرجع هستند."_s,
        TypeRole::bodySmall);
    hint->setMuted(true);
    hint->setWordWrap(true);
    content->addWidget(hint);
    _empty = nullptr;
    _history = nullptr;
    if (!recent.isEmpty()) {
        _history = new LazyRowColumn;
        _history->setObjectName(u"workoutHistoryList"_s);
        _history->setSpacing(10);
        _history->setEstimatedRowHeight(76);
        _history->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
            // Covers a request after the page is gone or for a row beyond the current list; a
            // blank widget stands in, as the factory has to return one.
            if (!self || row >= self->_recent.size())
                return new QWidget(parent);
            // The id and the flag are copied for this card. Its handlers therefore keep naming the
            // same session after _recent is replaced, where a row number could then mean another
            // one.
            const QString id = self->_recent[row].id;
            const bool inertRow = self->_startInert;
            auto *card = new WorkoutHistoryCard(
                self->_recent[row],
                [self, id, inertRow] {
                    // Rows do not look disabled while the face is inert; their taps are simply
                    // ignored.
                    if (self && !inertRow)
                        self->send(FitnessWorkoutCopyRequested{id});
                },
                [self, id, inertRow] {
                    if (self && !inertRow)
                        self->send(FitnessWorkoutEditRequested{id});
                },
                parent);
            return card;
        });
        // Comes after setRowFactory, so the factory is in place when rows are first needed.
        _history->resetRows(int(recent.size()));
        content->addWidget(_history);
    } else {
        std::optional<QString> label;
        std::function<void()> action;
        // While the face is inert the empty state is made without a button. The flag is part of
        // the key, so a change rebuilds the face and brings the button back.
        if (!inert) {
            label = u"شروع تمرین"_s;
            action = [self] {
                if (self)
                    self->send(FitnessWorkoutFreeStarted{u"تمرین آزاد"_s});
            };
        }
        _empty = new EmptyState(
            u"هنوز تمرینی ثبت نشده"_s,
            u"اولین تمرین آزاد را شروع کن و فقط چیزی را که انجام می‌دهی ثبت کن."_s,
            u"fitness_center_rounded"_s, label, action);
        _empty->setObjectName(u"workoutEmptyHistory"_s);
        content->addWidget(_empty);
    }
    content->addStretch(1);
    // These point into the active face, which setBody is about to discard if it was on show.
    // Clearing them lets restCard() and exerciseCards() answer with null and an empty list instead
    // of reaching into old widgets.
    _exerciseList = nullptr;
    _rest = nullptr;
    _restPresence = nullptr;
    _restHolder = nullptr;
    _addExercise = nullptr;
    _shownExerciseIds.clear();
    setBody(centredScroll(column, u"workoutStartScroll"_s));
}

// Builds only the frame of the active face: a place for the rest card, an empty exercise list and
// the add button. The cards come from updateActive, which render calls right afterwards. Pointers
// into the start face are cleared first, because setBody discards that face at the end.
void FitnessWorkoutPage::buildActive(const FitnessWorkoutState &state)
{
    Q_UNUSED(state)
    _startKey.clear();
    _recovery = nullptr;
    _freeStart = nullptr;
    _routinesButton = nullptr;
    _empty = nullptr;
    _history = nullptr;
    _shownExerciseIds.clear();
    _shownSettings.reset();
    auto *column = new QWidget;
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 88);
    content->setSpacing(12);
    // Stays empty until the first rest. It holds the place above the exercises, so a rest card
    // made later appears there and not at the end of the column.
    _restHolder = new QWidget;
    new QVBoxLayout(_restHolder);
    _restHolder->layout()->setContentsMargins(0, 0, 0, 0);
    content->addWidget(_restHolder);
    const QPointer<FitnessWorkoutPage> self(this);
    _exerciseList = new AppReorderableList;
    _exerciseList->setObjectName(u"workoutExerciseList"_s);
    _exerciseList->setSpacing(10);
    _exerciseList->setOnReorder([self](int from, int gap) {
        if (self)
            self->dropExercise(from, gap);
    });
    content->addWidget(_exerciseList);
    _empty = nullptr;
    _addExercise = new SecondaryButton(u"افزودن حرکت"_s, [self] {
        if (self)
            spawnReported(self->addExercise());
    });
    _addExercise->setObjectName(u"workoutAddExercise"_s);
    _addExercise->setIconName(u"add_rounded"_s);
    content->addWidget(_addExercise);
    content->addStretch(1);
    setBody(centredScroll(column, u"workoutActiveScroll"_s));
}

void FitnessWorkoutPage::updateActive(const FitnessWorkoutState &state)
{
    // Callers must pass a state with an active session, and with settings as soon as there is an
    // exercise; both are dereferenced without a test.
    const WorkoutSession &session = *state.activeSession;
    const bool busy = state.busy();
    // The rest card fades in and out (at once where the motion policy says so); it stays
    // built once made and keeps the last times while it fades.
    if (state.isResting() && !_rest) {
        const QPointer<FitnessWorkoutPage> self(this);
        _rest = new WorkoutRestTimerCard(state.restRemaining, state.restTotal,
                                         {[self] {
                                              if (self)
                                                  self->send(FitnessWorkoutRestSkipped{});
                                          },
                                          [self] {
                                              if (self)
                                                  self->send(FitnessWorkoutRestAdjusted{15});
                                          },
                                          [self] {
                                              if (self)
                                                  self->send(FitnessWorkoutRestAdjusted{-15});
                                          }});
        AppMotionPresence::Options fade;
        fade.duration = std::chrono::milliseconds(190);
        // Starts out as not present and is switched on by setPresent below, so the first rest
        // fades in just as later ones do.
        _restPresence = new AppMotionPresence(false, _rest, fade);
        _restHolder->layout()->addWidget(_restPresence);
    }
    if (_rest) {
        if (state.isResting())
            _rest->setTimes(state.restRemaining, state.restTotal);
        _restPresence->setPresent(state.isResting());
    }
    _addExercise->setEnabled(!busy);

    // The cards: kept while the exercises stay the same ones in the same order.
    QStringList ids;
    // These ids name the entries of the session, not the library exercises, which are in
    // exerciseId. The same exercise added twice thus gets two cards with separate events.
    for (const WorkoutExercise &e : session.exercises)
        ids << e.id;
    const int n = int(session.exercises.size());
    const QPointer<FitnessWorkoutPage> self(this);
    // Gathers what a card shows from the state for position i. It captures locals by reference and
    // must not outlive this call; the cards receive finished values. Of three exercises the first
    // can only move down, the last only up, and the middle one both ways.
    const auto inputsAt = [&](int i) {
        const WorkoutExercise &e = session.exercises[i];
        WorkoutExerciseCard::Inputs inputs;
        inputs.exercise = e;
        inputs.settings = *state.settings;
        if (const PreviousExercisePerformance *previous = state.previousFor(e.exerciseId))
            inputs.previous = *previous;
        inputs.routineTemplate = state.routineTemplateForExercise(e);
        inputs.canMoveUp = i > 0;
        inputs.canMoveDown = i + 1 < n;
        // The test of the own group has to come before the comparison, because two exercises
        // without a group would compare as equal. For the groups A, A, B the first is linked with
        // the next and the second is not; the last has no next.
        inputs.supersetWithNext =
            i + 1 < n && e.supersetGroupId && e.supersetGroupId == session.exercises[i + 1].supersetGroupId;
        return inputs;
    };
    // A single exercise has nowhere to go, so it gets no drag handle.
    const bool handles = n >= 2;
    // Order counts as well: going from A, B to B, A makes the ids differ and rebuilds the cards.
    // An empty session with an empty list counts as the same, and the update loop then has nothing
    // to do.
    const bool sameCards = ids == _shownExerciseIds && (_exerciseList->count() > 0) == (n > 0)
                           && (_shownExerciseIds.size() >= 2) == handles;
    if (sameCards) {
        // Equal ids in equal order mean that card i still shows exercise i, so it can take the new
        // inputs in place without being replaced.
        const QList<WorkoutExerciseCard *> cards = exerciseCards();
        for (int i = 0; i < n; ++i)
            cards[i]->update(inputsAt(i));
    } else {
        _exerciseList->clear();
        for (int i = 0; i < n; ++i) {
            const QString id = session.exercises[i].id;
            // Turns a function that makes an event into a card callback with the exercise id
            // already filled in. For the card of exercise e1, a callback called with set s1 runs
            // make(e1, s1) and sends the result. Because the id is bound and not the position, the
            // event stays right if the list is reordered before it arrives.
            const auto event = [self, id](auto make) {
                return [self, id, make](auto &&...args) {
                    if (self)
                        self->send(make(id, std::forward<decltype(args)>(args)...));
                };
            };
            WorkoutExerciseCard::Callbacks callbacks;
            callbacks.onSetChanged = event([](const QString &eid, WorkoutSet set) -> FitnessWorkoutEvent {
                return FitnessWorkoutSetUpdated{eid, std::move(set)};
            });
            callbacks.onSetCompletionToggled = event([](const QString &eid, QString setId) -> FitnessWorkoutEvent {
                return FitnessWorkoutSetCompletionToggled{eid, std::move(setId)};
            });
            callbacks.onAddSet =
                event([](const QString &eid) -> FitnessWorkoutEvent { return FitnessWorkoutSetAddRequested{eid}; });
            callbacks.onRemoveSet = event([](const QString &eid, QString setId) -> FitnessWorkoutEvent {
                return FitnessWorkoutSetRemoveRequested{eid, std::move(setId)};
            });
            callbacks.onApplyPrevious = event([](const QString &eid) -> FitnessWorkoutEvent {
                return FitnessWorkoutPreviousValuesApplyRequested{eid};
            });
            // The number is an offset in the list, -1 for one place up and 1 for one down, the
            // same measure that dropExercise sends.
            callbacks.onMoveUp = event([](const QString &eid) -> FitnessWorkoutEvent {
                return FitnessWorkoutExerciseMoveRequested{eid, -1};
            });
            callbacks.onMoveDown = event([](const QString &eid) -> FitnessWorkoutEvent {
                return FitnessWorkoutExerciseMoveRequested{eid, 1};
            });
            callbacks.onToggleSuperset = event(
                [](const QString &eid) -> FitnessWorkoutEvent { return FitnessWorkoutSupersetWithNextToggled{eid}; });
            callbacks.onRestChanged = event([](const QString &eid, std::optional<int> seconds) -> FitnessWorkoutEvent {
                return FitnessWorkoutExerciseRestChanged{eid, seconds};
            });
            callbacks.onNoteChanged = event([](const QString &eid, QString note) -> FitnessWorkoutEvent {
                return FitnessWorkoutExerciseNoteChanged{eid, std::move(note)};
            });
            callbacks.onRemove = event(
                [](const QString &eid) -> FitnessWorkoutEvent { return FitnessWorkoutExerciseRemoveRequested{eid}; });
            // The list makes the handle and the card places it; null tells the card that there is
            // none.
            QWidget *handle = handles ? _exerciseList->makeHandle(u"جابجایی حرکت"_s) : nullptr;
            _exerciseList->addItem(new WorkoutExerciseCard(inputsAt(i), std::move(callbacks), handle));
        }
        // Recorded only after the cards are made, so the next state is compared with what the list
        // really holds.
        _shownExerciseIds = ids;
    }
    if (n == 0 && !_empty) {
        std::optional<QString> label;
        std::function<void()> action;
        if (!busy) {
            label = u"افزودن حرکت"_s;
            action = [self] {
                if (self)
                    spawnReported(self->addExercise());
            };
        }
        _empty = new EmptyState(
            u"هنوز حرکتی اضافه نشده"_s,
            u"حرکت‌هایی را که خودت قصد انجامشان را داری اضافه کن."_s,
            u"add_rounded"_s, label, action);
        _empty->setObjectName(u"workoutEmptyExercises"_s);
        // Relies on buildActive putting the list directly into a column with a QVBoxLayout; a
        // further container in between would break the cast. The empty state goes in at the list's
        // index and so stands just above it.
        auto *content = static_cast<QVBoxLayout *>(_exerciseList->parentWidget()->layout());
        content->insertWidget(content->indexOf(_exerciseList), _empty);
    } else if (_empty && (n > 0 || (_empty->actionButton() != nullptr) == busy)) {
        // The empty state goes once an exercise exists or when its button no longer fits: a button
        // while busy, or none while free. Its button is fixed at construction, so it is replaced,
        // not changed. With still no exercise, the nested call finds _empty null and makes the new
        // one, so the nesting ends after one level.
        _empty->hide();
        _empty->deleteLater();
        _empty = nullptr;
        if (n == 0)
            updateActive(state);
        return;
    }
    _addExercise->setVisible(n > 0);
}

void FitnessWorkoutPage::dropExercise(int from, int gap)
{
    // Checks the machine's present state and not the one last drawn, since work may have begun
    // while the row was being dragged.
    if (!_workout || _workout->state().busy() || !_workout->state().activeSession)
        return;
    const QList<WorkoutExercise> &exercises = _workout->state().activeSession->exercises;
    // The list reports the gap in which the row was dropped, and finalIndex turns it into the
    // row's place after the move. If row 0 ends at index 2, the event carries 2; if row 2 ends at
    // 0, it carries -2. Equal places mean no move and send nothing.
    const int to = AppReorderableList::finalIndex(from, gap);
    if (from == to || from < 0 || from >= exercises.size())
        return;
    send(FitnessWorkoutExerciseMoveRequested{exercises[from].id, to - from});
}

QCoro::Task<void> FitnessWorkoutPage::addExercise()
{
    if (!_workout)
        co_return;
    const QPointer<FitnessWorkoutPage> self(this);
    // The owner's picker takes precedence; without one, the plain library sheet is used. Both
    // receive the exercises as they are at the moment of opening.
    WorkoutExercisePicker picker = _callbacks.pickExercise ? _callbacks.pickExercise : pickWorkoutExerciseFromLibrary;
    QCoro::Task<std::optional<WorkoutExercisePick>> opened = picker(this, _workout->state().exercises);
    const std::optional<WorkoutExercisePick> pick = co_await std::move(opened);
    // The guard is tested first, because the send below is a member call on a page that may have
    // been destroyed while the picker was open.
    if (!self || !pick)
        co_return;
    // A pick is a variant of event types, and whichever one it holds is sent unchanged. A picker
    // can thus ask for something other than adding a library exercise without a change here.
    std::visit([&](const auto &event) { send(event); }, *pick);
}

QCoro::Task<void> FitnessWorkoutPage::rename()
{
    if (!_workout)
        co_return;
    const QPointer<FitnessWorkoutPage> self(this);
    WorkoutTextRequest request;
    request.title = u"نام جلسه"_s;
    request.icon = u"edit_rounded"_s;
    // The session is optional, so the field starts empty when there is none.
    const auto &active = _workout->state().activeSession;
    request.initial = active ? active->title : QString();
    request.maxLength = 120;
    QCoro::Task<std::optional<QString>> asked = askWorkoutText(this, request);
    const std::optional<QString> title = co_await std::move(asked);
    // A cancelled dialog and a name made only of spaces both leave the title as it is. Trimming
    // serves this test alone; the text is sent as it was typed.
    if (!self || !title || title->trimmed().isEmpty())
        co_return;
    send(FitnessWorkoutTitleChanged{*title});
}

QCoro::Task<void> FitnessWorkoutPage::editDisplayOptions()
{
    if (!_workout || !_workout->state().settings)
        co_return;
    const QPointer<FitnessWorkoutPage> self(this);
    const FitnessSettings &settings = *_workout->state().settings;
    // The three flags are copied before the sheet opens, so the sheet does not depend on settings
    // that may change behind it.
    const DisplayOptions start{settings.showRpe, settings.showRir, settings.showAdvancedSetTypes};
    QCoro::Task<std::optional<DisplayOptions>> opened =
        BottomSheetContainer::show<DisplayOptions>(this, u"گزینه‌های ثبت"_s, [start] {
            auto *content = new QWidget;
            content->setObjectName(u"workoutDisplayOptions"_s);
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(10);
            auto *note = new AppText(
                u"جزئیات حرفه‌ای فقط در صورت نیاز نمایش داده می‌شوند."_s,
                TypeRole::bodySmall);
            note->setMuted(true);
            note->setWordWrap(true);
            column->addWidget(note);
            // The switches and the save button share this one copy through the pointer. A toggle
            // changes only the copy, so closing the sheet without saving leaves the settings
            // untouched.
            auto copy = std::make_shared<DisplayOptions>(start);
            const auto addSwitch = [column, content](const QString &title, const QString &subtitle, bool on,
                                                     std::function<void(bool)> set) {
                auto *row = new QHBoxLayout;
                auto *texts = new QVBoxLayout;
                texts->setSpacing(0);
                texts->addWidget(appBoldText(title, TypeRole::titleSmall));
                auto *sub = new AppText(subtitle, TypeRole::bodySmall);
                sub->setMuted(true);
                texts->addWidget(sub);
                row->addLayout(texts, 1);
                auto *toggle = new AppSwitch(on);
                toggle->setObjectName(u"workoutDisplaySwitch"_s);
                toggle->setAccessibleName(title);
                // With content as the context object, the connection ends when the sheet's content
                // is destroyed.
                QObject::connect(toggle, &QAbstractButton::toggled, content, std::move(set));
                row->addWidget(toggle, 0, Qt::AlignVCenter);
                column->addLayout(row);
            };
            addSwitch(u"RPE"_s, u"درجه سختی ثبت‌شده توسط خودت"_s, start.showRpe,
                      [copy](bool on) { copy->showRpe = on; });
            addSwitch(u"RIR"_s, u"تکرار‌های باقی‌مانده طبق ثبت خودت"_s, start.showRir,
                      [copy](bool on) { copy->showRir = on; });
            addSwitch(u"نوع‌های پیشرفته ست"_s,
                      u"گرم‌کردن، دراپ، AMRAP و موارد مشابه"_s, start.showAdvancedSetTypes,
                      [copy](bool on) { copy->showAdvancedSetTypes = on; });
            auto *save = new PrimaryButton(u"ذخیره"_s, [content, copy] {
                // Hands out the values as they stand at the tap. The type inside the any has to be
                // DisplayOptions, as named in the show call.
                if (OverlaySurface *surface = OverlaySurface::of(content))
                    surface->close(std::any(*copy));
            });
            save->setObjectName(u"workoutDisplaySave"_s);
            column->addWidget(save);
            return content;
        });
    const std::optional<DisplayOptions> chosen = co_await std::move(opened);
    if (!self || !chosen)
        co_return;
    // Sends all three values, including those that were not touched, so the event describes the
    // full choice.
    send(FitnessWorkoutDisplayOptionsChanged{chosen->showRpe, chosen->showRir, chosen->showAdvancedSetTypes});
}

QCoro::Task<void> FitnessWorkoutPage::confirmDiscard()
{
    if (!_workout)
        co_return;
    const QPointer<FitnessWorkoutPage> self(this);
    // Read before the dialog opens, because it decides the wording: leaving an edit loses only the
    // changes, while discarding a running workout deletes the session. Both answers lead to the
    // same event.
    const bool editing = _workout->state().editingOriginal.has_value();
    QCoro::Task<bool> asked =
        editing ? ConfirmationDialog::show(this, u"لغو ویرایش جلسه؟"_s,
                                           u"تغییرات این ویرایش ذخیره نمی‌شوند."_s,
                                           u"لغو ویرایش"_s)
                : ConfirmationDialog::show(
                    this, u"حذف تمرین نیمه‌کاره؟"_s,
                    u"این جلسه و ست‌های ثبت‌شده‌ی آن حذف می‌شوند."_s, u"حذف"_s);
    const bool yes = co_await std::move(asked);
    if (self && yes)
        send(FitnessWorkoutDiscardRequested{});
}

void FitnessWorkoutPage::openMenu()
{
    // A new menu is made for each opening and deletes itself on closing, so nothing has to be kept
    // or reset between openings. It is not the member _menu, which is the button that opens it.
    auto *menu = new QMenu(this);
    menu->setObjectName(u"workoutMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    const QPointer<FitnessWorkoutPage> self(this);
    connect(menu->addAction(u"تغییر نام جلسه"_s), &QAction::triggered, this, [self] {
        if (self)
            spawnReported(self->rename());
    });
    connect(menu->addAction(u"گزینه‌های ثبت"_s), &QAction::triggered, this, [self] {
        if (self)
            spawnReported(self->editDisplayOptions());
    });
    menu->addSeparator();
    connect(menu->addAction(u"حذف تمرین نیمه‌کاره"_s), &QAction::triggered, this, [self] {
        if (self)
            spawnReported(self->confirmDiscard());
    });
    // The popup's corner is set at the button's lower left corner, in screen coordinates. popup
    // returns at once, so the choice arrives later through the connections above.
    menu->popup(_menu->mapToGlobal(QPoint(0, _menu->height())));
}

void FitnessWorkoutPage::listen(const FitnessWorkoutState &state)
{
    // While the summary sheet is open, later states start nothing new. Their messages are not
    // lost: presentCompletion looks at the current state when the sheet closes.
    if (_showingSummary)
        return;
    if (state.completionSummary) {
        // Set before the coroutine starts, because the summary stays in the state until it is
        // consumed, and another state change meanwhile would open a second sheet.
        _showingSummary = true;
        spawnReported(presentCompletion(*state.completionSummary));
        return;
    }
    showMessage(state);
}

// Takes the summary by value, so it stays valid across the wait even though the state it came from
// may change.
QCoro::Task<void> FitnessWorkoutPage::presentCompletion(FitnessWorkoutCompletionSummary summary)
{
    const QPointer<FitnessWorkoutPage> self(this);
    QCoro::Task<void> shown = showWorkoutSummarySheet(this, std::move(summary));
    co_await std::move(shown);
    if (!self)
        co_return;
    // The flag is lowered before the event is sent, so a state change that follows from the event
    // is no longer held back by listen.
    _showingSummary = false;
    send(FitnessWorkoutCompletionConsumed{});
    // Catches up on a message that arrived behind the sheet. If listen has shown it in the
    // meantime, the token matches and nothing happens.
    if (_workout)
        showMessage(_workout->state());
}

void FitnessWorkoutPage::showMessage(const FitnessWorkoutState &state)
{
    // The token tells a new message from a state that merely repeats the old one. Two messages
    // with the same text but different tokens are both shown.
    if (state.messageToken == _lastToken)
        return;
    // Stored before anything is sent, so the state changes set off by the consumed event meet a
    // known token and return early. It is also stored when there is no text to show.
    _lastToken = state.messageToken;
    // Empty texts count as no message. If both kinds are present, the error is the one shown.
    const bool error = state.errorMessage && !state.errorMessage->isEmpty();
    const bool message = state.message && !state.message->isEmpty();
    if (!error && !message)
        return;
    // Clears what is still on show, so the new message does not wait behind an older one.
    AppFeedback::dismiss();
    SnackBarRequest request;
    request.duration = 3000ms;
    request.messageNumber = quint64(state.messageToken);
    request.text = error ? *state.errorMessage : *state.message;
    AppFeedbackMessenger::of(this).showSnackBar(request);
    send(FitnessWorkoutMessageConsumed{});
}

} // namespace vevuvi
