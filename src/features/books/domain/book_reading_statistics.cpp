/*
 * Turns progress entries and focus sessions into one book's history list and into reading figures
 * for the whole library. The two coroutine use cases load the rows and hand them to a builder or a
 * calculator, which touch no storage and get their input as arguments. Page figures come from
 * netPages, time figures from summed session lengths. Windows are half-open, so a row on the
 * border of two adjoining weeks, months or days counts in the later one alone.
 */
#include "features/books/domain/book_reading_statistics.h"

#include "core/shared/clock_service.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The conversion to local time comes first, so a row falls on the reader's own day: 22:00 UTC at
// an offset of +3:30 is 01:30 on the next day.
QDate localDate(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

// Built from calendar fields, not by adding 24 hours, so day borders stay at midnight when the
// clock changes.
DateTime midnightOf(const QDate &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

bool within(const DateTime &time, const DateTime &start, const DateTime &end)
{
    return !time.isBefore(start) && time.isBefore(end);
}

// The filter runs before the netting, so netPages sees just the rows of this window and rows
// outside it cannot affect the result.
int netPagesWithin(const QList<ReadingProgressEntry> &entries, const DateTime &start, const DateTime &end)
{
    QList<ReadingProgressEntry> inside;
    for (const ReadingProgressEntry &entry : entries) {
        if (within(entry.recordedAt, start, end))
            inside.append(entry);
    }
    return netPages(std::move(inside));
}

// A session belongs whole to the window that holds its start and is not split: 30 minutes begun at
// 23:50 on Friday all count for the week that is ending.
Duration timeWithin(const QList<BookReadingSession> &sessions, const DateTime &start, const DateTime &end)
{
    Duration total{0};
    for (const BookReadingSession &session : sessions) {
        if (within(session.startedAt, start, end))
            total += session.actualDuration;
    }
    return total;
}

} // namespace

int BookReadingStatistics::averagePagesPerActiveDay() const
{
    if (activeDaysThisMonth <= 0)
        return 0;
    // Divides as doubles because integer division would drop the fraction before rounding: 25
    // pages over 2 days is 12.5 and gives 13.
    return int(std::round(double(pagesThisMonth) / double(activeDaysThisMonth)));
}

// Accepts lists that mix several books, since both loops skip rows of other books.
QList<BookReadingHistoryItem> BookReadingHistoryBuilder::build(const QString &bookId,
                                                               const QList<ReadingProgressEntry> &entries,
                                                               const QList<BookReadingSession> &sessions) const
{
    QList<BookReadingHistoryItem> items;
    for (const ReadingProgressEntry &entry : entries) {
        if (entry.bookId != bookId)
            continue;
        // The prefix keeps the ids of the merged list distinct even when an entry and a session
        // share the same raw id.
        items.append({u"progress:"_s + entry.id, BookReadingHistoryKind::progress, entry.recordedAt, entry.toPage,
                      entry.pagesRead, std::nullopt});
    }
    for (const BookReadingSession &session : sessions) {
        if (session.bookId != bookId)
            continue;
        items.append({u"focus:"_s + session.sessionId, BookReadingHistoryKind::focus, session.startedAt, std::nullopt,
                      std::nullopt, session.actualDuration});
    }
    // Stable, so items of the same instant keep the order they were appended in: progress before
    // focus.
    std::stable_sort(items.begin(), items.end(), [](const BookReadingHistoryItem &a, const BookReadingHistoryItem &b) {
        return a.occurredAt.isAfter(b.occurredAt);
    });
    return items;
}

BookReadingStatistics BookReadingStatisticsCalculator::calculate(const QList<Book> &books, const DateTime &now,
                                                                 const QList<ReadingProgressEntry> &entries,
                                                                 const QList<BookReadingSession> &sessions) const
{
    const QDate today = localDate(now);
    // Monday 1 … Sunday 7: Saturday is 0 days into the week.
    const QDate weekStartDate = today.addDays(-((today.dayOfWeek() + 1) % 7));
    // For a Wednesday, day 3, the step back is (3 + 1) % 7 = 4 days to Saturday; on a Saturday it
    // is (6 + 1) % 7 = 0, so the week starts today.
    const DateTime weekStart = midnightOf(weekStartDate);
    const DateTime weekEnd = midnightOf(weekStartDate.addDays(7));
    const DateTime monthStart = book_calendar::persianMonthStart(now);
    const DateTime monthEnd = book_calendar::persianMonthStart(now, 1);

    BookReadingStatistics stats;
    // The two totals take the full lists, without a window.
    stats.totalPagesRead = netPages(entries);
    for (const BookReadingSession &session : sessions)
        stats.totalReadingTime += session.actualDuration;
    stats.pagesThisWeek = netPagesWithin(entries, weekStart, weekEnd);
    stats.pagesThisMonth = netPagesWithin(entries, monthStart, monthEnd);
    stats.readingTimeThisWeek = timeWithin(sessions, weekStart, weekEnd);
    stats.readingTimeThisMonth = timeWithin(sessions, monthStart, monthEnd);

    // A set, so a day with several entries and sessions counts once.
    QSet<QDate> activeDays;
    for (const ReadingProgressEntry &entry : entries) {
        // Looks at each entry's own pagesRead, not at the day's net pages; a single page makes the
        // day active.
        if (entry.pagesRead >= 1 && within(entry.recordedAt, monthStart, monthEnd))
            activeDays.insert(localDate(entry.recordedAt));
    }
    for (const BookReadingSession &session : sessions) {
        // A session of zero length does not make its day active.
        if (session.actualDuration > Duration(0) && within(session.startedAt, monthStart, monthEnd))
            activeDays.insert(localDate(session.startedAt));
    }
    stats.activeDaysThisMonth = int(activeDays.size());

    // Always appends seven days; those still to come simply have no rows yet.
    for (int i = 0; i < 7; ++i) {
        const DateTime start = midnightOf(weekStartDate.addDays(i));
        stats.weekDays.append({start, netPagesWithin(entries, start, midnightOf(weekStartDate.addDays(i + 1)))});
    }
    // k = 5 covers the month from offset -5 to -4, and k = 0 the one from 0 to 1, which is the
    // same window as pagesThisMonth.
    for (int k = 5; k >= 0; --k) {
        const DateTime start = book_calendar::persianMonthStart(now, -k);
        const DateTime end = book_calendar::persianMonthStart(now, -k + 1);
        stats.recentMonths.append({start, netPagesWithin(entries, start, end)});
    }

    QList<Book> completed;
    for (const Book &book : books) {
        // Skipping books without a finish time is also what allows the dereference below and the
        // one in the sort comparator.
        if (book.status != BookStatus::completed || !book.finishedAt)
            continue;
        completed.append(book);
        if (within(*book.finishedAt, monthStart, monthEnd))
            ++stats.booksCompletedThisMonth;
    }
    std::stable_sort(completed.begin(), completed.end(),
                     [](const Book &a, const Book &b) { return a.finishedAt->isAfter(*b.finishedAt); });
    stats.recentlyCompleted = completed.mid(0, 5);
    return stats;
}

GetBookReadingHistory::GetBookReadingHistory(std::shared_ptr<BookRepository> books,
                                             std::shared_ptr<BookReadingActivityRepository> activity,
                                             std::shared_ptr<BookReadingHistoryBuilder> builder)
    : _books(std::move(books)), _activity(std::move(activity)), _builder(std::move(builder))
{
}

QCoro::Task<QList<BookReadingHistoryItem>> GetBookReadingHistory::call(QString bookId)
{
    const QList<ReadingProgressEntry> entries = co_await _books->getProgressEntries(bookId);
    const QList<BookReadingSession> sessions = co_await _activity->getSessionsForBook(bookId);
    co_return _builder->build(bookId, entries, sessions);
}

GetBookReadingStatistics::GetBookReadingStatistics(std::shared_ptr<BookRepository> books,
                                                   std::shared_ptr<BookReadingActivityRepository> activity,
                                                   std::shared_ptr<BookReadingStatisticsCalculator> calculator,
                                                   std::shared_ptr<ClockService> clock)
    : _books(std::move(books)),
      _activity(std::move(activity)),
      _calculator(std::move(calculator)),
      _clock(std::move(clock))
{
}

QCoro::Task<BookReadingStatistics> GetBookReadingStatistics::call(std::optional<QString>)
{
    const QList<Book> books = co_await _books->getBooks();
    const QList<ReadingProgressEntry> entries = co_await _books->getProgressEntries(std::nullopt);
    const QList<BookReadingSession> sessions = co_await _activity->getAllSessions();
    // The clock is read after the loads, so a load that runs past midnight is reckoned by the new
    // day.
    co_return _calculator->calculate(books, _clock->now(), entries, sessions);
}

} // namespace vevuvi
