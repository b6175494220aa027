/*
 * Loads the tasks shared with a partner into the state and runs the user's changes to them. Each
 * command wraps one repository call in an action and passes it, with a success notice, to the base
 * class's `change`, then returns the error from its result. Loads go through `load`, which lets
 * one run at a time; `reloadAfterChange` waits for running ones first. After `startAutoRefresh`, a
 * live refresh also triggers silent loads until the cubit closes.
 */
#include "features/tasks/presentation/partner/task_partner_cubit.h"

#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString tasksFeatureId = u"tasks"_s;

// What a failure says when it carries no message of its own.
QString fallbackError()
{
    return u"کارهای همراه تازه نشد. دوباره تلاش کن."_s;
}

// A link failure worth retrying.
QString unsteadyLink()
{
    return u"اتصال پایدار نبود. تغییرات همراه تازه نشد؛ دوباره تلاش کن."_s;
}

} // namespace

// Takes the pointer by value, so the coroutine has its own copy that turns null if the cubit is
// destroyed. A refresh that arrives while the cubit is closed or busy is dropped, not queued.
QCoro::Task<void> TaskPartnerCubit::refreshUnlessBusy(QPointer<TaskPartnerCubit> self)
{
    if (!self || self->isClosed() || self->busy())
        co_return;
    co_await self->load(true);
}

TaskPartnerCubit::TaskPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                                   std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                                   std::shared_ptr<PartnerSharingRepository> sharing,
                                   std::shared_ptr<PartnerInvalidationSource> invalidations,
                                   std::shared_ptr<TimerSource> timers)
    : PartnerFeatureCubit(fallbackError(), unsteadyLink()),
      _partners(std::move(partners)),
      _sharedLife(std::move(sharedLife)),
      _sharing(std::move(sharing)),
      _invalidations(std::move(invalidations)),
      _timers(std::move(timers))
{
}

// Defined here, where `PartnerLiveRefresh` is a complete type, as destroying the owned
// `_liveRefresh` requires.
TaskPartnerCubit::~TaskPartnerCubit() = default;

void TaskPartnerCubit::onClose()
{
    // Null unless `startAutoRefresh` was called.
    if (_liveRefresh)
        _liveRefresh->stop();
}

QString TaskPartnerCubit::errorMessageOf(const std::exception_ptr &error)
{
    // Uses the same two texts that the constructor gives the base class, so both paths word a
    // failure alike.
    return partnerErrorMessageOf(error, fallbackError(), unsteadyLink());
}

QCoro::Task<void> TaskPartnerCubit::load(bool silent)
{
    // A call made during a running load returns at once without waiting for it, so its end does
    // not mean that the data is fresh.
    if (_loadRunning)
        co_return;
    // Holds the cubit for the whole load, even if its other owners let go during the wait. It is
    // declared before `running`, so it is released after it and the cubit still exists when
    // `running` is destroyed.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    RunningLoad running(this);
    // The fetch lambda captures this copy instead of `this`, so it depends on the repository
    // alone.
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = _sharedLife;
    QCoro::Task<void> loading = loadPartnerData<PartnerSharedTask>(
        silent, _partners, _sharing, tasksFeatureId, [sharedLife] { return sharedLife->getTasks(); }, {},
        [](TaskPartnerState &next, PartnerLoaded<PartnerSharedTask> *loaded) {
            // A null `loaded` clears all four fields, so no tasks or policy from an earlier load
            // stay in the state. The lists are moved out of `loaded`, which must not be read for
            // them afterwards.
            next.sharedTasks = loaded ? std::move(loaded->shared) : QList<PartnerSharedTask>();
            next.ownTaskItems = loaded ? std::move(loaded->own) : QList<PartnerShareItem>();
            next.receivedTasks = loaded ? std::move(loaded->received) : QList<PartnerShareItem>();
            next.taskPolicy = loaded ? loaded->policy : std::nullopt;
        });
    co_await std::move(loading);
}

QCoro::Task<void> TaskPartnerCubit::reloadAfterChange()
{
    // Without this wait, `load` would return at once if another load were running, and that one
    // may have fetched its data before the change. A false result ends the method without a
    // reload.
    QCoro::Task<bool> waiting = waitForLoads();
    if (!co_await std::move(waiting))
        co_return;
    QCoro::Task<void> reload = load(true);
    co_await std::move(reload);
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::createSharedTask(QString title, QString description,
                                                                       PartnerSharedTaskAssignment assignment,
                                                                       std::optional<DateTime> scheduledAt)
{
    // The action captures the repository and arguments by value, as it runs inside `change` and
    // must not depend on this call's parameters. The other commands below follow the same pattern.
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, title, description, assignment, scheduledAt]() -> QCoro::Task<void> {
        co_await repo->createTask(assignment, description, scheduledAt, title);
    };
    co_return (co_await change(u"کار مشترک اضافه شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::updateSharedTask(PartnerSharedTask task, QString title,
                                                                       QString description,
                                                                       PartnerSharedTaskAssignment assignment,
                                                                       std::optional<DateTime> scheduledAt)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, task, title, description, assignment, scheduledAt]() -> QCoro::Task<void> {
        // The repository takes the assignment first and the title last, unlike this method's own
        // parameters.
        co_await repo->updateTask(task, assignment, description, scheduledAt, title);
    };
    co_return (co_await change(u"کار مشترک به‌روز شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::deleteSharedTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, task]() -> QCoro::Task<void> { co_await repo->deleteTask(task); };
    co_return (co_await change(u"کار مشترک حذف شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::acceptSharedTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, task]() -> QCoro::Task<void> { co_await repo->acceptTask(task); };
    co_return (co_await change(u"این کار را پذیرفتی."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::declineSharedTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, task]() -> QCoro::Task<void> { co_await repo->declineTask(task); };
    co_return (co_await change(u"واگذاری رد شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::completeSharedTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, task]() -> QCoro::Task<void> { co_await repo->completeTask(task); };
    co_return (co_await change(u"انجام کار مشترک ثبت شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> TaskPartnerCubit::togglePersonalTaskVisibility(QString taskId)
{
    const std::optional<PartnerShareItem> item = state().ownShareItemFor(taskId);
    // Without a share item for the task, or while the cubit is busy, nothing is sent and the
    // result carries no error, so the caller has no message to show.
    if (!item || busy())
        co_return std::nullopt;
    // The decision reverses what the partner sees now. An item effectively shared becomes
    // `private_`. One that is not becomes `inherit` when the policy mode is `all`, since the
    // policy already shares it, and `shared` under another mode or without a policy.
    PartnerShareDecision decision = PartnerShareDecision::private_;
    QString notice = u"این کار فقط برای خودت ماند."_s;
    if (!item->effectiveShared) {
        const bool all = state().taskPolicy && state().taskPolicy->mode == PartnerShareMode::all;
        decision = all ? PartnerShareDecision::inherit : PartnerShareDecision::shared;
        notice = u"این کار برای همراهت قابل مشاهده شد."_s;
    }
    const std::shared_ptr<PartnerSharingRepository> repo = _sharing;
    // Captures the item itself, not the optional, so the action works on the item as it was when
    // the decision was made.
    Action action = [repo, item = *item, decision]() -> QCoro::Task<void> {
        co_await repo->setItemDecision(item, decision);
    };
    co_return (co_await change(std::move(notice), std::move(action))).error;
}

void TaskPartnerCubit::startAutoRefresh()
{
    // Created on the first call and kept, so later calls only start the same object again.
    if (!_liveRefresh) {
        // The callback holds a QPointer, so it neither keeps the cubit alive nor reaches a
        // destroyed one; `refreshUnlessBusy` checks it on each run.
        const QPointer<TaskPartnerCubit> self(this);
        PartnerLiveRefresh::Refresh refresh = [self] { return refreshUnlessBusy(self); };
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"shared_tasks"_s, u"sharing_tasks"_s}, std::move(refresh),
            _timers, std::chrono::seconds(300), std::chrono::milliseconds(350));
    }
    _liveRefresh->start();
}

} // namespace vevuvi
