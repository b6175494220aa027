#pragma once

#include "features/books/domain/book.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class BookReadingActivityRepository;
class BookRepository;
class ClockService;

enum class BookReadingHistoryKind { progress, focus };

struct BookReadingHistoryItem {
    // "progress:<entry id>" or "focus:<session id>".
    QString id;
    BookReadingHistoryKind kind = BookReadingHistoryKind::progress;
    DateTime occurredAt;
    // Progress items only.
    std::optional<int> toPage;
    std::optional<int> pagesRead;
    // Focus items only.
    std::optional<Duration> duration;

    friend bool operator==(const BookReadingHistoryItem &, const BookReadingHistoryItem &) = default;
};

// A day or a Persian month and its net pages.
struct BookReadingPeriodStat {
    DateTime start;
    int pages = 0;

    friend bool operator==(const BookReadingPeriodStat &, const BookReadingPeriodStat &) = default;
};

struct BookReadingStatistics {
    int totalPagesRead = 0;
    int pagesThisWeek = 0;
    int pagesThisMonth = 0;
    Duration totalReadingTime{0};
    Duration readingTimeThisWeek{0};
    Duration readingTimeThisMonth{0};
    int booksCompletedThisMonth = 0;
    int activeDaysThisMonth = 0;
    // Saturday to Friday of this week.
    QList<BookReadingPeriodStat> weekDays;
    // The five Persian months before this one and this one, oldest first.
    QList<BookReadingPeriodStat> recentMonths;
    // Up to five, the latest finished first.
    QList<Book> recentlyCompleted;

    // Halves away from zero; 0 without an active day.
    int averagePagesPerActiveDay() const;

    friend bool operator==(const BookReadingStatistics &, const BookReadingStatistics &) = default;
};

class BookReadingHistoryBuilder {
public:
    // The book's entries and sessions, the latest first.
    QList<BookReadingHistoryItem> build(const QString &bookId, const QList<ReadingProgressEntry> &entries,
                                        const QList<BookReadingSession> &sessions) const;
};

class BookReadingStatisticsCalculator {
public:
    // Weeks start on Saturday, months are Persian; windows hold their start, not their end.
    BookReadingStatistics calculate(const QList<Book> &books, const DateTime &now,
                                    const QList<ReadingProgressEntry> &entries,
                                    const QList<BookReadingSession> &sessions) const;
};

class GetBookReadingHistory {
public:
    GetBookReadingHistory(std::shared_ptr<BookRepository> books,
                          std::shared_ptr<BookReadingActivityRepository> activity,
                          std::shared_ptr<BookReadingHistoryBuilder> builder);
    QCoro::Task<QList<BookReadingHistoryItem>> call(QString bookId);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookReadingActivityRepository> _activity;
    std::shared_ptr<BookReadingHistoryBuilder> _builder;
};

// The statistics of the whole library (the book id is not used).
class GetBookReadingStatistics {
public:
    GetBookReadingStatistics(std::shared_ptr<BookRepository> books,
                             std::shared_ptr<BookReadingActivityRepository> activity,
                             std::shared_ptr<BookReadingStatisticsCalculator> calculator,
                             std::shared_ptr<ClockService> clock);
    QCoro::Task<BookReadingStatistics> call(std::optional<QString> bookId = std::nullopt);

private:
    std::shared_ptr<BookRepository> _books;
    std::shared_ptr<BookReadingActivityRepository> _activity;
    std::shared_ptr<BookReadingStatisticsCalculator> _calculator;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
