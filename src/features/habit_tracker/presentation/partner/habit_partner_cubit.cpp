#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"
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

QCoro::Task<void> HabitPartnerCubit::refreshUnlessBusy(QPointer<HabitPartnerCubit> self)
{
    if (!self || self->isClosed() || self->busy())
        co_return;
    co_await self->load(true);
}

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

HabitPartnerCubit::~HabitPartnerCubit() = default;

void HabitPartnerCubit::onClose()
{
    if (_liveRefresh)
        _liveRefresh->stop();
}

QString HabitPartnerCubit::errorMessageOf(const std::exception_ptr &error)
{
    return partnerErrorMessageOf(error, fallbackError());
}

QCoro::Task<void> HabitPartnerCubit::load(bool silent)
{
    if (_loadRunning)
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<HabitPartnerCubit> self(this);
    const std::shared_ptr<PartnerRepository> partners = _partners;
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = _sharedLife;
    const std::shared_ptr<PartnerSharingRepository> sharing = _sharing;
    RunningLoad running(this);
    if (!silent) {
        HabitPartnerState loading = state();
        loading.status = HabitPartnerStatus::loading;
        loading.errorMessage.reset();
        emitState(std::move(loading));
    }
    std::exception_ptr error;
    try {
        std::optional<PartnerSpace> space = co_await partners->getCurrentSpace();
        if (!self)
            co_return;
        if (!space) {
            HabitPartnerState next = state();
            next.status = HabitPartnerStatus::disconnected;
            next.space.reset();
            next.sharedHabits.clear();
            next.ownHabitItems.clear();
            next.receivedHabits.clear();
            next.habitPolicy.reset();
            next.errorMessage.reset();
            emitState(std::move(next));
            co_return;
        }
        // Four requests at once; every one runs to its end, then the first error counts.
        std::optional<QList<PartnerSharedHabit>> habits;
        std::optional<PartnerSharingOverview> overview;
        std::optional<QList<PartnerShareItem>> items;
        std::optional<QList<PartnerShareItem>> feed;
        std::exception_ptr first;
        QCoro::Task<void> habitsDone = collectPartnerResult(sharedLife->getHabits(), &habits, &first);
        QCoro::Task<void> overviewDone = collectPartnerResult(sharing->getOverview(), &overview, &first);
        QCoro::Task<void> itemsDone = collectPartnerResult(sharing->getItems(habitsFeatureId, true), &items, &first);
        QCoro::Task<void> feedDone = collectPartnerResult(sharing->getFeed(habitsFeatureId, true), &feed, &first);
        co_await habitsDone;
        co_await overviewDone;
        co_await itemsDone;
        co_await feedDone;
        if (!self)
            co_return;
        if (first)
            std::rethrow_exception(first);
        HabitPartnerState next = state();
        next.status = HabitPartnerStatus::ready;
        next.space = std::move(space);
        next.sharedHabits = std::move(*habits);
        next.ownHabitItems = std::move(*items);
        next.receivedHabits = std::move(*feed);
        next.habitPolicy.reset();
        for (const PartnerSharePolicy &policy : overview->policies) {
            if (policy.feature.id == habitsFeatureId) {
                next.habitPolicy = policy;
                break;
            }
        }
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !(silent && state().status == HabitPartnerStatus::ready)) {
        HabitPartnerState next = state();
        next.status = HabitPartnerStatus::failure;
        next.errorMessage = errorMessageOf(error);
        emitState(std::move(next));
    }
}

QCoro::Task<void> HabitPartnerCubit::reloadAfterChange()
{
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
    if (!item || busy())
        co_return std::nullopt;
    PartnerShareDecision decision = PartnerShareDecision::private_;
    QString notice = u"این عادت فقط برای خودت ماند."_s;
    if (!item->effectiveShared) {
        const bool all = state().habitPolicy && state().habitPolicy->mode == PartnerShareMode::all;
        decision = all ? PartnerShareDecision::inherit : PartnerShareDecision::shared;
        notice = u"این عادت برای همراهت قابل مشاهده شد."_s;
    }
    const std::shared_ptr<PartnerSharingRepository> repo = _sharing;
    Action action = [repo, item = *item, decision]() -> QCoro::Task<void> {
        co_await repo->setItemDecision(item, decision);
    };
    co_return (co_await change(std::move(notice), std::move(action))).error;
}

void HabitPartnerCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        const QPointer<HabitPartnerCubit> self(this);
        PartnerLiveRefresh::Refresh refresh = [self] { return refreshUnlessBusy(self); };
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"shared_habits"_s, u"sharing_habits"_s}, std::move(refresh),
            _timers, std::chrono::seconds(300), std::chrono::milliseconds(350));
    }
    _liveRefresh->start();
}

} // namespace vevuvi
