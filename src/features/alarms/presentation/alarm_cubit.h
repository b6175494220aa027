#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/alarms/presentation/alarm_state.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class AlarmPlatformBridge;
class ClockService;

// Drives the alarm screens over the bridge: loads, switches, saves and deletes alarms, and
// reports each outcome as a one-shot Persian message. Never registered: each screen makes its
// own, loads it and closes it with the screen. Every change notice of the bridge reloads quietly.
class AlarmCubit final : public Cubit<AlarmState> {
public:
    explicit AlarmCubit(std::shared_ptr<AlarmPlatformBridge> bridge, std::shared_ptr<ClockService> clock = nullptr);

    const std::shared_ptr<AlarmPlatformBridge> &bridge() const noexcept { return _bridge; }
    DateTime now() const;

    QCoro::Task<void> load(bool showLoading = true);
    // `occurrence` tells which of several alarms sharing the id (in display order) is meant.
    QCoro::Task<void> toggle(AlarmEntry alarm, bool enabled, int occurrence = 0);
    // True when the alarm was stored.
    QCoro::Task<bool> save(AlarmEntry alarm);
    QCoro::Task<void> deleteAlarm(QString id);
    QCoro::Task<void> setDefaultLinkedPrivacy(AlarmPrivacyMode mode);
    void clearMessage();

protected:
    void onClose() override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(AlarmState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Cubit::emitState(std::move(next));
    }

    void emitMessage(const QString &message);

    std::shared_ptr<AlarmPlatformBridge> _bridge;
    std::shared_ptr<ClockService> _clock;
    Subscription _changes;
};

} // namespace vevuvi
