/*
 * Lays out the goals page once and then keeps it in step with two state machines, the goal bloc
 * and the partner cubit. A change in either, or a new ownership scope, leads to render(), which
 * works out from the current states which parts are visible and what they hold. Input goes the
 * other way, as events to the bloc, calls on the cubit or callbacks of the config, and its effect
 * comes back as a state change. Dialogs and refreshes are coroutines that can outlive the page, so
 * they check a QPointer to it before they use it again after a wait.
 */
#include "features/goals/ui/pages/goals_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/machine_port.h"
#include "core/shared/spawn.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_card_values.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/goals/ui/pages/goals_page_sections.h"
#include "features/goals/ui/widgets/goal_card.h"
#include "features/goals/ui/widgets/goal_partner_surface.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Callers must lay out the widget returned here and not the child: with a guide scope it is the
// anchor made around the child, without one it is the child itself.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

// The segment id is the enum's number as text, which the selector's callback turns back with
// toInt(), so both ends must keep the same form.
QString scopeId(GoalOwnershipScope scope)
{
    return QString::number(int(scope));
}

} // namespace

GoalOwnershipSelector::GoalOwnershipSelector(GoalOwnershipScope current, GoalPartnerOverview partner,
                                             std::function<void(GoalOwnershipScope)> onChanged, QWidget *parent)
    : QWidget(parent), _onChanged(std::move(onChanged))
{
    setObjectName(u"goal-ownership-selector"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The layout has to exist by now, because setState() adds the control to it.
    setState(current, partner);
}

// Builds the segmented control anew from the given scope and counts on each call. Without a
// partner space there is nothing to choose between, so the control is dropped and the selector
// takes no height.
void GoalOwnershipSelector::setState(GoalOwnershipScope current, GoalPartnerOverview partner)
{
    if (!partner.hasSpace) {
        delete _control;
        _control = nullptr;
        setFixedHeight(0);
        hide();
        return;
    }
    // setFixedHeight(0) set both the minimum and the maximum, so both are lifted here; otherwise
    // the selector would stay flat once a space appears.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const QList<AppSegment> segments{
        {scopeId(GoalOwnershipScope::personal), u"هدف‌های من"_s, u"person_rounded"_s},
        {scopeId(GoalOwnershipScope::shared), u"مشترک "_s + StringX::persianNumber(partner.sharedCount), std::nullopt},
        {scopeId(GoalOwnershipScope::partner), u"همراه "_s + StringX::persianNumber(partner.partnerCount),
         std::nullopt}};
    delete _control;
    _control = new AppSegmentedControl(
        segments, scopeId(current),
        [this](const QString &id) {
            if (_onChanged)
                _onChanged(GoalOwnershipScope(id.toInt()));
        },
        this);
    // A paused space still shows its counts, but the scope can't be switched from here.
    _control->setEnabled(!partner.paused);
    layout()->addWidget(_control);
    show();
}

// ---------------------------------------------------------------------------------------------

GoalsPage::GoalsPage(GoalsPageConfig config, std::shared_ptr<GoalBloc> bloc, std::shared_ptr<GoalPartnerCubit> partner,
                     std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _config(std::move(config)),
      _bloc(std::move(bloc)),
      _partner(std::move(partner)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _scope(_config.initialScope)
{
    // The order in which widgets join the column is their order on the page. Nearly all of them
    // are made here and kept, and render() only shows, hides and fills them.
    setObjectName(u"goals-page"_s);
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"goals-scroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The holder takes the viewport's width while the content inside it stops at maxContentWidth,
    // so a wide window doesn't stretch the cards.
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(holder);
    _content->setMaximumWidth(maxContentWidth);
    holderRow->addWidget(_content, 1, Qt::AlignTop);
    _column = new QVBoxLayout(_content);
    // The end keeps 104 free so that the floating button hides no card.
    _column->setContentsMargins(16, 12, 16, 104);
    _column->setSpacing(16);
    _scroll->setWidget(holder);
    // QScrollArea::setWidget() turns on the background fill of the widget it is given, so the
    // holder's fill can only be switched off after that call.
    _scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);

    _pull = new AppPullToRefresh(
        _scroll, [this]() -> QCoro::Task<void> { return refresh(); }, _content);
    _column->addWidget(_pull);

    _selector = new GoalOwnershipSelector(
        _scope, GoalPartnerOverview{}, [this](GoalOwnershipScope scope) { setOwnershipScope(scope); }, _content);
    _column->addWidget(anchored(u"goals.scope"_s, _config.guideScope, _selector));
    _selectorGap = new QWidget(_content);
    _selectorGap->setFixedHeight(4);
    _selectorGap->hide();
    _column->addWidget(_selectorGap);

    _skeleton = new LoadingState(std::nullopt, LoadingStateType::skeleton, 5, _content);
    _column->addWidget(_skeleton);
    // Just an empty place in the column; render() puts an ErrorState into it while loading has
    // failed and there are no goals to show.
    _error = new QWidget(_content);
    new QVBoxLayout(_error);
    _error->layout()->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_error);

    // The empty state and its suggestions, each of which starts a new goal.
    _empty = new QWidget(_content);
    _empty->setObjectName(u"goals-empty"_s);
    auto *emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(12);
    // Shared by the button of the empty state and the chips. The callback takes no argument, so a
    // chip's text isn't passed on with it.
    auto create = [this] {
        if (_config.onCreateGoal)
            _config.onCreateGoal();
    };
    emptyColumn->addWidget(new EmptyState(
        u"می‌خواهی به چه چیزی برسی؟"_s,
        u"هدفت را مشخص کن؛ تارنل کمک می‌کند آن را به کارها و عادت‌های قابل انجام تبدیل کنی."_s,
        u"explore_outlined"_s, u"ساخت اولین هدف"_s, create, _empty));
    auto *chips = new WrappingRow(8, _empty);
    chips->setObjectName(u"goals-empty-chips"_s);
    chips->setPacking(WrappingRow::Packing::centre);
    chips->setMaximumWidth(620);
    // Narrow windows wrap the chips instead of widening the page.
    chips->setMinimumWidth(1);
    for (const QString &text :
         {u"قبولی در آزمون"_s, u"شروع ورزش"_s, u"تکمیل پروژه"_s, u"پس‌انداز"_s, u"یادگیری زبان"_s}) {
        auto *chip = new AppSelectionChip(
            text, false, [create](bool) { create(); }, chips);
        chip->setIconName(u"add_rounded"_s);
        chips->addWidget(chip);
    }
    emptyColumn->addWidget(chips);
    emptyColumn->setAlignment(chips, Qt::AlignHCenter);
    _column->addWidget(_empty);

    _summary = new GoalsSummary(_content);
    _column->addWidget(anchored(u"goals.list"_s, _config.guideScope, _summary));
    _active = new GoalSection(u"هدف‌های فعال"_s, u"play_circle_rounded"_s, true, _content);
    _column->addWidget(_active);
    _decision = new GoalSection(u"نیازمند تصمیم"_s, u"pending_rounded"_s, true, _content);
    _decision->setSubtitle(u"پیش‌نویس‌ها و هدف‌های متوقف‌شده"_s);
    _column->addWidget(_decision);
    // Made by render() when the first finished goals arrive, because whether it starts expanded
    // depends on the other two sections. Until then it is null, and code that uses it has to
    // check.
    _finished = nullptr;
    _partnerArea = new QWidget(_content);
    new QVBoxLayout(_partnerArea);
    _partnerArea->layout()->setContentsMargins(0, 0, 0, 0);
    _partnerSurface = new GoalPartnerSurface(_partner, _scope, _clock, _partnerArea);
    _partnerArea->layout()->addWidget(_partnerSurface);
    _column->addWidget(_partnerArea);
    _column->addStretch(1);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"مسیرهای فردی و مشترک"_s;
    bar.icon = u"flag_rounded"_s;
    bar.helpTopicId = u"topic.goals"_s;
    // This button and the floating one below run the same action; updateCreateControl() shows one
    // of them at most.
    _barCreate = new AppIconButton(u"add_rounded"_s, u"هدف جدید"_s, [this] { createForCurrentScope(); });
    _barCreate->setObjectName(u"goals-bar-create"_s);
    bar.actions = {anchored(u"goals.create"_s, _config.guideScope, _barCreate)};
    _appBar = new CompactPageAppBar(u"هدف‌ها"_s, std::move(bar));
    _fab = new AppButton(AppButtonVariant::primary, u"هدف جدید"_s, [this] { createForCurrentScope(); });
    _fab->setObjectName(u"goals-fab"_s);
    _fab->setIconName(u"add_rounded"_s);
    _fab->setFullWidth(false);
    _fab->setFixedHeight(56);
    AppScaffoldOptions options;
    options.topBar = _appBar;
    options.floatingButton = anchored(u"goals.create"_s, _config.guideScope, _fab);
    // The first time the page is seen it rises into place.
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(u"feature:goals"_s, _scroll), options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onGoalState(); });
        // A message already in the state counts as told, so opening the page doesn't repeat one
        // from before.
        _lastMessageNumber = _bloc->state().messageNumber;
    }
    if (_partner)
        connect(_partner.get(), &StateMachineBase::changed, this, [this] { onPartnerState(); });
    // The signals only report later changes, so the present state is drawn by hand. render()
    // doesn't touch the create buttons, which is why they need their own call.
    render();
    updateCreateControl();
    // Opened by the start, the page paints its loading state first and reads the goals after.
    if (_bloc)
        FirstFrameGate::shared().whenOpen(this, [this] {
            // The gate may open some time after this was registered, so the bloc is checked again
            // for having been closed meanwhile.
            if (_bloc && !_bloc->isClosed())
                _bloc->add(GoalStarted{});
        });
}

// Tells a new partner message, an error before a notice when both are set, and then clears it in
// the cubit. A call that found a message returns without drawing, so the redraw is left to the
// next change; a call that found none goes on to render().
void GoalsPage::onPartnerState()
{
    const GoalPartnerState &state = _partner->state();
    if (state.errorMessage != _lastPartnerError || state.noticeMessage != _lastPartnerNotice) {
        const QString error = state.errorMessage.value_or(QString());
        const QString notice = state.noticeMessage.value_or(QString());
        AppFeedbackShowOptions options;
        options.feedbackKey = QString::fromUtf16(goalPartnerMessageKey);
        options.messageNumber = state.messageNumber;
        if (!error.isEmpty())
            AppFloatingFeedback::show(u"info_outline_rounded"_s, error, options);
        else if (!notice.isEmpty())
            AppFloatingFeedback::show(u"check_circle_rounded"_s, notice, options);
        if (state.errorMessage || state.noticeMessage) {
            _partner->clearMessages();
            return;
        }
        _lastPartnerError = state.errorMessage;
        _lastPartnerNotice = state.noticeMessage;
    }
    render();
}

GoalsPage::~GoalsPage() = default;

DateTime GoalsPage::now() const
{
    return _clock->now();
}

// Choosing the current scope again does nothing, which spares a rebuild of the selector and
// sections. The create buttons are updated as well, since their label and visibility depend on the
// scope.
void GoalsPage::setOwnershipScope(GoalOwnershipScope scope)
{
    if (scope == _scope)
        return;
    _scope = scope;
    render();
    updateCreateControl();
}

// Gives the create button on offer, or null in the partner scope. It repeats the conditions of
// updateCreateControl(), so the two have to change together.
QWidget *GoalsPage::createControl() const
{
    if (_scope == GoalOwnershipScope::partner)
        return nullptr;
    return AppBreakpoints::isDesktop(this) ? static_cast<QWidget *>(_barCreate) : _fab;
}

// Lists the sections in page order. isHidden() asks only about the section's own flag, so the
// answer also holds while the page itself isn't on screen yet, when isVisible() would be false.
QList<GoalSection *> GoalsPage::sections() const
{
    QList<GoalSection *> shown;
    for (GoalSection *section : {_active, _decision, _finished}) {
        if (section && !section->isHidden())
            shown.append(section);
    }
    return shown;
}

// Looks through the shown sections only, so a goal whose section is hidden, as in the shared and
// partner scopes, gives null.
GoalCard *GoalsPage::cardFor(const QString &goalId) const
{
    for (GoalSection *section : sections()) {
        if (GoalCard *card = section->cardFor(goalId))
            return card;
    }
    return nullptr;
}

void GoalsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can cross the desktop breakpoint, which moves the create action between the app bar
    // and the floating button.
    updateCreateControl();
}

// Sets the label on both buttons but shows one at most. In the shared scope on a desktop width,
// for example, both read as a shared goal, the bar button is visible and the floating one hidden;
// in the partner scope both are hidden.
void GoalsPage::updateCreateControl()
{
    const bool offered = _scope != GoalOwnershipScope::partner;
    const bool desktop = AppBreakpoints::isDesktop(this);
    const QString label = _scope == GoalOwnershipScope::shared ? u"هدف مشترک"_s : u"هدف جدید"_s;
    _barCreate->setToolTip(label);
    _barCreate->setAccessibleName(label);
    _fab->setLabel(label);
    _barCreate->setVisible(offered && desktop);
    _fab->setVisible(offered && !desktop);
}

void GoalsPage::createForCurrentScope()
{
    switch (_scope) {
    case GoalOwnershipScope::personal:
        if (_config.onCreateGoal)
            _config.onCreateGoal();
        break;
    case GoalOwnershipScope::shared:
        spawnReported(GoalPartnerSurface::showCreateSharedGoal(this, _partner, _clock));
        break;
    // Nothing is created in the partner's name; the case completes the switch, and both buttons
    // are hidden in this scope.
    case GoalOwnershipScope::partner:
        break;
    }
}

void GoalsPage::onGoalState()
{
    const GoalState &state = _bloc->state();
    // Each new message number is told, also a text the same as the last one.
    if (state.messageNumber != _lastMessageNumber) {
        _lastMessageNumber = state.messageNumber;
        // The state's own message goes before the failure's text. With neither, nothing is shown,
        // though the number already counts as told.
        const QString text = state.message.value_or(state.failure ? state.failure->message() : QString());
        if (!text.isEmpty())
            AppFeedbackMessenger::of(this).showSnackBar({.text = text, .messageNumber = state.messageNumber});
    }
    render();
}

// Draws the page from the two current states and the scope, keeping nothing from the call before
// except the widgets, so it can run after any change and in any order. Outside the personal scope,
// or with no goals, it returns before the sections are filled.
void GoalsPage::render()
{
    const bool personal = _scope == GoalOwnershipScope::personal;
    _partnerArea->setVisible(!personal);
    // Without a cubit a default state stands in, so the reads below need no null check. The bloc's
    // state is handled the same way.
    const GoalPartnerState partner = _partner ? _partner->state() : GoalPartnerState{};
    _selector->setState(_scope,
                        GoalPartnerOverview{partner.space.has_value(), partner.isPaused(),
                                            int(partner.sharedGoals.size()), int(partner.receivedGoals.size())});
    _selectorGap->setVisible(partner.space.has_value());
    _partnerSurface->setScope(_scope);
    const GoalState state = _bloc ? _bloc->state() : GoalState{};
    // The initial status counts as loading, so the skeleton is there before the first event is
    // sent. It needs an empty list too: a reload with goals present leaves them on screen.
    const bool loading = state.status == GoalViewStatus::loading || state.status == GoalViewStatus::initial;
    const bool empty = state.goals.isEmpty();
    _skeleton->setVisible(personal && loading && empty);
    const bool failed = personal && state.status == GoalViewStatus::failure && empty;
    // The error view is built on entering the failed case and dropped on leaving it. Redraws in
    // between keep the same widget and the text it was made with.
    if (failed && !_errorState) {
        _errorState = new ErrorState(
            u"هدف‌ها بارگیری نشدند"_s,
            state.failure ? state.failure->message()
                          : u"در خواندن هدف‌ها مشکلی پیش آمد. دوباره تلاش کن."_s,
            u"تلاش دوباره"_s, [this] { spawnReported(refresh()); }, false, _error);
        _error->layout()->addWidget(_errorState);
    } else if (!failed && _errorState) {
        // The retry button's own click can lead here through refresh(), so the widget is left to
        // the event loop and not destroyed inside its callback.
        _errorState->deleteLater();
        _errorState = nullptr;
    }
    _error->setVisible(failed);
    const bool listed = personal && !empty;
    _empty->setVisible(personal && !loading && !failed && empty);
    _summary->setVisible(listed);
    if (!listed) {
        _active->hide();
        _decision->hide();
        if (_finished)
            _finished->hide();
        return;
    }
    // One reading of the clock serves the summary and the sections, so a redraw around midnight
    // can't judge them by different days.
    const DateTime at = now();
    _summary->setGoals(state.goals, at);

    GoalSection::Actions actions;
    actions.onOpen = _config.onOpenGoal;
    const bool busy = state.status == GoalViewStatus::loading || state.status == GoalViewStatus::saving;
    // While goals load or save, the cards are given no delete action. Each render() passes the
    // actions afresh, so it returns with the next state that isn't busy.
    if (!busy) {
        QPointer<GoalsPage> self(this);
        actions.onDelete = [self](const Goal &goal) {
            if (self)
                spawnReported(self->confirmDelete(goal));
        };
    }
    if (_partner) {
        QPointer<GoalsPage> self(this);
        actions.onToggleShare = [self](const QString &goalId) {
            if (self && self->_partner)
                spawnBestEffort(self->_partner->togglePersonalGoalVisibility(goalId));
        };
    }
    const auto itemsOf = [&state, &partner](const QList<Goal> &goals) {
        QList<GoalSection::Item> items;
        for (const Goal &goal : goals) {
            // The last flag needs three things at once: a partner space, one that isn't paused,
            // and an own share item for this goal.
            GoalSection::Item item{goal, std::nullopt, partner.isPersonalGoalShared(goal.id()),
                                   partner.space && !partner.isPaused() && partner.ownShareItemFor(goal.id())};
            // A goal with no entry in the map keeps an unset ratio, which stays distinct from a
            // progress of zero.
            if (const auto it = state.progressByGoalId.constFind(goal.id()); it != state.progressByGoalId.cend())
                item.progressRatio = it->resultRatio;
            items.append(item);
        }
        return items;
    };
    // These three calls sort the goals into sections by status. A status named in none of them
    // would leave its goals out of every section, though the summary, which gets the whole list,
    // would still receive them.
    const QList<Goal> active = goals_overview::withStatuses(state.goals, {GoalStatus::active});
    const QList<Goal> decision = goals_overview::withStatuses(state.goals, {GoalStatus::paused, GoalStatus::draft});
    const QList<Goal> finished =
        goals_overview::withStatuses(state.goals, {GoalStatus::completed, GoalStatus::abandoned, GoalStatus::archived});
    _active->setVisible(!active.isEmpty());
    _active->setSubtitle(StringX::toPersianDigits(QString::number(active.size())) + u" مقصد در حال حرکت"_s);
    _active->setItems(itemsOf(active), actions, at);
    _decision->setVisible(!decision.isEmpty());
    _decision->setItems(itemsOf(decision), actions, at);
    if (!finished.isEmpty() && !_finished) {
        // Expanded at first only when nothing else is listed.
        _finished = new GoalSection(u"پایان‌یافته‌ها"_s, u"inbox_rounded"_s,
                                    active.isEmpty() && decision.isEmpty(), _content);
        _finished->setSubtitle(u"تکمیل‌شده، کنارگذاشته‌شده و بایگانی‌شده"_s);
        // Taking the partner area's index puts the section right after the decision section: the
        // area sits at 9, the new section takes 9 and the area moves to 10. Adding at the end
        // would place it below the partner area and the stretch.
        _column->insertWidget(_column->indexOf(_partnerArea), _finished);
    }
    if (_finished) {
        // Once made, the section is kept; when no finished goals are left it is hidden and given
        // an empty list.
        _finished->setVisible(!finished.isEmpty());
        _finished->setItems(itemsOf(finished), actions, at);
    }
}

// Takes the goal by value, because the coroutine still needs its id after the dialog closes, when
// the card that passed it may be gone.
QCoro::Task<void> GoalsPage::confirmDelete(Goal goal)
{
    QPointer<GoalsPage> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف دائمی هدف؟"_s,
        u"هدف «"_s + goal.title() + u"»"_s
            + u"، مرحله‌ها و تاریخچه آن حذف می‌شوند. کارها و عادت‌ها باقی می‌مانند و فقط اتصالشان به این هدف برداشته می‌شود."_s,
        u"حذف دائمی"_s, u"انصراف"_s, false, ConfirmationTone::destructive);
    const bool confirmed = co_await std::move(asked);
    // While the dialog was open the page may have been destroyed or the bloc closed, so the page
    // is tested first and its members are then reached through the guard.
    if (!confirmed || !self || !self->_bloc || self->_bloc->isClosed())
        co_return;
    self->_bloc->add(GoalDeleteRequested{goal.id()});
}

// Reloads what the current scope shows and ends when that is done, so a caller can wait on it. The
// personal scope loads the partner data first and then the goals; the other two load only the
// partner data.
QCoro::Task<void> GoalsPage::refresh()
{
    QPointer<GoalsPage> self(this);
    if (_scope != GoalOwnershipScope::personal) {
        if (std::shared_ptr<GoalPartnerCubit> partner = _partner) {
            QCoro::Task<void> loading = partner->load(true);
            co_await std::move(loading);
        }
        co_return;
    }
    // This local pointer keeps the bloc object alive through the waits even if the page goes away.
    // Being closed is a separate matter and is checked again after the partner load.
    std::shared_ptr<GoalBloc> bloc = _bloc;
    if (!bloc || bloc->isClosed())
        co_return;
    if (std::shared_ptr<GoalPartnerCubit> partner = _partner) {
        QCoro::Task<void> loading = partner->load(true);
        co_await std::move(loading);
        if (!self || bloc->isClosed())
            co_return;
    }
    bloc->add(GoalStarted{});
    // The pull stays until the goals are loaded or failed.
    QPointer<GoalBloc> watched(bloc.get());
    // A change is awaited before the status is read, because the status at this point may be left
    // from an earlier load. A change to loading goes round again; one to failure ends the wait.
    do {
        co_await qCoro(watched.data(), &StateMachineBase::changed);
        if (!self || !watched)
            co_return;
    } while (watched->state().status == GoalViewStatus::loading || watched->state().status == GoalViewStatus::initial);
}

} // namespace vevuvi
