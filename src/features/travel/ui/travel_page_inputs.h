#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/travel/presentation/travel_bloc_port.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

class ClockService;

struct TravelPageInputs {
    PageContext context;
    QString tripId;
    // Each opens its screen and completes when that screen closes.
    std::function<QCoro::Task<void>()> createTrip;
    std::function<QCoro::Task<void>(QString tripId)> openTrip;
    std::function<QCoro::Task<void>(QString tripId)> editTrip;
    OpenAction onCreate;
    OpenById onOpen;
    OpenById onEdit;
    // Opens "/notes/new" for a note of the trip.
    OpenAction onAddNote;
    OpenById onOpenNote;
    // The trip notes screen of this trip, built on each call (null without the notes store).
    std::function<QWidget *()> buildNotesPage;
    // Closes the route's page.
    std::function<void()> close;
    std::shared_ptr<TravelBlocPort> travel;
    std::shared_ptr<ClockService> clock;
};

} // namespace vevuvi
