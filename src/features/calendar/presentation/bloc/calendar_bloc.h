#pragma once

#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"

#include <functional>
#include <memory>

namespace vevuvi {

class CalendarRepository;
class ClockService;
class DisconnectExternalCalendar;
class ExportTaskToCalendar;
class GetCalendarEvents;
class SyncExternalCalendar;

// Loads the events of a span with every external account, and runs the account and event
// changes with a Persian message. Handlers run side by side and each emission replaces the
// whole state, so the last one wins.
class CalendarBloc final : public Bloc<CalendarState, CalendarPresentationEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetCalendarEvents> getEvents;
        std::shared_ptr<CalendarRepository> repository;
        std::shared_ptr<ExportTaskToCalendar> exportTask;
        std::shared_ptr<SyncExternalCalendar> sync;
        std::shared_ptr<DisconnectExternalCalendar> disconnect;
        std::shared_ptr<ClockService> clock;
    };

    explicit CalendarBloc(Dependencies dependencies);
    ~CalendarBloc() override;

protected:
    QCoro::Task<> onEvent(CalendarPresentationEvent event) override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(CalendarState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    using Work = std::function<QCoro::Task<void>()>;

    QCoro::Task<> load(DateTime from, DateTime to);
    QCoro::Task<> mutate(Work work, QString message, CalendarViewStatus busy);

    Dependencies _d;
};

} // namespace vevuvi
