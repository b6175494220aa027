#pragma once

#include "features/books/domain/book.h"
#include "features/books/domain/book_reading_goal.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// What the today page reads of the books feature while the books show there. The shell only
// hands these on; their reads belong to the books screens.

// The reading sessions and pages read.
class BookReadingActivityRepository {
public:
    virtual ~BookReadingActivityRepository() = default;

    // Every reading session (a book's focus sessions that were not cancelled and lasted),
    // oldest first. This form has none.
    virtual QCoro::Task<QList<BookReadingSession>> getAllSessions();
};

// Puts together the today page's reading summary.
class BookTodaySummaryBuilder {
public:
    virtual ~BookTodaySummaryBuilder() = default;
};

} // namespace vevuvi
