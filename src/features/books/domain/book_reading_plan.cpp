/*
 * Works out reading goals and the day's plan for a book, and turns planned reading into a task.
 * The calculator and the today builder are pure: they work on lists and a time handed to them,
 * while the use cases around them load the records, read the clock and save. A goal is checked by
 * the calculator before it is stored, and the same calculator later measures the day's pages and
 * minutes and spreads the remaining pages up to the finish day. Days are compared as local
 * calendar days throughout, although goals keep their times in UTC.
 */
#include "features/books/domain/book_reading_plan.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/tasks/domain/usecases/create_task.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Never returns, so code after a failed check is not reached.
[[noreturn]] void refuse(const QString &message)
{
    throw ValidationException(message);
}

const QString bookNotFound = u"کتاب پیدا نشد."_s;

// Both references are used across the co_await and must outlive the task; callers await it at once
// with their own parameters.
QCoro::Task<Book> existing(BookRepository &books, const QString &bookId)
{
    std::optional<Book> book = co_await books.getBookById(bookId);
    if (!book)
        throw NotFoundException(bookNotFound);
    co_return std::move(*book);
}

bool sameLocalDay(const DateTime &a, const DateTime &b)
{
    return book_calendar::calendarDaysBetween(a, b) == 0;
}

} // namespace

// Stops at the first rule broken, so just one message is reported. The limits are inclusive: 1 to
// 10000 pages and 5 to 960 minutes, which is 16 hours. Targets left empty are skipped as long as
// at least one is set.
void BookReadingGoalCalculator::validateGoal(const Book &book, std::optional<int> dailyMinuteTarget,
                                             std::optional<int> dailyPageTarget,
                                             const std::optional<DateTime> &finishBy, const DateTime &now) const
{
    if (!dailyMinuteTarget && !dailyPageTarget && !finishBy)
        refuse(u"حداقل یک هدف مطالعه انتخاب کن."_s);
    if (dailyPageTarget && (*dailyPageTarget < 1 || *dailyPageTarget > 10000))
        refuse(u"هدف روزانه صفحه باید بیشتر از صفر باشد."_s);
    if (dailyMinuteTarget && (*dailyMinuteTarget < 5 || *dailyMinuteTarget > 960))
        refuse(u"هدف روزانه زمان باید بین ۵ دقیقه و ۱۶ ساعت باشد."_s);
    if (!finishBy)
        return;
    // buildSummary divides the remaining pages over the days left, which cannot be done without a
    // page total.
    if (!book.totalPages || *book.totalPages < 1)
        refuse(u"برای هدف پایان کتاب، تعداد کل صفحات باید مشخص باشد."_s);
    // Only earlier days are refused; finishing today gives a difference of 0 and is accepted,
    // whatever the hour.
    if (book_calendar::calendarDaysBetween(now, *finishBy) < 0)
        refuse(u"تاریخ پایان نمی‌تواند قبل از امروز باشد."_s);
}

// Filters by day but not by book, so the caller must pass entries and sessions of this book alone.
BookReadingPlanSummary BookReadingGoalCalculator::buildSummary(const Book &book,
                                                               const std::optional<BookReadingGoal> &goal,
                                                               const DateTime &now,
                                                               const QList<ReadingProgressEntry> &entries,
                                                               const QList<BookReadingSession> &sessions) const
{
    BookReadingPlanSummary summary;
    summary.book = book;
    summary.goal = goal;
    int pages = 0;
    for (const ReadingProgressEntry &entry : entries) {
        if (sameLocalDay(entry.recordedAt, now))
            pages += entry.pagesRead;
    }
    // The floor at 0 is put on the day's sum, not after each entry as in netPages, so the order of
    // the entries does not matter: 10, -30 and 20 give 0 here.
    summary.pagesToday = std::max(pages, 0);
    for (const BookReadingSession &session : sessions) {
        // A session belongs wholly to the day it started on, even if it runs past midnight. Each
        // one is cut to whole minutes before adding, so two sessions of 90 seconds count as 2
        // minutes, not 3.
        if (sameLocalDay(session.startedAt, now))
            summary.minutesToday +=
                int(std::chrono::duration_cast<std::chrono::minutes>(session.actualDuration).count());
    }
    if (goal && goal->finishBy && book.totalPages) {
        const int remaining = std::max(*book.totalPages - book.currentPage, 0);
        // The 1 added counts today as a reading day: finishing today leaves 1 day, and six days
        // ahead leaves 7. A finish day already past is also held at 1, which asks for all
        // remaining pages today and keeps the divisor above 0.
        const qint64 daysLeft = std::max<qint64>(book_calendar::calendarDaysBetween(now, *goal->finishBy) + 1, 1);
        // Rounds up so the goal is met in time: 100 pages over 7 days is (100 + 6) / 7 = 15 a day,
        // where 14 would reach only 98.
        summary.requiredDailyPages = remaining > 0 ? int((remaining + daysLeft - 1) / daysLeft) : 0;
    }
    return summary;
}

BookTodaySummaryBuilder::BookTodaySummaryBuilder(std::shared_ptr<BookReadingGoalCalculator> calculator)
    : _calculator(std::move(calculator))
{
}

std::optional<BookReadingPlanSummary> BookTodaySummaryBuilder::build(const QList<Book> &books,
                                                                     const QList<BookReadingGoal> &goals,
                                                                     const DateTime &now,
                                                                     const QList<ReadingProgressEntry> &entries,
                                                                     const QList<BookReadingSession> &sessions) const
{
    // Points into `books`, which is neither changed nor copied while the pointer is in use.
    const Book *chosen = nullptr;
    for (const Book &book : books) {
        if (book.status != BookStatus::reading && book.status != BookStatus::paused)
            continue;
        if (!chosen) {
            chosen = &book;
            continue;
        }
        const bool reading = book.status == BookStatus::reading;
        const bool chosenReading = chosen->status == BookStatus::reading;
        // Status outranks activity: a book being read wins over a paused one even if the paused
        // one was opened more recently. Times are compared only between books of equal status, and
        // a tie keeps the earlier one in the list.
        if (reading != chosenReading) {
            if (reading)
                chosen = &book;
            continue;
        }
        if (book.activityAt().isAfter(chosen->activityAt()))
            chosen = &book;
    }
    if (!chosen)
        return std::nullopt;
    std::optional<BookReadingGoal> goal;
    for (const BookReadingGoal &candidate : goals) {
        if (candidate.bookId == chosen->id) {
            goal = candidate;
            break;
        }
    }
    // Narrowed here because buildSummary would otherwise add the pages and minutes of other books
    // to the chosen one.
    QList<ReadingProgressEntry> ownEntries;
    for (const ReadingProgressEntry &entry : entries) {
        if (entry.bookId == chosen->id)
            ownEntries.append(entry);
    }
    QList<BookReadingSession> ownSessions;
    for (const BookReadingSession &session : sessions) {
        if (session.bookId == chosen->id)
            ownSessions.append(session);
    }
    return _calculator->buildSummary(*chosen, goal, now, ownEntries, ownSessions);
}

GetBookReadingPlan::GetBookReadingPlan(std::shared_ptr<BookRepository> books,
                                       std::shared_ptr<BookReadingGoalRepository> goals,
                                       std::shared_ptr<BookReadingActivityRepository> activity,
                                       std::shared_ptr<BookReadingGoalCalculator> calculator,
                                       std::shared_ptr<ClockService> clock)
    : _books(std::move(books)),
      _goals(std::move(goals)),
      _activity(std::move(activity)),
      _calculator(std::move(calculator)),
      _clock(std::move(clock))
{
}

QCoro::Task<BookReadingPlanSummary> GetBookReadingPlan::call(QString bookId)
{
    // Loaded first, so an unknown id ends the call before the goal, entries and sessions are read.
    const Book book = co_await existing(*_books, bookId);
    const std::optional<BookReadingGoal> goal = co_await _goals->getForBook(bookId);
    const QList<ReadingProgressEntry> entries = co_await _books->getProgressEntries(bookId);
    const QList<BookReadingSession> sessions = co_await _activity->getSessionsForBook(bookId);
    co_return _calculator->buildSummary(book, goal, _clock->now(), entries, sessions);
}

SaveBookReadingGoal::SaveBookReadingGoal(std::shared_ptr<BookRepository> books,
                                         std::shared_ptr<BookReadingGoalRepository> goals,
                                         std::shared_ptr<BookReadingGoalCalculator> calculator,
                                         std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _books(std::move(books)),
      _goals(std::move(goals)),
      _calculator(std::move(calculator)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
}

QCoro::Task<BookReadingGoal> SaveBookReadingGoal::call(QString bookId, std::optional<int> dailyMinuteTarget,
                                                       std::optional<int> dailyPageTarget,
                                                       std::optional<DateTime> finishBy)
{
    const Book book = co_await existing(*_books, bookId);
    // Runs before anything is saved, so a refused goal leaves the stored one as it was.
    _calculator->validateGoal(book, dailyMinuteTarget, dailyPageTarget, finishBy, _clock->now());
    const std::optional<BookReadingGoal> old = co_await _goals->getForBook(bookId);
    BookReadingGoal goal;
    // Saving again updates the goal in place: its id and creation time survive, while the targets
    // are replaced as a whole. A target left empty this time is therefore removed, not kept.
    goal.id = old ? old->id : _uuids->generateSortable();
    goal.createdAt = old ? old->createdAt : _clock->utcNow();
    goal.updatedAt = _clock->utcNow();
    goal.bookId = bookId;
    goal.dailyMinuteTarget = dailyMinuteTarget;
    goal.dailyPageTarget = dailyPageTarget;
    // Stored in UTC like the goal's other times; calendarDaysBetween converts it back to local
    // time before comparing days.
    goal.finishBy = finishBy ? std::optional(finishBy->toUtc()) : std::nullopt;
    co_await _goals->save(goal);
    co_return goal;
}

DeleteBookReadingGoal::DeleteBookReadingGoal(std::shared_ptr<BookReadingGoalRepository> goals)
    : _goals(std::move(goals))
{
}

QCoro::Task<void> DeleteBookReadingGoal::call(QString bookId)
{
    // Only a blank id is refused. The book is not looked up, so a goal can be removed even when
    // its book no longer exists.
    if (bookId.trimmed().isEmpty())
        refuse(u"شناسه کتاب معتبر نیست."_s);
    co_await _goals->deleteForBook(bookId);
}

TaskBookStudyPlanner::TaskBookStudyPlanner(std::shared_ptr<CreateTask> createTask) : _createTask(std::move(createTask))
{
}

QCoro::Task<QString> TaskBookStudyPlanner::schedule(QString bookId, QString bookTitle, Duration duration,
                                                    DateTime scheduledAt)
{
    CreateTaskInput input;
    input.title = u"مطالعه: "_s + bookTitle;
    input.description =
        u"جلسه مطالعه برنامه‌ریزی‌شده از بخش کتاب‌های تارنل."_s;
    input.priority = TaskPriority::medium;
    input.energyRequirement = TaskEnergyRequirement::routine;
    input.estimatedDuration = duration;
    input.scheduledAt = scheduledAt;
    input.reminder.enabled = false;
    input.reminder.offsetMinutes = 0;
    input.reminder.minuteOfDay = 540;
    // The second tag carries the book's id and is the task's only link back to the book, as the
    // title holds just its name.
    input.tags = {u"book-reading"_s, u"book:"_s + bookId};
    const Task task = co_await _createTask->call(std::move(input));
    co_return task.id();
}

ScheduleBookReading::ScheduleBookReading(std::shared_ptr<BookRepository> books,
                                         std::shared_ptr<BookStudyPlanner> planner, std::shared_ptr<ClockService> clock)
    : _books(std::move(books)), _planner(std::move(planner)), _clock(std::move(clock))
{
}

QCoro::Task<QString> ScheduleBookReading::call(QString bookId, Duration duration, DateTime scheduledAt)
{
    const Book book = co_await existing(*_books, bookId);
    // Both ends are allowed: exactly 5 minutes and exactly 16 hours pass. The book was looked up
    // first, so an unknown id is reported before a bad duration.
    if (duration < Duration(5min) || duration > Duration(16h))
        refuse(u"مدت مطالعه باید بین ۵ دقیقه و ۱۶ ساعت باشد."_s);
    // Gives a minute's grace, so a time picked as "now" still passes after a short delay: at
    // 10:00:30, 09:59:30 is accepted and 09:59:29 is refused.
    if (scheduledAt.isBefore(_clock->now().subtract(60s)))
        refuse(u"زمان برنامه‌ریزی مطالعه نمی‌تواند در گذشته باشد."_s);
    co_return co_await _planner->schedule(book.id, book.title, duration, scheduledAt);
}

} // namespace vevuvi
