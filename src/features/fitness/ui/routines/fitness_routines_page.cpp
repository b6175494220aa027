/*
 * Keeps the routines page in step with its bloc. Each change runs render, which makes the widgets
 * match the state, and then listen, which performs one-time effects such as opening the workout or
 * showing a message. User actions travel the other way as events through send, so the widgets do
 * not edit routine data themselves. The body is a switcher keyed by view: one key for the list
 * side, a stack of spinner, empty view and list, and one key per draft for the editor. A side is
 * rebuilt when it returns, so the raw child pointers are valid only while their side is the
 * current one.
 */
#include "features/fitness/ui/routines/fitness_routines_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/fitness/ui/routines/routine_card.h"
#include "features/fitness/ui/routines/routine_editor_view.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A tile of the origin chooser.
QWidget *originTile(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *glyph = new AppIconView(icon, 24);
    glyph->setColor(schemeOf(body).primary);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(title, TypeRole::titleSmall));
    AppText *line = appWrappedText(subtitle, TypeRole::bodySmall);
    line->setMuted(true);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto *card = new AppCard(body);
    card->setObjectName(u"routineOriginTile"_s);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(14);
    card->setOnTap(std::move(onTap));
    // The whole card is the tap target, so it is the card that carries the title for screen
    // readers.
    card->setAccessibleName(title);
    return card;
}

// Centres a column and caps its width. The 1:1000:1 stretch gives the column nearly the whole row
// until it reaches maxWidth, and the side stretches take the rest. In a window 1232 wide the
// margins leave 1200; a column capped at 560 leaves 640, about 320 on each side.
QWidget *centredColumn(QWidget *column, int maxWidth)
{
    column->setMaximumWidth(maxWidth);
    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(16, 12, 16, 0);
    AppFeedbackHost::keepBottomClear(row, 0);
    row->addStretch(1);
    row->addWidget(column, 1000);
    row->addStretch(1);
    return centred;
}

} // namespace

// Drops the event when there is no bloc or it has been closed, so button and dialog callbacks can
// call this without checking first. The template can be defined in this source file because its
// callers are here too.
template <typename E>
void FitnessRoutinesPage::send(E event) const
{
    if (_bloc && !_bloc->isClosed())
        _bloc->add(std::move(event));
}

FitnessRoutinesPage::FitnessRoutinesPage(std::shared_ptr<FitnessRoutineBloc> bloc, std::function<void()> onOpenWorkout,
                                         std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _onOpenWorkout(std::move(onOpenWorkout)), _clock(std::move(clock))
{
    setObjectName(u"fitnessRoutinesPage"_s);
    const QPointer<FitnessRoutinesPage> self(this);
    _cancel = new AppButton(AppButtonVariant::text, u"انصراف"_s, [self] {
        // Reads the busy flag at the moment of the tap, in addition to the disabled look set by
        // render, so that a draft is not cancelled while an operation on it is running.
        if (self && self->_bloc && !self->_bloc->state().busy())
            self->send(FitnessRoutineCancelEditingRequested{});
    });
    _cancel->setObjectName(u"routineCancelButton"_s);
    _cancel->setFullWidth(false);
    _cancel->setVisible(false);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"برنامه‌های خودت؛ بدون برنامه‌سازی خودکار"_s;
    bar.icon = u"event_note_rounded"_s;
    bar.actions = {_cancel};
    _bar = new CompactPageAppBar(u"برنامه من"_s, bar);

    _add = new AppButton(AppButtonVariant::primary, u"افزودن برنامه"_s, [self] {
        if (self)
            spawnReported(self->chooseOriginAndCreate());
    });
    _add->setObjectName(u"routineAddButton"_s);
    _add->setIconName(u"add_rounded"_s);
    _add->setFullWidth(false);

    // The list and the editor switch with a fade; each view is built anew when it comes in.
    _switcher = new AppAsyncStateSwitcher;
    _switcher->setObjectName(u"routineBodySwitcher"_s);
    _switcher->setFade(viewSwitch, QEasingCurve(QEasingCurve::OutCubic), QEasingCurve(QEasingCurve::InCubic));
    // The list side has to be in place before the first render. render finds the list key already
    // set, skips building, and goes straight to _stack, which would otherwise still be null.
    _switcher->setState(listViewKey(), buildListSide());
    AppScaffoldOptions options;
    options.topBar = _bar;
    options.floatingButton = _add;
    auto *scaffold = new AppScaffold(_switcher, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    if (_bloc) {
        // What the state holds at opening counts as already seen. If the bloc arrives with
        // messageToken 4, the page shows nothing for it and reacts first when the token differs
        // from 4.
        _lastToken = _bloc->state().messageToken;
        _lastStarted = _bloc->state().startedWorkoutId;
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] {
            // Copied rather than referenced, so render and listen work on one and the same
            // snapshot even if an event sent by listen changes the bloc's state.
            const FitnessRoutineState state = _bloc->state();
            render(state);
            listen(state);
        });
        // The signal reports later changes only, so the current state is drawn by hand.
        render(_bloc->state());
    }
}

FitnessRoutinesPage::~FitnessRoutinesPage() = default;

QString FitnessRoutinesPage::listViewKey()
{
    return u"routine-list"_s;
}

// The key names the draft, so state changes within one draft keep the same editor while another
// draft gets a new one. A draft with the id r7 gives "edit:r7", which cannot equal the list key
// because of its prefix.
QString FitnessRoutinesPage::editorViewKey(const QString &draftId)
{
    return u"edit:"_s + draftId;
}

QWidget *FitnessRoutinesPage::buildListSide()
{
    const QPointer<FitnessRoutinesPage> self(this);
    _stack = new QStackedWidget;
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner);
    // QStackedWidget makes the first widget added the current one. The spinner therefore shows
    // until render chooses another view, and a page without a bloc stays on it.
    _stack->addWidget(_loading);
    auto *emptyColumn = new QWidget;
    auto *emptyLayout = new QVBoxLayout(emptyColumn);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addSpacing(70);
    _empty = new EmptyState(
        u"هنوز برنامه‌ای ثبت نکرده‌ای"_s,
        u"برنامه‌ای را که خودت یا مربی‌ات تعیین کرده‌اید اینجا وارد کن؛ تارنل چیزی به آن اضافه نمی‌کند."_s,
        u"event_note_rounded"_s, u"ثبت اولین برنامه"_s, [self] {
            // This button skips the origin chooser and drafts a userEntered routine directly,
            // unlike the floating button.
            if (self)
                self->send(FitnessRoutineCreateRequested{RoutineOrigin::userEntered});
        });
    _empty->setObjectName(u"routineEmptyState"_s);
    emptyLayout->addWidget(_empty);
    emptyLayout->addStretch(1);
    _emptyView = makeScrollColumn(centredColumn(emptyColumn, 560), ScrollColumnBackground::transparent);
    _stack->addWidget(_emptyView);
    // The list is built later, by the first render that has routines. Clearing _shownRows makes
    // that render fill the new list even if the routines have not changed since the last one was
    // shown.
    _listView = nullptr;
    _list = nullptr;
    _shownRows.reset();
    return _stack;
}

FitnessRoutinesPage::Body FitnessRoutinesPage::body() const
{
    // The key is checked first because _stack is null while the editor is shown.
    if (_switcher->stateKey() != listViewKey())
        return Body::editor;
    QWidget *current = _stack->currentWidget();
    if (current == _loading)
        return Body::loading;
    if (current == _emptyView)
        return Body::empty;
    return current == _listView ? Body::list : Body::editor;
}

QString FitnessRoutinesPage::titleText() const
{
    return _bar->titleText()->text();
}

QWidget *FitnessRoutinesPage::buildList()
{
    const QPointer<FitnessRoutinesPage> self(this);
    auto *column = new QWidget;
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    auto *infoBody = new QWidget;
    auto *infoRow = new QHBoxLayout(infoBody);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->setSpacing(10);
    auto *info = new AppIconView(u"info_outline_rounded"_s, 20);
    info->setColor(schemeOf(this).primary);
    infoRow->addWidget(info, 0, Qt::AlignTop);
    infoRow->addWidget(
        appWrappedText(
            u"«برنامه من» فقط برای ثبت و اجرای برنامه موجود شماست. تارنل تمرین، وزنه یا تعداد ست پیشنهاد نمی‌دهد."_s,
            TypeRole::bodySmall),
        1);
    auto *infoCard = new AppCard(infoBody);
    infoCard->setVariant(AppCardVariant::outlined);
    infoCard->setPadding(12);
    content->addWidget(infoCard);
    _list = new LazyRowColumn;
    _list->setObjectName(u"routineList"_s);
    _list->setSpacing(10);
    _list->setEstimatedRowHeight(190);
    // Runs for a row when the list needs its widget, so it reads _rows at that time. A row past
    // the end, or a page already destroyed, gets a blank widget instead of an index out of range.
    _list->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
        if (!self || row >= self->_rows.size())
            return new QWidget(parent);
        const Routine routine = self->_rows[row];
        const QString id = routine.id;
        // Taken for each card as it is built, so a card scrolled in later computes its next
        // session from that later time. Without a clock service the system time is used.
        const DateTime now = self->_clock ? self->_clock->now() : DateTime::now();
        return new RoutineCard(
            routine, now,
            [self, id] {
                if (self)
                    self->send(FitnessRoutineStartWorkoutRequested{id});
            },
            [self, id] {
                if (self)
                    self->send(FitnessRoutineEditRequested{id});
            },
            [self, routine] {
                // Passes the routine copied when the card was built, so the dialog names and
                // deletes the routine the user tapped even if _rows has changed since.
                if (self)
                    spawnReported(self->confirmDelete(routine));
            },
            parent);
    });
    content->addWidget(_list);
    // Room below the last card, clear of the floating button.
    content->addSpacing(100);
    content->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(centredColumn(column, 900), ScrollColumnBackground::transparent);
    scroll->setObjectName(u"routineListScroll"_s);
    auto *view = new QWidget;
    auto *viewColumn = new QVBoxLayout(view);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    viewColumn->setSpacing(0);
    // The task finishes as soon as the event is sent; it does not wait for the routines to load.
    // The new list arrives through the usual state change.
    auto *pull = new AppPullToRefresh(scroll, [self]() -> QCoro::Task<void> {
        if (self && self->_bloc)
            self->send(FitnessRoutineStarted{self->_bloc->state().userId});
        co_return;
    });
    viewColumn->addWidget(pull);
    viewColumn->addWidget(scroll, 1);
    return view;
}

void FitnessRoutinesPage::render(const FitnessRoutineState &state)
{
    // A draft takes precedence over the status: while one is open the editor stays, even if the
    // state is loading or the routine list is empty.
    const bool drafting = state.draft.has_value();
    _bar->titleText()->setText(drafting ? u"ویرایش برنامه من"_s : u"برنامه من"_s);
    if (AppText *subtitle = _bar->subtitleText()) {
        subtitle->setText(
            drafting
                ? u"فقط چیزی را ثبت کن که خودت یا مربی‌ات تعیین کرده‌اید"_s
                : u"برنامه‌های خودت؛ بدون برنامه‌سازی خودکار"_s);
    }
    _cancel->setVisible(drafting);
    _cancel->setEnabled(!state.busy());
    _add->setVisible(!drafting);
    _add->setEnabled(!state.busy());

    if (drafting) {
        const QString key = editorViewKey(state.draft->id);
        // For the same draft the existing editor is kept and only rendered again, so a state
        // change does not replace the fields the user is typing in.
        if (_switcher->stateKey() != key) {
            // Another draft: a fresh editor, its fields taken from the draft. The view that
            // leaves goes with its fade.
            _editor = new RoutineEditorView(_bloc, _clock);
            auto *column = new QWidget;
            auto *content = new QVBoxLayout(column);
            content->setContentsMargins(0, 0, 0, 32);
            content->addWidget(_editor);
            content->addStretch(1);
            QScrollArea *scroll = makeScrollColumn(centredColumn(column, 900), ScrollColumnBackground::transparent);
            scroll->setObjectName(u"routineEditorScroll"_s);
            // These widgets belong to the list side, which leaves with the switch below. The
            // pointers are cleared first so that the accessors and later renders do not reach
            // widgets on their way out.
            _stack = nullptr;
            _loading = _emptyView = _listView = nullptr;
            _empty = nullptr;
            _list = nullptr;
            _switcher->setState(key, scroll);
        }
        _editor->render(state);
        return;
    }
    if (_switcher->stateKey() != listViewKey()) {
        // The texts of a closed draft go with it.
        _editor = nullptr;
        _switcher->setState(listViewKey(), buildListSide());
    }
    // The spinner appears only when there is nothing to show. With five routines on screen, a
    // reload sets the status to loading but the list is not empty, so the cards stay in view.
    if (state.status == FitnessRoutineStatus::initial
        || (state.status == FitnessRoutineStatus::loading && state.routines.isEmpty())) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    if (state.routines.isEmpty()) {
        _stack->setCurrentWidget(_emptyView);
        return;
    }
    if (!_listView) {
        _listView = buildList();
        _stack->addWidget(_listView);
    }
    // Compares the shared storage of the two lists, not their elements, so an unchanged list costs
    // no reset and keeps its cards. Holding a copy in _shownRows keeps that storage alive, so its
    // address cannot be reused by a different list. Equal routines in separate storage still cause
    // a reset.
    if (!_shownRows || !state.routines.isSharedWith(*_shownRows)) {
        // Has to be assigned before resetRows, because the row factory reads _rows.
        _rows = state.routines;
        _shownRows = state.routines;
        _list->resetRows(int(_rows.size()));
    }
    _stack->setCurrentWidget(_listView);
}

void FitnessRoutinesPage::listen(const FitnessRoutineState &state)
{
    const bool started = state.startedWorkoutId != _lastStarted;
    const bool token = state.messageToken != _lastToken;
    // Stored before the early return, so the id going back to empty is noted as well. Otherwise
    // starting the same workout id again would look like no change.
    _lastStarted = state.startedWorkoutId;
    if (!started && !token)
        return;
    // Both remembered values are up to date before the first event is sent. Should the bloc report
    // a change from inside send, the nested listen finds nothing new and does not repeat the
    // effect.
    _lastToken = state.messageToken;
    if (started && state.startedWorkoutId) {
        // The id is consumed first, because the callback below takes the user away from this page.
        send(FitnessRoutineWorkoutNavigationConsumed{});
        if (_onOpenWorkout)
            _onOpenWorkout();
    }
    // The navigation's own consumption changes the id again: a text is shown once, for its token.
    if (!token)
        return;
    // A non-empty error wins over the message. An error that is set but empty falls through, so an
    // empty error with the message "saved" shows "saved"; with neither, the text is empty and
    // nothing is shown.
    const QString text =
        state.errorMessage && !state.errorMessage->isEmpty() ? *state.errorMessage : state.message.value_or(QString());
    if (text.isEmpty())
        return;
    AppFeedback::dismiss();
    SnackBarRequest request;
    request.text = text;
    request.duration = 3000ms;
    request.messageNumber = quint64(state.messageToken);
    if (state.deletedSnapshot) {
        // The snack bar can outlast this page, so its action holds the bloc weakly and does not
        // keep it alive. Undo does nothing once the bloc is gone or closed.
        const std::weak_ptr<FitnessRoutineBloc> bloc = _bloc;
        request.actionLabel = u"بازگردانی"_s;
        request.onAction = [bloc] {
            if (const auto machine = bloc.lock(); machine && !machine->isClosed())
                machine->add(FitnessRoutineUndoRequested{});
        };
    }
    AppFeedbackMessenger::of(this).showSnackBar(request);
    send(FitnessRoutineMessageConsumed{});
}

QCoro::Task<void> FitnessRoutinesPage::chooseOriginAndCreate()
{
    if (!_bloc || _bloc->state().busy())
        co_return;
    const QPointer<FitnessRoutinesPage> self(this);
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 560;
    options.maxHeight = 520;
    options.barrierLabel = u"بستن"_s;
    std::function<QWidget *()> builder = [] {
        auto *content = new QWidget;
        content->setObjectName(u"routineOriginChooser"_s);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(4, 0, 4, 8);
        column->setSpacing(12);
        AppText *line = appWrappedText(
            u"تارنل برنامه تولید نمی‌کند؛ فقط برنامه‌ای را که از قبل داری ثبت می‌کند."_s,
            TypeRole::bodySmall);
        line->setMuted(true);
        column->addWidget(line);
        const QPointer<QWidget> guard(content);
        // Makes the tap callback for one origin. The surface is looked up at the tap, since the
        // content is not yet inside it while the tiles are being built. The closing value must
        // hold a RoutineOrigin, the type requested from showAdaptiveQuickSurface below.
        const auto choose = [guard](RoutineOrigin origin) {
            return [guard, origin] {
                if (guard)
                    if (OverlaySurface *surface = OverlaySurface::of(guard))
                        surface->close(std::any(origin));
            };
        };
        column->addWidget(originTile(u"person_rounded"_s, u"برنامه خودم"_s,
                                     u"برنامه‌ای که خودت از قبل تعیین کرده‌ای"_s,
                                     choose(RoutineOrigin::userEntered)));
        column->addWidget(originTile(u"badge_outlined"_s, u"برنامه مربی"_s,
                                     u"برنامه‌ای که مربی برایت نوشته است"_s,
                                     choose(RoutineOrigin::trainerProvided)));
        // The sheet's bold title is the question.
        return new BottomSheetContainer(content, u"این برنامه از کجا آمده؟"_s, true, 0.8);
    };
    QCoro::Task<std::optional<RoutineOrigin>> shown =
        showAdaptiveQuickSurface<RoutineOrigin>(this, std::move(builder), options);
    const std::optional<RoutineOrigin> origin = co_await std::move(shown);
    // An empty origin means the chooser closed without a choice. The page may have been destroyed
    // while the coroutine was suspended, so self is tested before it is used.
    if (origin && self)
        self->send(FitnessRoutineCreateRequested{*origin});
}

// Takes the routine by value because the coroutine is suspended while the dialog is open. A
// reference into the list or a card could dangle by the time the answer arrives.
QCoro::Task<void> FitnessRoutinesPage::confirmDelete(Routine routine)
{
    const QPointer<FitnessRoutinesPage> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف برنامه؟"_s,
        u"«"_s + routine.title
            + u"» حذف می‌شود. جلسه‌های قبلی تمرین دست‌نخورده می‌مانند."_s,
        u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asked);
    if (confirmed && self)
        self->send(FitnessRoutineDeleteRequested{routine.id});
}

} // namespace vevuvi
