#pragma once

#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/feature_manager/presentation/feature_manager_event.h"
#include "features/feature_manager/presentation/feature_manager_state.h"

#include <memory>

namespace vevuvi {

class FeatureRepository;
class NotificationScheduler;

// Loads the feature switches and changes them one event at a time: a switch, a placement or
// a reset each run as saving, store and ready with the new list, or failure with the error's
// text and the list kept. Switching education off, and every reset, cancels the education
// reminders (a failure there is ignored).
class FeatureManagerBloc : public Bloc<FeatureManagerState, FeatureManagerEvent> {
    Q_OBJECT

public:
    FeatureManagerBloc(std::shared_ptr<FeatureRepository> repository, std::shared_ptr<NotificationScheduler> scheduler);

    // Queues the event; a start while another start is queued or running is dropped.
    void add(FeatureManagerEvent event);

protected:
    QCoro::Task<> onEvent(FeatureManagerEvent event) override;
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(FeatureManagerState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

private:
    QCoro::Task<> load();
    QCoro::Task<> toggle(FeatureToggleRequested event);
    QCoro::Task<> changeVisibility(FeatureVisibilityChanged event);
    QCoro::Task<> save(AppFeature feature);
    QCoro::Task<> reset();
    QCoro::Task<> cancelEducationReminders();

    std::shared_ptr<FeatureRepository> _repository;
    std::shared_ptr<NotificationScheduler> _scheduler;
    int _startsPending = 0;
};

} // namespace vevuvi
