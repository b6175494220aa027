#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct BooksMachineState {
    friend bool operator==(const BooksMachineState &, const BooksMachineState &) = default;
};

struct BooksStarted {};
struct BooksRepositoryChanged {};
struct BookReadingPlanOpened {
    QString bookId;
};
struct BookReadingPlanRefreshed {};
// Without a book: the insights of every book.
struct BookInsightsOpened {
    std::optional<QString> bookId;
};
struct BookInsightsRefreshed {};

using BooksBlocEvent = std::variant<BooksStarted, BooksRepositoryChanged>;
// The library.
class BooksBlocPort : public MachinePort<BooksMachineState, BooksBlocEvent> {};

using BookReadingPlanBlocEvent = std::variant<BookReadingPlanOpened, BookReadingPlanRefreshed>;
// A book's reading plan.
class BookReadingPlanBlocPort : public MachinePort<BooksMachineState, BookReadingPlanBlocEvent> {};

using BookInsightsBlocEvent = std::variant<BookInsightsOpened, BookInsightsRefreshed>;
// Reading insights.
class BookInsightsBlocPort : public MachinePort<BooksMachineState, BookInsightsBlocEvent> {};

} // namespace vevuvi
