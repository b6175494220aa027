#pragma once

#include "core/shared/machine_port.h"
#include "features/books/presentation/books_states.h"

namespace vevuvi {

using BooksBlocEvent = BooksEvent;
// The library.
class BooksBlocPort : public MachinePort<BooksState, BooksBlocEvent> {};

using BookReadingPlanBlocEvent = BookReadingPlanEvent;
// A book's reading plan.
class BookReadingPlanBlocPort : public MachinePort<BookReadingPlanState, BookReadingPlanBlocEvent> {};

using BookInsightsBlocEvent = BookInsightsEvent;
// Reading insights.
class BookInsightsBlocPort : public MachinePort<BookInsightsState, BookInsightsBlocEvent> {};

} // namespace vevuvi
