#pragma once

#include "core/shared/message_number.h"
#include "core/shared/shared_future.h"
#include "core/shared/state_machine.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vevuvi {

// The Persian text of a failed partner request: the server's own message where it gave one,
// `unsteadyLink` (when given) for a link failure worth retrying, else `fallback`.
QString partnerErrorMessageOf(const std::exception_ptr &error, const QString &fallback,
                              const std::optional<QString> &unsteadyLink = std::nullopt);

// Runs `request` to its end, keeping its value, or its error when it is the first to fail.
template <typename T>
QCoro::Task<void> collectPartnerResult(QCoro::Task<T> request, std::optional<T> *out, std::exception_ptr *firstError)
{
    try {
        out->emplace(co_await request);
    } catch (...) {
        if (!*firstError)
            *firstError = std::current_exception();
    }
}

// What one load brought besides the space: the feature's shared items, one's own items with
// their decisions, the partner's visible items, and the feature's share policy.
template <typename Shared>
struct PartnerLoaded {
    QList<Shared> shared;
    QList<PartnerShareItem> own;
    QList<PartnerShareItem> received;
    std::optional<PartnerSharePolicy> policy;
};

// How a partner change ended: whether it ran at all (none runs while loading or saving) and,
// when its server call failed, the Persian error text.
struct PartnerChangeOutcome {
    bool ran = false;
    std::optional<QString> error;

    bool succeeded() const { return ran && !error; }
};

// What the features' partner machines share: one load at a time, and each change as saving,
// the server call, a silent reload after any running load, then ready with a one-shot notice
// or the error. `State` has `status` (initial, loading, ready, saving, failure,
// disconnected), `errorMessage` and `noticeMessage`. Nothing here throws server or network
// failures.
template <typename State>
class PartnerFeatureCubit : public Cubit<State> {
public:
    bool isLoadRunning() const noexcept { return _loadRunning; }

    void clearMessages()
    {
        State next = this->state();
        next.errorMessage.reset();
        next.noticeMessage.reset();
        this->emitState(std::move(next));
    }

protected:
    using Action = std::function<QCoro::Task<void>()>;
    using Status = decltype(State{}.status);

    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(State next)
    {
        if constexpr (NumberedMessages<State>)
            next.messageNumber = nextMessageNumber(this->state(), next);
        Cubit<State>::emitState(std::move(next));
    }

    explicit PartnerFeatureCubit(QString fallbackError, std::optional<QString> unsteadyLink = std::nullopt)
        : Cubit<State>(State{}), _fallbackError(std::move(fallbackError)), _unsteadyLink(std::move(unsteadyLink))
    {
    }

    bool busy() const
    {
        const Status status = this->state().status;
        return status == Status::loading || status == Status::saving;
    }

    QString errorMessageText(const std::exception_ptr &error) const
    {
        return partnerErrorMessageOf(error, _fallbackError, _unsteadyLink);
    }

    // The silent load that ends a change, once no load runs.
    virtual QCoro::Task<void> reloadAfterChange() = 0;

    // Marks a load as running for its lifetime; on leaving it clears the mark, then wakes
    // whoever waits for the load.
    class RunningLoad {
    public:
        explicit RunningLoad(PartnerFeatureCubit *cubit) : _cubit(cubit), _alive(cubit)
        {
            _cubit->_loadRunning = true;
            _cubit->_loadDone.emplace();
        }
        ~RunningLoad()
        {
            if (!_alive)
                return;
            _cubit->_loadRunning = false;
            std::optional<SharedFuture<void>> done = std::exchange(_cubit->_loadDone, std::nullopt);
            if (done)
                done->complete();
        }
        RunningLoad(const RunningLoad &) = delete;
        RunningLoad &operator=(const RunningLoad &) = delete;

    private:
        PartnerFeatureCubit *_cubit;
        QPointer<QObject> _alive;
    };

    // Until no load runs (a load started while waiting is waited for too). False when the
    // machine went or closed meanwhile.
    QCoro::Task<bool> waitForLoads()
    {
        const QPointer<QObject> self(this);
        while (_loadDone) {
            const SharedFuture<void> running = *_loadDone;
            co_await running;
            if (!self || this->isClosed())
                co_return false;
        }
        co_return true;
    }

    // One load of the feature's partner data: the space, then four requests at once (the
    // shared items, the overview, one's own items and the partner's feed of `featureId`), each
    // run to its end before the first error counts. `prepare` marks every state the load
    // shows (loading, disconnected, ready); `apply` puts the loaded data in, or clears it
    // (null) when there is no space. A silent load shows no loading state, and its failure
    // while ready keeps what is shown.
    template <typename Shared>
    QCoro::Task<void> loadPartnerData(bool silent, std::shared_ptr<PartnerRepository> partners,
                                      std::shared_ptr<PartnerSharingRepository> sharing, QString featureId,
                                      std::function<QCoro::Task<QList<Shared>>()> sharedRequest,
                                      std::function<void(State &)> prepare,
                                      std::function<void(State &, PartnerLoaded<Shared> *)> apply)
    {
        const std::shared_ptr<StateMachineBase> keepAlive = this->weak_from_this().lock();
        const QPointer<QObject> self(this);
        const auto marked = [this, &prepare] {
            State next = this->state();
            if (prepare)
                prepare(next);
            next.errorMessage.reset();
            return next;
        };
        if (!silent) {
            State loading = marked();
            loading.status = Status::loading;
            this->emitState(std::move(loading));
        }
        std::exception_ptr error;
        try {
            QCoro::Task<std::optional<PartnerSpace>> spaceCall = partners->getCurrentSpace();
            std::optional<PartnerSpace> space = co_await std::move(spaceCall);
            if (!self)
                co_return;
            if (!space) {
                State next = marked();
                next.status = Status::disconnected;
                next.space.reset();
                apply(next, nullptr);
                this->emitState(std::move(next));
                co_return;
            }
            std::optional<QList<Shared>> shared;
            std::optional<PartnerSharingOverview> overview;
            std::optional<QList<PartnerShareItem>> items;
            std::optional<QList<PartnerShareItem>> feed;
            std::exception_ptr first;
            QCoro::Task<void> sharedDone = collectPartnerResult(sharedRequest(), &shared, &first);
            QCoro::Task<void> overviewDone = collectPartnerResult(sharing->getOverview(), &overview, &first);
            QCoro::Task<void> itemsDone = collectPartnerResult(sharing->getItems(featureId, true), &items, &first);
            QCoro::Task<void> feedDone = collectPartnerResult(sharing->getFeed(featureId, true), &feed, &first);
            co_await std::move(sharedDone);
            co_await std::move(overviewDone);
            co_await std::move(itemsDone);
            co_await std::move(feedDone);
            if (!self)
                co_return;
            if (first)
                std::rethrow_exception(first);
            PartnerLoaded<Shared> loaded{.shared = std::move(*shared),
                                         .own = std::move(*items),
                                         .received = std::move(*feed),
                                         .policy = std::nullopt};
            for (const PartnerSharePolicy &policy : overview->policies) {
                if (policy.feature.id == featureId) {
                    loaded.policy = policy;
                    break;
                }
            }
            State next = marked();
            next.status = Status::ready;
            next.space = std::move(space);
            apply(next, &loaded);
            this->emitState(std::move(next));
        } catch (...) {
            error = std::current_exception();
        }
        if (error && self && !(silent && this->state().status == Status::ready)) {
            State next = this->state();
            next.status = Status::failure;
            next.errorMessage = errorMessageText(error);
            this->emitState(std::move(next));
        }
    }

    // A change of the shared data: refused while loading or saving.
    QCoro::Task<PartnerChangeOutcome> change(QString notice, Action action)
    {
        if (busy())
            co_return PartnerChangeOutcome{};
        const std::shared_ptr<StateMachineBase> keepAlive = this->weak_from_this().lock();
        const QPointer<QObject> self(this);
        State saving = this->state();
        saving.status = Status::saving;
        saving.errorMessage.reset();
        saving.noticeMessage.reset();
        this->emitState(std::move(saving));
        std::optional<QString> failure;
        try {
            QCoro::Task<void> call = action();
            co_await std::move(call);
            if (!self)
                co_return PartnerChangeOutcome{.ran = true};
            QCoro::Task<void> reload = reloadAfterChange();
            co_await std::move(reload);
            if (!self)
                co_return PartnerChangeOutcome{.ran = true};
            State ready = this->state();
            ready.status = Status::ready;
            ready.noticeMessage = notice;
            this->emitState(std::move(ready));
        } catch (...) {
            failure = errorMessageText(std::current_exception());
        }
        if (failure && self) {
            State ready = this->state();
            ready.status = Status::ready;
            ready.errorMessage = failure;
            this->emitState(std::move(ready));
        }
        co_return PartnerChangeOutcome{.ran = true, .error = failure};
    }

    bool _loadRunning = false;
    // Completed when the running load ends.
    std::optional<SharedFuture<void>> _loadDone;

private:
    QString _fallbackError;
    std::optional<QString> _unsteadyLink;
};

} // namespace vevuvi
