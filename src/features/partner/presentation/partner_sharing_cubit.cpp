#include "features/partner/presentation/partner_sharing_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/presentation/partner_feature_cubit.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Marks a load as running for its lifetime, while the machine lives.
class RunningSharingLoad {
public:
    RunningSharingLoad(QObject *cubit, bool *flag) : _alive(cubit), _flag(flag) { *_flag = true; }
    ~RunningSharingLoad()
    {
        if (_alive)
            *_flag = false;
    }
    RunningSharingLoad(const RunningSharingLoad &) = delete;
    RunningSharingLoad &operator=(const RunningSharingLoad &) = delete;

private:
    QPointer<QObject> _alive;
    bool *_flag;
};

QString policyNotice(PartnerShareMode mode)
{
    switch (mode) {
    case PartnerShareMode::all:
        return u"کل بخش برای همراه قابل مشاهده شد."_s;
    case PartnerShareMode::selected:
        return u"اشتراک انتخابی این بخش فعال شد."_s;
    case PartnerShareMode::off:
        break;
    }
    return u"اشتراک این بخش خاموش شد."_s;
}

QString decisionNotice(PartnerShareDecision decision)
{
    switch (decision) {
    case PartnerShareDecision::private_:
        return u"این مورد خصوصی ماند."_s;
    case PartnerShareDecision::shared:
        return u"این مورد برای همراه قابل مشاهده شد."_s;
    case PartnerShareDecision::inherit:
        break;
    }
    return u"این مورد دوباره از تنظیم کلی پیروی می‌کند."_s;
}

} // namespace

std::optional<PartnerSharePolicy> PartnerSharingState::policyFor(const QString &featureId) const
{
    if (!overview)
        return std::nullopt;
    for (const PartnerSharePolicy &policy : overview->policies) {
        if (policy.feature.id == featureId)
            return policy;
    }
    return std::nullopt;
}

PartnerSharingCubit::PartnerSharingCubit(std::shared_ptr<PartnerSharingRepository> repository,
                                         std::shared_ptr<PartnerInvalidationSource> invalidations,
                                         std::shared_ptr<TimerSource> timers)
    : Cubit<PartnerSharingState>(PartnerSharingState{}),
      _repository(std::move(repository)),
      _invalidations(std::move(invalidations)),
      _timers(std::move(timers))
{
}

PartnerSharingCubit::~PartnerSharingCubit() = default;

QString PartnerSharingCubit::messageFor(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        if (network.isRetryable())
            return u"اتصال پایدار نبود. تنظیمات اشتراک تغییر نکرد؛ دوباره تلاش کن."_s;
        return network.message();
    } catch (const AppException &app) {
        return app.message();
    } catch (...) {
    }
    return u"نمایش به همراه تازه نشد. دوباره تلاش کن."_s;
}

bool PartnerSharingCubit::busy() const
{
    return state().status == PartnerSharingStatus::loading || state().status == PartnerSharingStatus::saving;
}

QCoro::Task<void> PartnerSharingCubit::load(bool silent)
{
    if (_loadRunning)
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PartnerSharingCubit> self(this);
    const RunningSharingLoad mark(this, &_loadRunning);
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    const quint64 epoch = _saveEpoch;
    if (!silent) {
        PartnerSharingState loading = state();
        loading.status = PartnerSharingStatus::loading;
        loading.errorMessage.reset();
        emitState(std::move(loading));
    }
    std::optional<PartnerSharingOverview> overview;
    std::optional<QList<PartnerShareItem>> feed;
    std::exception_ptr first;
    QCoro::Task<void> overviewDone = collectPartnerResult(repository->getOverview(), &overview, &first);
    QCoro::Task<void> feedDone = collectPartnerResult(repository->getFeed(QString(), true), &feed, &first);
    co_await std::move(overviewDone);
    co_await std::move(feedDone);
    if (!self || isClosed())
        co_return;
    // A save began meanwhile: it reloads itself.
    if (silent && (epoch != _saveEpoch || state().status == PartnerSharingStatus::saving))
        co_return;
    if (!first) {
        PartnerSharingState ready = state();
        ready.status = PartnerSharingStatus::ready;
        ready.overview = std::move(overview);
        ready.feed = std::move(*feed);
        ready.errorMessage.reset();
        emitState(std::move(ready));
        co_return;
    }
    if (silent && state().status == PartnerSharingStatus::ready)
        co_return;
    PartnerSharingState failed = state();
    failed.status = PartnerSharingStatus::failure;
    failed.errorMessage = messageFor(first);
    emitState(std::move(failed));
}

void PartnerSharingCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        const QPointer<PartnerSharingCubit> self(this);
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"sharing_*"_s},
            [self]() -> QCoro::Task<void> {
                if (!self || self->isClosed() || self->busy())
                    co_return;
                co_await self->load(true);
            },
            _timers);
    }
    _liveRefresh->start();
}

QCoro::Task<void> PartnerSharingCubit::save(Write write, QString notice, std::optional<QString> reopen)
{
    if (busy())
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PartnerSharingCubit> self(this);
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    ++_saveEpoch;
    PartnerSharingState saving = state();
    saving.status = PartnerSharingStatus::saving;
    saving.errorMessage.reset();
    emitState(std::move(saving));
    std::exception_ptr error;
    try {
        co_await write();
        if (!self || isClosed())
            co_return;
        if (!reopen) {
            QList<PartnerShareItem> feed = co_await repository->getFeed(QString(), true);
            if (!self || isClosed())
                co_return;
            PartnerSharingState ready = state();
            ready.status = PartnerSharingStatus::ready;
            ready.feed = std::move(feed);
            ready.noticeMessage = notice;
            emitState(std::move(ready));
            co_return;
        }
        PartnerSharingOverview overview = co_await repository->getOverview();
        if (!self || isClosed())
            co_return;
        QList<PartnerShareItem> feed = co_await repository->getFeed(QString(), true);
        if (!self || isClosed())
            co_return;
        QList<PartnerShareItem> items = co_await repository->getItems(*reopen, true);
        if (!self || isClosed())
            co_return;
        PartnerSharingState ready = state();
        ready.status = PartnerSharingStatus::ready;
        ready.overview = std::move(overview);
        ready.feed = std::move(feed);
        ready.selectedFeatureId = reopen;
        ready.selectedItems = std::move(items);
        ready.noticeMessage = notice;
        emitState(std::move(ready));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    PartnerSharingState failed = state();
    failed.status = PartnerSharingStatus::ready;
    failed.errorMessage = messageFor(error);
    emitState(std::move(failed));
}

QCoro::Task<void> PartnerSharingCubit::setPaused(bool paused)
{
    const QPointer<PartnerSharingCubit> self(this);
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    Write write = [self, repository, paused]() -> QCoro::Task<void> {
        PartnerSharingOverview overview = co_await repository->setPaused(paused);
        if (!self || self->isClosed())
            co_return;
        PartnerSharingState next = self->state();
        next.overview = std::move(overview);
        self->emitState(std::move(next));
    };
    co_await save(std::move(write),
                  paused ? u"نمایش‌های شخصی موقتاً متوقف شد."_s
                         : u"نمایش‌های شخصی دوباره فعال شد."_s,
                  std::nullopt);
}

QCoro::Task<void> PartnerSharingCubit::updatePolicy(PartnerSharePolicy policy, PartnerShareMode mode,
                                                    bool includeFuture, PartnerShareDetailLevel detailLevel)
{
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    const QString featureId = policy.feature.id;
    Write write = [repository, policy, mode, includeFuture, detailLevel]() -> QCoro::Task<void> {
        co_await repository->setPolicy(policy, mode, includeFuture, detailLevel);
    };
    co_await save(std::move(write), policyNotice(mode), featureId);
}

QCoro::Task<void> PartnerSharingCubit::openFeature(QString featureId)
{
    if (busy())
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PartnerSharingCubit> self(this);
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    PartnerSharingState loading = state();
    loading.status = PartnerSharingStatus::loading;
    loading.selectedFeatureId = featureId;
    loading.selectedItems.clear();
    loading.errorMessage.reset();
    emitState(std::move(loading));
    std::exception_ptr error;
    try {
        QList<PartnerShareItem> items = co_await repository->getItems(featureId, true);
        if (!self || isClosed())
            co_return;
        PartnerSharingState ready = state();
        ready.status = PartnerSharingStatus::ready;
        ready.selectedFeatureId = featureId;
        ready.selectedItems = std::move(items);
        emitState(std::move(ready));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    PartnerSharingState failed = state();
    failed.status = PartnerSharingStatus::ready;
    failed.errorMessage = messageFor(error);
    emitState(std::move(failed));
}

QCoro::Task<void> PartnerSharingCubit::setItemDecision(PartnerShareItem item, PartnerShareDecision decision)
{
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    const QString featureId = item.featureId;
    Write write = [repository, item, decision]() -> QCoro::Task<void> {
        co_await repository->setItemDecision(item, decision);
    };
    co_await save(std::move(write), decisionNotice(decision), featureId);
}

QCoro::Task<void> PartnerSharingCubit::setItemsBulk(QString featureId,
                                                    QList<std::pair<QString, PartnerShareDecision>> decisions)
{
    if (decisions.isEmpty())
        co_return;
    const std::shared_ptr<PartnerSharingRepository> repository = _repository;
    Write write = [repository, featureId, decisions]() -> QCoro::Task<void> {
        co_await repository->setItemsBulk(featureId, decisions);
    };
    co_await save(std::move(write), u"انتخاب‌ها یکجا برای همراه ذخیره شد."_s, featureId);
}

void PartnerSharingCubit::clearMessages()
{
    PartnerSharingState next = state();
    next.errorMessage.reset();
    next.noticeMessage.reset();
    emitState(std::move(next));
}

void PartnerSharingCubit::onClose()
{
    if (_liveRefresh)
        _liveRefresh->stop();
}

} // namespace vevuvi
