#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include "core/shared/watch_handle.h"

#include <functional>
#include <memory>

namespace vevuvi {

class GetActivities;
class GetRoutines;
class GetWorkoutSessions;
class RoutineScheduleResolver;

// The routines, logged activities and finished workouts shown in the calendar for a user and a
// range. Loads run side by side; a load started later supersedes an earlier one, whose results
// are dropped. A failed load empties the three lists and keeps the user and range. A stored
// change (a save here or a sync pull) loads the range again, once for a burst.
class FitnessRoutineCalendarBloc final : public Bloc<FitnessRoutineCalendarState, FitnessRoutineCalendarBlocEvent> {
    Q_OBJECT

public:
    using Event = FitnessRoutineCalendarBlocEvent;

    struct Dependencies {
        std::shared_ptr<GetRoutines> getRoutines;
        std::shared_ptr<GetActivities> getActivities;
        std::shared_ptr<GetWorkoutSessions> getWorkoutSessions;
        std::shared_ptr<RoutineScheduleResolver> resolver;
        // Subscribes to the stored changes of the three lists; none leaves the lists as loaded.
        std::function<WatchHandle(std::function<void()>)> watchChanges;
    };

    explicit FitnessRoutineCalendarBloc(Dependencies dependencies);
    ~FitnessRoutineCalendarBloc() override;

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> load(QString userId, DateTime from, DateTime to);
    void reloadSoon();

    Dependencies _d;
    // Raised by every load; a load that finds it raised again since its start is superseded.
    quint64 _generation = 0;
    bool _reloadPending = false;
    WatchHandle _changes;
};

} // namespace vevuvi
