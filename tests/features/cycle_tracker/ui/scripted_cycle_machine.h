#pragma once

#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <vector>

namespace vevuvi::testing {

// A tracking machine whose states the test sets; it records what it is sent.
class ScriptedCycleMachine final : public CycleTrackingMachine {
public:
    ScriptedCycleMachine() : CycleTrackingMachine(CycleTrackingState{}, BlocMode::concurrent) {}

    void set(CycleTrackingState state) { emitState(std::move(state)); }

    template <typename E>
    int sent() const
    {
        int count = 0;
        for (const CycleTrackingEvent &event : events)
            count += std::holds_alternative<E>(event) ? 1 : 0;
        return count;
    }

    std::vector<CycleTrackingEvent> events;

protected:
    QCoro::Task<> onEvent(CycleTrackingEvent event) override
    {
        events.push_back(std::move(event));
        co_return;
    }
};

// A loaded state of `userId` with the tracker's lock and cover as given.
inline CycleTrackingState loadedCycleState(bool lockOn, bool cover = true, const QString &userId = QStringLiteral("u1"))
{
    CycleSettings::Fields fields;
    fields.userId = userId;
    fields.biometricLockEnabled = lockOn;
    fields.obscureInAppSwitcher = cover;
    CycleTrackingState state;
    state.status = CycleTrackingStatus::ready;
    state.userId = userId;
    state.selectedDate = DateTime::local(2025, 6, 15);
    state.today = DateTime::local(2025, 6, 15);
    state.settings = CycleSettings(fields);
    return state;
}

} // namespace vevuvi::testing
