#pragma once

#include "core/shared/shared_future.h"
#include "core/shared/state_machine.h"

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
