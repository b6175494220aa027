/*
 * Loads the partner side of the goals page and sends the user's changes to the server. Each change
 * wraps one repository call in an Action and hands it to the base class's change(), whose result
 * carries the error text; reloadAfterChange() then brings the lists up to date through load(). The
 * live refresh enters by refreshUnlessBusy() and ends in the same load(), so the lists are filled
 * in one place. Since these methods are coroutines, they hold what they need by value and do not
 * count on the cubit or the caller's arguments outliving a suspension.
 */
#include "features/goals/presentation/goal_partner_cubit.h"

#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString goalsFeatureId = u"goals"_s;

QString fallbackError()
{
    return u"هدف‌های همراه تازه نشد. دوباره تلاش کن."_s;
}

} // namespace

std::optional<PartnerShareItem> GoalPartnerState::ownShareItemFor(const QString &goalId) const
{
    // Returns a copy, so a caller may keep the item while a reload replaces the list.
    for (const PartnerShareItem &item : ownGoalItems) {
        if (item.recordId == goalId)
            return item;
    }
    return std::nullopt;
}

bool GoalPartnerState::isPersonalGoalShared(const QString &goalId) const
{
    const std::optional<PartnerShareItem> item = ownShareItemFor(goalId);
    // A goal that the sharing service does not list counts as not shared.
    return item && item->effectiveShared;
}

// Static and given a QPointer, so a refresh that fires after the cubit is gone finds null instead
// of a dangling `this`. A refresh that meets a busy cubit is dropped, not queued.
QCoro::Task<void> GoalPartnerCubit::refreshUnlessBusy(QPointer<GoalPartnerCubit> self)
{
    if (!self || self->isClosed() || self->busy())
        co_return;
    co_await self->load(true);
}

GoalPartnerCubit::GoalPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                                   std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                                   std::shared_ptr<PartnerSharingRepository> sharing,
                                   std::shared_ptr<PartnerInvalidationSource> invalidations,
                                   std::shared_ptr<TimerSource> timers)
    : PartnerFeatureCubit(fallbackError()),
      _partners(std::move(partners)),
      _sharedLife(std::move(sharedLife)),
      _sharing(std::move(sharing)),
      _invalidations(std::move(invalidations)),
      _timers(std::move(timers))
{
}

// Defined here because the header only forward-declares PartnerLiveRefresh, and unique_ptr needs
// the complete type to delete it.
GoalPartnerCubit::~GoalPartnerCubit() = default;

void GoalPartnerCubit::onClose()
{
    // Null when startAutoRefresh() was never called.
    if (_liveRefresh)
        _liveRefresh->stop();
}

QCoro::Task<void> GoalPartnerCubit::load(bool silent)
{
    if (_loadRunning)
        co_return;
    // Holds the cubit across the suspension below. It is declared before `running` because locals
    // are destroyed in reverse order: the guard, which was given `this`, goes while the cubit is
    // still held.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    RunningLoad running(this);
    // Copied so that the fetch lambda captures the repository and not `this`.
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = _sharedLife;
    QCoro::Task<void> loading = loadPartnerData<PartnerSharedGoal>(
        silent, _partners, _sharing, goalsFeatureId, [sharedLife] { return sharedLife->getGoals(); }, {},
        [](GoalPartnerState &next, PartnerLoaded<PartnerSharedGoal> *loaded) {
            // A null `loaded` empties all four fields, so goals from an earlier load do not stay
            // on screen without a source.
            next.sharedGoals = loaded ? std::move(loaded->shared) : QList<PartnerSharedGoal>();
            next.ownGoalItems = loaded ? std::move(loaded->own) : QList<PartnerShareItem>();
            next.receivedGoals = loaded ? std::move(loaded->received) : QList<PartnerShareItem>();
            next.goalPolicy = loaded ? loaded->policy : std::nullopt;
        });
    co_await std::move(loading);
}

QCoro::Task<void> GoalPartnerCubit::reloadAfterChange()
{
    // A running load may predate the change: wait for it, then load once more.
    QCoro::Task<bool> waiting = waitForLoads();
    // A false result ends the change without a reload.
    if (!co_await std::move(waiting))
        co_return;
    // Needed although a load may just have finished: load() returns at once while another runs, so
    // calling it without the wait could leave the old lists in place.
    QCoro::Task<void> reload = load(true);
    co_await std::move(reload);
}

QCoro::Task<std::optional<QString>> GoalPartnerCubit::createSharedGoal(QString title, QString description,
                                                                       std::optional<DateTime> dueAt)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    // The coroutine body reads its captures through the closure, not from its own frame, so the
    // Action has to stay alive until the task is done. That is why it is moved into change() and
    // not passed by reference; the other changes follow the same pattern.
    Action action = [repo, title, description, dueAt]() -> QCoro::Task<void> {
        co_await repo->createGoal(title, description, dueAt);
    };
    co_return (co_await change(u"هدف مشترک اضافه شد."_s, std::move(action))).error;
}

// The goal and texts are taken by value, since reference parameters could dangle once the
// coroutine suspends.
QCoro::Task<std::optional<QString>> GoalPartnerCubit::updateSharedGoal(PartnerSharedGoal goal, QString title,
                                                                       QString description,
                                                                       std::optional<DateTime> dueAt)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, goal, title, description, dueAt]() -> QCoro::Task<void> {
        co_await repo->updateGoal(goal, title, description, dueAt);
    };
    co_return (co_await change(u"هدف مشترک به‌روز شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> GoalPartnerCubit::deleteSharedGoal(PartnerSharedGoal goal)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, goal]() -> QCoro::Task<void> { co_await repo->deleteGoal(goal); };
    co_return (co_await change(u"هدف مشترک حذف شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> GoalPartnerCubit::setSharedGoalProgress(PartnerSharedGoal goal, int progress)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, goal, progress]() -> QCoro::Task<void> { co_await repo->setGoalProgress(goal, progress); };
    co_return (co_await change(u"پیشرفت هدف مشترک ثبت شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> GoalPartnerCubit::togglePersonalGoalVisibility(QString goalId)
{
    const std::optional<PartnerShareItem> item = state().ownShareItemFor(goalId);
    // Returns none, just as a successful change does, so a caller cannot tell an ignored tap from
    // a finished one by the result.
    if (!item || busy())
        co_return std::nullopt;
    PartnerShareDecision decision = PartnerShareDecision::private_;
    QString notice = u"این هدف فقط برای خودت ماند."_s;
    if (!item->effectiveShared) {
        // Hiding always writes private_. Showing depends on the policy: under mode `all` the item
        // goes back to inherit and follows the policy, while under another mode, or with no policy
        // loaded, it needs an explicit shared.
        const bool all = state().goalPolicy && state().goalPolicy->mode == PartnerShareMode::all;
        decision = all ? PartnerShareDecision::inherit : PartnerShareDecision::shared;
        notice = u"این هدف برای همراهت قابل مشاهده شد."_s;
    }
    const std::shared_ptr<PartnerSharingRepository> repo = _sharing;
    Action action = [repo, item = *item, decision]() -> QCoro::Task<void> {
        co_await repo->setItemDecision(item, decision);
    };
    co_return (co_await change(std::move(notice), std::move(action))).error;
}

void GoalPartnerCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        const QPointer<GoalPartnerCubit> self(this);
        // A plain lambda that forwards to the static coroutine, so the QPointer is copied into the
        // coroutine's frame and does not depend on this closure.
        PartnerLiveRefresh::Refresh refresh = [self] { return refreshUnlessBusy(self); };
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"shared_goals"_s, u"sharing_goals"_s}, std::move(refresh),
            _timers, std::chrono::seconds(300), std::chrono::milliseconds(350));
    }
    _liveRefresh->start();
}

} // namespace vevuvi
