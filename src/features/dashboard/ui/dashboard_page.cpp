/*
 * Builds the daily dashboard from the states of shared machines and rebuilds it when something
 * that shapes the layout changes. The constructor reads the present states, connects to their
 * change signals and renders once; startMachines() sends the loading events later, after a first
 * paint or a short time limit. Changes, resizes and new inputs lead to render(), which picks a
 * view, compares a signature of the layout with the last one and, if they differ or it is forced,
 * deletes the widget tree and builds a new one. The action and schedule sections are taken out
 * first and used again, so they keep their state. A page covered in a shown window puts its render
 * off until showEvent(). User actions leave through the callbacks in the inputs, mostly copied
 * into the cards.
 */
#include "features/dashboard/ui/dashboard_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/events/event_bus.h"
#include "core/network/client_device_metadata.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/ui/app_update_banner.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/ui/today_action_section.h"
#include "features/dashboard/ui/today_capabilities.h"
#include "features/dashboard/ui/today_cards.h"
#include "features/dashboard/ui/today_header.h"
#include "features/dashboard/ui/today_schedule_section.h"
#include "features/education/domain/education_study_session.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/stories/domain/story_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Whether `page` lies hidden in a shown window: under a page pushed over it, or in a tab not
// shown.
bool coveredInShownWindow(const QWidget *page)
{
    // window() returns the page itself when it has no parent window, so a page that is its own
    // window never counts as covered, even before it is shown.
    const QWidget *window = page->window();
    return !page->isVisible() && window != page && window->isVisible();
}

// Runs `start` once, on the turn after the first frame painted inside `page`; at once for a
// page that is not shown on the next turn, and at the latest after half a second. A page
// covered in a shown window waits for the window's next frame (the page over it painted
// first), again at the latest after half a second.
class AfterFirstPaint final : public QObject {
public:
    // The page is the QObject parent, so this object and its timers go with the page, and `start`
    // does not run after that.
    AfterFirstPaint(QWidget *page, std::function<void()> start)
        : QObject(page), _page(page), _start(std::move(start)), _latest(new QTimer(this))
    {
        // The filter sits on the application because paint events go to the child widgets that
        // draw, and a filter on the page alone would not see them.
        qApp->installEventFilter(this);
        // The page is usually still hidden while it is being constructed. Waiting one turn lets
        // the caller show it before its visibility is judged.
        QTimer::singleShot(0, this, [this] {
            if (!_page->isVisible())
                fire();
        });
        _latest->setSingleShot(true);
        connect(_latest, &QTimer::timeout, this, [this] { fire(); });
        _latest->start(500);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application filter also sees events for objects that are not widgets; the type check
        // makes the cast below valid.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            const bool inPage = widget == _page || _page->isAncestorOf(widget);
            // The second half counts only after fire() has found the page covered. Then a paint of
            // some other widget in the same window is enough, since the page itself will not
            // paint.
            if (inPage || (_afterWindowFrame && widget->window() == _page->window())) {
                // The filter goes at the first match, so one paint queues one call. The event has
                // not reached its widget yet at this point; the zero timer lets that paint finish
                // before fire() runs.
                qApp->removeEventFilter(this);
                _afterWindowFrame = false;
                QTimer::singleShot(0, this, [this] { fire(); });
            }
        }
        // Paint events are watched, not consumed; returning true would stop them from reaching
        // their widgets.
        return false;
    }

private:
    // Reached from the first turn check, a paint or the time limit, in whatever order they come.
    // Example: a page in a covered tab comes here on the next turn, finds itself covered and
    // waits; the window then paints and the second call starts the work, or the timer does so 500
    // ms later. Calls after that find _done set.
    void fire()
    {
        if (_done)
            return;
        if (!_waited && coveredInShownWindow(_page)) {
            // The first frame of the page over it comes first.
            _waited = true;
            _afterWindowFrame = true;
            qApp->installEventFilter(this);
            // Starting a running timer sets it back to the full 500 ms, so the wait for the
            // window's frame has its own limit, counted from here.
            _latest->start(500);
            return;
        }
        _done = true;
        qApp->removeEventFilter(this);
        // Moved to a local because start() may delete the page and this object with it. The
        // running function then still has an owner, and no member is touched after the call.
        const std::function<void()> start = std::move(_start);
        deleteLater();
        start();
    }

    QWidget *_page;
    std::function<void()> _start;
    QTimer *_latest;
    bool _afterWindowFrame = false;
    // Limits the extra wait to one, so a page that stays covered still starts.
    bool _waited = false;
    bool _done = false;
};

// The object needs no owner here: it deletes itself once it has fired, or goes with the page
// before that.
void startAfterFirstPaint(QWidget *page, std::function<void()> start)
{
    new AfterFirstPaint(page, std::move(start));
}

constexpr int contentMaxWidth = 1600;

// Wraps the card in a holder whose stretches above and below keep it in the vertical middle. The
// result has no parent yet, so the caller has to put it into a layout.
QWidget *centredCard(QWidget *child)
{
    auto *card = new AppCard(child);
    card->setVariant(AppCardVariant::glass);
    card->setRadius(14);
    card->setPadding(24);
    card->setMaximumWidth(420);
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

// The first load runs: a progress ring over "در حال آماده‌سازی داشبورد…".
QWidget *loadingState()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(14);
    column->addWidget(new AppProgressRing(32, 3), 0, Qt::AlignHCenter);
    auto *text = new AppText(u"در حال آماده‌سازی داشبورد…"_s, TypeRole::bodyMedium);
    text->setObjectName(u"dashboard-loading-text"_s);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    QWidget *view = centredCard(body);
    view->setObjectName(u"dashboard-loading"_s);
    return view;
}

// Shown when the machine neither holds a dashboard nor reports loading or failure, so there is no
// message to display, just a retry.
QWidget *recoveryState(std::function<void()> retry)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(10);
    auto *title = new AppText(u"اطلاعات داشبورد هنوز آماده نشده"_s, TypeRole::titleMedium);
    title->setObjectName(u"dashboard-recovery-title"_s);
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    auto *line = new AppText(u"برای بارگذاری دوباره تلاش کن."_s, TypeRole::bodyMedium);
    line->setMuted(true);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addWidget(line);
    auto *button = new PrimaryButton(u"تلاش دوباره"_s, std::move(retry));
    button->setObjectName(u"dashboard-recovery-retry"_s);
    button->setIconName(u"refresh_rounded"_s);
    button->setFullWidth(false);
    column->addWidget(button, 0, Qt::AlignHCenter);
    QWidget *view = centredCard(body);
    view->setObjectName(u"dashboard-recovery"_s);
    return view;
}

// Stands in for an opener that was not given: it completes at once, so the caller's co_await goes
// straight on.
QCoro::Task<void> noWait(QString)
{
    co_return;
}

// Both arguments are taken by value, so the coroutine frame keeps the navigation service alive
// until the opened page closes. Without a service it completes at once.
QCoro::Task<void> pushAndAwaitClose(std::shared_ptr<NavigationService> navigation, QString path)
{
    if (!navigation)
        co_return;
    QCoro::Task<std::any> closed = navigation->pushNamed(std::move(path));
    co_await std::move(closed);
}

// Fills what the page can take from its context.
DashboardPageInputs completed(DashboardPageInputs inputs)
{
    // Fills gaps only: a user id or an opener given by the caller is kept.
    if (inputs.userId.isEmpty())
        inputs.userId = orLocalUser(inputs.context.userKey);
    if (!inputs.openAwaitingClose) {
        std::shared_ptr<NavigationService> navigation = inputs.context.navigation;
        // Captures the service pointer and not `inputs`, which is a local of this function and
        // would be gone when the opener is called.
        inputs.openAwaitingClose = [navigation](QString path) {
            return pushAndAwaitClose(navigation, std::move(path));
        };
    }
    return inputs;
}

// Feature and section id together, so two features can use the same section id without sharing an
// entry in _started.
std::pair<QString, QString> keyOf(const TodaySection &section)
{
    return {section.featureId, section.id};
}

} // namespace

// Looked up once in the constructor and held as long as the page lives. A scope may not provide
// one of them, so the page tests for null before it reads a state.
struct DashboardPage::Machines {
    std::shared_ptr<DashboardBloc> dashboard;
    std::shared_ptr<TaskBloc> tasks;
    std::shared_ptr<HabitBloc> habits;
    std::shared_ptr<CalendarBloc> calendar;
    std::shared_ptr<FocusBloc> focus;
    std::shared_ptr<EnergyBloc> energy;
    std::shared_ptr<AccountAvatarCubitPort> avatar;
};

DashboardPage::DashboardPage(DashboardPageInputs inputs, Services services, QWidget *parent)
    : QWidget(parent),
      _inputs(completed(std::move(inputs))),
      _services(std::move(services)),
      _m(std::make_unique<Machines>()),
      _root(new QVBoxLayout(this))
{
    setObjectName(u"dashboard-page"_s);
    _root->setContentsMargins(0, 0, 0, 0);
    // Has to come before render() and startMachines(): isEvening(), todayContext() and the habit
    // start call the clock without a null check.
    if (!_services.clock)
        _services.clock = SystemClockService::shared();
    const PageContext &context = _inputs.context;
    _m->dashboard = scopedMachine<DashboardBloc>(context);
    _m->tasks = scopedMachine<TaskBloc>(context);
    _m->habits = scopedMachine<HabitBloc>(context);
    _m->calendar = scopedMachine<CalendarBloc>(context);
    _m->focus = scopedMachine<FocusBloc>(context);
    _m->energy = scopedMachine<EnergyBloc>(context);
    _m->avatar = scopedMachine<AccountAvatarCubitPort>(context);
    if (_m->dashboard)
        connect(_m->dashboard.get(), &StateMachineBase::changed, this, &DashboardPage::onDashboardChanged);
    if (_m->energy) {
        // The check-in and saving flag present now are the baseline for onEnergyChanged(). Without
        // it, a check-in that was loaded before this page was built would look new and cause a
        // refresh.
        const EnergyState &energy = _m->energy->state();
        _lastCheckInId = energy.lastCheckIn ? std::optional(energy.lastCheckIn->id) : std::nullopt;
        _energySaving = energy.status == EnergyViewStatus::saving;
        connect(_m->energy.get(), &StateMachineBase::changed, this, &DashboardPage::onEnergyChanged);
    }
    if (_m->focus) {
        const FocusState &focus = _m->focus->state();
        _focusShown = focus.activeSession && focus.timer;
        connect(_m->focus.get(), &StateMachineBase::changed, this, &DashboardPage::onFocusChanged);
    }
    if (_m->avatar)
        connect(_m->avatar.get(), &StateMachineBase::changed, this, &DashboardPage::refreshHeader);
    if (_m->tasks) {
        // Starts from the message number already reached, so a failure from before this page
        // existed is not told again.
        _taskWatch = {_m->tasks->state().messageNumber, _m->tasks->state().status == TaskViewStatus::saving};
        connect(_m->tasks.get(), &StateMachineBase::changed, this, [this] {
            const TaskState &s = _m->tasks->state();
            reportFailedSave(_taskWatch, u"today:task-failure"_s, s.messageNumber, s.status == TaskViewStatus::saving,
                             s.status == TaskViewStatus::failure ? s.failure : std::nullopt);
        });
    }
    if (_m->habits) {
        _habitWatch = {_m->habits->state().messageNumber, _m->habits->state().status == HabitViewStatus::saving};
        connect(_m->habits.get(), &StateMachineBase::changed, this, [this] {
            const HabitState &s = _m->habits->state();
            reportFailedSave(_habitWatch, u"today:habit-failure"_s, s.messageNumber,
                             s.status == HabitViewStatus::saving,
                             s.status == HabitViewStatus::failure ? s.failure : std::nullopt);
        });
    }
    // During the start the task store is read after the first frame, which shows the loading
    // state; a page built later lists its tasks at once.
    if (_services.tasks && FirstFrameGate::shared().isOpen())
        _services.tasks->start();
    // Forced, so the first build does not depend on the signature. If the parent's window is
    // already shown while the page is hidden, this only notes a deferred render for showEvent().
    render(true);
    // The first frame paints from what the machines hold (loading rows until they load).
    startAfterFirstPaint(this, [self = QPointer<DashboardPage>(this)] {
        if (self)
            self->startMachines();
    });
}

// A view other than content leaves these two sections without a parent, so nothing else would
// delete them. When they do have a parent, deleting them here takes them out of its children, so
// they are not deleted twice.
DashboardPage::~DashboardPage()
{
    delete _actionSection;
    delete _scheduleSection;
}

// ---- Starting ----

void DashboardPage::startMachines()
{
    // Covers the store that the constructor left alone because the first frame had not been drawn
    // yet.
    if (_services.tasks)
        _services.tasks->start();
    if (_m->tasks && !_m->tasks->isClosed())
        _m->tasks->add(TaskStarted{});
    if (_m->habits && !_m->habits->isClosed())
        _m->habits->add(HabitStarted{_services.clock->now()});
    // Null means that there is no earlier list to compare with, so each shown section that has a
    // start is started.
    startSections(nullptr);
    if (_firstPassDone)
        return;
    _firstPassDone = true;
    if (_m->dashboard && !_m->dashboard->isClosed()) {
        // With a dashboard already held the content view is on screen, so a refresh is asked for
        // in place of a first load.
        if (!_m->dashboard->state().dashboard)
            _m->dashboard->add(DashboardStarted{_inputs.userId});
        else
            _m->dashboard->add(DashboardRefreshRequested{_inputs.userId});
    }
}

// `before` is the list of shown features from before a change. A section shown now but not with
// `before` starts, one shown with both keeps its entry, and one no longer shown loses it.
void DashboardPage::startSections(const QStringList *before)
{
    if (!_services.sections)
        return;
    for (const TodaySection &section : _services.sections->sections()) {
        if (!section.start)
            continue;
        // Dropping the entry releases the page's hold on what the start made; turning the section
        // on again starts it afresh.
        if (!section.showsWith(_inputs.shownInToday)) {
            _started.erase(keyOf(section));
            continue;
        }
        // At the start every shown section starts; later only one turned on.
        if (before && section.showsWith(*before))
            continue;
        // The right side is evaluated before the entry is created, so a section that has just been
        // turned on gets a context with no started object.
        _started[keyOf(section)] = section.start(todayContext(section));
    }
}

// Looks at the section id alone, whichever feature it belongs to. An entry whose start returned
// nothing does not count.
bool DashboardPage::hasStarted(const QString &id) const
{
    for (const auto &[key, made] : _started) {
        if (key.second == id && made)
            return true;
    }
    return false;
}

// Made anew for each start and each build, so the day is the current one and the started object is
// the one startSections() last stored for this section.
TodayContext DashboardPage::todayContext(const TodaySection &section) const
{
    TodayContext context;
    context.page = _inputs.context;
    context.container = _services.container;
    context.clock = _services.clock;
    context.day = _services.clock->now();
    context.userId = _inputs.userId;
    context.gender = _inputs.gender;
    const auto started = _started.find(keyOf(section));
    if (started != _started.end())
        context.started = started->second;
    context.open = _inputs.open;
    context.openAwaitingClose = _inputs.openAwaitingClose;
    context.startFocus = _inputs.startFocus;
    context.moves = {
        {u"trip"_s, _inputs.openTrip}, {u"book"_s, _inputs.openBook}, {u"book.focus"_s, _inputs.readBookWithFocus}};
    return context;
}

// Builds the shown cards of one slot, in the order the registry gives them. They have no place in
// a layout yet, so the caller must add them all. A section whose build returns null is left out.
std::vector<QWidget *> DashboardPage::buildSlot(TodaySlot slot) const
{
    std::vector<QWidget *> built;
    if (!_services.sections)
        return built;
    for (const TodaySection *section : _services.sections->inSlot(slot)) {
        if (!section->build || !section->showsWith(_inputs.shownInToday))
            continue;
        if (QWidget *card = section->build(todayContext(*section))) {
            // bodyOrder() lists cards by object name, so the id becomes the name. A section
            // without an id leaves the card's own name as it is.
            if (slot != TodaySlot::summary && !section->id.isEmpty())
                card->setObjectName(section->id);
            built.push_back(card);
        }
    }
    return built;
}

// The order matters. The old list is saved before the inputs are replaced, and the sections start
// before the render so their cards can use what the start made. The render is forced because the
// signature does not cover callbacks or the display name.
void DashboardPage::setInputs(DashboardPageInputs inputs)
{
    const QStringList before = _inputs.shownInToday;
    _inputs = completed(std::move(inputs));
    startSections(&before);
    render(true);
}

// ---- Refresh triggers ----

void DashboardPage::refresh()
{
    // Only sends the request; the page changes later, when the machine reports a new state.
    sendToMachine(_m->dashboard, DashboardRefreshRequested{_inputs.userId});
}

// The retry of both the failure and the recovery view. It asks for a first load again, since
// neither view has a dashboard to refresh.
void DashboardPage::started()
{
    sendToMachine(_m->dashboard, DashboardStarted{_inputs.userId});
}

// The page may be deleted while the check-in is open, so after the wait it is reached only through
// the guarded pointer. The refresh comes on every close, whether or not something was saved.
QCoro::Task<void> DashboardPage::openMorningCheckIn()
{
    QPointer<DashboardPage> self(this);
    // A copy in the coroutine frame, because setInputs() can replace _inputs while the check-in
    // page is still open.
    auto open = _inputs.openAwaitingClose ? _inputs.openAwaitingClose : noWait;
    QCoro::Task<void> closed = open(u"/energy/check-in"_s);
    co_await std::move(closed);
    if (self)
        self->refresh();
}

void DashboardPage::onDashboardChanged()
{
    render();
}

// Two things call for a refresh: another check-in id, or a save that ended well. The second
// catches an edit that keeps its id: saving then ready with the same id refreshes, while saving
// then any status but ready does not. If both hold for one change, one request is sent.
void DashboardPage::onEnergyChanged()
{
    const EnergyState &energy = _m->energy->state();
    const std::optional<QString> id = energy.lastCheckIn ? std::optional(energy.lastCheckIn->id) : std::nullopt;
    const bool wasSaving = _energySaving;
    _energySaving = energy.status == EnergyViewStatus::saving;
    bool refreshes = false;
    if (id != _lastCheckInId) {
        _lastCheckInId = id;
        refreshes = true;
    }
    if (wasSaving && energy.status == EnergyViewStatus::ready && energy.lastCheckIn)
        refreshes = true;
    if (refreshes)
        refresh();
    // Follows even without a refresh. The check-in card takes the energy machine's values first,
    // so it can show them before the dashboard has reloaded.
    render();
}

// Tells a failure once, when a save ends with a new message number. Example: from {3, not saving},
// a state (3, saving) is silent, (4, not saving, failure) is shown, and (4, not saving, failure)
// again is silent. Both watch fields move on before the early return, so a silent state is
// remembered too.
void DashboardPage::reportFailedSave(SaveWatch &watch, const QString &feedbackKey, quint64 messageNumber, bool saving,
                                     const std::optional<Failure> &failure)
{
    const bool ended = watch.saving && !saving;
    watch.saving = saving;
    // A state delivered again carries a number already told.
    const bool told = messageNumber == std::exchange(watch.messageNumber, messageNumber);
    if (told || !ended || !failure || failure->message().trimmed().isEmpty())
        return;
    AppFeedbackShowOptions options;
    options.feedbackKey = feedbackKey;
    options.messageNumber = messageNumber;
    AppFloatingFeedback::show(u"info_outline_rounded"_s, failure->message(), options);
}

// Only the card's coming and going matters to the layout. The card is given the machine itself, so
// other focus changes end here without a render.
void DashboardPage::onFocusChanged()
{
    const FocusState &focus = _m->focus->state();
    const bool shown = focus.activeSession && focus.timer;
    if (shown == _focusShown)
        return;
    _focusShown = shown;
    render();
}

// ---- Layout ----

AppWindowClass DashboardPage::windowClass() const
{
    // Goes by the page's own width, not the window's, so space taken by a side bar is not counted.
    return AppBreakpoints::windowClassFor(width());
}

bool DashboardPage::isWideLayout() const
{
    const AppWindowClass c = windowClass();
    return c == AppWindowClass::expanded || c == AppWindowClass::wide;
}

// True from 18:00 to 23:59; at midnight the hour is 0 and it turns false. Nothing here watches the
// clock, so a change shows at the next render.
bool DashboardPage::isEvening() const
{
    return _services.clock->now().hour() >= 18;
}

// Gives {5, 8} or, in the widest class, {4, 9}; {0, 0} when the body is a single column or not
// built.
std::pair<int, int> DashboardPage::columnStretch() const
{
    if (!_columns || !_actionsColumn || !_scheduleColumn)
        return {0, 0};
    return {_columns->stretch(_columns->indexOf(_actionsColumn)),
            _columns->stretch(_columns->indexOf(_scheduleColumn))};
}

// Walks the body's layouts depth first. A column gives its own name and then those of its
// children; other named widgets are listed without looking inside, and unnamed ones are skipped.
// In the single-column layout the three column pointers are null and match nothing.
QStringList DashboardPage::bodyOrder() const
{
    QStringList names;
    if (!_body)
        return names;
    std::function<void(QLayout *)> walk = [&](QLayout *layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *w = item->widget()) {
                if (w == _actionsColumn || w == _scheduleColumn || w == _sideColumn) {
                    names << w->objectName();
                    if (w->layout())
                        walk(w->layout());
                } else if (!w->objectName().isEmpty()) {
                    names << w->objectName();
                }
            } else if (QLayout *inner = item->layout()) {
                walk(inner);
            }
        }
    };
    walk(_body->layout());
    return names;
}

// Comes with each step of a resize, but the signature holds the window class and not the width, so
// a rebuild follows only when the class changes.
void DashboardPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    render();
}

void DashboardPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The pending request is cleared before render() runs, so it is served once.
    if (const std::optional<bool> force = std::exchange(_deferredRender, std::nullopt))
        render(*force);
}

// The energy machine's check-in goes before the copy in the dashboard, which may be older until a
// refresh has come back.
std::optional<MorningCheckIn> DashboardPage::shownCheckIn() const
{
    if (_m->energy && _m->energy->state().lastCheckIn)
        return _m->energy->state().lastCheckIn;
    if (_m->dashboard && _m->dashboard->state().dashboard)
        return _m->dashboard->state().dashboard->morningCheckIn;
    return std::nullopt;
}

// Joins what decides the content layout into one string, so render() can skip a build that would
// give the same page. A new value that affects the layout must be added here, or the page will
// keep its old widgets until a forced render. It reads _view, which render() sets first.
QString DashboardPage::buildSignature() const
{
    const DashboardState state = _m->dashboard ? _m->dashboard->state() : DashboardState{};
    QStringList parts;
    parts << QString::number(int(_view));
    if (_view == View::failure)
        parts << (state.failure ? state.failure->message() : QString());
    // The loading and recovery views have no variable parts, and the failure view only its
    // message, so their signatures end here.
    if (_view != View::content)
        return parts.join(u'|');
    const AppWindowClass c = windowClass();
    // Medium is written as 0, so moving between it and a class numbered 0 does not rebuild the
    // page.
    parts << QString::number(c == AppWindowClass::medium ? 0 : int(c));
    parts << QString::number(isEvening());
    parts << QString::number(_focusShown);
    const std::optional<MorningCheckIn> checkIn = shownCheckIn();
    if (checkIn) {
        // -1 stands for no sleep time, which keeps it apart from a recorded 0 minutes.
        parts << checkIn->id << QString::number(checkIn->sleepMinutes.value_or(-1))
              << QString::number(checkIn->energyScore) << QString::number(checkIn->moodScore)
              << QString::number(checkIn->focusScore);
    }
    // The sections shown, and whether each keeps what its start made.
    if (_services.sections) {
        for (const TodaySection &section : _services.sections->sections()) {
            const auto started = _started.find(keyOf(section));
            // Two digits for each section: 10 is shown without a started object, 11 is shown with
            // one. The card is built from that object, so going from 10 to 11 must lead to a new
            // build.
            parts << QString::number(section.showsWith(_inputs.shownInToday))
                         + QString::number(started != _started.end() && started->second);
        }
    }
    return parts.join(u'|');
}

void DashboardPage::render(bool force)
{
    const DashboardState state = _m->dashboard ? _m->dashboard->state() : DashboardState{};
    // A dashboard already held wins over the status, so a refresh or a failed reload leaves the
    // content on screen.
    if (state.dashboard)
        _view = View::content;
    else if (state.status == DashboardViewStatus::initial || state.status == DashboardViewStatus::loading
             || state.status == DashboardViewStatus::refreshing)
        _view = View::loading;
    else if (state.status == DashboardViewStatus::failure)
        _view = View::failure;
    else
        _view = View::recovery;
    // Nothing is built for a page no one sees; it renders once shown again.
    if (coveredInShownWindow(this)) {
        // A forced request stays forced: true followed by false remains true, so a later change of
        // state cannot weaken a pending setInputs().
        _deferredRender = force || _deferredRender.value_or(false);
        return;
    }
    const QString signature = buildSignature();
    if (!force && signature == _signature)
        return;
    _signature = signature;

    // The actions and the schedule keep their state across layouts.
    for (QWidget *kept :
         {static_cast<QWidget *>(_actionSection.data()), static_cast<QWidget *>(_scheduleSection.data())}) {
        // Detached before the old tree is deleted, since a parent deletes its children. actions()
        // and schedule() hand the same two objects to the next content build.
        if (kept) {
            kept->hide();
            kept->setParent(nullptr);
        }
    }
    // takeAt() passes the layout item to the caller, so the item is deleted here as well as its
    // widget. Deleting the widget removes everything built inside it.
    while (QLayoutItem *item = _root->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        delete item;
    }
    // All of these pointed into the tree just deleted. The views that return early leave them
    // null, and refreshHeader(), bodyOrder() and columnStretch() rely on that.
    _stateView = nullptr;
    _scroll = nullptr;
    _pull = nullptr;
    _header = nullptr;
    _focusCard = nullptr;
    _checkInCard = nullptr;
    _nightlyCard = nullptr;
    _capabilities = nullptr;
    _body = nullptr;
    _actionsColumn = _scheduleColumn = _sideColumn = nullptr;
    _columns = nullptr;

    QPointer<DashboardPage> self(this);
    auto retry = [self] {
        if (self)
            self->started();
    };
    switch (_view) {
    case View::loading:
        _stateView = loadingState();
        _root->addWidget(_stateView);
        return;
    case View::failure: {
        const QString message =
            state.failure && !state.failure->message().isEmpty() ? state.failure->message() : u"خطای ناشناخته"_s;
        auto *error = new ErrorState(u"داشبورد بارگذاری نشد"_s, message, u"تلاش دوباره"_s, retry);
        error->setObjectName(u"dashboard-error"_s);
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->addStretch(1);
        column->addWidget(error, 0, Qt::AlignHCenter);
        column->addStretch(1);
        _stateView = holder;
        _root->addWidget(holder);
        return;
    }
    case View::recovery:
        _stateView = recoveryState(retry);
        _root->addWidget(_stateView);
        return;
    case View::content:
        break;
    }

    auto *content = new QWidget;
    content->setObjectName(u"dashboard-content"_s);
    content->setMaximumWidth(contentMaxWidth);
    auto *list = new QVBoxLayout(content);
    const int padding = int(AppBreakpoints::horizontalPagePadding(width()));
    list->setContentsMargins(padding, 16, padding, 32);
    list->setSpacing(int(AppBreakpoints::sectionGap(width())));
    buildContent(list);
    list->addStretch(1);

    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretches of factor 0 give way to the content until it reaches its maximum width and then
    // share the rest: in a viewport of 2000, the content takes 1600 and each side 200.
    row->addStretch(0);
    row->addWidget(content, 1);
    row->addStretch(0);
    holder->setAutoFillBackground(false);
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"dashboard-scroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder follow the width of the viewport; the content is then laid out to fit, as
    // there is no horizontal scroll bar.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(holder);
    _scroll->viewport()->setAutoFillBackground(false);
    // Completes as soon as the request is sent, not when the new dashboard has arrived.
    _pull = new AppPullToRefresh(_scroll, [self]() -> QCoro::Task<void> {
        if (self)
            self->refresh();
        co_return;
    });
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_pull);
    column->addWidget(_scroll, 1);
    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOffset = QPointF(0, 8);
    reveal.beginOpacity = 0.94;
    _root->addWidget(new AppFirstVisibleReveal(u"main:today"_s, page, reveal));
}

void DashboardPage::buildContent(QVBoxLayout *list)
{
    if (_services.appUpdates)
        list->addWidget(new AppUpdateBanner(_services.appUpdates));
    list->addWidget(buildHeader());
    if (_focusShown) {
        // The card gets a copy of the callback and not the page. New inputs force a rebuild, which
        // replaces the card and its copy.
        auto open = _inputs.open;
        _focusCard = new FocusQuickStartCard(_m->focus, [open] {
            if (open)
                open(u"/focus/timer"_s);
        });
        list->addWidget(_focusCard);
    }
    list->addWidget(buildBody());
    // The narrow layout already has the summaries inside the body, ahead of the nightly card. Here
    // they go below the three columns at full width.
    if (isWideLayout()) {
        if (QWidget *summaries = buildCapabilities(true))
            list->addWidget(summaries);
    }
}

// The header starts with blank inputs and is filled by refreshHeader(), so the first build and
// later avatar changes share one path.
QWidget *DashboardPage::buildHeader()
{
    DashboardPremiumHeader::Inputs header;
    _header = new DashboardPremiumHeader(header);
    refreshHeader();
    return _header;
}

// An avatar change updates the header in place, without a rebuild, which is why the signature
// leaves the avatar out. With no header on screen there is nothing to do; the next content build
// fills it.
void DashboardPage::refreshHeader()
{
    if (!_header)
        return;
    DashboardPremiumHeader::Inputs header;
    header.displayName = _inputs.displayName;
    // Only the concrete cubit gives the picture here. With no machine, or another implementation
    // of the port, the cast gives null and the avatar fields keep their defaults.
    if (auto cubit = std::dynamic_pointer_cast<AccountAvatarCubit>(_m->avatar)) {
        const AccountAvatarState &avatar = cubit->state();
        header.avatarBytes = avatar.imageBytes;
        header.isAvatarLoading =
            avatar.status == AccountAvatarStatus::loading || avatar.status == AccountAvatarStatus::uploading;
    }
    auto open = _inputs.open;
    header.onOpenProfile = [open] {
        if (open)
            open(u"/settings/profile"_s);
    };
    header.onOpenHelp = _inputs.openContextHelp;
    header.onOpenAccountSettings = _inputs.openAccountSettings;
    header.storyRepository = _services.storyRepository;
    if (auto opener = _services.openStoryViewer) {
        QPointer<DashboardPage> self(this);
        // The guarded pointer is read when a story is opened, so the opener receives null if the
        // page has gone by then.
        header.openStoryViewer = [self, opener](VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository,
                                                QString platform, int buildNumber, int startIndex) {
            return opener(self, std::move(feed), std::move(repository), std::move(platform), buildNumber, startIndex);
        };
    }
    header.appBuildNumber = _inputs.appBuildNumber;
    header.platform = ClientDeviceMetadata::devicePlatform();
    header.clock = _services.clock;
    header.lifecycle = _services.lifecycle;
    _header->setInputs(std::move(header));
}

// Null in gives null out, so callers can pass on a missing card and drop it when they fill the
// layout. The anchor is named after its id, and that is the name bodyOrder() finds.
QWidget *DashboardPage::anchored(const QString &anchorId, QWidget *child) const
{
    if (!child)
        return nullptr;
    auto *anchor = new AppGuideAnchor(anchorId, _inputs.context.guideScope, child);
    anchor->setObjectName(anchorId);
    return anchor;
}

// Makes the parts first and then arranges them in one column or three. Parts that do not apply
// stay null and are skipped when the layout is filled.
QWidget *DashboardPage::buildBody()
{
    QPointer<DashboardPage> self(this);
    const bool wide = isWideLayout();
    const AppWindowClass c = windowClass();
    _body = new QWidget;
    _body->setObjectName(u"dashboard-body"_s);
    const int gap = int(AppBreakpoints::sectionGap(width()));
    _checkInCard = new MorningCheckInCard(shownCheckIn(), [self] {
        if (self)
            spawnReported(self->openMorningCheckIn());
    });
    // `this->` is needed: the local of the same name is already in scope in its own initialiser
    // and would hide the method.
    QWidget *actions = this->actions();
    QWidget *schedule = this->schedule();
    auto open = _inputs.open;
    const std::vector<QWidget *> lead = buildSlot(TodaySlot::lead);
    const std::vector<QWidget *> beside = buildSlot(TodaySlot::beside);
    if (isEvening()) {
        _nightlyCard = new NightlyReviewCard([open] {
            if (open)
                open(u"/nightly-review"_s);
        });
    }
    // From top to bottom: lead cards, check-in, actions, cards beside, schedule, summaries,
    // nightly review. The three-column layout puts the lead cards in the side column instead,
    // below the check-in and the cards beside.
    if (!wide) {
        auto *column = new QVBoxLayout(_body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(gap);
        std::vector<QWidget *> order = lead;
        order.push_back(_checkInCard);
        order.push_back(anchored(u"today.actions"_s, actions));
        order.insert(order.end(), beside.begin(), beside.end());
        order.push_back(anchored(u"today.schedule"_s, schedule));
        order.push_back(buildCapabilities(false));
        order.push_back(_nightlyCard);
        for (QWidget *w : order) {
            if (w)
                column->addWidget(w);
        }
        return _body;
    }
    auto *row = new QHBoxLayout(_body);
    _columns = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    const bool wideClass = c == AppWindowClass::wide;
    auto columnOf = [gap](const QString &name) {
        auto *w = new QWidget;
        w->setObjectName(name);
        auto *layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(gap);
        return w;
    };
    _actionsColumn = columnOf(u"dashboard-actions-column"_s);
    if (QWidget *w = anchored(u"today.actions"_s, actions))
        _actionsColumn->layout()->addWidget(w);
    // columnOf() creates a QVBoxLayout, which makes the cast valid. The stretch at the end keeps
    // the content at the top when a neighbouring column is taller.
    static_cast<QVBoxLayout *>(_actionsColumn->layout())->addStretch(1);
    _scheduleColumn = columnOf(u"dashboard-schedule-column"_s);
    if (QWidget *w = anchored(u"today.schedule"_s, schedule))
        _scheduleColumn->layout()->addWidget(w);
    static_cast<QVBoxLayout *>(_scheduleColumn->layout())->addStretch(1);
    _sideColumn = columnOf(u"dashboard-side-column"_s);
    _sideColumn->setFixedWidth(wideClass ? 300 : 276);
    std::vector<QWidget *> side{_checkInCard};
    side.insert(side.end(), beside.begin(), beside.end());
    side.insert(side.end(), lead.begin(), lead.end());
    side.push_back(_nightlyCard);
    for (QWidget *w : side) {
        if (w)
            _sideColumn->layout()->addWidget(w);
    }
    static_cast<QVBoxLayout *>(_sideColumn->layout())->addStretch(1);
    // The side column keeps its fixed width and the other two share the rest, minimum sizes
    // permitting. Example for the narrower class: in a row of 1000 with gaps of 20, 1000 - 276 -
    // 40 = 684 is left, split 5 to 8 into about 263 and 421.
    row->addWidget(_actionsColumn, wideClass ? 4 : 5);
    row->addWidget(_scheduleColumn, wideClass ? 9 : 8);
    row->addWidget(_sideColumn, 0);
    return _body;
}

// Creates the section on the first content build and afterwards gives the same object new inputs.
// The machines are handed over only at creation, while the inputs follow each build.
TodayActionSection *DashboardPage::actions()
{
    const bool wide = isWideLayout();
    TodayActionInputs in;
    in.openTask = _inputs.openTask;
    in.openHabit = _inputs.openHabit;
    auto tab = _inputs.openProgramTab;
    // Tab numbers used by this page: 0 for the schedule, 1 for tasks, 2 for habits.
    in.openTasks = [tab] {
        if (tab)
            tab(1);
    };
    in.openHabits = [tab] {
        if (tab)
            tab(2);
    };
    in.itemCount = wide ? 4 : 3;
    in.narrow = !wide;
    if (_actionSection) {
        _actionSection->setInputs(std::move(in));
        _actionSection->show();
        return _actionSection;
    }
    TodayActionMachines machines;
    machines.tasks = _services.tasks;
    // The sender holds the machine weakly, so it does not keep it alive by itself. An event sent
    // after the machine has gone or closed is dropped; lock() keeps the machine alive during the
    // add.
    std::weak_ptr<TaskBloc> tasks = _m->tasks;
    machines.sendTask = [tasks](TaskEvent event) {
        if (auto bloc = tasks.lock(); bloc && !bloc->isClosed())
            bloc->add(std::move(event));
    };
    machines.habits = _m->habits;
    std::weak_ptr<HabitBloc> habits = _m->habits;
    machines.sendHabit = [habits](HabitEvent event) {
        if (auto bloc = habits.lock(); bloc && !bloc->isClosed())
            bloc->add(std::move(event));
    };
    machines.clock = _services.clock;
    _actionSection = new TodayActionSection(std::move(in), std::move(machines));
    _actionSection->setObjectName(u"today-actions"_s);
    return _actionSection;
}

// Works like actions(): one object for the life of the page, new inputs at each content build,
// machines only at creation.
TodayScheduleSection *DashboardPage::schedule()
{
    TodayScheduleInputs in;
    in.openTask = _inputs.openTask;
    in.openHabit = _inputs.openHabit;
    auto tab = _inputs.openProgramTab;
    in.openSchedule = [tab] {
        if (tab)
            tab(0);
    };
    auto open = _inputs.open;
    in.openFitness = [open] {
        if (open)
            open(u"/life/fitness"_s);
    };
    in.openFocusSetup = [open] {
        if (open)
            open(u"/focus"_s);
    };
    auto focusOnTask = _inputs.focusOnTask;
    in.startFocus = [focusOnTask](const QString &taskId) {
        if (focusOnTask)
            focusOnTask(taskId);
    };
    in.openEducation = [open] {
        if (open)
            open(u"/life/education"_s);
    };
    // The study sessions follow education's switch.
    if (_inputs.shownInToday.contains(u"education"_s) && _services.container) {
        // `in` starts empty on each call, so after education is turned off the kept section is
        // given neither the setup nor the event bus.
        in.educationSetup = _services.container->tryGet<GetEducationSetup>();
        in.eventBus = _services.container->tryGet<EventBus>();
    }
    in.wide = isWideLayout();
    if (_scheduleSection) {
        _scheduleSection->setInputs(std::move(in));
        _scheduleSection->show();
        return _scheduleSection;
    }
    TodayScheduleMachines machines;
    machines.calendar = _m->calendar;
    std::weak_ptr<CalendarBloc> calendar = _m->calendar;
    machines.sendCalendar = [calendar](CalendarPresentationEvent event) {
        if (auto bloc = calendar.lock(); bloc && !bloc->isClosed())
            bloc->add(std::move(event));
    };
    machines.tasks = _services.tasks;
    std::weak_ptr<TaskBloc> tasks = _m->tasks;
    machines.sendTask = [tasks](TaskEvent event) {
        if (auto bloc = tasks.lock(); bloc && !bloc->isClosed())
            bloc->add(std::move(event));
    };
    machines.habits = _m->habits;
    std::weak_ptr<HabitBloc> habits = _m->habits;
    machines.sendHabit = [habits](HabitEvent event) {
        if (auto bloc = habits.lock(); bloc && !bloc->isClosed())
            bloc->add(std::move(event));
    };
    machines.clock = _services.clock;
    _scheduleSection = new TodayScheduleSection(std::move(in), std::move(machines));
    _scheduleSection->setObjectName(u"today-schedule"_s);
    return _scheduleSection;
}

// Returns null when no summary card is shown, so no empty section or anchor appears. Each build
// calls it from one place, buildBody() when narrow or buildContent() when wide.
QWidget *DashboardPage::buildCapabilities(bool wide)
{
    std::vector<TodayCapabilitiesSection::Entry> entries;
    if (_services.sections) {
        for (const TodaySection *section : _services.sections->inSlot(TodaySlot::summary)) {
            if (!section->build || !section->showsWith(_inputs.shownInToday))
                continue;
            // The id travels beside the card in the entry, which is why this loop does not go
            // through buildSlot(), whose result holds cards alone.
            if (QWidget *card = section->build(todayContext(*section)))
                entries.push_back({section->id, card});
        }
    }
    if (entries.empty())
        return nullptr;
    _capabilities = new TodayCapabilitiesSection(std::move(entries), wide);
    return anchored(u"today.capabilities"_s, _capabilities);
}

} // namespace vevuvi
