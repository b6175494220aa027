#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/watch_handle.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// A book's reading goal: pages a day, minutes a day, a day to finish by, or a mix. Times are UTC.
struct BookReadingGoal {
    QString id;
    QString bookId;
    std::optional<int> dailyPageTarget;
    std::optional<int> dailyMinuteTarget;
    std::optional<DateTime> finishBy;
    DateTime createdAt;
    DateTime updatedAt;

    bool isConfigured() const { return dailyPageTarget || dailyMinuteTarget || finishBy; }

    friend bool operator==(const BookReadingGoal &, const BookReadingGoal &) = default;
};

using BookReadingGoalsListener = std::function<void(const QList<BookReadingGoal> &)>;

// The reading goals, one per book under its id.
class BookReadingGoalRepository {
public:
    virtual ~BookReadingGoalRepository() = default;

    virtual QCoro::Task<std::optional<BookReadingGoal>> getForBook(QString bookId) = 0;
    virtual QCoro::Task<void> save(BookReadingGoal goal) = 0;
    // A book without a goal is no error.
    virtual QCoro::Task<void> deleteForBook(QString bookId) = 0;
    // Every goal by book id at once, inside this call, then after each burst of changes, on the
    // next turn of the event loop.
    [[nodiscard]] virtual WatchHandle watchAll(BookReadingGoalsListener onData,
                                               std::function<void(std::exception_ptr)> onError = {}) = 0;
};

} // namespace vevuvi
