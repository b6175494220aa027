#pragma once

#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/energy_map/presentation/energy_event.h"
#include "features/energy_map/presentation/energy_state.h"

#include <memory>

namespace vevuvi {

class CalculateCurrentEnergy;
class ClockService;
class EnergyRepository;
class GetEnergyProfile;
class GetEnergyRecommendation;
class SaveEnergyProfile;
class SubmitMorningCheckIn;

// Loads the profile, the energy of now, today's check-in with its plan and the fitting tasks;
// saves the profile and the check-in. Events are handled one at a time.
class EnergyBloc final : public Bloc<EnergyState, EnergyEvent> {
    Q_OBJECT

public:
    using Event = EnergyEvent;

    struct Dependencies {
        std::shared_ptr<GetEnergyProfile> getProfile;
        std::shared_ptr<SaveEnergyProfile> saveProfile;
        std::shared_ptr<SubmitMorningCheckIn> submitCheckIn;
        std::shared_ptr<CalculateCurrentEnergy> currentEnergy;
        std::shared_ptr<GetEnergyRecommendation> recommendation;
        std::shared_ptr<EnergyRepository> repository;
        std::shared_ptr<ClockService> clock;
    };

    explicit EnergyBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(EnergyEvent event) override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(EnergyState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    QCoro::Task<> started(QString userId);
    QCoro::Task<> saveRequested(EnergyProfileSaveRequested request);
    QCoro::Task<> checkIn(MorningCheckInRequested request);
    // Today's check-in and its plan into the state.
    void withToday(EnergyState &state, const std::optional<MorningCheckIn> &checkIn) const;
    void fail();

    Dependencies _d;
    MorningPlanRecommender _planner;
};

} // namespace vevuvi
