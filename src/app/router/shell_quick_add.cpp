#include "app/router/shell_quick_add.h"

#include "app/router/app_router.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/di/service_locator.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"
#include "features/notes/ui/notes_page_inputs.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString waterSavedMessage = u"آب ثبت شد."_s;

// Waits for the water machine's answer to an add: the first later state that failed, or that
// is ready with another undoable entry than before. Armed before the add, so an answer given
// at once is seen; ends with none after the limit or when `guard` goes.
class WaterOutcomeWait {
public:
    WaterOutcomeWait(WaterBlocPort *bloc, std::optional<QString> noted, QObject *guard, TimerSource *timers,
                     Duration limit)
    {
        SharedFuture<std::optional<WaterMachineState>> outcome = _outcome;
        _changed = QObject::connect(bloc, &StateMachineBase::changed, guard, [outcome, bloc, noted]() mutable {
            const WaterMachineState &state = bloc->state();
            if (state.status == WaterStatus::failure
                || (state.status == WaterStatus::ready && state.undoableWaterEntryId != noted))
                outcome.complete(state);
        });
        _destroyed =
            QObject::connect(guard, &QObject::destroyed, [outcome]() mutable { outcome.complete(std::nullopt); });
        if (timers)
            _deadline = timers->startOneShot(limit, [outcome]() mutable { outcome.complete(std::nullopt); });
    }
    ~WaterOutcomeWait()
    {
        QObject::disconnect(_changed);
        QObject::disconnect(_destroyed);
    }
    WaterOutcomeWait(const WaterOutcomeWait &) = delete;
    WaterOutcomeWait &operator=(const WaterOutcomeWait &) = delete;

    const SharedFuture<std::optional<WaterMachineState>> &outcome() const noexcept { return _outcome; }

private:
    SharedFuture<std::optional<WaterMachineState>> _outcome;
    QMetaObject::Connection _changed;
    QMetaObject::Connection _destroyed;
    std::unique_ptr<Timer> _deadline;
};

template <typename T>
std::shared_ptr<T> registered(ServiceLocator &container)
{
    return container.isRegistered<T>() ? container.get<T>() : nullptr;
}

template <typename T>
std::shared_ptr<T> fromScope(const PageContext &context)
{
    return context.scope ? context.scope->get<T>() : nullptr;
}

} // namespace

// ---- Entries ----------------------------------------------------------------------------

QList<QuickAddEntry> featureQuickAddEntries(const FeatureQuickAddRequest &request)
{
    QList<QuickAddEntry> entries;
    const auto add = [&entries](QuickAddGroup group, QString id, QString label, QString subtitle, QString icon,
                                std::function<void()> action) {
        entries.append(QuickAddEntry{group, std::move(id), std::move(label), std::move(subtitle), std::move(icon),
                                     std::move(action)});
    };
    add(QuickAddGroup::create, u"task"_s, u"کار برای من"_s, u"یک کار شخصی بساز"_s, u"add_task_rounded"_s,
        request.onTask);
    add(QuickAddGroup::create, u"habit"_s, u"عادت جدید"_s, u"یک عادت روزانه یا هفتگی بساز"_s, u"repeat_rounded"_s,
        request.onHabit);
    add(QuickAddGroup::create, u"shared_task"_s, u"کار برای ما"_s, u"یک کار مشترک در فضای «ما» بساز"_s,
        u"favorite_border_rounded"_s, request.onSharedTask);
    add(QuickAddGroup::create, u"focus"_s, u"شروع تمرکز"_s, u"یک جلسه تمرکز را همین حالا آغاز کن"_s,
        u"center_focus_strong_rounded"_s, request.onFocus);
    if (request.showWater)
        add(QuickAddGroup::quickLog, u"water"_s, u"آب"_s, u"ثبت سریع"_s, u"water_drop_rounded"_s, request.onWater);
    if (request.showWeight)
        add(QuickAddGroup::quickLog, u"weight"_s, u"وزن"_s, u"ثبت سریع"_s, u"monitor_weight_rounded"_s,
            request.onWeight);
    if (request.showNutrition)
        add(QuickAddGroup::quickLog, u"nutrition"_s, u"غذا"_s, u"ورود به تغذیه"_s, u"restaurant_rounded"_s,
            request.onNutrition);
    if (request.showCycle)
        add(QuickAddGroup::quickLog, u"cycle"_s, u"پریود"_s, u"ثبت و مشاهده"_s, u"spa_rounded"_s, request.onCycle);
    if (request.onNote)
        add(QuickAddGroup::more, u"note"_s, u"یادداشت جدید"_s,
            u"فکر یا نکته‌ای را سریع ثبت کن"_s, u"edit_note_rounded"_s, request.onNote);
    if (request.onGoal)
        add(QuickAddGroup::more, u"goal"_s, u"هدف جدید"_s, u"یک مسیر پیشرفت تعریف کن"_s, u"flag_rounded"_s,
            request.onGoal);
    if (request.showAlarms)
        add(QuickAddGroup::more, u"alarm"_s, u"آلارم جدید"_s, u"یک بیدارباش یا یادآور مهم بساز"_s, u"alarm_rounded"_s,
            request.onAlarm);
    return entries;
}

// ---- Quick add ------------------------------------------------------------------------------

struct ShellQuickAdd::EditorAction {
    int width = 780;
    QString path;
    AppRouteKind kind = AppRouteKind::unknown;
    ShellCreateEditors::Builder slot;
    // The editor page of the registry for the shell's context.
    std::function<QWidget *(const PageRegistry &, const PageContext &)> registryPage;
};

ShellQuickAdd::ShellQuickAdd(ServiceLocator &container, Options options)
    : QObject(options.shell),
      _container(&container),
      _shell(options.shell),
      _context(std::move(options.context)),
      _navigator(options.navigator),
      _timers(std::move(options.timers)),
      _windowWidth(std::move(options.windowWidth)),
      _presenters(std::move(options.presenters))
{
    const FeatureSheetPresenters defaults = FeatureSheetPresenters::of(container);
    if (!_presenters.quickAdd)
        _presenters.quickAdd = defaults.quickAdd;
    if (!_presenters.waterAmount)
        _presenters.waterAmount = defaults.waterAmount;
    if (!_presenters.weightEntry)
        _presenters.weightEntry = defaults.weightEntry;
    if (!_presenters.sharedTaskEditor)
        _presenters.sharedTaskEditor = defaults.sharedTaskEditor;
    if (!_presenters.helpCenter)
        _presenters.helpCenter = defaults.helpCenter;
    if (!_timers)
        _timers = registered<TimerSource>(container);
}

ShellQuickAdd::~ShellQuickAdd() = default;

bool ShellQuickAdd::isDesktop() const
{
    int width = 0;
    if (_windowWidth)
        width = _windowWidth();
    else if (_shell)
        width = _shell->window()->width();
    return width >= desktopMinWidth;
}

QCoro::Task<void> ShellQuickAdd::open()
{
    const std::shared_ptr<FeatureManagerBloc> features = fromScope<FeatureManagerBloc>(_context);
    const FeatureManagerState state = features ? features->state() : FeatureManagerState{};
    QCoro::Task<void> opened = open(state);
    co_await opened;
}

QCoro::Task<void> ShellQuickAdd::open(const FeatureManagerState &features)
{
    if (!_shell)
        co_return;
    const std::shared_ptr<FeatureQuickAddPresenter> presenter = _presenters.quickAdd;
    FeatureQuickAddRequest sheet = request(features);
    QPointer<QWidget> shell = _shell;
    QCoro::Task<void> shown = presenter->show(shell, std::move(sheet));
    co_await shown;
}

FeatureQuickAddRequest ShellQuickAdd::request(const FeatureManagerState &features)
{
    const QPointer<ShellQuickAdd> self(this);
    const auto run = [self](void (ShellQuickAdd::*action)()) {
        return [self, action] {
            if (self)
                (self.data()->*action)();
        };
    };
    const auto flow = [self](QCoro::Task<void> (ShellQuickAdd::*action)()) {
        return [self, action] {
            if (self)
                spawnReported((self.data()->*action)());
        };
    };
    const auto opens = [self](QString path) {
        return [self, path] {
            if (self)
                self->push(path);
        };
    };

    FeatureQuickAddRequest sheet;
    sheet.showAlarms = features.showInQuickAdd(u"alarms"_s);
    sheet.showCycle = features.showInQuickAdd(u"cycle"_s);
    sheet.showNutrition = features.showInQuickAdd(u"nutrition"_s);
    sheet.showWater = features.showInQuickAdd(u"water"_s);
    sheet.showWeight = features.showInQuickAdd(u"weight"_s);
    sheet.onTask = run(&ShellQuickAdd::openTaskCreate);
    sheet.onHabit = run(&ShellQuickAdd::openHabitCreate);
    sheet.onSharedTask = flow(&ShellQuickAdd::openSharedTaskQuickAdd);
    sheet.onFocus = opens(RouteConstants::focus.toString());
    sheet.onWater = flow(&ShellQuickAdd::quickAddWater);
    sheet.onWeight = flow(&ShellQuickAdd::quickAddWeight);
    sheet.onNutrition = opens(RouteConstants::nutrition.toString());
    sheet.onCycle = opens(RouteConstants::cycle.toString());
    if (features.showInQuickAdd(u"notes"_s))
        sheet.onNote = run(&ShellQuickAdd::openNoteCreate);
    if (features.showInQuickAdd(u"goals"_s))
        sheet.onGoal = run(&ShellQuickAdd::openGoalCreate);
    sheet.onAlarm = run(&ShellQuickAdd::openAlarmCreate);
    return sheet;
}

void ShellQuickAdd::push(const QString &path)
{
    if (_context.navigation)
        spawnBestEffort(_context.navigation->pushNamed(path));
}

void ShellQuickAdd::openEditor(const EditorAction &action)
{
    if (!isDesktop() || !_shell) {
        push(action.path);
        return;
    }
    const std::shared_ptr<ShellCreateEditors> editors = ShellCreateEditors::of(*_container);
    ShellCreateEditors::Builder slot = action.slot;
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(*_container);
    const PageContext context = _context;
    const QString path = action.path;
    auto registryPage = action.registryPage;
    std::function<QWidget *()> builder = [slot, registry, context, path, registryPage]() -> QWidget * {
        QWidget *editor = slot ? slot(context) : nullptr;
        if (!editor && registryPage)
            editor = registryPage(*registry, context);
        return editor ? editor : new PlaceholderPage(path);
    };
    spawnReported(showAdaptiveEditorSurfaceAny(_shell, std::move(builder), action.width));
}

void ShellQuickAdd::openTaskCreate()
{
    EditorAction action;
    action.width = 780;
    action.path = RouteConstants::taskCreate.toString();
    action.slot = ShellCreateEditors::of(*_container)->createTask;
    action.registryPage = [](const PageRegistry &registry, const PageContext &context) {
        return registry.build(AppRouteKind::taskCreate, std::any(TaskEditorPageInputs{context}));
    };
    openEditor(action);
}

void ShellQuickAdd::openHabitCreate()
{
    EditorAction action;
    action.width = 820;
    action.path = RouteConstants::habitCreate.toString();
    action.slot = ShellCreateEditors::of(*_container)->createHabit;
    action.registryPage = [](const PageRegistry &registry, const PageContext &context) {
        return registry.build(AppRouteKind::habitCreate, std::any(HabitEditorPageInputs{context}));
    };
    openEditor(action);
}

void ShellQuickAdd::openGoalCreate()
{
    EditorAction action;
    action.width = 900;
    action.path = RouteConstants::goalCreate.toString();
    action.slot = ShellCreateEditors::of(*_container)->createGoal;
    action.registryPage = [](const PageRegistry &registry, const PageContext &context) {
        return registry.build(AppRouteKind::goalCreate, std::any(GoalEditorPageInputs{context, std::nullopt}));
    };
    openEditor(action);
}

void ShellQuickAdd::openNoteCreate()
{
    EditorAction action;
    action.width = 860;
    action.path = RouteConstants::noteCreate.toString();
    action.slot = ShellCreateEditors::of(*_container)->createNote;
    action.registryPage = [](const PageRegistry &registry, const PageContext &context) {
        NoteEditorPageInputs inputs{context, std::nullopt, std::nullopt, std::nullopt, {}};
        return registry.build(AppRouteKind::noteCreate, std::any(std::move(inputs)));
    };
    openEditor(action);
}

void ShellQuickAdd::openAlarmCreate()
{
    EditorAction action;
    action.width = 780;
    action.path = RouteConstants::alarmCreate.toString();
    action.slot = ShellCreateEditors::of(*_container)->createAlarm;
    openEditor(action);
}

void ShellQuickAdd::showSnack(const QString &message)
{
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(_shell);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = message;
    request.duration = snackDuration;
    messenger.showSnackBar(request);
}

QCoro::Task<void> ShellQuickAdd::quickAddWater()
{
    const QPointer<ShellQuickAdd> self(this);
    const QPointer<QWidget> shell = _shell;
    const std::shared_ptr<WaterAmountPresenter> presenter = _presenters.waterAmount;
    const PageContext context = _context;
    const std::shared_ptr<TimerSource> timers = _timers;
    if (!shell)
        co_return;

    QCoro::Task<std::optional<double>> asked = presenter->show(shell);
    const std::optional<double> amount = co_await asked;
    if (!amount || !self || !shell)
        co_return;
    const std::shared_ptr<WaterBlocPort> bloc = fromScope<WaterBlocPort>(context);
    if (!bloc || bloc->isClosed())
        co_return;

    const WaterOutcomeWait wait(bloc.get(), bloc->state().undoableWaterEntryId, self, timers.get(), waterWaitLimit);
    bloc->add(WaterIntakeAdded{*amount, std::nullopt, HealthRecordSource::manual});
    const SharedFuture<std::optional<WaterMachineState>> outcome = wait.outcome();
    const std::optional<WaterMachineState> state = co_await outcome;
    if (!state || !self || !shell)
        co_return;
    if (state->status != WaterStatus::ready || state->message != waterSavedMessage)
        co_return;

    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(shell);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = QString::number(std::lround(*amount)) + u" میلی‌لیتر اضافه شد."_s;
    request.duration = waterMessageDuration;
    request.actionLabel = u"بازگردانی"_s;
    const std::weak_ptr<WaterBlocPort> undoTarget = bloc;
    request.onAction = [undoTarget] {
        if (const std::shared_ptr<WaterBlocPort> target = undoTarget.lock(); target && !target->isClosed())
            target->add(WaterIntakeUndoRequested{});
    };
    messenger.showSnackBar(request);
}

QCoro::Task<void> ShellQuickAdd::quickAddWeight()
{
    const QPointer<ShellQuickAdd> self(this);
    const QPointer<QWidget> shell = _shell;
    const std::shared_ptr<WeightEntryPresenter> presenter = _presenters.weightEntry;
    const std::shared_ptr<WeightBlocPort> bloc = fromScope<WeightBlocPort>(_context);
    if (!shell || !bloc)
        co_return;

    QCoro::Task<std::optional<WeightEntryDraft>> asked = presenter->show(shell, bloc->state().weightSettings.unit);
    const std::optional<WeightEntryDraft> draft = co_await asked;
    if (!draft || !self || !shell || bloc->isClosed())
        co_return;
    bloc->add(WeightEntryAdded{draft->weightKg, draft->recordedAt, draft->note, HealthRecordSource::manual});
}

QCoro::Task<void> ShellQuickAdd::openSharedTaskQuickAdd()
{
    const QPointer<ShellQuickAdd> self(this);
    const QPointer<QWidget> shell = _shell;
    const std::shared_ptr<SharedTaskEditorPresenter> presenter = _presenters.sharedTaskEditor;
    const std::shared_ptr<PartnerRepository> partners = registered<PartnerRepository>(*_container);
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife =
        registered<PartnerSharedLifeRepository>(*_container);
    const std::shared_ptr<PartnerSharingRepository> sharing = registered<PartnerSharingRepository>(*_container);
    const std::shared_ptr<PartnerInvalidationSource> invalidations = registered<PartnerInvalidationSource>(*_container);
    const std::shared_ptr<TimerSource> timers = _timers;
    if (!shell)
        co_return;

    std::optional<PartnerSpace> space;
    bool failed = false;
    if (partners) {
        try {
            QCoro::Task<std::optional<PartnerSpace>> asked = partners->getCurrentSpace();
            space = co_await asked;
        } catch (...) {
            failed = true;
        }
    }
    if (failed) {
        if (self && shell)
            self->showSnack(
                u"کارهای شخصی آفلاین در دسترس‌اند؛ کار مشترک بعد از اتصال دوباره قابل ساخت است."_s);
        co_return;
    }
    if (!self || !shell)
        co_return;
    if (!space || space->status != PartnerSpaceStatus::active || !sharedLife || !sharing || !invalidations) {
        self->showSnack(u"برای ساخت کار مشترک، ابتدا فضای «ما» را فعال کن."_s);
        co_return;
    }

    const auto cubit = std::make_shared<TaskPartnerCubit>(partners, sharedLife, sharing, invalidations, timers);
    std::exception_ptr error;
    try {
        QCoro::Task<void> edited = presenter->showCreate(shell, cubit);
        co_await edited;
    } catch (...) {
        error = std::current_exception();
    }
    cubit->close();
    if (error)
        std::rethrow_exception(error);
}

} // namespace vevuvi
