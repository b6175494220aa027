#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/travel/presentation/travel_bloc_port.h"

#include <QString>

#include <memory>

namespace vevuvi {

struct TravelPageInputs {
    PageContext context;
    QString tripId;
    OpenAction onCreate;
    OpenById onOpen;
    OpenById onEdit;
    // Opens "/notes/new" for a note of the trip.
    OpenAction onAddNote;
    OpenById onOpenNote;
    std::shared_ptr<TravelBlocPort> travel;
};

} // namespace vevuvi
