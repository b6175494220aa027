#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/watch_handle.h"
#include "features/wellness/domain/wellness_summaries.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace vevuvi {

class EventBus;
class WellnessDataChangedEvent;
class NutritionRepository;
class WaterRepository;
class WeightRepository;
class FitnessRepository;
class EnergyRepository;
class NightlyReviewRepository;
class CycleRepository;

// Where the health features' records meet: per local calendar day summaries of a range of
// days, once or kept up to date from the bus's wellness changes. Only reads; keeps nothing.
class WellnessTrendCoordinator {
public:
    // The current user's id; blank leaves out the per-user domains.
    using UserIdProvider = std::function<QCoro::Task<QString>()>;
    using SummaryListener = std::function<void(const WellnessPeriodSummary &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    struct Sources {
        std::shared_ptr<NutritionRepository> nutrition;
        std::shared_ptr<WaterRepository> water;
        std::shared_ptr<WeightRepository> weight;
        std::shared_ptr<FitnessRepository> fitness;
        std::shared_ptr<EnergyRepository> energy;
        std::shared_ptr<NightlyReviewRepository> nightlyReviews;
        std::shared_ptr<CycleRepository> cycles;
        UserIdProvider userId;
        std::shared_ptr<EventBus> bus;
    };

    explicit WellnessTrendCoordinator(Sources sources);
    virtual ~WellnessTrendCoordinator() = default;

    // The days of from's date through to's date. ArgumentError naming "to" when to's date is
    // before from's; any failing read fails the call.
    virtual QCoro::Task<WellnessPeriodSummary> getPeriodSummary(DateTime from, DateTime to);

    // A first summary on a later turn, then one after each wellness change that touches the range,
    // built one after another in the order of the changes. A failed build goes to `onError` and
    // the watch goes on. A range ending before its start gives that error as its only event.
    // Ends when the handle goes; a build still running then delivers nothing.
    [[nodiscard]] virtual WatchHandle watchPeriodSummary(DateTime from, DateTime to, SummaryListener onSummary,
                                                         ErrorListener onError = {});

    // Hears every WellnessDataChangedEvent of the bus from now on; inactive without a bus.
    [[nodiscard]] Subscription listenToChanges(std::function<void(const WellnessDataChangedEvent &)> onChange) const;

    // Whether a change can alter the summary of the local days from..to: one without a time or
    // of weight always can, any other when its local day lies in the range.
    static bool eventAffectsPeriod(const WellnessDataChangedEvent &event, const DateTime &from, const DateTime &to);

private:
    std::shared_ptr<const Sources> _sources;
};

} // namespace vevuvi
