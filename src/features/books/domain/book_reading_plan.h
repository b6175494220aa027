#pragma once

#include "features/books/domain/book.h"
#include "features/books/domain/book_reading_goal.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class BookReadingActivityRepository;
class BookRepository;
class ClockService;
class CreateTask;
class UuidService;

// The plan of one book for today.
struct BookReadingPlanSummary {
    Book book;
    std::optional<BookReadingGoal> goal;
    // Never below 0.
    int pagesToday = 0;
    int minutesToday = 0;
    // Pages a day to finish by the goal's day; none without that day or without a known length.
    std::optional<int> requiredDailyPages;

    bool hasGoal() const { return goal && goal->isConfigured(); }

    friend bool operator==(const BookReadingPlanSummary &, const BookReadingPlanSummary &) = default;
};

class BookReadingGoalCalculator {
public:
    // ValidationException at the first broken rule.
    void validateGoal(const Book &book, std::optional<int> dailyMinuteTarget, std::optional<int> dailyPageTarget,
                      const std::optional<DateTime> &finishBy, const DateTime &now) const;
    // `entries` and `sessions` are the book's. The days left to the finish day count calendar
    // days, so a clock change does not move them.
    BookReadingPlanSummary buildSummary(const Book &book, const std::optional<BookReadingGoal> &goal,
                                        const DateTime &now, const QList<ReadingProgressEntry> &entries,
                                        const QList<BookReadingSession> &sessions) const;
};

// The plan of the book shown today: the reading book, else the paused one, with the latest
// activity.
class BookTodaySummaryBuilder {
public:
    explicit BookTodaySummaryBuilder(std::shared_ptr<BookReadingGoalCalculator> calculator);

    std::optional<BookReadingPlanSummary> build(const QList<Book> &books, const QList<BookReadingGoal> &goals,
                                                const DateTime &now, const QList<ReadingProgressEntry> &entries,
                                                const QList<BookReadingSession> &sessions) const;

private:
    std::shared_ptr<BookReadingGoalCalculator> _calculator;
};

class GetBookReadingPlan {
public:
    GetBookReadingPlan(std::shared_ptr<BookRepository> books, std::shared_ptr<BookReadingGoalRepository> goals,
                       std::shared_ptr<BookReadingActivityRepository> activity,
                       std::shared_ptr<BookReadingGoalCalculator> calculator, std::shared_ptr<ClockService> clock);
    QCoro::Task<BookReadingPlanSummary> call(QString bookId);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookReadingGoalRepository> _goals;
    std::shared_ptr<BookReadingActivityRepository> _activity;
    std::shared_ptr<BookReadingGoalCalculator> _calculator;
    std::shared_ptr<ClockService> _clock;
};

// Replaces the book's goal with exactly the given targets, keeping its id and creation time.
class SaveBookReadingGoal {
public:
    SaveBookReadingGoal(std::shared_ptr<BookRepository> books, std::shared_ptr<BookReadingGoalRepository> goals,
                        std::shared_ptr<BookReadingGoalCalculator> calculator, std::shared_ptr<UuidService> uuids,
                        std::shared_ptr<ClockService> clock);
    QCoro::Task<BookReadingGoal> call(QString bookId, std::optional<int> dailyMinuteTarget,
                                      std::optional<int> dailyPageTarget, std::optional<DateTime> finishBy);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookReadingGoalRepository> _goals;
    std::shared_ptr<BookReadingGoalCalculator> _calculator;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

class DeleteBookReadingGoal {
public:
    explicit DeleteBookReadingGoal(std::shared_ptr<BookReadingGoalRepository> goals);
    QCoro::Task<void> call(QString bookId);

private:
    std::shared_ptr<BookReadingGoalRepository> _goals;
};

// Puts a reading slot of a book on the task list; gives the task's id.
class BookStudyPlanner {
public:
    virtual ~BookStudyPlanner() = default;
    virtual QCoro::Task<QString> schedule(QString bookId, QString bookTitle, Duration duration,
                                          DateTime scheduledAt) = 0;
};

// The slot as a task "مطالعه: <title>" tagged "book-reading" and "book:<id>".
class TaskBookStudyPlanner final : public BookStudyPlanner {
public:
    explicit TaskBookStudyPlanner(std::shared_ptr<CreateTask> createTask);
    QCoro::Task<QString> schedule(QString bookId, QString bookTitle, Duration duration, DateTime scheduledAt) override;

private:
    std::shared_ptr<CreateTask> _createTask;
};

class ScheduleBookReading {
public:
    ScheduleBookReading(std::shared_ptr<BookRepository> books, std::shared_ptr<BookStudyPlanner> planner,
                        std::shared_ptr<ClockService> clock);
    // 5 min .. 16 h, starting no more than a minute ago.
    QCoro::Task<QString> call(QString bookId, Duration duration, DateTime scheduledAt);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookStudyPlanner> _planner;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
