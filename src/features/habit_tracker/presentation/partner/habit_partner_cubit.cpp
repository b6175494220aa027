/*
 * Loads the partner's habit data into the state and sends changes to the shared and sharing
 * repositories. Each mutation wraps its server call in an action and hands it, with a success
 * notice, to the inherited change(), returning only the error text of the result. load() fills the
 * lists and the policy together, and reloadAfterChange() runs it silently once other loads are out
 * of the way. The live refresh takes the same silent load, but skips its turn while the cubit is
 * busy.
 */
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"

#include "core/shared/clock_service.h"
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

const QString habitsFeatureId = u"habits"_s;

// What a failure says when it carries no message of its own.
QString fallbackError()
{
    return u"عادت‌های همراه تازه نشد. دوباره تلاش کن."_s;
}

} // namespace

// Static and given a QPointer by value, so a refresh that fires after the cubit is destroyed finds
// null and ends. Nothing touches `self` after the await.
QCoro::Task<void> HabitPartnerCubit::refreshUnlessBusy(QPointer<HabitPartnerCubit> self)
{
    if (!self || self->isClosed() || self->busy())
        co_return;
    co_await self->load(true);
}

// The clock may be null, in which case the shared system clock stands in. The live refresh is not
// built here but on the first startAutoRefresh().
HabitPartnerCubit::HabitPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                                     std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                                     std::shared_ptr<PartnerSharingRepository> sharing,
                                     std::shared_ptr<PartnerInvalidationSource> invalidations,
                                     std::shared_ptr<TimerSource> timers, std::shared_ptr<ClockService> clock)
    : PartnerFeatureCubit(fallbackError()),
      _partners(std::move(partners)),
      _sharedLife(std::move(sharedLife)),
      _sharing(std::move(sharing)),
      _invalidations(std::move(invalidations)),
      _timers(std::move(timers)),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
}

// Defined here because the header only forward-declares PartnerLiveRefresh, and destroying the
// unique_ptr needs the complete type.
HabitPartnerCubit::~HabitPartnerCubit() = default;

void HabitPartnerCubit::onClose()
{
    // Null when startAutoRefresh() was never called.
    if (_liveRefresh)
        _liveRefresh->stop();
}

QString HabitPartnerCubit::errorMessageOf(const std::exception_ptr &error)
{
    return partnerErrorMessageOf(error, fallbackError());
}

QCoro::Task<void> HabitPartnerCubit::load(bool silent)
{
    // A second caller is turned away, not queued; its task finishes without having loaded
    // anything. Code that needs fresh data must wait first, as reloadAfterChange() does.
    if (_loadRunning)
        co_return;
    // Holds the cubit alive across the await. It is declared before `running`, so it is released
    // after it, and the guard, which was given `this`, is destroyed while the cubit still exists.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    RunningLoad running(this);
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = _sharedLife;
    QCoro::Task<void> loading = loadPartnerData<PartnerSharedHabit>(
        silent, _partners, _sharing, habitsFeatureId, [sharedLife] { return sharedLife->getHabits(); }, {},
        [](HabitPartnerState &next, PartnerLoaded<PartnerSharedHabit> *loaded) {
            // A null `loaded` empties all three lists and clears the policy, so no partner data
            // from an earlier load stays in the state.
            next.sharedHabits = loaded ? std::move(loaded->shared) : QList<PartnerSharedHabit>();
            next.ownHabitItems = loaded ? std::move(loaded->own) : QList<PartnerShareItem>();
            next.receivedHabits = loaded ? std::move(loaded->received) : QList<PartnerShareItem>();
            next.habitPolicy = loaded ? loaded->policy : std::nullopt;
        });
    co_await std::move(loading);
}

QCoro::Task<void> HabitPartnerCubit::reloadAfterChange()
{
    // Without this wait, load() would return at once if another load were running, and that one
    // may have read the server before the change. A false result ends here without a reload.
    QCoro::Task<bool> waiting = waitForLoads();
    if (!co_await std::move(waiting))
        co_return;
    QCoro::Task<void> reload = load(true);
    co_await std::move(reload);
}

QCoro::Task<std::optional<QString>> HabitPartnerCubit::createSharedHabit(QString title, QString description,
                                                                         PartnerSharedHabitMode mode,
                                                                         QList<int> daysOfWeek)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    // The captures live in the closure and not in the coroutine's frame, so the action has to
    // outlive the task it returns; it is moved into change() for that reason. It copies its inputs
    // and the repository pointer and does not capture `this`. The other mutations follow the same
    // pattern.
    Action action = [repo, title, description, mode, daysOfWeek]() -> QCoro::Task<void> {
        co_await repo->createHabit(title, description, mode, daysOfWeek);
    };
    co_return (co_await change(u"عادت مشترک اضافه شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> HabitPartnerCubit::updateSharedHabit(PartnerSharedHabit habit, QString title,
                                                                         QString description,
                                                                         PartnerSharedHabitMode mode,
                                                                         QList<int> daysOfWeek)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, habit, title, description, mode, daysOfWeek]() -> QCoro::Task<void> {
        co_await repo->updateHabit(habit, title, description, mode, daysOfWeek);
    };
    co_return (co_await change(u"عادت مشترک به‌روز شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> HabitPartnerCubit::toggleSharedHabitToday(PartnerSharedHabit habit)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    // Read before the change starts, so a tap just before midnight still counts for that day even
    // if the server call goes out after it.
    const DateTime now = _clock->now();
    Action action = [repo, habit, now]() -> QCoro::Task<void> { co_await repo->toggleHabitDay(habit, now); };
    co_return (co_await change(u"ثبت امروز عادت مشترک به‌روز شد."_s, std::move(action)))
        .error;
}

QCoro::Task<std::optional<QString>> HabitPartnerCubit::deleteSharedHabit(PartnerSharedHabit habit)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, habit]() -> QCoro::Task<void> { co_await repo->deleteHabit(habit); };
    co_return (co_await change(u"عادت مشترک حذف شد."_s, std::move(action))).error;
}

QCoro::Task<std::optional<QString>> HabitPartnerCubit::togglePersonalHabitVisibility(QString habitId)
{
    const std::optional<PartnerShareItem> item = state().ownShareItemFor(habitId);
    // An unknown id and a busy cubit both return no error, so the caller cannot tell them from a
    // change that went through.
    if (!item || busy())
        co_return std::nullopt;
    PartnerShareDecision decision = PartnerShareDecision::private_;
    QString notice = u"این عادت فقط برای خودت ماند."_s;
    // The direction comes from the effective sharing, not from the item's own decision. A visible
    // item keeps the private decision set above; a hidden one becomes `inherit` when the policy
    // mode is `all`, and `shared` under another mode or when no policy is loaded.
    if (!item->effectiveShared) {
        const bool all = state().habitPolicy && state().habitPolicy->mode == PartnerShareMode::all;
        decision = all ? PartnerShareDecision::inherit : PartnerShareDecision::shared;
        notice = u"این عادت برای همراهت قابل مشاهده شد."_s;
    }
    const std::shared_ptr<PartnerSharingRepository> repo = _sharing;
    // Captures the item as it was when the decision was made, so a state that changes meanwhile
    // does not alter what is sent.
    Action action = [repo, item = *item, decision]() -> QCoro::Task<void> {
        co_await repo->setItemDecision(item, decision);
    };
    co_return (co_await change(std::move(notice), std::move(action))).error;
}

void HabitPartnerCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        // The cubit owns the live refresh, which holds this callback, so a strong pointer here
        // would form a cycle and keep the cubit alive.
        const QPointer<HabitPartnerCubit> self(this);
        PartnerLiveRefresh::Refresh refresh = [self] { return refreshUnlessBusy(self); };
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"shared_habits"_s, u"sharing_habits"_s}, std::move(refresh),
            _timers, std::chrono::seconds(300), std::chrono::milliseconds(350));
    }
    _liveRefresh->start();
}

} // namespace vevuvi
