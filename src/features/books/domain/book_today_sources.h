#pragma once

namespace vevuvi {

// What the today page reads of the books feature while the books show there. The shell only
// hands these on; their reads belong to the books screens.

// The reading goals of the account.
class BookReadingGoalRepository {
public:
    virtual ~BookReadingGoalRepository() = default;
};

// The reading sessions and pages read.
class BookReadingActivityRepository {
public:
    virtual ~BookReadingActivityRepository() = default;
};

// Puts together the today page's reading summary.
class BookTodaySummaryBuilder {
public:
    virtual ~BookTodaySummaryBuilder() = default;
};

} // namespace vevuvi
